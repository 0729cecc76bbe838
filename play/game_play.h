#pragma once
// The flow of a game, apart from the windows: the session of the game in
// play, the sequences behind the buttons (a new game with its shuffle,
// Restart, Clear), the player's turns, the hints and Solve, and the saving
// of the settings and scores files after every change. The window forwards
// the player's input here, and draws, animates and sounds what the signals
// tell it.

#include <cstdint>
#include <optional>

#include <QObject>
#include <QTimer>

#include "board/block.h"
#include "board/game_session.h"
#include "board/score_keeper.h"
#include "play/hints.h"
#include "play/input_stop.h"
#include "play/pace.h"

class GamePlay : public QObject {
    Q_OBJECT

public:
    // The game on this clock; its sequences pass time at this pace.
    GamePlay(MsClock clock, Pace pace, std::chrono::milliseconds searchBudget = Hints::kSearchBudget);

    // Takes up the game the settings file brought back, with the score kept
    // beside it in the scores file.
    void Resume();
    // The window has closed: Solve and any search stop, and the score is
    // kept with the time played so far. A shuffle on its way makes its other
    // turns at once, unseen and unheard, so that the next run has a whole
    // new game.
    void End();

    // The buttons' sequences. A new game shows the whole picture, then makes
    // its random turns one by one, paced to be watched; the player's input
    // is delivered between them, and a turn made there becomes part of the
    // shuffle and leaves the game unrated.
    void NewGame();
    // Back to the start layout of the last shuffle, with no moves and no
    // time.
    void Restart();
    // The whole picture, also as the start layout.
    void Clear();

    // The player's turn of the block around a marker, kept for undo.
    void MarkerTurn(std::int16_t marker, bool clockwise);
    void Undo();
    void Redo();
    // A turn that is no one's move: shown, heard and saved, counted nowhere.
    void MakeTurn(const Turn& turn);
    // Saves the settings as they stand.
    void Save();

    // A hint: the turn that solves, once the search behind it is done;
    // nothing turns. Counted once until the board changes.
    void AskHint();
    // Solve: the solution played turn by turn at a pace to follow, each turn
    // shown first, until the picture is whole or the player's next key or
    // click.
    void Solve();
    bool Solving() const { return solving_; }
    bool Searching() const { return hints_.Searching(); }
    // No search whose answer could still show runs, a cancelled one
    // included; a search for a better plan may go on.
    bool SearchesIdle() const { return hints_.Idle(); }
    // A hint or Solve can act: the picture is not whole, and no shuffle is
    // on its way to change it.
    bool CanHelp() const;

    // Another picture of the player's own is in use, and saved.
    void PictureChanged();
    // The settings were confirmed.
    void SettingsChanged() { session_.SettingsChanged(); }

    const GameSession& Session() const { return session_; }
    // Switches to another clock, keeping the time counted so far.
    void SetClock(MsClock clock) { session_.SetClock(std::move(clock)); }

signals:
    // A turn was made on the board: its four tiles show their new pieces,
    // seen moving there, and the turn is heard.
    void turned(Turn turn);
    // Every tile shows the board afresh, the turn still seen moving ended:
    // after Restart; and after Clear, with the picture read again.
    void boardReplaced(bool pictureRead);
    // The board is about to change: a hint shown no longer holds.
    void boardChanging();
    // The moves, the time or whether the clock runs changed.
    void scoreChanged();
    // The picture is whole by the player's turn.
    void won(Win win);
    // A hint, or Solve's next turn, to show.
    void hintShown(Turn turn);

private:
    // A turn of the player's made: seen, heard and saved, and a win when
    // it left the picture whole.
    void PlayerTurn(const GameSession::Played& played);
    // A turn made on the board: seen, heard and saved.
    void ShowTurn(const Turn& turn);
    void BoardChanging();
    void KeepScore();
    void CountHint();
    void SolveStep();
    void StopSolving();

    Pace pace_;
    GameSession session_;
    Hints hints_;
    bool ended_ = false;
    // A hint was counted on the board as it stands: asked again, it counts
    // no more.
    bool hintCounted_ = false;
    bool solving_ = false;
    // Solve's next turn, shown and waiting for its moment.
    std::optional<Turn> solveTurn_;
    bool solveTurnIsLast_ = false;
    QTimer solveTimer_;
    InputStop solveStop_{[this] { StopSolving(); }};
};
