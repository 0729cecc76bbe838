/*
 * Checks how the help, victory and goodbye windows look, which picture they show and how they
 * close, with the real game running behind them. Help and victory are modal, so their checks run
 * from a timer callback while ShowModal is still waiting, and the window is unloaded afterwards if
 * a check has not already closed it. The picture comes from the globals gBackground and
 * gCustomImage and from files the tests write under data, which have to be in place before a
 * showing. The goodbye tests hide the main window first, find the goodbye window among the
 * application's top-level widgets and watch through a QPointer that closing it also deletes it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <QApplication>
#include <QFontInfo>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/globals.h"
#include "fake_opener.h"
#include "resources/built_in_art.h"
#include "ringed_letters.h"
#include "running_game.h"
#include "test_pictures.h"
#include "ui/controls/picture_loader.h"
#include "ui/goodbye_window.h"
#include "ui/help_window.h"
#include "ui/victory_window.h"

namespace {

constexpr char kUrl[] = "https://swivlet.example.org/?from_swivlet_test";

// What a box of the given inner size and background shows for a picture:
// its top-left part, and the background where the picture does not reach.
QImage Shown(const QImage& picture, QSize inside, const QColor& background)
{
    // The background goes in first, and the picture then overwrites the part it covers. A 500x400
    // picture in a 371x296 box is cut to 371x296, while a 100x50 one fills just its corner. A null
    // picture has size 0x0, so the loops do not run and the plain background is left, which is
    // what the broken and missing pictures are compared with.
    QImage shown(inside, QImage::Format_RGB32);
    shown.fill(background);
    const QSize covered = picture.size().boundedTo(inside);
    for (int y = 0; y < covered.height(); ++y)
        for (int x = 0; x < covered.width(); ++x)
            shown.setPixel(x, y, picture.pixel(x, y));
    return shown;
}

// What a control draws of itself, leaving out the controls inside it.
QImage DrawnBy(QWidget& control)
{
    QImage drawn(control.size(), QImage::Format_RGB32);
    // DrawChildren is part of the default flags and is left out here. With it, the labels lying
    // inside the victory picture would be drawn over the pixels being compared.
    control.render(&drawn, {}, {}, QWidget::DrawWindowBackground);
    return drawn;
}

// Horizontal and vertical distance are added, so an offset of (3, 1) still passes and (3, 2) does
// not. Centring windows of odd and even sizes can round by a pixel.
bool CloseTo(QPoint a, QPoint b) { return (a - b).manhattanLength() <= 4; }

// The help, victory and goodbye windows over the running game, on the first
// built-in picture and a web link of the test's.
class WindowsTest : public RunningGame {
protected:
    // The globals are set after Start, so whatever the start left in them is replaced before a
    // test shows a window.
    void SetUp() override
    {
        RunningGame::SetUp();
        Start();
        gBackground = 1;
        gCustomImage.clear();
        gHomepageUrl = kUrl;
    }

    // Shows window modal to the main window, runs inside while it is on the
    // screen and closes it afterwards if inside left it open.
    void WhileShown(Form& window, const std::function<void()>& inside)
    {
        // This has to be queued before ShowModal, which returns only once the window has closed;
        // the callback runs in the event loop that ShowModal keeps going. For the same reason the
        // captured references are still alive when it runs. A failed ASSERT in inside returns from
        // inside alone, so the window is still unloaded and the test does not hang.
        QTimer::singleShot(0, &window, [&] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
            inside();
            if (window.isVisible())
                window.Unload();
        });
        window.ShowModal(Window());
        EXPECT_FALSE(window.isVisible());
    }
};

TEST_F(WindowsTest, TheHelpWindowIsLaidOutAsADialogOwnedByTheMainWindow)
{
    frmHelp help;
    WhileShown(help, [&] {
        EXPECT_EQ(help.windowTitle(), "A little help...");
        EXPECT_EQ(help.size(), QSize(562, 355));
        // Equal minimum and maximum sizes are what keep the player from resizing the window.
        EXPECT_EQ(help.minimumSize(), help.maximumSize());
        const Qt::WindowFlags flags = help.windowFlags();
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        // Owned, so it has no taskbar entry of its own.
        EXPECT_EQ(help.parentWidget(), &Window());
        EXPECT_TRUE(CloseTo(help.frameGeometry().center(), Window().frameGeometry().center()));

        EXPECT_EQ(help.picImage.geometry(), QRect(16, 8, 375, 300));
        EXPECT_TRUE(help.picImage.SunkenBorder());
        EXPECT_EQ(help.Label1.geometry(), QRect(400, 8, 145, 297));
        EXPECT_EQ(help.Label1.Caption(),
                  "The player's job is to put a fragmented image back together. Each 4 pieces in a 2x2 square can be "
                  "moved either clockwise or anti-clockwise. Move the pieces by clicking on the central point (marked "
                  "by arrows) with the left or right mouse button.");
        EXPECT_EQ(help.Label1.alignment(), Qt::AlignLeft | Qt::AlignTop);
        EXPECT_TRUE(help.Label1.wordWrap());
        // The whole paragraph fits the label once wrapped.
        EXPECT_LE(help.Label1.heightForWidth(145), 297);
        EXPECT_EQ(help.btnClose.text(), "&Close");
        EXPECT_EQ(help.btnClose.geometry(), QRect(240, 320, 121, 25));
        EXPECT_TRUE(help.btnClose.isDefault());
    });
}

TEST_F(WindowsTest, TheVictoryWindowIsABorderlessWhiteWindowWithTheWordOverThePicture)
{
    // One solid colour, so a white pixel in the label's line can only belong to a letter and the
    // spaces around the letters have a known value.
    QImage blue(375, 300, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save("data/1.dta", "PNG"));
    frmVictory victory;
    WhileShown(victory, [&] {
        EXPECT_EQ(victory.windowTitle(), "Victory!");
        EXPECT_TRUE(victory.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(victory.size(), QSize(393, 316));
        EXPECT_EQ(victory.minimumSize(), victory.maximumSize());
        EXPECT_EQ(victory.parentWidget(), &Window());
        EXPECT_TRUE(CloseTo(victory.frameGeometry().center(), Window().frameGeometry().center()));

        EXPECT_EQ(victory.picImage.geometry(), QRect(8, 8, 375, 300));
        EXPECT_TRUE(victory.picImage.SunkenBorder());
        EXPECT_EQ(victory.Label1.parentWidget(), &victory.picImage);
        // The label's geometry counts from the outer corner of the picture box. Taking off the
        // corner of the client area gives its place inside the sunken border.
        EXPECT_EQ(victory.Label1.geometry().translated(-victory.picImage.ClientRect().topLeft()),
                  QRect(0, 8, 369, 33));
        EXPECT_EQ(victory.Label1.Caption(), "Victory!");
        const QFont font = victory.Label1.font();
        EXPECT_EQ(font.families(), QStringList({"MS Sans Serif", "DejaVu Sans"}));
        EXPECT_EQ(font.pointSizeF(), 17.25);
        EXPECT_EQ(font.weight(), QFont::Normal);
        EXPECT_FALSE(font.italic());
        // One of the two faces is really drawn, whichever the machine has.
        EXPECT_TRUE(QStringList({"MS Sans Serif", "DejaVu Sans"}).contains(QFontInfo(font).family()))
            << QFontInfo(font).family().toStdString();

        EXPECT_EQ(victory.btnClose.text(), "&Close");
        EXPECT_EQ(victory.btnClose.geometry(), QRect(144, 272, 121, 25));
        EXPECT_TRUE(victory.btnClose.isDefault());
        // The point (200, 280) lies in both the button, x 144 to 264 and y 272 to 296, and the
        // picture, which reaches down to y 307. childAt gives the topmost of the two.
        EXPECT_EQ(victory.childAt(200, 280), &victory.btnClose) << "the button lies in front of the picture";

        const QImage screen = victory.grab().toImage();
        // The picture covers x 8 to 382 and y 8 to 307, so both points fall in the white margin,
        // one near each of two opposite corners.
        EXPECT_EQ(screen.pixelColor(3, 3), QColor(Qt::white));
        EXPECT_EQ(screen.pixelColor(389, 312), QColor(Qt::white));
        // White letters in the middle of the label's line, the picture around
        // them: the label draws no background of its own.
        const QRect line = victory.Label1.geometry().translated(victory.picImage.pos());
        int whites = 0;
        // The bounds start crossed, so the first white pixel sets both. If none is found they
        // still average to the middle of the line, and it is the count of whites that catches a
        // missing word.
        int left = line.right();
        int right = line.left();
        for (int y = line.top(); y <= line.bottom(); ++y)
            for (int x = line.left(); x <= line.right(); ++x) {
                const QColor colour = screen.pixelColor(x, y);
                if (colour == QColor(Qt::white)) {
                    ++whites;
                    left = std::min(left, x);
                    right = std::max(right, x);
                } else if (x < line.left() + 20) {
                    // The first 20 columns lie before the centred word, so they have to be pure
                    // picture. A label that filled its own background would fail here.
                    ASSERT_EQ(colour, QColor(Qt::blue)) << x << "," << y;
                }
            }
        EXPECT_GT(whites, 50);
        EXPECT_LE(std::abs((left + right) / 2 - line.center().x()), 3) << left << ".." << right;
    });
}

TEST_F(WindowsTest, TheVictoryWordsReadOnEveryPictureLightOrDark)
{
    std::vector<std::pair<std::string, QImage>> pictures;
    for (int n = 1; n <= 5; ++n) {
        const QString built = QStringLiteral(SWIVLET_BUILD_DATA "/%1.dta").arg(n);
        pictures.emplace_back(built.toStdString(), QImage(built));
    }
    // Plain white and plain black are the extremes: white letters vanish on the first unless
    // something dark surrounds them.
    for (const QColor plain : {QColor(Qt::white), QColor(Qt::black)}) {
        QImage picture(375, 300, QImage::Format_RGB32);
        picture.fill(plain);
        pictures.emplace_back(plain.name().toStdString(), picture);
    }
    for (const auto& [name, picture] : pictures) {
        SCOPED_TRACE(name);
        // A built picture that could not be read is a null image of size 0x0 and stops the test
        // here, rather than being saved and shown as an empty box.
        ASSERT_EQ(picture.size(), QSize(375, 300));
        ASSERT_TRUE(picture.save("data/1.dta", "PNG"));
        frmVictory victory;
        // The longest the result gets: the win and a line for each record.
        const QStringList lines{"Solved in 1023 moves, 1:42:53.", "New best: fewest moves!",
                                "New best: shortest time!"};
        victory.lblResult.SetCaption(lines.join('\n').toStdString());
        WhileShown(victory, [&] {
            // Under the word, each line whole inside the picture.
            const QRect result = victory.lblResult.geometry();
            EXPECT_GE(result.top(), victory.Label1.geometry().bottom());
            EXPECT_TRUE(victory.picImage.rect().contains(result));
            const QFontMetrics metrics = victory.lblResult.fontMetrics();
            // Each line is measured by itself against the inner width, so none needs wrapping.
            // That makes the height check below, three line spacings, the true height of the text.
            for (const QString& line : lines)
                EXPECT_LE(metrics.horizontalAdvance(line), victory.lblResult.contentsRect().width());
            EXPECT_LE(metrics.lineSpacing() * lines.size(), victory.lblResult.contentsRect().height());

            const QImage screen = victory.grab().toImage();
            EXPECT_GT(ExpectLettersRingedInDark(screen, victory, victory.Label1), 100);
            EXPECT_GT(ExpectLettersRingedInDark(screen, victory, victory.lblResult), 100);
        });
    }
}

TEST_F(WindowsTest, EnterAndEscCloseTheHelpAndTheVictoryWindow)
{
    // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, so both
    // are tried. New windows are made for each key, so no state carries over from an earlier
    // closing.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        frmHelp help;
        frmVictory victory;
        for (Form* window : {static_cast<Form*>(&help), static_cast<Form*>(&victory)}) {
            bool closedByKey = false;
            WhileShown(*window, [&] {
                QTest::keyClick(window, key);
                // Noted before inside returns, because WhileShown then unloads a window that is
                // still open, and afterwards it could not be told what closed it.
                closedByKey = !window->isVisible();
            });
            EXPECT_TRUE(closedByKey) << window->windowTitle().toStdString() << " key " << key;
            EXPECT_FALSE(window->Loaded());
        }
    }
}

// Shows the window once for each picture choice and checks what its box
// shows: the picture of that moment, loaded again at each showing.
using WhileShownFunction = std::function<void(Form&, const std::function<void()>&)>;

// A template because the box is reached as the picImage member of the concrete window, while
// whileShown takes it as a Form. The showing is passed in as a function, since WhileShown is a
// protected member of the fixture and this is a free function.
template <class Window>
void ExpectTheCurrentPictureAtEachShowing(Window& window, const WhileShownFunction& whileShown)
{
    const QImage first = PositionPicture(375, 300);
    // Turned by 180 degrees, so it has the size of the first picture but other pixels, and showing
    // the wrong one of the two is noticed.
    const QImage second = first.mirrored(true, true);
    const QImage large = PositionPicture(500, 400).mirrored(true, false);
    const QImage small = PositionPicture(100, 50);
    ASSERT_TRUE(first.save("data/1.dta", "PNG"));
    // Saved as BMP under the same extension as the PNG files, so the format cannot be told from
    // the name.
    ASSERT_TRUE(second.save("data/2.dta", "BMP"));
    ASSERT_TRUE(small.save("data/3.dta", "PNG"));
    ASSERT_TRUE(large.save("my large.png", "PNG"));
    WriteFile("data/4.dta", "not a picture");

    // The order matters, because one window goes through all the rows. The small picture follows
    // the large one and the broken picture follows the small one, so anything left over from the
    // previous showing would appear where background is expected. A row with a null picture
    // expects background alone.
    const struct {
        std::int16_t background;
        const char* customImage;
        const char* what;
        QImage picture;
    } cases[] = {
        {1, "", "picture 1", first},
        {2, "", "picture 2", second},
        {6, "my large.png", "a larger custom picture, clipped", large},
        {3, "", "a smaller picture, the rest left empty", small},
        {4, "", "a broken picture, an empty box", {}},
        {5, "", "a missing picture, an empty box", {}},
        {7, "", "no custom picture, an empty box", {}},
    };
    PictureBox& box = window.picImage;
    for (const auto& c : cases) {
        gBackground = c.background;
        gCustomImage = c.customImage;
        whileShown(window, [&] {
            // The box is 375x300 on the outside, and the border takes 2 pixels on each side: 375 -
            // 4 = 371 and 300 - 4 = 296.
            EXPECT_EQ(box.Image().size(), QSize(371, 296)) << "inside the border";
            EXPECT_EQ(box.Image(), Shown(c.picture, {371, 296}, box.BackColor())) << c.what;
            // On the screen too, from just inside the border.
            EXPECT_EQ(DrawnBy(box).copy(box.ClientRect()), box.Image()) << c.what;
        });
    }

    // The same file changed between two showings.
    gBackground = 1;
    gCustomImage.clear();
    // The name and the choice are those of the first row but the content is now the second
    // picture, so an image remembered by file name would fail.
    ASSERT_TRUE(second.save("data/1.dta", "PNG"));
    whileShown(window, [&] { EXPECT_EQ(box.Image(), Shown(second, {371, 296}, box.BackColor())); });
}

TEST_F(WindowsTest, TheHelpAndVictoryWindowsShowTheCurrentPictureLoadedAtEachShowing)
{
    const WhileShownFunction whileShown = [this](Form& window, const std::function<void()>& inside) {
        WhileShown(window, inside);
    };
    {
        SCOPED_TRACE("help");
        frmHelp help;
        ExpectTheCurrentPictureAtEachShowing(help, whileShown);
    }
    {
        SCOPED_TRACE("victory");
        frmVictory victory;
        ExpectTheCurrentPictureAtEachShowing(victory, whileShown);
    }
}

// The goodbye window on its own, as the program shows it at the end.
class GoodbyeTest : public WindowsTest {
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        // The goodbye window comes when the main window has gone.
        Window().hide();
    }
    // Removes goodbye windows that a test left behind when it stopped early, before the base class
    // takes down the rest. topLevelWidgets returns a list of its own, so deleting a window does
    // not disturb the loop. A goodbye window made on a test's stack is already gone by now.
    void TearDown() override
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (dynamic_cast<frmGoodbye*>(window))
                delete window;
        WindowsTest::TearDown();
    }

    // The one goodbye window on the screen, or nullptr.
    static frmGoodbye* OnScreen()
    {
        frmGoodbye* found = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* goodbye = dynamic_cast<frmGoodbye*>(window); goodbye && goodbye->isVisible()) {
                // A second visible window is reported as a failure but does not stop the search,
                // and the last one found is returned.
                EXPECT_EQ(found, nullptr) << "only one goodbye window";
                found = goodbye;
            }
        return found;
    }

    // Deletions asked for with deleteLater wait for an event loop to take them up. A test body
    // that runs no loop of its own sends them by hand, and only then does its QPointer turn null.
    static void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(GoodbyeTest, TheGoodbyeWindowFillsItsOuterSizeWithThePictureAndPlacesItsButton)
{
    frmGoodbye goodbye;
    goodbye.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&goodbye));
    EXPECT_EQ(goodbye.windowTitle(), "Get more games!");
    EXPECT_EQ(goodbye.frameGeometry().size(), QSize(450, 300));
    // Width and Height count 15 units to a pixel, so the outer size of 450x300 reads 6750 by 4500.
    EXPECT_EQ(goodbye.Width(), 450 * 15);
    EXPECT_EQ(goodbye.Height(), 300 * 15);
    const Qt::WindowFlags flags = goodbye.windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    // A window of its own with no owner: it has a taskbar entry.
    EXPECT_EQ(goodbye.parentWidget(), nullptr);
    EXPECT_EQ(goodbye.windowType(), Qt::Window);
    // ...and there it shows the game's icon.
    ASSERT_FALSE(goodbye.windowIcon().isNull());
    EXPECT_EQ(goodbye.windowIcon().pixmap(32).toImage(), WindowIcon().pixmap(32).toImage());
    EXPECT_TRUE(CloseTo(goodbye.frameGeometry().center(), goodbye.screen()->availableGeometry().center()));

    EXPECT_EQ(goodbye.OKButton.text(), "Close");
    EXPECT_EQ(goodbye.OKButton.geometry(), QRect(301, 227, 129, 33));
    EXPECT_FALSE(goodbye.OKButton.isDefault());
    EXPECT_EQ(goodbye.Image1.geometry(), QRect(0, 0, 450, 300));
    const QImage picture = LoadPicture(kGoodbyeResource);
    ASSERT_EQ(picture.size(), QSize(450, 300));
    EXPECT_EQ(goodbye.Image1.Picture(), picture);
    // The button starts at (301, 227), so this 300x200 part holds picture alone. Both sides are
    // converted to one format, since images of different formats can compare unequal even with the
    // same pixels.
    EXPECT_EQ(goodbye.grab(QRect(0, 0, 300, 200)).toImage().convertToFormat(QImage::Format_RGB32),
              picture.copy(0, 0, 300, 200).convertToFormat(QImage::Format_RGB32));
    // The button covers x 301 to 429 and y 227 to 259. The point (300, 226) is one pixel off its
    // top left corner and (431, 240) lies just past its right edge, so both must hit the picture,
    // while (302, 228) below must hit the button.
    for (QPoint outside : {QPoint(5, 5), QPoint(440, 290), QPoint(300, 226), QPoint(431, 240)})
        EXPECT_EQ(goodbye.childAt(outside), &goodbye.Image1) << outside.x() << "," << outside.y();
    EXPECT_EQ(goodbye.childAt(302, 228), &goodbye.OKButton);
}

TEST_F(GoodbyeTest, AClickOnThePictureOpensTheHomepageOnceAndClosesTheWindow)
{
    // Set up before the window is shown, so that it is in place when the click opens the link.
    FakeOpener opener(folder_.path());
    ShowGoodbye();
    const QPointer<frmGoodbye> goodbye = OnScreen();
    ASSERT_TRUE(goodbye);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(goodbye));
    EXPECT_EQ(goodbye->parentWidget(), nullptr);

    // The point is on the picture, well left of the button, which starts at x 301. The click goes
    // to the native window, so Qt itself has to find the control under the mouse.
    QTest::mouseClick(goodbye->windowHandle(), Qt::LeftButton, {}, QPoint(120, 250));
    // Closing may already have deleted the window, so the pointer is tested before it is used.
    EXPECT_FALSE(goodbye && goodbye->isVisible());

    const std::string line = std::string("1 [") + kUrl + "]\n";
    EXPECT_EQ(opener.WaitForLines(1), line);
    // Leaves time for a second opening to reach the log. Without the wait, the log would be read
    // right after its first line arrived and a late duplicate would be missed.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(ReadFile(folder_.path() / "opened.log"), line) << "opened once";
    RunDeferredDeletes();
    EXPECT_FALSE(goodbye) << "the closed window is deleted";
}

TEST_F(GoodbyeTest, EscAndTheCloseButtonCloseTheWindowWithoutOpeningTheHomepage)
{
    FakeOpener opener(folder_.path());
    const std::function<void(frmGoodbye&)> closers[] = {
        [](frmGoodbye& goodbye) { QTest::keyClick(&goodbye, Qt::Key_Escape); },
        [](frmGoodbye& goodbye) { QTest::mouseClick(&goodbye.OKButton, Qt::LeftButton); },
    };
    // Each way of closing gets a window from its own ShowGoodbye call, because the one before has
    // been deleted by then.
    for (size_t i = 0; i < std::size(closers); ++i) {
        ShowGoodbye();
        const QPointer<frmGoodbye> goodbye = OnScreen();
        ASSERT_TRUE(goodbye);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(goodbye));
        closers[i](*goodbye);
        EXPECT_FALSE(goodbye && goodbye->isVisible()) << i;
        RunDeferredDeletes();
        EXPECT_FALSE(goodbye) << i;
    }
    // The absence of the log proves something only after a pause, as an opening might be logged a
    // moment after the window closes.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(std::filesystem::exists(folder_.path() / "opened.log"));
}

TEST_F(GoodbyeTest, TheProgramEndsWhenTheGoodbyeWindowClosesAsTheLastWindow)
{
    ShowGoodbye();
    const QPointer<frmGoodbye> goodbye = OnScreen();
    ASSERT_TRUE(goodbye);
    QSignalSpy lastWindowClosed(qApp, &QGuiApplication::lastWindowClosed);
    // The key press is queued now and delivered once exec below is running. With the window as
    // context, the timer's call is dropped if the window goes first.
    QTimer::singleShot(50, goodbye, [&] { QTest::keyClick(goodbye, Qt::Key_Escape); });
    // Ends the run with another status should the window's closing not end it.
    QTimer giveUp;
    // Without this limit, a window that failed to close would keep exec running forever. After 5
    // seconds exec returns 1 instead, and the comparison with 0 fails.
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    giveUp.start(5000);

    // The program's own run, as main runs it, until the last window has gone.
    EXPECT_EQ(QApplication::exec(), 0);
    // The main window was hidden in SetUp, so this closing is the one that leaves no window and
    // emits the signal.
    EXPECT_EQ(lastWindowClosed.count(), 1);
    // RunDeferredDeletes is not needed here, because the event loop of exec has already carried
    // out the deletion.
    EXPECT_FALSE(goodbye);
}

} // namespace
