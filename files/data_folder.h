#pragma once
// The game's data folder: the pictures, the marker and the sounds. It is
// "data" in the folder the game runs in, as a play folder of its own has it;
// where that folder has none (the game started from a terminal somewhere
// else), the "data" folder beside the program.

#include <string>
#include <string_view>

// Names of the game's files inside the data folder.
inline constexpr std::string_view kMarkerImage = "swapx.bmp";
inline constexpr std::string_view kMenuMusic = "sound/menu.mid";
inline constexpr std::string_view kTurnSound = "sound/start.wav";

// The path of a file in the data folder: "./data/" + name where the working
// folder has a data folder, else the program's folder, "/data/" and name.
// Whether the file itself is there is for its reader to find out.
std::string DataFile(std::string_view name);
