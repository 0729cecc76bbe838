#pragma once
// The settings file read into and written from the shared state: the
// switches of gGlobals, gRandomMoves, gBackground, gCustomImage and both
// arrangement tables. gGlobals must exist.

#include "files/game_state.h"

// The shared state as the settings file carries it, and back.
GameState CurrentGameState();
void MakeCurrent(const GameState& state);

// Rewrites the settings file whole, with the care of WriteWholeFile: a save
// that fails or is killed keeps the previous file, a read-only file is left
// alone, and a link is written through. Failures are quiet.
void SaveSettings();

// Reads the settings file into the shared state. A number that cannot be
// read ends the load there, keeping what came before. A missing or
// unreadable file changes nothing.
void LoadSettings();
