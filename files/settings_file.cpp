#include "files/settings_file.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "text/ascii.h"

namespace {

constexpr char kLineEnd[] = "\r\n";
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
// Stores nothing when either number cannot be read or the cell is not 0 to 20.
void StoreTableEntry(Arrangement& table, std::string_view cellText, std::string_view valueText)
{
    const auto cell = ReadNumber(cellText);
    const auto value = ReadNumber(valueText);
    if (cell && *cell >= 0 && *cell <= kLastCell && value)
        table[*cell] = *value;
}

// Carries out one "key=value" item. An item whose number cannot be read
// changes nothing: one damaged line must not cost the game saved in the rest.
void ApplyItem(std::string_view item, GameState& state)
{
    const auto equals = item.find('=');
    if (equals == std::string_view::npos)
        return;
    const std::string key = AsciiLowercase(item.substr(0, equals));
    const std::string_view value = item.substr(equals + 1);

    if (key == "music" || key == "sound") {
        if (const auto number = ReadNumber(value))
            (key == "music" ? state.music : state.sound) = *number != 0;
    } else if (key == "randommoves" || key == "background") {
        if (const auto number = ReadNumber(value))
            (key == "randommoves" ? state.randomMoves : state.background) = *number;
    } else if (key == "customimage") {
        state.customImage = value;
    } else if (key.starts_with(kIndexPrefix)) {
        StoreTableEntry(state.index, std::string_view(key).substr(kIndexPrefix.size()), value);
    } else if (key.starts_with(kStartupIndexPrefix)) {
        StoreTableEntry(state.startupIndex, std::string_view(key).substr(kStartupIndexPrefix.size()), value);
    }
}

} // namespace

std::string SettingsText(const GameState& state)
{
    std::string text;
    const auto line = [&text](std::string_view key, const std::string& value) {
        text.append(key).append("=").append(value).append(kLineEnd);
    };
    line("Sound", state.sound ? "1" : "0");
    line("Music", state.music ? "1" : "0");
    line("RandomMoves", std::to_string(state.randomMoves));
    line("Background", std::to_string(state.background));
    line("CustomImage", state.customImage);
    for (int c = 1; c <= kLastCell; ++c)
        line("Index" + std::to_string(c), std::to_string(state.index[c]));
    for (int c = 1; c <= kLastCell; ++c)
        line("StartupIndex" + std::to_string(c), std::to_string(state.startupIndex[c]));
    return text;
}

void ReadSettings(std::istream& file, GameState& state)
{
    std::string item;
    while (ReadSettingsItem(file, item))
        ApplyItem(item, state);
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
