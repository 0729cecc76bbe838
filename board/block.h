#pragma once
// A block: the four cells around one marker, named from its top-left cell,
// and the order in which a turn moves their pieces. The board's turn and the
// window's repainting of it both follow this one order.

#include <array>
#include <cstdint>

#include "board/board_shape.h"

struct Block {
    std::int16_t TL = 0;
    std::int16_t TR = 0;
    std::int16_t BL = 0;
    std::int16_t BR = 0;
};

// The block whose top-left cell is TL: TR is the next cell, BL and BR the
// two a row below them.
constexpr Block BlockAt(std::int16_t TL)
{
    return {TL, static_cast<std::int16_t>(TL + 1), static_cast<std::int16_t>(TL + kTileColumns),
        static_cast<std::int16_t>(TL + kTileColumns + 1)};
}

// One step of a turn: cell `to` takes the piece that was in cell `from`.
struct TurnStep {
    std::int16_t to;
    std::int16_t from;
    bool operator==(const TurnStep&) const = default;
};

// A turn's four steps in the order they are made, each cell once as `to`
// and once as `from`: anti-clockwise TL <- TR <- BR <- BL <- TL, clockwise
// TL <- BL <- BR <- TR <- TL.
constexpr std::array<TurnStep, 4> TurnSteps(const Block& block, bool clockwise)
{
    // The cycle TL, X, BR, Y: each cell takes the piece of the one after it.
    const std::int16_t x = clockwise ? block.BL : block.TR;
    const std::int16_t y = clockwise ? block.TR : block.BL;
    return {{{block.TL, x}, {x, block.BR}, {block.BR, y}, {y, block.TL}}};
}

// A turn of one block, as the player makes it and takes it back.
struct Turn {
    std::int16_t topLeft = 0;
    bool clockwise = false;

    // The turn that takes this one back: the same block the other way.
    constexpr Turn Reversed() const { return {topLeft, !clockwise}; }
    bool operator==(const Turn&) const = default;
};
