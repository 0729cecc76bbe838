#pragma once
// The game in play, apart from any window: the board, the start layout of
// the last shuffle, the player's turns kept for undo, and the score. Every
// change of the board is made here: a turn, the player's or the shuffle's,
// undo and redo, Clear and Restart; each answers what to show.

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
    // The shuffle rates its game only when it made all of them from the
    // whole picture with nothing else in between.
    class Shuffle {
    public:
        std::int32_t Turns() const { return turns_; }
        bool Over() const { return made_ >= turns_; }

    private:
        friend class GameSession;
        Shuffle(std::int32_t turns, bool fromWholePicture, std::uint64_t changes)
            : turns_(turns), rated_(fromWholePicture), seenChanges_(changes)
        {
        }

        std::int32_t turns_;
        std::int32_t made_ = 0;
        bool rated_;
        // The session's count of changes as this shuffle's last turn left it.
        std::uint64_t seenChanges_;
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

    // A turn of the player's, made on the board: the turn to show, and the
    // win when it left the picture whole with a move on the counter.
    struct Played {
        Turn turn;
        std::optional<Win> win;
    };
    // The player's turn of the block around marker, kept to take back: one
    // move more.
    Played MarkerTurn(std::int16_t marker, bool clockwise);
    // Takes back the player's last turn, one move fewer, or makes again the
    // last taken back, one move more; nothing when there is none. A game won
    // stays won, its score and clock as the win left them, while its turns
    // are only taken back and made again; a new turn of the player's plays
    // on.
    std::optional<Played> Undo();
    std::optional<Played> Redo();
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }
    // A turn that is no one's move, made on the board and counted nowhere.
    void MakeTurn(const Turn& turn);

    // Clear: the whole picture, also as the start layout; nothing counted.
    void Clear();
    // Restart: back to the start layout, with no moves and no time.
    void Restart();
    // A new game's shuffle of this many turns, made one by one on the board
    // as it stands: the whole picture Clear left, and any turn the player
    // made since.
    Shuffle BeginNewGame(std::int32_t turns);
    // One of the shuffle's turns, made on the board.
    void ShuffleTurn(Shuffle& shuffle, const Turn& turn);
    // A new game's shuffle is on its way: what the board will be is not
    // known yet.
    bool Shuffling() const { return shuffles_ > 0; }
    // Its shuffle is over: the board as it stands becomes the start layout,
    // the turns made meanwhile are part of the shuffle, not the player's, and
    // the game is timed and counted from here, rated at the shuffle's
    // difficulty when nothing came between its turns.
    void FinishNewGame(const Shuffle& shuffle);

    // A hint shown, or a turn Solve makes: the game is no longer rated, and
    // its victory tells the hints it took. A shuffle on its way no longer
    // rates its game either.
    void HintTaken()
    {
        Changed();
        score_.HintTaken();
    }
    std::int64_t Hints() const { return score_.Hints(); }

    // Another picture, or settings confirmed: a shuffle on its way no longer
    // rates its game.
    void PictureChanged() { Changed(); }
    void SettingsChanged() { Changed(); }

private:
    enum class TurnKind { kNew, kTakenBack, kMadeAgain };
    // A turn of the player's made on the board and counted.
    Played Play(const Turn& turn, TurnKind kind);
    // Something happened to the game; a shuffle on its way sees it at its
    // next turn, unless that something was its own last turn.
    void Changed() { ++changes_; }

    TurnHistory history_;
    ScoreKeeper score_;
    std::uint64_t changes_ = 0;
    // The last turn won the game, and no new turn came since.
    bool won_ = false;
    // New games begun and not yet over: one may begin during another's.
    int shuffles_ = 0;
};
