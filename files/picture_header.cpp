#include "files/picture_header.h"

#include <algorithm>
#include <vector>

namespace {

int Byte(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

int BigEndian16(std::string_view bytes, std::size_t at)
{
    return (Byte(bytes, at) << 8) | Byte(bytes, at + 1);
}

// A file's bytes in order, fetched from their source a block at a time, so
// that a header of many small segments costs few reads.
class InOrder {
public:
    explicit InOrder(const ByteSource& source) : source_(source) {}

    // The next size bytes; fewer where the file ends.
    std::string Take(std::size_t size)
    {
        std::string taken;
        while (taken.size() < size) {
            if (next_ == block_.size()) {
                constexpr std::size_t kBlock = 64 * 1024;
                block_ = source_(fetched_, kBlock);
                fetched_ += static_cast<std::int64_t>(block_.size());
                next_ = 0;
                if (block_.empty())
                    break;
            }
            const std::size_t part = std::min(size - taken.size(), block_.size() - next_);
            taken.append(block_, next_, part);
            next_ += part;
        }
        return taken;
    }

    std::int64_t Taken() const { return fetched_ - static_cast<std::int64_t>(block_.size() - next_); }

private:
    const ByteSource& source_;
    std::string block_;
    std::size_t next_ = 0;
    std::int64_t fetched_ = 0;
};

struct Sampling {
    int across;
    int down;
};

} // namespace

bool IsInterlacedPng(std::string_view head)
{
    // The signature, then the header chunk's length and name, width, height,
    // depth, colour type, compression and filter; then the interlace method.
    constexpr std::size_t kInterlaceAt = 28;
    return head.size() <= kInterlaceAt || head[kInterlaceAt] != 0;
}

std::optional<std::int64_t> JpegCoefficientBytes(const ByteSource& bytes)
{
    InOrder file(bytes);
    if (file.Take(2) != "\xFF\xD8")
        return 0;
    int width = 0, height = 0;
    bool progressive = false;
    std::vector<Sampling> components;
    // The segments up to the first scan: the frame's header among them.
    for (;;) {
        if (file.Taken() > kMostJpegHeaderBytes)
            return std::nullopt;
        const std::string marker = file.Take(2);
        if (marker.size() < 2 || Byte(marker, 0) != 0xFF)
            return 0;
        int code = Byte(marker, 1);
        // Fill bytes before the marker's code.
        while (code == 0xFF && file.Taken() <= kMostJpegHeaderBytes) {
            const std::string next = file.Take(1);
            if (next.empty())
                return 0;
            code = Byte(next, 0);
        }
        if (code == 0xFF)
            return std::nullopt;
        if (code == 0x01 || (code >= 0xD0 && code <= 0xD9))
            continue; // no length, no content
        const std::string length = file.Take(2);
        if (length.size() < 2 || BigEndian16(length, 0) < 2)
            return 0;
        const auto size = static_cast<std::size_t>(BigEndian16(length, 0) - 2);
        const std::string segment = file.Take(size);
        if (segment.size() != size)
            return 0;
        const bool frame = code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
        if (frame && segment.size() >= 6) {
            progressive = code == 0xC2 || code == 0xC6 || code == 0xCA || code == 0xCE;
            height = BigEndian16(segment, 1);
            width = BigEndian16(segment, 3);
            const std::size_t count = static_cast<std::size_t>(Byte(segment, 5));
            if (segment.size() < 6 + 3 * count)
                return 0;
            components.clear();
            for (std::size_t i = 0; i < count; ++i) {
                const int factors = Byte(segment, 6 + 3 * i + 1);
                components.push_back({std::max(1, factors >> 4), std::max(1, factors & 15)});
            }
        }
        if (code == 0xDA) {
            // A scan of fewer components than the frame has is one of several.
            const std::size_t inScan = segment.empty() ? 0 : static_cast<std::size_t>(Byte(segment, 0));
            if (components.empty() || (!progressive && inScan >= components.size()))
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
    std::int64_t total = 0;
    for (const Sampling& c : components) {
        const std::int64_t blocksAcross = (std::int64_t(width) * c.across + 8 * mostAcross - 1) / (8 * mostAcross);
        const std::int64_t blocksDown = (std::int64_t(height) * c.down + 8 * mostDown - 1) / (8 * mostDown);
        const std::int64_t roundedAcross = (blocksAcross + c.across - 1) / c.across * c.across;
        const std::int64_t roundedDown = (blocksDown + c.down - 1) / c.down * c.down;
        total += roundedAcross * roundedDown * 64 * 2;
    }
    return total;
}
