#pragma once
// Every position up to kDepth turns from the solution, with its distance:
// the last turns of a search are looked up, not searched. 85 904 positions,
// in a table of 1 MB built in about 20 ms on first use, depth by depth
// without holding the positions of a depth.

#include <cstdint>
#include <optional>
#include <vector>

#include "solver/solver.h"
#include "solver/solver_position.h"

class NearPositions {
public:
    // Four turns: one more would multiply the positions by 13, to over a
    // million in 16 MB, and the time to build them likewise, to gain a
    // search one turn of depth.
    static constexpr int kDepth = 4;

    // The table, built on a thread of its own once a search first asks for
    // it. A search waits for it while its limits allow, and gets nothing if
    // they end first: it searches on without it.
    static const NearPositions* TableBy(const SearchLimits& limits);
    // The table, however long its build takes.
    static const NearPositions& Table();

    // The fewest turns that solve the position when they are at most
    // kDepth; nothing when it is farther.
    std::optional<int> DistanceOf(const Position& position) const;
    // A move that brings a position at this distance one turn nearer;
    // nothing when there is none.
    std::optional<int> MoveNearer(Position position, int distance) const;

private:
    NearPositions();
    // Adds every position reached from position in exactly `left` more
    // turns, at distance + left, unless it is there already.
    void AddReached(Position& position, int distance, int left);
    bool Add(const Position& position, int distance);

    // Each entry a position's hash with its distance in the low bits; 0 is
    // empty. Two positions that share a hash would share an entry; the
    // solver checks the solutions it reads from here.
    std::vector<std::uint64_t> entries_;
};
