/*
 * Plays whole games on a ScoreKeeper with a clock moved by hand, and checks its moves, time, hints
 * and records. NewGame, Restart, Clear and Resume set where the counting begins and whether a win
 * can be rated; Turned then counts each turn and gives a Win when told that the board is solved.
 * One keeper serves a whole test, so bests set by earlier wins carry over into later steps and the
 * order of those steps matters.
 */
#include <gtest/gtest.h>

#include "board/score_keeper.h"

namespace {

// A keeper on a clock that moves only when the test moves it.
class ScoreKeeperTest : public ::testing::Test {
protected:
    void Wait(std::int64_t ms) { now_ += ms; }

    // A game won after moves turns and ms milliseconds, from a new game with
    // this many random turns.
    Win WinNewGame(std::int32_t turns, std::int64_t moves, std::int64_t ms)
    {
        keeper_.NewGame(turns, false);
        return WinAfter(moves, ms);
    }
    // Makes moves - 1 turns that leave the board unsolved, waits, then makes the solving turn, so
    // the wait falls before the win stops the clock. For 3 moves that is two turns in the loop and
    // one after it. The solving turn is made in any case, so moves must be at least 1.
    Win WinAfter(std::int64_t moves, std::int64_t ms)
    {
        for (std::int64_t i = 1; i < moves; ++i)
            EXPECT_FALSE(keeper_.Turned(false).has_value());
        Wait(ms);
        const std::optional<Win> win = keeper_.Turned(true);
        EXPECT_TRUE(win.has_value());
        // An empty Win stands in after a failed expectation, so the caller never reads an empty
        // optional.
        return win.value_or(Win{});
    }

