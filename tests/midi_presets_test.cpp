/*
 * Feeds MIDI files, as bytes in memory, to MidiPresetSelections and compares the bank and program
 * pairs it reports with a table. Pieces come from two places: MidiTrack builders joined by Piece,
 * and hand-written event bytes framed by RawPiece where the exact encoding matters. A case expects
 * either a set, built on the presets that WithStart adds, or nullopt, meaning that no set is given
 * at all. One test body serves the whole table, so a new case needs only a track and a row.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "audio/midi_presets.h"
#include "test_pieces.h"

// How a failed comparison shows a selection.
void PrintTo(const PresetSelection& selection, std::ostream* out)
{
    *out << "{" << selection.bank << "," << selection.program << "}";
}

namespace {

// Channels are counted from 0 here, so this is the one MIDI users call channel 10.
constexpr int kDrums = 9;
// Controllers 0 and 32 carry the high and low bytes of a bank number in MIDI; the cases expect
// only the first to have an effect.
constexpr int kBankSelect = 0;
constexpr int kBankSelectLow = 32;

// Every channel's preset from before the piece, and more.
PresetSelections WithStart(PresetSelections more)
{
    // The set was taken by value, so these go into a copy; a row lists only what its piece adds.
    more.insert({0, 0});
    more.insert({kDrumBank, 0});
    return more;
}

std::string Piece(const std::vector<MidiTrack>& tracks)
{
    return MidiFileBytes(kTestQuarter, tracks);
}

// One track of raw events, each with its delta time, then its end.
std::string RawPiece(const std::string& events)
{
    // The end-of-track event is added here, so callers pass only their own events. The explicit
    // length is needed because the bytes start with a null, which would otherwise end the string
    // at once.
    const std::string body = events + std::string("\x00\xff\x2f\x00", 4);
    // Format 0, one track, 0x60 = 96 ticks a quarter, then the track's tag and the first three
    // bytes of its four-byte length. The next line supplies the last one, so a body must stay
    // under 256 bytes or the stated length is wrong.
    std::string file = std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk\x00\x00\x00", 21);
    return file + static_cast<char>(body.size()) + body;
}

struct PresetCase {
    const char* name;
    std::string midi;
    // Holding nullopt differs from WithStart({}): the first expects no answer, the second an
    // answer of the starting presets alone.
    std::optional<PresetSelections> expected;
};

void PrintTo(const PresetCase& c, std::ostream* out)
{
    *out << c.name;
}

class MidiPresetsTest : public ::testing::TestWithParam<PresetCase> {};

TEST_P(MidiPresetsTest, FindsWhatThePieceCanSelect)
{
    EXPECT_EQ(MidiPresetSelections(GetParam().midi), GetParam().expected);
}

// Channel 0 changes from program 4 to 5, and both are expected: the result gathers every selection
// along the piece, not the last one.
MidiTrack ProgramsOnSeveralChannels()
{
    MidiTrack track;
    track.Program(0, 0, 4);
    track.Program(0, 3, 32);
    track.Note(0, kTestQuarter, 0, 60, 90);
    track.Program(2 * kTestQuarter, 0, 5);
    return track;
}

// Channel 1 has bank 0 from the start and bank 8 from the controller, with programs 5 and 6. The
// row expects all four pairs, {0,6} included, though bank 8 is set before either program.
MidiTrack BankThenPrograms()
{
    MidiTrack track;
    track.Controller(0, 1, kBankSelect, 8);
    track.Program(0, 1, 5);
    track.Program(kTestQuarter, 1, 6);
    // Another channel keeps bank 0.
    track.Program(kTestQuarter, 2, 7);
    return track;
}

// The bank arrives when program 5 is already chosen. Played again with the channel's bank still at
// 8, the same program change selects {8,5}, so that pair is expected beside {0,5}.
MidiTrack BankAfterTheProgram()
{
    MidiTrack track;
    track.Program(0, 1, 5);
    track.Controller(kTestQuarter, 1, kBankSelect, 8);
    return track;
}

// A bank controller takes effect only with a later program change, so {8,0} must not appear.
MidiTrack BankWithoutProgram()
{
    MidiTrack track;
    track.Controller(0, 1, kBankSelect, 8);
    track.Controller(0, 1, kBankSelectLow, 3);
    return track;
}

// The result must be {0,5}, not {3,5}.
MidiTrack LowBankByte()
{
    MidiTrack track;
    track.Controller(0, 1, kBankSelectLow, 3);
    track.Program(0, 1, 5);
    return track;
}

// Bank 8 on the drum channel must not yield {8,25}; program 25 is looked for in kDrumBank alone.
MidiTrack Drums()
{
    MidiTrack track;
    track.Controller(0, kDrums, kBankSelect, 8);
    track.Program(0, kDrums, 25);
    track.Note(0, kTestQuarter, kDrums, 36, 100);
    return track;
}

// Controller 126 is a channel mode message in MIDI, not an ordinary controller. One such event
// makes the whole piece expect nullopt, even with a plain program change after it.
MidiTrack ModeMessage()
{
    MidiTrack track;
    track.Controller(0, 1, 126, 1);
    track.Program(0, 1, 5);
    return track;
}

// Program and control changes in running status.
const std::string kRunningStatus = std::string("\x00\xc1\x05", 3) + std::string("\x10\x06", 2) +
                                   std::string("\x00\xb1\x00\x08", 4) + std::string("\x00\x07\x70", 3) +
                                   std::string("\x00\xc1\x09", 3);
// A text event and a sequencer event whose bodies look like program changes.
const std::string kMetaBodies =
    std::string("\x00\xff\x01\x02\xc1\x05", 6) + std::string("\x00\xff\x7f\x03\xc2\x06\x00", 7);

// A few rows rest on byte counts. CutShort keeps 30 bytes: 14 of header, 8 of track header and 8
// of events. LongerHeader declares 8 header bytes instead of 6 and takes RawPiece from byte 14,
// just past its own header. In RunningStatusAfterAMetaEvent the meta event cancels running status,
// leaving the last 06 without a status byte.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidiPresetsTest,
    ::testing::Values(
        PresetCase{"NothingButNotes", HalfSecondPiece(), WithStart({})},
        PresetCase{"ProgramsOnSeveralChannelsAndTracks", Piece({ProgramsOnSeveralChannels(), BankThenPrograms()}),
                   WithStart({{0, 4}, {0, 5}, {0, 32}, {0, 6}, {0, 7}, {8, 5}, {8, 6}})},
        PresetCase{"BankAfterTheProgramCarriesIntoARestart", Piece({BankAfterTheProgram()}),
                   WithStart({{0, 5}, {8, 5}})},
        PresetCase{"BankWithoutProgramSelectsNothing", Piece({BankWithoutProgram()}), WithStart({})},
        PresetCase{"LowBankByteIsIgnored", Piece({LowBankByte()}), WithStart({{0, 5}})},
        PresetCase{"DrumChannelStaysInTheDrumBank", Piece({Drums()}), WithStart({{kDrumBank, 25}})},
        PresetCase{"RunningStatus", RawPiece(kRunningStatus),
                   WithStart({{0, 5}, {0, 6}, {0, 9}, {8, 5}, {8, 6}, {8, 9}})},
        PresetCase{"MetaEventBodies", RawPiece(kMetaBodies), WithStart({})},
        PresetCase{"SystemExclusive", RawPiece(std::string("\x00\xf0\x05\x7e\x7f\x09\x01\xf7", 8)), std::nullopt},
        PresetCase{"EscapedBytes", RawPiece(std::string("\x00\xf7\x02\xc1\x05", 5)), std::nullopt},
        PresetCase{"ModeMessage", Piece({ModeMessage()}), std::nullopt},
        PresetCase{"RunningStatusAfterAMetaEvent",
                   RawPiece(std::string("\x00\xc1\x05", 3) + std::string("\x00\xff\x01\x00", 4) +
                            std::string("\x00\x06", 2)),
                   std::nullopt},
        PresetCase{"CutShort", Piece({ProgramsOnSeveralChannels()}).substr(0, 30), std::nullopt},
        PresetCase{"NotMidi", "RIFF\x24\x00\x00\x00WAVEfmt ", std::nullopt},
        PresetCase{"Empty", "", std::nullopt},
        PresetCase{"LongerHeader",
                   std::string("MThd\x00\x00\x00\x08\x00\x00\x00\x01\x00\x60\x00\x00", 16) +
                       RawPiece(std::string("\x00\xc1\x05", 3)).substr(14),
                   std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
