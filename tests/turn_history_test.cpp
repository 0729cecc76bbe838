/*
 * Checks that TurnHistory walks back and forth over recorded turns. Undo gives the reverse of the
 * latest turn still made, Redo gives a turn as it was recorded, and both give nullopt when none is
 * left.
 */
#include <gtest/gtest.h>

#include "board/turn_history.h"

namespace {

constexpr Turn kFirst{1, false};
constexpr Turn kSecond{7, true};
constexpr Turn kThird{14, false};

} // namespace

TEST(TurnHistory, UndoTakesBackTheTurnsLastFirstAndRedoMakesThemAgainInOrder)
{
    TurnHistory history;
    EXPECT_EQ(history.Undo(), std::nullopt);
    history.Record(kFirst);
    history.Record(kSecond);

    // Spelled out rather than taken from Reversed(), so this also pins what reversing means: same
    // number, flag flipped.
    EXPECT_EQ(history.Undo(), (Turn{7, false}));
    EXPECT_EQ(history.Undo(), (Turn{1, true}));
    EXPECT_EQ(history.Undo(), std::nullopt);

    EXPECT_EQ(history.Redo(), kFirst);
    EXPECT_EQ(history.Redo(), kSecond);
    EXPECT_EQ(history.Redo(), std::nullopt);
    EXPECT_EQ(history.Undo(), kSecond.Reversed());
}

TEST(TurnHistory, ANewTurnAfterAnUndoDropsWhatCouldBeMadeAgain)
{
    TurnHistory history;
    history.Record(kFirst);
    history.Record(kSecond);
    history.Undo();
    history.Record(kThird);

    EXPECT_EQ(history.Redo(), std::nullopt);
    EXPECT_EQ(history.Undo(), kThird.Reversed());
    // kSecond is gone from both directions; kThird took its place after kFirst.
    EXPECT_EQ(history.Undo(), kFirst.Reversed());
    EXPECT_EQ(history.Undo(), std::nullopt);
}

TEST(TurnHistory, ClearForgetsTurnsMadeAndTakenBack)
{
    TurnHistory history;
    history.Record(kFirst);
    history.Record(kSecond);
    history.Undo();
    // At this point kFirst could be undone and kSecond redone, so both sides have something to
    // forget.
    history.Clear();

    EXPECT_EQ(history.Undo(), std::nullopt);
    EXPECT_EQ(history.Redo(), std::nullopt);
}
