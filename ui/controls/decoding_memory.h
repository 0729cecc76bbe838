#pragma once
// What Qt's readers hold in memory while they decode a picture, known from
// its header before any decoding, so that a picture whose reading would
// swell the game can be refused before it starts.

#include <cstdint>
#include <optional>

#include <QIODevice>
#include <QImageReader>
#include <QSize>

// Whether the reader, asked for a smaller size, decodes the picture at that
// size as it goes: a JPEG's blocks are decoded at an eighth to the whole of
// their size, and the rows of a PNG of 8-bit colour that is not interlaced
// are averaged as they come. Every other picture is decoded whole first.
// file is the reader's device, left where it was.
bool ReadsReduced(QImageReader& reader, QIODevice& file);

// What a reader holds while it decodes, beside the picture it decodes into,
// and the picture's size where it was read here from the header; and the
// fewest bytes a whole file of it holds, where the header tells.
struct DecodingMemory {
    std::int64_t heldBytes = 0;
    std::optional<QSize> size;
    std::int64_t leastFileBytes = 0;
};

// The DecodingMemory of the picture in file in this format (as
// QImageReader::format() names it): a JPEG's coefficients
// (JpegCoefficientBytes), the layout of a WebP, a TIFF, a BMP or an icon or
// cursor (WebpLayout, TiffLayout, BmpLayout, IconLayout), nothing held for
// any other format. Nothing where the header says no picture of its
// format or takes too long to read. file is left where it was.
std::optional<DecodingMemory> DecodingMemoryOf(const QByteArray& format, QIODevice& file);
