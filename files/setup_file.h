#pragma once
// The read-only setup file "data/setup.ini" beside the program: the setup id
// and the captions of the five built-in pictures, in the common INI layout.

#include <string>

// The folder that holds the running program, without a trailing "/".
std::string ExecutableFolder();

// "data/setup.ini" in the program's folder.
std::string SetupFilePath();

// The value of key in section of the INI file, or defaultValue when the file,
// the section or the key is missing. Section and key names are compared
// without regard to case; blanks around keys and values are dropped, and so
// is one pair of matching quotes around a value; lines starting with ";" are
// comments. The result is cut to 511 characters.
std::string ReadIniString(const std::string& section, const std::string& key, const std::string& defaultValue,
                          const std::string& file);
