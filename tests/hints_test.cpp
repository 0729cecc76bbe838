// Hints and Solve in the real window: a hint shows the next turn and turns
// nothing, Solve plays the solution to the whole picture, a turn made during
// a search cancels it, and the player's next key or click stops Solve.

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "app/globals.h"
#include "board/board_shape.h"
#include "solver/solver.h"
#include "game_test.h"

namespace {

using namespace std::chrono_literals;

// Fixture for hint and Solve tests. The helpers look only at what the window shows or reports: the
// ring's arrow, the ring's place, the moves caption and whether searches are idle. A search runs
// on after the key press that starts it, so each test has to wait for its outcome.
class HintsTest : public GameTest {
protected:
    // Far from the whole picture, some twenty turns: a search for it takes
    // its whole time.
    void ShuffleFar()
    {
        // The fixed seed gives the same turns in every run. The remainder plus 1 keeps the marker
        // within 1 to kLastMarker, and every third turn goes clockwise, 14 of the 40.
        std::mt19937 random(11);
        for (int i = 0; i < 40; ++i)
            Release(Marker(static_cast<int>(random() % kLastMarker + 1)), i % 3 == 0 ? Qt::RightButton : Qt::LeftButton);
    }

    // The arrow is an optional bool: empty means no hint is showing, true means clockwise.
    bool HintShown() const { return window_->markerRing.Arrow().has_value(); }
    // Centres are compared rather than rectangles, so the ring may be larger than the marker it
    // surrounds.
    bool RingAround(int m) { return Window().markerRing.isVisible() && Window().markerRing.geometry().center() == Marker(m).geometry().center(); }
    std::string Moves() const { return window_->scorePanel.lblMoves.Caption(); }

    // Every search, a cancelled one included, has ended, and what it sent
    // back has been delivered.
    void SearchesEnded()
    {
        // Call this before checking that something did not happen; otherwise a late answer could
        // arrive after the check and go unnoticed. A failed ASSERT here leaves only this helper,
        // not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Window().play.SearchesIdle(); }, 5000));
        QCoreApplication::processEvents();
    }

