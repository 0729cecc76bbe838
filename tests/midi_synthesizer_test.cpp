// The synthesizer on Debian's soundfont, rendered by hand rather than by an
// output, so that two renders can be compared sample for sample.

#include <gtest/gtest.h>

#include <vector>

#include "audio/midi_synthesizer.h"
#include "audio/system_media_device.h"
#include "sample_peak.h"
#include "test_pieces.h"

namespace {

// A second of the piece from its start, as 16-bit stereo bytes.
std::string FirstSecond(MidiSynthesizer& synthesizer)
{
    std::vector<std::int16_t> samples(2 * 44100);
    for (std::size_t frame = 0; frame < 44100; frame += 441)
        synthesizer.Render(samples.data() + 2 * frame, 441);
    return std::string(reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(std::int16_t));
}

std::string StringsPiece()
{
    MidiTrack notes;
    notes.Program(0, 0, 48);
    for (int key : {55, 62, 71})
        notes.Note(0, 4 * kTestQuarter, 0, key, 100);
    return MidiFileBytes(kTestQuarter, {notes});
}

// Each synthesizer brings in only its piece's own instruments, handed to
// FluidSynth from memory; a piece with other instruments, made while an
// earlier synthesizer still lives, must sound as it does alone, though
// FluidSynth shares the samples it has loaded between synthesizers by the
// soundfont's name. They are made one after the other, as the game makes
// them: made at once, their soundfonts loading side by side, FluidSynth
// now and then rendered one of them differently under load.
TEST(MidiSynthesizerTest, ALaterPieceWithOtherInstrumentsSoundsAsItDoesAlone)
{
    auto alone = MidiSynthesizer::Create(44100, kGeneralMidiSoundfont, 0.3, StringsPiece());
    ASSERT_TRUE(alone);
    const std::string expected = FirstSecond(*alone);
    alone.reset();

    auto before = MidiSynthesizer::Create(44100, kGeneralMidiSoundfont, 0.3, TempoChangePiece());
    ASSERT_TRUE(before);
    auto after = MidiSynthesizer::Create(44100, kGeneralMidiSoundfont, 0.3, StringsPiece());
    ASSERT_TRUE(after);

    EXPECT_GT(SamplePeak(expected), 100);
    EXPECT_TRUE(FirstSecond(*after) == expected);
}

} // namespace
