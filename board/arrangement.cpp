/*
 * Keeps the board in two global tables, the current arrangement and the start layout, which are
 * copied into each other, turned a block at a time and compared with the solved order. The loops
 * begin at cell 1, so entry 0 changes only when a saved board is restored whole. Markers and
 * blocks convert through row and column because a marker row is one shorter than a tile row.
 */
#include "board/arrangement.h"

#include "board/block.h"

Arrangement gIndex{};
Arrangement gStartupIndex{};

namespace {

constexpr int kFirstCell = 1;

void ResetToSolved(Arrangement& table)
{
    for (int c = kFirstCell; c <= kLastCell; ++c)
        table[c] = static_cast<std::int16_t>(c);
}

void CopyCells(const Arrangement& from, Arrangement& to)
{
    for (int c = kFirstCell; c <= kLastCell; ++c)
        to[c] = from[c];
}

} // namespace

void ResetIndex() { ResetToSolved(gIndex); }
void ResetStartupIndex() { ResetToSolved(gStartupIndex); }
void FillMissingStartLayout()
{
    for (int c = kFirstCell; c <= kLastCell; ++c)
        if (gStartupIndex[c] != 0)
            return;
    ResetStartupIndex();
}

void SaveStartLayout() { CopyCells(gIndex, gStartupIndex); }
void RestoreStartLayout() { CopyCells(gStartupIndex, gIndex); }

void RestoreSavedBoard(const Arrangement& index, const Arrangement& startLayout)
{
    gIndex = index;
    gStartupIndex = startLayout;
}

std::int16_t BlockOfMarker(std::int16_t m)
{
    // Marker row i and column j sit on the corner below and right of cell (i, j).
    const int row = (m - 1) / kMarkerColumns + 1;
    // Marker 12 gives row 3 and column 4, so its block starts at cell 14.
    const int column = m - (row - 1) * kMarkerColumns;
    return static_cast<std::int16_t>((row - 1) * kTileColumns + column);
}

// Undoes BlockOfMarker, but only for a cell that starts a block: cell 5 would give marker 5, whose
// block starts at cell 6.
std::int16_t MarkerOfBlock(std::int16_t tl)
{
    const int row = (tl - 1) / kTileColumns + 1;
    const int column = tl - (row - 1) * kTileColumns;
    return static_cast<std::int16_t>((row - 1) * kMarkerColumns + column);
}

void TurnBlock(std::int16_t tl, std::int16_t tr, std::int16_t bl, std::int16_t br, bool clockwise)
{
    // Every step reads the pieces from before the turn.
    const Arrangement before = gIndex;
    for (const TurnStep& step : TurnSteps({tl, tr, bl, br}, clockwise))
        gIndex[step.to] = before[step.from];
}

bool IsSolved()
{
    for (int c = kFirstCell; c <= kLastCell; ++c)
        if (gIndex[c] != c)
            return false;
    return true;
}
