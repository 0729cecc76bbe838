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
