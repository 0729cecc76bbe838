// FluidSynth itself plays the subsets: the same presets as from the whole
// soundfont for each selection, and the menu music the same to the sample
// from Debian's General MIDI soundfont as from the subset for it, handed
// over in memory.

#include <gtest/gtest.h>

#include <fluidsynth.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "audio/memory_soundfont.h"
#include "audio/midi_presets.h"
#include "audio/midi_synthesizer.h"
#include "audio/sound_libraries.h"
#include "audio/soundfont_subset.h"
#include "sample_peak.h"
#include "test_soundfont.h"

namespace {

// The tests that need this file skip themselves where it is not installed.
const char* const kSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// Binary mode keeps every byte as stored. A file that cannot be opened gives an empty string, not
// an error.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Owns one FluidSynth synthesizer with fixed settings, so that two instances differ only in the
// soundfont loaded. Load a soundfont before calling Render or PresetPlayed.
class GameSynth {
public:
    GameSynth()
    {
        // A null function silences each log level; this holds for the whole process, not just this
        // instance.
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
        settings_ = new_fluid_settings();
        fluid_settings_setnum(settings_, "synth.sample-rate", 44100);
        fluid_settings_setnum(settings_, "synth.gain", 0.3);
        // The player's clock advances with the samples rendered instead of the system timer, so a
        // render faster than real time comes out the same on each run.
        fluid_settings_setstr(settings_, "player.timing-source", "sample");
        fluid_settings_setint(settings_, "synth.lock-memory", 0);
        fluid_settings_setint(settings_, "synth.chorus.active", 0);
        synth_ = new_fluid_synth(settings_);
    }
    ~GameSynth()
    {
        // The synthesizer goes first, as it still refers to the settings.
        delete_fluid_synth(synth_);
        delete_fluid_settings(settings_);
    }
    // A copy would delete the same two FluidSynth objects a second time.
    GameSynth(const GameSynth&) = delete;
    GameSynth& operator=(const GameSynth&) = delete;

    // The final 1 resets the channels' presets, so they are picked anew from the soundfont just
    // loaded.
    bool LoadFile(const char* path) { return fluid_synth_sfload(synth_, path, 1) != FLUID_FAILED; }

    // Through the game's loader of FluidSynth's own soundfont kind that
    // reads memory.
    bool LoadMemory(const std::string& bytes)
    {
        // The loader has to be registered before sfload, which takes only a name and asks the
        // registered loaders to open it. MemorySoundfontName makes the name that stands for these
        // bytes.
        AddMemorySoundfontLoader(*FluidSynth(), settings_, synth_);
        return fluid_synth_sfload(synth_, MemorySoundfontName(bytes).c_str(), 1) != FLUID_FAILED;
    }

    // The piece in 16-bit stereo until the player is done with it.
    std::vector<std::int16_t> Render(const std::string& midi)
    {
        fluid_player_t* player = new_fluid_player(synth_);
        fluid_player_add_mem(player, midi.data(), midi.size());
        fluid_player_play(player);
        constexpr int kFrames = 1024;
        std::int16_t block[2 * kFrames];
        std::vector<std::int16_t> rendered;
        // Writing samples is what moves the player on, so the loop ends only because of the call
        // inside it. Blocks are appended whole, which makes the length a multiple of 2048 values,
        // with the end of the piece somewhere in the last block.
        while (fluid_player_get_status(player) == FLUID_PLAYER_PLAYING) {
            // Left and right go to the same buffer, from offsets 0 and 1 in steps of 2, which
            // interleaves them.
            fluid_synth_write_s16(synth_, kFrames, block, 0, 2, block, 1, 2);
            rendered.insert(rendered.end(), std::begin(block), std::end(block));
        }
        delete_fluid_player(player);
        return rendered;
    }

