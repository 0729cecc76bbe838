#pragma once
// The score as the player reads it: on the main window and in the victory
// window.

#include <cstdint>
#include <string>

#include "board/score_keeper.h"

// Whole seconds of play as "1:05", or "1:02:03" from an hour on.
std::string PlayTimeText(std::int64_t ms);

// "Moves: 12" and "Time: 1:05".
std::string MovesLine(std::int64_t moves);
std::string TimeLine(std::int64_t ms);

// "Solved in 23 moves, 1:42." and, for a rated game, a line for each
// record: "New best: fewest moves!" or "Best: 19 moves.", and
// "New best: shortest time!" or "Best time: 1:10.". A game that took hints
// is not rated, and says "With 3 hints.".
std::string WinText(const Win& win);
