#include "solver/near_positions.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A distance up to kDepth fits in the hash's low 3 bits, which give way.
constexpr std::uint64_t kDistanceBits = 3;
constexpr std::uint64_t kDistanceMask = (1 << kDistanceBits) - 1;
static_assert(NearPositions::kDepth <= static_cast<int>(kDistanceMask));
// Open addressing wants a table well short of full: 2^17 entries, a power
// of two for masking, are two thirds full with the 85 904 positions.
constexpr int kEntryBits = 17;
constexpr std::size_t kEntries = std::size_t{1} << kEntryBits;

// Where a key's search through the table begins: at its hash's top bits.
// The hash is a product, whose low bits depend only on the low bits of what
// was multiplied; begun there, positions near the solution, which differ
// in few cells, crowd into long runs (60 entries tried for an insert,
// against 1 from the top bits).
std::size_t FirstEntry(std::uint64_t key) { return static_cast<std::size_t>(key >> (64 - kEntryBits)); }

// The one table, and the thread that builds it. The thread is joined before
// the rest goes at the program's end.
struct SharedTable {
    std::atomic<const NearPositions*> built{nullptr};
    std::mutex mutex;
    std::condition_variable builtNow;
    std::unique_ptr<const NearPositions> table;
    std::jthread builder;
};

SharedTable& Shared()
{
    static SharedTable shared;
    return shared;
}

} // namespace

const NearPositions* NearPositions::TableBy(const SearchLimits& limits)
{
    SharedTable& shared = Shared();
    if (const NearPositions* table = shared.built.load(std::memory_order_acquire))
        return table;
    std::unique_lock lock(shared.mutex);
    // Built on a thread of its own, so that no search waits for it longer
    // than its limits allow, and a search stopped meanwhile leaves it to
    // finish for the next.
    if (!shared.builder.joinable())
        shared.builder = std::jthread([&shared] {
            std::unique_ptr<const NearPositions> table(new NearPositions);
            const std::lock_guard built(shared.mutex);
            shared.table = std::move(table);
            shared.built.store(shared.table.get(), std::memory_order_release);
            shared.builtNow.notify_all();
        });
    // The wait wakes every millisecond to read the limits: a stop request
    // comes with no notice to this lock.
    while (!shared.built.load() && !limits.Ended())
        shared.builtNow.wait_for(lock, 1ms);
    return shared.built.load();
}

const NearPositions& NearPositions::Table() { return *TableBy({}); }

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
        MakeMove(position, move);
        AddReached(position, distance + 1, left - 1);
        MakeMove(position, ReverseOf(move));
    }
}

bool NearPositions::Add(const Position& position, int distance)
{
    const std::uint64_t key = HashOf(position) & ~kDistanceMask;
    for (std::size_t at = FirstEntry(key);; at = (at + 1) & (kEntries - 1)) {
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
    for (std::size_t at = FirstEntry(key); entries_[at] != 0; at = (at + 1) & (kEntries - 1))
        if ((entries_[at] & ~kDistanceMask) == key)
            return static_cast<int>(entries_[at] & kDistanceMask);
    return std::nullopt;
}

std::optional<int> NearPositions::MoveNearer(Position position, int distance) const
{
    for (int move = 0; move < kMoves; ++move) {
        MakeMove(position, move);
        if (DistanceOf(position) == distance - 1)
            return move;
        MakeMove(position, ReverseOf(move));
    }
    return std::nullopt;
}
