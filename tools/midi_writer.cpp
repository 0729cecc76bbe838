/*
 * Builds a Standard MIDI File as a byte string. Tracks collect encoded events at absolute ticks,
 * in whatever order they are added. Only when a chunk is requested are they sorted and their ticks
 * turned into the gaps the format stores, and the file is a header followed by those chunks.
 */
#include "tools/midi_writer.h"

#include <algorithm>
#include <cmath>

namespace {

std::string BigEndian(std::uint32_t value, int size)
{
    std::string bytes;
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<char>((value >> shift) & 0xff));
    return bytes;
}

// Splits the value into groups of seven bits, highest first, and sets the top bit on all but the
// last byte: 480 becomes 0x83 0x60. Zero still yields one byte.
std::string VariableLength(std::uint32_t value)
{
    std::string bytes(1, static_cast<char>(value & 0x7f));
    while (value >>= 7)
        bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7f)));
    return bytes;
}

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes.push_back(static_cast<char>(v));
    return bytes;
}

} // namespace

void MidiTrack::Add(std::uint32_t tick, int order, std::string bytes)
{
    events_.push_back({tick, order, std::move(bytes)});
}

void MidiTrack::Tempo(std::uint32_t tick, double beatsPerMinute)
{
    const auto micros = static_cast<std::uint32_t>(std::lround(60'000'000.0 / beatsPerMinute));
    Add(tick, 1, Bytes({0xff, 0x51, 0x03}) + BigEndian(micros, 3));
}

void MidiTrack::Program(std::uint32_t tick, int channel, int program)
{
    Add(tick, 1, Bytes({0xc0 | channel, program}));
}

void MidiTrack::Controller(std::uint32_t tick, int channel, int controller, int value)
{
    Add(tick, 1, Bytes({0xb0 | channel, controller, value}));
}

void MidiTrack::Note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity)
{
    // Order 2 lets program and controller changes at the same tick take effect before the note
    // starts.
    Add(tick, 2, Bytes({0x90 | channel, key, velocity}));
    Add(tick + length, 0, Bytes({0x80 | channel, key, 0}));
}

std::string MidiTrack::Chunk() const
{
    // Sorting a copy keeps the method const; the stable sort preserves insertion order among
    // equals.
    auto events = events_;
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.tick != b.tick ? a.tick < b.tick : a.order < b.order; });
    std::string body;
    std::uint32_t tick = 0;
    for (const Event& e : events) {
        body += VariableLength(e.tick - tick) + e.bytes;
        tick = e.tick;
    }
    // Taking the later tick keeps the unsigned subtraction from wrapping when events run past the
    // set end.
    body += VariableLength(std::max(end_, tick) - tick) + Bytes({0xff, 0x2f, 0x00});
    return "MTrk" + BigEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
}

std::string MidiFileBytes(int ticksPerQuarter, const std::vector<MidiTrack>& tracks)
{
    std::string file = "MThd" + BigEndian(6, 4) + BigEndian(1, 2) + BigEndian(static_cast<std::uint32_t>(tracks.size()), 2) +
                       BigEndian(static_cast<std::uint32_t>(ticksPerQuarter), 2);
    for (const MidiTrack& track : tracks)
        file += track.Chunk();
    return file;
}
