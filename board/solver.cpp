#include "board/solver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <thread>

#include "board/distance_bound.h"
#include "board/near_positions.h"
#include "board/solver_position.h"

namespace {

constexpr int kMarkerColumns = kBoardColumns - 1;

// Two markers' blocks share no cell, so their turns can be made in either
// order with the same result.
bool Apart(int blockA, int blockB)
{
    return std::abs(blockA / kMarkerColumns - blockB / kMarkerColumns) > 1 ||
        std::abs(blockA % kMarkerColumns - blockB % kMarkerColumns) > 1;
}

// Whether a search need not try move after the moves before it, since a
// sequence no longer does as much: the reverse of the last move; a third
// turn the same way, or a second clockwise (two turns either way are the
// same); or a block apart from the last one's with a lower number, which
// the other order tries.
bool Redundant(int move, int last, bool lastTwice)
{
    if (last < 0)
        return false;
    const int block = BlockOfMove(move), lastBlock = BlockOfMove(last);
    if (block == lastBlock)
        return move != last || IsClockwise(move) || lastTwice;
    return block < lastBlock && Apart(block, lastBlock);
}

bool ShouldStop(const SearchLimits& limits)
{
    return limits.stop.stop_requested() || SolverClock::now() >= limits.deadline;
}

std::vector<Turn> TurnsOf(const std::vector<int>& moves)
{
    std::vector<Turn> turns;
    turns.reserve(moves.size());
    for (int move : moves)
        turns.push_back(TurnOfMove(move));
    return turns;
}

// The distance bound, made exact near the solution: the distance when the
// position is in the table of near positions, and more than the table's
// depth when it is not.
struct NearBound {
    int bound;
    bool exact;
};

NearBound BoundOf(const Position& position, int parity, const NearPositions& near)
{
    const int bound = DistanceBound(position, parity);
    if (bound > NearPositions::kDepth)
        return {bound, false};
    if (const std::optional<int> distance = near.DistanceOf(position))
        return {*distance, true};
    constexpr int kBeyond = NearPositions::kDepth + 1;
    return {kBeyond + ((kBeyond ^ parity) & 1), false};
}

// Appends to moves the moves that bring a near position to the solution,
// read from the table; false, with moves as they were, when the table's
// way does not end on the solution.
bool FinishNear(Position position, int distance, const NearPositions& near, std::vector<int>& moves)
{
    const std::size_t made = moves.size();
    for (; distance > 0; --distance) {
        const std::optional<int> move = near.MoveNearer(position, distance);
        if (!move)
            break;
        Make(position, *move);
        moves.push_back(*move);
    }
    if (IsSolved(position))
        return true;
    moves.resize(made);
    return false;
}

// Iterative deepening: a depth-first search for a solution of a given
// length, pruned by the distance bound.
class DepthSearch {
public:
    DepthSearch(const Position& start, const SearchLimits& limits) : start_(start), limits_(limits) {}

    // Looks for a solution of this many turns, or fewer; true when found,
    // its moves in Moves(). False when there is none or the search stopped.
    bool Find(int length)
    {
        position_ = start_;
        parity_ = Parity(start_);
        moves_.clear();
        return Descend(length, -1, false);
    }
    bool Stopped() const { return stopped_; }
    const std::vector<int>& Moves() const { return moves_; }

private:
    bool Descend(int left, int last, bool lastTwice)
    {
        const NearBound bound = BoundOf(position_, parity_, near_);
        if (bound.bound > left)
            return false;
        if (bound.exact)
            return FinishNear(position_, bound.bound, near_, moves_);
        // Reading the clock every few thousand positions costs nothing.
        if ((++visited_ & 0xfff) == 0 && ShouldStop(limits_))
            stopped_ = true;
        if (stopped_)
            return false;
        for (int move = 0; move < kMoves; ++move) {
            if (Redundant(move, last, lastTwice))
                continue;
            Make(position_, move);
            parity_ ^= 1;
            moves_.push_back(move);
            if (Descend(left - 1, move, move == last))
                return true;
            moves_.pop_back();
            parity_ ^= 1;
            Make(position_, ReverseOf(move));
        }
        return false;
    }