    // Starts away from zero, so a raw clock reading can't pass for elapsed time.
    std::int64_t now_ = 50'000;
    ScoreKeeper keeper_{[this] { return now_; }};
};

TEST_F(ScoreKeeperTest, TheClockStandsUntilATurnAndRunsUntilTheBoardIsSolved)
{
    keeper_.Clear();
    Wait(5000);
    EXPECT_EQ(keeper_.ElapsedMs(), 0) << "after Clear the clock waits for a turn";
    EXPECT_FALSE(keeper_.ClockRuns());

    EXPECT_FALSE(keeper_.Turned(false).has_value());
    Wait(1500);
    EXPECT_TRUE(keeper_.ClockRuns());
    EXPECT_EQ(keeper_.ElapsedMs(), 1500);
    keeper_.Turned(false);
    Wait(500);
    const std::optional<Win> win = keeper_.Turned(true);
    ASSERT_TRUE(win.has_value());
    // The 5000 ms before the first turn are left out: 1500 + 500 = 2000.
    EXPECT_EQ(win->result, (PlayResult{3, 2000}));

    Wait(60'000);
    EXPECT_FALSE(keeper_.ClockRuns());
    EXPECT_EQ(keeper_.ElapsedMs(), 2000) << "a solved board stops the clock";
    EXPECT_EQ(keeper_.Moves(), 3);

    // Playing on after a win counts on from there.
    keeper_.Turned(false);
    Wait(1000);
    EXPECT_EQ(keeper_.Moves(), 4);
    // The minute spent on the solved board is not counted: 2000 + 1000 = 3000.
    EXPECT_EQ(keeper_.ElapsedMs(), 3000);
}

TEST_F(ScoreKeeperTest, ANewGameRestartAndClearStartFromNoMovesAndNoTime)
{
    struct Case {
        const char* name;
        std::function<void(ScoreKeeper&)> start;
        bool clockRuns;
    };
    const Case cases[] = {
        {"new game", [](ScoreKeeper& k) { k.NewGame(10, false); }, true},
        {"new game ending solved", [](ScoreKeeper& k) { k.NewGame(10, true); }, false},
        {"restart", [](ScoreKeeper& k) { k.Restart(false); }, true},
        {"restart to a solved start", [](ScoreKeeper& k) { k.Restart(true); }, false},
        {"clear", [](ScoreKeeper& k) { k.Clear(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case begins in the middle of a game with 7 moves and 91 seconds played, so the
        // zeros below can only come from the call under test.
        keeper_.Resume({7, 90'000, 5, {}}, false);
        Wait(1000);
        c.start(keeper_);
        EXPECT_EQ(keeper_.Moves(), 0);
        EXPECT_EQ(keeper_.ElapsedMs(), 0);
        Wait(2000);
        EXPECT_EQ(keeper_.ClockRuns(), c.clockRuns);
        EXPECT_EQ(keeper_.ElapsedMs(), c.clockRuns ? 2000 : 0);
    }
}

TEST_F(ScoreKeeperTest, ATurnTakenBackIsAMoveFewerAndABoardBackAtItsStartIsNoWin)
{
    keeper_.Clear();
    keeper_.Turned(false);
    Wait(1000);
    // Taking back the only turn solves the board but gives no win. The clock stops there and keeps
    // its 1000 ms.
    EXPECT_FALSE(keeper_.TakenBack(true).has_value()) << "the whole picture again, with no move on the counter";
    EXPECT_EQ(keeper_.Moves(), 0);
    EXPECT_FALSE(keeper_.ClockRuns());
    EXPECT_EQ(keeper_.ElapsedMs(), 1000);

    keeper_.Turned(false);
    keeper_.Turned(false);
    keeper_.TakenBack(false);
    EXPECT_EQ(keeper_.Moves(), 1);
    const std::optional<Win> win = keeper_.Turned(true);
    ASSERT_TRUE(win.has_value());
    // Two turns, less the one taken back, plus the solving one make 2.
    EXPECT_EQ(win->result.moves, 2);
}

TEST_F(ScoreKeeperTest, EachNumberOfTurnsKeepsItsFewestMovesAndShortestTimeApart)
{
    struct Case {
        const char* name;
        std::int32_t turns;
        PlayResult win;
        Win::Record record;
    };
    // The cases build on one another and must stay in this order. After 30 moves in 100,000 ms, a
    // win in 20 moves and 150,000 ms leaves a best of 20 moves and 100,000 ms, put together from
    // two different games.
    const Case cases[] = {
        {"the first win sets both", 10, {30, 100'000}, {{30, 100'000}, true, true}},
        {"worse at both sets neither", 10, {40, 120'000}, {{30, 100'000}, false, false}},
        {"fewer moves but slower", 10, {20, 150'000}, {{20, 100'000}, true, false}},
        {"quicker with more moves", 10, {25, 90'000}, {{20, 90'000}, false, true}},
        {"a tie is no new best", 10, {20, 90'000}, {{20, 90'000}, false, false}},
        {"each number of turns has its own", 3, {50, 200'000}, {{50, 200'000}, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Win win = WinNewGame(c.turns, c.win.moves, c.win.ms);
        EXPECT_EQ(win.result, c.win);
        // A rated win carries a record even when it beats nothing; the two flags in it tell which
        // bests are new.
        ASSERT_TRUE(win.record.has_value());
        EXPECT_EQ(*win.record, c.record);
    }

    // Restart keeps the game, so its win counts too.
    keeper_.NewGame(20, false);
    keeper_.Turned(false);
    keeper_.Restart(false);
    // The turn made before Restart is dropped, so the win counts 60 moves and not 61.
    const Win restarted = WinAfter(60, 300'000);
    EXPECT_EQ(restarted.result, (PlayResult{60, 300'000}));
    ASSERT_TRUE(restarted.record.has_value());
    EXPECT_EQ(restarted.record->best, (PlayResult{60, 300'000}));

    const std::map<std::int32_t, PlayResult> best{
        {3, {50, 200'000}}, {10, {20, 90'000}}, {20, {60, 300'000}}};
    EXPECT_EQ(keeper_.Kept().best, best);

    // A win that did not begin with a new game sets no record.
    keeper_.Clear();
    const Win cleared = WinAfter(1, 500);
    EXPECT_FALSE(cleared.record.has_value());
    // The bests are handed back, but with 0 new game turns the resumed game is unrated, so its win
    // leaves them alone.
    keeper_.Resume({0, 0, 0, best}, false);
    EXPECT_FALSE(WinAfter(4, 1000).record.has_value());
    EXPECT_EQ(keeper_.Kept().best, best);
}

TEST_F(ScoreKeeperTest, AGameThatTookHintsIsWonWithoutARecordAndCountsThem)
{
    WinNewGame(5, 9, 40'000);
    keeper_.NewGame(5, false);
    keeper_.Turned(false);
    keeper_.HintTaken();
    keeper_.HintTaken();
    EXPECT_EQ(keeper_.Kept().newGameTurns, 0) << "no longer rated";
    EXPECT_EQ(keeper_.Kept().hints, 2);
    Win win = WinAfter(1, 1000);
    // One turn before the hints and the solving one after them make 2 moves; the hints themselves
    // add none.
    EXPECT_EQ(win.result, (PlayResult{2, 1000}));
    EXPECT_EQ(win.hints, 2);
    EXPECT_FALSE(win.record.has_value());
    EXPECT_EQ(keeper_.Kept().best.at(5), (PlayResult{9, 40'000})) << "the record stands";

    // Restart is the same game, hints and all; a new game or Clear starts
    // without.
    keeper_.Restart(false);
    EXPECT_EQ(keeper_.Kept().hints, 2);
    // Restart does not make the game rated again once a hint was taken.
    EXPECT_EQ(keeper_.Kept().newGameTurns, 0);
    keeper_.NewGame(5, false);
    EXPECT_EQ(keeper_.Kept().hints, 0);
    keeper_.HintTaken();
    keeper_.Clear();
    EXPECT_EQ(keeper_.Kept().hints, 0);
    win = WinNewGame(5, 12, 1000);
    EXPECT_EQ(win.hints, 0);
    EXPECT_TRUE(win.record.has_value());
}

TEST_F(ScoreKeeperTest, AKeptGameGoesOnWhereItWasLeft)
{
    const ScoreRecord kept{12, 65'000, 10, {{10, {8, 30'000}}}};
    keeper_.Resume(kept, false);
    EXPECT_EQ(keeper_.Kept(), kept);
    Wait(2500);
    EXPECT_EQ(keeper_.Moves(), 12);
    // The time kept from before and the time since Resume add up: 65,000 + 2,500.
    EXPECT_EQ(keeper_.Kept().ms, 67'500);
    EXPECT_EQ(keeper_.Kept().newGameTurns, 10);

    // A kept game on a solved board stands still.
    keeper_.Resume(kept, true);
    Wait(2500);
    EXPECT_EQ(keeper_.ElapsedMs(), 65'000);
}

TEST_F(ScoreKeeperTest, AnotherClockOrAClockStepBackLosesNoTime)
{
    keeper_.Restart(false);
    Wait(4000);
    std::int64_t other = 7;
    keeper_.SetClock([&other] { return other; });
    // The two clocks share no zero point: the game began at 50,000 on the old one, while the new
    // one reads 7. The 4000 ms already played must therefore be put by at the switch, and only
    // differences on the new clock added to them.
    EXPECT_EQ(keeper_.ElapsedMs(), 4000);
    other += 1000;
    EXPECT_EQ(keeper_.ElapsedMs(), 5000);
    other -= 3000;
    // The new clock now stands 2000 ms before its reading at the switch. That negative stretch
    // counts as 0, which leaves the 4000 ms from the old clock.
    EXPECT_EQ(keeper_.ElapsedMs(), 4000) << "never less than before the clock ran";
}

} // namespace
