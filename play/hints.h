#pragma once
// Where the hints come from: the solution of the last search, kept so that a
// player who follows it gets the next hint at once, and otherwise a search
// on a thread of its own, so that the game plays on meanwhile. What a search
// finds comes back on the thread that asked, unless it was cancelled or
// another began since. The solver's tables are made by the first search.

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
    // A solution found in a hurry (on a busy machine, or before the solver's
    // tables were ready) and not proven the shortest is searched on for the
    // shortest this long, in the background, so that the next hint follows
    // the better plan.
    static constexpr std::chrono::milliseconds kBetteringBudget{2000};

    // The turns that solve the board from where it stands, the hint first;
    // empty when it is solved.
    using Given = std::function<void(const std::vector<Turn>&)>;

    // Each search may take the budget given.
    explicit Hints(std::chrono::milliseconds searchBudget = kSearchBudget);

    // The way to the whole picture from the arrangement: given at once when
    // the kept solution passes through it, else after a search, cancelling
    // any on its way.
    void Ask(const Arrangement& now, Given given);
    // The search on its way, if any, ends and gives nothing. It is asked to
    // stop and left to end on its own, so that the turn that cancels it
    // never waits for it. A search for a better plan goes on: the player
    // who follows a hint turns the board. It ends when a new search begins.
    void Cancel();
    bool Searching() const { return searching_; }
    // No search that answers is still running, a cancelled one included.
    bool Idle() const;
    // A search for a better plan is running.
    bool Bettering() const { return bettering_.Running(); }

private:
    // A search's thread, and whether it has ended.
    struct Worker {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> ended = std::make_shared<std::atomic<bool>>(false);
        bool Running() const { return thread.joinable() && !ended->load(); }
    };
    // Starts work on a thread of its own, as worker, retiring the one before.
    void Start(Worker& worker, std::function<void(std::stop_token)> work);
    // Asks worker to stop and leaves it to end on its own, among the
    // cancelled.
    void Retire(Worker& worker);

    std::chrono::milliseconds searchBudget_;
    HintPlan plan_;
    // Cancelled searches not yet ended; joined once they have, or when the
    // hints go, which asks them to stop first.
    std::vector<Worker> cancelled_;
    Worker worker_;
    // The search whose answer was given and not proven the shortest, going
    // on for the shortest.
    Worker bettering_;
    bool searching_ = false;
};
