/*
 * Turns a rendition's layout into "NAME=value" comments and back. Comments writes the piece as 16
 * hex digits and the other values in decimal; Read accepts that form, so the two must change
 * together. Read passes over names it does not know, but gives nothing as soon as a known one is
 * malformed.
 */
#include "audio/rendition_tags.h"

#include <charconv>
#include <cstdio>

#include "text/ascii.h"

namespace {

constexpr std::string_view kPiece = "SWIVLET_PIECE";
constexpr std::string_view kEndFrame = "SWIVLET_END_FRAME";
constexpr std::string_view kFrames = "SWIVLET_FRAMES";
constexpr std::string_view kPeak = "SWIVLET_PEAK";

// A whole value in base, digits only.
template <typename Number>
bool ParseWhole(std::string_view text, int base, Number& value)
{
    // from_chars would take a leading minus for a signed Number. Twenty digits are enough for the
    // largest 64-bit value.
    if (text.empty() || text.size() > 20 || text.front() == '-' || text.front() == '+')
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // A value too large for Number sets error; in "12x" end stops at the x.
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::vector<std::string> RenditionTags::Comments() const
{
    char piece[17];
    std::snprintf(piece, sizeof piece, "%016llx", static_cast<unsigned long long>(this->piece));
    return {std::string(kPiece) + '=' + piece, std::string(kEndFrame) + '=' + std::to_string(endFrame),
            std::string(kFrames) + '=' + std::to_string(frames), std::string(kPeak) + '=' + std::to_string(peak)};
}

std::optional<RenditionTags> RenditionTags::Read(const std::vector<std::string_view>& comments)
{
    RenditionTags tags;
    // Counts by tag: a missing one stays 0, a repeated one reaches 2, and both fail below.
    int seen[4] = {};
    for (const std::string_view comment : comments) {
        const std::size_t equals = comment.find('=');
        if (equals == std::string_view::npos)
            continue;
        // Vorbis comment names are ASCII in any case.
        const std::string name = AsciiUppercase(std::string(comment.substr(0, equals)));
        const std::string_view value = comment.substr(equals + 1);
        bool read = true;
        // The increment comes last, so only values that parsed are counted.
        if (name == kPiece)
            read = value.size() == 16 && ParseWhole(value, 16, tags.piece) && ++seen[0];
        else if (name == kEndFrame)
            read = ParseWhole(value, 10, tags.endFrame) && ++seen[1];
        else if (name == kFrames)
            read = ParseWhole(value, 10, tags.frames) && ++seen[2];
        else if (name == kPeak)
            read = ParseWhole(value, 10, tags.peak) && ++seen[3];
        if (!read)
            return std::nullopt;
    }
    for (const int count : seen)
        if (count != 1)
            return std::nullopt;
    // The end may equal the frames, a pass without ring-out.
    if (tags.frames <= 0 || tags.endFrame <= 0 || tags.endFrame > tags.frames || tags.peak <= 0 || tags.peak > 32767)
        return std::nullopt;
    return tags;
}
