#pragma once
// The game in play, apart from any window: the start layout of the last
// shuffle, the player's turns kept for undo, and the score. The window tells
// the session what happened (a turn made, a new game begun and its shuffle
// over, Restart, Clear) and shows what it answers. The session moves pieces
// itself only where a button's rule does (Clear, Restart); the turns, the
// player's and the shuffle's alike, are made on the board by the window.

#include <algorithm>
#include <cstdint>
#include <optional>

#include "board/block.h"
#include "board/score_keeper.h"
#include "board/turn_history.h"

class GameSession {
public:
    // A new game's shuffle on its way: the random turns it is to make and
    // those it has made. Each new game has its own, so a new game begun
    // during another's shuffle leaves that one to make all of its turns.
    class Shuffle {
    public:
        explicit Shuffle(std::int32_t turns) : turns_(turns) {}
        std::int32_t Turns() const { return turns_; }
        bool Over() const { return made_ >= turns_; }
        void TurnMade() { ++made_; }

    private:
        std::int32_t turns_;
        std::int32_t made_ = 0;
    };

    explicit GameSession(MsClock clock) : score_(std::move(clock)) {}

    // Takes up the game the settings file brought back, with the score kept
    // beside it. With no start layout in the file, Restart shows the whole
    // picture, not a blank board.
    void Resume(const ScoreRecord& kept);
    // The score to keep, with the time counted up to now.
    ScoreRecord Kept() const { return score_.Kept(); }

    std::int64_t Moves() const { return score_.Moves(); }
    std::int64_t ElapsedMs() const { return score_.ElapsedMs(); }
    bool ClockRuns() const { return score_.ClockRuns(); }
    // Switches to another clock, keeping the time counted so far.
    void SetClock(MsClock clock) { score_.SetClock(std::move(clock)); }

    // The player's turn of the block around marker, kept to take back: the
    // turn for the window to make.
    Turn MarkerTurn(std::int16_t marker, bool clockwise);
    // The turn that takes back the player's last, or makes again the last
    // taken back; nothing when there is none.
    std::optional<Turn> Undo() { return history_.Undo(); }
    std::optional<Turn> Redo() { return history_.Redo(); }
    // A turn of the player's is made on the board: one move, and a win when
    // it leaves the picture whole.
    std::optional<Win> Turned();

    // Clear: the whole picture, also as the start layout; nothing counted.
    void Clear();
    // Restart: back to the start layout, with no moves and no time.
    void Restart();
    // A new game's shuffle of this many random turns, for the window to make
    // one by one on the board as it stands: the whole picture Clear left, and
    // any turn the player made since.
    Shuffle BeginNewGame(std::int32_t turns) const { return Shuffle(std::max<std::int32_t>(turns, 0)); }
    // Its shuffle is over: the board as it stands becomes the start layout,
    // the turns made meanwhile are part of the shuffle, not the player's, and
    // the game is timed and counted from here at the shuffle's difficulty.
    void FinishNewGame(const Shuffle& shuffle);

private:
    TurnHistory history_;
    ScoreKeeper score_;
};
