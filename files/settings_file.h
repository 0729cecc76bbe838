#pragma once
// The settings file "program.ini": the switches, the difficulty, the picture
// choice and both arrangements, one "key=value" per line, so a game in
// progress survives a restart. Here only the conversion between its text
// and a GameState; the game's own reading and writing of it is in
// app/settings.h.

#include <istream>
#include <string>

#include "files/game_state.h"

// Where the game keeps it: in the folder it runs in.
inline constexpr const char* kSettingsFile = "program.ini";

// The whole file for state: 45 lines, each ending in CR LF.
std::string SettingsText(const GameState& state);

// Reads the items of a settings file into state, in order; keys it does not
// hold leave state as it was. An item whose number cannot be read is skipped
// and the reading goes on.
void ReadSettings(std::istream& file, GameState& state);

// Reads the next item of the open settings file into text. An item ends at a
// comma or a line end; spaces before it are skipped; an item that starts with
// a double quote runs to the next double quote. False when none is left.
bool ReadSettingsItem(std::istream& file, std::string& text);
