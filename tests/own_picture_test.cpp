// The player's own pictures: cut to the board, kept beside the settings, and
// taken from the file chooser (Ctrl+O) or from a file dropped on the window.

#include <filesystem>
#include <optional>
#include <tuple>

#include <QBuffer>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>

#include "app/globals.h"
#include "files/picture_source.h"
#include "game_test.h"
#include "picture_difference.h"
#include "png_file.h"
#include "saved_settings.h"
#include "special_files.h"
#include "tiff_file.h"
#include "ui/controls/picture_loader.h"
#include "ui/help_window.h"
#include "ui/own_picture.h"

namespace {

const QColor kRed(255, 0, 0);

// A picture of the given size whose middle, as large as middle, is a
// position picture and whose rest is red: only the middle may reach a
// picture cut to the board.
QImage RedAroundMiddle(QSize size, QSize middle)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(kRed);
    const QImage inside = PositionPicture(middle.width(), middle.height());
    for (int y = 0; y < middle.height(); ++y)
        for (int x = 0; x < middle.width(); ++x)
            picture.setPixel((size.width() - middle.width()) / 2 + x, (size.height() - middle.height()) / 2 + y,
                             inside.pixel(x, y));
    return picture;
}

// A picture at half its size, each pixel the mean of the four it stands for.
QImage HalfSize(const QImage& picture)
{
    QImage half(picture.size() / 2, QImage::Format_RGB32);
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x) {
            int sum[3] = {0, 0, 0};
            for (const QRgb pixel : {picture.pixel(2 * x, 2 * y), picture.pixel(2 * x + 1, 2 * y),
                                     picture.pixel(2 * x, 2 * y + 1), picture.pixel(2 * x + 1, 2 * y + 1)}) {
                sum[0] += qRed(pixel);
                sum[1] += qGreen(pixel);
                sum[2] += qBlue(pixel);
            }
            half.setPixel(x, y, qRgb((sum[0] + 2) / 4, (sum[1] + 2) / 4, (sum[2] + 2) / 4));
        }
    return half;
}

// The colour of each of the four corners, top-left first, clockwise.
std::vector<QRgb> Corners(const QImage& picture)
{
    const int right = picture.width() - 1, bottom = picture.height() - 1;
    return {picture.pixel(0, 0), picture.pixel(right, 0), picture.pixel(right, bottom), picture.pixel(0, bottom)};
}

// Four quarters of plain colours, told apart at any scale.
QImage Quarters(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0)};
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const bool right = x >= size.width() / 2, bottom = y >= size.height() / 2;
            // top-left, top-right, bottom-right, bottom-left
            picture.setPixel(x, y, colours[bottom ? (right ? 2 : 3) : (right ? 1 : 0)]);
        }
    return picture;
}

// A JPEG file of picture, stored as it is with a tag that tells viewers to
// turn it a quarter clockwise, as a camera held on its side writes it.
QByteArray JpegTurnedByTag(const QImage& picture)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    picture.save(&buffer, "JPEG");
    // An Exif segment of one entry, Orientation = 6, in big-endian TIFF.
    const char exif[] = "\xFF\xE1\x00\x22"
                        "Exif\0\0"
                        "MM\x00\x2A\x00\x00\x00\x08"
                        "\x00\x01"
                        "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00"
                        "\x00\x00\x00\x00";
    return jpeg.insert(2, QByteArray(exif, sizeof exif - 1));
}

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 40;
}

