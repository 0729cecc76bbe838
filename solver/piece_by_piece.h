#pragma once
// A solution with no search of the whole board, ready at once whatever the
// time: the pieces are put in their cells one or two at a time, the tile
// rows from the top down to the last two, then those two a column at a
// time from the left. Each one or two are placed by a breadth-first search
// over where they are (at most 400 places), turning only blocks clear of
// the pieces placed before. The last three columns' six pieces are put in
// order from a small table (piece_by_piece.cpp tells why it takes a fourth
// column's block too). About twice the shortest solution's length, 44
// turns for a random arrangement, found in some 30 microseconds; the first
// call builds the table, in under a millisecond.

#include <vector>

#include "solver/solver_position.h"

std::vector<int> PieceByPieceSolution(const Position& start);
