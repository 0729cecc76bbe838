#pragma once
// Everything the settings file carries: the switches, the difficulty, the
// picture choice and both arrangements of the board. A plain value, so the
// file's format is a conversion to and from it.

#include <cstdint>
#include <string>

#include "board/arrangement.h"

struct GameState {
    bool music = true;
    bool sound = true;
    std::int16_t randomMoves = 10;
    std::int16_t background = 1;
    // The custom picture's path, verbatim.
    std::string customImage;
    Arrangement index{};
    Arrangement startupIndex{};

    bool operator==(const GameState&) const = default;
};
