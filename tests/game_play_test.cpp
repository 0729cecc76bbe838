// The game as the player drives it with the mouse: markers, tiles and the
// game buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "app/globals.h"
#include "fake_opener.h"
#include "files/score_file.h"
#include "game_test.h"
#include "saved_settings.h"
#include "ui/settings_dialog.h"
#include "ui/tile_painting.h"

namespace {

// The twelve blocks a turn may be made on.
const std::set<int> kBlocks = {1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 14};

// The goodbye windows on the screen.
std::vector<QWidget*> GoodbyeWindows()
{
    std::vector<QWidget*> found;
    // Qt lists hidden top-level widgets too, so the visibility check keeps a goodbye window that
    // was already closed out of the count.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == "Get more games!")
            found.push_back(widget);
    return found;
}


TEST_F(GameTest, AMarkerTurnsItsBlockLeftAntiClockwiseRightClockwiseOnScreenAndInTheFile)
{
    // Blocks are named by their top-left cell on a board five cells wide. With four markers to a
    // row, marker 6 is the second of the second row, where cells start at 6, so its block starts
    // at cell 7; marker 12 ends the third row at cell 14.
    const struct {
        int marker;
        int TL;
    } markers[] = {{1, 1}, {4, 4}, {6, 7}, {12, 14}};
    // Start from an arrangement in which no cell holds its own piece.
    for (int cell = 1; cell <= kLastCell; ++cell)
        gIndex[cell] = static_cast<std::int16_t>(kLastCell + 1 - cell);
    // The loop wrote to gIndex directly, which paints nothing, so the tiles have to be brought in
    // line before the first turn is checked on them.
    RedrawTiles();

    // The board is not put back between rounds: each turn starts from what the one before left, so
    // the expected board is worked out from gIndex just before the release.
    for (const auto& m : markers)
        for (const bool clockwise : {false, true}) {
            SCOPED_TRACE("marker " + std::to_string(m.marker) + (clockwise ? " clockwise" : " anti-clockwise"));
            const Arrangement expected = Turned(gIndex, BlockAt(m.TL), clockwise);
            const int soundsBefore = TurnSounds();
            Release(Marker(m.marker), clockwise ? Qt::RightButton : Qt::LeftButton);
            EXPECT_EQ(gIndex, expected);
            ExpectTilesShowTheArrangement();
            // Saves() gives the saves since it was last called, which is why every round expects 1
            // and not a growing total.
            EXPECT_EQ(saves_.Saves(), 1);
            for (int cell = 1; cell <= kLastCell; ++cell)
                EXPECT_EQ(SavedValue("Index" + std::to_string(cell)), std::to_string(gIndex[cell])) << cell;
            EXPECT_EQ(TurnSounds(), soundsBefore + 1);
        }
}

TEST_F(GameTest, WithTheSoundOffATurnIsSilent)
{
    gGlobals->fPlaySound = false;
    Release(Marker(5), Qt::LeftButton);
    // Marker 5 starts the second row, so its block is 6. Cell 5 ends the first row and can't be
    // the left half of a block.
    EXPECT_EQ(gIndex, Turned(Solved(), BlockAt(6), false));
    EXPECT_EQ(saves_.Saves(), 1);
    EXPECT_TRUE(device_->sounds.empty());
}

TEST_F(GameTest, AReleaseOverATileOnlySavesAndAMiddleReleaseDoesNothing)
{
    const struct {
        Qt::MouseButton button;
        bool onMarker;
        int saves;
    } cases[] = {
        {Qt::LeftButton, false, 1},
        {Qt::RightButton, false, 1},
        {Qt::MiddleButton, false, 0},
        {Qt::MiddleButton, true, 0},
    };
    const Arrangement solved = gIndex;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + (c.onMarker ? " on a marker" : " on a tile"));
        // With the file gone, its existence after the release tells whether this release wrote it;
        // a file left by an earlier case would hide a missing save.
        std::filesystem::remove("program.ini");
        // Called for its side effect: the count starts again from zero here.
        saves_.Saves();
        const auto modals = ModalWindowsDuring([&] { Release(c.onMarker ? Marker(3) : Tile(8), c.button); });
        EXPECT_EQ(gIndex, solved);
        EXPECT_EQ(saves_.Saves(), c.saves);
        EXPECT_EQ(std::filesystem::exists("program.ini"), c.saves > 0);
        EXPECT_TRUE(device_->sounds.empty());
        EXPECT_TRUE(modals.empty()) << "a solved board, but no marker turned";
    }
}

