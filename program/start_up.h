#pragma once
// The game's start-up, shared by the program and the tools that time it.

#include <memory>

class Form1;

// Start-up: the homepage link first, then the main window object, the shared
// state with the first reading of the settings file, and the main window on
// screen. Hands the window to the caller, who keeps it to the end.
std::unique_ptr<Form1> Main();
