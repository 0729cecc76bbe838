#pragma once
// What Qt's readers hold in memory while they decode a picture, known from
// its header before any decoding, so that a picture whose reading would
// swell the game can be refused before it starts.

#include <QIODevice>
#include <QImageReader>

// Whether the reader, asked for a smaller size, decodes the picture at that
// size as it goes: a JPEG's blocks are decoded at an eighth to the whole of
// their size, and the rows of a PNG of 8-bit colour that is not interlaced
// are averaged as they come. Every other picture is decoded whole first.
// file is the reader's device, left where it was.
bool ReadsReduced(QImageReader& reader, QIODevice& file);

// The bytes a JPEG decoder keeps for the whole picture while it decodes:
// the coefficients of every block where the picture comes in several scans,
// as a progressive JPEG does; none for a picture in one scan, decoded a row
// of blocks at a time, nor for what is no JPEG. file is left where it was.
qint64 JpegCoefficientBytes(QIODevice& file);
