/*
 * Builds the score's wording from plain counts and milliseconds, with the victory text reusing the
 * same move and time helpers.
 */
#include "ui/score_text.h"

#include <cstdio>

namespace {

std::string MovesText(std::int64_t moves)
{
    return std::to_string(moves) + (moves == 1 ? " move" : " moves");
}

} // namespace

std::string PlayTimeText(std::int64_t ms)
{
    // Division drops the unfinished second: 65,999 ms gives 65 and reads "1:05". From 3,600
    // seconds on, hours come first: 3,723 gives 1, then 62 % 60 = 2, then 3.
    const long long seconds = ms / 1000;
    char text[32];
    if (seconds < 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld", seconds / 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    return text;
}

std::string MovesLine(std::int64_t moves) { return "Moves: " + std::to_string(moves); }

std::string TimeLine(std::int64_t ms) { return "Time: " + PlayTimeText(ms); }

std::string WinText(const Win& win)
{
    std::string text = "Solved in " + MovesText(win.result.moves) + ", " + PlayTimeText(win.result.ms) + ".";
    // Without a record both comparison lines are left out. Each added line brings its own leading
    // newline, so the text never ends in one.
    if (const std::optional<Win::Record>& record = win.record) {
        text += record->fewestMoves ? "\nNew best: fewest moves!"
                                    : "\nBest: " + MovesText(record->best.moves) + ".";
        text += record->shortestTime ? "\nNew best: shortest time!"
                                     : "\nBest time: " + PlayTimeText(record->best.ms) + ".";
    }
    if (win.hints > 0)
        text += "\nWith " + std::to_string(win.hints) + (win.hints == 1 ? " hint." : " hints.");
    return text;
}
