#pragma once
// Pictures for the window tests, and the squares of them the tiles show.

#include <ostream>

#include <QImage>

#include "board/board_shape.h"

// Keeps failure messages readable: a size, not every byte. Seen by every
// test that compares pictures, so all of them print pictures alike.
inline void PrintTo(const QImage& image, std::ostream* out)
{
    *out << image.width() << " x " << image.height() << " picture";
}

inline constexpr int kSide = 75;

// A picture in which every pixel has a colour of its own, so a box shows
// exactly the part of it that it should or fails. The high bit of blue keeps
// every pixel apart from a box's plain background.
inline QImage PositionPicture(int width = kTileColumns * kSide, int height = kTileRows * kSide)
{
    QImage picture(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.setPixel(x, y, qRgb(x & 0xff, y & 0xff, ((x >> 8) << 4) | (y >> 8) | 0x80));
    return picture;
}

// The 75 x 75 square of a picture whose top-left is (x, y).
inline QImage Square(const QImage& picture, int x, int y) { return picture.copy(x, y, kSide, kSide); }

// Piece p's square of a picture: the column and row of cell p.
inline QImage PieceSquare(const QImage& picture, int piece)
{
    return Square(picture, kSide * ((piece - 1) % kTileColumns), kSide * ((piece - 1) / kTileColumns));
}
