// The controls of the smaller windows: boxes with a sunken border, labels,
// image controls and buttons placed in twips.

#include <gtest/gtest.h>

#include <QTest>

#include "ui/controls/command_button.h"
#include "ui/controls/form.h"
#include "ui/controls/image.h"
#include "ui/controls/label.h"
#include "ui/controls/picture_box.h"

namespace {

QImage Filled(int width, int height, const QColor& colour)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // A QImage made from a size alone starts with undefined pixels; the fill makes each one a
    // known colour.
    picture.fill(colour);
    return picture;
}

TEST(WindowControls, ASunkenBorderFramesTheBoxAndMovesItsInsideInByTwoPixels)
{
    Form window;
    window.resize(100, 100);
    PictureBox box(&window);
    box.setGeometry(10, 10, 40, 30);
    box.SetSunkenBorder(true);
    // Larger than the 40 x 30 box, so the picture has to be clipped, and its one green pixel marks
    // where its top left corner lands.
    QImage picture = Filled(100, 100, Qt::red);
    picture.setPixel(0, 0, qRgb(0, 255, 0));
    box.SetPicture(picture);
    std::vector<std::pair<int, int>> releases;
    box.MouseUp = [&](int, int x, int y) { releases.emplace_back(x, y); };
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Two pixels go on each side: 40 - 4 = 36 wide and 30 - 4 = 26 high, counted in the box's own
    // coordinates.
    EXPECT_EQ(box.ClientRect(), QRect(2, 2, 36, 26));
    EXPECT_EQ(box.Image().size(), QSize(36, 26)) << "the picture is clipped to the inside";
    QImage screen = box.grab().toImage();
    const QPalette& colours = box.palette();
    // Dark over darker at the top and left, light over lighter at the bottom
    // and right: an edge pressed into the window.
    EXPECT_EQ(screen.pixel(0, 10), colours.color(QPalette::Dark).rgb());
    EXPECT_EQ(screen.pixel(1, 10), colours.color(QPalette::Shadow).rgb());
    // Row 29 is the last of the box's 30 rows, so this is the outer line of the bottom edge and
    // row 28 the inner one.
    EXPECT_EQ(screen.pixel(20, 29), colours.color(QPalette::Light).rgb());
    EXPECT_EQ(screen.pixel(20, 28), colours.color(QPalette::Midlight).rgb());
    EXPECT_EQ(screen.pixelColor(2, 2), QColor(0, 255, 0)) << "the picture starts inside the border";
    // The last pixel inside the border: 2 + 36 - 1 = 37 across and 2 + 26 - 1 = 27 down.
    EXPECT_EQ(screen.pixelColor(37, 27), QColor(Qt::red));

    // Drawing at 0, 0 lands on the box's pixel 2, 2, so blue replaces the green found there
    // before.
    box.PaintPicture(Filled(4, 4, Qt::blue), 0, 0, 4, 4, 0, 0, 4, 4);
    box.repaint();
    screen = box.grab().toImage();
    EXPECT_EQ(screen.pixelColor(2, 2), QColor(Qt::blue));
    EXPECT_EQ(screen.pixel(1, 1), colours.color(QPalette::Shadow).rgb()) << "drawing stays inside the border";

    // The click is at 22, 17 in the window. Taking off the box's place at 10, 10 gives 12, 7, and
    // taking off the border gives the expected 10, 5.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(10 + 12, 10 + 7));
    EXPECT_EQ(releases, (std::vector<std::pair<int, int>>{{10, 5}})) << "positions count from inside the border";

    PictureBox* copy = box.Clone();
    EXPECT_TRUE(copy->SunkenBorder());
    EXPECT_EQ(copy->Image().size(), QSize(36, 26));
}

