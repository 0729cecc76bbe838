#include "board/game_session.h"

#include <algorithm>

#include "board/arrangement.h"

void GameSession::Resume(const ScoreRecord& kept)
{
    FillMissingStartLayout();
    history_.Clear();
    won_ = false;
    score_.Resume(kept, IsSolved());
}

Turn GameSession::MarkerTurn(std::int16_t marker, bool clockwise)
{
    const Turn turn{BlockOfMarker(marker), clockwise};
    history_.Record(turn);
    return *ToMake(turn, TurnKind::kNew);
}

std::optional<Turn> GameSession::Undo() { return ToMake(history_.Undo(), TurnKind::kTakenBack); }

std::optional<Turn> GameSession::Redo() { return ToMake(history_.Redo(), TurnKind::kMadeAgain); }

std::optional<Turn> GameSession::ToMake(std::optional<Turn> turn, TurnKind kind)
{
    if (turn) {
        making_ = kind;
        Changed();
    }
    return turn;
}

std::optional<Win> GameSession::Turned()
{
    // Looking back over a won game neither counts nor wins it again.
    if (won_ && making_ != TurnKind::kNew)
        return std::nullopt;
    const bool solved = IsSolved();
    const std::optional<Win> win =
        making_ == TurnKind::kTakenBack ? score_.TakenBack(solved) : score_.Turned(solved);
    won_ = win.has_value();
    return win;
}

void GameSession::Clear()
{
    Changed();
    won_ = false;
    history_.Clear();
    score_.Clear();
    ResetIndex();
    ResetStartupIndex();
}

void GameSession::Restart()
{
    Changed();
    won_ = false;
    history_.Clear();
    RestoreStartLayout();
    score_.Restart(IsSolved());
}

GameSession::Shuffle GameSession::BeginNewGame(std::int32_t turns)
{
    Changed();
    ++shuffles_;
    return Shuffle(std::max<std::int32_t>(turns, 0), IsSolved(), changes_);
}

void GameSession::ShuffleTurnMade(Shuffle& shuffle)
{
    if (changes_ != shuffle.seenChanges_)
        shuffle.rated_ = false;
    ++shuffle.made_;
    Changed();
    shuffle.seenChanges_ = changes_;
}

void GameSession::FinishNewGame(const Shuffle& shuffle)
{
    const bool rated = shuffle.rated_ && shuffle.Over() && changes_ == shuffle.seenChanges_;
    --shuffles_;
    SaveStartLayout();
    history_.Clear();
    won_ = false;
    score_.NewGame(rated ? shuffle.Turns() : 0, IsSolved());
}
