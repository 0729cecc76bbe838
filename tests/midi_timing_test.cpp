#include <gtest/gtest.h>

#include "audio/midi_timing.h"
#include "named_bytes.h"
#include "test_pieces.h"

namespace {

TEST(MidiTimingTest, LengthFollowsTheTempoChangesOfEveryTrack)
{
    auto timing = MidiTiming::Read(TempoChangePiece());
    ASSERT_TRUE(timing);
    EXPECT_EQ(timing->EndTick(), 6 * kTestQuarter);
    EXPECT_DOUBLE_EQ(timing->LengthMilliseconds(), kTempoChangePieceMs);
    EXPECT_DOUBLE_EQ(timing->Milliseconds(2 * kTestQuarter), 1000);
    EXPECT_DOUBLE_EQ(timing->Milliseconds(5 * kTestQuarter), 3000);
    // A tempo and the end in the first track; a program, a tempo, three
    // notes on and off and the end in the second.
    EXPECT_EQ(timing->Events(), 2 + 9);
}

TEST(MidiTimingTest, WithoutATempoAQuarterLastsHalfASecond)
{
    auto timing = MidiTiming::Read(HalfSecondPiece());
    ASSERT_TRUE(timing);
    EXPECT_DOUBLE_EQ(timing->LengthMilliseconds(), 500);
}

TEST(MidiTimingTest, ReadsRunningStatusSystemExclusiveAndForeignChunks)
{
    // One track at 96 ticks a quarter: a note-on, a second note-on and its
    // note-off in running status, a system-exclusive message, then the end
    // of the track 896 ticks later, at tick 1088; a foreign chunk before it.
    const std::string track = std::string("\x00\x90\x3c\x40", 4) + std::string("\x60\x3e\x40", 3) +
                              std::string("\x60\x3e\x00", 3) + std::string("\x00\xf0\x02\x7e\xf7", 5) +
                              std::string("\x87\x00\xff\x2f\x00", 5);
    std::string file = std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60", 14) + "XTRA" +
                       std::string("\x00\x00\x00\x02zz", 6) + "MTrk" + std::string("\x00\x00\x00", 3) +
                       static_cast<char>(track.size()) + track;
    auto timing = MidiTiming::Read(file);
    ASSERT_TRUE(timing);
    EXPECT_EQ(timing->EndTick(), 96 + 96 + 896);
    EXPECT_DOUBLE_EQ(timing->LengthMilliseconds(), (96 + 96 + 896) / 96.0 * 500);
    // The foreign chunk holds none.
    EXPECT_EQ(timing->Events(), 5);
}

class BrokenMidiTest : public ::testing::TestWithParam<NamedBytes> {};

TEST_P(BrokenMidiTest, IsRejected)
{
    EXPECT_FALSE(MidiTiming::Read(GetParam().bytes));
}

std::string Good()
{
    return TempoChangePiece();
}

std::string WithByte(std::string bytes, std::size_t at, char value)
{
    bytes[at] = value;
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenMidiTest,
    ::testing::Values(NamedBytes{"Empty", ""}, NamedBytes{"NotMidi", "RIFF\x24\x00\x00\x00WAVEfmt "},
                      NamedBytes{"HeaderCut", Good().substr(0, 10)},
                      NamedBytes{"TrackCut", Good().substr(0, Good().size() - 3)},
                      NamedBytes{"TrackMissing", Good().substr(0, 14 + 8 + 11)},
                      NamedBytes{"FormatTwo", WithByte(Good(), 9, 2)},
                      NamedBytes{"FrameTiming", WithByte(Good(), 12, '\xe7')},
                      NamedBytes{"DataWithoutStatus", WithByte(Good(), 22 + 1, 0x40)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