    Position start_;
    SearchLimits limits_;
    const NearPositions& near_ = NearPositions::Table();
    Position position_;
    int parity_ = 0;
    std::vector<int> moves_;
    std::uint32_t visited_ = 0;
    bool stopped_ = false;
};

// The positions of one level of a search, to take each once: a table of
// their hashes, open addressed. A position whose hash another one shares is
// taken as seen; that rare loss costs a search no more than a longer path.
class SeenPositions {
public:
    explicit SeenPositions(std::size_t atMost)
    {
        std::size_t size = 1;
        while (size < 2 * atMost)
            size *= 2;
        hashes_.assign(size, 0);
    }
    void Clear() { std::fill(hashes_.begin(), hashes_.end(), 0); }
    // False when the position was seen already.
    bool Insert(const Position& position)
    {
        const std::uint64_t hash = HashOf(position) | 1;
        for (std::size_t at = hash & (hashes_.size() - 1);; at = (at + 1) & (hashes_.size() - 1)) {
            if (hashes_[at] == hash)
                return false;
            if (hashes_[at] == 0) {
                hashes_[at] = hash;
                return true;
            }
        }
    }

private:
    std::vector<std::uint64_t> hashes_;
};

// The pieces' distances from their own cells, in steps between neighbours,
// summed: between positions of one distance bound, the lower tends to be
// nearer.
int Spread(const Position& position)
{
    static const auto steps = [] {
        std::array<std::array<std::uint8_t, kCells>, kCells> table{};
        for (int piece = 0; piece < kCells; ++piece)
            for (int cell = 0; cell < kCells; ++cell)
                table[piece][cell] = static_cast<std::uint8_t>(std::abs(piece / kBoardColumns - cell / kBoardColumns) +
                    std::abs(piece % kBoardColumns - cell % kBoardColumns));
        return table;
    }();
    int spread = 0;
    for (int piece = 0; piece < kCells; ++piece)
        spread += steps[piece][position.cell[piece]];
    return spread;
}

// A beam search: level by level from the start, only the width positions
// nearest the solution by the distance bound, then the spread, go on. Fast and good, not
// always the shortest; nothing when it stopped or found none within
// maxLength turns.
std::optional<std::vector<int>> BeamSolution(const Position& start, std::size_t width, int maxLength, const SearchLimits& limits)
{
    // Each level keeps the way back to the one before, and the last level
    // its positions as well.
    struct Step {
        std::int32_t parent;
        std::int8_t move;
    };
    struct Node {
        Position position;
        Step step;
        bool twice;
        std::uint16_t rank;
    };
    std::vector<std::vector<Step>> steps;
    std::vector<Node> level{{start, {-1, -1}, false, 0}};
    SeenPositions seen(width * kMoves);
    const NearPositions& near = NearPositions::Table();
    int parity = Parity(start);

    // The moves to a node of the last level, and then move.
    const auto movesTo = [&](std::int32_t index, int move) {
        std::vector<int> moves(steps.size() + 1);
        moves.back() = move;
        for (std::size_t depth = steps.size(); depth > 0; --depth) {
            moves[depth - 1] = steps[depth - 1][index].move;
            index = steps[depth - 1][index].parent;
        }
        return moves;
    };

    for (int length = 1; length <= maxLength; ++length) {
        if (ShouldStop(limits))
            return std::nullopt;
        parity ^= 1;
        seen.Clear();
        std::vector<Node> next;
        next.reserve(level.size() * kMoves);
        for (std::size_t i = 0; i < level.size(); ++i) {
            // A wide level takes milliseconds: a stop is seen within it.
            if (i % 64 == 63 && ShouldStop(limits))
                return std::nullopt;
            for (int move = 0; move < kMoves; ++move) {
                const Node& from = level[i];
                if (Redundant(move, from.step.move, from.twice))
                    continue;
                Position position = from.position;
                Make(position, move);
                if (!seen.Insert(position))
                    continue;
                const NearBound bound = BoundOf(position, parity, near);
                if (bound.exact) {
                    std::vector<int> moves = movesTo(static_cast<std::int32_t>(i), move);
                    if (FinishNear(position, bound.bound, near, moves))
                        return moves;
                }
                constexpr int kMostSpread = 256;
                next.push_back({position, {static_cast<std::int32_t>(i), static_cast<std::int8_t>(move)},
                    move == from.step.move, static_cast<std::uint16_t>(bound.bound * kMostSpread + Spread(position))});
            }
        }
        if (next.empty())
            return std::nullopt;
        if (next.size() > width) {
            std::nth_element(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(width), next.end(),
                [](const Node& a, const Node& b) { return a.rank < b.rank; });
            next.resize(width);
        }
        // The positions before these are no longer needed, only the way.
        std::vector<Step>& way = steps.emplace_back();
        way.reserve(next.size());
        for (const Node& node : next)
            way.push_back(node.step);
        level.assign(next.begin(), next.end());
    }
    return std::nullopt;
}

// The position whose solutions are the ways from `from` to `to`: each piece
// named by the cell it has in `to`.
Position Relative(const Position& from, const Position& to)
{
    Position relative;
    for (int c = 0; c < kCells; ++c) {
        relative.piece[c] = to.cell[from.piece[c]];
        relative.cell[relative.piece[c]] = static_cast<std::uint8_t>(c);
    }
    return relative;
}

// Shortens a solution a stretch at a time: each stretch of this many turns
// between two of its positions gives way to the shortest way between them.
// False when the limits stopped it.
bool ShortenStretches(const Position& start, std::vector<int>& moves, int stretch, const SearchLimits& limits)
{
    for (std::size_t from = 0; from + stretch <= moves.size(); ++from) {
        Position at = start, to;
        for (std::size_t i = 0; i < from; ++i)
            Make(at, moves[i]);
        to = at;
        for (std::size_t i = from; i < from + stretch; ++i)
            Make(to, moves[i]);
        const Position relative = Relative(at, to);
        DepthSearch search(relative, limits);
        for (int length = DistanceBound(relative); length < stretch; length += 2) {
            if (search.Find(length)) {
                const auto first = moves.begin() + static_cast<std::ptrdiff_t>(from);
                moves.erase(first, first + stretch);
                moves.insert(moves.begin() + static_cast<std::ptrdiff_t>(from), search.Moves().begin(), search.Moves().end());
                break;
            }
            if (search.Stopped())
                return false;
        }
    }
    return true;
}

// Shortens a solution by stretches, short ones first since they take little
// time, while the limits allow.
void Shorten(const Position& start, std::vector<int>& moves, const SearchLimits& limits)
{
    constexpr int kShortest = 12, kLongest = 16;
    for (int stretch = kShortest; stretch <= kLongest; stretch += 2)
        if (!ShortenStretches(start, moves, stretch, limits))
            return;
}

} // namespace

