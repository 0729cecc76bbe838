#pragma once
// Splits a media command text into its verb, the device alias it names and
// the words after the alias. Keywords compare without regard to case, as a
// media device does.

#include <string>
#include <string_view>
#include <vector>

struct MediaCommand {
    // Upper case: "OPEN", "PLAY", "SET", "STATUS", "STOP", "CLOSE", ...
    std::string verb;
    // OPEN: the file name, everything between "OPEN " and the last " ALIAS ".
    std::string file;
    std::string alias;
    // Upper case, for comparing with keywords.
    std::vector<std::string> words;
};

MediaCommand ParseMediaCommand(std::string_view text);