TEST_F(GameTest, AReleaseGoesToTheBoxWhereTheButtonWasPressedAndADoubleClickIsTwo)
{
    // The events go to the native window and not to a box, so that Qt itself picks the receiver.
    // It gives a release to the widget that took the press, wherever the pointer is by then.
    QWindow* handle = Window().windowHandle();
    // Pressed on marker 2, released over a tile: marker 2's block turns.
    const Arrangement expected = Turned(gIndex, BlockAt(2), false);
    QTest::mousePress(handle, Qt::LeftButton, {}, Marker(2).geometry().center());
    QTest::mouseRelease(handle, Qt::LeftButton, {}, Tile(20).geometry().center());
    EXPECT_EQ(gIndex, expected);
    EXPECT_EQ(saves_.Saves(), 1);

    // A double click is two releases: two turns.
    const Arrangement twice = Turned(Turned(gIndex, BlockAt(11), false), BlockAt(11), false);
    QTest::mouseDClick(handle, Qt::LeftButton, {}, Marker(9).geometry().center());
    EXPECT_EQ(gIndex, twice);
    EXPECT_EQ(saves_.Saves(), 2);

    // Pressed on a tile, released over a marker: a tile's release.
    QTest::mousePress(handle, Qt::RightButton, {}, Tile(20).geometry().center());
    QTest::mouseRelease(handle, Qt::RightButton, {}, Marker(2).geometry().center());
    // The board is unchanged and the next check finds one save, just what a right release over a
    // tile gives. Had marker 2 received it, its block would have turned clockwise.
    EXPECT_EQ(gIndex, twice);
    EXPECT_EQ(saves_.Saves(), 1);
}

// The arrangement at each pump of a running shuffle: a timer due at once
// fires in every pump.
class PumpWatcher {
public:
    // Must be created before the shuffle starts. The click that runs the shuffle returns only at
    // its end, so the timer is the way to look at the boards in between.
    PumpWatcher()
    {
        // The timer can fire several times on the same board, so repeats in a row are dropped. A
        // turn moves four different pieces and thus changes the board, so n turns leave n + 1
        // entries.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (seen.empty() || seen.back() != gIndex)
                seen.push_back(gIndex);
            // The first and last cell stand for the whole start layout in the file: "1,20" is what
            // the solved picture gives. Unlike the boards, these are kept at every firing, repeats
            // included.
            startLayoutsSaved.push_back(SavedValue("StartupIndex1") + "," + SavedValue("StartupIndex20"));
        });
        timer_.start(0);
    }
    std::vector<Arrangement> seen;
    std::vector<std::string> startLayoutsSaved;

private:
    QTimer timer_;
};

// The block that one anti-clockwise turn took from before to after, or 0.
int AntiClockwiseTurnBetween(const Arrangement& before, const Arrangement& after)
{
    // Turns of two different blocks can't give the same board while all pieces differ, so at most
    // one block matches and the order of the search doesn't matter.
    for (int TL : kBlocks)
        if (Turned(before, BlockAt(TL), false) == after)
            return TL;
    // Cells count from 1, so 0 is free to mean that no single anti-clockwise turn explains the
    // change.
    return 0;
}

TEST_F(GameTest, ANewGameClearsThenMakesItsRandomAntiClockwiseTurnsAndKeepsThemAsTheStartLayout)
{
    // A count of zero or less means a new game without turns: for -2 the expected number of turns
    // becomes 0, the same as for 0.
    for (const int n : {3, 0, -2}) {
        SCOPED_TRACE("gRandomMoves " + std::to_string(n));
        const int turns = std::max(n, 0);
        gRandomMoves = static_cast<std::int16_t>(n);
        // Two pieces change places so that the board is not solved beforehand; otherwise the check
        // for a solved first board would pass even if nothing were cleared.
        gIndex[1] = 9;
        gIndex[9] = 1;
        device_->sounds.clear();
        saves_.Saves();

        PumpWatcher watcher;
        const auto modals = ModalWindowsDuring([&] { Window().btnNewGame.click(); });

        ASSERT_FALSE(watcher.seen.empty());
        EXPECT_EQ(watcher.seen.front(), Solved()) << "the shuffle starts from the solved picture";
        // The cleared board comes first, then one board a turn: four entries for three turns, a
        // single one for 0 and -2.
        ASSERT_EQ(watcher.seen.size(), static_cast<std::size_t>(turns + 1));
        for (int i = 1; i <= turns; ++i)
            EXPECT_NE(AntiClockwiseTurnBetween(watcher.seen[i - 1], watcher.seen[i]), 0) << "turn " << i;
        EXPECT_EQ(gIndex, watcher.seen.back());
        EXPECT_EQ(gStartupIndex, gIndex);
        ExpectTilesShowTheArrangement();

        // One save for the clear, one for each turn and one for the finished start layout: 5 for
        // three turns, 2 for none.
        EXPECT_EQ(saves_.Saves(), turns + 2);
        for (const std::string& saved : watcher.startLayoutsSaved)
            EXPECT_EQ(saved, "1,20") << "until its end the file holds the cleared start layout";
        for (int cell = 1; cell <= kLastCell; ++cell)
            EXPECT_EQ(SavedValue("StartupIndex" + std::to_string(cell)), std::to_string(gIndex[cell]));
        EXPECT_EQ(TurnSounds(), turns);
        EXPECT_TRUE(modals.empty());
    }
}

