#include "solver/solver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <thread>

#include "solver/distance_bound.h"
#include "solver/near_positions.h"
#include "solver/piece_by_piece.h"
#include "solver/solver_position.h"

namespace {

using namespace std::chrono_literals;

// How often the searches read the clock: every 256 positions IDA* reaches
// is some 15 microseconds of work, every 64 a beam goes on from some 0.1 ms,
// and a reading costs some 20 nanoseconds.
constexpr std::uint32_t kPositionsPerClockReading = 256;
constexpr std::size_t kBeamNodesPerClockReading = 64;

// The narrow beam, the first solution of a far position: about 1 ms of a
// core on a random arrangement (2 ms at most), 17 to 36 turns. It may run
// on this long past a deadline that comes sooner, so that a hint asked
// with no time left still gets its solution rather than the much longer
// one placed piece by piece.
constexpr std::size_t kNarrowBeamWidth = 32;
constexpr SolverClock::duration kNarrowBeamGrace = 10ms;
// The wide beam, a better solution: some 4 turns shorter, for 20 to 40 ms
// of a core on a random arrangement, a third of a hint's time.
constexpr std::size_t kWideBeamWidth = 1000;
// A beam still going at this length has lost its way.
constexpr int kLongestBeamSolution = 200;
// The stretches of a solution IDA* shortens: one of 12 turns takes it well
// under a millisecond, one of 16 some milliseconds, up to 60; longer ones
// would seldom finish within a hint's time.
constexpr int kShortestStretch = 12, kLongestStretch = 16;

// Two markers' blocks share no cell when the markers are more than a row or
// a column apart: their turns can be made in either order with the same
// result.
bool ShareNoCell(int blockA, int blockB)
{
    return std::abs(blockA / kMarkerColumns - blockB / kMarkerColumns) > 1 ||
        std::abs(blockA % kMarkerColumns - blockB % kMarkerColumns) > 1;
}

// Whether a search need not try move after the moves before it, since a
// sequence no longer does as much: the reverse of the last move; a third
// turn the same way, or a second clockwise (two turns either way are the
// same); or a block apart from the last one's with a lower number, which
// the other order tries.
bool IsRedundant(int move, int last, bool lastTwice)
{
    if (last < 0)
        return false;
    const int block = BlockOfMove(move), lastBlock = BlockOfMove(last);
    if (block == lastBlock)
        return move != last || IsClockwise(move) || lastTwice;
    return block < lastBlock && ShareNoCell(block, lastBlock);
}

std::vector<Turn> TurnsOf(const std::vector<int>& moves)
{
    std::vector<Turn> turns;
    turns.reserve(moves.size());
    for (int move : moves)
        turns.push_back(TurnOfMove(move));
    return turns;
}

// The distance bound, made exact near the solution: within the table's
// depth, a position in it is at its distance, and one not in it is
// farther. With no table (another search still building it when the time
// ran out) only the solution's own bound of 0 is exact.
struct Bound {
    int turns;
    bool exact;
};

Bound BoundOf(const Position& position, int parity, const NearPositions* near)
{
    const int bound = DistanceBound(position, parity);
    if (!near)
        return {bound, bound == 0 && IsSolved(position)};
    if (bound > NearPositions::kDepth)
        return {bound, false};
    if (const std::optional<int> distance = near->DistanceOf(position))
        return {*distance, true};
    constexpr int kBeyond = NearPositions::kDepth + 1;
    return {kBeyond + ((kBeyond ^ parity) & 1), false};
}

// Appends to moves the moves that bring a position at an exact distance to
// the solution, read from the table; false, with moves as they were, when
// the table's way does not end on the solution (two positions that share a
// hash).
bool FinishNear(Position position, int distance, const NearPositions* near, std::vector<int>& moves)
{
    const std::size_t made = moves.size();
    for (; distance > 0 && near; --distance) {
        const std::optional<int> move = near->MoveNearer(position, distance);
        if (!move)
            break;
        MakeMove(position, *move);
        moves.push_back(*move);
    }
    if (IsSolved(position))
        return true;
    moves.resize(made);
    return false;
}

// IDA*'s depth-first search, for a solution of at most a given number of
// turns; each branch is cut where the turns made and the bound exceed it.
class DeepeningSearch {
public:
    DeepeningSearch(const Position& start, const SearchLimits& limits)
        : start_(start), limits_(limits), near_(NearPositions::TableBy(limits))
    {
    }

