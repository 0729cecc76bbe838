/*
 * Drives the settings dialog inside a running game and checks its layout, what it selects on
 * opening, and what OK, Cancel, Esc and the close box do to the globals, the board, program.ini
 * and the music device. A test starts the game from the text of a settings file, then hands
 * WhileOpen a function that clicks and types while the modal loop runs; lasting effects are
 * checked after the loop has ended. The globals, the window and the recorded device commands are
 * shared state, so a test that starts the game once per case also calls TearDown once per case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QTest>
#include <QTimer>
#include <QWindow>

#include "app/globals.h"
#include "board/arrangement.h"
#include "files/setup_file.h"
#include "running_game.h"
#include "saved_settings.h"
#include "test_pictures.h"
#include "ui/form1.h"
#include "ui/settings_dialog.h"

namespace {

// The commands expected when music is switched on, and below when it is switched off. They are
// compared as whole lists, so their order and number count too.
constexpr const char* kPlay[] = {"OPEN ./data/sound/menu.mid ALIAS zunboMusic", "PLAY zunboMusic"};
constexpr const char* kStop[] = {"STOP zunboMusic", "CLOSE zunboMusic"};

// Built-in picture n: every pixel has a colour of its own, and no two
// pictures share one, so a tile shows exactly one square of one picture.
QImage Picture(int n)
{
    QImage picture(375, 300, QImage::Format_RGB32);
    // x reaches 374 and y 299, more than a byte holds, so their ninth bits go into blue beside the
    // picture's number. Pixel (300, 260) of picture 2 is red 44, green 4, blue 64 + 2 + 1 = 67.
    // Blue stays within 32n to 32n + 3, which keeps pictures apart for n from 0 to 7.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x & 0xff, y & 0xff, 32 * n + 2 * (x >> 8) + (y >> 8)));
    return picture;
}

// The setup file beside the test program, which is where the dialog reads
// the picture captions; removed again, with the folder if it made it.
class SetupFileBesideProgram {
public:
    // folder_ must be declared before madeFolder_, since members are initialised in that order and
    // the second uses the first. create_directories returns true only when it made a folder.
    explicit SetupFileBesideProgram(const std::string& text)
        : folder_(std::filesystem::path(SetupFilePath()).parent_path()),
          madeFolder_(std::filesystem::create_directories(folder_))
    {
        WriteFile(SetupFilePath(), text);
    }
    ~SetupFileBesideProgram()
    {
        // The calls that take an error code do not throw for a file that cannot be removed, as a
        // destructor must not. The file goes first because remove deletes a folder only when it is
        // empty.
        std::error_code ignored;
        std::filesystem::remove(SetupFilePath(), ignored);
        if (madeFolder_)
            std::filesystem::remove(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
    // False when the folder was there already; it is then left in place.
    bool madeFolder_;
};

// The game with five built-in pictures, one picture of the player's own and a music device that
// reports a piece in progress.
class SettingsDialogTest : public RunningGame {
protected:
    void SetUp() override
    {
        RunningGame::SetUp();
        // Saved as PNG whatever the extension says, so the format has to be named. The assertion
        // stops the test here rather than at a puzzling tile comparison later.
        for (int n = 1; n <= 5; ++n)
            ASSERT_TRUE(Picture(n).save(QString("data/%1.dta").arg(n), "PNG"));
        // Picture 6 shares no colour with the other five, so a board that shows it cannot be
        // mistaken for a built-in one. Settings with Background=6 name this file as CustomImage.
        ASSERT_TRUE(Picture(6).save("custom.png", "PNG"));
        // A long piece that never reaches its end while a test runs.
        device_->replies["STATUS zunboMusic LENGTH"] = "600000";
        device_->replies["STATUS zunboMusic POSITION"] = "0";
    }

    // Starts up as the program does, from the given settings file, and
    // forgets the music commands of the start.
    Form1& Start(const std::string& settings)
    {
        // The file must be written before the game starts, as the start takes its values from it.
        WriteFile("program.ini", settings);
        Form1& window = RunningGame::Start();
        // A start with Music=1 may send commands of its own. With them gone, an empty list later
        // means that the dialog sent nothing.
        device_->commands.clear();
        return window;
    }

    // Shows the dialog modal to the main window and runs act once it is on
    // the screen. True when act closed it; otherwise it is closed after act.
    bool WhileOpen(const std::function<void(frmOptions&)>& act)
    {
        frmOptions dialog;
        bool ran = false;
        bool closed = false;
        // ShowModal does not return until the dialog closes, so act is queued beforehand and runs
        // from the modal event loop. With the dialog as the timer's context, the call is dropped
        // if the dialog is destroyed first.
        QTimer::singleShot(0, &dialog, [&] {
            ran = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            act(dialog);
            // Noted before Unload, so the result tells whether act itself closed the dialog. A
            // failed ASSERT inside act leaves only act, and Unload still ends the modal loop.
            closed = !dialog.isVisible();
            if (!closed)
                dialog.Unload();
        });
        dialog.ShowModal(*window_);
        // Without this check a dialog that closed before the timer fired would pass with none of
        // act's checks made.
        EXPECT_TRUE(ran);
        EXPECT_FALSE(dialog.isVisible());
        return closed;
    }

    // The music commands sent since the start, without the status polls.
    std::vector<std::string> MusicCommands() const
    {
        // Commands that begin with SET are left out as well. A recording of a STATUS poll, STOP
        // zunboMusic and CLOSE zunboMusic comes back as the last two, which equals kStop.
        std::vector<std::string> commands;
        for (const auto& command : device_->commands)
            if (!command.starts_with("SET ") && !command.starts_with("STATUS "))
                commands.push_back(command);
        return commands;
    }

};

TEST_F(SettingsDialogTest, TheDialogIsLaidOutInFramesAndOpensOnOK)
{
    // An empty settings file leaves the fresh start's values, among them 10 random moves and
    // picture 1. That is why Hard and the first picture are the selected options in the tab order
    // below.
    Form1& window = Start("");
    WhileOpen([&](frmOptions& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Settings");
        EXPECT_EQ(dialog.size(), QSize(444, 244));
        // Equal limits mean that the player cannot resize the dialog.
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
        const Qt::WindowFlags flags = dialog.windowFlags();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(dialog.parentWidget(), &window);
        // The dialog opens centred on the main window; the few pixels allowed take up rounding
        // when sizes are halved.
        EXPECT_LE((dialog.frameGeometry().center() - window.frameGeometry().center()).manhattanLength(), 4);

        // The pictures' captions are set at load, from the setup file.
        const struct {
            const char* name;
            QWidget* control;
            // Null where this table does not check the caption; the picture captions have a test
            // of their own.
            const char* caption;
            // Relative to the control's parent, as geometry() is: tileset(0) at (16, 24) in Frame3
            // at (144, 16) lies at (160, 40) in the dialog.
            QRect place;
            QWidget* inside;
        } controls[] = {
            {"Frame1", &dialog.Frame1, "Game", {16, 16, 113, 97}, &dialog},
            {"ogame(0)", dialog.ogame(0), "Easy", {16, 24, 73, 17}, &dialog.Frame1},
            {"ogame(1)", dialog.ogame(1), "Normal", {16, 40, 73, 17}, &dialog.Frame1},
            {"ogame(2)", dialog.ogame(2), "Hard", {16, 56, 73, 17}, &dialog.Frame1},
            {"ogame(3)", dialog.ogame(3), "Very Hard", {16, 72, 81, 17}, &dialog.Frame1},
            {"Frame2", &dialog.Frame2, "Misc", {16, 120, 113, 81}, &dialog},
            {"chSound", &dialog.chSound, "&Sound", {16, 24, 65, 17}, &dialog.Frame2},
            {"chMusic", &dialog.chMusic, "&Music", {16, 40, 65, 25}, &dialog.Frame2},
            {"Frame3", &dialog.Frame3, "Image", {144, 16, 289, 121}, &dialog},
            {"tileset(0)", dialog.tileset(0), nullptr, {16, 24, 265, 17}, &dialog.Frame3},
            {"tileset(1)", dialog.tileset(1), nullptr, {16, 40, 265, 17}, &dialog.Frame3},
            {"tileset(2)", dialog.tileset(2), nullptr, {16, 56, 265, 17}, &dialog.Frame3},
            {"tileset(3)", dialog.tileset(3), nullptr, {16, 72, 265, 17}, &dialog.Frame3},
            {"tileset(4)", dialog.tileset(4), nullptr, {16, 88, 265, 17}, &dialog.Frame3},
            {"btnOK", &dialog.btnOK, "OK", {248, 208, 89, 25}, &dialog},
            {"btnCancel", &dialog.btnCancel, "Cancel", {344, 208, 89, 25}, &dialog},
        };
        for (const auto& c : controls) {
            SCOPED_TRACE(c.name);
            ASSERT_NE(c.control, nullptr);
            if (c.caption) {
                // A group box keeps its caption in the title property, the other controls in text.
                // Reading by property name lets one loop check both kinds.
                const char* property = c.control->inherits("QGroupBox") ? "title" : "text";
                EXPECT_EQ(c.control->property(property).toString(), c.caption);
            }
            EXPECT_EQ(c.control->geometry(), c.place);
            EXPECT_EQ(c.control->parentWidget(), c.inside);
            EXPECT_TRUE(c.control->isVisible());
        }
        EXPECT_EQ(dialog.ogame.Count(), 4);
        EXPECT_EQ(dialog.tileset.Count(), 5);

        // The walk with Tab below starts from OK, so its first stop is Cancel and its sixth is OK
        // again, a full round.
        EXPECT_EQ(dialog.focusWidget(), &dialog.btnOK);
        EXPECT_TRUE(dialog.btnOK.isDefault());
        // Tab stops once in each group of options, at its selected one, in
        // the order the window reads: the groups side by side, then the
        // switches below, then the buttons.
        const std::vector<QWidget*> tabStops = {&dialog.btnCancel, dialog.ogame(2), dialog.tileset(0),
                                                &dialog.chSound,   &dialog.chMusic, &dialog.btnOK};
        for (QWidget* expected : tabStops) {
            // The key goes to whichever control has the focus now, so each press continues from
            // the stop before.
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(dialog.focusWidget(), expected) << expected->property("text").toString().toStdString();
        }
    });
}

TEST_F(SettingsDialogTest, LoadSelectsTheOptionsThatMatchTheGame)
{
    Start("");
    // Moves of 3, 5, 10 and 20 select options 0 to 3, and any other number here, such as 7, -1 or
    // 21, falls back to option 0. Pictures 1 to 5 select options 0 to 4. Picture 6 selects none,
    // written as -1, while 0, 7 and -3 fall back to the first.
    const struct {
        std::int16_t randomMoves;
        std::int16_t background;
        bool music;
        bool sound;
        int difficulty;
        int picture;
    } cases[] = {
        {3, 1, true, true, 0, 0},   {5, 2, false, true, 1, 1},  {10, 3, true, false, 2, 2},
        {20, 4, false, false, 3, 3}, {7, 5, true, true, 0, 4},   {0, 0, true, true, 0, 0},
        {-1, 6, false, true, 0, -1}, {4, 7, true, false, 0, 0}, {21, -3, true, true, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "moves " << c.randomMoves << ", picture " << c.background);
        // The globals are set directly, so one start serves all the cases: the dialog is made anew
        // in WhileOpen and reads them as it opens.
        gRandomMoves = c.randomMoves;
        gBackground = c.background;
        gGlobals->fPlayMusic = c.music;
        gGlobals->fPlaySound = c.sound;
        WhileOpen([&](frmOptions& dialog) {
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(dialog.ogame(i)->Value(), i == c.difficulty) << "ogame " << i;
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(dialog.tileset(i)->Value(), i == c.picture) << "tileset " << i;
            EXPECT_EQ(dialog.chMusic.Value(), c.music ? 1 : 0);
            EXPECT_EQ(dialog.chSound.Value(), c.sound ? 1 : 0);
        });
        // WhileOpen closes the dialog without OK here. With 21 moves Easy is shown as selected,
        // yet 21 must remain.
        EXPECT_EQ(gRandomMoves, c.randomMoves) << "a look changes nothing";
        EXPECT_EQ(gBackground, c.background);
    }
}

TEST_F(SettingsDialogTest, PictureCaptionsComeFromTheSetupFileBesideTheProgram)
{
    Start("");
    // Keys i0 to i4 of the Images section belong to options 0 to 4. The i1 under Common does not
    // count, so option 1 keeps its built-in caption, as does option 3, which has no key. The empty
    // i2 gives an empty caption, and the quotes around i4 are dropped.
    const struct {
        const char* name;
        const char* setupFile;
        std::vector<std::string> captions;
    } cases[] = {
        {"no setup file", nullptr, {"Image 1", "Image 2", "Image 3", "Image 4", "Image 5"}},
        {"some captions",
         "[Common]\r\nid=test\r\ni1=Not a caption\r\n[Images]\r\ni0=Sunflowers\r\ni2=\r\ni4=\"Harbour at dusk\"\r\n",
         {"Sunflowers", "Image 2", "", "Image 4", "Harbour at dusk"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears a file that was there before, so that the case without a setup file really has
        // none.
        std::filesystem::remove(SetupFilePath());
        // Lives to the end of the round: the file exists while the dialog loads and is gone before
        // the next case.
        std::unique_ptr<SetupFileBesideProgram> setup;
        if (c.setupFile)
            setup = std::make_unique<SetupFileBesideProgram>(c.setupFile);
        WhileOpen([&](frmOptions& dialog) {
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(dialog.tileset(i)->Caption(), c.captions[i]) << i;
        });
    }
}

TEST_F(SettingsDialogTest, OkAppliesSavesRedrawsInTheChosenPictureAndSetsTheMusic)
{
    // The numbers are those expected after OK. In the first case 7 moves and picture 7 match no
    // option, so the dialog shows Easy and the first picture, and OK stores 3 and 1. In the second
    // no picture option is selected, so 6 stays.
    const struct {
        const char* name;
        std::string settings;
        std::function<void(frmOptions&)> choose;
        std::int16_t randomMoves;
        std::int16_t background;
        bool music;
        bool sound;
        std::vector<std::string> musicCommands;
    } cases[] = {
        {"nothing changed, hand-edited values",
         "Music=1\r\nSound=1\r\nRandomMoves=7\r\nBackground=7\r\nCustomImage=custom.png\r\n",
         [](frmOptions&) {},
         3, 1, true, true, {}},
        {"a custom picture kept, as no option selects it",
         "Music=1\r\nSound=1\r\nRandomMoves=10\r\nBackground=6\r\nCustomImage=custom.png\r\n",
         [](frmOptions&) {},
         10, 6, true, true, {}},
        {"everything changed, music switched off",
         "Music=1\r\nSound=1\r\nRandomMoves=10\r\nBackground=1\r\n",
         [](frmOptions& dialog) {
             QTest::mouseClick(dialog.ogame(3), Qt::LeftButton);
             QTest::mouseClick(dialog.tileset(3), Qt::LeftButton);
             QTest::mouseClick(&dialog.chMusic, Qt::LeftButton);
             QTest::mouseClick(&dialog.chSound, Qt::LeftButton);
         },
         20, 4, false, false, {std::begin(kStop), std::end(kStop)}},
        {"music switched on",
         "Music=0\r\nSound=0\r\nRandomMoves=3\r\nBackground=5\r\n",
         [](frmOptions& dialog) {
             QTest::mouseClick(dialog.ogame(1), Qt::LeftButton);
             QTest::mouseClick(dialog.tileset(1), Qt::LeftButton);
             QTest::mouseClick(&dialog.chMusic, Qt::LeftButton);
         },
         5, 2, true, false, {std::begin(kPlay), std::end(kPlay)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Swapping pieces 7 and 13 gives a game in progress, which OK must neither restart nor
        // lose.
        Start(c.settings + "Index7=13\r\nIndex13=7\r\n");
        const bool closed = WhileOpen([&](frmOptions& dialog) {
            c.choose(dialog);
            // The choices are applied within this click, while the modal loop has yet to return to
            // its caller. The tiles can therefore be checked in between.
            QTest::mouseClick(&dialog.btnOK, Qt::LeftButton);
            // The board shows the chosen picture whole until the tiles are
            // redrawn from the arrangement.
            const QImage picture = Picture(c.background);
            // Cell 7 is expected to show square 7 here, although gIndex[7] is 13.
            for (int cell = 1; cell <= kLastCell; ++cell)
                EXPECT_EQ(Tile(cell).Image(), PieceSquare(picture, cell)) << cell;
        });
        EXPECT_TRUE(closed);

        EXPECT_EQ(gRandomMoves, c.randomMoves);
        EXPECT_EQ(gBackground, c.background);
        EXPECT_EQ(gGlobals->fPlayMusic, c.music);
        EXPECT_EQ(gGlobals->fPlaySound, c.sound);
        EXPECT_EQ(gIndex[7], 13) << "the game goes on";

        const std::vector<std::string> saved = SavedLines();
        // Five settings, twenty Index lines and twenty StartupIndex lines. The settings file
        // written at the start was far shorter, so the count also shows that OK saved.
        EXPECT_EQ(saved.size(), 45u);
        for (const std::string& line :
             {"Sound=" + std::to_string(c.sound), "Music=" + std::to_string(c.music),
              "RandomMoves=" + std::to_string(c.randomMoves), "Background=" + std::to_string(c.background),
              std::string("Index7=13"), std::string("Index13=7")})
            EXPECT_NE(std::find(saved.begin(), saved.end(), line), saved.end()) << line;

        // With the music setting unchanged the list must be empty, even while music is on: OK must
        // not restart the piece.
        EXPECT_EQ(MusicCommands(), c.musicCommands);
        // Ends this case's game before the next one starts. The framework calls TearDown once more
        // after the test, so it has to bear a second call.
        TearDown();
    }
}

TEST_F(SettingsDialogTest, CancelEscAndTheCloseBoxChangeNothing)
{
    // Moves and picture of 7 match no option, so the dialog shows Easy and the first picture. If
    // closing stored what is shown, they would turn into 3 and 1.
    const std::string settings = "Music=1\r\nSound=1\r\nRandomMoves=7\r\nBackground=7\r\nCustomImage=custom.png\r\n"
                                 "Index7=13\r\nIndex13=7\r\n";
    const struct {
        const char* name;
        // Esc goes to a box inside the dialog, so it has to work from a child control too. The
        // close box is played by closing the native window.
        std::function<void(frmOptions&)> close;
    } cases[] = {
        {"Cancel", [](frmOptions& dialog) { QTest::mouseClick(&dialog.btnCancel, Qt::LeftButton); }},
        {"Esc", [](frmOptions& dialog) { QTest::keyClick(&dialog.chMusic, Qt::Key_Escape); }},
        {"close box", [](frmOptions& dialog) { dialog.windowHandle()->close(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Start(settings);
        // Cell 7 holds piece 13 here; a redraw in another picture or with the pieces in order
        // would change this image.
        const QImage tileBefore = Tile(7).Image();
        const bool closed = WhileOpen([&](frmOptions& dialog) {
            // Both groups and both switches are changed first, so that there is something to
            // discard.
            QTest::mouseClick(dialog.ogame(3), Qt::LeftButton);
            QTest::mouseClick(dialog.tileset(2), Qt::LeftButton);
            QTest::mouseClick(&dialog.chMusic, Qt::LeftButton);
            QTest::mouseClick(&dialog.chSound, Qt::LeftButton);
            c.close(dialog);
        });
        EXPECT_TRUE(closed);
        EXPECT_EQ(gRandomMoves, 7);
        EXPECT_EQ(gBackground, 7);
        EXPECT_EQ(gCustomImage, "custom.png");
        EXPECT_TRUE(gGlobals->fPlayMusic);
        EXPECT_TRUE(gGlobals->fPlaySound);
        // The text has seven lines and a save writes forty-five, so any save at all would show.
        EXPECT_EQ(ReadFile("program.ini"), settings);
        EXPECT_EQ(Tile(7).Image(), tileBefore);
        EXPECT_EQ(MusicCommands(), std::vector<std::string>{});
        TearDown();
    }
}

// With a picture of the player's own in use no built-in picture is
// selected; Tab still stops in the group, at its first, so the keyboard can
// go back to one.
TEST_F(SettingsDialogTest, TabReachesThePicturesWithAPictureOfThePlayersOwnInUse)
{
    // Three random moves select Easy, which makes ogame(0) the stop in the first group.
    Start("Background=6\r\nCustomImage=./picture.png\r\nRandomMoves=3\r\n");
    const bool closed = WhileOpen([&](frmOptions& dialog) {
        const std::vector<QWidget*> tabStops = {&dialog.btnCancel, dialog.ogame(0), dialog.tileset(0),
                                                &dialog.chSound,   &dialog.chMusic, &dialog.btnOK};
        for (QWidget* expected : tabStops) {
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(dialog.focusWidget(), expected) << expected->property("text").toString().toStdString();
        }
        for (int index = 0; index < 5; ++index)
            EXPECT_FALSE(dialog.tileset(index)->Value()) << "reaching the group selects nothing";

        // Back to the pictures, the first chosen with Space, and Enter for
        // OK.
        for (int stop = 0; stop < 3; ++stop)
            QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        // Three steps back from OK pass the music box and the sound box and end at the pictures.
        // If this fails, only the function is left, and WhileOpen closes the dialog.
        ASSERT_EQ(dialog.focusWidget(), dialog.tileset(0));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(dialog.tileset(0)->Value());
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    });
    EXPECT_TRUE(closed);
    // Picture numbers start at 1 and option indexes at 0, so tileset(0) is stored as 1.
    EXPECT_EQ(gBackground, 1);
}

TEST_F(SettingsDialogTest, TheKeyboardWorksTheDialog)
{
    // Each value differs from what the keys below set, except the picture, which must stay.
    Start("Music=1\r\nSound=0\r\nRandomMoves=5\r\nBackground=2\r\n");
    const bool closed = WhileOpen([&](frmOptions& dialog) {
        // Access keys toggle the boxes; the box takes the focus.
        QTest::keyClick(dialog.windowHandle(), Qt::Key_S, Qt::AltModifier);
        // The key is sent to the window, where access keys are looked up, and the value is polled
        // because the box may change only after the key call has returned.
        QTRY_COMPARE(dialog.chSound.Value(), 1);
        EXPECT_EQ(dialog.focusWidget(), &dialog.chSound);
        QTest::keyClick(dialog.windowHandle(), Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(dialog.chMusic.Value(), 0);

        // The arrow keys move the selection within a group.
        dialog.ogame(1)->setFocus();
        // Down goes from Normal to Hard, and the option left behind must be cleared.
        QTest::keyClick(dialog.ogame(1), Qt::Key_Down);
        EXPECT_TRUE(dialog.ogame(2)->Value());
        EXPECT_FALSE(dialog.ogame(1)->Value());
        EXPECT_TRUE(dialog.tileset(1)->Value()) << "the other group keeps its choice";

        // Enter presses OK from a box, since OK is the default button.
        QTest::keyClick(&dialog.chMusic, Qt::Key_Return);
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(gGlobals->fPlaySound);
    EXPECT_FALSE(gGlobals->fPlayMusic);
    // Ten moves belong to ogame(2), where the arrow key went.
    EXPECT_EQ(gRandomMoves, 10);
    EXPECT_EQ(gBackground, 2);
    // Only the music switch sends commands; turning the sound on adds none.
    EXPECT_EQ(MusicCommands(), std::vector<std::string>(std::begin(kStop), std::end(kStop)));
}

} // namespace
