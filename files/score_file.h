#pragma once
// The scores file "scores.ini" beside the settings file: the moves and time
// of the game in play, the new game it began with, and the best wins for
// each number of random turns. One "key=value" per line:
//
//   Moves=12
//   Time=65000            (milliseconds)
//   NewGameTurns=10       (the rated game's difficulty; 0 when not rated)
//   Hints=3               (hints the game in play took; only when some)
//   Best10=8,30000        (fewest moves, shortest time in milliseconds)

#include <string>
#include <string_view>

#include "board/score_keeper.h"

// Where the game keeps it: in the folder it runs in, beside the settings.
inline constexpr const char* kScoreFile = "scores.ini";

std::string ScoreText(const ScoreRecord& record);

// The record a text holds. A line that cannot be read, or a value out of
// range, counts as not there; what is not there is 0, and no best.
ScoreRecord ReadScore(std::string_view text);

// The record in the file at path; a missing or unreadable file reads as
// nothing counted.
ScoreRecord ReadScoreFile(const std::string& path);
// Replaces the file at path whole; false when that failed.
bool WriteScoreFile(const std::string& path, const ScoreRecord& record);
