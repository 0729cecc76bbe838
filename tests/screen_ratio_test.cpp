// The game on screens of any device pixel ratio. CTest runs these at the
// ratios 1, 1.5 and 2 (QT_SCALE_FACTOR): at 1 everything is drawn from the
// pictures as they are; above 1 the tiles, the markers, the background and
// the goodbye picture are drawn from the twice-size art beside them, with
// its detail rather than a picture's pixels doubled; and where the
// twice-size picture is missing or broken, from the picture itself.

#include <filesystem>

#include <QApplication>
#include <QTest>

#include "game_test.h"
#include "picture_difference.h"
#include "resources/built_in_art.h"
#include "temp_folder.h"
#include "ui/controls/picture_loader.h"
#include "ui/goodbye_window.h"

namespace {

const std::filesystem::path kBuildData = SWIVLET_BUILD_DATA;

double Ratio() { return qApp->devicePixelRatio(); }
bool TwiceSizeArt() { return Ratio() > 1; }

// The twice-size picture of the test's: a position picture, whose every
// pixel has a colour of its own, with every other pixel inverted. None of
// it is the picture's pixels doubled, and only smooth scaling to another
// ratio evens out its fine checks.
QImage TwiceSizePicture()
{
    QImage picture = PositionPicture(750, 600);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = (y + 1) % 2; x < picture.width(); x += 2)
            picture.setPixel(x, y, ~picture.pixel(x, y) | 0xff000000);
    return picture;
}

// A part of a picture, or of its twice-size version at twice the place.
QImage PartAt(const QImage& art, QRect drawn, int scale)
{
    return art.copy(QRect(drawn.topLeft() * scale, drawn.size() * scale));
}

// Where piece p lies in the picture.
QRect PieceRect(int piece) { return {kSide * ((piece - 1) % 5), kSide * ((piece - 1) / 5), kSide, kSide}; }

// What a part of the screen shows, drawn from art: where the screen's ratio
// is the art's scale, the art's own pixels; at any other ratio, the art
// smoothly scaled. The screen's filter and the scaling here meet the fine
// checks of the test's art at other phases, which leaves a mean difference
// of up to about 15; the art copied unsmoothed differs by 28 and more.
void ExpectScreenShows(const QImage& onScreen, const QImage& art, const std::string& what)
{
    if (onScreen.size() == art.size()) {
        // Pictures of different formats never compare equal.
        EXPECT_EQ(onScreen.convertToFormat(QImage::Format_RGB32), art.convertToFormat(QImage::Format_RGB32)) << what;
        return;
    }
    const QImage scaled = art.scaled(onScreen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(MeanDifference(onScreen, scaled), 20.0) << what;
}

// The game's pictures and markers with their twice-size art; each test
// starts the game itself, after it has spoilt what it wants spoilt.
class ScreenRatioTest : public GameTest {
protected:
    void SetUp() override
    {
        RunningGame::SetUp();
        ASSERT_TRUE(picture_.save("data/1.dta", "PNG"));
        ASSERT_TRUE(TwiceSizePicture().save("data/1@2x.dta", "PNG"));
        for (const char* marker : {"swapx.bmp", "swapx@2x.bmp"})
            std::filesystem::copy_file(kBuildData / marker, std::filesystem::path("data") / marker);
    }

    // The art the tiles are drawn from at this ratio.
    QImage BoardArt() const { return TwiceSizeArt() ? TwiceSizePicture() : picture_; }
    int ArtScale() const { return TwiceSizeArt() ? 2 : 1; }

    // What the window shows of a part of it, in the screen's pixels.
    QImage OnScreen(QWidget& widget, QRect part) { return widget.grab(part).toImage(); }
};

TEST_F(ScreenRatioTest, TilesAndMarkersHoldTheArtOfTheScreensRatio)
{
    Start();
    Release(Marker(6), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window().turnAnimation.isHidden(); }));
    for (int cell = 1; cell <= kLastCell; ++cell) {
        EXPECT_EQ(Tile(cell).Image(), PartAt(BoardArt(), PieceRect(gIndex[cell]), ArtScale())) << "cell " << cell;
        // The middle of the tile, clear of the markers over its corners.
        const QMargins corners(15, 15, 15, 15);
        ExpectScreenShows(OnScreen(Window(), Tile(cell).geometry() - corners),
                          PartAt(BoardArt(), PieceRect(gIndex[cell]) - corners, ArtScale()),
                          "cell " + std::to_string(cell));
    }
    const QImage marker = LoadPicture((kBuildData / (TwiceSizeArt() ? "swapx@2x.bmp" : "swapx.bmp")).string());
    EXPECT_EQ(Marker(1).Image(), marker.copy(0, 0, 24 * ArtScale(), 24 * ArtScale()));
}

TEST_F(ScreenRatioTest, TheBackgroundAndTheGoodbyePictureHoldTheArtOfTheScreensRatio)
{
    Start();
    // The left edge of the window, where the background shows alone.
    const QRect edge(0, 0, 20, 100);
    const std::string backdrop = TwiceSizeArt() ? ":/BKGND@2x.bmp" : kBackdropResource;
    ExpectScreenShows(OnScreen(Window(), edge), PartAt(LoadPicture(backdrop), edge, ArtScale()), "background");

    frmGoodbye goodbye;
    goodbye.Show();
    const QRect picture(0, 0, 300, 200);
    const std::string art = TwiceSizeArt() ? ":/goodbye@2x.bmp" : kGoodbyeResource;
    ExpectScreenShows(OnScreen(goodbye, picture), PartAt(LoadPicture(art), picture, ArtScale()), "goodbye");
}

TEST_F(ScreenRatioTest, AMissingOrBrokenTwiceSizePictureGivesWayToThePicture)
{
    const struct {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"missing", [] { std::filesystem::remove("data/1@2x.dta"); }},
        {"no picture", [] { WriteFile("data/1@2x.dta", "not a picture at all"); }},
        {"not twice the size", [] { ASSERT_TRUE(PositionPicture(700, 600).save("data/1@2x.dta", "PNG")); }},
    };
    for (const auto& c : cases) {
        c.spoil();
        Start();
        // Each pixel of the picture as a square of the art's scale.
        const QImage doubled = picture_.scaled(picture_.size() * ArtScale());
        for (int cell = 1; cell <= kLastCell; ++cell)
            ASSERT_EQ(Tile(cell).Image(), PartAt(doubled, PieceRect(cell), ArtScale())) << c.name << ", cell " << cell;
        CloseTopLevelWindows();
        window_.reset();
        ResetGlobals();
    }
}

} // namespace
