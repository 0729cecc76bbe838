/*
 * Turns one command text into a MediaCommand, cutting it at whitespace except for OPEN, whose file
 * name is sliced out of the original text. A text without words gives an empty command.
 */
#include "audio/media_command.h"

#include <sstream>

#include "text/ascii.h"

namespace {

std::vector<std::string> SplitWords(std::string_view text)
{
    std::istringstream in{std::string(text)};
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace

MediaCommand ParseMediaCommand(std::string_view text)
{
    MediaCommand command;
    auto words = SplitWords(text);
    if (words.empty())
        return command;
    command.verb = AsciiUppercase(words[0]);

    if (command.verb == "OPEN") {
        // The file name may hold spaces: it runs up to the last " ALIAS ".
        const std::string upper = AsciiUppercase(text);
        // Positions found in upper are used on text, so both must have the same length. For "open
        // a b.mid alias m", verbEnd is 4 and aliasAt 12, which leaves the file "a b.mid".
        const std::size_t verbEnd = upper.find("OPEN") + 4;
        const std::size_t aliasAt = upper.rfind(" ALIAS ");
        if (aliasAt == std::string::npos || aliasAt < verbEnd)
            return command;
        auto rest = SplitWords(text.substr(aliasAt + 7));
        // The alias must be a single word; otherwise only the verb is set.
        if (rest.size() != 1)
            return command;
        std::string_view file = text.substr(verbEnd, aliasAt - verbEnd);
        const std::size_t start = file.find_first_not_of(" \t");
        command.file = start == std::string_view::npos ? "" : std::string(file.substr(start));
        command.alias = rest[0];
        return command;
    }

    if (words.size() > 1)
        command.alias = words[1];
    for (std::size_t i = 2; i < words.size(); ++i)
        command.words.push_back(AsciiUppercase(words[i]));
    return command;
}
