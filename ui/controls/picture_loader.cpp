#include "ui/controls/picture_loader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>

#include <QImageReader>
#include <dlfcn.h>

#include "files/picture_source.h"
#include "ui/controls/box_shrink.h"
#include "ui/controls/cut_off_watch.h"
#include "ui/controls/decoding_memory.h"
#include "ui/controls/picture_file.h"
#include "ui/controls/pixel_ratio.h"

namespace {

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

// Whether the reader took the file whole. Readers of these stop at the end
// of a whole picture, so one that asks for more has met a file cut off,
// which the JPEG and BMP readers fill in and report no error for.
bool TookTheFileWhole(const QByteArray& format, PictureFile& file)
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

namespace {

// A picture file and Qt's reader of it, checked as far as can be before
// any decoding: a format read here, a size within the limits, and what the
// reader holds beside the picture, from the header. Every picture file the
// game reads passes here, at the start as when the player chooses one.
class CheckedPicture {
public:
    // upright: read a photo stored on its side, as cameras do, upright.
    CheckedPicture(const std::string& path, bool upright) : file_(path)
    {
        if (path.empty() || !file_.isOpen())
            return;
        reader_.setDevice(&file_);
        reader_.setDecideFormatFromContent(true);
        // Qt's readers count what they allocate at four bytes a pixel,
        // whatever the picture's format: a picture within the limits
        // passes, and what it really holds is checked here beforehand.
        QImageReader::setAllocationLimit(kMostCountedMegabytes);
        reader_.setAutoTransform(upright);
        if (!ReadsItsFormat(reader_))
            return;
        // Asked before reading: once read, the reader may no longer say.
        format_ = reader_.format();
        // A size read from the header is checked before the reader is
        // asked its own, which for a WebP takes in the whole file, for an
        // animation its whole canvas, and for an icon only its directory.
        const std::optional<DecodingMemory> memory = DecodingMemoryOf(format_, file_);
        if (!memory)
            return;
        kept_ = memory->heldBytes;
        leastFileBytes_ = memory->leastFileBytes;
        if ((memory->size && !WithinLimits(*memory->size)) || kept_ > kMostHeldBytes) {
            refusal_ = PictureRefusal::TooLarge;
            return;
        }
        // Where the reader's own size is wrong, the header's read here: a
        // BMP's reader gives a top-down one a negative height, an icon's
        // what its directory says, at most 256 on a side.
        const bool readerWrong = format_ == "bmp" || format_ == "ico" || format_ == "cur";
        stored_ = readerWrong && memory->size ? *memory->size : reader_.size();
        if (!stored_.isValid() || stored_.isEmpty())
            return;
        if (!WithinLimits(stored_)) {
            refusal_ = PictureRefusal::TooLarge;
            return;
        }
        onItsSide_ = upright && (reader_.transformation() & QImageIOHandler::TransformationRotate90) != 0;
        upright_ = onItsSide_ ? stored_.transposed() : stored_;
        refusal_.reset();
    }

    // Why the picture cannot be read, where it cannot.
    std::optional<PictureRefusal> refusal() const { return refusal_; }
    // Its size, turned upright where asked.
    QSize size() const { return upright_; }

    // The whole picture, where what reading it holds stays within bounds.
    QImage ReadWhole()
    {
        if (kept_ + WholeBytes(stored_, reader_.imageFormat()) > kMostHeldBytes)
            return Refuse(PictureRefusal::TooLarge);
        return Finish(upright_);
    }

    // The picture scaled to cover size, decoded at that size as it is read
    // where the format allows, else whole within bounds and scaled after.
    QImage ReadCovering(QSize size)
    {
        const double scale =
            std::max(double(size.width()) / upright_.width(), double(size.height()) / upright_.height());
        if (scale < 1 && ReadsReduced(reader_, file_)) {
            const QSize covering = upright_.scaled(size, Qt::KeepAspectRatioByExpanding);
            reader_.setScaledSize(onItsSide_ ? covering.transposed() : covering);
            const QImage read = Finish(covering);
            return read.isNull() ? read : read.copy(CentreOf(covering, size));
        }
        const QImage whole = ReadWhole();
        return whole.isNull() ? whole : CoverFromWhole(whole, size, scale);
    }

private:
    QImage Refuse(PictureRefusal why)
    {
        refusal_ = why;
        return {};
    }

    // Decodes the picture, which must come out at size and whole: not cut
    // off, as a file shorter than its header says is, and as a reader that
    // asks past the file's end, or a JPEG decoder that warns of it, has met.
    QImage Finish(QSize size)
    {
        if (file_.size() < leastFileBytes_)
            return Refuse(PictureRefusal::NotAPicture);
        const CutOffWatch watch;
        QImage picture = reader_.read();
        if (picture.size() != size || !TookTheFileWhole(format_, file_) || watch.sawCutOff())
            return Refuse(PictureRefusal::NotAPicture);
        // Qt marks a picture whose name ends in "@2x" as twice-size art;
        // to the game it is that only where the game looks for it as such.
        picture.setDevicePixelRatio(1);
        return picture;
    }

    PictureFile file_;
    QImageReader reader_;
    QByteArray format_;
    std::int64_t kept_ = 0;
    std::int64_t leastFileBytes_ = 0;
    QSize stored_;
    QSize upright_;
    bool onItsSide_ = false;
    std::optional<PictureRefusal> refusal_ = PictureRefusal::NotAPicture;
};

} // namespace

QImage LoadPicture(const std::string& path)
{
    CheckedPicture picture(path, false);
    return picture.refusal() ? QImage() : picture.ReadWhole();
}

QImage LoadPicture(const std::string& path, double devicePixelRatio)
{
    if (ArtScale(devicePixelRatio) == 1 || path.empty())
        return LoadPicture(path);
    // The picture's size from its header, checked once: it is read whole
    // only where the twice-size version fails.
    CheckedPicture picture(path, false);
    if (picture.refusal())
        return {};
    QImage twice = LoadPicture(DoubleSizePath(path));
    if (!twice.isNull() && twice.size() == picture.size() * 2) {
        twice.setDevicePixelRatio(2);
        return twice;
    }
    return picture.ReadWhole();
}

QImage LoadPictureCovering(const std::string& path, QSize size, PictureRefusal* refusal)
{
    CheckedPicture picture(path, true);
    QImage covering = picture.refusal() ? QImage() : picture.ReadCovering(size);
    if (covering.size() != size) {
        if (refusal)
            *refusal = picture.refusal().value_or(PictureRefusal::NotAPicture);
        return {};
    }
    return covering;
}
