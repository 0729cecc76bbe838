#pragma once
// The solver: the turns that bring an arrangement back to the whole
// picture, the shortest when a search has the time to find it.
//
// How the shortest is found. The solver sees the board as a position and a
// turn as a move (solver_position.h). Its search is iterative deepening,
// IDA*: a depth-first search for a solution of at most L turns, tried for
// L = the bound, the bound + 2, and so on until one is found. A branch is
// cut as soon as the turns made plus the distance bound of the position
// reached (distance_bound.h) exceed L. That bound is admissible: it counts
// only turns that every solution must make, so it never exceeds the turns
// really left, no branch holding a solution of L turns is ever cut, and the
// first solution found is a shortest one. L goes up by two because every
// turn flips the parity of the pieces' order, which fixes the parity of
// every solution's length. The last four turns are not searched: they are
// read from a table of every position within four turns of the solution
// (near_positions.h).
//
// How a hint is found on time. Far from the solution (twenty turns and
// more) IDA* can take seconds or minutes, more than a hint may wait, so
// SolutionWithin runs two searches side by side until its deadline: IDA* on
// the caller's thread, and on a second thread first a solution placed piece
// by piece with no search (piece_by_piece.h), ready in microseconds so that
// there is an answer whatever the time, then a beam search (level by level
// from the start, going on from only the positions that look nearest),
// whose solution is then shortened a stretch at a time by IDA*. If IDA* has
// ruled out every length below the other thread's solution, that one is
// proven the shortest. Each of them reads the clock often and stops at its
// first reading past the deadline, so the answer is never held up by a
// search that runs on.
//
// Costs. The near positions' table, 1 MB, is built on a thread of its own
// when the first search asks for it, in about 20 ms; a search waits for it
// only while its deadline allows, and searches on without it after. The
// other tables are small and built on first use in about a millisecond.
// Nothing is spent before the first search; PrepareSolver builds the
// tables ahead for those who would rather pay then.

#include <chrono>
#include <functional>
#include <optional>
#include <stop_token>
#include <vector>

#include "board/arrangement.h"
#include "board/block.h"

using SolverClock = std::chrono::steady_clock;

// Where a search stops: at its deadline, or once it is asked to.
struct SearchLimits {
    SolverClock::time_point deadline = SolverClock::time_point::max();
    std::stop_token stop;
    // The clock the deadline is read on: the steady clock unless a test
    // gives one of its own, to play a machine too busy to keep time.
    std::function<SolverClock::time_point()> clock = {};

    SolverClock::time_point Now() const { return clock ? clock() : SolverClock::now(); }
    bool Ended() const { return stop.stop_requested() || Now() >= deadline; }
};

struct Solution {
    std::vector<Turn> turns;
    // No solution has fewer turns.
    bool shortest = false;
};

// Builds the tables the searches read, which the first search otherwise
// has built, and makes a first search to warm up; never needed.
void PrepareSolver();

// The shortest solution; nothing when the limits end the search first, or
// when cells 1 to kLastCell do not hold the pieces 1 to kLastCell once each.
std::optional<Solution> ShortestSolution(const Arrangement& arrangement, const SearchLimits& limits);

// A solution by the deadline: the shortest when it is found in time, else
// the shortest of those the searches found. Only a stop request or an
// arrangement that is no board gives nothing; a deadline already passed
// still gets a solution, within a few milliseconds.
std::optional<Solution> SolutionWithin(const Arrangement& arrangement, const SearchLimits& limits);
