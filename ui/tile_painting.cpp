/*
 * Turns piece numbers into squares of the main form's picture and copies them into the board's
 * tiles. A full redraw takes each cell's piece from gIndex and passes it through PaintCell and
 * DrawPiece to PaintTile, which does the copying. gMainForm must be set before any piece is drawn.
 */
#include "ui/tile_painting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/globals.h"
#include "board/arrangement.h"
#include "ui/form1.h"

namespace {

// Any piece value may arrive; squares this far out are off every picture and
// still safe for rectangle arithmetic.
constexpr std::int64_t kFarOutside = std::int64_t{1} << 30;

int Coordinate(std::int64_t value) { return static_cast<int>(std::clamp(value, -kFarOutside, kFarOutside)); }

} // namespace

void PaintTile(PictureBox& source, PictureBox& target, std::int32_t sourceX, std::int32_t sourceY)
{
    source.SetScaleMode(PictureBox::kScalePixels);
    target.SetScaleMode(PictureBox::kScalePixels);
    target.Cls();
    // Tiles are square: every extent of the copy is the tile's width.
    target.PaintPicture(source.Picture(), 0, 0, target.Width(), target.Width(), sourceX, sourceY, target.Width(),
                        target.Width());
}

void DrawPiece(PictureBox& box, std::int32_t piece)
{
    // Division truncates towards zero, so piece 0 gives row 0 and column -1, a square left of the
    // picture. Piece kTileColumns + 1 gives row 1, column 0. The double keeps piece - 1 from
    // overflowing at the lowest value.
    const auto row = static_cast<std::int64_t>(std::trunc((static_cast<double>(piece) - 1) / kTileColumns));
    const std::int64_t column = piece - kTileColumns * row - 1;
    PaintTile(gMainForm->imgImage, box, Coordinate(column * box.Width()), Coordinate(row * box.Height()));
}

std::string TileTag(std::int32_t cell) { return "p" + std::to_string(cell); }

void PaintCell(std::int32_t cell, std::int32_t piece)
{
    const std::string tag = TileTag(cell);
    // A cell with no matching tag paints nothing.
    gMainForm->picItem.ForEach([&](PictureBox& element) {
        if (element.Tag() == tag)
            DrawPiece(element, piece);
    });
}

void PaintEveryTile(const std::function<std::int32_t(int cell)>& pieceFor)
{
    for (int cell = 1; cell <= kLastCell; ++cell)
        PaintCell(cell, pieceFor(cell));
}

void RedrawTiles()
{
    PaintEveryTile([](int cell) { return gIndex[cell]; });
}
