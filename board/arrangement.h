#pragma once
// The board's cells and markers are numbered as board/board_shape.h says.
// An arrangement says which picture piece each cell shows; piece p belongs
// in cell p. Entry 0 of a table belongs to no cell.

#include <array>
#include <cstdint>

#include "board/board_shape.h"

using Arrangement = std::array<std::int16_t, kLastCell + 1>;

// The current arrangement, and the start layout of the last shuffle (used to
// restart that game). Both are all zeros until something fills them.
extern Arrangement gIndex;
extern Arrangement gStartupIndex;

// Cells 1 to 20 of gIndex take the solved order.
void ResetIndex();
// Cells 1 to 20 of gStartupIndex take the solved order.
void ResetStartupIndex();
// gStartupIndex takes the solved order when it holds no start layout (every
// cell 1 to 20 is 0): a first run, or a settings file without one.
void FillMissingStartLayout();
// gStartupIndex := gIndex, cells 1 to 20.
void SaveStartLayout();
// gIndex := gStartupIndex, cells 1 to 20.
void RestoreStartLayout();
// Both tables as a saved game brought them back, entry 0 included.
void RestoreSavedBoard(const Arrangement& index, const Arrangement& startLayout);

// The top-left cell of marker m's block (see BlockAt in board/block.h).
std::int16_t BlockOfMarker(std::int16_t m);
// The marker of the block whose top-left cell is tl.
std::int16_t MarkerOfBlock(std::int16_t tl);

// Turns the four gIndex entries of one block by one step, as TurnSteps
// orders it: anti-clockwise unless clockwise is set. Nothing else changes.
void TurnBlock(std::int16_t tl, std::int16_t tr, std::int16_t bl, std::int16_t br, bool clockwise);

// True when every cell 1 to 20 of gIndex holds its own piece.
bool IsSolved();
