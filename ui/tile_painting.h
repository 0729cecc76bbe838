#pragma once
// Painting the board: each tile shows one 75 x 75 square of the current
// picture, the piece that its cell holds.

#include <cstdint>
#include <functional>
#include <string>

class PictureBox;

// Clears target, then copies the square of source's picture whose top-left
// is (sourceX, sourceY) and whose side is target's width into it.
void PaintTile(PictureBox& source, PictureBox& target, std::int32_t sourceX, std::int32_t sourceY);

// Paints piece into box at once: piece p is the square in column
// (p - 1) mod kTileColumns and row (p - 1) div kTileColumns of the picture,
// any other value the square the same arithmetic reaches. Squares outside
// the picture stay clear.
void DrawPiece(PictureBox& box, std::int32_t piece);

// The tag of cell's tile: "p" and the cell number.
std::string TileTag(std::int32_t cell);

// Paints piece into the tile of cell: every element of picItem tagged "p"
// and the cell number, in the array's order.
void PaintCell(std::int32_t cell, std::int32_t piece);

// Paints into the tile of every cell the piece that pieceFor gives for it.
void PaintEveryTile(const std::function<std::int32_t(int cell)>& pieceFor);

// Paints every tile from the current arrangement.
void RedrawTiles();
