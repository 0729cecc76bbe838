#include "board/game_session.h"

#include <algorithm>

#include "board/arrangement.h"

void GameSession::Resume(const ScoreRecord& kept)
{
    FillMissingStartLayout();
    history_.Clear();
    score_.Resume(kept, IsSolved());
}

Turn GameSession::MarkerTurn(std::int16_t marker, bool clockwise)
{
    const Turn turn{BlockOfMarker(marker), clockwise};
    history_.Record(turn);
    return *ToMake(turn, false);
}

std::optional<Turn> GameSession::Undo() { return ToMake(history_.Undo(), true); }

std::optional<Turn> GameSession::Redo() { return ToMake(history_.Redo(), false); }

std::optional<Turn> GameSession::ToMake(std::optional<Turn> turn, bool takingBack)
{
    if (turn) {
        takingBack_ = takingBack;
        Changed();
    }
    return turn;
}

std::optional<Win> GameSession::Turned()
{
    return takingBack_ ? score_.TakenBack(IsSolved()) : score_.Turned(IsSolved());
}

void GameSession::Clear()
{
    Changed();
    history_.Clear();
    score_.Clear();
    ResetIndex();
    ResetStartupIndex();
}

void GameSession::Restart()
{
    Changed();
    history_.Clear();
    RestoreStartLayout();
    score_.Restart(IsSolved());
}

GameSession::Shuffle GameSession::BeginNewGame(std::int32_t turns)
{
    Changed();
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
    SaveStartLayout();
    history_.Clear();
    score_.NewGame(rated ? shuffle.Turns() : 0, IsSolved());
}
