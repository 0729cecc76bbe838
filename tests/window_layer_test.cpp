/*
 * Drives the window classes through Qt's event loop and checks what their handlers recorded, then
 * checks the picture loader against files written for the purpose. The small Form subclasses serve
 * as fixtures: their handlers add to public members that the tests read and, where one window
 * serves several cases, clear between them. Tests that send mouse or key events first show the
 * window and wait until it is exposed. Tests of modal windows queue the closing before ShowModal,
 * which does not return until the dialog is closed.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImageReader>
#include <QTest>
#include <QTimer>

#include "png_file.h"
#include "resources/built_in_art.h"
#include "special_files.h"
#include "temp_folder.h"
#include "ui/controls/command_button.h"
#include "ui/controls/control_array.h"
#include "ui/controls/form.h"
#include "ui/controls/picture_box.h"
#include "ui/controls/picture_loader.h"
#include "ui/controls/pump_events.h"
#include "ui/controls/timer.h"
#include "ui/controls/units.h"

namespace {

// A window with two boxes of one array side by side, that records releases.
class BoxesWindow : public Form {
public:
    BoxesWindow() : template_(this), boxes(template_)
    {
        resize(200, 100);
        template_.hide();
        for (int index : {1, 2}) {
            PictureBox& box = boxes.Load(index);
            // Box 1 spans x 10 to 89 and box 2 x 110 to 189, with a gap between them.
            box.setGeometry(10 + 100 * (index - 1), 10, 80, 80);
            box.SetVisible(true);
        }
        // One handler serves the whole array and learns the element from its index, so a release
        // is stored as index and button; the position is dropped.
        boxes.MouseUp = [this](int index, int button, int, int) { releases.push_back({index, button}); };
    }

    // Must stay above boxes: members are constructed in the order they are declared, and boxes
    // takes this box in its constructor.
    PictureBox template_;
    ControlArray<PictureBox> boxes;
    std::vector<std::pair<int, int>> releases;
};

TEST(WindowLayer, AReleaseGoesToTheBoxWhereTheButtonWasPressedWithItsButton)
{
    BoxesWindow window;
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWindow* const handle = window.windowHandle();
    const QPoint onFirst(50, 50);
    const QPoint onSecond(150, 50);

    const struct {
        Qt::MouseButton button;
        int code;
    } cases[] = {{Qt::LeftButton, 1}, {Qt::RightButton, 2}, {Qt::MiddleButton, 4}};
    for (const auto& c : cases) {
        window.releases.clear();
        QTest::mousePress(handle, c.button, {}, onFirst);
        // Let go over the second box, yet index 1 is expected: Qt keeps sending the mouse to the
        // widget that took the press until the button is up.
        QTest::mouseRelease(handle, c.button, {}, onSecond);
        // An ASSERT, since the next line reads element 0 and must not run on an empty list.
        ASSERT_EQ(window.releases.size(), 1u) << c.code;
        EXPECT_EQ(window.releases[0], std::make_pair(1, c.code));
    }
}

TEST(WindowLayer, NewArrayElementsCopyElementZeroAndStartHidden)
{
    BoxesWindow window;
    // Changed after boxes 1 and 2 were loaded but before box 5, which has to pick up both
    // properties.
    window.template_.SetTag("model");
    window.template_.SetBackColor(Qt::darkGreen);
    PictureBox& added = window.boxes.Load(5);
    // Elements 0, 1, 2 and 5. Unused indexes in between are not counted, and asking for one gives
    // null, so callers must check.
    EXPECT_EQ(window.boxes.Count(), 4);
    EXPECT_EQ(window.boxes(5), &added);
    EXPECT_EQ(window.boxes(3), nullptr);
    EXPECT_FALSE(added.Visible());
    EXPECT_EQ(added.Tag(), "model");
    EXPECT_EQ(added.BackColor(), QColor(Qt::darkGreen));
    EXPECT_EQ(added.Image().pixelColor(0, 0), QColor(Qt::darkGreen));

    std::vector<PictureBox*> visited;
    // The visit goes in order of index from the template at 0 and skips the gaps at 3 and 4.
    window.boxes.ForEach([&](PictureBox& box) { visited.push_back(&box); });
    EXPECT_EQ(visited, (std::vector<PictureBox*>{&window.template_, window.boxes(1), window.boxes(2), &added}));
}

// A dialog that counts its loads and unloads.
class CountingDialog : public Form {
public:
    // Neither count is reset between showings, so after the second showing of the same dialog both
    // must be 2.
    int loads = 0;
    int unloads = 0;

protected:
    void Form_Load() override { ++loads; }
    void Form_Unload() override { ++unloads; }
};

TEST(WindowLayer, AModalWindowReturnsOnceClosedWhileTheOwnersTimerTicks)
{
    Form owner;
    owner.Show();
    int ticks = 0;
    Timer ownersTimer;
    ownersTimer.Tick = [&] { ++ticks; };
    ownersTimer.SetInterval(5);
    ownersTimer.SetEnabled(true);

    CountingDialog dialog;
    for (int showing = 1; showing <= 2; ++showing) {
        // Queued before ShowModal because that call blocks; its event loop is what fires this
        // timer. The dialog as context drops the call if the dialog is destroyed first.
        QTimer::singleShot(100, &dialog, [&] {
            EXPECT_TRUE(dialog.isVisible());
            dialog.Unload();
        });
        dialog.ShowModal(owner);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.loads, showing) << "loaded again before each showing";
        EXPECT_EQ(dialog.unloads, showing);
    }
    // The test waits nowhere else, so the ticks can only have come while ShowModal was running.
    EXPECT_GT(ticks, 0);
}

// A dialog with two buttons and a check box, which records the buttons'
// clicks.
class ButtonsDialog : public Form {
public:
    ButtonsDialog()
    {
        SetFixedDialogBorder(200, 80, true);
        // The buttons are declared further down, but members are initialised before the
        // constructor's body runs, so they exist by now.
        SetDefaultButton(ok);
        SetCancelButton(cancel);
        ok.Click = [this] { clicks.push_back("ok"); };
        cancel.Click = [this] { clicks.push_back("cancel"); };
    }
    CommandButton ok{this, "OK", 10, 40, 80, 25};
    CommandButton cancel{this, "Cancel", 100, 40, 80, 25};
    // Gives the focus a place that is not a button, so that Enter has to fall back on the default
    // one.
    QCheckBox box{"box", this};
    std::vector<std::string> clicks;
};

TEST(WindowLayer, EnterPressesTheFocusedOrDefaultButtonAndEscTheCancelButton)
{
    ButtonsDialog dialog;
    dialog.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // With the box focused, Enter goes to OK as the default, but a focused Cancel button takes it
    // for itself. Esc goes to Cancel even while OK has the focus. Qt has two codes for Enter,
    // Key_Return for the main key and Key_Enter for the keypad.
    const struct {
        QWidget* focus;
        Qt::Key key;
        const char* pressed;
    } cases[] = {
        {&dialog.box, Qt::Key_Return, "ok"},     {&dialog.box, Qt::Key_Enter, "ok"},
        {&dialog.cancel, Qt::Key_Return, "cancel"}, {&dialog.ok, Qt::Key_Escape, "cancel"},
        {&dialog.box, Qt::Key_Escape, "cancel"},
    };
    for (const auto& c : cases) {
        dialog.clicks.clear();
        c.focus->setFocus();
        QTest::keyClick(c.focus, c.key);
        // Comparing the whole list also catches a button that is clicked twice.
        EXPECT_EQ(dialog.clicks, std::vector<std::string>{c.pressed}) << c.pressed << " " << c.key;
    }
}

TEST(WindowLayer, AWindowTakesItsOuterSizeInTwips)
{
    Form window;
    window.SetFixedDialogBorder(100, 100, false);
    window.SetWidth(450 * TwipsPerPixelX());
    window.SetHeight(300 * TwipsPerPixelY());
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // frameGeometry() includes the title bar and frame, which geometry() leaves out, so this
    // checks the outer size.
    EXPECT_EQ(window.frameGeometry().size(), QSize(450, 300));
    EXPECT_EQ(window.Width(), 450 * 15);
    EXPECT_EQ(window.Height(), 300 * 15);
}

TEST(WindowLayer, AWindowCentredOnItsOwnerShowsInTheOwnersMiddle)
{
    Form owner;
    owner.setGeometry(40, 30, 600, 400);
    owner.Show();
    Form dialog;
    dialog.SetFixedDialogBorder(200, 100, true);
    dialog.SetStartUpPosition(Form::StartUpPosition::CentreOwner);
    QPoint centre;
    // The place has to be read while the dialog is up, so a zero timer reads it from inside
    // ShowModal's loop and then closes the dialog. By the time ShowModal returns, centre is set.
    QTimer::singleShot(0, &dialog, [&] {
        centre = dialog.frameGeometry().center();
        dialog.Unload();
    });
    dialog.ShowModal(owner);
    // Within the rounding of two even sizes' middles.
    EXPECT_LE((centre - owner.frameGeometry().center()).manhattanLength(), 4)
        << centre.x() << "," << centre.y();
}

TEST(WindowLayer, PumpingRunsWhatIsWaitingAndReturns)
{
    Form window;
    bool ticked = false;
    // A zero timer fires only when events are processed, so the flag stays false until PumpEvents
    // runs.
    QTimer::singleShot(0, &window, [&] { ticked = true; });
    PumpEvents();
    EXPECT_TRUE(ticked);
}

TEST(WindowLayer, PicturesAreRecognisedByContentWhateverTheirName)
{
    TempFolder folder;
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The format given to save() overrides the extension: a PNG is stored under a .bmp name and a
    // BMP under one that names no picture format.
    ASSERT_TRUE(picture.save("picture.bmp", "PNG"));
    ASSERT_TRUE(picture.save("picture.dta", "BMP"));
    for (const char* name : {"picture.bmp", "picture.dta"}) {
        const QImage loaded = LoadPicture(name);
        EXPECT_EQ(loaded.size(), QSize(3, 2)) << name;
        EXPECT_EQ(loaded.pixelColor(1, 1), QColor(Qt::red)) << name;
    }
    EXPECT_TRUE(LoadPicture("").isNull());
    EXPECT_TRUE(LoadPicture("missing.dta").isNull());
}

TEST(WindowLayer, PicturesAreReadFromRegularFilesAndTheProgramsResourcesAlone)
{
    TempFolder folder;
    QImage picture(3, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save("picture.dta", "BMP"));
    // A pipe with no writer holds a waiting open for ever: here one stands
    // where the picture's twice-size version would be.
    ASSERT_TRUE(MakeSpecial(Special::kPipe, "picture@2x.dta"));
    ASSERT_TRUE(MakeSpecial(Special::kPipe, "pipe.dta"));
    ASSERT_TRUE(MakeSpecial(Special::kFolder, "folder.dta"));
    // Reading /dev/zero never reaches an end, so a loader that read until the end of the file
    // would not return.
    for (const char* path : {"pipe.dta", "folder.dta", "/dev/zero"}) {
        EXPECT_TRUE(LoadPicture(path).isNull()) << path;
        EXPECT_TRUE(LoadPicture(path, 2).isNull()) << path;
    }
    const QImage loaded = LoadPicture("picture.dta", 2);
    EXPECT_EQ(loaded.size(), QSize(3, 2)) << "the picture itself, its twice-size version no file";
    EXPECT_EQ(loaded.devicePixelRatio(), 1);
    // The refusals above must not shut out Qt resources, which are not files on disk.
    EXPECT_FALSE(LoadPicture(kBackdropResource).isNull());
}

TEST(WindowLayer, PicturesOfAFormatNotReadHereAreNotRead)
{
    // An MNG, as its header says 64 x 48. Qt's MNG reader, installed with
    // those of WebP and TIFF, makes a picture as large as the header says,
    // whatever limit Qt sets its readers; the game does not read MNG.
    TempFolder folder;
    // Seven fields of four bytes each, 28 in all, most significant byte first.
    QByteArray header;
    for (const quint32 field : {64, 48, 1, 0, 0, 0, 1}) // size, ticks a second, counts, the simplest profile
        png_file_detail::AppendBigEndian(header, field);
    QByteArray mng("\x8AMNG\r\n\x1A\n", 8);
    png_file_detail::AppendChunk(mng, "MHDR", header);
    png_file_detail::AppendChunk(mng, "MEND", {});
    WriteFile("picture.dta", mng.toStdString());
    // Shows that the file is well formed and that Qt's reader is installed. Without this, the null
    // pictures below could come from a broken file and not from the loader's refusal.
    ASSERT_EQ(QImageReader("picture.dta", "mng").read().size(), QSize(64, 48)) << "Qt reads it";

    EXPECT_TRUE(LoadPicture("picture.dta").isNull());
    // Starts at a different reason, so the check below proves that the call has set it.
    PictureRefusal refusal = PictureRefusal::TooLarge;
    EXPECT_TRUE(LoadPictureCovering("picture.dta", {750, 600}, &refusal).isNull());
    EXPECT_EQ(refusal, PictureRefusal::NotAPicture);
}

TEST(WindowLayer, TheStandardScreenHasFifteenTwipsToThePixel)
{
    // The offscreen screen reports the standard 96 dots per inch.
    EXPECT_EQ(TwipsPerPixelX(), 15);
    // A twip is 1/1440 of an inch, and 1440 / 96 = 15. Tests that write 15 directly rest on this.
    EXPECT_EQ(TwipsPerPixelY(), 15);
}

} // namespace
