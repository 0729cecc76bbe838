#pragma once
// A position as the solver sees it: the piece in each cell and the cell of
// each piece, both counted from 0, and the 24 turns as moves. Move
// 2 x (marker - 1) turns that marker's block anti-clockwise, the move after
// it clockwise; each moves its pieces as the board's own turn does.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board/arrangement.h"
#include "board/block.h"

constexpr int kCells = kLastCell;
constexpr int kBoardColumns = 5;
constexpr int kMoves = 24;

struct Position {
    std::array<std::uint8_t, kCells> piece{};
    std::array<std::uint8_t, kCells> cell{};
    bool operator==(const Position&) const = default;
};

Position SolvedPosition();
// The arrangement's cells 1 to 20 as a position; nothing unless they hold
// the pieces 1 to 20 once each.
std::optional<Position> PositionOf(const Arrangement& arrangement);
bool IsSolved(const Position& position);
// 1 when the pieces are an odd permutation of the solved order, else 0.
// Every turn is a 4-cycle, an odd permutation, so every solution's length
// has this parity.
int Parity(const Position& position);

// The marker's block (0 to 11) a move turns, and whether clockwise.
constexpr int BlockOfMove(int move) { return move / 2; }
constexpr bool IsClockwise(int move) { return (move & 1) != 0; }
constexpr int ReverseOf(int move) { return move ^ 1; }
Turn TurnOfMove(int move);

void Make(Position& position, int move);
// Cuts out every stretch of moves from start that comes back to a position
// passed before, such as a move and its reverse where two searches' ways
// meet: shorter, and a player who follows them never passes a position
// twice.
void CutLoops(const Position& start, std::vector<int>& moves);
int MoveOfTurn(const Turn& turn);
