#pragma once
// Where the hints come from: the solution of the last search, kept so that a
// player who follows it gets the next hint at once, and otherwise a search
// on a thread of its own, so that the game plays on meanwhile. What a search
// finds comes back on the window's thread, unless it was cancelled or
// another began since.

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stop_token>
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
    // The search on its way, if any, ends and gives nothing. It is asked to
    // stop and left to end on its own, so that the turn that cancels it
    // never waits for it.
    void Cancel();
    bool Searching() const { return searching_; }

private:
    // A search's thread, and whether it has ended.
    struct Worker {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
    };
    // Starts work on a thread of its own, the current worker.
    void Start(std::function<void(std::stop_token)> work);

    HintPlan plan_;
    // Cancelled searches not yet ended; joined once they have, or when the
    // hints go, which asks them to stop first.
    std::vector<Worker> cancelled_;
    Worker worker_;
    bool searching_ = false;
};