TEST_F(GameTest, TurnsThatEndSolvedOpenAVictoryOnlyWhenAMarkerMadeThem)
{
    // The shuffle's own turns: four of one block end solved, and say nothing.
    auto modals = ModalWindowsDuring([&] {
        // Each call is a quarter turn of the block with corners 7, 8, 12 and 13, so the fourth
        // brings its pieces home. Calling RotateBlock directly leaves out the marker's release,
        // and with it the victory.
        for (int i = 0; i < 4; ++i)
            Window().RotateBlock(7, 8, 12, 13, false);
    });
    EXPECT_TRUE(IsSolved());
    EXPECT_TRUE(modals.empty());

    // Clear, and Restart to a solved start layout.
    modals = ModalWindowsDuring([&] {
        // Clear makes the solved picture the start layout as well, so the Restart that follows
        // ends on a solved board too.
        Window().btnReset.click();
        Window().btnRepeat.click();
    });
    EXPECT_TRUE(IsSolved());
    EXPECT_TRUE(modals.empty());
}

TEST_F(GameTest, RestartGoesBackToTheStartLayoutAndSavesIt)
{
    const struct {
        const char* name;
        std::function<void()> before;
    } cases[] = {
        {"after a new game", [&] {
             gRandomMoves = 5;
             Window().btnNewGame.click();
         }},
        {"after a clear", [&] { Window().btnReset.click(); }},
        {"with no start layout", [] { gStartupIndex = {}; }},
    };
    // The cases share one window and follow one another, so each `before` has to set up the start
    // layout it needs, whatever the last case left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        // Copied before the two marker turns. They move the board away from the start layout, so
        // Restart has something to bring back, and the copy shows that they left the layout itself
        // alone.
        const Arrangement start = gStartupIndex;
        Release(Marker(9), Qt::LeftButton);
        Release(Marker(2), Qt::RightButton);
        saves_.Saves();

        Window().btnRepeat.click();

        EXPECT_EQ(gIndex, start);
        EXPECT_EQ(gStartupIndex, start);
        // Saved, so that the next run goes on with the board the scores
        // file's game of no moves stands for.
        EXPECT_EQ(saves_.Saves(), 1);
        for (int cell = 1; cell <= kLastCell; ++cell) {
            EXPECT_EQ(SavedValue("Index" + std::to_string(cell)), std::to_string(start[cell])) << cell;
            EXPECT_EQ(SavedValue("StartupIndex" + std::to_string(cell)), std::to_string(start[cell])) << cell;
        }
        // Piece 0 is an empty cell, which here comes from the case that emptied the start layout
        // by hand. Restart copies it as it is, so the board isn't solved, and a pixel of each tile
        // must show the bare background.
        if (start[1] == 0) {
            EXPECT_FALSE(IsSolved());
            for (int cell = 1; cell <= kLastCell; ++cell)
                EXPECT_EQ(Tile(cell).Image().pixelColor(37, 37), Tile(cell).BackColor()) << "cleared " << cell;
        } else {
            ExpectTilesShowTheArrangement();
        }
    }
}

// A first run has never stored a start layout: Restart shows the picture
// whole, and the next save holds two whole arrangements.
TEST_F(GameTest, RestartOnAFirstRunShowsTheWholePicture)
{
    // Without this file no start layout can have been read at startup, which is the condition the
    // test is about.
    ASSERT_FALSE(std::filesystem::exists("program.ini"));
    Window().btnRepeat.click();
    EXPECT_TRUE(IsSolved());
    ExpectTilesShowTheArrangement();

    // This turn is there for its save, which writes both tables. It also moves four pieces in
    // Index.
    Release(Marker(6), Qt::LeftButton);
    for (const std::string table : {"Index", "StartupIndex"}) {
        // Multisets leave the order out, as the turn has mixed Index. A piece missing, held twice
        // or saved as 0 still makes the two differ.
        std::multiset<std::string> pieces;
        std::multiset<std::string> everyPiece;
        for (int cell = 1; cell <= kLastCell; ++cell) {
            pieces.insert(SavedValue(table + std::to_string(cell)));
            everyPiece.insert(std::to_string(cell));
        }
        EXPECT_EQ(pieces, everyPiece) << table << " holds each piece once";
    }
}