void PrepareSolver()
{
    NearPositions::Table();
    DistanceBound(SolvedPosition());
    // And a first search of a far position, briefly: its threads' first
    // allocations and pages are paid here, not by the first hint.
    Arrangement far{};
    for (int c = 1; c <= kCells; ++c)
        far[c] = static_cast<std::int16_t>(kCells + 1 - c);
    SolutionWithin(far, {SolverClock::now() + std::chrono::milliseconds(20), {}});
}

std::optional<Solution> ShortestSolution(const Arrangement& arrangement, const SearchLimits& limits)
{
    const std::optional<Position> start = PositionOf(arrangement);
    if (!start)
        return std::nullopt;
    DepthSearch search(*start, limits);
    for (int length = DistanceBound(*start);; length += 2) {
        if (search.Find(length))
            return Solution{TurnsOf(search.Moves()), true};
        if (search.Stopped())
            return std::nullopt;
    }
}

std::optional<Solution> SolutionWithin(const Arrangement& arrangement, const SearchLimits& limits)
{
    const std::optional<Position> start = PositionOf(arrangement);
    if (!start)
        return std::nullopt;

    // Two searches side by side: a beam search for a good solution at once,
    // and iterative deepening for the shortest, which needs no more than the
    // beam's length to prove it the shortest.
    std::optional<std::vector<int>> beamMoves;
    std::atomic<int> beamLength{std::numeric_limits<int>::max()};
    std::optional<std::vector<int>> shortest;
    bool proven = false;
    {
        std::jthread beam([&](std::stop_token stop) {
            // A narrow beam stops only when asked to, so that there is a
            // solution however late; a wide one then does better on time.
            constexpr std::size_t kNarrow = 32, kWide = 1000;
            constexpr int kLongest = 200;
            beamMoves = BeamSolution(*start, kNarrow, kLongest, {SolverClock::time_point::max(), stop});
            if (!beamMoves)
                return;
            CutLoops(*start, *beamMoves);
            beamLength = static_cast<int>(beamMoves->size());
            if (std::optional<std::vector<int>> wide = BeamSolution(*start, kWide, static_cast<int>(beamMoves->size()) - 1, {limits.deadline, stop}))
                beamMoves = std::move(wide);
            CutLoops(*start, *beamMoves);
            beamLength = static_cast<int>(beamMoves->size());
            Shorten(*start, *beamMoves, {limits.deadline, stop});
            CutLoops(*start, *beamMoves);
            beamLength = static_cast<int>(beamMoves->size());
        });
        const std::stop_callback forward(limits.stop, [&beam] { beam.request_stop(); });

        // Once the deepening found nothing shorter than the beam's solution,
        // that one is the shortest.
        DepthSearch search(*start, limits);
        for (int length = DistanceBound(*start); length < beamLength; length += 2)
            if (search.Find(length)) {
                shortest = search.Moves();
                break;
            } else if (search.Stopped()) {
                break;
            }
        // Proven, the beam's work is done; on time, its narrow search still
        // finishes (the thread, left to itself, would be asked to stop).
        proven = !search.Stopped();
        if (proven)
            beam.request_stop();
        beam.join();
    }
    if (limits.stop.stop_requested())
        return std::nullopt;
    if (shortest)
        return Solution{TurnsOf(*shortest), true};
    if (!beamMoves)
        return std::nullopt;
    return Solution{TurnsOf(*beamMoves), proven};
}
