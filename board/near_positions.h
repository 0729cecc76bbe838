#pragma once
// Every position up to four turns from the solution, with its distance: the
// last turns of a search are looked up, not searched. About 86 000
// positions, in a table of 1 MB built in a few tens of milliseconds, depth
// by depth without holding the positions of a depth.

#include <cstdint>
#include <optional>
#include <vector>

#include "board/solver_position.h"

class NearPositions {
public:
    static constexpr int kDepth = 4;

    // The table, built on first use.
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

std::uint64_t HashOf(const Position& position);
