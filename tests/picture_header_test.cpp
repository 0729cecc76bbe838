#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "files/picture_header.h"
#include "tiff_file.h"

void PrintTo(const HeaderLayout& layout, std::ostream* out)
{
    *out << layout.width << " x " << layout.height << ", holding " << layout.heldBytes;
}

namespace {

// A JPEG's header by hand: the start, a frame of the given kind (0xC0 in
// one scan, 0xC2 progressive) and components' sampling factors, and the
// first scan's header over the given number of components.
std::string Jpeg(int frameCode, int width, int height, std::initializer_list<int> factors, int inScan)
{
    std::string frame = {'\x08', char(height >> 8), char(height), char(width >> 8), char(width), char(factors.size())};
    int id = 1;
    for (const int f : factors)
        frame += {char(id++), char(f), '\0'};
    std::string scan(1, char(inScan));
    for (int i = 1; i <= inScan; ++i)
        scan += {char(i), '\0'};
    scan += {'\0', '\x3F', '\0'};
    const auto segment = [](int code, const std::string& body) {
        const auto length = body.size() + 2;
        return std::string{'\xFF', char(code), char(length >> 8), char(length)} + body;
    };
    return "\xFF\xD8" + segment(0xE0, "JFIF") + segment(frameCode, frame) + segment(0xDA, scan) + "\x12\x34";
}

ByteSource BytesOf(const std::string& file)
{
    return [&file](std::int64_t offset, std::size_t size) {
        return static_cast<std::size_t>(offset) < file.size() ? file.substr(static_cast<std::size_t>(offset), size)
                                                              : std::string();
    };
}

std::optional<std::int64_t> KeptFor(const std::string& file)
{
    return JpegCoefficientBytes(BytesOf(file));
}

TEST(PictureHeader, AJpegInSeveralScansKeepsEveryBlocksCoefficients)
{
    const struct {
        const char* name;
        std::string file;
        std::optional<std::int64_t> kept;
    } cases[] = {
        {"one scan", Jpeg(0xC0, 8000, 6000, {0x11, 0x11, 0x11}, 3), 0},
        {"progressive 4:4:4", Jpeg(0xC2, 16, 16, {0x11, 0x11, 0x11}, 1), 3 * 4 * 128},
        {"progressive 4:2:0", Jpeg(0xC2, 16, 16, {0x22, 0x11, 0x11}, 1), 6 * 128},
        {"progressive, partial blocks", Jpeg(0xC2, 17, 9, {0x11}, 1), 3 * 2 * 128},
        {"a camera's size, progressive", Jpeg(0xC2, 8000, 6000, {0x11, 0x11, 0x11}, 1), 288'000'000},
        // A scan of fewer components than the frame's is one of several.
        {"one scan of each component", Jpeg(0xC0, 16, 16, {0x11, 0x11, 0x11}, 1), 3 * 4 * 128},
        {"fill bytes before a marker", "\xFF\xD8\xFF\xFF\xFF" + Jpeg(0xC2, 8, 8, {0x11}, 1).substr(3), 128},
        {"cut off before the scan", Jpeg(0xC2, 16, 16, {0x11}, 1).substr(0, 20), 0},
        {"no JPEG", "\x89PNG\r\n\x1A\n", 0},
        {"empty", "", 0},
        {"endless fill bytes", "\xFF\xD8" + std::string(kMostJpegHeaderBytes + 2, '\xFF'), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeptFor(c.file), c.kept) << c.name;
}

TEST(PictureHeader, APngSaysWhetherItsRowsComeInterlaced)
{
    std::string png = "\x89PNG\r\n\x1A\n" + std::string("\0\0\0\x0DIHDR", 8) + std::string(13, '\0');
    png[8 + 8 + 8] = 8; // depth
    EXPECT_FALSE(IsInterlacedPng(png));
    png[28] = 1;
    EXPECT_TRUE(IsInterlacedPng(png));
    EXPECT_TRUE(IsInterlacedPng(png.substr(0, 28))) << "a header cut short";
}

std::string LittleEndian(std::uint64_t value, int size)
{
    std::string bytes;
    for (int i = 0; i < size; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
    return bytes;
}

// A WebP by hand: its chunks in a RIFF file, each chunk's content held to
// what its header needs.
std::string Chunk(const std::string& name, const std::string& content)
{
    return name + LittleEndian(content.size(), 4) + content + std::string(content.size() % 2, '\0');
}

std::string Webp(const std::string& chunks)
{
    return "RIFF" + LittleEndian(4 + chunks.size(), 4) + "WEBP" + chunks;
}

std::string Lossy(int width, int height)
{
    return Chunk("VP8 ", std::string("\x10\x02\x00\x9D\x01\x2A", 6) + LittleEndian(width, 2) +
                             LittleEndian(height, 2) + std::string(10, '\0'));
}

std::string Lossless(int width, int height)
{
    return Chunk("VP8L", "\x2F" + LittleEndian((width - 1) | (height - 1) << 14, 4) + std::string(10, '\0'));
}

std::string Extended(int flags, int width, int height)
{
    return Chunk("VP8X", char(flags) + std::string(3, '\0') + LittleEndian(width - 1, 3) + LittleEndian(height - 1, 3));
}

TEST(PictureHeader, AWebpSaysItsCanvasAndWhatItsDecoderKeeps)
{
    constexpr std::int64_t kFile = 1000; // read whole by the reader
    constexpr int kAlpha = 0x10, kAnimation = 0x02, kProfile = 0x20;
    const struct {
        const char* name;
        std::string file;
        std::optional<HeaderLayout> layout;
    } cases[] = {
        {"lossy", Webp(Lossy(4000, 3000)), HeaderLayout{4000, 3000, kFile}},
        {"lossless", Webp(Lossless(16384, 16384)), HeaderLayout{16384, 16384, kFile + 16384LL * 16384 * 4}},
        {"extended, lossless after a colour profile",
         Webp(Extended(kProfile, 640, 480) + Chunk("ICCP", std::string(99, 'p')) + Lossless(640, 480)),
         HeaderLayout{640, 480, kFile + 640 * 480 * 4}},
        {"extended, lossy with alpha", Webp(Extended(kAlpha, 640, 480) + Chunk("ALPH", "a") + Lossy(640, 480)),
         HeaderLayout{640, 480, kFile + 640 * 480 * 5}},
        {"extended, lossy", Webp(Extended(0, 640, 480) + Lossy(640, 480)), HeaderLayout{640, 480, kFile}},
        {"extended, no picture found", Webp(Extended(0, 640, 480) + Chunk("EXIF", "")),
         HeaderLayout{640, 480, kFile + 640 * 480 * 5}},
        {"an animation on the largest canvas", Webp(Extended(kAnimation | kAlpha, 1 << 24, 1 << 24)),
         HeaderLayout{1 << 24, 1 << 24, kFile + (1LL << 48) * 9}},
        {"no start code", Webp(Lossy(4000, 3000)).replace(23, 3, "abc"), std::nullopt},
        {"a chunk of no picture", Webp(Chunk("ANIM", std::string(20, '\0'))), std::nullopt},
        {"cut off in its header", Webp(Lossy(4000, 3000)).substr(0, 29), std::nullopt},
        {"no WebP", std::string("RIFF\x24\0\0\0WAVEfmt ", 16) + std::string(20, '\0'), std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string& file = c.file;
        EXPECT_EQ(WebpLayout(BytesOf(file), kFile), c.layout) << c.name;
    }
}

TEST(PictureHeader, ATiffSaysItsFirstPictureAndTheStripOrTileItsReaderHolds)
{
    constexpr std::int64_t kFile = 100000;
    constexpr int kShort = 3, kLong = 4, kLong8 = 16;
    constexpr std::int64_t kMostSide = 0x7FFFFFFF;
    // 4000 x 3000 in 8-bit RGB, 12000 bytes a row.
    const std::vector<TiffEntry> rgb = {{256, kShort, {4000}}, {257, kShort, {3000}}, {258, kShort, {8, 8, 8}}};
    const auto with = [](std::vector<TiffEntry> entries, const std::vector<TiffEntry>& more) {
        entries.insert(entries.end(), more.begin(), more.end());
        return entries;
    };
    const struct {
        const char* name;
        std::string file;
        std::optional<HeaderLayout> layout;
    } cases[] = {
        {"compressed strips of 16 rows: one decoded, the largest stored, 188 placed",
         TiffFile(with(rgb, {{259, kShort, {5}}, {277, kShort, {3}}, {278, kShort, {16}},
                             {279, kLong, {3000, 5000, 1200}}})),
         HeaderLayout{4000, 3000, 16 * 12000 + 5000 + 188 * 16}},
        {"one uncompressed strip, read a row at a time", TiffFile(with(rgb, {{277, kShort, {3}}})),
         HeaderLayout{4000, 3000, 12000 + 16}},
        {"big-endian, compressed tiles of 16-bit RGBA, their sizes unknown",
         TiffFile({{256, kLong, {4000}}, {257, kLong, {3000}}, {258, kShort, {16, 16, 16, 16}}, {259, kShort, {8}},
                   {277, kShort, {4}}, {322, kShort, {256}}, {323, kShort, {256}}},
                  {}, false),
         HeaderLayout{4000, 3000, 256 * 256 * 8 + kFile + 16 * 12 * 16}},
        {"three planes of strips of a row", TiffFile({{256, kShort, {100}}, {257, kShort, {10}}, {258, kShort, {8}},
                                                      {277, kShort, {3}}, {278, kShort, {1}}, {284, kShort, {2}}}),
         HeaderLayout{100, 10, 300 + 10 * 3 * 16}},
        {"BigTIFF, a side beyond an int", TiffFile({{256, kLong8, {1ULL << 40}}, {257, kShort, {1}}}, {}, true, true),
         HeaderLayout{kMostSide, 1, (kMostSide + 7) / 8 + 16}},
        {"BigTIFF, big-endian", TiffFile({{256, kShort, {640}}, {257, kLong8, {480}}}, {}, false, true),
         HeaderLayout{640, 480, 8192 + 16}},
        {"a width given twice", TiffFile({{256, kShort, {10}}, {256, kShort, {20000}}, {257, kShort, {1}}}),
         HeaderLayout{20000, 1, 20000 / 8 + 16}},
        {"no length", TiffFile({{256, kShort, {640}}}), std::nullopt},
        {"tiles of no width", TiffFile({{256, kShort, {64}}, {257, kShort, {64}}, {322, kShort, {0}}}), std::nullopt},
        {"a directory cut off", TiffFile(rgb).substr(0, 20), std::nullopt},
        {"a directory of 5000 entries", TiffFile(std::vector<TiffEntry>(5000, {256, kShort, {1}})), std::nullopt},
        {"a BigTIFF header cut off", std::string("II\x2B\0\x08\0\0\0", 8), std::nullopt},
        {"no TIFF", "\x89PNG\r\n\x1A\n" + std::string(30, '\0'), std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string& file = c.file;
        EXPECT_EQ(TiffLayout(BytesOf(file), kFile), c.layout) << c.name;
    }
}

} // namespace
