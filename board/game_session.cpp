/*
 * Joins the global board tables, the turn history and the score into one game. The player's turns,
 * new or from the history, run through Play, which changes the board first and then lets the score
 * judge the result. Shuffle turns skip both history and score. Each shuffle compares the shared
 * change counter with the value it last saw, and so notices anything that came between its turns.
 */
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

GameSession::Played GameSession::MarkerTurn(std::int16_t marker, bool clockwise)
{
    const Turn turn{BlockOfMarker(marker), clockwise};
    history_.Record(turn);
    return Play(turn, TurnKind::kNew);
}

std::optional<GameSession::Played> GameSession::Undo()
{
    if (const std::optional<Turn> turn = history_.Undo())
        return Play(*turn, TurnKind::kTakenBack);
    return std::nullopt;
}

std::optional<GameSession::Played> GameSession::Redo()
{
    if (const std::optional<Turn> turn = history_.Redo())
        return Play(*turn, TurnKind::kMadeAgain);
    return std::nullopt;
}

GameSession::Played GameSession::Play(const Turn& turn, TurnKind kind)
{
    // The board turns even when a won game is only being looked back over; just the counting below
    // is skipped.
    MakeTurn(turn);
    // Looking back over a won game neither counts nor wins it again.
    if (won_ && kind != TurnKind::kNew)
        return {turn, std::nullopt};
    const bool solved = IsSolved();
    std::optional<Win> win = kind == TurnKind::kTakenBack ? score_.TakenBack(solved) : score_.Turned(solved);
    won_ = win.has_value();
    return {turn, std::move(win)};
}

void GameSession::MakeTurn(const Turn& turn)
{
    Changed();
    const Block block = BlockAt(turn.topLeft);
    TurnBlock(block.TL, block.TR, block.BL, block.BR, turn.clockwise);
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
    // The layout must be back before IsSolved reads the board for the score.
    RestoreStartLayout();
    score_.Restart(IsSolved());
}

GameSession::Shuffle GameSession::BeginNewGame(std::int32_t turns)
{
    // Counted before the new shuffle copies the counter, so this start spoils the rating of a
    // shuffle already running but not its own.
    Changed();
    ++shuffles_;
    return Shuffle(std::max<std::int32_t>(turns, 0), IsSolved(), changes_);
}

void GameSession::ShuffleTurn(Shuffle& shuffle, const Turn& turn)
{
    if (changes_ != shuffle.seenChanges_)
        shuffle.rated_ = false;
    MakeTurn(turn);
    ++shuffle.made_;
    // Read after MakeTurn, which raises the counter itself; otherwise the shuffle would take its
    // own turn for an interruption.
    shuffle.seenChanges_ = changes_;
}

void GameSession::FinishNewGame(const Shuffle& shuffle)
{
    // The last comparison catches a change made after the final turn, which no later ShuffleTurn
    // would notice.
    const bool rated = shuffle.rated_ && shuffle.Over() && changes_ == shuffle.seenChanges_;
    --shuffles_;
    SaveStartLayout();
    history_.Clear();
    won_ = false;
    score_.NewGame(rated ? shuffle.Turns() : 0, IsSolved());
}
