/*
 * Turns a description of presets, instruments and samples into the bytes of a SoundFont 2 file.
 * The records point at each other by index, so SoundfontBytes appends them in order and takes each
 * index from the size of what is already written. Every list ends in a terminal record, whose
 * indices mark where the last real entry stops. Indices and ranges from the description go in
 * unchecked, so a test can also describe a broken font.
 */
#pragma once
// Small SoundFont 2 files built in code from a description.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct TestZone {
    // Operator and amount.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> generators;
    // Each a modulator of five words of this value.
    std::vector<std::uint16_t> modulators;
};

inline constexpr std::uint16_t kInstrumentGenerator = 41, kSampleGenerator = 53, kAttenuationGenerator = 48;

// The number is a position in TestSoundfont::instruments. Further generators belong before this
// one, which the format expects last in its zone.
inline TestZone InstrumentZone(std::uint16_t instrument)
{
    return {{{kInstrumentGenerator, instrument}}, {}};
}

inline TestZone SampleZone(std::uint16_t sample)
{
    return {{{kSampleGenerator, sample}}, {}};
}

struct TestPreset {
    std::string name;
    std::uint16_t bank = 0;
    std::uint16_t program = 0;
    std::vector<TestZone> zones;
};

struct TestInstrument {
    std::string name;
    std::vector<TestZone> zones;
};

struct TestSample {
    std::string name;
    // The sample's own points, then those that follow it before the next.
    std::vector<std::int16_t> points;
    // How many points are its own.
    std::uint32_t end = 0;
    // From its first point.
    std::int64_t loopStart = 0;
    // Signed and wider than the file's field, so a loop can be set before the sample or far beyond
    // it. Only the low 32 bits of start plus loop are stored: start 0 with -1 gives 0xFFFFFFFF.
    std::int64_t loopEnd = 0;
    std::uint16_t type = 1; // mono
    std::uint16_t link = 0;
};

struct TestSoundfont {
    std::vector<TestPreset> presets;
    std::vector<TestInstrument> instruments;
    std::vector<TestSample> samples;
    std::uint16_t version = 2;
    // More chunks in the sample data list, after the samples.
    std::string moreSampleChunks;
};

namespace test_soundfont_detail {

// Little-endian, with the bits above size bytes dropped: 0x0102 in 2 bytes gives 02 01. The size
// may be 4 at most, as a wider shift of a 32-bit value is undefined.
inline std::string Words(std::initializer_list<std::uint32_t> values, int size)
{
    std::string bytes;
    for (std::uint32_t value : values)
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<char>(value >> (8 * i) & 0xff));
    return bytes;
}

// Cuts a longer name to 20 bytes; one of 20 or more has no closing zero.
inline std::string Name(const std::string& name)
{
    std::string padded = name;
    padded.resize(20, '\0');
    return padded;
}

// The size counts the body alone. No pad byte is added, so a body must have an even length for a
// reader to find the next chunk.
inline std::string Chunk(const std::string& id, const std::string& body)
{
    return id + Words({static_cast<std::uint32_t>(body.size())}, 4) + body;
}

// Headers, zones, modulators and generators of presets or instruments,
// each list closed by its terminal record.
struct Level {
    std::string headers, bags, modulators, generators;

    void AddZones(const std::vector<TestZone>& zones)
    {
        for (const TestZone& zone : zones) {
            // Comes before the zone's own generators and modulators, because a bag stores where
            // they begin. Two zones of one generator each get 0 and 1, and Close adds 2.
            AddBag();
            for (auto [op, amount] : zone.generators)
                generators += Words({op, amount}, 2);
            for (std::uint16_t value : zone.modulators)
                modulators += Words({value, value, value, value, value}, 2);
        }
    }
    void AddBag()
    {
        // A generator record takes 4 bytes and a modulator record 10, so the sizes so far give the
        // next index.
        bags += Words({static_cast<std::uint32_t>(generators.size() / 4),
                       static_cast<std::uint32_t>(modulators.size() / 10)},
                      2);
    }
    std::uint32_t BagCount() const { return static_cast<std::uint32_t>(bags.size() / 4); }
    // Call once, after the last zone. The closing bag is added first so that it points at the
    // terminal records and ends the last zone's range.
    void Close()
    {
        AddBag();
        modulators += std::string(10, '\0');
        generators += std::string(4, '\0');
    }
};

} // namespace test_soundfont_detail

inline std::string SoundfontBytes(const TestSoundfont& font)
{
    using namespace test_soundfont_detail;
    Level presets, instruments;
    for (const TestPreset& preset : font.presets) {
        // BagCount is read before AddZones, so the header names the preset's first bag.
        presets.headers += Name(preset.name) + Words({preset.program, preset.bank, presets.BagCount()}, 2) +
                           Words({0, 0, 0}, 4);
        presets.AddZones(preset.zones);
    }
    // Must precede Close, which adds a bag: the terminal header has to name that bag, not the one
    // after it.
    presets.headers += Name("EOP") + Words({0, 0, presets.BagCount()}, 2) + Words({0, 0, 0}, 4);
    presets.Close();
    for (const TestInstrument& instrument : font.instruments) {
        instruments.headers += Name(instrument.name) + Words({instruments.BagCount()}, 2);
        instruments.AddZones(instrument.zones);
    }
    instruments.headers += Name("EOI") + Words({instruments.BagCount()}, 2);
    instruments.Close();

    std::string points, sampleHeaders;
    for (const TestSample& sample : font.samples) {
        // Counted in points of two bytes. After a first sample of 100 points the second starts at
        // 100, whatever end the first one gives.
        const auto start = static_cast<std::uint32_t>(points.size() / 2);
        for (std::int16_t point : sample.points)
            points += Words({static_cast<std::uint16_t>(point)}, 2);
        // The file wants positions from the start of all points, so start is added to each: start
        // 100 and end 8 give 108, one past the last own point.
        sampleHeaders += Name(sample.name) +
                         Words({start, start + sample.end, static_cast<std::uint32_t>(start + sample.loopStart),
                                static_cast<std::uint32_t>(start + sample.loopEnd), 44100},
                               4) +
                         std::string("\x3c\x00", 2) + Words({sample.link, sample.type}, 2);
    }
    // Name and zeros make 46 bytes, the length of the sample headers above.
    sampleHeaders += Name("EOS") + std::string(26, '\0');

    // The lengths are given because a string built from a bare literal would stop at its first
    // zero and lose the padding.
    const std::string info = Chunk("ifil", Words({font.version, 1}, 2)) + Chunk("isng", std::string("EMU8000\0", 8)) +
                             Chunk("INAM", std::string("Test\0\0", 6));
    const std::string sampleData = Chunk("smpl", points) + font.moreSampleChunks;
    const std::string hydra = Chunk("phdr", presets.headers) + Chunk("pbag", presets.bags) +
                              Chunk("pmod", presets.modulators) + Chunk("pgen", presets.generators) +
                              Chunk("inst", instruments.headers) + Chunk("ibag", instruments.bags) +
                              Chunk("imod", instruments.modulators) + Chunk("igen", instruments.generators) +
                              Chunk("shdr", sampleHeaders);
    return Chunk("RIFF", "sfbk" + Chunk("LIST", "INFO" + info) + Chunk("LIST", "sdta" + sampleData) +
                             Chunk("LIST", "pdta" + hydra));
}
