#pragma once
// Where a picture comes from, and the captions of the built-in ones.

#include <cstdint>
#include <string>

#include "files/setup_file.h"

// The picture that a picture choice names: "N.dta" in the data folder for
// N up to 5 (0 and negatives included), the custom picture path above 5.
// Reads no file.
std::string PicturePath(std::int16_t background, const std::string& customImage);

// Where the twice-size version of a picture lies: "@2x" put before the file
// name's extension ("./data/1.dta" gives "./data/1@2x.dta"), or at its end
// where it has none. Reads no file.
std::string DoubleSizePath(const std::string& path);

// The picture choice that the game gives the custom picture; every choice
// above 5 selects it.
inline constexpr std::int16_t kCustomPicture = 6;

// The copy of the player's own picture, kept in the working folder beside
// the settings file, and named by the custom picture path once chosen.
inline constexpr char kOwnPictureFile[] = "./picture.png";

// The caption of built-in picture n + 1 (n from 0 to 4) from the setup file,
// read afresh at each call; "Image n+1" when it names none.
std::string ImageCaption(int n, const std::string& setupFile = SetupFilePath());
