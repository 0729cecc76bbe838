#pragma once
// A position as the solver sees it, and the moves between positions.
//
// A position holds the board twice: the piece in each cell, and the cell
// of each piece, both counted from 0 (cell c here is the board's cell
// c + 1, and piece p belongs in cell p). A move changes both; the bound
// reads where each piece is, and the moves what each cell holds.
//
// The turns are moves 0 to kMoves - 1: move 2 x (marker - 1) turns that
// marker's block anti-clockwise, the move after it clockwise, each moving
// its pieces as the board's own turn does (board/block.h).

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/arrangement.h"
#include "board/block.h"
#include "board/board_shape.h"

// Cells, and pieces, counted from 0.
constexpr int kCells = kLastCell;
// Each marker turns its block either way.
constexpr int kMoves = 2 * kLastMarker;

struct Position {
    std::array<std::uint8_t, kCells> piece{};
    std::array<std::uint8_t, kCells> cell{};
    bool operator==(const Position&) const = default;
};

Position SolvedPosition();
// The arrangement's cells 1 to kLastCell as a position; nothing unless they
// hold the pieces 1 to kLastCell once each.
std::optional<Position> PositionOf(const Arrangement& arrangement);
bool IsSolved(const Position& position);
// 1 when the pieces are an odd permutation of the solved order, else 0.
// Every turn is a 4-cycle, an odd permutation, so every solution's length
// has this parity.
int Parity(const Position& position);

// The block a move turns, numbered from 0 as the markers are from 1, and
// whether clockwise.
constexpr int BlockOfMove(int move) { return move / 2; }
constexpr bool IsClockwise(int move) { return (move & 1) != 0; }
constexpr int ReverseOf(int move) { return move ^ 1; }
Turn TurnOfMove(int move);
int MoveOfTurn(const Turn& turn);

void MakeMove(Position& position, int move);
// Cuts out every stretch of moves from start that comes back to a position
// passed before, such as a move and its reverse where two searches' ways
// meet: shorter, and a player who follows them never passes a position
// twice.
void CutLoops(const Position& start, std::vector<int>& moves);

// A 64-bit hash of the pieces' places, for the solver's tables of
// positions. Two positions may share one, rarely; the tables say what that
// costs them.
std::uint64_t HashOf(const Position& position);
