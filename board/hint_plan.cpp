/*
 * Replays a solution's turns from its start and stores the arrangement before and after each, so
 * that a board found among them yields the turns that remain. Keep fills both lists together, one
 * arrangement more than turns, or leaves both empty when the start is no full board. TurnsLeft
 * counts on that pairing of indices.
 */
#include "board/hint_plan.h"

#include <algorithm>
#include <array>

namespace {

bool SameCells(const Arrangement& a, const Arrangement& b) { return std::equal(a.begin() + 1, a.end(), b.begin() + 1); }

// Only a board whose cells hold every piece once has a solution to keep.
bool HoldsEveryPieceOnce(const Arrangement& arrangement)
{
    std::array<bool, kLastCell + 1> seen{};
    for (int c = 1; c <= kLastCell; ++c) {
        const int piece = arrangement[c];
        if (piece < 1 || piece > kLastCell || seen[piece])
            return false;
        seen[piece] = true;
    }
    return true;
}

// The arrangement after one turn, made as the board makes it.
Arrangement Turned(const Arrangement& before, const Turn& turn)
{
    Arrangement after = before;
    // Reads from before, not after: a step's source cell may already have been overwritten by an
    // earlier step.
    for (const TurnStep& step : TurnSteps(BlockAt(turn.topLeft), turn.clockwise))
        after[step.to] = before[step.from];
    return after;
}

} // namespace

void HintPlan::Keep(const Arrangement& from, const std::vector<Turn>& turns)
{
    along_.clear();
    turns_.clear();
    if (!HoldsEveryPieceOnce(from))
        return;
    turns_ = turns;
    along_.push_back(from);
    for (const Turn& turn : turns)
        along_.push_back(Turned(along_.back(), turn));
}

std::vector<Turn> HintPlan::TurnsLeft(const Arrangement& now) const
{
    for (std::size_t i = 0; i < turns_.size(); ++i)
        if (SameCells(along_[i], now))
            return {turns_.begin() + static_cast<std::ptrdiff_t>(i), turns_.end()};
    return {};
}
