#include "solver/piece_by_piece.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <unordered_map>

namespace {

constexpr int kLastRow = kTileRows - 1;
// The corner: the last four columns of the last two rows. Its first
// column is placed like the columns before it, the rest by Corner below.
constexpr int kCornerColumns = 4;
constexpr int kCornerCells = 2 * kCornerColumns;
constexpr int kFirstCornerColumn = kTileColumns - kCornerColumns;
static_assert(kFirstCornerColumn >= 0 && kTileRows >= 2);

constexpr int CellAt(int row, int column) { return row * kTileColumns + column; }

// Where each move takes the piece in each cell.
using CellMap = std::array<std::uint8_t, kCells>;
const std::array<CellMap, kMoves>& Destinations()
{
    static const std::array<CellMap, kMoves> destinations = [] {
        std::array<CellMap, kMoves> all{};
        for (int move = 0; move < kMoves; ++move) {
            // Made on the solved position, the move leaves each piece p,
            // from cell p, in its destination.
            Position moved = SolvedPosition();
            MakeMove(moved, move);
            all[move] = moved.cell;
        }
        return all;
    }();
    return destinations;
}

// The pieces placed one or two at a time, in order; piece p belongs in
// cell p. A row's last cell lies in no block clear of the cells placed
// before it, so the last two of each row go in together; in the last two
// rows, each column's two.
std::vector<std::vector<int>> Placings()
{
    std::vector<std::vector<int>> placings;
    for (int row = 0; row + 1 < kLastRow; ++row) {
        for (int column = 0; column + 2 < kTileColumns; ++column)
            placings.push_back({CellAt(row, column)});
        placings.push_back({CellAt(row, kTileColumns - 2), CellAt(row, kTileColumns - 1)});
    }
    for (int column = 0; column <= kFirstCornerColumn; ++column)
        placings.push_back({CellAt(kLastRow - 1, column), CellAt(kLastRow, column)});
    return placings;
}

// The fewest moves, by blocks clear of the placed cells, that bring one or
// two pieces to their own cells: a breadth-first search over where they
// are, coded as the first one's cell plus kCells times the second's.
std::vector<int> PlacingMoves(const Position& position, const std::vector<int>& pieces, const std::array<bool, kCells>& placed)
{
    const std::array<CellMap, kMoves>& destinations = Destinations();
    std::vector<int> clearMoves;
    for (int move = 0; move < kMoves; ++move) {
        bool clear = true;
        for (int cell = 0; cell < kCells; ++cell)
            clear = clear && (destinations[move][cell] == cell || !placed[cell]);
        if (clear)
            clearMoves.push_back(move);
    }
    const auto code = [&](int first, int second) { return first + kCells * second; };
    const bool two = pieces.size() == 2;
    const int start = code(position.cell[pieces[0]], two ? position.cell[pieces[1]] : 0);
    const int goal = code(pieces[0], two ? pieces[1] : 0);

    constexpr int kPlaces = kCells * kCells;
    std::array<std::int16_t, kPlaces> cameFrom;
    std::array<std::int8_t, kPlaces> cameBy{};
    cameFrom.fill(-1);
    cameFrom[start] = static_cast<std::int16_t>(start);
    std::array<std::int16_t, kPlaces> queue{};
    int head = 0, tail = 0;
    queue[tail++] = static_cast<std::int16_t>(start);
    while (head < tail && cameFrom[goal] < 0) {
        const int at = queue[head++];
        for (int move : clearMoves) {
            const CellMap& to = destinations[move];
            const int next = code(to[at % kCells], two ? to[at / kCells] : 0);
            if (cameFrom[next] < 0) {
                cameFrom[next] = static_cast<std::int16_t>(at);
                cameBy[next] = static_cast<std::int8_t>(move);
                queue[tail++] = static_cast<std::int16_t>(next);
            }
        }
    }
    std::vector<int> way;
    for (int at = goal; at != start; at = cameFrom[at])
        way.push_back(cameBy[at]);
    std::reverse(way.begin(), way.end());
    return way;
}

// The last corner: the last four columns of the last two rows, eight
// cells counted in it row by row, and the moves of its three blocks. An
// order of its pieces is coded in 3 bits a cell, the piece each holds
// counted the same way.
//
// With its first column placed, the two blocks right of it reach only 120
// of the 720 orders of their six pieces. So the table of those 120 (each
// with its move nearer the pieces in order) is joined by a fixer for each
// of the five other sixths: a way of all three blocks that leaves the
// first column as it was and brings those orders among the 120. Both are
// found on first use by breadth-first searches from the pieces in order,
// in well under a millisecond.
class Corner {
public:
    static const Corner& Get()
    {
        static const Corner corner;
        return corner;
    }

