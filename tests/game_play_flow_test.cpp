// The flow of a game without a window and without real time: the new game's
// sequence with the player's input between its turns, Restart, a win looked
// back over, the hint and Solve, and an end in the middle of a shuffle; each
// checked in what it tells the window and in what it saves.

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>

#include "app/globals.h"
#include "app/settings.h"
#include "board/arrangement.h"
#include "solver/solver.h"
#include "files/score_file.h"
#include "files/settings_file.h"
#include "play/game_play.h"
#include "recording_media_device.h"
#include "temp_folder.h"

namespace {

// The board as the settings file holds it.
struct SavedBoard {
    Arrangement index;
    Arrangement startLayout;
};

SavedBoard ReadSavedBoard()
{
    std::istringstream file(ReadFile(kSettingsFile));
    GameState state{};
    ReadSettings(file, state);
    return {state.index, state.startupIndex};
}

class GamePlayFlow : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override
    {
        play_.reset();
        gGlobals.reset();
        gIndex = {};
        gStartupIndex = {};
        gRandomMoves = 0;
    }

    // A first run: the whole picture, and a new game of ten turns to come.
    void Fresh()
    {
        TearDown();
        turnsShown_ = 0;
        wins_.clear();
        pumps_ = 0;
        atPump_.clear();
        gGlobals = std::make_unique<clsGlobals>(std::make_shared<RecordingMediaDevice>());
        ResetIndex();
        ResetStartupIndex();
        gRandomMoves = 10;
        play_ = std::make_unique<GamePlay>([this] { return now_; },
                                           Pace{[this] { Pumped(); }, [this](int ms) { now_ += ms; }, 1});
        QObject::connect(play_.get(), &GamePlay::turned, [this] { ++turnsShown_; });
        QObject::connect(play_.get(), &GamePlay::won, [this](const Win& win) { wins_.push_back(win); });
    }

    // What the player does at the pump after the shuffle's turn `turn`, the
    // pump before the first turn being 0.
    void AtPump(int turn, std::function<void()> act) { atPump_.push_back({turn, std::move(act)}); }

    // Turns at markers until the picture is whole again, from a board a few
    // known turns from it: the shortest way back, found by the solver.
    void SolveByHand()
    {
        const std::optional<Solution> way = ShortestSolution(gIndex, {});
        ASSERT_TRUE(way.has_value());
        for (const Turn& turn : way->turns)
            play_->MarkerTurn(MarkerOfBlock(turn.topLeft), turn.clockwise);
    }

    // Presses a key, as the player would, somewhere in the game.
    static void PressAKey()
    {
        QObject somewhere;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier);
        QCoreApplication::sendEvent(&somewhere, &press);
    }

    TempFolder folder_;
    std::int64_t now_ = 1000;
    std::unique_ptr<GamePlay> play_;
    int turnsShown_ = 0;
    std::vector<Win> wins_;

private:
    void Pumped()
    {
        for (auto& [turn, act] : atPump_)
            if (turn == pumps_ && act)
                std::exchange(act, nullptr)();
        ++pumps_;
    }

    int pumps_ = 0;
    std::vector<std::pair<int, std::function<void()>>> atPump_;
};

TEST_F(GamePlayFlow, ANewGameShowsItsTurnsAndSavesARatedGame)
{
    play_->NewGame();
    EXPECT_EQ(turnsShown_, 10);
    const SavedBoard saved = ReadSavedBoard();
    EXPECT_EQ(saved.index, gIndex);
    EXPECT_EQ(saved.startLayout, gIndex) << "the shuffle's end is the start layout";
    EXPECT_EQ(ReadScoreFile(kScoreFile).newGameTurns, 10) << "rated";
    EXPECT_TRUE(play_->Session().ClockRuns());
}

