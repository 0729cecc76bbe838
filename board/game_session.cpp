#include "board/game_session.h"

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
    return turn;
}

std::optional<Win> GameSession::Turned() { return score_.Turned(IsSolved()); }

void GameSession::Clear()
{
    history_.Clear();
    score_.Clear();
    ResetIndex();
    ResetStartupIndex();
}

void GameSession::Restart()
{
    history_.Clear();
    RestoreStartLayout();
    score_.Restart(IsSolved());
}

void GameSession::FinishNewGame(const Shuffle& shuffle)
{
    SaveStartLayout();
    history_.Clear();
    score_.NewGame(shuffle.Turns(), IsSolved());
}
