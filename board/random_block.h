#pragma once
// The blocks of random turns: any of the twelve, each equally likely.

#include <cstdint>

// The top-left cell of the block that two uniform draws in [0, 1) pick: the
// row (1 to 3) from the first, the column (1 to 4) from the second.
std::int16_t BlockFromDraws(double rowDraw, double columnDraw);

// A random block's top-left cell, drawn from a generator seeded afresh from
// the high-resolution clock: row first, then column.
std::int16_t RandomBlock();