    // The moves that put the corner's pieces in order, once every other
    // piece, its first column's two included, is in place.
    std::vector<int> Moves(const Position& position) const
    {
        Order order{};
        for (int i = 0; i < kCornerCells; ++i)
            order[i] = IndexOf(position.piece[CellOf(i)]);
        std::vector<int> moves;
        for (const std::vector<int>& fixer : fixers_) {
            Order fixed = order;
            for (int move : fixer)
                fixed = Moved(fixed, move);
            if (!rightNearer_.contains(Code(fixed)))
                continue;
            for (int move : fixer)
                moves.push_back(moves_[move]);
            for (Order at = fixed; Code(at) != kSolved;) {
                const int move = rightNearer_.at(Code(at));
                moves.push_back(moves_[move]);
                at = Moved(at, move);
            }
            break;
        }
        return moves;
    }

private:
    using Order = std::array<std::uint8_t, kCornerCells>;
    static constexpr int kCornerMoves = 2 * (kCornerColumns - 1);
    // The moves of the two blocks right of the first column.
    static constexpr int kFirstRightMove = 2;
    static constexpr int kRightOrders = 720; // 6!
    static constexpr int kCodeBits = 3;
    static_assert(kCornerCells <= 1 << kCodeBits);
    static constexpr std::uint32_t kSolved = [] {
        std::uint32_t code = 0;
        for (int i = kCornerCells - 1; i >= 0; --i)
            code = code << kCodeBits | static_cast<std::uint32_t>(i);
        return code;
    }();

    Corner()
    {
        for (int block = 0; block < kCornerColumns - 1; ++block)
            for (int clockwise = 0; clockwise < 2; ++clockwise) {
                // Reversed, a move is the same block the other way: i ^ 1.
                const int i = 2 * block + clockwise;
                // The board numbers its cells from 1.
                moves_[i] = MoveOfTurn({static_cast<std::int16_t>(CellOf(block) + 1), clockwise == 1});
                for (int from = 0; from < kCornerCells; ++from)
                    into_[i][from] = IndexOf(Destinations()[moves_[i]][CellOf(from)]);
            }
        Order solved{};
        for (int i = 0; i < kCornerCells; ++i)
            solved[i] = static_cast<std::uint8_t>(i);

        std::deque<Order> queue{solved};
        rightNearer_.emplace(kSolved, 0);
        for (; !queue.empty(); queue.pop_front())
            for (int move = kFirstRightMove; move < kCornerMoves; ++move) {
                const Order next = Moved(queue.front(), move);
                if (rightNearer_.emplace(Code(next), move ^ 1).second)
                    queue.push_back(next);
            }

        // The fixers: a way to each order, by all three blocks, that leaves
        // the first column in place where no fixer yet brings it among the
        // 120; that way taken back brings its whole sixth there.
        fixers_.push_back({});
        struct Step {
            std::uint32_t from;
            int move;
        };
        std::unordered_map<std::uint32_t, Step> cameFrom{{kSolved, {kSolved, 0}}};
        queue = {solved};
        for (; fixers_.size() * rightNearer_.size() < kRightOrders; queue.pop_front())
            for (int move = 0; move < kCornerMoves; ++move) {
                const Order next = Moved(queue.front(), move);
                if (!cameFrom.emplace(Code(next), Step{Code(queue.front()), move}).second)
                    continue;
                queue.push_back(next);
                if (next[0] != 0 || next[kCornerColumns] != kCornerColumns || Fixes(next))
                    continue;
                std::vector<int> fixer;
                for (std::uint32_t at = Code(next); at != kSolved; at = cameFrom.at(at).from)
                    fixer.push_back(cameFrom.at(at).move ^ 1);
                fixers_.push_back(fixer);
            }
    }

    // Whether a fixer brings the order among the 120.
    bool Fixes(Order order) const
    {
        for (const std::vector<int>& fixer : fixers_) {
            Order fixed = order;
            for (int move : fixer)
                fixed = Moved(fixed, move);
            if (rightNearer_.contains(Code(fixed)))
                return true;
        }
        return false;
    }

    static int CellOf(int index) { return CellAt(kLastRow - 1 + index / kCornerColumns, kFirstCornerColumn + index % kCornerColumns); }
    // A cell's index in the corner, which is also that of the piece that
    // belongs there.
    static std::uint8_t IndexOf(int cell)
    {
        const int row = cell / kTileColumns - (kLastRow - 1), column = cell % kTileColumns - kFirstCornerColumn;
        return static_cast<std::uint8_t>(row * kCornerColumns + column);
    }

    static std::uint32_t Code(const Order& order)
    {
        std::uint32_t code = 0;
        for (int i = kCornerCells - 1; i >= 0; --i)
            code = code << kCodeBits | order[i];
        return code;
    }
    Order Moved(const Order& order, int move) const
    {
        Order moved{};
        for (int i = 0; i < kCornerCells; ++i)
            moved[into_[move][i]] = order[i];
        return moved;
    }

    std::array<int, kCornerMoves> moves_{};
    // into_[move][i]: the index the move takes the piece at index i to.
    std::array<Order, kCornerMoves> into_{};
    // The 120 orders of the right blocks, each with its move nearer.
    std::unordered_map<std::uint32_t, int> rightNearer_;
    std::vector<std::vector<int>> fixers_;
};

} // namespace

std::vector<int> PieceByPieceSolution(const Position& start)
{
    static const std::vector<std::vector<int>> placings = Placings();
    Position position = start;
    std::array<bool, kCells> placed{};
    std::vector<int> solution;
    for (const std::vector<int>& pieces : placings) {
        for (int move : PlacingMoves(position, pieces, placed)) {
            MakeMove(position, move);
            solution.push_back(move);
        }
        for (int piece : pieces)
            placed[piece] = true;
    }
    for (int move : Corner::Get().Moves(position)) {
        MakeMove(position, move);
        solution.push_back(move);
    }
    return solution;
}
