#pragma once
// A lower bound on the turns that solve a position, for the solver to prune
// its searches by: never more than the shortest solution's length (so a
// search cut by it still finds the shortest), and of the same parity. How
// it is counted, and why it holds, is told in distance_bound.cpp.
//
// Its tables, under 20 kB, are built on first use in about a millisecond;
// a search that meets another building them waits that long.

#include "solver/solver_position.h"

int DistanceBound(const Position& position);
// The same, for a position whose parity is known.
int DistanceBound(const Position& position, int parity);
