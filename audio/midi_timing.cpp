#include "audio/midi_timing.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kDefaultTempo = 500000; // 120 beats a minute

// Reads big-endian numbers and variable-length quantities, failing softly
// at the end of the bytes.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return pos_ >= bytes_.size(); }
    bool Has(std::size_t count) const { return bytes_.size() - pos_ >= count; }

    std::optional<std::uint32_t> Number(int size)
    {
        if (!Has(size))
            return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i)
            value = (value << 8) | static_cast<std::uint8_t>(bytes_[pos_++]);
        return value;
    }

    std::optional<std::uint32_t> VariableLength()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            auto byte = Number(1);
            if (!byte)
                return std::nullopt;
            value = (value << 7) | (*byte & 0x7f);
            if (!(*byte & 0x80))
                return value;
        }
        return std::nullopt;
    }

    std::optional<std::string_view> Take(std::size_t count)
    {
        if (!Has(count))
            return std::nullopt;
        auto part = bytes_.substr(pos_, count);
        pos_ += count;
        return part;
    }

    std::optional<std::uint8_t> Peek() const
    {
        if (AtEnd())
            return std::nullopt;
        return static_cast<std::uint8_t>(bytes_[pos_]);
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

struct TrackTiming {
    std::int64_t endTick = 0;
    std::vector<std::pair<std::int64_t, std::uint32_t>> tempos;
};

// Walks one track's events, keeping the tempo changes and the last tick.
std::optional<TrackTiming> ReadTrack(std::string_view data)
{
    ByteReader in(data);
    TrackTiming track;
    std::int64_t tick = 0;
    std::uint8_t runningStatus = 0;
    while (!in.AtEnd()) {
        auto delta = in.VariableLength();
        auto first = in.Peek();
        if (!delta || !first)
            return std::nullopt;
        tick += *delta;
        std::uint8_t status = *first;
        if (status & 0x80)
            in.Number(1);
        else if (runningStatus)
            status = runningStatus;
        else
            return std::nullopt;

        if (status == 0xff) {
            auto type = in.Number(1);
            auto length = in.VariableLength();
            if (!type || !length)
                return std::nullopt;
            auto body = in.Take(*length);
            if (!body)
                return std::nullopt;
            if (*type == 0x51 && body->size() == 3)
                track.tempos.emplace_back(tick, ByteReader(*body).Number(3).value());
            track.endTick = tick;
            if (*type == 0x2f)
                break;
            continue;
        }
        if (status == 0xf0 || status == 0xf7) {
            auto length = in.VariableLength();
            if (!length || !in.Take(*length))
                return std::nullopt;
            runningStatus = 0;
            track.endTick = tick;
            continue;
        }
        if (status >= 0xf0)
            return std::nullopt;
        runningStatus = status;
        const std::uint8_t kind = status & 0xf0;
        const int dataBytes = (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
        if (!in.Take(dataBytes))
            return std::nullopt;
        track.endTick = tick;
    }
    return track;
}

} // namespace

std::optional<MidiTiming> MidiTiming::Read(std::string_view bytes)
{
    ByteReader in(bytes);
    auto id = in.Take(4);
    auto headerLength = in.Number(4);
    if (!id || *id != "MThd" || !headerLength || *headerLength < 6)
        return std::nullopt;
    auto header = in.Take(*headerLength);
    if (!header)
        return std::nullopt;
    ByteReader head(*header);
    const auto format = head.Number(2);
    const auto trackCount = head.Number(2);
    const auto division = head.Number(2);
    // Format 2 holds separate pieces; frame-based timing the synthesizer
    // cannot play either.
    if (*format > 1 || *trackCount == 0 || *division == 0 || (*division & 0x8000))
        return std::nullopt;

    MidiTiming timing;
    timing.ticksPerQuarter_ = static_cast<int>(*division);
    std::vector<std::pair<std::int64_t, std::uint32_t>> tempos;
    std::uint32_t tracksRead = 0;
    while (tracksRead < *trackCount) {
        auto chunkId = in.Take(4);
        auto chunkLength = in.Number(4);
        if (!chunkId || !chunkLength)
            return std::nullopt;
        auto chunk = in.Take(*chunkLength);
        if (!chunk)
            return std::nullopt;
        if (*chunkId != "MTrk")
            continue; // chunks of other kinds are skipped, as the standard asks
        auto track = ReadTrack(*chunk);
        if (!track)
            return std::nullopt;
        timing.endTick_ = std::max(timing.endTick_, track->endTick);
        tempos.insert(tempos.end(), track->tempos.begin(), track->tempos.end());
        ++tracksRead;
    }

    std::stable_sort(tempos.begin(), tempos.end(), [](auto& a, auto& b) { return a.first < b.first; });
    timing.tempos_.push_back({0, kDefaultTempo});
    for (auto& [tick, tempo] : tempos) {
        if (tick == timing.tempos_.back().tick)
            timing.tempos_.back().microsecondsPerQuarter = tempo;
        else
            timing.tempos_.push_back({tick, tempo});
    }
    return timing;
}

double MidiTiming::Milliseconds(std::int64_t tick) const
{
    double ms = 0;
    for (std::size_t i = 0; i < tempos_.size(); ++i) {
        const std::int64_t from = tempos_[i].tick;
        if (tick <= from)
            break;
        const std::int64_t to = (i + 1 < tempos_.size()) ? std::min(tick, tempos_[i + 1].tick) : tick;
        ms += static_cast<double>(to - from) * tempos_[i].microsecondsPerQuarter / ticksPerQuarter_ / 1000.0;
    }
    return ms;
}
