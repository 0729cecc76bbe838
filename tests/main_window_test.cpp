/*
 * Runs the main window against settings and pictures that each test writes first, then compares
 * its controls, tiles and globals with the expected result. Start() loads program.ini and the
 * picture in data, so files have to be in place before it. The tiles draw pieces of the loaded
 * picture according to gIndex, which the tests also change directly to see which calls redraw from
 * it. Tests that start the window several times call TearDown() between rounds.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include <QTest>

#include "app/globals.h"
#include "board/arrangement.h"
#include "running_game.h"
#include "test_pictures.h"
#include "ui/form1.h"
#include "ui/tile_painting.h"

namespace {

// The comparison covers size and format as well as pixels, so the reference image has to use the
// tile image's own format, RGB32.
bool IsClear(const PictureBox& tile)
{
    QImage clear(tile.Image().size(), QImage::Format_RGB32);
    clear.fill(tile.BackColor());
    return tile.Image() == clear;
}

class MainWindowTest : public RunningGame {};

TEST_F(MainWindowTest, TheWindowIsLaidOutWithItsButtonsInFocusOrder)
{
    Form1& window = Start();
    EXPECT_EQ(window.windowTitle(), "Swivlet");
    EXPECT_EQ(window.size(), QSize(605, 359));
    // Equal minimum and maximum sizes mean that the player cannot resize the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());

    // The order of this table matters: it is the order in which Tab moves through the buttons.
    const struct {
        CommandButton* button;
        const char* caption;
        QRect place;
    } buttons[] = {
        {&window.btnNewGame, "&New random game", {24, 24, 137, 25}},
        {&window.btnClose, "Cl&ose", {24, 328, 137, 25}},
        {&window.btnSettings, "&Settings...", {24, 136, 137, 25}},
        {&window.btnRepeat, "&Restart last game", {24, 56, 137, 25}},
        {&window.btnReset, "&Clear", {24, 104, 137, 25}},
        {&window.Command1, "Go to homepage", {24, 296, 137, 25}},
        {&window.btnHelp, "Help me...", {88, 176, 73, 25}},
    };
    for (size_t i = 0; i < std::size(buttons); ++i) {
        EXPECT_EQ(buttons[i].button->text(), buttons[i].caption);
        EXPECT_EQ(buttons[i].button->geometry(), buttons[i].place) << buttons[i].caption;
        const QWidget* next = buttons[i].button->nextInFocusChain();
        // Qt's focus chain also holds hidden widgets and ones that take no focus, which Tab passes
        // over. The remainder in the check below leads from the last button, index 6, back to
        // index 0.
        while (!next->isVisible() || next->focusPolicy() == Qt::NoFocus)
            next = next->nextInFocusChain();
        EXPECT_EQ(next, buttons[(i + 1) % std::size(buttons)].button) << "after " << buttons[i].caption;
    }
    EXPECT_FALSE(window.imgImage.Visible());
    EXPECT_FALSE(window.picItem(0)->Visible());
}

TEST_F(MainWindowTest, MarkersAndTilesGetTheirIndicesTagsAndPlaces)
{
    Form1& window = Start();
    // Index 0 is a hidden control, index 1 is unused, 2 to 13 are the 12 markers and 14 to 33 the
    // 20 tiles: 1 + 12 + 20 = 33.
    ASSERT_EQ(window.picItem.Count(), 33);
    EXPECT_EQ(window.picItem(1), nullptr);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 4; ++j) {
            // Markers are numbered row by row, four to a row: row 2, column 3 is marker 7, held at
            // index 8 with the tag x7 and placed at (408, 163).
            const int m = 4 * (i - 1) + j;
            const PictureBox& marker = *window.picItem(1 + m);
            EXPECT_EQ(marker.Tag(), "x" + std::to_string(m));
            EXPECT_EQ(marker.geometry(), QRect(75 * j + 183, 75 * i + 13, 24, 24)) << m;
            EXPECT_TRUE(marker.Visible() && marker.Enabled());
            // The corner its block turns around shows the marker, not a tile.
            EXPECT_EQ(window.childAt(75 * j + 195, 75 * i + 25), &marker) << m;
        }
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 5; ++j) {
            // Tiles are numbered five to a row: row 2, column 2 is cell 7, held at index 20 with
            // the tag p7 and placed at (270, 100).
            const int c = 5 * (i - 1) + j;
            const PictureBox& tile = *window.picItem(13 + c);
            EXPECT_EQ(tile.Tag(), "p" + std::to_string(c));
            EXPECT_EQ(tile.geometry(), QRect(75 * j + 120, 75 * i - 50, 75, 75)) << c;
            EXPECT_TRUE(tile.Visible() && tile.Enabled());
            // The point is the middle of the tile, clear of the markers that cover its corners.
            EXPECT_EQ(window.childAt(75 * j + 157, 75 * i - 13), &tile) << c;
        }
}

TEST_F(MainWindowTest, TilesShowTheSavedArrangementCutFromThePicture)
{
    const QImage picture = PositionPicture();
    ASSERT_TRUE(picture.save("data/1.dta", "PNG"));
    // Piece 13 lies in row 3, column 3 of the picture, so its square starts at (150, 150); piece
    // 20 starts at (300, 225). Cells 5 and 6 are not in the file and keep their own pieces.
    WriteFile("program.ini", "Index7=13\r\nIndex1=20\r\nIndex20=1\r\n");
    Start();
    EXPECT_EQ(Tile(7).Image(), Square(picture, 150, 150));
    EXPECT_EQ(Tile(1).Image(), Square(picture, 300, 225));
    EXPECT_EQ(Tile(20).Image(), Square(picture, 0, 0));
    EXPECT_EQ(Tile(5).Image(), Square(picture, 300, 0));
    EXPECT_EQ(Tile(6).Image(), Square(picture, 0, 75));
}

TEST_F(MainWindowTest, RedrawSwivletShowsTheSolvedPictureUntilTheTilesAreRedrawn)
{
    const QImage first = PositionPicture();
    ASSERT_TRUE(first.save("data/1.dta", "PNG"));
    // Mirroring both ways gives a picture with other squares, so each tile shows which of the two
    // it was cut from.
    QImage second = first.mirrored(true, true);
    ASSERT_TRUE(second.save("data/2.dta", "PNG"));
    WriteFile("program.ini", "Index7=13\r\nIndex13=7\r\n");
    Form1& window = Start();

    gBackground = 2;
    window.RedrawSwivlet();
    // Only the display shows the solved picture; the arrangement stays as loaded, which is why
    // RedrawTiles can bring the swapped pieces back.
    EXPECT_EQ(gIndex[7], 13);
    for (int cell = 1; cell <= kLastCell; ++cell)
        EXPECT_EQ(Tile(cell).Image(), PieceSquare(second, cell)) << cell;

    RedrawTiles();
    EXPECT_EQ(Tile(7).Image(), PieceSquare(second, 13));
    EXPECT_EQ(Tile(13).Image(), PieceSquare(second, 7));
}

TEST_F(MainWindowTest, APaintOfTheWindowRedrawsEveryTileFromTheArrangement)
{
    const QImage picture = PositionPicture();
    ASSERT_TRUE(picture.save("data/1.dta", "PNG"));
    Form1& window = Start();
    // The tiles are wiped and gIndex is changed without a redraw, so whatever they show afterwards
    // came from the paint. repaint() paints before it returns, so no waiting is needed.
    for (int cell = 1; cell <= kLastCell; ++cell)
        Tile(cell).Cls();
    gIndex[3] = 9;
    window.repaint();
    EXPECT_EQ(Tile(3).Image(), PieceSquare(picture, 9));
    EXPECT_EQ(Tile(17).Image(), PieceSquare(picture, 17));
}

TEST_F(MainWindowTest, SquaresOutsideThePictureLeaveTheTileClear)
{
    Form1& window = Start();
    const QImage small = PositionPicture(100, 100);
    window.imgImage.SetPicture(small);
    PictureBox& tile = Tile(1);

    // Pieces run from 1 to 20, so 0 and 21 are the nearest values outside, and the last two are
    // the limits of a 16-bit integer.
    for (int piece : {0, 21, -4, 32767, -32768}) {
        DrawPiece(tile, piece);
        EXPECT_TRUE(IsClear(tile)) << piece;
    }

    // Piece 2 starts at x 75: only a 25 x 75 strip of it is in the picture.
    DrawPiece(tile, 2);
    // The square covers x 75 to 149 and the picture ends at 99, which leaves 25 columns to draw
    // and 50 to stay clear.
    EXPECT_EQ(tile.Image().copy(0, 0, 25, 75), small.copy(75, 0, 25, 75));
    QImage rest(50, 75, QImage::Format_RGB32);
    rest.fill(tile.BackColor());
    EXPECT_EQ(tile.Image().copy(25, 0, 50, 75), rest);
    // If the picture had the tile's background colour here, the drawn strip could not be told from
    // a clear tile.
    EXPECT_NE(tile.BackColor(), QColor(small.pixel(75, 0)));
}

TEST_F(MainWindowTest, APictureThatCannotBeLoadedLeavesClearTiles)
{
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"missing", [] {}},
        {"empty", [] { WriteFile("data/1.dta", ""); }},
        {"text", [] { WriteFile("data/1.dta", "not a picture\n"); }},
        {"truncated",
         [] {
             ASSERT_TRUE(PositionPicture().save("data/1.dta", "PNG"));
             std::filesystem::resize_file("data/1.dta", 200);
         }},
        {"folder", [] { std::filesystem::create_directory("data/1.dta"); }},
        {"empty custom path", [] { WriteFile("program.ini", "Background=6\r\nCustomImage=\r\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One round leaves a folder at this path, so remove_all is used; it also accepts a path
        // that does not exist.
        std::filesystem::remove_all("data/1.dta");
        std::filesystem::remove("program.ini");
        c.make();
        Form1& window = Start();
        EXPECT_TRUE(window.imgImage.Picture().isNull());
        window.RedrawSwivlet();
        window.repaint();
        for (int cell = 1; cell <= kLastCell; ++cell)
            EXPECT_TRUE(IsClear(Tile(cell))) << cell;
        // The next round needs a fresh start. The test framework calls TearDown() once more after
        // the last round, so it has to bear being called twice in a row.
        TearDown();
    }
}

TEST_F(MainWindowTest, TheWindowsTimerStartsTheMusicAgainAtItsEnd)
{
    // The device reports a position 10 short of the length, so the timer finds the music at its
    // end. The replies have to be set before Start().
    device_->replies["STATUS zunboMusic LENGTH"] = "1010";
    device_->replies["STATUS zunboMusic POSITION"] = "1000";
    Start();
    // Commands sent while the window was loading are dropped, so that only the timer's own are
    // compared.
    device_->commands.clear();

    // qWait runs the event loop, which lets the timer fire. The loop ends at the eighth command,
    // the length of the expected list, or after about three seconds.
    for (int waited = 0; waited < 3000 && device_->commands.size() < 8; waited += 50)
        QTest::qWait(50);
    EXPECT_EQ(device_->commands, (std::vector<std::string>{
                                    "SET zunboMusic TIME FORMAT milliseconds",
                                    "STATUS zunboMusic POSITION",
                                    "STOP zunboMusic",
                                    "CLOSE zunboMusic",
                                    "OPEN ./data/sound/menu.mid ALIAS zunboMusic",
                                    "PLAY zunboMusic",
                                    "SET zunboMusic TIME FORMAT milliseconds",
                                    "STATUS zunboMusic LENGTH",
                                }));
}

// The load resets the arrangement and sets the defaults, then reads the file,
// whose values win; a start layout the file does not hold is the solved one.
TEST_F(MainWindowTest, TheLoadStartsFromDefaultsThatTheSettingsFileOverrides)
{
    Arrangement solved{};
    for (int c = 1; c <= kLastCell; ++c)
        solved[c] = static_cast<std::int16_t>(c);
    Arrangement swapped = solved;
    std::swap(swapped[1], swapped[2]);
    // A start layout made up only of zeros counts as none and is replaced by the solved one.
    std::string allZero;
    for (int c = 1; c <= kLastCell; ++c)
        allZero += "StartupIndex" + std::to_string(c) + "=0\r\n";

    const struct {
        const char* name;
        std::string settings;
        std::int16_t randomMoves;
        std::int16_t background;
        Arrangement index;
        Arrangement startupIndex;
    } cases[] = {
        {"no settings file", "", 10, 1, solved, solved},
        {"a file without those keys", "Sound=1\r\n", 10, 1, solved, solved},
        {"the file's values", "RandomMoves=3\r\nBackground=2\r\nIndex1=2\r\nIndex2=1\r\n", 3, 2, swapped, solved},
        {"a start layout of zeros", "Index1=2\r\nIndex2=1\r\n" + allZero, 10, 1, swapped, solved},
        {"a stored start layout", "StartupIndex1=2\r\nStartupIndex2=1\r\n", 10, 1, solved, [&] {
             Arrangement layout{};
             layout[1] = 2;
             layout[2] = 1;
             return layout;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("program.ini");
        if (!c.settings.empty())
            WriteFile("program.ini", c.settings);
        // What an earlier load or game left behind must not show through.
        gIndex.fill(9);
        gStartupIndex = {};
        gRandomMoves = 0;
        gBackground = 0;

        Start();
        EXPECT_EQ(gRandomMoves, c.randomMoves);
        EXPECT_EQ(gBackground, c.background);
        for (int cell = 1; cell <= kLastCell; ++cell) {
            EXPECT_EQ(gIndex[cell], c.index[cell]) << "cell " << cell;
            EXPECT_EQ(gStartupIndex[cell], c.startupIndex[cell]) << "start layout, cell " << cell;
        }
        TearDown();
    }
}

} // namespace