TEST(CutToBoard, ScalesAnyPictureToCoverTheBoardAndKeepsItsMiddle)
{
    TempFolder folder;
    struct Case {
        const char* name;
        QSize size;
        QSize middle; // what the twice-size cut shows, unscaled
    } cases[] = {
        {"wide", {1500, 600}, {750, 600}},
        {"tall", {750, 1800}, {750, 600}},
        {"exactly twice the board", {750, 600}, {750, 600}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(RedAroundMiddle(c.size, c.middle).save("source.png"));
        const std::optional<BoardPicture> cut = CutToBoard("source.png");
        ASSERT_TRUE(cut) << c.name;
        EXPECT_EQ(cut->twice, PositionPicture(750, 600)) << c.name << ": the middle, unscaled";
        ASSERT_EQ(cut->picture.size(), QSize(375, 300)) << c.name;
        EXPECT_LE(LargestDifference(cut->picture, HalfSize(PositionPicture(750, 600))), 1) << c.name;
    }
}

TEST(CutToBoard, EnlargesSmallPicturesAndTurnsPhotosUpright)
{
    TempFolder folder;
    // A small picture of the board's shape grows to cover it, corners in
    // place.
    ASSERT_TRUE(Quarters({50, 40}).save("small.bmp"));
    std::optional<BoardPicture> cut = CutToBoard("small.bmp");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->picture.size(), QSize(375, 300));
    EXPECT_EQ(cut->twice.size(), QSize(750, 600));
    for (const QImage& picture : {cut->picture, cut->twice})
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(Corners(picture)[i], Corners(Quarters({50, 40}))[i])) << "corner " << i;

    // A camera's photo stored on its side with a tag to turn it: the board
    // shows it upright, as the photo was taken.
    WriteFile("photo.jpg", JpegTurnedByTag(Quarters({500, 400})).toStdString());
    cut = CutToBoard("photo.jpg");
    ASSERT_TRUE(cut);
    const QImage upright = Quarters({500, 400}).transformed(QTransform().rotate(90));
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(Corners(cut->picture)[i], Corners(upright)[i])) << "corner " << i;

    // Transparency lies on white.
    QImage clear(375, 300, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    ASSERT_TRUE(clear.save("clear.png"));
    cut = CutToBoard("clear.png");
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->picture.pixel(100, 100), qRgb(255, 255, 255));
}

TEST(CutToBoard, FindsNothingInWhatIsNoPicture)
{
    TempFolder folder;
    WriteFile("notes.png", "not a picture at all");
    WriteFile("empty.jpg", "");
    std::filesystem::create_directory("folder.png");
    for (const char* file : {"notes.png", "empty.jpg", "folder.png", "missing.png", ""})
        EXPECT_FALSE(CutToBoard(file)) << file;
}

// A GIF of one white pixel, which Qt's readers read but do not write.
const QByteArray kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                      ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                      35);

QByteArray Encoded(const QImage& picture, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    picture.save(&buffer, format);
    return bytes;
}

// Qt's writer writes a lossless WebP at the highest quality.
QByteArray LosslessWebp(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QImageWriter writer(&buffer, "webp");
    writer.setQuality(100);
    writer.write(picture);
    return bytes;
}

