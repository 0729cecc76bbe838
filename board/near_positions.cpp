#include "board/near_positions.h"

namespace {

constexpr std::uint64_t kDistanceBits = 3;
constexpr std::uint64_t kDistanceMask = (1 << kDistanceBits) - 1;
// A power of two, two thirds full at most.
constexpr std::size_t kEntries = std::size_t{1} << 17;

} // namespace

std::uint64_t HashOf(const Position& position)
{
    std::uint64_t low = 0, high = 0;
    for (int c = 0; c < 12; ++c)
        low = low << 5 | position.piece[c];
    for (int c = 12; c < kCells; ++c)
        high = high << 5 | position.piece[c];
    return (low ^ (high * 0x9e3779b97f4a7c15ULL)) * 0xff51afd7ed558ccdULL;
}

const NearPositions& NearPositions::Table()
{
    static const NearPositions table;
    return table;
}

NearPositions::NearPositions() : entries_(kEntries, 0)
{
    // Each depth in turn, so that a position first found is at its
    // distance.
    Position solved = SolvedPosition();
    for (int depth = 0; depth <= kDepth; ++depth)
        AddReached(solved, 0, depth);
}

void NearPositions::AddReached(Position& position, int distance, int left)
{
    if (left == 0) {
        Add(position, distance);
        return;
    }
    // Only through positions at their own distance: a way through a nearer
    // one is found from there.
    if (DistanceOf(position) != distance)
        return;
    for (int move = 0; move < kMoves; ++move) {
        Make(position, move);
        AddReached(position, distance + 1, left - 1);
        Make(position, ReverseOf(move));
    }
}

bool NearPositions::Add(const Position& position, int distance)
{
    const std::uint64_t key = HashOf(position) & ~kDistanceMask;
    for (std::size_t at = (key >> kDistanceBits) & (kEntries - 1);; at = (at + 1) & (kEntries - 1)) {
        if (entries_[at] == 0) {
            // A key of 0 would read as empty: such a position stays out,
            // and is searched.
            if (key == 0)
                return false;
            entries_[at] = key | static_cast<std::uint64_t>(distance);
            return true;
        }
        if ((entries_[at] & ~kDistanceMask) == key)
            return false;
    }
}

std::optional<int> NearPositions::DistanceOf(const Position& position) const
{
    const std::uint64_t key = HashOf(position) & ~kDistanceMask;
    for (std::size_t at = (key >> kDistanceBits) & (kEntries - 1); entries_[at] != 0; at = (at + 1) & (kEntries - 1))
        if ((entries_[at] & ~kDistanceMask) == key)
            return static_cast<int>(entries_[at] & kDistanceMask);
    return std::nullopt;
}

std::optional<int> NearPositions::MoveNearer(Position position, int distance) const
{
    for (int move = 0; move < kMoves; ++move) {
        Make(position, move);
        if (DistanceOf(position) == distance - 1)
            return move;
        Make(position, ReverseOf(move));
    }
    return std::nullopt;
}
