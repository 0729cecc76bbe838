#pragma once
// Writes Standard MIDI Files (format 1) from notes placed at ticks, for the
// music generator and for test pieces.

#include <cstdint>
#include <string>
#include <vector>

class MidiTrack {
public:
    void Tempo(std::uint32_t tick, double beatsPerMinute);
    void Program(std::uint32_t tick, int channel, int program);
    void Controller(std::uint32_t tick, int channel, int controller, int value);
    void Note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity);
    // The track ends here, or at its last event if that is later.
    void End(std::uint32_t tick) { end_ = tick; }

    // The track chunk, "MTrk" and all.
    std::string Chunk() const;

private:
    struct Event {
        std::uint32_t tick;
        int order; // at one tick: note-offs before everything else
        std::string bytes;
    };
    void Add(std::uint32_t tick, int order, std::string bytes);

    std::vector<Event> events_;
    std::uint32_t end_ = 0;
};

std::string MidiFileBytes(int ticksPerQuarter, const std::vector<MidiTrack>& tracks);
