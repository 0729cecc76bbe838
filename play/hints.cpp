#include "play/hints.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

#include <QMetaObject>

#include "solver/solver.h"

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
    searching_ = true;
    const SolverClock::time_point deadline = SolverClock::now() + searchBudget_;
    Start(worker_, [this, now, deadline, given = std::move(given)](std::stop_token stop) {
        // Nothing only when cancelled, or for a board that is no arrangement
        // of the pieces, which gets no hint.
        std::optional<Solution> solution = SolutionWithin(now, {deadline, stop});
        // Queued to this object: dropped if it is gone by then, and checked
        // again for a cancel that came in between.
        QMetaObject::invokeMethod(
            this,
            [this, stop, now, given, solution = std::move(solution)] {
                if (stop.stop_requested())
                    return;
                searching_ = false;
                if (!solution)
                    return;
                Keep(now, solution->turns);
                if (!solution->shortest)
                    Better(now, solution->turns.size());
                given(solution->turns);
            },
            Qt::QueuedConnection);
    });
}

void Hints::Keep(const Arrangement& from, const std::vector<Turn>& turns)
{
    plan_.Keep(from, turns);
    ++plansKept_;
}

void Hints::Better(const Arrangement& from, std::size_t turns)
{
    const std::uint64_t plan = plansKept_;
    const SolverClock::time_point deadline = SolverClock::now() + kBetteringBudget;
    // A search still bettering an older plan is stopped as this one starts:
    // the plan it betters is gone.
    Start(bettering_, [this, from, turns, plan, deadline](std::stop_token stop) {
        // At the lowest priority: the window and the sound come first.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 19);
        std::optional<Solution> better = SolutionWithin(from, {deadline, stop});
        if (!better || better->turns.size() >= turns)
            return;
        QMetaObject::invokeMethod(
            this,
            [this, from, plan, better = std::move(better)] {
                if (plansKept_ == plan)
                    Keep(from, better->turns);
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
