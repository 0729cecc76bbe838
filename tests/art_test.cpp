// Checks the pictures that tools/art paints into the build: sizes and
// formats the game relies on, puzzle pictures whose squares can be told
// apart by eye, and twice-size pictures that are the same pictures painted
// with more detail.

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "board/board_shape.h"
#include "files/picture_source.h"
#include "resources/built_in_art.h"
#include "picture_difference.h"

namespace {

constexpr int kSquare = 75, kRows = kTileRows, kColumns = kTileColumns, kCell = 5;
constexpr int kThumb = kSquare / kCell;

const QString kData = QStringLiteral(SWIVLET_BUILD_DATA);

QImage ReadByContent(const QString& path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

// The bits-per-pixel field of a BMP file's header, or 0 when it is no BMP.
int BmpBitsPerPixel(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(30);
    if (head.size() < 30 || !head.startsWith("BM"))
        return 0;
    return quint8(head[28]) | quint8(head[29]) << 8;
}

// What the eye sees of an area at a glance: the mean colour of each 5 x 5
// cell, so fine texture and noise cannot pass for a difference of layout.
using Thumb = std::array<int, kThumb * kThumb * 3>;

Thumb ThumbOf(const QImage& image, int left, int top, int size)
{
    Thumb thumb{};
    const int cell = size / kThumb;
    for (int ty = 0; ty < kThumb; ++ty)
        for (int tx = 0; tx < kThumb; ++tx) {
            int sum[3] = {0, 0, 0};
            for (int y = 0; y < cell; ++y)
                for (int x = 0; x < cell; ++x) {
                    const QRgb px = image.pixel(left + tx * cell + x, top + ty * cell + y);
                    sum[0] += qRed(px);
                    sum[1] += qGreen(px);
                    sum[2] += qBlue(px);
                }
            for (int c = 0; c < 3; ++c)
                thumb[(ty * kThumb + tx) * 3 + c] = sum[c] / (cell * cell);
        }
    return thumb;
}

// Mean absolute difference per channel, 0 to 255.
double Distance(const Thumb& a, const Thumb& b)
{
    long total = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        total += std::abs(a[i] - b[i]);
    return double(total) / double(a.size());
}

// Two squares whose cells differ by less than this on average (about 5 % of
// the range) look alike at a glance: a flat sky that only darkens a little
// from one square to the next stays below it, while a cloud, a sun or a
// ridge crossing one of the two squares lifts it well above.
constexpr double kDistinct = 12.0;

TEST(PuzzlePictures, LoadByContentAt375By300AndAreNotAlike)
{
    std::vector<Thumb> wholes;
    for (int n = 1; n <= 5; ++n) {
        const QImage image = ReadByContent(kData + QString("/%1.dta").arg(n));
        ASSERT_FALSE(image.isNull()) << n << ".dta";
        ASSERT_EQ(image.size(), QSize(375, 300)) << n << ".dta";
        wholes.push_back(ThumbOf(image, 0, 0, 300)); // the left 300 x 300, at 20-pixel cells
    }
    for (int a = 0; a < 5; ++a)
        for (int b = a + 1; b < 5; ++b)
            EXPECT_GT(Distance(wholes[a], wholes[b]), kDistinct) << "pictures " << a + 1 << " and " << b + 1;
}

TEST(PuzzlePictures, EverySquareOfAPictureDiffersFromTheOthers)
{
    for (int n = 1; n <= 5; ++n) {
        const QImage image = ReadByContent(kData + QString("/%1.dta").arg(n));
        ASSERT_EQ(image.size(), QSize(375, 300)) << n << ".dta";
        std::vector<Thumb> squares;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                squares.push_back(ThumbOf(image, c * kSquare, r * kSquare, kSquare));
        double closest = 255;
        int closestA = 0, closestB = 0;
        for (int a = 0; a < int(squares.size()); ++a)
            for (int b = a + 1; b < int(squares.size()); ++b) {
                const double d = Distance(squares[a], squares[b]);
                if (d < closest) {
                    closest = d;
                    closestA = a;
                    closestB = b;
                }
            }
        EXPECT_GT(closest, kDistinct) << n << ".dta: squares " << closestA + 1 << " and " << closestB + 1
                                      << " look alike";
        // Kept in the XML report, to see how much room the pictures leave.
        RecordProperty("closest_squares_" + std::to_string(n), QString::number(closest, 'f', 1).toStdString());
    }
}

TEST(Marker, ShowsLightOnDarkInTheCornerTheGameShows)
{
    const std::pair<const char*, int> markers[] = {{"/swapx.bmp", 24}, {"/swapx@2x.bmp", 48}};
    for (const auto& [file, corner] : markers) {
        const QImage marker = ReadByContent(kData + file);
        ASSERT_GE(marker.width(), corner) << file;
        ASSERT_GE(marker.height(), corner) << file;
        // BMP has no transparency: the shown corner carries its own contrast,
        // so it needs both near-black and near-white pixels.
        int darkest = 255, lightest = 0;
        for (int y = 0; y < corner; ++y)
            for (int x = 0; x < corner; ++x) {
                darkest = std::min(darkest, qGray(marker.pixel(x, y)));
                lightest = std::max(lightest, qGray(marker.pixel(x, y)));
            }
        EXPECT_LT(darkest, 60) << file;
        EXPECT_GT(lightest, 200) << file;
    }
}

TEST(BuiltInPictures, AreReachableAsResourcesInTheirFormats)
{
    struct Case {
        const char* path;
        QSize size;
        int bits;       // bits per pixel in the file
        int maxColours; // size of the colour table, 0 for none
    };
    const Case cases[] = {
        {kBackdropResource, {620, 450}, 8, 256},
        {":/icon32.bmp", {32, 32}, 0, 16},
        {":/icon16.bmp", {16, 16}, 0, 16},
        {kGoodbyeResource, {450, 300}, 24, 0},
        {":/BKGND@2x.bmp", {1240, 900}, 8, 256},
        {":/goodbye@2x.bmp", {900, 600}, 24, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(QFile::exists(c.path)) << c.path;
        const QImage image = ReadByContent(c.path);
        ASSERT_FALSE(image.isNull()) << c.path;
        EXPECT_EQ(image.size(), c.size) << c.path;
        const int bits = BmpBitsPerPixel(c.path);
        if (c.bits) {
            EXPECT_EQ(bits, c.bits) << c.path;
        }
        if (c.maxColours) {
            EXPECT_LE(bits, 8) << c.path << " has no palette";
            EXPECT_GT(image.colorCount(), 0) << c.path;
            EXPECT_LE(image.colorCount(), c.maxColours) << c.path;
        }
    }
}

TEST(BuiltInPictures, WindowIconShowsEachImageAtItsOwnSize)
{
    const QIcon icon = WindowIcon();
    for (const int size : {16, 32}) {
        const QImage drawn = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage file = QImage(QString(":/icon%1.bmp").arg(size)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(file.isNull()) << size;
        EXPECT_EQ(drawn, file) << size;
    }
}

// The file of a picture painted at twice the size, where the game looks
// for it.
QString TwiceSize(const QString& path) { return QString::fromStdString(DoubleSizePath(path.toStdString())); }

// Every picture that comes at twice the size as well.
std::vector<QString> PicturesWithATwiceSize()
{
    std::vector<QString> paths;
    for (int n = 1; n <= 5; ++n)
        paths.push_back(kData + QString("/%1.dta").arg(n));
    paths.push_back(kData + "/swapx.bmp");
    paths.push_back(kBackdropResource);
    paths.push_back(kGoodbyeResource);
    return paths;
}

// The share of the 2 x 2 blocks at even pixels whose four pixels are not
// all one colour. A picture made by doubling each pixel has none.
double ShareOfMixedBlocks(const QImage& image)
{
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb px = image.pixel(x, y);
            mixed += image.pixel(x + 1, y) != px || image.pixel(x, y + 1) != px || image.pixel(x + 1, y + 1) != px;
        }
    return double(mixed) / ((image.width() / 2) * (image.height() / 2));
}

// The sum of the squared colour steps between neighbouring pixels. A sharp
// edge steps from one colour to the other at once, so the sum grows with the
// length of the edges: painting at twice the size doubles it. Smoothing a
// picture up to twice the size spreads each step over two or three pixels,
// and the sum drops below the small picture's.
double StepEnergy(const QImage& image)
{
    auto step = [](QRgb a, QRgb b) {
        const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
        return double(r * r + g * g + bl * bl);
    };
    double sum = 0;
    for (int y = 0; y + 1 < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); ++x)
            sum += step(image.pixel(x, y), image.pixel(x + 1, y)) + step(image.pixel(x, y), image.pixel(x, y + 1));
    return sum;
}

// A picture painted at twice the size and shrunk back differs from the one
// painted at its own size only along edges and in fine texture, by under 2
// per pixel on average. Clouds and trees placed elsewhere, or a part drawn
// at the wrong size, make 5 or more.
constexpr double kSameAtAGlance = 3.0;

TEST(TwiceSizeArt, DataFilesLoadByContentInTheirFormats)
{
    struct Case {
        QString path;
        QSize size;
        QByteArray format;
    };
    std::vector<Case> cases;
    for (int n = 1; n <= 5; ++n)
        cases.push_back({kData + QString("/%1@2x.dta").arg(n), {750, 600}, "png"});
    cases.push_back({kData + "/swapx@2x.bmp", {48, 48}, "bmp"});
    for (const Case& c : cases) {
        QImageReader reader(c.path);
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), c.format) << qPrintable(c.path);
        const QImage image = reader.read();
        ASSERT_FALSE(image.isNull()) << qPrintable(c.path);
        EXPECT_EQ(image.size(), c.size) << qPrintable(c.path);
    }
    EXPECT_EQ(BmpBitsPerPixel(kData + "/swapx@2x.bmp"), 24);
}