QByteArray LittleEndian(quint64 value, int size)
{
    QByteArray bytes;
    for (int i = 0; i < size; ++i)
        bytes += char((value >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray WebpChunk(const char* name, const QByteArray& content)
{
    return name + LittleEndian(quint64(content.size()), 4) + content + QByteArray(content.size() % 2, '\0');
}

// An extended WebP of these chunks after its header, whose flags and
// canvas it gives.
QByteArray ExtendedWebp(char flags, QSize canvas, const QByteArray& chunks)
{
    const QByteArray all = WebpChunk("VP8X", flags + QByteArray(3, '\0') + LittleEndian(canvas.width() - 1, 3) +
                                                 LittleEndian(canvas.height() - 1, 3)) +
                           chunks;
    return "RIFF" + LittleEndian(quint64(4 + all.size()), 4) + "WEBP" + all;
}

// A WebP animation with an alpha channel on a canvas of the given size, of
// one frame at its top left: the simple WebP given, of frameSize.
QByteArray AnimatedWebp(QSize canvas, const QByteArray& frame, QSize frameSize)
{
    return ExtendedWebp('\x12', canvas,
                        WebpChunk("ANIM", QByteArray(6, '\0')) +
                            WebpChunk("ANMF", QByteArray(6, '\0') + LittleEndian(frameSize.width() - 1, 3) +
                                                  LittleEndian(frameSize.height() - 1, 3) + LittleEndian(100, 3) +
                                                  '\0' + frame.mid(12)));
}

// The entries of a TIFF of 8-bit RGB (or grey, in one sample) whose strip,
// of rows rows, lies at TiffDataOffset() and is stored in bytes bytes.
std::vector<TiffEntry> TiffStrip(int width, int height, int samples, int compression, int rows, std::size_t bytes)
{
    constexpr int kShort = 3, kLong = 4;
    return {{256, kShort, {quint64(width)}},
            {257, kShort, {quint64(height)}},
            {258, kShort, std::vector<std::uint64_t>(samples, 8)},
            {259, kShort, {quint64(compression)}},
            {262, kShort, {samples == 3 ? 2U : 1U}},
            {273, kLong, {TiffDataOffset()}},
            {277, kShort, {quint64(samples)}},
            {278, kShort, {quint64(rows)}},
            {279, kLong, {bytes}}};
}

// An icon (type 1) or a cursor (type 2) whose one picture is the PNG given.
QByteArray IconHolding(const QByteArray& png, int type)
{
    // The directory, then the entry: 256 on a side, its bytes and offset.
    return LittleEndian(0, 2) + LittleEndian(quint64(type), 2) + LittleEndian(1, 2) + QByteArray(4, '\0') +
           LittleEndian(1, 2) + LittleEndian(32, 2) + LittleEndian(quint64(png.size()), 4) + LittleEndian(22, 4) +
           png;
}

// A JPEG with count comment segments of a byte each before its picture.
QByteArray JpegOfManyNotes(const QByteArray& jpeg, int count)
{
    QByteArray notes;
    for (int i = 0; i < count; ++i)
        notes += QByteArray("\xFF\xFE\x00\x03x", 5);
    return jpeg.left(2) + notes + jpeg.mid(2);
}

// A JPEG with a camera's metadata before its picture: 12 MB of colour
// profile in the largest application segments there are.
QByteArray JpegOfLargeMetadata(const QByteArray& jpeg)
{
    const QByteArray segment = QByteArray("\xFF\xE2\xFF\xFF", 4) + QByteArray(0xFFFD, 'p');
    return jpeg.left(2) + segment.repeated(12 * 1024 * 1024 / segment.size()) + jpeg.mid(2);
}

// A BMP stored top-down, as a negative height says: the rows of a
// bottom-up one in the other order.
QByteArray TopDownBmp(const QImage& picture)
{
    QByteArray bmp = Encoded(picture.convertToFormat(QImage::Format_RGB888), "BMP");
    const int offset = int(quint8(bmp[10])) | int(quint8(bmp[11])) << 8;
    const int rowBytes = (bmp.size() - offset) / picture.height();
    QByteArray rows;
    for (int row = picture.height() - 1; row >= 0; --row)
        rows += bmp.mid(offset + row * rowBytes, rowBytes);
    return bmp.left(22) + LittleEndian(quint64(-picture.height()) & 0xFFFFFFFF, 4) + bmp.mid(26, offset - 26) + rows;
}

TEST(CutToBoard, TakesWholeFilesOfEveryFormatThatQtWritesHere)
{
    // A reader that ends at the end of the file has asked for nothing more.
    TempFolder folder;
    for (const char* format : {"BMP", "PNG", "JPEG", "WEBP", "TIFF", "PPM", "PGM", "PBM", "XBM", "XPM", "ICO"}) {
        const QImage picture = Quarters({format == std::string("ICO") ? 250 : 500, 200});
        ASSERT_TRUE(picture.save("picture", format)) << format;
        EXPECT_TRUE(CutToBoard("picture")) << format;
    }
    WriteFile("picture.gif", kGif.toStdString());
    EXPECT_TRUE(CutToBoard("picture.gif"));
}

TEST(CutToBoard, TakesTopDownBitmapsAndPhotosWithACamerasMetadata)
{
    TempFolder folder;
    const QImage picture = Quarters({400, 300});
    WriteFile("top-down.bmp", TopDownBmp(picture).toStdString());
    WriteFile("camera.jpg", JpegOfLargeMetadata(Encoded(picture, "JPEG")).toStdString());
    for (const char* file : {"top-down.bmp", "camera.jpg"}) {
        const std::optional<BoardPicture> cut = CutToBoard(file);
        ASSERT_TRUE(cut) << file;
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_TRUE(Near(Corners(cut->picture)[i], Corners(picture)[i])) << file << ", corner " << i;
        // Read as it stands at the start, too.
        EXPECT_EQ(LoadPicture(file).size(), picture.size()) << file;
    }
}

TEST(CutToBoard, CutsTheCentreOfPicturesOfAnyShapeWithinTheLimits)
{
    TempFolder folder;
    const QRgb green = qRgb(0, 255, 0);
    const struct {
        const char* name;
        QSize size;
        const char* format;
        QImage::Format pixels;
    } cases[] = {
        {"a strip 16384 wide", {16384, 10}, "PNG", QImage::Format_RGB32},
        {"a strip 16384 high", {10, 16384}, "PNG", QImage::Format_RGB32},
        {"16384 wide, read at a reduced size", {16384, 1200}, "PNG", QImage::Format_RGB32},
        {"a PNG of a byte a pixel, read whole", {4000, 3000}, "PNG", QImage::Format_Indexed8},
        {"a JPEG", {3000, 2400}, "JPEG", QImage::Format_RGB32},
        {"a WebP", {2400, 1800}, "WEBP", QImage::Format_RGB32},
        {"a TIFF of a camera's size", {4000, 3000}, "TIFF", QImage::Format_RGB32},
    };
    for (const auto& c : cases) {
        // Red, with a green middle four fifths the size of the part that
        // covers the board: the cut shows green with a band of red around.
        const double scale = std::max(750.0 / c.size.width(), 600.0 / c.size.height());
        const QSize middle(int(0.8 * 750 / scale), int(0.8 * 600 / scale));
        QImage picture(c.size, QImage::Format_RGB32);
        picture.fill(kRed);
        QPainter(&picture).fillRect(QRect(QPoint((c.size.width() - middle.width()) / 2,
                                                 (c.size.height() - middle.height()) / 2),
                                          middle),
                                    green);
        ASSERT_TRUE(picture.convertToFormat(c.pixels).save("picture", c.format)) << c.name;
        const std::optional<BoardPicture> cut = CutToBoard("picture");
        ASSERT_TRUE(cut) << c.name;
        ASSERT_EQ(cut->twice.size(), QSize(750, 600)) << c.name;
        // At 3 % and 20 % in from each edge, across and down the middle.
        for (const auto& [x, y, expected] : {std::tuple{22, 300, kRed.rgb()}, {150, 300, green}, {600, 300, green},
                                             {727, 300, kRed.rgb()}, {375, 18, kRed.rgb()}, {375, 120, green},
                                             {375, 480, green}, {375, 582, kRed.rgb()}})
            EXPECT_TRUE(Near(cut->twice.pixel(x, y), expected)) << c.name << " at " << x << "," << y;
    }
}

TEST(CutToBoard, ReadsATiffWithoutAWordOnTheTerminal)
{
    // A tag of a scanner's own, which libtiff does not know and would warn
    // of.
    TempFolder folder;
    std::vector<TiffEntry> entries = TiffStrip(2, 2, 1, 1, 2, 4);
    entries.push_back({65000, 3, {7}});
    WriteFile("scan.tif", TiffFile(entries, "\x10\x20\x30\x40"));
    ::testing::internal::CaptureStderr();
    const std::optional<BoardPicture> cut = CutToBoard("scan.tif");
    const std::string said = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(cut);
    EXPECT_EQ(said, "");
}

TEST(CutToBoard, RefusesWebpAndTiffPicturesCutOffOrTooLargeBeforeDecodingThem)
{
    TempFolder folder;
    const QByteArray webp = Encoded(Quarters({300, 200}), "WEBP");
    const QByteArray tiff = Encoded(Quarters({300, 200}), "TIFF");
    ASSERT_FALSE(webp.isEmpty());
    ASSERT_FALSE(tiff.isEmpty());
    WriteFile("half.webp", webp.left(webp.size() / 2).toStdString());
    WriteFile("half.tiff", tiff.left(tiff.size() / 2).toStdString());
    // One strip of 300 x 200, uncompressed, of which the file holds a
    // tenth.
    WriteFile("short.tiff", TiffFile(TiffStrip(300, 200, 3, 1, 200, 300 * 200 * 3), std::string(18000, '\x40')));
    // An extended WebP whose canvas is over 100 megapixels.
    WriteFile("huge.webp", ExtendedWebp('\0', {16384, 16384}, webp.mid(12)).toStdString());
    // A lossless WebP said to be 5000 x 4000: its decoder would keep 80 MB
    // of pixels beside the picture's 80.
    QByteArray lossless = LosslessWebp(Quarters({16, 16}));
    ASSERT_TRUE(lossless.startsWith("RIFF") && lossless.mid(12, 4) == "VP8L");
    const quint32 sides = 4999 | 3999 << 14 | (quint32(uchar(lossless[24])) & 0xF0) << 24;
    WriteFile("said.webp", lossless.replace(21, 4, LittleEndian(sides, 4)).toStdString());
    // An animation of 4000 x 3000: its reader keeps a canvas, and a copy to
    // paint a frame through, as large as the picture, all at 4 bytes a
    // pixel.
    WriteFile("animated.webp", AnimatedWebp({4000, 3000}, LosslessWebp(Quarters({16, 16})), {16, 16}).toStdString());
    // A TIFF of 20000 x 20000, and one of 5000 x 4000 whose one strip, in
    // runs of 128 black bytes, would be decoded whole beside the picture.
    WriteFile("huge.tiff", TiffFile(TiffStrip(20000, 20000, 3, 1, 20000, 1)));
    std::string runs;
    for (int i = 0; i < 5000 * 4000 * 3 / 128; ++i)
        runs += "\x81\x40";
    WriteFile("strip.tiff", TiffFile(TiffStrip(5000, 4000, 3, 32773, 4000, runs.size()), runs));

    const std::pair<const char*, PictureRefusal> cases[] = {
        {"half.webp", PictureRefusal::NotAPicture}, {"half.tiff", PictureRefusal::NotAPicture},
        {"short.tiff", PictureRefusal::NotAPicture}, {"huge.webp", PictureRefusal::TooLarge},
        {"said.webp", PictureRefusal::TooLarge},    {"animated.webp", PictureRefusal::TooLarge},
        {"huge.tiff", PictureRefusal::TooLarge},    {"strip.tiff", PictureRefusal::TooLarge},
    };
    for (const auto& [file, why] : cases) {
        PictureRefusal refusal = PictureRefusal::NotAPicture;
        EXPECT_FALSE(CutToBoard(file, &refusal)) << file;
        EXPECT_EQ(refusal, why) << file;
    }
}

// The game on its position picture, with a turn made, and the player's own
// picture in a folder elsewhere.
class OwnPictureTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Release(Marker(6), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Window().turnAnimation.isHidden(); }));
        arrangement_ = gIndex;
        std::filesystem::create_directory("photos");
        ASSERT_TRUE(RedAroundMiddle({1500, 600}, {750, 600}).save("photos/beach.png"));
        source_ = (folder_.path() / "photos/beach.png").string();
        saves_.Saves();
    }

    // The game goes on on the new picture: kept beside the settings at both
    // sizes, saved as the custom picture, and shown in the arrangement the
    // game had.
    void ExpectTheGameOnTheNewPicture()
    {
        EXPECT_EQ(LoadPicture("picture@2x.png"), PositionPicture(750, 600));
        const QImage kept = LoadPicture("picture.png");
        ASSERT_EQ(kept.size(), QSize(375, 300));
        EXPECT_EQ(SavedValue("Background"), "6");
        EXPECT_EQ(SavedValue("CustomImage"), "./picture.png");
        EXPECT_EQ(gIndex, arrangement_) << "the arrangement stays";
        ExpectTilesShowTheArrangementIn(kept);
    }

    // Runs action while the file chooser that opens meanwhile picks file;
    // gives the patterns of the chooser's first filter.
    static QStringList ChoosingInTheFileDialog(const std::string& file, const std::function<void()>& action)
    {
        QStringList offered;
        QTimer chooser;
        QObject::connect(&chooser, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                offered = dialog->nameFilters().value(0).section('(', 1).section(')', 0, 0).split(' ');
                // The chooser writes the file selected into its name field
                // only while the field has no focus.
                if (QWidget* focused = QApplication::focusWidget())
                    focused->clearFocus();
                dialog->selectFile(QString::fromStdString(file));
                // As its Open button does.
                static_cast<QDialog*>(dialog)->accept();
            }
        });
        chooser.start(10);
        action();
        return offered;
    }

    // The texts of the messages that open while action runs and until the
    // first has come; each is closed.
    static std::vector<QString> MessagesDuring(const std::function<void()>& action)
    {
        std::vector<QString> texts;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(message->text());
                message->close();
            }
        });
        closer.start(10);
        action();
        static_cast<void>(QTest::qWaitFor([&] { return !texts.empty(); }));
        // Time for a second one to show, which it must not.
        QTest::qWait(50);
        return texts;
    }

    Arrangement arrangement_{};
    std::string source_;
};