    // Looks for a solution of this many turns, or fewer; true when found,
    // its moves in Moves(). False when there is none or the search stopped,
    // then and for good.
    bool FindWithin(int turns)
    {
        // Read at each start too: a short search may end before its first
        // reading, and many of them make a long one.
        stopped_ = stopped_ || limits_.Ended();
        if (stopped_)
            return false;
        position_ = start_;
        parity_ = Parity(start_);
        moves_.clear();
        return Descend(turns, -1, false);
    }
    bool Stopped() const { return stopped_; }
    const std::vector<int>& Moves() const { return moves_; }

private:
    bool Descend(int left, int last, bool lastTwice)
    {
        if (++reached_ % kPositionsPerClockReading == 0 && limits_.Ended())
            stopped_ = true;
        if (stopped_)
            return false;
        const Bound bound = BoundOf(position_, parity_, near_);
        if (bound.turns > left)
            return false;
        if (bound.exact)
            return FinishNear(position_, bound.turns, near_, moves_);
        for (int move = 0; move < kMoves; ++move) {
            if (IsRedundant(move, last, lastTwice))
                continue;
            MakeMove(position_, move);
            parity_ ^= 1;
            moves_.push_back(move);
            if (Descend(left - 1, move, move == last))
                return true;
            moves_.pop_back();
            parity_ ^= 1;
            MakeMove(position_, ReverseOf(move));
        }
        return false;
    }

