#pragma once
// Where the hints come from: the solution of the last search, kept so that a
// player who follows it gets the next hint at once, and otherwise a search
// on a thread of its own, so that the game plays on meanwhile. What a search
// finds comes back on the window's thread, unless it was cancelled or
// another began since.

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include <QObject>

#include "board/arrangement.h"
#include "board/block.h"
#include "board/hint_plan.h"

class Hints : public QObject {
public:
    // The time a search may take: the hint shows within a blink, 150 ms.
    static constexpr std::chrono::milliseconds kSearchBudget{120};

    // The turns that solve the board from where it stands, the hint first;
    // empty when it is solved.
    using Given = std::function<void(const std::vector<Turn>&)>;

    // Builds the solver's tables on the search thread, so that the first
    // hint comes as quickly as the next.
    Hints();

    // The way to the whole picture from the arrangement: given at once when
    // the kept solution passes through it, else after a search, cancelling
    // any on its way.
    void Ask(const Arrangement& now, Given given);
    // The search on its way, if any, ends and gives nothing.
    void Cancel();
    bool Searching() const { return searching_; }

private:
    HintPlan plan_;
    std::jthread worker_;
    bool searching_ = false;
};
