/*
 * Counts moves and play time as the game's events arrive, and updates the best results on a win.
 * With the clock stopped, record_.ms is the whole time; while it runs, the span since
 * runningSince_ comes on top. Events that can change the board end in RunWhile, which starts or
 * stops the clock.
 */
#include "board/score_keeper.h"

#include <algorithm>

void ScoreKeeper::Resume(const ScoreRecord& kept, bool solved)
{
    record_ = kept;
    runningSince_.reset();
    RunWhile(!solved);
}

ScoreRecord ScoreKeeper::Kept() const
{
    ScoreRecord kept = record_;
    kept.ms = ElapsedMs();
    return kept;
}

std::int64_t ScoreKeeper::ElapsedMs() const
{
    if (!runningSince_)
        return record_.ms;
    // A clock that steps back counts as standing still.
    return record_.ms + std::max<std::int64_t>(0, clock_() - *runningSince_);
}

std::optional<Win> ScoreKeeper::Moved(std::int64_t step, bool solved)
{
    record_.moves = std::max<std::int64_t>(record_.moves + step, 0);
    // Must come before the win is built: stopping the clock adds the last span to record_.ms,
    // which the result reads.
    RunWhile(!solved);
    if (!solved || record_.moves == 0)
        return std::nullopt;

    Win win{{record_.moves, record_.ms}, std::nullopt, record_.hints};
    if (record_.newGameTurns > 0) {
        const auto [entry, first] = record_.best.try_emplace(record_.newGameTurns, win.result);
        PlayResult& best = entry->second;
        // Moves and time are judged apart, and a tie with an earlier win betters nothing: 25 moves
        // in 70000 ms against a best of 30 and 60000 leaves 25 and 60000, with only fewestMoves
        // set.
        const Win::Record record{{std::min(best.moves, win.result.moves), std::min(best.ms, win.result.ms)},
                                 first || win.result.moves < best.moves,
                                 first || win.result.ms < best.ms};
        best = record.best;
        win.record = record;
    }
    return win;
}

void ScoreKeeper::NewGame(std::int32_t turns, bool solved)
{
    record_.newGameTurns = std::max<std::int32_t>(turns, 0);
    record_.hints = 0;
    StartFromZero(solved);
}

void ScoreKeeper::HintTaken()
{
    record_.newGameTurns = 0;
    ++record_.hints;
}

void ScoreKeeper::Restart(bool solved) { StartFromZero(solved); }

void ScoreKeeper::Clear()
{
    record_.newGameTurns = 0;
    record_.hints = 0;
    // The board is solved after Clear.
    StartFromZero(true);
}

void ScoreKeeper::SetClock(MsClock clock)
{
    // The old clock is read before it is replaced, since readings of two clocks have no common
    // start.
    record_.ms = ElapsedMs();
    clock_ = std::move(clock);
    if (runningSince_)
        runningSince_ = clock_();
}

void ScoreKeeper::StartFromZero(bool solved)
{
    record_.moves = 0;
    record_.ms = 0;
    runningSince_.reset();
    RunWhile(!solved);
}

void ScoreKeeper::RunWhile(bool unsolved)
{
    if (unsolved && !runningSince_) {
        runningSince_ = clock_();
    } else if (!unsolved && runningSince_) {
        record_.ms = ElapsedMs();
        runningSince_.reset();
    }
}
