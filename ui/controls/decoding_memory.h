#pragma once
// What Qt's readers hold in memory while they decode a picture, known from
// its header before any decoding, so that a picture whose reading would
// swell the game can be refused before it starts.

#include <cstdint>
#include <optional>

#include <QIODevice>
#include <QImageReader>

// Whether the reader, asked for a smaller size, decodes the picture at that
// size as it goes: a JPEG's blocks are decoded at an eighth to the whole of
// their size, and the rows of a PNG of 8-bit colour that is not interlaced
// are averaged as they come. Every other picture is decoded whole first.
// file is the reader's device, left where it was.
bool ReadsReduced(QImageReader& reader, QIODevice& file);

// JpegCoefficientBytes of the picture in file, which is left where it was.
std::optional<std::int64_t> JpegCoefficientBytesOf(QIODevice& file);
