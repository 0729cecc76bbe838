#pragma once
// Reads a Standard MIDI File's timing: its ticks per quarter note, its tempo
// changes from every track and the tick of its last event, so that a tick
// turns into milliseconds from the start even when the tempo changes; and
// how many events it holds, which is what a synthesizer takes on.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class MidiTiming {
public:
    // The timing of a file of format 0 or 1 with ticks per quarter note, or
    // nothing if the bytes are not such a file or are cut short.
    static std::optional<MidiTiming> Read(std::string_view bytes);

    // Milliseconds from the start of the piece to tick.
    double Milliseconds(std::int64_t tick) const;
    // The piece ends with its last event, in whichever track.
    double LengthMilliseconds() const { return Milliseconds(endTick_); }
    std::int64_t EndTick() const { return endTick_; }
    // Of every kind, in all tracks, each track's end included.
    std::int64_t Events() const { return events_; }

private:
    struct TempoChange {
        std::int64_t tick;
        std::uint32_t microsecondsPerQuarter;
    };

    int ticksPerQuarter_ = 0;
    std::int64_t endTick_ = 0;
    std::int64_t events_ = 0;
    // In tick order; the first is at tick 0.
    std::vector<TempoChange> tempos_;
};
