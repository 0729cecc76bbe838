#include "solver/solver_position.h"

#include <algorithm>
#include <vector>

namespace {

using MoveSteps = std::array<TurnStep, 4>;

// Each move's steps with the cells counted from 0, from the board's own
// turn; built on first use, in microseconds.
const std::array<MoveSteps, kMoves>& StepsOfMoves()
{
    static const std::array<MoveSteps, kMoves> steps = [] {
        std::array<MoveSteps, kMoves> all{};
        for (int move = 0; move < kMoves; ++move) {
            const Turn turn = TurnOfMove(move);
            all[move] = TurnSteps(BlockAt(turn.topLeft), turn.clockwise);
            for (TurnStep& step : all[move]) {
                --step.to;
                --step.from;
            }
        }
        return all;
    }();
    return steps;
}

} // namespace

Position SolvedPosition()
{
    Position solved;
    for (int c = 0; c < kCells; ++c)
        solved.piece[c] = solved.cell[c] = static_cast<std::uint8_t>(c);
    return solved;
}

std::optional<Position> PositionOf(const Arrangement& arrangement)
{
    Position position;
    std::array<bool, kCells> seen{};
    for (int c = 0; c < kCells; ++c) {
        const int piece = arrangement[c + 1] - 1;
        if (piece < 0 || piece >= kCells || seen[piece])
            return std::nullopt;
        seen[piece] = true;
        position.piece[c] = static_cast<std::uint8_t>(piece);
        position.cell[piece] = static_cast<std::uint8_t>(c);
    }
    return position;
}

bool IsSolved(const Position& position) { return position == SolvedPosition(); }

int Parity(const Position& position)
{
    // A cycle of n pieces is n - 1 swaps.
    std::array<bool, kCells> seen{};
    int swaps = 0;
    for (int c = 0; c < kCells; ++c)
        for (int at = c; !seen[at]; at = position.piece[at]) {
            seen[at] = true;
            if (at != c)
                ++swaps;
        }
    return swaps & 1;
}

Turn TurnOfMove(int move) { return {BlockOfMarker(static_cast<std::int16_t>(BlockOfMove(move) + 1)), IsClockwise(move)}; }

int MoveOfTurn(const Turn& turn) { return 2 * (MarkerOfBlock(turn.topLeft) - 1) + (turn.clockwise ? 1 : 0); }

void MakeMove(Position& position, int move)
{
    const MoveSteps& steps = StepsOfMoves()[move];
    std::array<std::uint8_t, 4> moving{};
    for (std::size_t i = 0; i < steps.size(); ++i)
        moving[i] = position.piece[steps[i].from];
    for (std::size_t i = 0; i < steps.size(); ++i) {
        position.piece[steps[i].to] = moving[i];
        position.cell[moving[i]] = static_cast<std::uint8_t>(steps[i].to);
    }
}

void CutLoops(const Position& start, std::vector<int>& moves)
{
    // along[j] is the position before moves[j].
    std::vector<Position> along{start};
    std::size_t i = 0;
    while (i < moves.size()) {
        Position next = along.back();
        MakeMove(next, moves[i]);
        const auto seen = std::find(along.begin(), along.end(), next);
        if (seen == along.end()) {
            along.push_back(next);
            ++i;
            continue;
        }
        // Back at along[k]: the moves from there to here go.
        const std::size_t k = static_cast<std::size_t>(seen - along.begin());
        moves.erase(moves.begin() + static_cast<std::ptrdiff_t>(k), moves.begin() + static_cast<std::ptrdiff_t>(i + 1));
        along.resize(k + 1);
        i = k;
    }
}

std::uint64_t HashOf(const Position& position)
{
    // A piece's number takes 5 bits, so the first 12 cells fill one word
    // and the other 8 a second: together they are the whole position, no
    // hash yet.
    constexpr int kPieceBits = 5;
    constexpr int kCellsInFirstWord = 64 / kPieceBits;
    static_assert(kCells < (1 << kPieceBits) && kCells - kCellsInFirstWord <= kCellsInFirstWord);
    std::uint64_t first = 0, second = 0;
    for (int c = 0; c < kCellsInFirstWord; ++c)
        first = first << kPieceBits | position.piece[c];
    for (int c = kCellsInFirstWord; c < kCells; ++c)
        second = second << kPieceBits | position.piece[c];
    // Mixed by multiplying by odd constants (2^64 over the golden ratio,
    // and the multiplier of MurmurHash3's finish), which spread each
    // input bit over the bits above it.
    return (first ^ (second * 0x9e3779b97f4a7c15ULL)) * 0xff51afd7ed558ccdULL;
}
