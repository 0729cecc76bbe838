// Writes the menu music: a calm sixteen-bar piece in F major for electric
// piano, harp, warm pad and bass, about 46 seconds, whose last bar leads
// back into its first so that it loops without a seam.
// Usage: make_menu_music OUTPUT.mid

#include <cstdio>
#include <fstream>
#include <vector>

#include "tools/midi_writer.h"

namespace {

constexpr int kQuarter = 480;
constexpr int kBar = 4 * kQuarter;

// Channels and General MIDI programs (numbered from 0).
constexpr int kMelody = 0, kHarp = 1, kPad = 2, kBass = 3;
constexpr int kElectricPiano = 4, kOrchestralHarp = 46, kWarmPad = 89, kAcousticBass = 32;

struct Chord {
    int root;  // MIDI key of the root in the third octave
    bool minor;
    bool seventh;
};

// F Dm Bb C | F Am Bb C | Dm Bb F C | Bb C F C7
const Chord kChords[16] = {
    {53, false, false}, {50, true, false}, {46, false, false}, {48, false, false},
    {53, false, false}, {45, true, false}, {46, false, false}, {48, false, false},
    {50, true, false},  {46, false, false}, {53, false, false}, {48, false, false},
    {46, false, false}, {48, false, false}, {53, false, false}, {48, false, true},
};

struct Step {
    int key; // 0: rest
    double beats;
};

// One bar to a line; every bar holds four beats.
const std::vector<Step> kTune = {
    {69, 1}, {72, 1}, {77, 1.5}, {76, 0.5},
    {74, 2}, {72, 1}, {69, 1},
    {70, 1}, {74, 1}, {77, 1}, {74, 1},
    {72, 2}, {67, 1}, {69, 0.5}, {70, 0.5},
    {69, 1}, {72, 1}, {77, 1}, {79, 1},
    {76, 2}, {72, 1}, {69, 1},
    {74, 1.5}, {72, 0.5}, {70, 1}, {74, 1},
    {72, 4},
    {77, 1}, {76, 0.5}, {74, 0.5}, {69, 2},
    {74, 1}, {72, 0.5}, {70, 0.5}, {65, 2},
    {69, 1}, {72, 1}, {77, 1}, {81, 1},
    {79, 2}, {76, 1}, {72, 1},
    {74, 1}, {77, 1}, {82, 1}, {81, 0.5}, {79, 0.5},
    {79, 1.5}, {77, 0.5}, {76, 1}, {72, 1},
    {77, 1}, {72, 1}, {69, 1}, {72, 1},
    {76, 1}, {67, 1}, {70, 1}, {72, 1},
};

std::uint32_t Ticks(double beats)
{
    return static_cast<std::uint32_t>(beats * kQuarter + 0.5);
}

MidiTrack Conductor()
{
    MidiTrack track;
    track.Tempo(0, 84);
    track.End(16 * kBar);
    return track;
}

// A track for one instrument, with its volume and reverb send.
MidiTrack Instrument(int channel, int program, int volume, int reverb)
{
    MidiTrack track;
    track.Program(0, channel, program);
    track.Controller(0, channel, 7, volume);
    track.Controller(0, channel, 91, reverb);
    track.End(16 * kBar);
    return track;
}

MidiTrack Melody()
{
    MidiTrack track = Instrument(kMelody, kElectricPiano, 110, 50);
    double beat = 0;
    for (const Step& step : kTune) {
        // Strong beats a little louder; notes slightly detached.
        const bool strong = static_cast<int>(beat * 2) % 4 == 0;
        if (step.key)
            track.Note(Ticks(beat), Ticks(step.beats) - 20, kMelody, step.key, strong ? 92 : 80);
        beat += step.beats;
    }
    return track;
}

MidiTrack Harp()
{
    MidiTrack track = Instrument(kHarp, kOrchestralHarp, 80, 60);
    for (int bar = 0; bar < 16; ++bar) {
        const Chord& c = kChords[bar];
        const int third = c.minor ? 3 : 4;
        const int top = c.seventh ? 10 : 12;
        // Eighths rising and falling through the chord.
        const int pattern[8] = {0, 7, 12, 12 + third, 19, 12 + third, top, 7};
        for (int i = 0; i < 8; ++i)
            track.Note(bar * kBar + i * kQuarter / 2, i == 7 ? kQuarter / 2 : kQuarter, kHarp, c.root + pattern[i],
                       i == 0 ? 70 : 58);
    }
    return track;
}

MidiTrack Pad()
{
    MidiTrack track = Instrument(kPad, kWarmPad, 70, 70);
    for (int bar = 0; bar < 16; ++bar) {
        const Chord& c = kChords[bar];
        for (int interval : {12, c.minor ? 15 : 16, 19})
            track.Note(bar * kBar, kBar - 30, kPad, c.root + interval, 50);
    }
    return track;
}

MidiTrack Bass()
{
    MidiTrack track = Instrument(kBass, kAcousticBass, 100, 30);
    for (int bar = 0; bar < 16; ++bar) {
        const int root = kChords[bar].root - 12;
        track.Note(bar * kBar, 2 * kQuarter - 40, kBass, root, 88);
        track.Note(bar * kBar + 2 * kQuarter, 2 * kQuarter - 40, kBass, root + 7, 76);
    }
    return track;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.mid\n", argv[0]);
        return 2;
    }
    const std::string bytes = MidiFileBytes(kQuarter, {Conductor(), Melody(), Harp(), Pad(), Bass()});
    std::ofstream out(argv[1], std::ios::binary);
    out << bytes;
    return out.good() ? 0 : 1;
}
