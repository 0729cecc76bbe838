#include <gtest/gtest.h>

#include <ostream>

#include "audio/soundfont_subset.h"
#include "named_bytes.h"
#include "test_soundfont.h"

namespace {

constexpr std::int16_t kFiller = 0x7777;

// Points 1, 2, ... then a few filler points up to the next sample, as many
// soundfonts leave fewer than the 46 zero points the format asks.
TestSample Sample(const std::string& name, std::uint32_t own, std::int64_t loopStart, std::int64_t loopEnd)
{
    TestSample sample{name, {}, own, loopStart, loopEnd};
    for (std::uint32_t i = 0; i < own; ++i)
        sample.points.push_back(static_cast<std::int16_t>(100 + i));
    sample.points.insert(sample.points.end(), 4, kFiller);
    return sample;
}

// The sample as the subset holds it: its points up to copied, then zeros.
TestSample Kept(TestSample sample, std::uint32_t copied)
{
    sample.points.resize(copied);
    sample.points.insert(sample.points.end(), 46, 0);
    return sample;
}

TestSoundfont Font()
{
    TestSoundfont font;
    font.samples = {Sample("Unused", 6, 1, 5), Sample("Kept", 10, 2, 8), Sample("Unused too", 6, 1, 5),
                    Sample("Kept too", 6, 1, 5)};
    TestZone global{{{kAttenuationGenerator, 10}}, {7}};
    TestZone keyed{{{43, 0x3c00}, {kSampleGenerator, 3}}, {8, 9}};
    font.instruments = {{"Piano", {global, keyed}},
                        {"Unused", {SampleZone(2), SampleZone(0)}},
                        {"Drums", {SampleZone(1)}}};
    font.presets = {{"Piano", 0, 0, {InstrumentZone(0)}},
                    {"Seven", 0, 7, {{{{kAttenuationGenerator, 5}}, {3}}, InstrumentZone(2)}},
                    {"Bank one two", 1, 2, {InstrumentZone(0), InstrumentZone(2)}},
                    {"Kit", 128, 0, {InstrumentZone(2)}},
                    {"Nine", 0, 9, {InstrumentZone(1)}},
                    {"Other kit", 128, 5, {InstrumentZone(1)}},
                    {"Two", 0, 2, {InstrumentZone(1)}}};
    return font;
}

TEST(SoundfontSubsetTest, KeepsWhatTheSelectionsPlayRenumberedAndMoved)
{
    // Bank 5 has no program 7, so bank 0's plays; nothing has program 30
    // but bank 0's program 0 and the drum bank's program 0; bank 1 has its
    // own program 2, so bank 0's is not needed.
    const PresetSelections selections{{0, 0}, {5, 7}, {3, 30}, {1, 2}, {kDrumBank, 30}};
    TestSoundfont expected = Font();
    expected.samples = {Kept(expected.samples[1], 10), Kept(expected.samples[3], 6)};
    expected.instruments = {expected.instruments[0], expected.instruments[2]};
    expected.instruments[0].zones[1].generators[1].second = 1;
    expected.instruments[1].zones[0] = SampleZone(0);
    expected.presets.resize(4);
    expected.presets[1].zones[1] = InstrumentZone(1);
    expected.presets[2].zones[1] = InstrumentZone(1);
    expected.presets[3].zones[0] = InstrumentZone(1);

    EXPECT_EQ(SoundfontSubset(SoundfontBytes(Font()), selections), SoundfontBytes(expected));
}

TEST(SoundfontSubsetTest, KeepsTheDuplicateFluidSynthPlays)
{
    // FluidSynth's sort puts the later of two equal presets first.
    TestSoundfont font;
    font.samples = {Sample("First", 6, 1, 5), Sample("Second", 6, 1, 5)};
    font.instruments = {{"First", {SampleZone(0)}}, {"Second", {SampleZone(1)}}};
    font.presets = {{"First", 0, 0, {InstrumentZone(0)}}, {"Between", 0, 1, {}}, {"Second", 0, 0, {InstrumentZone(1)}}};
    TestSoundfont expected;
    expected.samples = {Kept(font.samples[1], 6)};
    expected.instruments = {{"Second", {SampleZone(0)}}};
    expected.presets = {{"Second", 0, 0, {InstrumentZone(0)}}};

    EXPECT_EQ(SoundfontSubset(SoundfontBytes(font), {{0, 0}}), SoundfontBytes(expected));
}

TEST(SoundfontSubsetTest, StereoHalvesKeepTheirLinkOrBecomeMono)
{
    constexpr std::uint16_t kMono = 1, kRight = 2, kLeft = 4;
    TestSoundfont font;
    font.samples = {Sample("Unused", 6, 1, 5), Sample("Left", 6, 1, 5), Sample("Right", 6, 1, 5),
                    Sample("Other left", 6, 1, 5), Sample("Other right", 6, 1, 5)};
    font.samples[1].type = font.samples[3].type = kLeft;
    font.samples[2].type = font.samples[4].type = kRight;
    font.samples[1].link = 2;
    font.samples[2].link = 1;
    font.samples[3].link = 4;
    font.samples[4].link = 3;
    font.instruments = {{"Pair", {SampleZone(2), SampleZone(1)}}, {"Half", {SampleZone(3)}}};
    font.presets = {{"Both", 0, 0, {InstrumentZone(0), InstrumentZone(1)}}};
    TestSoundfont expected = font;
    expected.samples = {Kept(font.samples[1], 6), Kept(font.samples[2], 6), Kept(font.samples[3], 6)};
    expected.samples[0].link = 1;
    expected.samples[1].link = 0;
    expected.samples[2].type = kMono;
    expected.samples[2].link = 0;
    expected.instruments = {{"Pair", {SampleZone(1), SampleZone(0)}}, {"Half", {SampleZone(2)}}};

    EXPECT_EQ(SoundfontSubset(SoundfontBytes(font), {{0, 0}}), SoundfontBytes(expected));
}

// A sample's loop as FluidSynth mends it on loading, and the points the
// subset copies for it.
struct LoopCase {
    const char* name;
    std::int64_t loopStart, loopEnd;
    std::optional<std::pair<std::int64_t, std::int64_t>> keptLoop;
    std::uint32_t copied;
};

void PrintTo(const LoopCase& c, std::ostream* out)
{
    *out << c.name;
}

class SoundfontLoopTest : public ::testing::TestWithParam<LoopCase> {};

TEST_P(SoundfontLoopTest, KeepsTheLoopFluidSynthPlays)
{
    const LoopCase& c = GetParam();
    TestSoundfont font;
    font.samples = {Sample("Before", 6, 1, 5), Sample("Looped", 10, c.loopStart, c.loopEnd)};
    font.instruments = {{"Looped", {SampleZone(1)}}};
    font.presets = {{"Looped", 0, 0, {InstrumentZone(0)}}};
    const auto subset = SoundfontSubset(SoundfontBytes(font), {{0, 0}});
    if (!c.keptLoop) {
        EXPECT_FALSE(subset);
        return;
    }
    TestSoundfont expected = font;
    expected.samples = {Kept(font.samples[1], c.copied)};
    expected.samples[0].loopStart = c.keptLoop->first;
    expected.samples[0].loopEnd = c.keptLoop->second;
    expected.instruments[0].zones[0] = SampleZone(0);
    EXPECT_EQ(subset, SoundfontBytes(expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoundfontLoopTest,
    ::testing::Values(LoopCase{"Inside", 2, 8, {{2, 8}}, 10}, LoopCase{"Reversed", 8, 2, {{2, 8}}, 10},
                      LoopCase{"Empty", 3, 3, {{3, 3}}, 10},
                      // Before the sample's start, at the data's first point.
                      LoopCase{"BeforeTheSample", -10, -10, {{0, 10}}, 10},
                      LoopCase{"PastAllTheData", 2, 1000, {{2, 10}}, 10},
                      // Into the filler after the sample, which comes along.
                      LoopCase{"PastTheSampleEnd", 2, 12, {{2, 12}}, 12},
                      // Mended to end before it starts.
                      LoopCase{"StartPastTheMendedEnd", 12, 1000, std::nullopt, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Each case a change made to the bytes of a good soundfont.
class BrokenSoundfontTest : public ::testing::TestWithParam<NamedBytes> {};

TEST_P(BrokenSoundfontTest, IsNotCutDown)
{
    EXPECT_FALSE(SoundfontSubset(GetParam().bytes, {{0, 0}, {0, 7}, {kDrumBank, 0}}));
}

std::string Edited(void (*edit)(TestSoundfont&))
{
    TestSoundfont font = Font();
    edit(font);
    return SoundfontBytes(font);
}

// Sets a 16-bit field at a byte offset into a chunk's records.
std::string WithWord(std::string bytes, const std::string& chunk, std::size_t at, std::uint16_t value)
{
    const std::size_t record = bytes.find(chunk) + 8;
    bytes[record + at] = static_cast<char>(value & 0xff);
    bytes[record + at + 1] = static_cast<char>(value >> 8);
    return bytes;
}

const std::string kGood = SoundfontBytes(Font());

// The second sample's header names the first one's points: copied for
// each, the subset would outgrow the whole.
std::string SharedPoints()
{
    TestSoundfont font;
    font.samples = {Sample("Long", 100, 1, 90), Sample("Short", 6, 1, 5)};
    font.instruments = {{"Both", {SampleZone(0), SampleZone(1)}}};
    font.presets = {{"Both", 0, 0, {InstrumentZone(0)}}};
    constexpr std::size_t kSecond = 46, kStart = 20, kEnd = 24;
    return WithWord(WithWord(SoundfontBytes(font), "shdr", kSecond + kStart, 0), "shdr", kSecond + kEnd, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSoundfontTest,
    ::testing::Values(
        NamedBytes{"Empty", ""}, NamedBytes{"NotRiff", "RIFX" + kGood.substr(4)},
        NamedBytes{"NotASoundfont", WithWord(kGood, "RIFF", 0, 0x6f6f)},
        NamedBytes{"LongerThanItsSize", kGood + '\0'}, NamedBytes{"CutShort", kGood.substr(0, kGood.size() - 2)},
        NamedBytes{"CompressedVersion", Edited([](TestSoundfont& f) { f.version = 3; })},
        NamedBytes{"TwentyFourBitSamples",
                       Edited([](TestSoundfont& f) { f.moreSampleChunks = std::string("sm24\x02\0\0\0\0\0", 10); })},
        NamedBytes{"InstrumentPastTheLast",
                   Edited([](TestSoundfont& f) { f.presets[1].zones[1] = InstrumentZone(3); })},
        NamedBytes{"SamplePastTheLast", Edited([](TestSoundfont& f) { f.instruments[2].zones[0] = SampleZone(4); })},
        NamedBytes{"SamplePastTheData", Edited([](TestSoundfont& f) { f.samples[3].end = 11; })},
        NamedBytes{"SampleOfOnePoint", Edited([](TestSoundfont& f) { f.samples[1].end = 1; })},
        NamedBytes{"RomSample", Edited([](TestSoundfont& f) { f.samples[1].type = 0x8001; })},
        NamedBytes{"CompressedSample", Edited([](TestSoundfont& f) { f.samples[1].type = 0x11; })},
        NamedBytes{"SamplesSharingPoints", SharedPoints()},
        // FluidSynth would hand the first preset the zones before its own.
        NamedBytes{"ZonesStartPastTheFirst", WithWord(kGood, "phdr", 24, 1)},
        // The third instrument zone's first generator before the second's.
        NamedBytes{"GeneratorIndexFalls", WithWord(kGood, "ibag", 8, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
