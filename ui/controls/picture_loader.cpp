#include "ui/controls/picture_loader.h"

#include <algorithm>
#include <cmath>

#include <QImageReader>

#include "files/picture_source.h"
#include "ui/controls/box_shrink.h"
#include "ui/controls/decoding_memory.h"
#include "ui/controls/picture_file.h"
#include "ui/controls/pixel_ratio.h"

namespace {

// Far beyond any picture the game shows, far below what would exhaust memory.
constexpr int kMaxPictureMegabytes = 256;

// The largest picture of the player's own: any camera's photo and any
// screenshot fit well within it.
constexpr int kMostPixelsOnASide = 16384;
constexpr qint64 kMostPixels = 100'000'000;
// What reading one may hold at once: a 100-megapixel picture at a byte a
// pixel, which keeps the game's growth while it reads within 150 MB.
constexpr qint64 kMostHeldBytes = qint64(110) << 20;
// Qt's readers count what they allocate at four bytes a pixel, whatever the
// picture's format: a picture within the limits passes, and what it really
// holds is checked beforehand in its own format.
constexpr int kMostCountedMegabytes = int((kMostPixels * 4) >> 20) + 1;

// Reads by content, within the limit: one for all of Qt's readers.
void Prepare(QImageReader& reader, int megabytes = kMaxPictureMegabytes)
{
    reader.setDecideFormatFromContent(true);
    QImageReader::setAllocationLimit(megabytes);
}

// Whether the reader took the file whole. Readers of these stop at the end
// of a whole picture, so one that asks for more has met a file cut off,
// which the JPEG and BMP readers fill in and report no error for.
bool ReadWhole(const QByteArray& format, PictureFile& file)
{
    if (format == "gif") {
        // The GIF reader reads on to the end of every file; a whole GIF
        // ends with its trailer.
        return file.seek(file.size() - 1) && file.read(1) == ";";
    }
    static const QByteArray stopAtTheEnd[] = {"jpeg", "png", "bmp", "pbm", "pgm", "ppm", "xbm", "xpm", "ico", "cur"};
    return std::find(std::begin(stopAtTheEnd), std::end(stopAtTheEnd), format) == std::end(stopAtTheEnd) ||
           !file.askedPastEnd();
}

bool WithinLimits(QSize size)
{
    return size.width() <= kMostPixelsOnASide && size.height() <= kMostPixelsOnASide &&
           qint64(size.width()) * size.height() <= kMostPixels;
}

// A picture of this size in the reader's own format, whole.
qint64 WholeBytes(QSize size, QImage::Format format)
{
    const int bits = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    return (qint64(size.width()) * bits + 7) / 8 * size.height();
}

QRect CentreOf(QSize whole, QSize part)
{
    return {QPoint((whole.width() - part.width()) / 2, (whole.height() - part.height()) / 2), part};
}

// The whole picture scaled by scale, as far as it covers size around its
// centre. Only that part is scaled: the whole pixels around it, grown, or
// shrunk by whole blocks first.
QImage CoverFromWhole(const QImage& whole, QSize size, double scale)
{
    const double partWidth = size.width() / scale, partHeight = size.height() / scale;
    const int left = int(std::floor((whole.width() - partWidth) / 2));
    const int top = int(std::floor((whole.height() - partHeight) / 2));
    const int right = std::min(whole.width(), int(std::ceil((whole.width() + partWidth) / 2)));
    const int bottom = std::min(whole.height(), int(std::ceil((whole.height() + partHeight) / 2)));
    const QRect around(QPoint(std::max(0, left), std::max(0, top)), QPoint(right - 1, bottom - 1));
    if (scale >= 1) {
        const QSize grown(std::max(size.width(), int(std::lround(around.width() * scale))),
                          std::max(size.height(), int(std::lround(around.height() * scale))));
        return whole.copy(around)
            .scaled(grown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .copy(CentreOf(grown, size));
    }
    return ShrinkPart(whole, around, int(1 / scale)).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage LoadPicture(const std::string& path)
{
    if (path.empty())
        return {};
    PictureFile file(path);
    if (!file.isOpen())
        return {};
    QImageReader reader(&file);
    Prepare(reader);
    QImage picture = reader.read();
    // Qt marks a picture whose name ends in "@2x" as twice-size art; to the
    // game it is that only where the game looks for it as such.
    picture.setDevicePixelRatio(1);
    return picture;
}

QImage LoadPicture(const std::string& path, double devicePixelRatio)
{
    if (ArtScale(devicePixelRatio) == 1 || path.empty())
        return LoadPicture(path);
    QImage twice = LoadPicture(DoubleSizePath(path));
    // The size from the picture's header: it is read whole only where the
    // twice-size version fails.
    PictureFile file(path);
    QImageReader reader(&file);
    Prepare(reader);
    const QSize size = file.isOpen() ? reader.size() : QSize();
    if (!twice.isNull() && size.isValid() && twice.size() == size * 2) {
        twice.setDevicePixelRatio(2);
        return twice;
    }
    return LoadPicture(path);
}

QImage LoadPictureCovering(const std::string& path, QSize size, PictureRefusal* refusal)
{
    const auto refuse = [refusal](PictureRefusal why) {
        if (refusal)
            *refusal = why;
        return QImage();
    };
    if (path.empty())
        return refuse(PictureRefusal::NotAPicture);
    PictureFile file(path);
    if (!file.isOpen())
        return refuse(PictureRefusal::NotAPicture);
    QImageReader reader(&file);
    Prepare(reader, kMostCountedMegabytes);
    // A photo stored on its side, as cameras do, is read upright.
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        return refuse(PictureRefusal::NotAPicture);
    if (!WithinLimits(stored))
        return refuse(PictureRefusal::TooLarge);
    const bool onItsSide = (reader.transformation() & QImageIOHandler::TransformationRotate90) != 0;
    const QSize upright = onItsSide ? stored.transposed() : stored;
    const double scale = std::max(double(size.width()) / upright.width(), double(size.height()) / upright.height());
    // Asked before reading: once read, the reader may no longer say.
    const QByteArray format = reader.format();
    // What a JPEG in several scans keeps whole however small it is read.
    const std::optional<std::int64_t> kept = format == "jpeg" ? JpegCoefficientBytesOf(file) : 0;
    if (!kept)
        return refuse(PictureRefusal::NotAPicture);

    QImage picture;
    if (scale < 1 && ReadsReduced(reader, file)) {
        if (*kept > kMostHeldBytes)
            return refuse(PictureRefusal::TooLarge);
        const QSize covering = upright.scaled(size, Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(onItsSide ? covering.transposed() : covering);
        const QImage read = reader.read();
        if (read.size() != covering)
            return refuse(PictureRefusal::NotAPicture);
        picture = read.copy(CentreOf(covering, size));
    } else {
        if (*kept + WholeBytes(stored, reader.imageFormat()) > kMostHeldBytes)
            return refuse(PictureRefusal::TooLarge);
        const QImage whole = reader.read();
        if (whole.size() != upright)
            return refuse(PictureRefusal::NotAPicture);
        picture = CoverFromWhole(whole, size, scale);
    }
    if (!ReadWhole(format, file) || picture.size() != size)
        return refuse(PictureRefusal::NotAPicture);
    picture.setDevicePixelRatio(1);
    return picture;
}
