/*
 * Looks up a value in an INI file by scanning it from the start at every call, and finds the setup
 * file from the running program's own location. ReadIniString remembers only whether the last
 * section header matched, and returns the first matching key below one. Trim and Unquote narrow
 * views into the current line; Cut makes the copy that outlives it.
 */
#include "files/setup_file.h"

#include <filesystem>
#include <sstream>
#include <string_view>
#include <system_error>

#include "files/regular_file.h"
#include "text/ascii.h"

namespace {

constexpr std::size_t kMaxValueLength = 511;

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    return AsciiLowercase(a) == AsciiLowercase(b);
}

std::string_view Unquote(std::string_view value)
{
    // A lone quote is both first and last character; the size check keeps it as it is.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

std::string Cut(std::string_view text) { return std::string(text.substr(0, kMaxValueLength)); }

} // namespace

std::string ExecutableFolder()
{
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return ".";
    return program.parent_path().string();
}

std::string SetupFilePath() { return ExecutableFolder() + "/data/setup.ini"; }

std::string ReadIniString(const std::string& section, const std::string& key, const std::string& defaultValue,
                          const std::string& file)
{
    // Far more than any setup file; a longer one is read only that far.
    constexpr std::size_t kLongestRead = 64 * 1024;
    std::istringstream in(ReadRegularFileStart(file, kLongestRead).value_or(""));
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == ';')
            continue;
        if (text.front() == '[') {
            const auto close = text.find(']');
            // A header without "]" matches no section, so the keys below it are skipped.
            inSection = close != std::string_view::npos && SameIgnoringCase(Trim(text.substr(1, close - 1)), section);
            continue;
        }
        if (!inSection)
            continue;
        // The first "=" splits, so a value may hold more. Blanks go before the quotes do, which
        // keeps those inside them. A key with nothing after "=" gives an empty text, not the
        // default.
        const auto equals = text.find('=');
        if (equals != std::string_view::npos && SameIgnoringCase(Trim(text.substr(0, equals)), key))
            return Cut(Unquote(Trim(text.substr(equals + 1))));
    }
    return Cut(defaultValue);
}
