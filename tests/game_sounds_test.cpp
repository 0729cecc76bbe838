// The music and turn sound that the build generates into data/sound.

#include <gtest/gtest.h>

#include <cstring>

#include "audio/midi_timing.h"
#include "sample_peak.h"
#include "temp_folder.h"

namespace {

const std::string kSoundFolder = SWIVLET_BUILD_DATA "/sound/";

TEST(GameSoundsTest, TheMenuMusicLastsThirtyToNinetySecondsAndEndsOnABarLine)
{
    auto timing = MidiTiming::Read(ReadFile(kSoundFolder + "menu.mid"));
    ASSERT_TRUE(timing);
    EXPECT_GE(timing->LengthMilliseconds(), 30000);
    EXPECT_LE(timing->LengthMilliseconds(), 90000);
    // Whole bars of 4/4 at 480 ticks a quarter, so the restart keeps the beat.
    EXPECT_EQ(timing->EndTick() % (4 * 480), 0);
}

TEST(GameSoundsTest, TheTurnSoundIsAShortAudibleWav)
{
    const std::string wav = ReadFile(kSoundFolder + "start.wav");
    // The reads below reach up to byte 43, so a shorter file must stop the test here.
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    std::uint32_t rate = 0, dataBytes = 0;
    std::uint16_t channels = 0, bits = 0;
    std::memcpy(&channels, wav.data() + 22, 2);
    std::memcpy(&rate, wav.data() + 24, 4);
    std::memcpy(&bits, wav.data() + 34, 2);
    std::memcpy(&dataBytes, wav.data() + 40, 4);
    ASSERT_EQ(bits, 16);
    // The data has to begin right after the 44-byte header and run to the end of the file. An
    // extra chunk on either side of it breaks the sum.
    ASSERT_EQ(wav.size(), 44u + dataBytes);
    // Bytes divided by bytes per second, the 2 being the bytes of one 16-bit sample. For instance,
    // 8820 bytes at 44100 Hz in one channel last 0.1 seconds.
    const double seconds = static_cast<double>(dataBytes) / (rate * channels * 2);
    EXPECT_GT(seconds, 0.05);
    EXPECT_LT(seconds, 0.3);
    EXPECT_GT(SamplePeak(wav, 44), 10000);
}

} // namespace
