#include "ui/hints.h"

#include <optional>

#include <QMetaObject>

#include "board/solver.h"

Hints::Hints() : worker_([] { PrepareSolver(); }) {}

void Hints::Ask(const Arrangement& now, Given given)
{
    Cancel();
    if (const std::vector<Turn> left = plan_.TurnsLeft(now); !left.empty()) {
        given(left);
        return;
    }
    searching_ = true;
    const SolverClock::time_point deadline = SolverClock::now() + kSearchBudget;
    worker_ = std::jthread([this, now, deadline, given = std::move(given)](std::stop_token stop) {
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
    worker_.request_stop();
    if (worker_.joinable())
        worker_.join();
    searching_ = false;
}
