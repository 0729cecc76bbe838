#include "play/game_play.h"

#include "app/globals.h"
#include "app/settings.h"
#include "board/arrangement.h"
#include "board/random_block.h"
#include "files/score_file.h"

namespace {

// Before the shuffle's first turn, the whole picture shows this long.
constexpr int kWholePictureMs = 200;
// Each of the shuffle's turns is seen moving during this pause.
constexpr int kShuffleTurnMs = 120;

// The shuffle's turns: anti-clockwise, of a block picked at random.
Turn RandomTurn() { return {RandomBlock(), false}; }

} // namespace

GamePlay::GamePlay(MsClock clock, Pace pace, std::chrono::milliseconds searchBudget)
    : pace_(std::move(pace)), session_(std::move(clock)), hints_(searchBudget)
{
    solveTimer_.setSingleShot(true);
    connect(&solveTimer_, &QTimer::timeout, this, [this] { SolveStep(); });
}

void GamePlay::Resume()
{
    ended_ = false;
    // The game's clock goes on from where it stood when the game was closed.
    session_.Resume(ReadScoreFile(kScoreFile));
    emit scoreChanged();
}

void GamePlay::End()
{
    ended_ = true;
    StopSolving();
    hints_.Cancel();
    // The time played so far is kept for the next run.
    KeepScore();
}

void GamePlay::NewGame()
{
    Clear();
    pace_.pumpEvents();
    // Ended inside the pump: the game is over before its shuffle began.
    if (ended_)
        return;
    pace_.pause(kWholePictureMs);
    GameSession::Shuffle shuffle = session_.BeginNewGame(gRandomMoves);
    while (!shuffle.Over()) {
        const Turn turn = RandomTurn();
        // Ended inside a pump: the turns left are made at once, unseen and
        // unheard, so that the next run has a whole new game rather than a
        // half shuffled one with the whole picture to restart to.
        if (ended_) {
            session_.ShuffleTurn(shuffle, turn);
            continue;
        }
        BoardChanging();
        session_.ShuffleTurn(shuffle, turn);
        ShowTurn(turn);
        pace_.pumpEvents();
        if (!ended_)
            pace_.pause(kShuffleTurnMs);
    }
    session_.FinishNewGame(shuffle);
    SaveSettings();
    KeepScore();
}

// Saved like every other change of the board, so that the next run goes on
// with the game the scores file says is in play.
void GamePlay::Restart()
{
    BoardChanging();
    session_.Restart();
    emit boardReplaced(false);
    SaveSettings();
    KeepScore();
}

void GamePlay::Clear()
{
    BoardChanging();
    session_.Clear();
    SaveSettings();
    KeepScore();
    emit boardReplaced(true);
}

void GamePlay::MarkerTurn(std::int16_t marker, bool clockwise) { PlayerTurn(session_.MarkerTurn(marker, clockwise)); }

void GamePlay::Undo()
{
    if (const std::optional<GameSession::Played> played = session_.Undo())
        PlayerTurn(*played);
}

void GamePlay::Redo()
{
    if (const std::optional<GameSession::Played> played = session_.Redo())
        PlayerTurn(*played);
}

void GamePlay::MakeTurn(const Turn& turn)
{
    BoardChanging();
    session_.MakeTurn(turn);
    ShowTurn(turn);
}

void GamePlay::Save() { SaveSettings(); }

void GamePlay::PlayerTurn(const GameSession::Played& played)
{
    BoardChanging();
    ShowTurn(played.turn);
    KeepScore();
    if (played.win)
        emit won(*played.win);
}

void GamePlay::ShowTurn(const Turn& turn)
{
    emit turned(turn);
    SaveSettings();
}

void GamePlay::PictureChanged()
{
    session_.PictureChanged();
    SaveSettings();
}

void GamePlay::BoardChanging()
{
    hints_.Cancel();
    hintCounted_ = false;
    emit boardChanging();
}

void GamePlay::KeepScore()
{
    WriteScoreFile(kScoreFile, session_.Kept());
    emit scoreChanged();
}
