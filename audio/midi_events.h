#pragma once
// Walks the events of a Standard MIDI File of format 0 or 1, track after
// track, for readers that each want a few kinds of event from it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

struct MidiEvent {
    // From the start of the event's track.
    std::int64_t tick = 0;
    // 0x80-0xef a channel message, 0xf0 or 0xf7 system exclusive, 0xff meta.
    std::uint8_t status = 0;
    // The status byte was left out and the one in force applies.
    bool runningStatus = false;
    // Meta events only.
    std::uint8_t metaType = 0;
    // A channel message's data bytes, or the body of the other kinds.
    std::string_view data;
};

// Calls onEvent for each event of each track in file order and gives the
// file's ticks per quarter note; nothing if the bytes are not such a file,
// are cut short, or onEvent returns false.
std::optional<int> WalkMidiEvents(std::string_view bytes, const std::function<bool(const MidiEvent&)>& onEvent);