    Position start_;
    SearchLimits limits_;
    const NearPositions* near_;
    Position position_;
    int parity_ = 0;
    std::vector<int> moves_;
    std::uint32_t reached_ = 0;
    bool stopped_ = false;
};

// The positions of one level of a beam, to take each once: a table of their
// hashes, open addressed. A position whose hash another one shares is taken
// as seen; that rare loss costs a search no more than a longer path.
class SeenPositions {
public:
    explicit SeenPositions(std::size_t atMost)
    {
        // At most half full, a power of two for masking.
        std::size_t size = 1;
        for (; size < 2 * atMost; size *= 2)
            --firstEntryShift_;
        hashes_.assign(size, 0);
    }
    void Clear() { std::fill(hashes_.begin(), hashes_.end(), 0); }
    // False when the position was seen already.
    bool Insert(const Position& position)
    {
        // The low bit set, so that no hash reads as an empty slot.
        const std::uint64_t hash = HashOf(position) | 1;
        // Begun at the hash's top bits, as in the near positions' table.
        for (std::size_t at = hash >> firstEntryShift_;; at = (at + 1) & (hashes_.size() - 1)) {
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
    int firstEntryShift_ = 64;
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
                table[piece][cell] = static_cast<std::uint8_t>(std::abs(piece / kTileColumns - cell / kTileColumns) +
                    std::abs(piece % kTileColumns - cell % kTileColumns));
        return table;
    }();
    int spread = 0;
    for (int piece = 0; piece < kCells; ++piece)
        spread += steps[piece][position.cell[piece]];
    return spread;
}

// A beam search: level by level from the start, only the width positions
// nearest the solution by the distance bound, then the spread, go on. Fast
// and good, not always the shortest; nothing when it stopped or found none
// within maxLength turns.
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
        // The bound first, the spread to break ties: spread < 256 (each
        // piece is at most 7 steps from home), and the bound too.
        std::uint16_t rank;
    };
    constexpr int kRankPerTurn = 256;
    static_assert(kCells * (kTileRows + kTileColumns - 2) < kRankPerTurn);
    std::vector<std::vector<Step>> steps;
    std::vector<Node> level{{start, {-1, -1}, false, 0}};
    SeenPositions seen(width * kMoves);
    const NearPositions* near = NearPositions::TableBy(limits);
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
        if (limits.Ended())
            return std::nullopt;
        parity ^= 1;
        seen.Clear();
        std::vector<Node> next;
        next.reserve(level.size() * kMoves);
        for (std::size_t i = 0; i < level.size(); ++i) {
            // A wide level takes milliseconds: the limits are read within it.
            if (i % kBeamNodesPerClockReading == kBeamNodesPerClockReading - 1 && limits.Ended())
                return std::nullopt;
            for (int move = 0; move < kMoves; ++move) {
                const Node& from = level[i];
                if (IsRedundant(move, from.step.move, from.twice))
                    continue;
                Position position = from.position;
                MakeMove(position, move);
                if (!seen.Insert(position))
                    continue;
                const Bound bound = BoundOf(position, parity, near);
                if (bound.exact) {
                    std::vector<int> moves = movesTo(static_cast<std::int32_t>(i), move);
                    if (FinishNear(position, bound.turns, near, moves))
                        return moves;
                }
                next.push_back({position, {static_cast<std::int32_t>(i), static_cast<std::int8_t>(move)},
                    move == from.step.move, static_cast<std::uint16_t>(bound.turns * kRankPerTurn + Spread(position))});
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
            MakeMove(at, moves[i]);
        to = at;
        for (std::size_t i = from; i < from + stretch; ++i)
            MakeMove(to, moves[i]);
        const Position relative = Relative(at, to);
        DeepeningSearch search(relative, limits);
        for (int length = DistanceBound(relative); length < stretch; length += 2) {
            if (search.FindWithin(length)) {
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
    for (int stretch = kShortestStretch; stretch <= kLongestStretch; stretch += 2)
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
    SolutionWithin(far, {SolverClock::now() + 20ms, {}});
}

std::optional<Solution> ShortestSolution(const Arrangement& arrangement, const SearchLimits& limits)
{
    const std::optional<Position> start = PositionOf(arrangement);
    if (!start)
        return std::nullopt;
    DeepeningSearch search(*start, limits);
    for (int length = DistanceBound(*start);; length += 2) {
        if (search.FindWithin(length))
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

    // Two searches side by side: on a thread of its own a solution placed
    // piece by piece, then beams for a better one, then shortened; and on
    // this one IDA* for the shortest, which needs to look no further than
    // the other's solution to prove it the shortest. Each stops at its first
    // reading of the clock past its deadline, so neither is waited for long.
    const SolverClock::time_point narrowDeadline = std::max(limits.deadline, limits.Now() + kNarrowBeamGrace);
    std::optional<std::vector<int>> found;
    std::atomic<int> foundLength{std::numeric_limits<int>::max()};
    std::optional<std::vector<int>> shortest;
    bool proven = false;
    {
        std::jthread beam([&](std::stop_token stop) {
            const auto offer = [&](std::vector<int> moves) {
                CutLoops(*start, moves);
                if (!found || moves.size() < found->size()) {
                    found = std::move(moves);
                    foundLength = static_cast<int>(found->size());
                }
            };
            // Ready in microseconds, however little time the searches get.
            offer(PieceByPieceSolution(*start));
            const SearchLimits beamLimits{limits.deadline, stop, limits.clock};
            std::optional<std::vector<int>> beamMoves =
                BeamSolution(*start, kNarrowBeamWidth, kLongestBeamSolution, {narrowDeadline, stop, limits.clock});
            if (!beamMoves)
                return;
            offer(std::move(*beamMoves));
            beamMoves = BeamSolution(*start, kWideBeamWidth, static_cast<int>(found->size()) - 1, beamLimits);
            if (beamMoves)
                offer(std::move(*beamMoves));
            std::vector<int> shortened = *found;
            Shorten(*start, shortened, beamLimits);
            offer(std::move(shortened));
        });
        const std::stop_callback forward(limits.stop, [&beam] { beam.request_stop(); });

        // Once IDA* found nothing shorter than the other's solution, that one
        // is the shortest.
        DeepeningSearch search(*start, limits);
        for (int length = DistanceBound(*start); length < foundLength; length += 2)
            if (search.FindWithin(length)) {
                shortest = search.Moves();
                break;
            } else if (search.Stopped()) {
                break;
            }
        // Proven, the other thread's work is done. Else it stops by its own
        // deadline, which gives the narrow beam its grace.
        proven = !search.Stopped();
        if (proven)
            beam.request_stop();
        beam.join();
    }
    if (limits.stop.stop_requested())
        return std::nullopt;
    if (shortest)
        return Solution{TurnsOf(*shortest), true};
    return Solution{TurnsOf(*found), proven};
}
