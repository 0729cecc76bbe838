#include "ui/decoding_memory.h"

#include <algorithm>
#include <vector>

namespace {

// Reads from the start of file and puts it back where it was.
class FromTheStart {
public:
    explicit FromTheStart(QIODevice& file) : file_(file), was_(file.pos()) { file_.seek(0); }
    ~FromTheStart() { file_.seek(was_); }
    FromTheStart(const FromTheStart&) = delete;
    FromTheStart& operator=(const FromTheStart&) = delete;

private:
    QIODevice& file_;
    qint64 was_;
};

bool InterlacedPng(QIODevice& file)
{
    const FromTheStart rewound(file);
    // The signature, then the header chunk's length and name, width, height,
    // depth, colour type, compression and filter; then the interlace method.
    const QByteArray head = file.read(29);
    return head.size() < 29 || head[28] != 0;
}

int BigEndian16(const QByteArray& bytes, int at)
{
    return (static_cast<unsigned char>(bytes[at]) << 8) | static_cast<unsigned char>(bytes[at + 1]);
}

struct Sampling {
    int across;
    int down;
};

} // namespace

bool ReadsReduced(QImageReader& reader, QIODevice& file)
{
    const QByteArray format = reader.format();
    if (format == "jpeg")
        return true;
    // Qt's PNG reader scales as it reads only into 32-bit colour.
    const QImage::Format decoded = reader.imageFormat();
    return format == "png" && (decoded == QImage::Format_RGB32 || decoded == QImage::Format_ARGB32) &&
           !InterlacedPng(file);
}

qint64 JpegCoefficientBytes(QIODevice& file)
{
    const FromTheStart rewound(file);
    if (file.read(2) != "\xFF\xD8")
        return 0;
    int width = 0, height = 0;
    bool progressive = false;
    std::vector<Sampling> components;
    // The segments up to the first scan: the frame's header among them.
    for (;;) {
        const QByteArray marker = file.read(2);
        if (marker.size() < 2 || static_cast<unsigned char>(marker[0]) != 0xFF)
            return 0;
        const int code = static_cast<unsigned char>(marker[1]);
        if (code == 0xFF) {
            // A fill byte before the marker's code.
            file.seek(file.pos() - 1);
            continue;
        }
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD9))
            continue; // no length, no content
        const QByteArray length = file.read(2);
        if (length.size() < 2 || BigEndian16(length, 0) < 2)
            return 0;
        const QByteArray segment = file.read(BigEndian16(length, 0) - 2);
        if (segment.size() != BigEndian16(length, 0) - 2)
            return 0;
        const bool frame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (frame && segment.size() >= 6) {
            progressive = code == 0xC2 || code == 0xC6 || code == 0xCA || code == 0xCE;
            height = BigEndian16(segment, 1);
            width = BigEndian16(segment, 3);
            const int count = static_cast<unsigned char>(segment[5]);
            if (segment.size() < 6 + 3 * count)
                return 0;
            components.clear();
            for (int i = 0; i < count; ++i) {
                const int factors = static_cast<unsigned char>(segment[6 + 3 * i + 1]);
                components.push_back({std::max(1, factors >> 4), std::max(1, factors & 15)});
            }
        }
        if (code == 0xDA) {
            // A scan of fewer components than the frame has is one of several.
            const int inScan = segment.isEmpty() ? 0 : static_cast<unsigned char>(segment[0]);
            if (components.empty() || (!progressive && inScan >= static_cast<int>(components.size())))
                return 0;
            break;
        }
    }
    // As libjpeg keeps them: whole blocks of 64 coefficients of 2 bytes,
    // each component's rounded up to its sampling factors.
    int mostAcross = 1, mostDown = 1;
    for (const Sampling& c : components) {
        mostAcross = std::max(mostAcross, c.across);
        mostDown = std::max(mostDown, c.down);
    }
    qint64 bytes = 0;
    for (const Sampling& c : components) {
        const qint64 blocksAcross = (qint64(width) * c.across + 8 * mostAcross - 1) / (8 * mostAcross);
        const qint64 blocksDown = (qint64(height) * c.down + 8 * mostDown - 1) / (8 * mostDown);
        const qint64 roundedAcross = (blocksAcross + c.across - 1) / c.across * c.across;
        const qint64 roundedDown = (blocksDown + c.down - 1) / c.down * c.down;
        bytes += roundedAcross * roundedDown * 64 * 2;
    }
    return bytes;
}