TEST(WindowControls, AnImageShowsItsPictureUnscaledAndClickedOnlyByAPressAndReleaseOverIt)
{
    Form window;
    window.resize(200, 100);
    QPalette background = window.palette();
    // Yellow is in neither the picture nor its clipping, so a yellow pixel proves that the window
    // shows through.
    background.setColor(QPalette::Window, Qt::yellow);
    window.setPalette(background);
    Image image(&window);
    image.SetLeft(10 * 15);
    image.SetTop(20 * 15);
    image.SetWidth(60 * 15);
    image.SetHeight(40 * 15);
    // Places are set in twips, 15 to the pixel, while geometry() is in pixels: 150 twips are pixel
    // 10. The getters below must give the twips back unchanged.
    EXPECT_EQ(image.geometry(), QRect(10, 20, 60, 40));
    EXPECT_EQ(image.Left(), 150);
    EXPECT_EQ(image.Top(), 300);
    EXPECT_EQ(image.Width(), 900);
    EXPECT_EQ(image.Height(), 600);
    // Narrower and taller than the 60 x 40 control, so one picture tests both rules. It should
    // cover x 10 to 39 and y 20 to 59.
    image.SetPicture(Filled(30, 100, Qt::red));
    int clicks = 0;
    image.Click = [&] { ++clicks; };
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    const QImage screen = window.grab().toImage();
    EXPECT_EQ(screen.pixelColor(10, 20), QColor(Qt::red));
    EXPECT_EQ(screen.pixelColor(39, 59), QColor(Qt::red));
    // Column 40 is the first to the right of the picture but still within the control, which
    // reaches to 69. Row 60, checked next, is the first below the control, though the picture
    // unclipped would go on to row 119.
    EXPECT_EQ(screen.pixelColor(40, 20), QColor(Qt::yellow)) << "not stretched: the window shows beside it";
    EXPECT_EQ(screen.pixelColor(20, 60), QColor(Qt::yellow)) << "clipped to the control";

    QWindow* const handle = window.windowHandle();
    // The control spans x 10 to 69 and y 20 to 59. The release at 60, 50 is past the picture's
    // edge yet inside the control, so it counts; a press or release at x 150 is outside, so it
    // does not.
    const struct {
        Qt::MouseButton button;
        QPoint press;
        QPoint release;
        int clicks;
    } cases[] = {
        {Qt::LeftButton, {20, 30}, {60, 50}, 1},
        {Qt::LeftButton, {20, 30}, {150, 50}, 0},
        {Qt::RightButton, {20, 30}, {20, 30}, 0},
        {Qt::LeftButton, {150, 50}, {20, 30}, 0},
    };
    for (const auto& c : cases) {
        clicks = 0;
        QTest::mousePress(handle, c.button, {}, c.press);
        QTest::mouseRelease(handle, c.button, {}, c.release);
        EXPECT_EQ(clicks, c.clicks) << c.press.x() << " to " << c.release.x();
    }
}

TEST(WindowControls, AButtonTellsItsSizeAndTakesItsPlaceInTwips)
{
    Form window;
    CommandButton button(&window, "Close", 0, 0, 129, 33);
    // The constructor takes pixels but the getters answer in twips, so 129 becomes 1935. Moving
    // the button below must leave this size alone.
    EXPECT_EQ(button.Width(), 129 * 15);
    EXPECT_EQ(button.Height(), 33 * 15);
    button.SetLeft(301 * 15);
    button.SetTop(227 * 15);
    EXPECT_EQ(button.geometry(), QRect(301, 227, 129, 33));
}

TEST(WindowControls, ALabelDrawsItsTextInItsColourOverItsOwnBackgroundOrOverWhatIsBehind)
{
    Form window;
    window.resize(100, 100);
    PictureBox behind(&window);
    behind.setGeometry(0, 0, 100, 100);
    behind.SetPicture(Filled(100, 100, Qt::blue));
    // The label's parent is the box, which fills the window from 0, 0, so the label's coordinates
    // are also the window's.
    Label label(&behind, "II", 10, 10, 80, 30);
    label.SetAlignment(Label::Alignment::RightJustify);
    label.SetForeColor(Qt::white);
    QFont big = label.font();
    big.setPixelSize(20);
    label.setFont(big);
    window.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Grabs the window afresh on each call, so it sees the label as it is then. Only pure white
    // counts; blended edges of the letters do not. QRect's right() and bottom() are the last
    // pixels inside, hence the <= in both loops.
    const auto whitesIn = [&](const QRect& area) {
        const QImage screen = window.grab().toImage();
        int whites = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                whites += screen.pixelColor(x, y) == QColor(Qt::white);
        return whites;
    };
    EXPECT_FALSE(label.Transparent());
    // This pixel is two in from the label's corner, well away from the right-aligned text, so it
    // shows the background alone. Once the label is transparent the same pixel must show the box's
    // blue.
    EXPECT_EQ(window.grab().toImage().pixelColor(12, 12), label.palette().color(QPalette::Window));
    EXPECT_EQ(whitesIn({10, 10, 40, 30}), 0) << "right-aligned: the left half stays empty";
    EXPECT_GT(whitesIn({50, 10, 40, 30}), 10);

    label.SetTransparent(true);
    EXPECT_EQ(window.grab().toImage().pixelColor(12, 12), QColor(Qt::blue));
}

} // namespace
