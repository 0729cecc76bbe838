#include "audio/soundfont_subset.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "audio/fluidsynth_preset_choice.h"
#include "audio/riff_chunks.h"

namespace {

// Record sizes and fields of the preset, instrument and sample tables.
constexpr std::size_t kPresetHeaderSize = 38, kInstrumentHeaderSize = 22, kBagSize = 4, kModulatorSize = 10,
                      kGeneratorSize = 4, kSampleHeaderSize = 46;
constexpr std::size_t kPresetProgram = 20, kPresetBank = 22, kPresetBag = 24, kInstrumentBag = 20;
constexpr std::size_t kSampleStart = 20, kSampleEnd = 24, kLoopStart = 28, kLoopEnd = 32, kSampleLink = 42,
                      kSampleType = 44;
constexpr std::uint16_t kInstrumentGenerator = 41, kSampleGenerator = 53;
constexpr std::uint16_t kMono = 1, kRight = 2, kLeft = 4, kLinked = 8;
// The zero sample points the format asks after each sample.
constexpr std::uint32_t kZeroPoints = 46;

// Records of one size, the last the terminal one.
struct Table {
    std::string_view bytes;
    std::size_t recordSize = 1;

    std::size_t Count() const { return bytes.size() / recordSize; }
    std::string_view Record(std::size_t i) const { return bytes.substr(i * recordSize, recordSize); }
    std::uint16_t Field(std::size_t i, std::size_t at) const { return LittleEndian16(bytes, i * recordSize + at); }
    std::uint32_t DoubleField(std::size_t i, std::size_t at) const
    {
        return LittleEndian32(bytes, i * recordSize + at);
    }
};

// Presets or instruments: headers naming each one's first zone (bag), zones
// naming their first generator and modulator, and the generator that links a
// zone to the level below, an instrument or a sample.
struct Level {
    Table headers, bags, modulators, generators;
    std::size_t bagField = 0;
    std::uint16_t linkGenerator = 0;

    std::size_t Items() const { return headers.Count() - 1; }
    std::size_t FirstBag(std::size_t item) const { return headers.Field(item, bagField); }
    std::size_t FirstGenerator(std::size_t bag) const { return bags.Field(bag, 0); }
    std::size_t FirstModulator(std::size_t bag) const { return bags.Field(bag, 2); }
};

// FluidSynth hands each zone the records from the start of the table below
// by the differences of these indices, so they must start at 0, never fall
// and end at the records there are; it lets the terminal generator and
// modulator records be left out.
bool IndicesHold(const Level& level)
{
    if (level.headers.Count() == 0 || level.bags.Count() == 0 || level.FirstBag(0) != 0 ||
        level.FirstGenerator(0) != 0 || level.FirstModulator(0) != 0)
        return false;
    for (std::size_t item = 1; item <= level.Items(); ++item)
        if (level.FirstBag(item) < level.FirstBag(item - 1))
            return false;
    const std::size_t lastBag = level.bags.Count() - 1;
    if (level.FirstBag(level.Items()) != lastBag)
        return false;
    for (std::size_t bag = 1; bag <= lastBag; ++bag)
        if (level.FirstGenerator(bag) < level.FirstGenerator(bag - 1) ||
            level.FirstModulator(bag) < level.FirstModulator(bag - 1))
            return false;
    auto endsAt = [](std::size_t index, std::size_t count) { return count == index || count == index + 1; };
    return endsAt(level.FirstGenerator(lastBag), level.generators.Count()) &&
           endsAt(level.FirstModulator(lastBag), level.modulators.Count());
}

// Which items below the kept items link to; nothing if a link points past
// them.
std::optional<std::vector<bool>> LinkedBelow(const Level& level, const std::vector<bool>& kept, std::size_t below)
{
    std::vector<bool> linked(below, false);
    for (std::size_t item = 0; item < level.Items(); ++item) {
        if (!kept[item])
            continue;
        const std::size_t end = level.FirstGenerator(level.FirstBag(item + 1));
        for (std::size_t g = level.FirstGenerator(level.FirstBag(item)); g < end; ++g) {
            if (level.generators.Field(g, 0) != level.linkGenerator)
                continue;
            const std::size_t index = level.generators.Field(g, 2);
            if (index >= below)
                return std::nullopt;
            linked[index] = true;
        }
    }
    return linked;
}

// Each kept item's index among the kept ones.
std::vector<std::uint16_t> NewIndices(const std::vector<bool>& kept)
{
    std::vector<std::uint16_t> index(kept.size(), 0);
    std::uint16_t next = 0;
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i])
            index[i] = next++;
    return index;
}

struct LevelBytes {
    std::string headers, bags, modulators, generators;
};