TEST(TwiceSizeArt, ShowsTheSamePictureAsTheOneTimesFile)
{
    for (const QString& path : PicturesWithATwiceSize()) {
        const QImage one = ReadByContent(path), two = ReadByContent(TwiceSize(path));
        ASSERT_FALSE(one.isNull()) << qPrintable(path);
        ASSERT_EQ(two.size(), one.size() * 2) << qPrintable(path);
        const QImage shrunk = two.scaled(one.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_LT(MeanDifference(shrunk, one), kSameAtAGlance) << qPrintable(path);
    }
}

TEST(TwiceSizeArt, HoldsDetailOfItsOwn)
{
    for (const QString& path : PicturesWithATwiceSize()) {
        // A mosaic of flat square stones: twice the size, each stone is
        // just twice as big, and there is no finer detail to show.
        if (path == kBackdropResource)
            continue;
        const QImage one = ReadByContent(path), two = ReadByContent(TwiceSize(path));
        ASSERT_EQ(two.size(), one.size() * 2) << qPrintable(path);
        // Even the flat colour fields of the shapes leave one block in six mixed.
        EXPECT_GT(ShareOfMixedBlocks(two), 0.1) << qPrintable(path) << " doubles its pixels";
        EXPECT_GT(StepEnergy(two), 1.5 * StepEnergy(one)) << qPrintable(path) << " has smoothed edges";
    }
}

} // namespace

// QIcon makes pixmaps, which need a QGuiApplication; no display is needed.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
