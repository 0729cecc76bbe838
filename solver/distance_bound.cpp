#include "solver/distance_bound.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <vector>

// Why the bound holds. Every turn is made by a marker in one marker row and
// one marker column, so the turns of a solution, counted by marker row, and
// counted again by marker column, each add up to its length. For each
// marker row the turns it needs are at least:
//  - the pieces that must cross between the two tile rows it joins, since
//    each turn carries one piece down across and one up;
//  - for the top and the bottom marker rows, the fewest turns that bring the
//    edge row's own pieces into place when every other turn is free: then
//    the other tile rows mix freely, and only what the edge row holds
//    counts.
// The same holds for the marker columns with the left and right tile
// columns. A solution read backwards solves the inverse position, so the
// inverse's edge rows bound the same counts. The bound is the larger of the
// two sums, by rows and by columns, raised to the parity every solution
// has.

namespace {

// The fewest turns along an edge line of n cells that put its n own pieces
// in place, for each content of the line: code i < n is the line's own
// piece i, code n any other piece; the content is the number whose base
// n + 1 digits are the codes, cell 0 lowest. A turn at cells i and i + 1
// shifts them one way, pushing one piece out into the free rest of the board
// and taking in any piece from there. A breadth-first search from the
// solved line: 7776 contents for a row of 5, 625 for a column of 4.
std::vector<std::uint8_t> EdgeLineTable(int n)
{
    const int base = n + 1;
    int states = 1;
    for (int i = 0; i < n; ++i)
        states *= base;
    constexpr std::uint8_t kUnknown = 0xff;
    std::vector<std::uint8_t> turns(states, kUnknown);

    std::vector<int> codes(n);
    const auto decode = [&](int state) {
        for (int i = 0; i < n; ++i, state /= base)
            codes[i] = state % base;
    };
    const auto encode = [&](const std::vector<int>& line) {
        int state = 0;
        for (int i = n - 1; i >= 0; --i)
            state = state * base + line[i];
        return state;
    };

    std::vector<int> solved(n);
    for (int i = 0; i < n; ++i)
        solved[i] = i;
    std::deque<int> queue{encode(solved)};
    turns[queue.front()] = 0;
    while (!queue.empty()) {
        const int state = queue.front();
        queue.pop_front();
        decode(state);
        std::vector<bool> inLine(n, false);
        for (int code : codes)
            if (code < n)
                inLine[code] = true;
        // What the rest of the board can give: any piece not in the line.
        std::vector<int> offered{n};
        for (int piece = 0; piece < n; ++piece)
            if (!inLine[piece])
                offered.push_back(piece);
        for (int i = 0; i + 1 < n; ++i)
            for (int taken : offered)
                for (int shift = 0; shift < 2; ++shift) {
                    std::vector<int> line = codes;
                    if (shift == 0) {
                        line[i] = codes[i + 1];
                        line[i + 1] = taken;
                    } else {
                        line[i + 1] = codes[i];
                        line[i] = taken;
                    }
                    const int next = encode(line);
                    if (turns[next] == kUnknown) {
                        turns[next] = static_cast<std::uint8_t>(turns[state] + 1);
                        queue.push_back(next);
                    }
                }
    }
    return turns;
}

enum EdgeLine { kTopRow, kBottomRow, kLeftColumn, kRightColumn, kEdgeLines };

// What each piece adds, in each cell, to the counts the bound reads: the
// crossings it must make between tile rows and between tile columns, and its
// part of each edge line's content code.
struct BoundTables {
    // One count a boundary between neighbouring tile rows, then one a
    // boundary between tile columns; each packed into a field of 5 bits of
    // one word, so that a position's counts are a sum of kCells words.
    static constexpr int kRowFields = kTileRows - 1;
    static constexpr int kFields = kRowFields + kTileColumns - 1;
    static constexpr int kFieldBits = 5;
    // No count exceeds the number of pieces, so none carries into the next.
    static_assert(kCells < (1 << kFieldBits) && kFields * kFieldBits <= 64);
    static constexpr int kLongestLine = std::max(kTileRows, kTileColumns);

    std::vector<std::uint8_t> rowTurns = EdgeLineTable(kTileColumns);
    std::vector<std::uint8_t> columnTurns = EdgeLineTable(kTileRows);
    // crossings[piece][cell]: a count of 1 in the field of each boundary
    // the piece must cross down or right from the cell to its own cell.
    // Counting one direction is enough: as many pieces cross each way.
    std::array<std::array<std::uint64_t, kCells>, kCells> crossings{};
    // Per edge line: its cells, and per cell and piece the part of its code.
    struct Line {
        std::array<std::uint8_t, kLongestLine> cells{};
        int length = 0;
        std::array<std::array<std::uint16_t, kCells>, kLongestLine> code{};
    };
    std::array<Line, kEdgeLines> edges{};

