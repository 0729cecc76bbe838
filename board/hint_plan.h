#pragma once
// The solution the last hint came from, kept with every arrangement along
// it: a player who follows the hints, or takes a turn back along them, gets
// the next hint at once, with no new search.

#include <vector>

#include "board/arrangement.h"
#include "board/block.h"

class HintPlan {
public:
    // Keeps a solution of the arrangement, in place of the one kept before.
    void Keep(const Arrangement& from, const std::vector<Turn>& turns);
    // The turns of the kept solution still to make from the arrangement, the
    // next first; empty when it does not lie along it, or is solved.
    std::vector<Turn> TurnsLeft(const Arrangement& now) const;

private:
    // along_[i] is the arrangement before turns_[i]; the last one is solved.
    std::vector<Arrangement> along_;
    std::vector<Turn> turns_;
};