TEST_F(OwnPictureTest, CtrlOOpensAPictureTheGameGoesOnOnEvenOnceTheFileIsGone)
{
    ChoosingInTheFileDialog(source_, [&] { Press(Qt::Key_O, Qt::ControlModifier); });
    ExpectTheGameOnTheNewPicture();
    EXPECT_EQ(saves_.Saves(), 1);

    frmHelp help;
    help.Show();
    const QImage shown = help.picImage.Image();
    EXPECT_EQ(shown, LoadPicture("picture.png").copy(shown.rect())) << "the help window shows it";
    help.Unload();

    // The copy is the game's own: the chosen file may go.
    std::filesystem::remove(source_);
    CloseTopLevelWindows();
    window_.reset();
    ResetGlobals();
    Start();
    EXPECT_EQ(gBackground, 6);
    ExpectTheGameOnTheNewPicture();
}

TEST_F(OwnPictureTest, CtrlOOffersAndOpensWebpAndTiffPictures)
{
    for (const char* format : {"webp", "tiff"}) {
        std::filesystem::remove("picture.png");
        std::filesystem::remove("picture@2x.png");
        const std::string file = (folder_.path() / "photos" / "beach.").string() + format;
        QImageWriter writer(QString::fromStdString(file), format);
        writer.setQuality(100); // a lossless WebP
        ASSERT_TRUE(writer.write(RedAroundMiddle({1500, 600}, {750, 600}))) << writer.errorString().toStdString();
        // Any message that opens is closed, and said below.
        std::vector<QString> messages;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* message = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messages.push_back(message->text());
                message->close();
            }
        });
        closer.start(10);
        const QStringList offered = ChoosingInTheFileDialog(file, [&] { Press(Qt::Key_O, Qt::ControlModifier); });
        closer.stop();
        for (const char* pattern : {"*.webp", "*.tif", "*.tiff", "*.png", "*.jpg"})
            EXPECT_TRUE(offered.contains(pattern)) << pattern << " in " << offered.join(' ').toStdString();
        // Qt's MNG reader is installed with those of WebP and TIFF; the game
        // does not read MNG.
        EXPECT_FALSE(offered.contains("*.mng")) << offered.join(' ').toStdString();
        EXPECT_TRUE(messages.empty()) << format << ": " << messages.front().toStdString();
        ExpectTheGameOnTheNewPicture();
    }
}