// The kept items with their zones, in their order, the indices counted
// afresh and the links renumbered to the kept items below.
LevelBytes KeptLevel(const Level& level, const std::vector<bool>& kept, const std::vector<std::uint16_t>& newIndexBelow)
{
    LevelBytes out;
    auto addHeader = [&](std::string_view record) {
        std::string header(record);
        SetLittleEndian16(header, level.bagField, static_cast<std::uint32_t>(out.bags.size() / kBagSize));
        out.headers += header;
    };
    auto addBag = [&] {
        std::string bag(kBagSize, '\0');
        SetLittleEndian16(bag, 0, static_cast<std::uint32_t>(out.generators.size() / kGeneratorSize));
        SetLittleEndian16(bag, 2, static_cast<std::uint32_t>(out.modulators.size() / kModulatorSize));
        out.bags += bag;
    };
    for (std::size_t item = 0; item < level.Items(); ++item) {
        if (!kept[item])
            continue;
        addHeader(level.headers.Record(item));
        for (std::size_t bag = level.FirstBag(item); bag < level.FirstBag(item + 1); ++bag) {
            addBag();
            for (std::size_t g = level.FirstGenerator(bag); g < level.FirstGenerator(bag + 1); ++g) {
                std::string generator(level.generators.Record(g));
                if (LittleEndian16(generator, 0) == level.linkGenerator)
                    SetLittleEndian16(generator, 2, newIndexBelow[LittleEndian16(generator, 2)]);
                out.generators += generator;
            }
            const std::size_t first = level.FirstModulator(bag);
            out.modulators += level.modulators.bytes.substr(first * kModulatorSize,
                                                             (level.FirstModulator(bag + 1) - first) * kModulatorSize);
        }
    }
    addHeader(level.headers.Record(level.Items()));
    addBag();
    out.modulators.append(kModulatorSize, '\0');
    out.generators.append(kGeneratorSize, '\0');
    return out;
}

// A sample's positions in the sample data, its loop as FluidSynth mends it
// on loading, and the end of the points FluidSynth reads of it.
struct SamplePoints {
    std::uint32_t start, end, loopStart, loopEnd, copyEnd;
};

// FluidSynth reads a sample from its start to its end, or to its loop's end
// if that is later. Nothing for a sample FluidSynth refuses, or one whose
// mended loop a second loading would mend again.
std::optional<SamplePoints> PointsRead(const Table& headers, std::size_t i, std::uint32_t allPoints)
{
    // ROM, compressed and unknown kinds of sample have no points here.
    if (headers.Field(i, kSampleType) & ~(kMono | kRight | kLeft | kLinked))
        return std::nullopt;
    SamplePoints p{headers.DoubleField(i, kSampleStart), headers.DoubleField(i, kSampleEnd),
                   headers.DoubleField(i, kLoopStart), headers.DoubleField(i, kLoopEnd), 0};
    // FluidSynth's last point is the one before the end.
    if (p.end > allPoints || p.end < 2 || p.start >= p.end - 1)
        return std::nullopt;
    if (p.loopStart > p.loopEnd)
        std::swap(p.loopStart, p.loopEnd);
    if (p.loopStart < p.start || p.loopStart > allPoints)
        p.loopStart = p.start;
    if (p.loopEnd < p.start || p.loopEnd > allPoints)
        p.loopEnd = p.end;
    if (p.loopStart > p.loopEnd)
        return std::nullopt;
    p.copyEnd = std::max(p.end, p.loopEnd);
    return p;
}

struct Samples {
    std::string headers;
    std::string data;
    std::vector<std::uint16_t> newIndex;
};

// The used samples' points, each followed by zero points, and their
// headers with the positions moved to match. A stereo half whose partner
// is left out becomes mono: FluidSynth reads neither the link nor the side.
// Nothing once the points outgrow the whole sample data and the zeros: then
// samples share points, copied again for each, and the subset is no saving.
std::optional<Samples> KeptSamples(const Table& headers, std::string_view data, const std::vector<bool>& used)
{
    const auto allPoints = static_cast<std::uint32_t>(data.size() / 2);
    Samples out;
    out.newIndex = NewIndices(used);
    const auto usedCount = static_cast<std::size_t>(std::count(used.begin(), used.end(), true));
    const std::size_t mostPoints = allPoints + usedCount * kZeroPoints;
    for (std::size_t i = 0; i < used.size(); ++i) {
        if (!used[i])
            continue;
        const auto points = PointsRead(headers, i, allPoints);
        const std::size_t newStart = out.data.size() / 2;
        if (!points)
            return std::nullopt;
        const std::size_t copied = points->copyEnd - points->start;
        if (newStart + copied + kZeroPoints > mostPoints)
            return std::nullopt;
        out.data += data.substr(std::size_t{points->start} * 2, copied * 2);
        out.data.append(std::size_t{kZeroPoints} * 2, '\0');

        std::string header(headers.Record(i));
        auto moved = [&](std::uint32_t point) { return static_cast<std::uint32_t>(newStart + point - points->start); };
        SetLittleEndian32(header, kSampleStart, moved(points->start));
        SetLittleEndian32(header, kSampleEnd, moved(points->end));
        SetLittleEndian32(header, kLoopStart, moved(points->loopStart));
        SetLittleEndian32(header, kLoopEnd, moved(points->loopEnd));
        const std::uint16_t partner = LittleEndian16(header, kSampleLink);
        if (partner < used.size() && used[partner]) {
            SetLittleEndian16(header, kSampleLink, out.newIndex[partner]);
        }
        else {
            SetLittleEndian16(header, kSampleLink, 0);
            if (const std::uint16_t type = LittleEndian16(header, kSampleType); type == kRight || type == kLeft)
                SetLittleEndian16(header, kSampleType, kMono);
        }
        out.headers += header;
    }
    // FluidSynth cannot load a soundfont without sample data.
    if (out.data.empty())
        out.data.append(std::size_t{kZeroPoints} * 2, '\0');
    out.headers += headers.Record(headers.Count() - 1);
    return out;
}

