#pragma once
// Small MIDI pieces with known lengths.

#include <string>

#include "tools/midi_writer.h"

constexpr int kTestQuarter = 480;

// Four beats at 120 a minute, then two at 60: 2000 + 2000 ms. The tempo
// change sits in the note track, not the first one, and a piano chord
// sounds throughout. Tick count times either tempo would be wrong.
inline constexpr double kTempoChangePieceMs = 4000;
inline std::string TempoChangePiece()
{
    MidiTrack conductor;
    conductor.Tempo(0, 120);
    MidiTrack notes;
    notes.Program(0, 0, 0);
    notes.Tempo(4 * kTestQuarter, 60);
    for (int key : {60, 64, 67})
        notes.Note(0, 6 * kTestQuarter, 0, key, 100);
    return MidiFileBytes(kTestQuarter, {conductor, notes});
}

// One beat at 120 a minute: 500 ms. With a note, it rings on past its end;
// without, the synthesizer is done with it at once.
inline std::string HalfSecondPiece(bool withNote = true)
{
    MidiTrack notes;
    if (withNote)
        notes.Note(0, kTestQuarter, 0, 72, 100);
    notes.End(kTestQuarter);
    return MidiFileBytes(kTestQuarter, {notes});
}

// A piece of exactly events events, at least two, lasting seconds, half a
// second at least, at 120 beats a minute: half-second notes on every
// channel, all at its start, the most a synthesizer can be given at once.
inline std::string PieceOfEvents(int events, double seconds)
{
    MidiTrack notes;
    // Each note is two events and the track's end one; a program change
    // makes up an even count.
    if (events % 2 == 0)
        notes.Program(0, 0, 0);
    for (int i = 0; i < (events - 1) / 2; ++i)
        notes.Note(0, kTestQuarter, i % 16, 36 + i % 60, 100);
    notes.End(static_cast<std::uint32_t>(seconds * 2 * kTestQuarter));
    return MidiFileBytes(kTestQuarter, {notes});
}
