#pragma once
// Where the current picture comes from, and the captions of the built-in ones.

#include <string>

#include "files/setup_file.h"

// "N.dta" in the data folder for picture choice N up to 5 (0 and negatives
// included), the custom picture path above 5. Reads no file.
std::string ImagePath();

// The caption of built-in picture n + 1 (n from 0 to 4) from the setup file,
// read afresh at each call; "Image n+1" when it names none.
std::string ImageCaption(int n, const std::string& setupFile = SetupFilePath());