TEST_F(OwnPictureTest, APictureDroppedOnTheBoardIsTakenAsCtrlOTakesIt)
{
    QMimeData words;
    words.setText("beach.png");
    QDragEnterEvent enter(Tile(7).rect().center(), Qt::CopyAction, &words, Qt::LeftButton, {});
    QApplication::sendEvent(&Tile(7), &enter);
    EXPECT_FALSE(enter.isAccepted()) << "text is no file";

    ASSERT_TRUE(DropOnTheBoard(QString::fromStdString(source_)));
    ASSERT_TRUE(QTest::qWaitFor([] { return gBackground == 6; }));
    ExpectTheGameOnTheNewPicture();
}

TEST_F(OwnPictureTest, WhatCannotBeOpenedOrKeptIsSaidAndChangesNothing)
{
    WriteFile("photos/notes.png", "not a picture at all");
    // A folder where the copy would go, which no one may write over.
    std::filesystem::create_directory("picture.png");
    const std::string settings = ReadFile("program.ini");
    const QImage tile = Tile(7).Image();

    const struct {
        std::string file;
        QString says;
    } cases[] = {
        {(folder_.path() / "photos/notes.png").string(), "\u201cnotes.png\u201d is not a picture that Swivlet can open"},
        {source_, "cannot keep a copy of \u201cbeach.png\u201d in its folder"},
    };
    for (const auto& c : cases) {
        const std::vector<QString> messages =
            MessagesDuring([&] { EXPECT_TRUE(DropOnTheBoard(QString::fromStdString(c.file))); });
        ASSERT_EQ(messages.size(), 1u) << c.file;
        EXPECT_TRUE(messages[0].contains(c.says)) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains("The board keeps its picture.")) << messages[0].toStdString();
        EXPECT_EQ(ReadFile("program.ini"), settings) << c.file;
        EXPECT_EQ(gBackground, 1) << c.file;
        EXPECT_EQ(Tile(7).Image(), tile) << c.file;
        EXPECT_FALSE(std::filesystem::exists("picture@2x.png")) << "no half of a copy is left";
    }
}

