// The synthesizer on Debian's soundfont, rendered by hand rather than by an
// output, so that two renders can be compared sample for sample.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "audio/midi_synthesizer.h"
#include "audio/system_media_device.h"
#include "sample_peak.h"
#include "test_pieces.h"

namespace {

using namespace std::chrono_literals;

bool BecomesReady(const MidiSynthesizer& synthesizer)
{
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
        if (synthesizer.Ready())
            return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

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

// The first piece brings in only its own instruments; a later one that
// needs others must sound as it would have on its own. The game has one
// synthesizer, so the two here are made one after the other: made at
// once, their soundfonts loading side by side, FluidSynth now and then
// rendered one of them differently under load.
TEST(MidiSynthesizerTest, ALaterPieceWithOtherInstrumentsSoundsAsItDoesAlone)
{
    auto alone = MidiSynthesizer::Create(44100, kGeneralMidiSoundfont, 0.3);
    ASSERT_TRUE(alone);

    ASSERT_TRUE(alone->Load(StringsPiece()));
    alone->Play();
    ASSERT_TRUE(BecomesReady(*alone));

    auto after = MidiSynthesizer::Create(44100, kGeneralMidiSoundfont, 0.3);
    ASSERT_TRUE(after);
    ASSERT_TRUE(after->Load(TempoChangePiece()));
    ASSERT_TRUE(BecomesReady(*after));
    ASSERT_TRUE(after->Load(StringsPiece()));
    after->Play();
    ASSERT_TRUE(BecomesReady(*after));

    const std::string expected = FirstSecond(*alone);
    EXPECT_GT(SamplePeak(expected), 100);
    EXPECT_TRUE(FirstSecond(*after) == expected);
}

} // namespace