// Each case changes the flow somewhere; what it leaves is the game the next
// run takes up from the files.
TEST_F(GamePlayFlow, WhatTheFilesKeepAfterEachFlow)
{
    struct Case {
        const char* name;
        std::function<void()> play;
        // The board saved is the start layout saved.
        bool boardAtStart;
        std::int64_t moves;
        std::int32_t rated;
    };
    const Case cases[] = {
        {"Restart after two turns goes back to the start, saved",
         [this] {
             play_->NewGame();
             play_->MarkerTurn(3, false);
             play_->MarkerTurn(8, true);
             play_->Restart();
         },
         true, 0, 10},
        {"ended during the shuffle, the new game is whole",
         [this] {
             AtPump(3, [this] { play_->End(); });
             play_->NewGame();
             EXPECT_EQ(turnsShown_, 3) << "the turns after the end are unseen";
         },
         true, 0, 10},
        {"ended before the shuffle began, the whole picture",
         [this] {
             AtPump(0, [this] { play_->End(); });
             play_->NewGame();
             EXPECT_TRUE(IsSolved());
         },
         true, 0, 0},
        {"a turn of the player's during the shuffle is part of it, unrated",
         [this] {
             AtPump(4, [this] { play_->MarkerTurn(1, false); });
             play_->NewGame();
         },
         true, 0, 0},
        {"Hint and Solve during the shuffle are refused, and the next turn counts",
         [this] {
             AtPump(2, [this] {
                 play_->AskHint();
                 play_->Solve();
                 EXPECT_FALSE(play_->Solving());
                 EXPECT_FALSE(play_->Searching());
             });
             play_->NewGame();
             play_->MarkerTurn(6, true);
         },
         false, 1, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.play();
        const SavedBoard saved = ReadSavedBoard();
        EXPECT_EQ(saved.index, gIndex) << "the board as it stands is saved";
        EXPECT_EQ(saved.startLayout, gStartupIndex);
        EXPECT_EQ(saved.index == saved.startLayout, c.boardAtStart);
        const ScoreRecord kept = ReadScoreFile(kScoreFile);
        EXPECT_EQ(kept.moves, c.moves);
        EXPECT_EQ(kept.newGameTurns, c.rated);
        EXPECT_EQ(kept.hints, 0);
    }
}

TEST_F(GamePlayFlow, AWonBoardLookedBackOverStaysWonWithItsClockStopped)
{
    play_->MarkerTurn(7, false);
    now_ += 4000;
    play_->MarkerTurn(7, true);
    ASSERT_EQ(wins_.size(), 1u);
    EXPECT_FALSE(play_->Session().ClockRuns());
    const std::int64_t timed = play_->Session().ElapsedMs();

    play_->Undo();
    now_ += 4000;
    play_->Redo();
    EXPECT_EQ(wins_.size(), 1u) << "no second victory";
    EXPECT_EQ(play_->Session().ElapsedMs(), timed);
    EXPECT_EQ(ReadScoreFile(kScoreFile).ms, timed);

    // A new turn of the player's plays on.
    play_->MarkerTurn(2, false);
    EXPECT_TRUE(play_->Session().ClockRuns());
}

TEST_F(GamePlayFlow, SolvePlaysToTheWinAndTheNextKeyStopsIt)
{
    for (const std::int16_t m : {1, 3, 9})
        play_->MarkerTurn(m, false);
    play_->Solve();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !wins_.empty(); }, 5000));
    EXPECT_TRUE(IsSolved());
    EXPECT_FALSE(play_->Solving());
    EXPECT_EQ(wins_.front().hints, 3) << "each of Solve's turns a hint";

    // Far from the whole picture, stopped after its first turn.
    for (int i = 0; i < 30; ++i)
        play_->MarkerTurn(static_cast<std::int16_t>(i * 7 % 12 + 1), i % 3 == 0);
    const int shown = turnsShown_;
    play_->Solve();
    ASSERT_TRUE(QTest::qWaitFor([&] { return turnsShown_ > shown; }, 5000));
    PressAKey();
    EXPECT_FALSE(play_->Solving());
    const Arrangement stopped = gIndex;
    // Solve's pace is a millisecond: fifty of its steps pass.
    QTest::qWait(50);
    EXPECT_EQ(gIndex, stopped) << "no turn after the key";
}

// A hint found in a hurry, before its search could prove it shortest, is
// bettered in the background: the next hint follows the shorter plan.
TEST(HintsInAHurry, AreBetteredBeforeTheNextHint)
{
    // A plan's turns from the board as it stands leave the picture whole.
    const auto solves = [](const std::vector<Turn>& turns) {
        const Arrangement before = gIndex;
        for (const Turn& turn : turns) {
            const Block block = BlockAt(turn.topLeft);
            TurnBlock(block.TL, block.TR, block.BL, block.BR, turn.clockwise);
        }
        const bool solved = IsSolved();
        gIndex = before;
        return solved;
    };
    // No time at all: each answer comes from the quick searches that stand
    // in for a busy machine's.
    Hints hints(std::chrono::milliseconds(0));
    for (unsigned seed = 1; seed <= 20; ++seed) {
        // Near the whole picture, where a hurried answer is furthest from
        // the shortest, and the shortest is proven at once.
        std::mt19937 random(seed);
        ResetIndex();
        for (int i = 0; i < 8; ++i) {
            const Block block = BlockAt(BlockOfMarker(static_cast<std::int16_t>(random() % 12 + 1)));
            TurnBlock(block.TL, block.TR, block.BL, block.BR, random() % 2 == 0);
        }
        const std::optional<Solution> shortest = ShortestSolution(gIndex, {});
        ASSERT_TRUE(shortest.has_value());
        std::vector<Turn> hurried;
        hints.Ask(gIndex, [&](const std::vector<Turn>& turns) { hurried = turns; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return !hurried.empty(); }, 5000));
        ASSERT_TRUE(solves(hurried));
        if (hurried.size() == shortest->turns.size())
            continue;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !hints.Bettering(); }, 10'000));
        // What the bettering found is kept once delivered.
        QCoreApplication::processEvents();
        std::vector<Turn> next;
        hints.Ask(gIndex, [&](const std::vector<Turn>& turns) { next = turns; });
        EXPECT_FALSE(hints.Searching()) << "the kept plan answers at once";
        EXPECT_TRUE(solves(next));
        EXPECT_EQ(next.size(), shortest->turns.size());
        gIndex = {};
        return;
    }
    gIndex = {};
    FAIL() << "no hurried answer was longer than the shortest";
}

} // namespace