    // The name of the preset a channel plays after the selection.
    std::string PresetPlayed(PresetSelection selection)
    {
        // Channel 9, counted from 0, is the General MIDI drum channel and is on the drum bank
        // already, so it needs no bank select.
        const int channel = selection.bank == kDrumBank ? 9 : 0;
        if (channel != 9)
            fluid_synth_bank_select(synth_, channel, selection.bank);
        // The bank takes effect with the program change, so it has to be selected before this
        // call.
        fluid_synth_program_change(synth_, channel, selection.program);
        fluid_preset_t* preset = fluid_synth_get_channel_preset(synth_, channel);
        return preset ? fluid_preset_get_name(preset) : "none";
    }

private:
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
};

TEST(SoundfontSubsetFluidSynthTest, TheMenuMusicSoundsTheSameFromTheSubset)
{
    if (!std::filesystem::exists(kSoundfont))
        GTEST_SKIP() << kSoundfont << " is not installed";
    const std::string soundfont = ReadFile(kSoundfont);
    const std::string midi = ReadFile(std::filesystem::path(SWIVLET_BUILD_DATA) / "sound" / "menu.mid");
    const auto selections = MidiPresetSelections(midi);
    ASSERT_TRUE(selections);
    const auto subset = SoundfontSubset(soundfont, *selections);
    ASSERT_TRUE(subset);
    std::cout << "soundfont " << soundfont.size() << " bytes, subset for " << selections->size() << " selections "
              << subset->size() << " bytes\n";
    // Guards the purpose of the subset: it must stay under a quarter of the whole soundfont's
    // size.
    EXPECT_LT(subset->size(), soundfont.size() / 4);

    GameSynth whole, cut;
    ASSERT_TRUE(whole.LoadFile(kSoundfont));
    ASSERT_TRUE(cut.LoadMemory(*subset));
    const auto fromFile = whole.Render(midi);
    const auto fromMemory = cut.Render(midi);

    // The whole piece of about 46 seconds, and music rather than silence.
    EXPECT_GT(fromFile.size(), 2u * 44100 * 45);
    // SamplePeak is given the samples as raw bytes, two for each 16-bit value.
    const std::string_view pcm(reinterpret_cast<const char*>(fromFile.data()), fromFile.size() * 2);
    EXPECT_GT(SamplePeak(pcm), 3000);
    // Equal sizes must be certain here, since std::mismatch below is given no end for the second
    // range and would read past a shorter one.
    ASSERT_EQ(fromMemory.size(), fromFile.size());
    const auto firstDifference = std::mismatch(fromFile.begin(), fromFile.end(), fromMemory.begin()).first;
    EXPECT_TRUE(firstDifference == fromFile.end())
        << "first differs at sample " << (firstDifference - fromFile.begin());
}

// All the game's savings together (the subset, fewer voices) leave what
// is heard as FluidSynth plays the piece from the whole soundfont with its
// own defaults.
TEST(SoundfontSubsetFluidSynthTest, TheGamesSynthesizerPlaysTheMenuMusicAsTheWholeSoundfontDoes)
{
    if (!std::filesystem::exists(kSoundfont))
        GTEST_SKIP() << kSoundfont << " is not installed";
    const std::string midi = ReadFile(std::filesystem::path(SWIVLET_BUILD_DATA) / "sound" / "menu.mid");
    GameSynth whole;
    ASSERT_TRUE(whole.LoadFile(kSoundfont));
    const auto expected = whole.Render(midi);

    // Rate and gain repeat those of GameSynth; a different value for either would change the
    // samples and fail the comparison.
    auto game = MidiSynthesizer::Create(44100, kSoundfont, 0.3, midi);
    ASSERT_TRUE(game);
    std::vector<std::int16_t> played;
    std::int16_t block[2 * 1024];
    // The size limit ends the loop even if Finished never turns true. Both sides grow by 2048
    // values a block, so the sizes can match exactly.
    while (!game->Finished() && played.size() < expected.size()) {
        game->Render(block, 1024);
        played.insert(played.end(), std::begin(block), std::end(block));
    }
    ASSERT_EQ(played.size(), expected.size());
    const auto firstDifference = std::mismatch(expected.begin(), expected.end(), played.begin()).first;
    EXPECT_TRUE(firstDifference == expected.end())
        << "first differs at sample " << (firstDifference - expected.begin());
}

// A selection and the name of the preset FluidSynth is expected to play for it.
struct PlayedCase {
    const char* name;
    PresetSelection selection;
    const char* preset;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const PlayedCase& c, std::ostream* out)
{
    *out << c.name;
}

class SoundfontSubsetPresetTest : public ::testing::TestWithParam<PlayedCase> {};

TEST_P(SoundfontSubsetPresetTest, PlaysThePresetTheWholeSoundfontPlays)
{
    TestSoundfont font;
    // One short constant tone serves all presets but Silent, which has no zones. The presets are
    // told apart by name, not by sound.
    font.samples = {{"Tone", std::vector<std::int16_t>(60, 1000), 10, 2, 8}};
    font.instruments = {{"Tone", {SampleZone(0)}}};
    // FluidSynth plays the later of two presets of one bank and program,
    // but for bank 0 program 0 the first: a bank between them makes its
    // comparison overflow.
    font.presets = {{"One earlier", 0, 1, {InstrumentZone(0)}}, {"First", 0, 0, {InstrumentZone(0)}},
                    {"Far bank", 32768, 0, {InstrumentZone(0)}},  {"Second", 0, 0, {InstrumentZone(0)}},
                    {"Bank one", 1, 2, {InstrumentZone(0)}},      {"Kit", kDrumBank, 0, {InstrumentZone(0)}},
                    {"Silent", 0, 5, {}},                         {"One later", 0, 1, {InstrumentZone(0)}}};
    const std::string whole = SoundfontBytes(font);
    const PresetSelection selection = GetParam().selection;
    // Cut for this one selection alone, so when the selection itself is missing, the subset must
    // still hold the preset FluidSynth falls back to.
    const auto subset = SoundfontSubset(whole, {selection});
    ASSERT_TRUE(subset);

    GameSynth fromWhole, fromSubset;
    ASSERT_TRUE(fromWhole.LoadMemory(whole));
    ASSERT_TRUE(fromSubset.LoadMemory(*subset));
    // The whole soundfont is checked against the expected name too, which shows that the table
    // states FluidSynth's own choice and not just the subset's.
    EXPECT_EQ(fromWhole.PresetPlayed(selection), GetParam().preset);
    EXPECT_EQ(fromSubset.PresetPlayed(selection), GetParam().preset);
}

// For {5, 2} there is no bank 5, and bank 0 has no program 2, so bank 0 program 0 plays, and of
// its two presets that is First. The drum bank has no program 7, so its program 0, Kit, plays.
// Case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundfontSubsetPresetTest,
    ::testing::Values(PlayedCase{"Duplicate", {0, 1}, "One later"},
                      PlayedCase{"DuplicateAroundAFarBank", {0, 0}, "First"},
                      PlayedCase{"OwnBank", {1, 2}, "Bank one"},
                      PlayedCase{"MissingBankAndProgram", {5, 2}, "First"},
                      PlayedCase{"MissingDrumProgram", {kDrumBank, 7}, "Kit"},
                      // Nothing left to sample: the subset still loads.
                      PlayedCase{"WithoutSamples", {0, 5}, "Silent"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
