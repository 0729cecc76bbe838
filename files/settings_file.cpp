#include "files/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string_view>

#include <unistd.h>

#include "app/globals.h"
#include "text/ascii.h"

namespace {

constexpr char kLineEnd[] = "\r\n";
// Where a save writes before the settings file is replaced. A fixed name, so
// a save cut short by a kill leaves at most this one file, and the next save
// writes over it.
constexpr char kSettingsDraft[] = "program.ini.new";
constexpr std::string_view kIndexPrefix = "index";
constexpr std::string_view kStartupIndexPrefix = "startupindex";

bool IsBlank(char ch) { return ch == ' ' || ch == '\t'; }

// A signed 16-bit decimal number with blanks around it allowed.
std::optional<std::int16_t> ReadNumber(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return std::nullopt;
    std::int16_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// "index7" style keys: the cell number after the prefix, then the value.
// False when either number cannot be read or the cell is not 0 to 20.
bool StoreTableEntry(Arrangement& table, std::string_view cellText, std::string_view valueText)
{
    const auto cell = ReadNumber(cellText);
    if (!cell || *cell < 0 || *cell > kLastCell)
        return false;
    const auto value = ReadNumber(valueText);
    if (!value)
        return false;
    table[*cell] = *value;
    return true;
}

// Carries out one "key=value" item. False when a number in it fails, which
// ends the load.
bool ApplyItem(std::string_view item)
{
    const auto equals = item.find('=');
    if (equals == std::string_view::npos)
        return true;
    const std::string key = AsciiLowercase(item.substr(0, equals));
    const std::string_view value = item.substr(equals + 1);

    if (key == "music" || key == "sound") {
        const auto number = ReadNumber(value);
        if (!number)
            return false;
        (key == "music" ? gGlobals->fPlayMusic : gGlobals->fPlaySound) = *number != 0;
    } else if (key == "randommoves" || key == "background") {
        const auto number = ReadNumber(value);
        if (!number)
            return false;
        (key == "randommoves" ? gRandomMoves : gBackground) = *number;
    } else if (key == "customimage") {
        gCustomImage = value;
    } else if (key.starts_with(kIndexPrefix)) {
        return StoreTableEntry(gIndex, std::string_view(key).substr(kIndexPrefix.size()), value);
    } else if (key.starts_with(kStartupIndexPrefix)) {
        return StoreTableEntry(gStartupIndex, std::string_view(key).substr(kStartupIndexPrefix.size()), value);
    }
    return true;
}

std::string SettingsText()
{
    std::string text;
    const auto line = [&text](std::string_view key, const std::string& value) {
        text.append(key).append("=").append(value).append(kLineEnd);
    };
    line("Sound", gGlobals->fPlaySound ? "1" : "0");
    line("Music", gGlobals->fPlayMusic ? "1" : "0");
    line("RandomMoves", std::to_string(gRandomMoves));
    line("Background", std::to_string(gBackground));
    line("CustomImage", gCustomImage);
    for (int c = 1; c <= kLastCell; ++c)
        line("Index" + std::to_string(c), std::to_string(gIndex[c]));
    for (int c = 1; c <= kLastCell; ++c)
        line("StartupIndex" + std::to_string(c), std::to_string(gStartupIndex[c]));
    return text;
}

// Writes all of text to fd; false when any write fails.
bool WriteWhole(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

void SaveSettings()
{
    // Written whole into a draft beside the old file and only then renamed
    // over it, so the file is always one save or the other; a save killed
    // half-way leaves at most the draft, which the next save takes over.
    // Not forced to the disk: a new game saves 22 times in under 3 seconds,
    // and waiting for the disk each time would slow its pace.
    const int fd = open(kSettingsDraft, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return;
    // The file keeps the permissions it had; a new one takes the umask's.
    struct stat previous{};
    if (stat(kSettingsFile, &previous) == 0 && S_ISREG(previous.st_mode))
        fchmod(fd, previous.st_mode & 07777);
    const bool written = WriteWhole(fd, SettingsText());
    if (close(fd) != 0 || !written || std::rename(kSettingsDraft, kSettingsFile) != 0)
        unlink(kSettingsDraft);
}

void LoadSettings()
{
    std::ifstream file(kSettingsFile, std::ios::binary);
    if (!file.is_open())
        return;
    std::string item;
    while (ReadSettingsItem(file, item))
        if (!ApplyItem(item))
            break;
}

bool ReadSettingsItem(std::istream& file, std::string& text)
{
    using Traits = std::istream::traits_type;
    text.clear();

    int ch = file.get();
    while (ch != Traits::eof() && IsBlank(static_cast<char>(ch)))
        ch = file.get();
    if (ch == Traits::eof())
        return false;

    // Consumes the end of the item: a comma, or CR, LF or CR LF.
    const auto endsItem = [&file](int c) {
        if (c == ',' || c == '\n')
            return true;
        if (c == '\r') {
            if (file.peek() == '\n')
                file.get();
            return true;
        }
        return false;
    };

    if (ch == '"') {
        for (ch = file.get(); ch != '"' && ch != Traits::eof(); ch = file.get())
            text.push_back(static_cast<char>(ch));
        // Whatever follows the closing quote up to the item's end is dropped.
        if (ch == '"')
            for (ch = file.get(); ch != Traits::eof() && !endsItem(ch); ch = file.get()) {
            }
        return true;
    }

    for (; ch != Traits::eof() && !endsItem(ch); ch = file.get())
        text.push_back(static_cast<char>(ch));
    return true;
}