TEST_F(GameTest, WhatIsClickedDuringAShuffleTakesPartInIt)
{
    const int n = 4;
    const struct {
        const char* name;
        std::function<void(Form1&)> click;
        // A shuffle of n turns saves n + 2 times. With n = 4, the marker's turn makes that 7 saves
        // and 5 sounds; a second new game inside doubles everything, to 12 saves and 8 sounds.
        int saves;
        int sounds;
    } cases[] = {
        // One more turn, saved like any other.
        {"a marker", [this](Form1&) { Release(Marker(1), Qt::RightButton); }, n + 3, n + 1},
        // A whole new game inside, then the rest of the outer one.
        {"a new game", [](Form1& window) { window.btnNewGame.click(); }, 2 * n + 4, 2 * n},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gRandomMoves = n;
        device_->sounds.clear();
        saves_.Saves();
        // The click on New Game blocks until the shuffle ends but handles events on the way, so
        // this timer fires in the middle of it. The delay has to fall within the shuffle's run, or
        // the counts below don't hold.
        QTimer::singleShot(350, window_.get(), [&] { c.click(Window()); });
        // A turn inside may happen to solve the board.
        ModalWindowsDuring([&] { Window().btnNewGame.click(); });
        EXPECT_EQ(saves_.Saves(), c.saves);
        EXPECT_EQ(TurnSounds(), c.sounds);
        EXPECT_EQ(gStartupIndex, gIndex) << "the start layout holds every turn";
    }
}

// Closed during a shuffle, the game makes the shuffle's other turns at once,
// unseen and unheard, and saves once more: the next run has the whole new
// game, rated, with its start layout to restart to.
TEST_F(GameTest, ClosingTheWindowDuringAShuffleFinishesItUnseen)
{
    gRandomMoves = 20;
    // Has to fire after the first turn and before the twentieth. The checks on the number of
    // sounds below fail if the close came outside the shuffle.
    QTimer::singleShot(450, window_.get(), [&] { Window().btnClose.click(); });
    Window().btnNewGame.click();

    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(GoodbyeWindows().size(), 1u);
    // Turns made after the close are unheard, so the sounds count exactly the turns the player
    // saw.
    const int turns = TurnSounds();
    EXPECT_GT(turns, 0);
    EXPECT_LT(turns, 20);
    // If the window closed after six turns, that makes 8 saves: the other fourteen share the last
    // one.
    EXPECT_EQ(saves_.Saves(), 1 + turns + 1) << "the clear, each turn seen, and the whole shuffle";
    for (int cell = 1; cell <= kLastCell; ++cell)
        EXPECT_EQ(SavedValue("StartupIndex" + std::to_string(cell)), SavedValue("Index" + std::to_string(cell)))
            << "the start layout holds every turn, cell " << cell;
    EXPECT_FALSE(IsSolved());
    // Rated only when the shuffle made all its turns with nothing between.
    EXPECT_EQ(ReadScoreFile(kScoreFile).newGameTurns, 20);

    // Leaves time for a timer or a shuffle step still pending to show itself; saves, sounds or a
    // window coming back would all be caught below.
    QTest::qWait(300);
    EXPECT_FALSE(Window().isVisible());
    EXPECT_EQ(saves_.Saves(), 0);
    EXPECT_EQ(TurnSounds(), turns);
}

TEST_F(GameTest, TheHomepageButtonOpensTheLink)
{
    FakeOpener opener(folder_.path());
    gHomepageUrl = "https://swivlet.example.org/?from_swivlet_test";
    Window().Command1.click();
    EXPECT_EQ(opener.WaitForLines(1), "1 [https://swivlet.example.org/?from_swivlet_test]\n");
}

