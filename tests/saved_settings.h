#pragma once
// The settings file the game saved in the current folder, read the way a
// test checks it: its lines, each ended by CR LF, and one key's value.

#include <string>
#include <vector>

#include "temp_folder.h"

// The lines of program.ini without their CR LF; a line not ended by CR LF
// runs on into the next.
inline std::vector<std::string> SavedLines()
{
    const std::string text = ReadFile("program.ini");
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// The value of the "key=value" line, or "" without one.
inline std::string SavedValue(const std::string& key)
{
    const std::string start = key + "=";
    for (const std::string& line : SavedLines())
        if (line.starts_with(start))
            return line.substr(start.size());
    return "";
}
