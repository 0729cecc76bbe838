#include "play/hints.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include <QMetaObject>

#include "solver/solver.h"

namespace {

// The processor time the calling thread has had.
std::chrono::nanoseconds ThreadTime()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

} // namespace

Hints::Hints(std::chrono::milliseconds searchBudget) : searchBudget_(searchBudget) {}

void Hints::Start(Worker& worker, std::function<void(std::stop_token)> work)
{
    Retire(worker);
    worker.thread = std::jthread([work = std::move(work), ended = worker.ended](std::stop_token stop) {
        work(stop);
        *ended = true;
    });
}

void Hints::Ask(const Arrangement& now, Given given)
{
    Cancel();
    if (const std::vector<Turn> left = plan_.TurnsLeft(now); !left.empty()) {
        given(left);
        return;
    }
    // A search for a better plan betters one that is not followed: the
    // search about to start gives the plan to keep, and has the processors
    // to itself.
    Retire(bettering_);
    searching_ = true;
    const SolverClock::time_point deadline = SolverClock::now() + searchBudget_;
    Start(worker_, [this, now, deadline, given = std::move(given)](std::stop_token stop) {
        const std::chrono::nanoseconds before = ThreadTime();
        // Nothing only when cancelled, or for a board that is no arrangement
        // of the pieces, which gets no hint.
        std::optional<Solution> solution = SolutionWithin(now, {deadline, stop});
        // Found in a hurry: the search had less than three quarters of a
        // whole search's processor time, on a busy machine, or waiting for
        // the solver's tables, or given less time.
        const bool hurried = ThreadTime() - before < kSearchBudget * 3 / 4;
        const bool betterToCome = solution && !solution->shortest && hurried;
        // Queued to this object: dropped if it is gone by then, and checked
        // again for a cancel that came in between.
        QMetaObject::invokeMethod(
            this,
            [this, stop, now, given, solution, betterToCome] {
                if (stop.stop_requested())
                    return;
                searching_ = false;
                if (!solution)
                    return;
                plan_.Keep(now, solution->turns);
                // This thread searches on for a better plan: the player's
                // turns no longer stop it.
                if (betterToCome) {
                    Retire(bettering_);
                    std::swap(bettering_, worker_);
                }
                given(solution->turns);
            },
            Qt::QueuedConnection);
        if (!betterToCome)
            return;
        // Searched on for the shortest, at the lowest priority so that the
        // window and the sound come first, by the deepening alone, which
        // holds next to no memory. Near the whole picture, where a hurried
        // answer falls furthest from the shortest, it proves the shortest
        // within milliseconds.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
        std::optional<Solution> better = ShortestSolution(now, {SolverClock::now() + kBetteringBudget, stop});
        if (!better || better->turns.size() >= solution->turns.size())
            return;
        // A new search stops this one before it keeps its plan.
        QMetaObject::invokeMethod(
            this,
            [this, stop, now, turns = std::move(better->turns)] {
                if (!stop.stop_requested())
                    plan_.Keep(now, turns);
            },
            Qt::QueuedConnection);
    });
}

void Hints::Cancel()
{
    Retire(worker_);
    searching_ = false;
}

void Hints::Retire(Worker& worker)
{
    std::erase_if(cancelled_, [](const Worker& old) { return !old.Running(); });
    if (worker.thread.joinable()) {
        worker.thread.request_stop();
        cancelled_.push_back(std::move(worker));
    }
    worker = Worker{};
}

bool Hints::Idle() const
{
    return !worker_.Running() &&
           std::none_of(cancelled_.begin(), cancelled_.end(), [](const Worker& worker) { return worker.Running(); });
}
