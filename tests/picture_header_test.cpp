/*
 * Builds picture headers as byte strings and checks the sides and byte counts that the reader of
 * each format takes from them. The builders return a std::string, BytesOf turns it into a
 * ByteSource, and the reader under test fetches pieces by offset and size; the PNG check takes the
 * string itself. Tables pair each named file with its expected result, std::nullopt where the
 * reader gives none. WebpLayout, TiffLayout and IconLayout get the file's size as a separate
 * number, so a short string can pose as a much larger file.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "files/picture_header.h"
#include "tiff_file.h"

// GoogleTest finds this through the namespace of HeaderLayout when a comparison fails, so it
// stands outside the unnamed namespace below; moved in there, it would not be found.
void PrintTo(const HeaderLayout& layout, std::ostream* out)
{
    *out << layout.width << " x " << layout.height << ", holding " << layout.heldBytes << ", in "
         << layout.leastFileBytes << " bytes or more";
}

namespace {

// A JPEG's header by hand: the start, a frame of the given kind (0xC0 in
// one scan, 0xC2 progressive) and components' sampling factors, and the
// first scan's header over the given number of components.
std::string Jpeg(int frameCode, int width, int height, std::initializer_list<int> factors, int inScan)
{
    // 8 bits a sample, then the height before the width, each high byte first, then the number of
    // components: 8000 goes in as 0x1F 0x40. The braces keep zero bytes, at which a plain literal
    // would end.
    std::string frame = {'\x08', char(height >> 8), char(height), char(width >> 8), char(width), char(factors.size())};
    int id = 1;
    // The high four bits of a factor are the horizontal sampling, the low four the vertical: 0x22
    // beside 0x11 means four blocks to the other component's one. Ids count from 1, and the scan
    // below must name the same ones.
    for (const int f : factors)
        frame += {char(id++), char(f), '\0'};
    std::string scan(1, char(inScan));
    for (int i = 1; i <= inScan; ++i)
        scan += {char(i), '\0'};
    // The scan covers coefficients 0 to 63, a block's whole range.
    scan += {'\0', '\x3F', '\0'};
    // A segment's length counts its own two bytes but not the marker: the four letters of JFIF
    // give 6.
    const auto segment = [](int code, const std::string& body) {
        const auto length = body.size() + 2;
        return std::string{'\xFF', char(code), char(length >> 8), char(length)} + body;
    };
    return "\xFF\xD8" + segment(0xE0, "JFIF") + segment(frameCode, frame) + segment(0xDA, scan) + "\x12\x34";
}

ByteSource BytesOf(const std::string& file)
{
    // The source holds a reference, not a copy, so the string must outlive it; the tests pass
    // strings that live in their tables.
    return [&file](std::int64_t offset, std::size_t size) {
        // A read across the end gives the bytes there are, and one from beyond it gives none.
        // Without the check substr would throw for an offset past the end.
        return static_cast<std::size_t>(offset) < file.size() ? file.substr(static_cast<std::size_t>(offset), size)
                                                              : std::string();
    };
}

std::optional<std::int64_t> KeptFor(const std::string& file)
{
    return JpegCoefficientBytes(BytesOf(file));
}

// A block of 8 x 8 coefficients at two bytes each takes 128 bytes. At 16 x 16, three full
// components have 4 blocks each, while 4:2:0 has 4 + 1 + 1 = 6. Partial blocks count whole: 17 x 9
// takes 3 across and 2 down. A frame read in one scan keeps nothing, so it expects 0.
TEST(PictureHeader, AJpegInSeveralScansKeepsEveryBlocksCoefficients)
{
    // Dropping the first three bytes of a JPEG leaves its first marker's code, so the fill-byte
    // case can put its own start and a longer run of 0xFF before it. The cut at 20 falls inside
    // the frame's segment, which ends at 23.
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

// A JPEG with count comments of a byte each put in at at, after its
// first two bytes where not given.
std::string WithSegments(const std::string& jpeg, int count, std::size_t at = 2)
{
    std::string segments;
    // The length 3 is its own two bytes and the one letter. The explicit 5 is needed because the
    // literal holds a zero byte.
    for (int i = 0; i < count; ++i)
        segments += std::string("\xFF\xFE\x00\x03n", 5);
    // The place must lie between segments, or the comments would split one; 2 is just past the
    // start marker.
    return jpeg.substr(0, at) + segments + jpeg.substr(at);
}

TEST(PictureHeader, AJpegOfTooManySegmentsAnywhereIsNotRead)
{
    // Three segments up to the first scan's data: JFIF, the frame, the
    // scan. In that data, a stuffed 0xFF, a restart marker and fill bytes,
    // which are no segments; then a second scan's header and the end.
    const std::string progressive = Jpeg(0xC2, 16, 16, {0x11}, 1);
    // The explicit 9 keeps the zero after the first 0xFF, which is what makes that byte stuffed
    // data and not a marker.
    const std::string data("\xFF\x00\x55\xFF\xD3\x66\xFF\xFF\xFF", 9);
    const std::string scans = progressive + data + "\xFF\xDA\x00\x08\x01\x01\x00\x01\x3F\x00\x77\xFF\xD9";
    // The three segments before the first scan's data and the second scan's header. Adding
    // kMostJpegSegments - own comments reaches the limit exactly, and one more passes it.
    const int own = 4;
    const std::string baseline = Jpeg(0xC0, 16, 16, {0x11}, 1);
    // One component of 16 x 16 is 4 blocks of 128 bytes.
    constexpr std::int64_t kKept = 4 * 128;
    const struct {
        const char* name;
        std::string file;
        std::optional<std::int64_t> kept;
    } cases[] = {
        {"as many as may be, before the scan", WithSegments(scans, kMostJpegSegments - own), kKept},
        {"one more before the scan", WithSegments(scans, kMostJpegSegments - own + 1), std::nullopt},
        {"one more between the scans", WithSegments(scans, kMostJpegSegments - own + 1, progressive.size() + data.size()),
         std::nullopt},
        {"in a picture of one scan, after it", WithSegments(baseline + "\xFF\xD9", kMostJpegSegments, baseline.size()),
         std::nullopt},
        {"any number after the end marker", scans + WithSegments("", 2 * kMostJpegSegments, 0), kKept},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeptFor(c.file), c.kept) << c.name;
}

TEST(PictureHeader, APngSaysWhetherItsRowsComeInterlaced)
{
    // Signature 8 bytes, chunk length and name 8, content 13: 29 in all. The length is given as 8
    // because the second literal starts with zeros.
    std::string png = "\x89PNG\r\n\x1A\n" + std::string("\0\0\0\x0DIHDR", 8) + std::string(13, '\0');
    png[8 + 8 + 8] = 8; // depth
    EXPECT_FALSE(IsInterlacedPng(png));
    // The interlace byte is the last of the header's 13: 16 bytes come before them and 12 of them
    // before it.
    png[28] = 1;
    EXPECT_TRUE(IsInterlacedPng(png));
    // These 28 bytes stop just before the interlace byte; a PNG that cannot say is taken as
    // interlaced.
    EXPECT_TRUE(IsInterlacedPng(png.substr(0, 28))) << "a header cut short";
}

// Lowest byte first, and whatever does not fit in size bytes is dropped: 4000 in two bytes is 0xA0
// 0x0F.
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
    // The size leaves out the zero that pads odd content to an even length: 99 bytes of profile
    // are written as 99 but take 100, and a reader must step over the padding to find the next
    // chunk.
    return name + LittleEndian(content.size(), 4) + content + std::string(content.size() % 2, '\0');
}

std::string Webp(const std::string& chunks)
{
    // The RIFF size counts what follows it, so the 4 bytes of WEBP are added to the chunks.
    return "RIFF" + LittleEndian(4 + chunks.size(), 4) + "WEBP" + chunks;
}

std::string Lossy(int width, int height)
{
    // Three bytes of frame tag, the three of the start code, then both sides in two bytes each.
    // The explicit 6 keeps the tag's zero byte.
    return Chunk("VP8 ", std::string("\x10\x02\x00\x9D\x01\x2A", 6) + LittleEndian(width, 2) +
                             LittleEndian(height, 2) + std::string(10, '\0'));
}

std::string Lossless(int width, int height)
{
    // After the signature byte each side less one takes 14 bits, the width lowest. 16384 is
    // therefore the largest side: 16383 fills its 14 bits.
    return Chunk("VP8L", "\x2F" + LittleEndian((width - 1) | (height - 1) << 14, 4) + std::string(10, '\0'));
}

std::string Extended(int flags, int width, int height)
{
    // Sides are stored less one in three bytes, so 1 << 24 goes in as 0xFFFFFF, the most they
    // hold.
    return Chunk("VP8X", char(flags) + std::string(3, '\0') + LittleEndian(width - 1, 3) + LittleEndian(height - 1, 3));
}

// Every layout expected includes the file's own size. Lossless adds 4 bytes a pixel, lossy with
// alpha 5, lossy alone none, an animation 9; an extended file without a picture chunk counts as
// the 5. In a plain lossy file the start code is at 23, after 12 bytes of RIFF header, 8 of chunk
// header and 3 of tag, and the cut at 29 loses half the height.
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
    // The largest int, to which a longer side is cut: the width of 1 << 40 is expected as this.
    constexpr std::int64_t kMostSide = 0x7FFFFFFF;
    // 4000 x 3000 in 8-bit RGB, 12000 bytes a row.
    const std::vector<TiffEntry> rgb = {{256, kShort, {4000}}, {257, kShort, {3000}}, {258, kShort, {8, 8, 8}}};
    // Takes its entries by value, so rgb stays as it is for the next case. The added tags must be
    // higher than those there, as a TIFF directory is sorted by tag.
    const auto with = [](std::vector<TiffEntry> entries, const std::vector<TiffEntry>& more) {
        entries.insert(entries.end(), more.begin(), more.end());
        return entries;
    };
    // Held bytes are the decoded strip or tile, the largest stored one if compressed, and 16 for
    // each one's place. The first case has 3000 / 16, rounded up to 188 strips: 192000 + 5000 +
    // 3008. Where the stored sizes are missing, the whole file's size stands in; its tiles number
    // 16 across by 12 down. The third argument of TiffFile is false for big-endian, the fourth
    // true for BigTIFF.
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

// A BMP's headers by hand: the file's, then the bitmap's of 40 bytes.
std::string Bmp(std::int32_t width, std::int32_t height, int bits, int storage, std::uint32_t dataOffset = 54)
{
    // 14 bytes of file header and 40 of bitmap header make the usual data offset of 54. The file
    // size field stays 0. A negative height, which means rows from the top down, goes through
    // uint32_t to keep its 32-bit pattern.
    return "BM" + LittleEndian(0, 4) + LittleEndian(0, 4) + LittleEndian(dataOffset, 4) + LittleEndian(40, 4) +
           LittleEndian(std::uint32_t(width), 4) + LittleEndian(std::uint32_t(height), 4) + LittleEndian(1, 2) +
           LittleEndian(bits, 2) + LittleEndian(storage, 4) + std::string(20, '\0');
}

// The end is the data offset plus the rows, each padded to 4 bytes: 401 pixels of 3 bytes are
// 1203, padded to 1204, and 10000 single bits are 1250, padded to 1252. Run-length rows have no
// fixed size, so 0 is expected.
TEST(PictureHeader, ABmpSaysWhereItsRowsEnd)
{
    const struct {
        const char* name;
        std::string file;
        std::optional<HeaderLayout> layout;
    } cases[] = {
        {"bottom-up, rows of 3 bytes a pixel padded to 4", Bmp(401, 300, 24, 0), HeaderLayout{401, 300, 0, 54 + 1204 * 300}},
        {"top-down", Bmp(400, -300, 24, 0), HeaderLayout{400, 300, 0, 54 + 1200 * 300}},
        {"a bit a pixel after a palette", Bmp(10000, 10000, 1, 0, 62), HeaderLayout{10000, 10000, 0, 62 + 1252 * 10000}},
        {"bit fields", Bmp(100, 10, 32, 3, 66), HeaderLayout{100, 10, 0, 66 + 400 * 10}},
        {"run-length encoded: no end known", Bmp(100, 10, 8, 1), HeaderLayout{100, 10, 0, 0}},
        {"the oldest header",
         "BM" + std::string(8, '\0') + LittleEndian(26, 4) + LittleEndian(12, 4) + LittleEndian(30, 2) +
             LittleEndian(20, 2) + LittleEndian(1, 2) + LittleEndian(8, 2) + std::string(8, '\0'),
         HeaderLayout{30, 20, 0, 26 + 32 * 20}},
        {"a header of no known size", Bmp(100, 10, 24, 0).replace(14, 4, LittleEndian(8, 4)), std::nullopt},
        {"cut off", Bmp(100, 10, 24, 0).substr(0, 20), std::nullopt},
        {"no BMP", "\x89PNG\r\n\x1A\n" + std::string(30, '\0'), std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string& file = c.file;
        EXPECT_EQ(BmpLayout(BytesOf(file)), c.layout) << c.name;
    }
}

// An icon (type 1) or a cursor (type 2) of one picture, whose entry gives
// the sides in a byte each, 0 for 256.
std::string Icon(int type, int width, int height, const std::string& picture)
{
    // The directory takes 6 bytes and its one entry 16, so the picture starts at 22. A side of 256
    // does not fit its byte and is passed as 0.
    return LittleEndian(0, 2) + LittleEndian(type, 2) + LittleEndian(1, 2) + char(width) + char(height) +
           std::string(2, '\0') + LittleEndian(1, 2) + LittleEndian(32, 2) + LittleEndian(picture.size(), 4) +
           LittleEndian(22, 4) + picture;
}

std::string PngHeader(std::uint32_t width, std::uint32_t height, int depth)
{
    const auto bigEndian = [](std::uint32_t value) {
        return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    };
    // Comes to 33 bytes with the checksum, which is left zero. Colour type 6 is RGBA, so a pixel
    // takes 4 bytes at depth 8 and 8 at depth 16.
    return "\x89PNG\r\n\x1A\n" + std::string("\0\0\0\x0DIHDR", 8) + bigEndian(width) + bigEndian(height) +
           char(depth) + std::string("\x06\0\0\0", 4) + std::string(4, '\0');
}

TEST(PictureHeader, AnIconSaysItsFirstPictureBeyondItsDirectory)
{
    constexpr std::int64_t kFile = 1 << 20;
    // An icon's bitmap gives twice its height, for the colours and the mask below them, so 400
    // here means 200 rows.
    const std::string bitmap = LittleEndian(40, 4) + LittleEndian(300, 4) + LittleEndian(400, 4) + std::string(28, '\0');
    const std::string png = PngHeader(10000, 10000, 8);
    // A PNG counts its stored bytes and its decoded pixels. A bitmap counts 4 bytes a pixel and a
    // mask bit: 300 x 200 gives 240000 + 7500. The bitmap's own sides count only where the entry
    // says 0; an entry of 32 x 16 wins over them.
    const struct {
        const char* name;
        std::string file;
        std::optional<HeaderLayout> layout;
    } cases[] = {
        {"a PNG, read in whole and decoded apart", Icon(1, 0, 0, png),
         HeaderLayout{10000, 10000, std::int64_t(png.size()) + 10000LL * 10000 * 4, 0}},
        {"a cursor's PNG of 16-bit channels", Icon(2, 0, 0, PngHeader(16000, 6000, 16)),
         HeaderLayout{16000, 6000, 33 + 16000LL * 6000 * 8, 0}},
        {"a bitmap of 256 and more", Icon(1, 0, 0, bitmap), HeaderLayout{300, 200, 300 * 200 * 4 + 300 * 200 / 8, 0}},
        {"a bitmap its entry sizes", Icon(1, 32, 16, bitmap), HeaderLayout{32, 16, 32 * 16 * 4 + 32 * 16 / 8, 0}},
        {"a picture beyond the file", Icon(1, 0, 0, ""), std::nullopt},
        {"no icon", Icon(3, 0, 0, png), std::nullopt},
    };
    for (const auto& c : cases) {
        const std::string& file = c.file;
        EXPECT_EQ(IconLayout(BytesOf(file), kFile), c.layout) << c.name;
    }
}

} // namespace
