#pragma once
// The solution the last hint came from, kept with every arrangement along
// it: a player who follows the hints, or takes a turn back along them, gets
// the next hint at once, with no new search.

#include <optional>
#include <vector>

#include "board/arrangement.h"
#include "board/block.h"

class HintPlan {
public:
    // Keeps a solution of the arrangement.
    void Keep(const Arrangement& from, const std::vector<Turn>& turns);
    void Forget();
    // The next turn of the kept solution when the arrangement lies along it
    // and is not yet solved; nothing otherwise.
    std::optional<Turn> NextTurn(const Arrangement& now) const;
    // The turns of the kept solution still to make from the arrangement, the
    // next first; empty when it does not lie along it.
    std::vector<Turn> TurnsLeft(const Arrangement& now) const;

private:
    // along_[i] is the arrangement before turns_[i]; the last one is solved.
    std::vector<Arrangement> along_;
    std::vector<Turn> turns_;
};
