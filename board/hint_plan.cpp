#include "board/hint_plan.h"

#include <algorithm>
#include <optional>

#include "board/solver_position.h"

namespace {

bool SameCells(const Arrangement& a, const Arrangement& b) { return std::equal(a.begin() + 1, a.end(), b.begin() + 1); }

} // namespace

void HintPlan::Keep(const Arrangement& from, const std::vector<Turn>& turns)
{
    along_.clear();
    turns_.clear();
    std::optional<Position> position = PositionOf(from);
    if (!position)
        return;
    turns_ = turns;
    along_.push_back(from);
    for (const Turn& turn : turns) {
        Make(*position, MoveOfTurn(turn));
        Arrangement next{};
        for (int c = 0; c < kCells; ++c)
            next[c + 1] = static_cast<std::int16_t>(position->piece[c] + 1);
        along_.push_back(next);
    }
}

std::vector<Turn> HintPlan::TurnsLeft(const Arrangement& now) const
{
    for (std::size_t i = 0; i < turns_.size(); ++i)
        if (SameCells(along_[i], now))
            return {turns_.begin() + static_cast<std::ptrdiff_t>(i), turns_.end()};
    return {};
}
