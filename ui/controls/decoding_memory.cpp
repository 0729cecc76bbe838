/*
 * Judges from a picture's header what decoding it will cost: ReadsReduced tells whether the reader
 * can shrink as it goes, DecodingMemoryOf what it holds meanwhile. Where they read the file
 * themselves, a FromTheStart guard restores its position on every way out.
 */
#include "ui/controls/decoding_memory.h"

#include "files/picture_header.h"

namespace {

// Reads from the start of file and puts it back where it was.
class FromTheStart {
public:
    // Holds a reference, so the device must outlive the guard.
    explicit FromTheStart(QIODevice& file) : file_(file), was_(file.pos()) { file_.seek(0); }
    ~FromTheStart() { file_.seek(was_); }
    FromTheStart(const FromTheStart&) = delete;
    FromTheStart& operator=(const FromTheStart&) = delete;

private:
    QIODevice& file_;
    qint64 was_;
};

} // namespace

bool ReadsReduced(QImageReader& reader, QIODevice& file)
{
    const QByteArray format = reader.format();
    if (format == "jpeg")
        return true;
    // Qt's PNG reader scales as it reads only into 32-bit colour.
    const QImage::Format decoded = reader.imageFormat();
    if (format != "png" || (decoded != QImage::Format_RGB32 && decoded != QImage::Format_ARGB32))
        return false;
    const FromTheStart rewound(file);
    // A PNG's interlace method is byte 28, so 32 bytes reach it.
    return !IsInterlacedPng(file.read(32).toStdString());
}

std::optional<DecodingMemory> DecodingMemoryOf(const QByteArray& format, QIODevice& file)
{
    const FromTheStart rewound(file);
    // Seeks on each call, so the header parsers may ask for offsets in any order; a failed seek
    // gives them an empty string.
    const ByteSource bytes = [&file](std::int64_t offset, std::size_t size) {
        return file.seek(offset) ? file.read(static_cast<qint64>(size)).toStdString() : std::string();
    };
    if (format == "jpeg") {
        // The size stays unset for a JPEG, as only its coefficient bytes are worked out here.
        const std::optional<std::int64_t> kept = JpegCoefficientBytes(bytes);
        return kept ? std::optional(DecodingMemory{*kept, std::nullopt}) : std::nullopt;
    }
    std::optional<HeaderLayout> layout;
    if (format == "webp")
        layout = WebpLayout(bytes, file.size());
    else if (format == "tiff")
        layout = TiffLayout(bytes, file.size());
    else if (format == "bmp")
        layout = BmpLayout(bytes);
    else if (format == "ico" || format == "cur")
        layout = IconLayout(bytes, file.size());
    else
        return DecodingMemory{};
    // Other formats have already returned zeros, so an empty layout here means the header was
    // refused.
    if (!layout)
        return std::nullopt;
    // The header's sides are held to what an int holds.
    return DecodingMemory{layout->heldBytes, QSize(int(layout->width), int(layout->height)), layout->leastFileBytes};
}
