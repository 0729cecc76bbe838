#pragma once
// What a picture file's header says of decoding it, read before any
// decoding, so that a picture whose decoder would hold too much can be
// refused before it starts. Pure conversions of the file's bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Whether a PNG's header chunk, in head (the file's first 29 bytes or
// more), says its rows come interlaced; true for a head cut shorter.
bool IsInterlacedPng(std::string_view head);

// The bytes of a file from offset on, at most size of them: fewer where the
// file ends. A JPEG's header is read a segment at a time, as far as it goes.
using ByteSource = std::function<std::string(std::int64_t offset, std::size_t size)>;

// The longest header before a JPEG's first scan that is read: its segments
// of metadata hold 64 KB each, and even a picture with a large colour
// profile and notes in several of them stays far below this.
inline constexpr std::int64_t kMostJpegHeaderBytes = 16 * 1024 * 1024;

// The most segments a JPEG may hold from its start to its end. Its decoder
// keeps every comment and application segment in a list that it walks to
// the end for each new one, so a file of a million tiny segments would keep
// it busy for minutes. A camera's photo holds a few dozen; 12 MB of
// metadata in the largest segments there are, some two hundred.
inline constexpr int kMostJpegSegments = 500;

// The bytes a JPEG decoder keeps for the whole picture while it decodes:
// the coefficients of every block where the picture comes in several
// scans, as a progressive JPEG does. None for a picture in one scan,
// decoded a row of blocks at a time, nor for what is no JPEG or breaks off
// before its first scan. Nothing where no scan begins within
// kMostJpegHeaderBytes, or where the file holds more than
// kMostJpegSegments segments before its end, so that neither reading the
// header here nor decoding the picture ever takes long. The segments are
// counted to the file's end marker, past the picture's data.
std::optional<std::int64_t> JpegCoefficientBytes(const ByteSource& bytes);

// A picture's size as its header gives it, and the bytes its reader holds
// beside the picture it decodes into. A side beyond 2^31 - 1 pixels is
// given as that much. Where the header tells where the picture's data ends,
// also the fewest bytes a whole file holds: a reader that fills in what a
// file cut off lacks may report nothing wrong.
struct HeaderLayout {
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t heldBytes = 0;
    std::int64_t leastFileBytes = 0;
    bool operator==(const HeaderLayout&) const = default;
};

// A BMP's size, top-down or bottom-up, and where its pixels end when they
// are stored row by row (uncompressed or in bit fields): each row padded to
// 4 bytes, from the offset its file header gives. Nothing held beside the
// picture. Nothing for what is no BMP of a header Qt's reader knows.
std::optional<HeaderLayout> BmpLayout(const ByteSource& bytes);

// An icon's or a cursor's first picture, the one Qt's reader reads, by its
// own header: a PNG stored in it, or a bitmap whose directory entry gives
// 256 or less on a side, and the header beyond. What its reader holds
// beside: a PNG's bytes, read in whole, and its pixels decoded apart at 4
// bytes a pixel, 8 for 16-bit channels; a bitmap's pixels at 4 bytes and
// its mask at a bit. Nothing for what is no icon or cursor, or whose first
// picture lies outside the file.
std::optional<HeaderLayout> IconLayout(const ByteSource& bytes, std::int64_t fileSize);

// A WebP's canvas, and what its reader holds beside the picture: the whole
// file, which it reads in first, and the decoder's own pixels: 4 bytes a
// pixel for a lossless picture, 5 for a lossy one with an alpha channel
// (decoded apart, then laid out), none for a lossy one without. For an
// animation, also the canvas its frames are composed on, 4 bytes a pixel,
// beside the most that a frame's decoder, or the copy a frame is painted
// through, keeps. Nothing for what is no lossy, lossless or extended WebP.
std::optional<HeaderLayout> WebpLayout(const ByteSource& bytes, std::int64_t fileSize);

// The first picture of a TIFF (classic or BigTIFF, either byte order), and
// what its reader holds beside it: one strip or tile, the largest, decoded,
// and also as stored where it is compressed (no more than the file); and
// where each strip or tile lies, 16 bytes for each. A single uncompressed
// strip is read a few rows at a time. Nothing for what is no TIFF or whose
// first directory is missing, cut off or lacks the picture's size.
std::optional<HeaderLayout> TiffLayout(const ByteSource& bytes, std::int64_t fileSize);