TEST_F(OwnPictureTest, APictureCutOffTooLargeOrInNoRegularFileIsRefusedAndChangesNothing)
{
    const auto in = [&](const char* name) { return (folder_.path() / "photos" / name).string(); };
    const QByteArray jpeg = Encoded(Quarters({1500, 1200}), "JPEG");
    const QByteArray png = Encoded(Quarters({300, 200}), "PNG");
    WriteFile(in("first-2k.jpg"), jpeg.left(2048).toStdString());
    WriteFile(in("half.jpg"), jpeg.left(jpeg.size() / 2).toStdString());
    WriteFile(in("half.png"), png.left(png.size() / 2).toStdString());
    WriteFile(in("cut.gif"), kGif.chopped(1).toStdString());
    // Ten rows where the header promises three thousand.
    WriteFile(in("promises.png"), PngFile(4000, 3000, 8, 2, ZlibOf(QByteArray(10 * (1 + 3 * 4000), '\0'))).toStdString());
    QImage line(16385, 1, QImage::Format_RGB32);
    line.fill(kRed);
    ASSERT_TRUE(line.save(QString::fromStdString(in("wide.png"))));
    // Black and white at a bit a pixel: small, whole and just over the area.
    WriteFile(in("area.png"), PngFile(10001, 10000, 1, 0, ZlibOf(QByteArray(10000 * (1 + 1251), '\0'))).toStdString());
    // A BMP of 30 megapixels, read whole at four bytes a pixel, asks more
    // memory than the game holds for a picture; refused on its header.
    QByteArray bmp = Encoded(Quarters({2, 2}), "BMP");
    const QByteArray size("\x70\x17\x00\x00\x88\x13\x00\x00", 8); // 6000 x 5000
    WriteFile(in("held.bmp"), bmp.replace(18, 8, size).toStdString());
    // A progressive JPEG said to be 8000 x 6000: its decoder would keep the
    // coefficients of every block, 144 MB of them.
    QByteArray progressive;
    QBuffer buffer(&progressive);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(Quarters({16, 16})));
    const qsizetype frame = progressive.indexOf("\xFF\xC2");
    ASSERT_GT(frame, 0);
    WriteFile(in("progressive.jpg"), progressive.replace(frame + 5, 4, "\x17\x70\x1F\x40", 4).toStdString());
    // A JPEG cut at half with its end marker put back, and one whose frame
    // claims twice the rows it holds: its decoder would fill in the rest.
    WriteFile(in("end.jpg"), (jpeg.left(jpeg.size() / 2) + "\xFF\xD9").toStdString());
    QByteArray taller = jpeg;
    const qsizetype jpegFrame = taller.indexOf("\xFF\xC0");
    ASSERT_GT(jpegFrame, 0);
    WriteFile(in("taller.jpg"), taller.replace(jpegFrame + 5, 2, "\x09\x60", 2).toStdString());
    // A hundred thousand notes before the picture: its reader would keep
    // each in a list it walks to the end for the next.
    WriteFile(in("notes.jpg"), JpegOfManyNotes(jpeg, 100'000).toStdString());
    // A BMP cut in the middle of a row, and one of a bit a pixel whose
    // header says 10000 x 10000 with a thousand bytes in all.
    const QByteArray bitmap = Encoded(Quarters({300, 200}), "BMP");
    WriteFile(in("half.bmp"), bitmap.left(bitmap.size() / 2 + 7).toStdString());
    QByteArray said = Encoded(Quarters({2, 2}).convertToFormat(QImage::Format_Mono), "BMP");
    said.replace(18, 8, LittleEndian(10000, 4) + LittleEndian(10000, 4));
    WriteFile(in("said.bmp"), (said + QByteArray(1000 - said.size(), '\0')).toStdString());
    // An icon and a cursor holding a whole PNG of 100 megapixels (a bit a
    // pixel, small on disk), which their reader would decode in full.
    const auto blackPng = [](int width, int height) {
        return PngFile(width, height, 1, 0, ZlibOf(QByteArray(height * (1 + (width + 7) / 8), '\0')));
    };
    WriteFile(in("large.ico"), IconHolding(blackPng(10000, 10000), 1).toStdString());
    WriteFile(in("wide.cur"), IconHolding(blackPng(16000, 6000), 2).toStdString());
    ASSERT_TRUE(MakeSpecial(Special::kPipe, in("pipe.png")));
    ASSERT_TRUE(MakeSpecial(Special::kSocket, in("socket.png")));
    const std::string settings = ReadFile("program.ini");
    const QImage tile = Tile(7).Image();

    const std::pair<std::string, bool> cases[] = {
        // file, refused as too large
        {in("first-2k.jpg"), false}, {in("half.jpg"), false}, {in("half.png"), false},
        {in("cut.gif"), false},      {in("promises.png"), false}, {in("wide.png"), true},
        {in("area.png"), true},      {in("held.bmp"), true},      {in("progressive.jpg"), true},
        {in("pipe.png"), false},     {in("socket.png"), false},   {"/dev/zero", false},
        {in("end.jpg"), false},      {in("taller.jpg"), false},   {in("notes.jpg"), false},
        {in("half.bmp"), false},     {in("said.bmp"), false},     {in("large.ico"), true},
        {in("wide.cur"), true},
    };
    for (const auto& [file, tooLarge] : cases) {
        // What Ctrl+O chooses is taken as a drop is; Qt's own file chooser
        // offers no pipe, a desktop's may.
        const std::vector<QString> messages =
            MessagesDuring([&] { EXPECT_TRUE(DropOnTheBoard(QString::fromStdString(file))); });
        ASSERT_EQ(messages.size(), 1u) << file;
        const QString says = QString("\u201c%1\u201d is not a picture that Swivlet can open%2.\n")
                                 .arg(QFileInfo(QString::fromStdString(file)).fileName(),
                                      tooLarge ? ": it is too large" : "");
        EXPECT_TRUE(messages[0].contains(says)) << messages[0].toStdString();
        // A picture too large says what to do about it.
        EXPECT_EQ(messages[0].contains("\n\nSave it smaller, at most 16384 pixels on a side and 100 megapixels, or "
                                       "as an ordinary (not progressive) JPEG, and open it again.\n\n"),
                  tooLarge)
            << messages[0].toStdString();
        EXPECT_EQ(ReadFile("program.ini"), settings) << file;
        EXPECT_EQ(gBackground, 1) << file;
        EXPECT_EQ(Tile(7).Image(), tile) << file;
        EXPECT_FALSE(std::filesystem::exists("picture.png")) << file;
        // A file named in the settings is refused at the start alike.
        EXPECT_TRUE(LoadPicture(file).isNull()) << file;
    }
}

} // namespace
