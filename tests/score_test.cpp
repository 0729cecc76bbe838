// The score of the game in play: moves and time on the main window, kept in
// the scores file across runs, and the wins that set the best results.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QPushButton>

#include "app/globals.h"
#include "board/marker_grid.h"
#include "files/score_file.h"
#include "game_test.h"
#include "paint_counter.h"
#include "ringed_letters.h"
#include "saved_settings.h"
#include "ui/score_text.h"
#include "ui/settings_dialog.h"
#include "ui/victory_window.h"

namespace {

TEST(ScoreText, TimesMovesAndWinsReadAsThePlayerExpects)
{
    const std::pair<std::int64_t, const char*> times[] = {
        {0, "0:00"}, {999, "0:00"}, {65'000, "1:05"}, {3'599'999, "59:59"}, {3'723'000, "1:02:03"},
        {360'000'000, "100:00:00"}};
    for (const auto& [ms, text] : times)
        EXPECT_EQ(PlayTimeText(ms), text) << ms;
    EXPECT_EQ(MovesLine(12), "Moves: 12");
    EXPECT_EQ(TimeLine(65'000), "Time: 1:05");

    EXPECT_EQ(WinText({{23, 102'000}, std::nullopt}), "Solved in 23 moves, 1:42.");
    const std::pair<Win::Record, const char*> records[] = {
        {{{23, 102'000}, true, true}, "\nNew best: fewest moves!\nNew best: shortest time!"},
        {{{19, 70'000}, false, false}, "\nBest: 19 moves.\nBest time: 1:10."},
        {{{23, 70'000}, true, false}, "\nNew best: fewest moves!\nBest time: 1:10."},
        {{{1, 102'000}, false, true}, "\nBest: 1 move.\nNew best: shortest time!"},
    };
    for (const auto& [record, lines] : records)
        EXPECT_EQ(WinText({{23, 102'000}, record}), std::string("Solved in 23 moves, 1:42.") + lines);
    EXPECT_EQ(WinText({{5, 61'000}, std::nullopt, 1}), "Solved in 5 moves, 1:01.\nWith 1 hint.");
    EXPECT_EQ(WinText({{5, 61'000}, std::nullopt, 12}), "Solved in 5 moves, 1:01.\nWith 12 hints.");
}

// The game on a clock of the test's own, which moves only when the test
// moves it; the shuffle's pauses still take their real time.
class ScoreTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        if (!HasFatalFailure())
            HoldTheClock();
    }
    void HoldTheClock() { Window().play.SetClock([this] { return now_; }); }
    void Wait(std::int64_t ms) { now_ += ms; }

    std::string Shown() const
    {
        return window_->scorePanel.lblMoves.Caption() + ", " + window_->scorePanel.lblTime.Caption();
    }

    void NewGame(std::int16_t turns)
    {
        gRandomMoves = turns;
        Window().btnNewGame.click();
    }

    // The markers whose clockwise turns solve the board, fewest first: the
    // way back from a shuffle of up to most anti-clockwise turns.
    static std::vector<std::int16_t> WayBack(int most)
    {
        std::vector<std::int16_t> way;
        const std::function<bool(const Arrangement&, int)> search = [&](const Arrangement& at, int left) {
            if (at == Solved())
                return true;
            if (left == 0)
                return false;
            for (std::int16_t m = 1; m <= kLastMarker; ++m) {
                way.push_back(m);
                if (search(Turned(at, BlockAt(BlockOfMarker(m)), true), left - 1))
                    return true;
                way.pop_back();
            }
            return false;
        };
        for (int depth = 0; depth <= most; ++depth)
            if (search(gIndex, depth))
                return way;
        ADD_FAILURE() << "no way back in " << most << " turns";
        return {};
    }

    // Turns the markers clockwise, the last one waitMs after the others;
    // gives what the victory windows that opened said under "Victory!".
    std::vector<std::string> Solve(const std::vector<std::int16_t>& markers, std::int64_t waitMs)
    {
        return VictoriesDuring([&] {
            for (std::size_t i = 0; i < markers.size(); ++i) {
                if (i + 1 == markers.size())
                    Wait(waitMs);
                Release(Marker(markers[i]), Qt::RightButton);
            }
        });
    }

    std::int64_t now_ = 1'000'000;
};

TEST_F(ScoreTest, TheScoreReadsInTheFreeSpaceOfTheLeftColumn)
{
    ScorePanel& panel = Window().scorePanel;
    EXPECT_EQ(Shown(), "Moves: 0, Time: 0:00");
    for (Label* line : {&panel.lblMoves, &panel.lblTime}) {
        SCOPED_TRACE(line->Caption());
        EXPECT_TRUE(line->isVisible());
        const QRect at(line->mapTo(&Window(), QPoint(0, 0)), line->size());
        EXPECT_GT(at.top(), Window().btnHelp.geometry().bottom());
        EXPECT_LT(at.bottom(), Window().Command1.geometry().top());
        EXPECT_LT(at.right(), Tile(1).geometry().left());
        for (const QPushButton* button : Window().findChildren<QPushButton*>())
            EXPECT_FALSE(at.intersects(button->geometry())) << button->text().toStdString();
        EXPECT_GT(ExpectLettersRingedInDark(Window().grab().toImage(), Window(), *line), 20);
    }
    EXPECT_FALSE(panel.lblMoves.geometry().intersects(panel.lblTime.geometry()));
}

TEST_F(ScoreTest, ASecondOfPlayRepaintsTheScoreAloneNotTheBoard)
{
    Release(Marker(1), Qt::LeftButton);
    QTest::qWait(TurnAnimation::kDurationMs * 2);
    QApplication::processEvents();
    PaintCounter counter;
    counter.Watch(Window());

    Wait(1000);
    Window().scorePanel.Due();
    QApplication::processEvents();
    EXPECT_EQ(Window().scorePanel.lblTime.Caption(), "Time: 0:01");
    EXPECT_EQ(counter.Paints(Window()), 0) << "the window's paint would draw every tile again";
}

TEST_F(ScoreTest, EveryTurnOfThePlayersCountsOneMoveAndTheClockRunsFromTheFirst)
{
    Window().btnReset.click();
    Wait(5000);
    EXPECT_EQ(Window().play.Session().ElapsedMs(), 0) << "after Clear the clock waits for a turn";

    Release(Marker(5), Qt::LeftButton);
    EXPECT_EQ(Shown(), "Moves: 1, Time: 0:00");
    Wait(1000);
    Press(Qt::Key_X);
    EXPECT_EQ(Shown(), "Moves: 2, Time: 0:01");
    // Undo takes a move back, and Redo makes it again.
    Undo();
    EXPECT_EQ(Shown(), "Moves: 1, Time: 0:01");
    Redo();
    Release(Marker(9), Qt::RightButton);
    EXPECT_EQ(Shown(), "Moves: 3, Time: 0:01");
    // A tile turns nothing.
    Release(Tile(20), Qt::LeftButton);
    EXPECT_EQ(Window().play.Session().Moves(), 3);

    Wait(64'000);
    Press(Qt::Key_Z);
    EXPECT_EQ(Shown(), "Moves: 4, Time: 1:05");
    EXPECT_EQ(ReadScoreFile(kScoreFile), (ScoreRecord{4, 65'000, 0, {}}));
}

TEST_F(ScoreTest, ANewGameRestartAndClearStartFromNoMovesAndNoTime)
{
    Release(Marker(1), Qt::LeftButton);
    // An odd number of turns never ends on the solved picture.
    NewGame(3);
    EXPECT_EQ(Shown(), "Moves: 0, Time: 0:00") << "the shuffle's turns are not the player's";
    EXPECT_EQ(ReadScoreFile(kScoreFile), (ScoreRecord{0, 0, 3, {}}));
    Wait(2000);
    Release(Marker(2), Qt::LeftButton);
    EXPECT_EQ(Shown(), "Moves: 1, Time: 0:02");

    Window().btnRepeat.click();
    EXPECT_EQ(Shown(), "Moves: 0, Time: 0:00");
    Wait(3000);
    EXPECT_EQ(Window().play.Session().ElapsedMs(), 3000) << "the same game, timed again";
    EXPECT_EQ(ReadScoreFile(kScoreFile).newGameTurns, 3);

    Window().btnReset.click();
    Wait(3000);
    EXPECT_EQ(Shown(), "Moves: 0, Time: 0:00");
    EXPECT_EQ(ReadScoreFile(kScoreFile), (ScoreRecord{0, 0, 0, {}}));
}

TEST_F(ScoreTest, ANewGameIsRatedOnlyWhenNothingCameBetweenItsShuffleTurns)
{
    ASSERT_TRUE(PositionPicture(375, 300).save("mine.png"));
    struct Case {
        const char* name;
        std::function<void()> meanwhile;
        // How many clockwise turns the board is then from the whole picture,
        // at most.
        int turnsFromWhole;
    };
    const Case cases[] = {
        {"Clear", [this] { Window().btnReset.click(); }, 2},
        {"Restart", [this] { Window().btnRepeat.click(); }, 2},
        // Clockwise, where it does not take back the shuffle's first turn:
        // with the shuffle's three it never makes the picture whole.
        {"a turn of the player's",
         [this] {
             std::int16_t m = 1;
             while (Turned(gIndex, BlockAt(BlockOfMarker(m)), true) == Solved())
                 ++m;
             Release(Marker(m), Qt::RightButton);
         },
         6},
        {"a turn of the player's taken back",
         [this] {
             Release(Marker(1), Qt::LeftButton);
             Undo();
         },
         3},
        {"another new game", [this] { NewGame(3); }, 5},
        {"settings confirmed",
         [this] {
             QTimer::singleShot(0, [] {
                 if (auto* settings = dynamic_cast<frmOptions*>(QApplication::activeModalWidget()))
                     settings->btnOK.click();
             });
             Window().btnSettings.click();
         },
         3},
        {"a picture dropped", [this] { EXPECT_TRUE(DropOnTheBoard("mine.png")); }, 3},
        {"nothing", {}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Once the shuffle's first turn is on the board.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (gIndex != Solved()) {
                watch.stop();
                if (c.meanwhile)
                    c.meanwhile();
            }
        });
        watch.start(1);
        NewGame(3);
        ASSERT_FALSE(watch.isActive()) << "the shuffle made no turn";
        const bool rated = !c.meanwhile;
        EXPECT_EQ(ReadScoreFile(kScoreFile).newGameTurns, rated ? 3 : 0);
        EXPECT_EQ(Shown(), "Moves: 0, Time: 0:00") << "rated or not, the game counts from here";

        const std::vector<std::string> said = Solve(WayBack(c.turnsFromWhole), 1000);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0].find('\n') != std::string::npos, rated) << said[0];
        EXPECT_EQ(ReadScoreFile(kScoreFile).best.size(), rated ? 1u : 0u);
    }
}

TEST_F(ScoreTest, TheClockKeepsTimeWhileAModalWindowIsOpenAndStopsAtTheWin)
{
    Window().btnReset.click();
    Release(Marker(1), Qt::LeftButton);

    // Help open half a minute: the game is timed by the clock on the wall,
    // and the window shows each second as it comes.
    QTimer::singleShot(0, window_.get(), [this] {
        QWidget* help = QApplication::activeModalWidget();
        ASSERT_NE(help, nullptr);
        Wait(30'000);
        QTRY_COMPARE_WITH_TIMEOUT(Window().scorePanel.lblTime.Caption(), std::string("Time: 0:30"), 5000);
        help->close();
    });
    Window().btnHelp.click();

    EXPECT_EQ(Solve({1}, 500), std::vector<std::string>{"Solved in 2 moves, 0:30."})
        << "a win that did not begin with a new game sets no record";
    Wait(60'000);
    EXPECT_FALSE(Window().play.Session().ClockRuns());
    EXPECT_EQ(Window().play.Session().ElapsedMs(), 30'500);
    EXPECT_EQ(Shown(), "Moves: 2, Time: 0:30");
    EXPECT_EQ(ReadScoreFile(kScoreFile), (ScoreRecord{2, 30'500, 0, {}}));
}

// Undo and Redo after a win look back over the game: no second victory,
// and the clock stays where the win stopped it.
TEST_F(ScoreTest, AWonGameStaysWonThroughUndoAndRedo)
{
    Window().btnReset.click();
    Release(Marker(1), Qt::LeftButton);
    EXPECT_EQ(Solve({1}, 2000), std::vector<std::string>{"Solved in 2 moves, 0:02."});
    // A victory would open, modal, within the key's handling.
    const auto modals = ModalWindowsDuring([&] {
        // Redo as Ctrl+Y, then as Ctrl+Shift+Z.
        for (const auto& [key, modifiers] : {std::pair{Qt::Key_Y, Qt::KeyboardModifiers(Qt::ControlModifier)},
                                             {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}}) {
            Press(Qt::Key_Z, Qt::ControlModifier);
            Wait(10'000);
            Press(key, modifiers);
            Wait(10'000);
        }
    });
    EXPECT_TRUE(modals.empty());
    EXPECT_TRUE(IsSolved());
    EXPECT_FALSE(Window().play.Session().ClockRuns());
    EXPECT_EQ(Shown(), "Moves: 2, Time: 0:02");
}

TEST_F(ScoreTest, EachDifficultyKeepsItsFewestMovesAndShortestTimeFromNewGames)
{
    const auto moves = [](std::size_t count) { return std::to_string(count) + (count == 1 ? " move" : " moves"); };
    const auto solved = [&](std::size_t count, const char* time) {
        return "Solved in " + moves(count) + ", " + time + ".";
    };
    const std::string bothNew = "\nNew best: fewest moves!\nNew best: shortest time!";

    NewGame(3);
    std::vector<std::int16_t> way = WayBack(3);
    const std::size_t fewest = way.size();
    EXPECT_EQ(Solve(way, 10'000), std::vector<std::string>{solved(fewest, "0:10") + bothNew});

    // Slower, and four turns more of a block the way back does not turn,
    // which never pass the solved picture.
    NewGame(3);
    way = WayBack(3);
    std::int16_t other = 1;
    while (std::find(way.begin(), way.end(), other) != way.end())
        ++other;
    way.insert(way.begin(), 4, other);
    EXPECT_EQ(Solve(way, 20'000), std::vector<std::string>{solved(way.size(), "0:20") + "\nBest: " + moves(fewest) +
                                                           ".\nBest time: 0:10."});

    // Another difficulty has its own; Restart plays the same game again.
    NewGame(5);
    way = WayBack(5);
    EXPECT_EQ(Solve(way, 8000), std::vector<std::string>{solved(way.size(), "0:08") + bothNew});
    Window().btnRepeat.click();
    EXPECT_EQ(Solve(WayBack(5), 4000), std::vector<std::string>{solved(way.size(), "0:04") + "\nBest: " +
                                                                moves(way.size()) + ".\nNew best: shortest time!"});

    Window().btnReset.click();
    Release(Marker(7), Qt::LeftButton);
    EXPECT_EQ(Solve({7}, 2000), std::vector<std::string>{solved(2, "0:02")});

    const std::map<std::int32_t, PlayResult> best{{3, {static_cast<std::int64_t>(fewest), 10'000}},
                                                  {5, {static_cast<std::int64_t>(way.size()), 4000}}};
    EXPECT_EQ(ReadScoreFile(kScoreFile).best, best);
}

TEST_F(ScoreTest, AGameThatTookAHintKeepsNoRecordAndItsWinSaysHowMany)
{
    // A record to beat, from a rated game.
    NewGame(3);
    ASSERT_EQ(Solve(WayBack(3), 60'000).size(), 1u);
    const ScoreRecord before = ReadScoreFile(kScoreFile);
    ASSERT_EQ(before.best.size(), 1u);

    NewGame(3);
    ASSERT_EQ(ReadScoreFile(kScoreFile).newGameTurns, 3);
    Window().play.AskHint();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window().markerRing.Arrow().has_value(); }, 2000));
    EXPECT_EQ(ReadScoreFile(kScoreFile).newGameTurns, 0) << "no longer rated, kept so across runs";
    EXPECT_EQ(ReadScoreFile(kScoreFile).hints, 1);

    // Solved faster and in as few moves: still no record.
    const std::vector<std::int16_t> way = WayBack(3);
    EXPECT_EQ(Solve(way, 1000), std::vector<std::string>{"Solved in " + std::to_string(way.size()) +
                                                          (way.size() == 1 ? " move" : " moves") + ", 0:01.\nWith 1 hint."});
    EXPECT_EQ(ReadScoreFile(kScoreFile).best, before.best);
}

TEST_F(ScoreTest, TheScoreOutlivesARestartOfTheGameAndADamagedFileReadsAsNone)
{
    Window().btnReset.click();
    Release(Marker(1), Qt::LeftButton);
    Release(Marker(6), Qt::RightButton);
    Wait(65'000);
    const Arrangement game = gIndex;

    // Closing the game keeps the time played up to then.
    TearDown();
    Start();
    HoldTheClock();
    EXPECT_EQ(Shown(), "Moves: 2, Time: 1:05");
    const std::int64_t resumed = Window().play.Session().ElapsedMs();
    EXPECT_GE(resumed, 65'000);
    Wait(2000);
    EXPECT_EQ(Window().play.Session().ElapsedMs(), resumed + 2000) << "the clock goes on";

    for (const std::string& damaged : {std::string("\x7f\x01\xff garbage\0\n", 13), std::string("Moves=lots\nTime=-9\n")}) {
        TearDown();
        WriteFile(kScoreFile, damaged);
        Start();
        EXPECT_EQ(Shown(), "Moves: 0, Time: 0:00");
        EXPECT_EQ(gIndex, game) << "the saved game is still there";
        EXPECT_EQ(SavedValue("Index1"), std::to_string(game[1]));
    }
}

} // namespace