    void ChooseInTheMenu(const QString& caption)
    {
        Press(Qt::Key_Menu);
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        Choose(*menu, caption);
    }
};

TEST_F(HintsTest, AHintShowsTheTurnThatSolvesAndTurnsNothing)
{
    const struct {
        const char* way;
        std::function<void()> ask;
    } ways[] = {
        {"H", [this] { Press(Qt::Key_H); }},
        {"the menu", [this] { ChooseInTheMenu("Hint"); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        Window().btnReset.click();
        // The left button turns block 7 anti-clockwise, so the one-turn solution is clockwise at
        // marker 7, which the ring and the arrow must show below.
        Release(Marker(7), Qt::LeftButton);
        const Arrangement before = gIndex;
        const int sounds = TurnSounds();
        saves_.Saves();

        way.ask();
        ASSERT_TRUE(QTest::qWaitFor([&] { return HintShown(); }, 2000));
        EXPECT_EQ(gIndex, before) << "a hint turns nothing";
        EXPECT_EQ(Moves(), "Moves: 1");
        EXPECT_EQ(TurnSounds(), sounds);
        EXPECT_TRUE(RingAround(7));
        EXPECT_EQ(Window().markerRing.Arrow(), true) << "clockwise, back the way it came";

        // X turns at the ring, which the hint moved: the picture is whole.
        const std::vector<std::string> said = VictoriesDuring([this] { Press(Qt::Key_X); }, 2000);
        // The click on marker 7 was the first move and X is the second; the hint adds no move but
        // is named in the message.
        ASSERT_EQ(said.size(), 1u);
        EXPECT_TRUE(said[0].starts_with("Solved in 2 moves, ") && said[0].ends_with(".\nWith 1 hint.")) << said[0];
        EXPECT_FALSE(HintShown()) << "the arrow goes with the turn";
    }
}

TEST_F(HintsTest, AHintAskedAgainOnTheSameBoardCountsOnce)
{
    Release(Marker(2), Qt::LeftButton);
    Release(Marker(10), Qt::RightButton);
    for (int i = 0; i < 3; ++i) {
        Press(Qt::Key_H);
        ASSERT_TRUE(QTest::qWaitFor([&] { return HintShown(); }, 2000));
    }
    // No turn is made between the three requests, so they all concern one board and count as a
    // single hint.
    EXPECT_EQ(Window().play.Session().Hints(), 1);
}

TEST_F(HintsTest, SolvePlaysTheSolutionToTheWholePictureTurnByTurn)
{
    const struct {
        const char* way;
        std::function<void()> solve;
    } ways[] = {
        {"Shift+H", [this] { Press(Qt::Key_H, Qt::ShiftModifier); }},
        {"the menu", [this] { ChooseInTheMenu("Solve"); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        Window().btnReset.click();
        // Three blocks apart: the shortest way back is three turns.
        for (int m : {1, 3, 9})
            Release(Marker(m), Qt::LeftButton);
        // This has to be worked out before Solve runs, because Solve changes gIndex. Markers 1, 3
        // and 9 turn cells 1, 2, 6, 7, then 3, 4, 8, 9, then 11, 12, 16, 17, so no cell is shared.
        const std::optional<Solution> shortest = ShortestSolution(gIndex, {SolverClock::now() + 10s, {}});
        ASSERT_TRUE(shortest.has_value());
        const int sounds = TurnSounds();
        saves_.Saves();

        const std::vector<std::string> said = VictoriesDuring(way.solve, 10'000);
        EXPECT_EQ(gIndex, Solved());
        EXPECT_EQ(shortest->turns.size(), 3u);
        EXPECT_EQ(TurnSounds(), sounds + 3) << "each turn heard";
        EXPECT_GE(saves_.Saves(), 3) << "and saved";
        ASSERT_EQ(said.size(), 1u);
        // Three clicks and three turns by Solve make 6 moves, and only Solve's three count as
        // hints.
        EXPECT_TRUE(said[0].starts_with("Solved in 6 moves, ") && said[0].ends_with(".\nWith 3 hints."))
            << said[0] << ": each of Solve's turns a move and a hint";
        EXPECT_FALSE(Window().play.Solving());
    }
}

TEST_F(HintsTest, ATurnMadeDuringTheSearchCancelsIt)
{
    // On a board near the solution the search could end before the click below, leaving nothing to
    // cancel.
    ShuffleFar();
    Press(Qt::Key_H);
    ASSERT_TRUE(Window().play.Searching()) << "too near: the search was over at once";
    Release(Marker(1), Qt::LeftButton);
    EXPECT_FALSE(Window().play.Searching());
    // Searching() is false at once, although the cancelled search may still be winding down.
    // Waiting for it proves that its answer is dropped and neither shows an arrow nor counts as a
    // hint.
    SearchesEnded();
    EXPECT_FALSE(HintShown());
    EXPECT_EQ(Window().play.Session().Hints(), 0);

    // Asked again, the hint comes.
    Press(Qt::Key_H);
    EXPECT_TRUE(QTest::qWaitFor([&] { return HintShown(); }, 2000));
}

// Hint and Solve wait for no shuffle: asked during one, they do nothing, and
// the player's next click turns its marker.
TEST_F(HintsTest, HintAndSolveAreRefusedDuringAShuffle)
{
    for (const Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        SCOPED_TRACE(keys ? "Shift+H" : "H");
        bool asked = false;
        // The timer is set before the click because the shuffle runs inside btnNewGame.click(),
        // and only an event handled meanwhile can press a key during it. If the ASSERT in the
        // lambda fails, asked stays false and the test stops after the click.
        QTimer::singleShot(300, &Window(), [&] {
            ASSERT_TRUE(Window().play.Session().Shuffling());
            Press(Qt::Key_H, keys);
            asked = true;
        });
        gRandomMoves = 10;
        Window().btnNewGame.click();
        ASSERT_TRUE(asked);
        EXPECT_FALSE(Window().play.Solving());
        EXPECT_FALSE(Window().play.Searching());
        const Arrangement shuffled = gIndex;
        // A running Solve would swallow this click, so a turned marker also shows that no Solve
        // was left waiting.
        Release(Marker(6), Qt::LeftButton);
        EXPECT_NE(gIndex, shuffled) << "the click turned its marker";
        EXPECT_EQ(Moves(), "Moves: 1");
        EXPECT_FALSE(HintShown());
    }
}

TEST_F(HintsTest, ThePlayersNextKeyOrClickStopsSolveAndDoesNothingElse)
{
    const struct {
        const char* what;
        std::function<void()> press;
    } presses[] = {
        {"Z", [this] { Press(Qt::Key_Z); }},
        {"Shift+H", [this] { Press(Qt::Key_H, Qt::ShiftModifier); }},
        {"a click on a marker", [this] { Release(Marker(5), Qt::LeftButton); }},
        {"a click on Clear",
         [this] { QTest::mouseClick(Window().windowHandle(), Qt::LeftButton, {}, Window().btnReset.geometry().center()); }},
    };
    // One shuffle serves all four rounds: each Solve is stopped soon after its first turn, so the
    // board is still far from whole when the next round starts.
    ShuffleFar();
    for (const auto& press : presses) {
        SCOPED_TRACE(press.what);
        const std::string movesBefore = Moves();
        Press(Qt::Key_H, Qt::ShiftModifier);
        // The changed moves caption is the sign that Solve is playing and no longer just
        // searching. The press then falls between two of its turns.
        ASSERT_TRUE(QTest::qWaitFor([&] { return Moves() != movesBefore; }, 3000)) << "Solve made its first turn";
        const Arrangement during = gIndex;
        press.press();
        EXPECT_FALSE(Window().play.Solving());
        SearchesEnded();
        EXPECT_EQ(gIndex, during) << "no more turns, and the press did nothing";
    }
}

} // namespace
