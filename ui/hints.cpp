#include "ui/hints.h"

#include <optional>

#include <QMetaObject>

#include "board/solver.h"

Hints::Hints()
{
    Start([](std::stop_token) { PrepareSolver(); });
}

void Hints::Start(std::function<void(std::stop_token)> work)
{
    worker_.thread = std::jthread([work = std::move(work), ended = worker_.ended](std::stop_token stop) {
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
    const SolverClock::time_point deadline = SolverClock::now() + kSearchBudget;
    Start([this, now, deadline, given = std::move(given)](std::stop_token stop) {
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
                plan_.Keep(now, solution->turns);
                given(solution->turns);
            },
            Qt::QueuedConnection);
    });
}

void Hints::Cancel()
{
    std::erase_if(cancelled_, [](const Worker& worker) { return worker.ended->load(); });
    if (worker_.thread.joinable()) {
        worker_.thread.request_stop();
        cancelled_.push_back(std::move(worker_));
        worker_ = Worker{};
    }
    searching_ = false;
}
