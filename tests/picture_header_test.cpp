#include <gtest/gtest.h>

#include <string>

#include "files/picture_header.h"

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

std::optional<std::int64_t> KeptFor(const std::string& file)
{
    return JpegCoefficientBytes([&file](std::int64_t offset, std::size_t size) {
        return static_cast<std::size_t>(offset) < file.size() ? file.substr(static_cast<std::size_t>(offset), size)
                                                              : std::string();
    });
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

} // namespace
