/*
 * Gathers the tempo changes, the last tick and the event count in one walk over the file, then
 * keeps the tempos as a sorted list that Milliseconds adds up span by span.
 */
#include "audio/midi_timing.h"

#include <algorithm>

#include "audio/midi_events.h"

namespace {

constexpr std::uint32_t kDefaultTempo = 500000; // 120 beats a minute
constexpr std::uint8_t kTempoMeta = 0x51;

} // namespace

std::optional<MidiTiming> MidiTiming::Read(std::string_view bytes)
{
    MidiTiming timing;
    std::vector<std::pair<std::int64_t, std::uint32_t>> tempos;
    const auto division = WalkMidiEvents(bytes, [&](const MidiEvent& event) {
        ++timing.events_;
        timing.endTick_ = std::max(timing.endTick_, event.tick);
        if (event.status == 0xff && event.metaType == kTempoMeta && event.data.size() == 3) {
            std::uint32_t tempo = 0;
            for (char byte : event.data)
                tempo = (tempo << 8) | static_cast<std::uint8_t>(byte);
            tempos.emplace_back(event.tick, tempo);
        }
        return true;
    });
    if (!division)
        return std::nullopt;
    timing.ticksPerQuarter_ = *division;

    // Tracks are walked one after another, so ticks can jump back between them. The stable sort
    // keeps file order at equal ticks, and the loop below lets the last one win, also over the
    // default at tick 0.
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

// With 480 ticks a quarter, tempo 500000 from tick 0 and 250000 from tick 960, tick 1440 gives
// 1000 + 250 = 1250 ms.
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
