// The main window's menu: where it opens and where it must not, what it
// offers as the game stands, and its entries doing what their keys do.

#include <functional>
#include <string>
#include <vector>

#include "game_test.h"

namespace {

class ContextMenuTest : public GameTest {
protected:
    // The click goes to the native window, so Qt finds the widget under the point and makes the
    // context menu event itself, as for a real mouse; a click sent straight to a widget would
    // bring no such event. The point is in the window's own coordinates.
    void RightClick(QPoint at) { QTest::mouseClick(Window().windowHandle(), Qt::RightButton, {}, at); }
    void OpenWithMenuKey() { Press(Qt::Key_Menu); }
};

TEST_F(ContextMenuTest, TheMenuOpensBesideTheBoardOnTheRightButtonTheMenuKeyAndShiftF10)
{
    const struct {
        const char* way;
        std::function<void()> open;
    } ways[] = {
        {"right button on the margin", [&] { RightClick({8, 8}); }},
        {"right button on a button", [&] { RightClick(Window().btnSettings.geometry().center()); }},
        {"right button on the score", [&] { RightClick(Window().scorePanel.geometry().center()); }},
        {"right button between the buttons", [&] { RightClick({30, 90}); }},
        {"Menu key", [&] { OpenWithMenuKey(); }},
        {"Shift+F10", [&] { Press(Qt::Key_F10, Qt::ShiftModifier); }},
    };
    const Arrangement before = gIndex;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        way.open();
        QMenu* menu = OpenMenu();
        ASSERT_EQ(menu, &Window().contextMenu);
        // Each way must find the menu shut: one left open could pass the check for the next way
        // even if that way opened nothing.
        menu->close();
    }
    EXPECT_EQ(gIndex, before);
    EXPECT_EQ(saves_.Saves(), 0) << "a click beside the board is no turn and no save";
}

TEST_F(ContextMenuTest, EachEntryShowsItsKey)
{
    OpenWithMenuKey();
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> entries;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            entries.push_back(action->text().toStdString());
    EXPECT_EQ(entries, (std::vector<std::string>{"&Undo\tCtrl+Z", "&Redo\tCtrl+Y", "H&int\tH", "&Solve\tShift+H",
                                                 "&Open a picture...\tCtrl+O", "&Keyboard shortcuts\tCtrl+?",
                                                 "&Help\tF1"}));
}

TEST_F(ContextMenuTest, TheRightButtonOnTheBoardTurnsOrSavesAndOpensNoMenu)
{
    const Arrangement start = gIndex;
    Release(Marker(6), Qt::RightButton);
    EXPECT_EQ(OpenMenu(), nullptr) << "on a marker";
    // The right button turns clockwise, hence true; the block of marker 6 starts at cell 7, so
    // cells 7, 8, 12 and 13 change.
    EXPECT_EQ(gIndex, Turned(start, BlockAt(BlockOfMarker(6)), true));

    // Where a tile shows between the markers.
    const Arrangement turned = gIndex;
    // Read and dropped, so that a save made by the turn above is not counted with the one expected
    // from the tile.
    saves_.Saves();
    QTest::mouseClick(Window().windowHandle(), Qt::RightButton, {}, Tile(1).geometry().topLeft() + QPoint(5, 5));
    EXPECT_EQ(OpenMenu(), nullptr) << "on a tile";
    EXPECT_EQ(gIndex, turned);
    EXPECT_EQ(saves_.Saves(), 1) << "a tile's right button saves, as before";
}

TEST_F(ContextMenuTest, UndoRedoHintAndSolveAreEnabledOnlyWhereTheyCanAct)
{
    // The rows are one game played on, not separate starts, so their order matters. In the fourth,
    // marker 9's turn stays and marker 4's is taken back, leaving one to undo and one to redo; the
    // fifth turns marker 12, which drops the redo. In the third, taking back the sole turn makes
    // the picture whole again, so Hint and Solve are off.
    const struct {
        const char* state;
        std::function<void()> reach;
        bool canUndo;
        bool canRedo;
        // Hint and Solve: while the picture is not whole.
        bool canHint;
    } states[] = {
        {"no turn yet", [] {}, false, false, false},
        {"one turn", [&] { Release(Marker(2), Qt::LeftButton); }, true, false, true},
        {"that turn taken back", [&] { Undo(); }, false, true, false},
        {"a turn made and one to make again",
         [&] {
             Release(Marker(9), Qt::RightButton);
             Release(Marker(4), Qt::LeftButton);
             Undo();
         },
         true, true, true},
        {"a new turn", [&] { Release(Marker(12), Qt::LeftButton); }, true, false, true},
    };
    for (const auto& state : states) {
        SCOPED_TRACE(state.state);
        state.reach();
        OpenWithMenuKey();
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(Entry(*menu, "Undo").isEnabled(), state.canUndo);
        EXPECT_EQ(Entry(*menu, "Redo").isEnabled(), state.canRedo);
        EXPECT_EQ(Entry(*menu, "Hint").isEnabled(), state.canHint);
        EXPECT_EQ(Entry(*menu, "Solve").isEnabled(), state.canHint);
        for (const char* always : {"Open a picture...", "Keyboard shortcuts", "Help"})
            EXPECT_TRUE(Entry(*menu, always).isEnabled()) << always;
        menu->close();
    }
}

TEST_F(ContextMenuTest, UndoAndRedoInTheMenuTurnAsTheirKeysDo)
{
    const Arrangement start = gIndex;
    Release(Marker(3), Qt::LeftButton);
    const Arrangement turned = gIndex;
    // Sounds and saves are both read after the first turn, so the checks below measure only what
    // the undo adds.
    const int sounds = TurnSounds();
    saves_.Saves();

    RightClick({8, 8});
    QMenu* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Choose(*menu, "Undo");
    QTRY_COMPARE(gIndex, start);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(saves_.Saves(), 1);
    EXPECT_EQ(TurnSounds(), sounds + 1);

    // From the keyboard: the menu's access key.
    Press(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_NE(OpenMenu(), nullptr);
    // R is the letter marked in &Redo. The turn it makes again is the one just undone, so the
    // board must return to the arrangement kept in turned.
    QTest::keyClick(OpenMenu(), Qt::Key_R);
    QTRY_COMPARE(gIndex, turned);
}

TEST_F(ContextMenuTest, TheOtherEntriesOpenTheirWindows)
{
    const struct {
        const char* entry;
        const char* caption;
    } entries[] = {
        {"Open a picture...", "Open a picture"},
        {"Keyboard shortcuts", "Keyboard shortcuts"},
        {"Help", "A little help..."},
    };
    for (const auto& entry : entries) {
        SCOPED_TRACE(entry.entry);
        RightClick({8, 8});
        QMenu* menu = OpenMenu();
        ASSERT_NE(menu, nullptr);
        // Choose runs inside the watcher because a modal window can keep it from returning until
        // that window closes. Exactly one caption must come back, and it may differ from the
        // entry: Help opens "A little help...".
        EXPECT_EQ(ModalWindowsDuring([&] { Choose(*menu, entry.entry); }), std::vector<std::string>{entry.caption});
    }
}

} // namespace