    BoundTables()
    {
        for (int piece = 0; piece < kCells; ++piece)
            for (int cell = 0; cell < kCells; ++cell) {
                std::uint64_t fields = 0;
                for (int r = cell / kTileColumns; r < piece / kTileColumns; ++r)
                    fields += std::uint64_t{1} << (kFieldBits * r);
                for (int c = cell % kTileColumns; c < piece % kTileColumns; ++c)
                    fields += std::uint64_t{1} << (kFieldBits * (kRowFields + c));
                crossings[piece][cell] = fields;
            }
        const int lastRow = kCells - kTileColumns;
        AddEdgeLine(kTopRow, 0, 1, kTileColumns);
        AddEdgeLine(kBottomRow, lastRow, 1, kTileColumns);
        AddEdgeLine(kLeftColumn, 0, kTileColumns, kTileRows);
        AddEdgeLine(kRightColumn, kTileColumns - 1, kTileColumns, kTileRows);
    }

    // The line of cells first, first + step, ...: the pieces whose own cells
    // are the same line, in the same order, are its own.
    void AddEdgeLine(EdgeLine line, int first, int step, int n)
    {
        Line& edge = edges[line];
        edge.length = n;
        int weight = 1;
        for (int i = 0; i < n; ++i, weight *= n + 1) {
            edge.cells[i] = static_cast<std::uint8_t>(first + i * step);
            for (int piece = 0; piece < kCells; ++piece) {
                const int own = piece - first;
                const bool isOwn = own >= 0 && own % step == 0 && own / step < n;
                edge.code[i][piece] = static_cast<std::uint16_t>((isOwn ? own / step : n) * weight);
            }
        }
    }

    // The turns each edge line needs, from one reading of the position: the
    // piece in each cell, or for the inverse, the cell of each piece.
    std::array<int, kEdgeLines> EdgeTurns(const std::array<std::uint8_t, kCells>& at) const
    {
        std::array<int, kEdgeLines> codes{};
        for (int line = 0; line < kEdgeLines; ++line)
            for (int i = 0; i < edges[line].length; ++i)
                codes[line] += edges[line].code[i][at[edges[line].cells[i]]];
        return {rowTurns[codes[kTopRow]], rowTurns[codes[kBottomRow]], columnTurns[codes[kLeftColumn]],
            columnTurns[codes[kRightColumn]]};
    }
};

const BoundTables& Tables()
{
    static const BoundTables tables;
    return tables;
}

} // namespace

int DistanceBound(const Position& position) { return DistanceBound(position, Parity(position)); }

int DistanceBound(const Position& position, int parity)
{
    const BoundTables& tables = Tables();
    std::uint64_t fields = 0;
    for (int piece = 0; piece < kCells; ++piece)
        fields += tables.crossings[piece][position.cell[piece]];
    std::array<int, BoundTables::kFields> crossings{};
    for (int f = 0; f < BoundTables::kFields; ++f)
        crossings[f] = static_cast<int>(fields >> (BoundTables::kFieldBits * f)) & ((1 << BoundTables::kFieldBits) - 1);
    const std::array<int, kEdgeLines> edgeTurns = tables.EdgeTurns(position.piece);
    const std::array<int, kEdgeLines> inverseEdgeTurns = tables.EdgeTurns(position.cell);
    // The turns an edge line needs beyond the crossings its marker row or
    // column makes anyway.
    const auto beyond = [&](int line, int field) {
        return std::max({0, edgeTurns[line] - crossings[field], inverseEdgeTurns[line] - crossings[field]});
    };

    constexpr int kRowFields = BoundTables::kRowFields, kFields = BoundTables::kFields;
    int byRows = beyond(kTopRow, 0) + beyond(kBottomRow, kRowFields - 1);
    for (int f = 0; f < kRowFields; ++f)
        byRows += crossings[f];
    int byColumns = beyond(kLeftColumn, kRowFields) + beyond(kRightColumn, kFields - 1);
    for (int f = kRowFields; f < kFields; ++f)
        byColumns += crossings[f];

    const int bound = std::max(byRows, byColumns);
    return bound + ((bound ^ parity) & 1);
}
