#pragma once
// The benchmarks find the board's tiles and markers by their tags, as the
// game does.

#include <string>

#include "ui/form1.h"

// The first element of the main window's picItem with this tag, or nullptr.
PictureBox* TaggedBox(Form1& form, const std::string& tag);
