#pragma once
// A lower bound on the turns that solve a position, for the solver to prune
// its search by: never more than the shortest solution's length, and of the
// same parity.

#include "board/solver_position.h"

int DistanceBound(const Position& position);
// The same, for a position whose parity is known.
int DistanceBound(const Position& position, int parity);
