#include "board/random_block.h"

#include <chrono>
#include <cmath>
#include <random>

#include "board/board_shape.h"

namespace {

// A uniform draw in [0, 1) from the top 53 bits, never 1 itself.
double Draw(std::mt19937_64& generator) { return static_cast<double>(generator() >> 11) * 0x1.0p-53; }

} // namespace

std::int16_t BlockFromDraws(double rowDraw, double columnDraw)
{
    const int row = static_cast<int>(std::floor(kMarkerRows * rowDraw)) + 1;
    const int column = static_cast<int>(std::floor(kMarkerColumns * columnDraw)) + 1;
    return static_cast<std::int16_t>(kTileColumns * (row - 1) + column);
}

std::int16_t RandomBlock()
{
    const auto now = static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The seed sequence takes 32-bit words: both halves of the clock go in.
    std::seed_seq seed{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32)};
    std::mt19937_64 generator(seed);
    const double rowDraw = Draw(generator);
    const double columnDraw = Draw(generator);
    return BlockFromDraws(rowDraw, columnDraw);
}
