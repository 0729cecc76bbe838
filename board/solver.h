#pragma once
// Solutions: the turns that bring an arrangement back to the whole picture,
// the shortest when the search has the time to find it.

#include <chrono>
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
};

struct Solution {
    std::vector<Turn> turns;
    // No solution has fewer turns.
    bool shortest = false;
};

// Builds the tables the searches read, which the first search otherwise
// builds: a few tens of milliseconds, once.
void PrepareSolver();

// The shortest solution; nothing when the limits end the search first, or
// when cells 1 to 20 do not hold the pieces 1 to 20 once each.
std::optional<Solution> ShortestSolution(const Arrangement& arrangement, const SearchLimits& limits);

// A solution by the deadline: the shortest when it is found in time, else
// the shortest of those found by bounded searches. Only a stop request or
// an arrangement that is no board gives nothing; a deadline already passed
// still gets a solution, from a quick narrow search.
std::optional<Solution> SolutionWithin(const Arrangement& arrangement, const SearchLimits& limits);