// FluidSynth takes version 3 for compressed samples.
bool IsVersion2(std::string_view info)
{
    RiffReader in(info);
    bool found = false;
    while (!in.AtEnd()) {
        auto chunk = in.Next();
        if (!chunk)
            return false;
        if (chunk->id != "ifil")
            continue;
        if (chunk->body.size() != 4 || LittleEndian16(chunk->body, 0) != 2)
            return false;
        found = true;
    }
    return found;
}

struct Soundfont {
    std::string_view info;
    std::string_view samplePoints;
    Level presets, instruments;
    Table sampleHeaders;
};

std::optional<Soundfont> ReadSoundfont(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "sfbk" ||
        LittleEndian32(bytes, 4) != bytes.size() - 8)
        return std::nullopt;
    RiffReader top(bytes.substr(12));
    const auto info = top.NextList("INFO");
    const auto sampleData = top.NextList("sdta");
    const auto hydra = top.NextList("pdta");
    if (!info || !sampleData || !hydra || !IsVersion2(*info))
        return std::nullopt;

    // 24-bit sample data, or anything else beside the samples, would be lost.
    RiffReader sdta(*sampleData);
    const auto points = sdta.Next("smpl");
    if (!points || !sdta.AtEnd() || points->size() % 2)
        return std::nullopt;

    RiffReader pdta(*hydra);
    bool read = true;
    auto table = [&](std::string_view id, std::size_t recordSize) {
        auto body = pdta.Next(id);
        read = read && body && body->size() % recordSize == 0;
        return Table{read ? *body : std::string_view(), recordSize};
    };
    Soundfont font{*info, *points, {}, {}, {}};
    font.presets.headers = table("phdr", kPresetHeaderSize);
    font.presets.bags = table("pbag", kBagSize);
    font.presets.modulators = table("pmod", kModulatorSize);
    font.presets.generators = table("pgen", kGeneratorSize);
    font.instruments.headers = table("inst", kInstrumentHeaderSize);
    font.instruments.bags = table("ibag", kBagSize);
    font.instruments.modulators = table("imod", kModulatorSize);
    font.instruments.generators = table("igen", kGeneratorSize);
    font.sampleHeaders = table("shdr", kSampleHeaderSize);
    font.presets.bagField = kPresetBag;
    font.presets.linkGenerator = kInstrumentGenerator;
    font.instruments.bagField = kInstrumentBag;
    font.instruments.linkGenerator = kSampleGenerator;
    if (!read || !IndicesHold(font.presets) || !IndicesHold(font.instruments) || font.sampleHeaders.Count() == 0)
        return std::nullopt;
    return font;
}

} // namespace

std::optional<std::string> SoundfontSubset(std::string_view soundfont, const PresetSelections& selections)
{
    const auto font = ReadSoundfont(soundfont);
    if (!font)
        return std::nullopt;
    std::vector<SoundfontPreset> presetKeys(font->presets.Items());
    for (std::size_t i = 0; i < presetKeys.size(); ++i)
        presetKeys[i] = {font->presets.headers.Field(i, kPresetBank), font->presets.headers.Field(i, kPresetProgram)};
    const std::vector<bool> presets = PresetsFluidSynthPlays(presetKeys, selections);
    const auto instruments = LinkedBelow(font->presets, presets, font->instruments.Items());
    if (!instruments)
        return std::nullopt;
    const auto sampleUse = LinkedBelow(font->instruments, *instruments, font->sampleHeaders.Count() - 1);
    if (!sampleUse)
        return std::nullopt;
    const auto samples = KeptSamples(font->sampleHeaders, font->samplePoints, *sampleUse);
    if (!samples)
        return std::nullopt;

    const LevelBytes p = KeptLevel(font->presets, presets, NewIndices(*instruments));
    const LevelBytes i = KeptLevel(font->instruments, *instruments, samples->newIndex);

    const std::string body = RiffList("INFO", font->info) + RiffList("sdta", RiffChunk("smpl", samples->data)) +
                             RiffList("pdta", RiffChunk("phdr", p.headers) + RiffChunk("pbag", p.bags) +
                                              RiffChunk("pmod", p.modulators) + RiffChunk("pgen", p.generators) +
                                              RiffChunk("inst", i.headers) + RiffChunk("ibag", i.bags) +
                                              RiffChunk("imod", i.modulators) + RiffChunk("igen", i.generators) +
                                              RiffChunk("shdr", samples->headers));
    if (body.size() + 4 > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return RiffChunk("RIFF", "sfbk" + body);
}
