/*
 * Turns a ScoreRecord into key=value text and back, and moves that text to and from disk. Reading
 * splits the text into lines and passes each key and value to ApplyLine, where every number must
 * lie within a range, so damage in one line costs that entry and not the rest. Writing builds the
 * full text in memory before WriteWholeFile gets it.
 */
#include "files/score_file.h"

#include <charconv>
#include <cstdint>
#include <optional>

#include "files/regular_file.h"
#include "files/whole_file.h"

namespace {

// Far beyond any real game, and far from overflowing a sum of times.
constexpr std::int64_t kMostMoves = 999'999'999;
constexpr std::int64_t kLongestMs = 1'000'000'000'000; // about 31 years
// A new game's turns as the settings file holds them.
constexpr std::int64_t kMostTurns = 32'767;

constexpr std::string_view kBestPrefix = "Best";

// A whole decimal number from least to most; nothing for anything else.
std::optional<std::int64_t> ReadNumber(std::string_view text, std::int64_t least, std::int64_t most)
{
    // The parse must use up the whole text, so "12x", " 12" and "+12" are refused, and a number
    // too large for 64 bits sets the error. "-1" parses but falls below least.
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < least || value > most)
        return std::nullopt;
    return value;
}

// "moves,ms" of a best result.
std::optional<PlayResult> ReadBest(std::string_view text)
{
    const auto comma = text.find(',');
    if (comma == std::string_view::npos)
        return std::nullopt;
    // A second comma stays in the time's part and spoils it: "8,30,5" leaves "30,5", which is no
    // number. Moves start at 1, but the time may be 0.
    const auto moves = ReadNumber(text.substr(0, comma), 1, kMostMoves);
    const auto ms = ReadNumber(text.substr(comma + 1), 0, kLongestMs);
    if (!moves || !ms)
        return std::nullopt;
    return PlayResult{*moves, *ms};
}

void ApplyLine(std::string_view key, std::string_view value, ScoreRecord& record)
{
    // Keys match exactly, case included. The last of repeated lines wins: an unreadable count then
    // sets 0 again, while an unreadable best leaves the earlier one.
    if (key == "Moves") {
        record.moves = ReadNumber(value, 0, kMostMoves).value_or(0);
    } else if (key == "Time") {
        record.ms = ReadNumber(value, 0, kLongestMs).value_or(0);
    } else if (key == "Hints") {
        record.hints = ReadNumber(value, 0, kMostMoves).value_or(0);
    } else if (key == "NewGameTurns") {
        record.newGameTurns = static_cast<std::int32_t>(ReadNumber(value, 0, kMostTurns).value_or(0));
    } else if (key.starts_with(kBestPrefix)) {
        // "Best10" leaves "10"; a bare "Best" leaves nothing and is refused.
        const auto turns = ReadNumber(key.substr(kBestPrefix.size()), 1, kMostTurns);
        const auto best = ReadBest(value);
        if (turns && best)
            record.best[static_cast<std::int32_t>(*turns)] = *best;
    }
}

} // namespace

std::string ScoreText(const ScoreRecord& record)
{
    std::string text;
    text += "Moves=" + std::to_string(record.moves) + "\n";
    text += "Time=" + std::to_string(record.ms) + "\n";
    text += "NewGameTurns=" + std::to_string(record.newGameTurns) + "\n";
    if (record.hints > 0)
        text += "Hints=" + std::to_string(record.hints) + "\n";
    for (const auto& [turns, best] : record.best)
        text += std::string(kBestPrefix) + std::to_string(turns) + "=" + std::to_string(best.moves) + "," +
                std::to_string(best.ms) + "\n";
    return text;
}

ScoreRecord ReadScore(std::string_view text)
{
    ScoreRecord record;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // For a last line without a newline, end is npos, and npos + 1 would wrap to 0, removing
        // nothing and looping for ever.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        const auto equals = line.find('=');
        if (equals != std::string_view::npos)
            ApplyLine(line.substr(0, equals), line.substr(equals + 1), record);
    }
    return record;
}

ScoreRecord ReadScoreFile(const std::string& path)
{
    // Far more than any real scores file; a bigger one is not ours.
    constexpr std::size_t kLargest = 64 * 1024;
    const std::optional<std::string> text = ReadRegularFile(path, kLargest);
    return text ? ReadScore(*text) : ScoreRecord{};
}

bool WriteScoreFile(const std::string& path, const ScoreRecord& record)
{
    return WriteWholeFile(path, ScoreText(record));
}