TEST_F(GameTest, TheFourthTurnOfOneBlockOnASolvedBoardOpensTheVictoryWindowAndPlayGoesOn)
{
    std::vector<std::string> victories;
    for (int turn = 1; turn <= 4; ++turn) {
        // Overwritten in each round, so after the loop it holds what the fourth turn opened. The
        // first three quarter turns leave the block out of place and must open nothing.
        victories = ModalWindowsDuring([&] { Release(Marker(7), Qt::LeftButton); });
        EXPECT_EQ(victories.size(), turn == 4 ? 1u : 0u) << "turn " << turn;
    }
    EXPECT_EQ(victories, std::vector<std::string>{"Victory!"});
    EXPECT_TRUE(IsSolved());
    EXPECT_EQ(saves_.Saves(), 4);

    // A turn from the solved board makes it unsolved, so the victory must not open a second time.
    const auto next = ModalWindowsDuring([&] { Release(Marker(7), Qt::RightButton); });
    EXPECT_TRUE(next.empty());
    EXPECT_FALSE(IsSolved());
}

TEST_F(GameTest, TheHelpWindowOpensModalAndTheTilesAreRepaintedWhenItCloses)
{
    // Two pieces swapped behind the window's back: a repaint that drew the solved picture, and not
    // gIndex, would show up.
    gIndex[4] = 11;
    gIndex[11] = 4;
    // Blanked by hand, the tiles can pass the check below only if closing the help window paints
    // them again.
    for (int cell = 1; cell <= kLastCell; ++cell)
        Tile(cell).Cls();
    const auto modals = ModalWindowsDuring([&] { Window().btnHelp.click(); });
    EXPECT_EQ(modals, std::vector<std::string>{"A little help..."});
    ExpectTilesShowTheArrangement();
    EXPECT_EQ(saves_.Saves(), 0);
}

TEST_F(GameTest, ClosingTheWindowAnyWayShowsTheGoodbyeWindowOnceAndSavesNothing)
{
    const struct {
        const char* name;
        std::function<void(Form1&)> close;
    } cases[] = {
        {"Close", [](Form1& window) { window.btnClose.click(); }},
        {"close box", [](Form1& window) { window.close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has closed the window, so the fixture is set up again to give this one a
        // fresh window.
        if (!Window().isVisible())
            SetUp();
        saves_.Saves();
        // Emptied after a possible SetUp, so that the commands looked at below are those of the
        // close alone.
        device_->commands.clear();
        c.close(Window());
        EXPECT_FALSE(Window().isVisible());
        EXPECT_FALSE(Window().musicTimer.Enabled()) << "nothing starts the music again";
        const auto goodbyes = GoodbyeWindows();
        ASSERT_EQ(goodbyes.size(), 1u);
        // Without a parent, the goodbye window is not hidden or destroyed along with the game's
        // window.
        EXPECT_EQ(goodbyes[0]->parentWidget(), nullptr);
        EXPECT_EQ(saves_.Saves(), 0);
        EXPECT_FALSE(std::any_of(device_->commands.begin(), device_->commands.end(),
                                 [](const std::string& command) { return command.starts_with("STOP"); }))
            << "the music plays on";
        // The goodbye window has to go before the next case, which expects to find exactly one.
        CloseTopLevelWindows();
    }
}

TEST_F(GameTest, AfterTheSettingsDialogTheTilesShowTheArrangementInTheChosenPicture)
{
    // Mirrored both ways, the picture gives tiles that can be told from the first one's.
    const QImage second = picture_.mirrored(true, true);
    // The format is named because Qt would otherwise take it from the file's suffix, and this one
    // names no image format.
    ASSERT_TRUE(second.save("data/2.dta", "PNG"));
    gIndex[5] = 16;
    gIndex[16] = 5;
    const Arrangement arrangement = gIndex;

    // Cancel: the covered tiles come back, nothing else changes.
    for (int cell = 1; cell <= kLastCell; ++cell)
        Tile(cell).Cls();
    EXPECT_EQ(ModalWindowsDuring([&] { Window().btnSettings.click(); }), std::vector<std::string>{"Settings"});
    ExpectTilesShowTheArrangement();
    EXPECT_EQ(saves_.Saves(), 0);

    // OK with the second picture: the same arrangement, cut from it.
    QTimer::singleShot(0, window_.get(), [] {
        // Runs inside the dialog's own event loop: the click on Settings below doesn't return
        // while the dialog is open, so the timer had to be set before it.
        auto* options = dynamic_cast<frmOptions*>(QApplication::activeModalWidget());
        ASSERT_NE(options, nullptr);
        // The choices count from 0 but gBackground from 1, so choice 1 is picture 2.
        options->tileset(1)->SetValue(true);
        options->btnOK.click();
    });
    Window().btnSettings.click();
    EXPECT_EQ(gBackground, 2);
    EXPECT_EQ(gIndex, arrangement);
    EXPECT_EQ(saves_.Saves(), 1);
    ExpectTilesShowTheArrangementIn(second);
}

} // namespace
