#pragma once
// The score of the game in play, moves and time, and the best wins for each
// number of random turns a new game can start with. The keeper follows the
// game's events; the time comes from a clock it is given.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

// Milliseconds since some fixed moment; only differences count.
using MsClock = std::function<std::int64_t()>;

struct PlayResult {
    std::int64_t moves = 0;
    std::int64_t ms = 0;
    bool operator==(const PlayResult&) const = default;
};

// What is kept between runs of the game.
struct ScoreRecord {
    std::int64_t moves = 0;
    std::int64_t ms = 0;
    // The random turns of the new game this one began with, when it is
    // rated; 0 when it is not (a first run, after Clear, or a shuffle that
    // something came between).
    std::int32_t newGameTurns = 0;
    // For each number of random turns: the fewest moves and the shortest
    // time of a win, each possibly from a different win.
    std::map<std::int32_t, PlayResult> best;
    // The hints the game in play took, each turn Solve made counted as one.
    std::int64_t hints = 0;
    bool operator==(const ScoreRecord&) const = default;
};

// A game won with the moves and time it took. A rated game, one whose new
// game's shuffle nothing came between, also has the best for its number of
// turns, this win counted, and says which of the two it bettered.
struct Win {
    PlayResult result;
    struct Record {
        PlayResult best;
        bool fewestMoves = false;
        bool shortestTime = false;
        bool operator==(const Record&) const = default;
    };
    std::optional<Record> record;
    // The hints the game took: none for a rated game.
    std::int64_t hints = 0;
};

class ScoreKeeper {
public:
    explicit ScoreKeeper(MsClock clock) : clock_(std::move(clock)) {}

    // Takes up a kept game. The clock runs while the board is not solved.
    void Resume(const ScoreRecord& kept, bool solved);
    // What to keep, with the time counted up to now.
    ScoreRecord Kept() const;

    std::int64_t Moves() const { return record_.moves; }
    std::int64_t Hints() const { return record_.hints; }
    std::int64_t ElapsedMs() const;
    bool ClockRuns() const { return runningSince_.has_value(); }

    // A turn of the player's, or one made again: a move more. The clock
    // runs on while the board is not solved; a turn that solves it stops the
    // clock and is a win, once a move stands on the counter.
    std::optional<Win> Turned(bool solved) { return Moved(1, solved); }
    // A turn taken back: a move fewer, so a board brought back to where the
    // game started has none and is no win.
    std::optional<Win> TakenBack(bool solved) { return Moved(-1, solved); }
    // A new game's shuffle is over: no moves and no time yet, and its wins
    // count for the best with this many turns; 0 for a game not rated.
    void NewGame(std::int32_t turns, bool solved);
    // A hint taken: the game in play is no longer rated, and counts it.
    void HintTaken();
    // The same game again from its start, with the hints it took.
    void Restart(bool solved);
    // No game: nothing counted, the clock still until a turn is made.
    void Clear();

    // Switches to another clock, keeping the time counted so far.
    void SetClock(MsClock clock);

private:
    std::optional<Win> Moved(std::int64_t step, bool solved);
    void StartFromZero(bool solved);
    void RunWhile(bool unsolved);

    MsClock clock_;
    // record_.ms holds the time up to runningSince_, when the clock runs.
    ScoreRecord record_;
    std::optional<std::int64_t> runningSince_;
};
