#pragma once
// The settings file "program.ini" in the current folder: the switches, the
// difficulty, the picture choice and both arrangements, one "key=value" per
// line, so a game in progress survives a restart.

#include <istream>
#include <string>

inline constexpr const char* kSettingsFile = "program.ini";

// Rewrites the settings file whole (45 lines, CR LF), with the care of
// WriteWholeFile: a save that fails or is killed keeps the previous file, a
// read-only file is left alone, and a link is written through. Failures are
// quiet.
void SaveSettings();

// Reads the settings file into the globals. Items are read in order; a
// number that cannot be read ends the load there, keeping what came before.
// A missing or unreadable file changes nothing.
void LoadSettings();

// Reads the next item of the open settings file into text. An item ends at a
// comma or a line end; spaces before it are skipped; an item that starts with
// a double quote runs to the next double quote. False when none is left.
bool ReadSettingsItem(std::istream& file, std::string& text);
