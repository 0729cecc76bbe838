#include "ui/controls/picture_loader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>

#include <QImageReader>
#include <dlfcn.h>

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

// The formats read, as QImageReader names them, and the endings of their
// files' names.
struct ReadFormat {
    const char* format;
    std::array<const char*, 2> suffixes;
};
constexpr ReadFormat kReadFormats[] = {
    {"png", {"png"}},  {"jpeg", {"jpg", "jpeg"}}, {"webp", {"webp"}}, {"tiff", {"tif", "tiff"}},
    {"bmp", {"bmp"}},  {"gif", {"gif"}},          {"ico", {"ico"}},   {"cur", {"cur"}},
    {"pbm", {"pbm"}},  {"pgm", {"pgm"}},          {"ppm", {"ppm"}},   {"xbm", {"xbm"}},
    {"xpm", {"xpm"}},
};

// libtiff's handler of warnings and errors, as its header declares it.
using TiffHandler = void (*)(const char*, const char*, va_list);

// libtiff, which Qt's TIFF reader brings in, prints its warnings and errors
// on the terminal: a tag it does not know, as many a scanner writes, or a
// damaged file. Qt reports the failures that matter.
void SilenceLibtiff()
{
    void* tiff = dlopen("libtiff.so.6", RTLD_NOW | RTLD_NOLOAD);
    if (!tiff)
        return;
    for (const char* setter : {"TIFFSetWarningHandler", "TIFFSetErrorHandler"})
        if (auto set = reinterpret_cast<TiffHandler (*)(TiffHandler)>(dlsym(tiff, setter)))
            set(nullptr);
    dlclose(tiff);
}

// Whether the reader has found a picture in a format read here. Finding the
// format takes a look at the file's first bytes and no more.
bool ReadsItsFormat(QImageReader& reader)
{
    const QByteArray format = reader.format();
    if (format == "tiff")
        SilenceLibtiff();
    return std::any_of(std::begin(kReadFormats), std::end(kReadFormats),
                       [&format](const ReadFormat& read) { return format == read.format; });
}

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

QStringList PictureFileSuffixes()
{
    const QList<QByteArray> known = QImageReader::supportedImageFormats();
    QStringList suffixes;
    for (const ReadFormat& read : kReadFormats)
        for (const char* suffix : read.suffixes)
            if (suffix && known.contains(suffix))
                suffixes << QString::fromLatin1(suffix);
    return suffixes;
}

QImage LoadPicture(const std::string& path)
{
    if (path.empty())
        return {};
    PictureFile file(path);
    if (!file.isOpen())
        return {};
    QImageReader reader(&file);
    Prepare(reader);
    if (!ReadsItsFormat(reader))
        return {};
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
    if (!ReadsItsFormat(reader))
        return refuse(PictureRefusal::NotAPicture);
    // Asked before reading: once read, the reader may no longer say.
    const QByteArray format = reader.format();
    // What the reader keeps beside the picture however small it is read: a
    // JPEG's coefficients, a WebP's file, a TIFF's strip. A size read from
    // the header is checked before the reader is asked its own, which for a
    // WebP takes in the whole file, and for an animation its whole canvas.
    const std::optional<DecodingMemory> memory = DecodingMemoryOf(format, file);
    if (!memory)
        return refuse(PictureRefusal::NotAPicture);
    const std::int64_t kept = memory->heldBytes;
    if ((memory->size && !WithinLimits(*memory->size)) || kept > kMostHeldBytes)
        return refuse(PictureRefusal::TooLarge);
    const QSize stored = reader.size();
    if (!stored.isValid() || stored.isEmpty())
        return refuse(PictureRefusal::NotAPicture);
    if (!WithinLimits(stored))
        return refuse(PictureRefusal::TooLarge);
    const bool onItsSide = (reader.transformation() & QImageIOHandler::TransformationRotate90) != 0;
    const QSize upright = onItsSide ? stored.transposed() : stored;
    const double scale = std::max(double(size.width()) / upright.width(), double(size.height()) / upright.height());

    QImage picture;
    if (scale < 1 && ReadsReduced(reader, file)) {
        const QSize covering = upright.scaled(size, Qt::KeepAspectRatioByExpanding);
        reader.setScaledSize(onItsSide ? covering.transposed() : covering);
        const QImage read = reader.read();
        if (read.size() != covering)
            return refuse(PictureRefusal::NotAPicture);
        picture = read.copy(CentreOf(covering, size));
    } else {
        if (kept + WholeBytes(stored, reader.imageFormat()) > kMostHeldBytes)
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
