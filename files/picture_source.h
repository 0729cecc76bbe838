#pragma once
// Where a picture comes from, and the captions of the built-in ones.

#include <cstdint>
#include <string>

#include "files/setup_file.h"

// The picture that a picture choice names: "N.dta" in the data folder for
// N up to 5 (0 and negatives included), the custom picture path above 5.
// Reads no file.
std::string PicturePath(std::int16_t background, const std::string& customImage);

// The caption of built-in picture n + 1 (n from 0 to 4) from the setup file,
// read afresh at each call; "Image n+1" when it names none.
std::string ImageCaption(int n, const std::string& setupFile = SetupFilePath());
