#include "files/picture_header.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <map>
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

// The size bytes from at as an unsigned number, least significant first or
// last.
std::uint64_t Number(std::string_view bytes, std::size_t at, std::size_t size, bool littleEndian)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < size; ++i)
        value = (value << 8) | static_cast<std::uint64_t>(Byte(bytes, littleEndian ? at + size - 1 - i : at + i));
    return value;
}

std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t size)
{
    return Number(bytes, at, size, true);
}

// Products and sums of sizes, held at the largest number rather than
// wrapping round: any of them is far beyond what the game holds.
std::int64_t Times(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? std::numeric_limits<std::int64_t>::max() : product;
}

std::int64_t Plus(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? std::numeric_limits<std::int64_t>::max() : sum;
}

std::int64_t AtMost(std::uint64_t value, std::int64_t most)
{
    return value > static_cast<std::uint64_t>(most) ? most : static_cast<std::int64_t>(value);
}

std::int64_t Ceiling(std::int64_t a, std::int64_t b)
{
    return a / b + (a % b != 0);
}

constexpr std::int64_t kMostSide = std::numeric_limits<std::int32_t>::max();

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
            if (next_ == block_.size() && !Fetch())
                break;
            const std::size_t part = std::min(size - taken.size(), block_.size() - next_);
            taken.append(block_, next_, part);
            next_ += part;
        }
        return taken;
    }

    // Passes over the next size bytes; false where the file ends first.
    bool Skip(std::size_t size)
    {
        while (size > 0) {
            if (next_ == block_.size() && !Fetch())
                return false;
            const std::size_t part = std::min(size, block_.size() - next_);
            next_ += part;
            size -= part;
        }
        return true;
    }

    // Passes over a JPEG's entropy-coded data to the code of the next
    // marker: a 0xFF followed by anything but a stuffed zero, a restart
    // marker's code or another 0xFF. Nothing where the file ends first.
    std::optional<int> SkipToMarker()
    {
        bool afterFF = false;
        for (;;) {
            if (next_ == block_.size() && !Fetch())
                return std::nullopt;
            if (!afterFF) {
                const char* from = block_.data() + next_;
                const void* found = std::memchr(from, 0xFF, block_.size() - next_);
                next_ = found ? next_ + static_cast<std::size_t>(static_cast<const char*>(found) - from) + 1
                              : block_.size();
                afterFF = found != nullptr;
                continue;
            }
            const int code = Byte(block_, next_++);
            if (code == 0xFF)
                continue;
            if (code != 0x00 && !(code >= 0xD0 && code <= 0xD7))
                return code;
            afterFF = false;
        }
    }

    std::int64_t Taken() const { return fetched_ - static_cast<std::int64_t>(block_.size() - next_); }

private:
    // The next block of the file; false at its end.
    bool Fetch()
    {
        constexpr std::size_t kBlock = 64 * 1024;
        block_ = source_(fetched_, kBlock);
        fetched_ += static_cast<std::int64_t>(block_.size());
        next_ = 0;
        return !block_.empty();
    }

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

namespace {

// A marker with no length and no content: a restart, the start or the end.
bool StandsAlone(int code) { return code == 0x01 || (code >= 0xD0 && code <= 0xD9); }

// Whether the JPEG, read up to the end of its first scan's header, holds
// no more than kMostJpegSegments segments in all, counted on from the
// segments so far to its end marker. A file that ends before is left to
// its decoder, which finds it cut off.
bool FewSegmentsToTheEnd(InOrder& file, int segments)
{
    for (;;) {
        const std::optional<int> code = file.SkipToMarker();
        if (!code || *code == 0xD9)
            return true;
        if (StandsAlone(*code))
            continue;
        if (++segments > kMostJpegSegments)
            return false;
        const std::string length = file.Take(2);
        if (length.size() < 2 || BigEndian16(length, 0) < 2 ||
            !file.Skip(static_cast<std::size_t>(BigEndian16(length, 0) - 2)))
            return true;
    }
}

} // namespace

std::optional<std::int64_t> JpegCoefficientBytes(const ByteSource& bytes)
{
    InOrder file(bytes);
    if (file.Take(2) != "\xFF\xD8")
        return 0;
    int width = 0, height = 0;
    bool progressive = false;
    std::vector<Sampling> components;
    int segments = 0;
    bool oneScan = false;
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
        if (StandsAlone(code))
            continue;
        if (++segments > kMostJpegSegments)
            return std::nullopt;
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
            if (components.empty())
                return 0;
            oneScan = !progressive && inScan >= components.size();
            break;
        }
    }
    if (!FewSegmentsToTheEnd(file, segments))
        return std::nullopt;
    if (oneScan)
        return 0;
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

namespace {

// The most a WebP's decoder keeps a pixel: a lossy picture's alpha
// channel, decoded apart by a lossless decoder at 4 bytes a pixel, and
// then laid out at a byte a pixel.
constexpr int kMostWebpDecoderBytes = 5;

// What the decoder of an extended WebP's still picture keeps a pixel: its
// bitstream's chunk follows the extended header and any colour profile,
// and an alpha channel's comes just before it. The most where it cannot
// be found among the first few chunks.
int StillWebpDecoderBytes(const ByteSource& bytes, std::int64_t at)
{
    bool alpha = false;
    for (int chunks = 0; chunks < 16; ++chunks) {
        const std::string header = bytes(at, 8);
        if (header.size() < 8)
            break;
        const std::string_view name(header.data(), 4);
        if (name == "VP8L")
            return 4;
        if (name == "VP8 ")
            return alpha ? kMostWebpDecoderBytes : 0;
        alpha = alpha || name == "ALPH";
        const auto size = static_cast<std::int64_t>(LittleEndian(header, 4, 4));
        at += 8 + size + (size & 1);
    }
    return kMostWebpDecoderBytes;
}

} // namespace

std::optional<HeaderLayout> WebpLayout(const ByteSource& bytes, std::int64_t fileSize)
{
    // The RIFF header, then the first chunk's name and size, and as much of
    // its content as holds the picture's size.
    const std::string head = bytes(0, 30);
    if (head.size() < 30 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WEBP") != 0)
        return std::nullopt;
    const std::string_view chunk(head.data() + 12, 4);
    std::int64_t width = 0, height = 0;
    int perPixel = 0;
    if (chunk == "VP8 ") {
        // A lossy key frame: its start code, then 14 bits a side.
        if (head.compare(23, 3, "\x9D\x01\x2A") != 0)
            return std::nullopt;
        width = static_cast<std::int64_t>(LittleEndian(head, 26, 2) & 0x3FFF);
        height = static_cast<std::int64_t>(LittleEndian(head, 28, 2) & 0x3FFF);
    } else if (chunk == "VP8L") {
        // A lossless picture: its signature, then 14 bits a side less one.
        if (Byte(head, 20) != 0x2F)
            return std::nullopt;
        const std::uint64_t sides = LittleEndian(head, 21, 4);
        width = 1 + static_cast<std::int64_t>(sides & 0x3FFF);
        height = 1 + static_cast<std::int64_t>((sides >> 14) & 0x3FFF);
        perPixel = 4;
    } else if (chunk == "VP8X") {
        // The extended format: flags, then the canvas's sides less one in 24
        // bits each.
        width = 1 + static_cast<std::int64_t>(LittleEndian(head, 24, 3));
        height = 1 + static_cast<std::int64_t>(LittleEndian(head, 27, 3));
        const bool animated = (Byte(head, 20) & 0x02) != 0;
        const auto size = static_cast<std::int64_t>(LittleEndian(head, 16, 4));
        perPixel = animated ? 4 + kMostWebpDecoderBytes : StillWebpDecoderBytes(bytes, 20 + size + (size & 1));
    } else {
        return std::nullopt;
    }
    return HeaderLayout{width, height, Plus(fileSize, Times(Times(width, height), perPixel))};
}

namespace {

// The tags of a TIFF directory that shape how its picture is read.
enum TiffTag : int {
    kImageWidth = 256,
    kImageLength = 257,
    kBitsPerSample = 258,
    kCompression = 259,
    kSamplesPerPixel = 277,
    kRowsPerStrip = 278,
    kStripByteCounts = 279,
    kPlanarConfiguration = 284,
    kTileWidth = 322,
    kTileLength = 323,
    kTileByteCounts = 325,
};

// libtiff reads no directory of more entries than this.
constexpr std::uint64_t kMostTiffEntries = 4096;
// A longer list of strips' or tiles' sizes is not read: the file's size
// bounds the largest.
constexpr std::uint64_t kMostTiffCountsRead = 1 << 20;
// libtiff reads a single uncompressed strip in pieces of about this size.
constexpr std::int64_t kTiffChoppedStripBytes = 8192;

class TiffDirectory {
public:
    TiffDirectory(const ByteSource& bytes, bool littleEndian, bool big)
        : bytes_(bytes), little_(littleEndian), big_(big)
    {
    }

    std::uint64_t Number(std::string_view from, std::size_t at, std::size_t size) const
    {
        return ::Number(from, at, size, little_);
    }

    // The entries of the directory at offset, each as it is stored; nothing
    // where it is cut off or absurdly long.
    std::optional<std::vector<std::string>> Entries(std::uint64_t offset) const
    {
        const std::size_t countSize = big_ ? 8 : 2, entrySize = big_ ? 20 : 12;
        if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 2))
            return std::nullopt;
        const auto at = static_cast<std::int64_t>(offset);
        const std::string count = bytes_(at, countSize);
        if (count.size() != countSize || Number(count, 0, countSize) > kMostTiffEntries)
            return std::nullopt;
        const std::size_t entries = Number(count, 0, countSize);
        const std::string all = bytes_(at + static_cast<std::int64_t>(countSize), entries * entrySize);
        if (all.size() != entries * entrySize)
            return std::nullopt;
        std::vector<std::string> split;
        for (std::size_t i = 0; i < entries; ++i)
            split.push_back(all.substr(i * entrySize, entrySize));
        return split;
    }

    int Tag(std::string_view entry) const { return static_cast<int>(Number(entry, 0, 2)); }

    // The entry's values from the first on, at most most of them: none
    // where they are no whole numbers or cannot be read.
    std::vector<std::uint64_t> Values(std::string_view entry, std::uint64_t most) const
    {
        const std::size_t size = ValueSize(static_cast<int>(Number(entry, 2, 2)));
        const std::uint64_t count = Number(entry, 4, big_ ? 8 : 4);
        const std::size_t field = big_ ? 12 : 8, inPlace = big_ ? 8 : 4;
        if (size == 0 || count == 0)
            return {};
        const std::uint64_t wanted = std::min(count, most);
        std::string stored;
        if (count <= inPlace / size) {
            stored = std::string(entry.substr(field, wanted * size));
        } else {
            const std::uint64_t offset = Number(entry, field, inPlace);
            if (offset > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max() / 2))
                return {};
            stored = bytes_(static_cast<std::int64_t>(offset), wanted * size);
            if (stored.size() != wanted * size)
                return {};
        }
        std::vector<std::uint64_t> values;
        for (std::uint64_t i = 0; i < wanted; ++i)
            values.push_back(Number(stored, i * size, size));
        return values;
    }

private:
    // The bytes of a value of an integer type: unsigned and signed bytes,
    // shorts, longs and BigTIFF's 8-byte longs. None for any other type.
    static std::size_t ValueSize(int type)
    {
        switch (type) {
        case 1:
        case 6:
            return 1;
        case 3:
        case 8:
            return 2;
        case 4:
        case 9:
            return 4;
        case 16:
        case 17:
            return 8;
        default:
            return 0;
        }
    }

    const ByteSource& bytes_;
    bool little_;
    bool big_;
};

} // namespace

std::optional<HeaderLayout> TiffLayout(const ByteSource& bytes, std::int64_t fileSize)
{
    const std::string head = bytes(0, 16);
    if (head.size() < 8)
        return std::nullopt;
    const bool little = head.compare(0, 2, "II") == 0;
    if (!little && head.compare(0, 2, "MM") != 0)
        return std::nullopt;
    const std::uint64_t version = Number(head, 2, 2, little);
    if (version != 42 && version != 43)
        return std::nullopt;
    const bool big = version == 43;
    if (big && head.size() < 16)
        return std::nullopt;
    const TiffDirectory directory(bytes, little, big);
    const std::optional<std::vector<std::string>> entries =
        directory.Entries(big ? directory.Number(head, 8, 8) : directory.Number(head, 4, 4));
    if (!entries)
        return std::nullopt;

    // Where a tag comes more than once, the value that asks the most.
    std::map<int, std::uint64_t> most;
    bool compressed = false, planes = false;
    std::optional<std::uint64_t> largestStored;
    for (const std::string& entry : *entries) {
        const int tag = directory.Tag(entry);
        if (tag == kStripByteCounts || tag == kTileByteCounts) {
            const std::vector<std::uint64_t> counts = directory.Values(entry, kMostTiffCountsRead);
            const std::uint64_t largest =
                counts.empty() || counts.size() == kMostTiffCountsRead ? std::uint64_t(fileSize)
                                                                        : *std::max_element(counts.begin(), counts.end());
            largestStored = std::max(largestStored.value_or(0), largest);
            continue;
        }
        const std::vector<std::uint64_t> first = directory.Values(entry, 1);
        if (first.empty())
            continue;
        if (tag == kCompression)
            compressed = compressed || first[0] != 1;
        else if (tag == kPlanarConfiguration)
            planes = planes || first[0] == 2;
        else
            most[tag] = std::max(most[tag], first[0]);
    }
    const auto value = [&most](int tag, std::uint64_t otherwise, std::int64_t atMost) {
        const auto found = most.find(tag);
        return AtMost(found == most.end() ? otherwise : found->second, atMost);
    };
    if (!most.contains(kImageWidth) || !most.contains(kImageLength))
        return std::nullopt;
    const std::int64_t width = value(kImageWidth, 0, kMostSide), height = value(kImageLength, 0, kMostSide);
    const std::int64_t samples = value(kSamplesPerPixel, 1, 0xFFFF);
    const std::int64_t bits = Times(value(kBitsPerSample, 1, 0xFFFF), samples);
    const auto rowBytes = [bits](std::int64_t across) { return Plus(Times(across, bits), 7) / 8; };

    std::int64_t block = 0, blocks = 0;
    if (most.contains(kTileWidth) || most.contains(kTileLength)) {
        const std::int64_t across = value(kTileWidth, 0, kMostSide), down = value(kTileLength, 0, kMostSide);
        if (across == 0 || down == 0)
            return std::nullopt;
        block = Times(down, rowBytes(across));
        blocks = Times(Ceiling(width, across), Ceiling(height, down));
    } else {
        const std::int64_t perStrip = value(kRowsPerStrip, std::numeric_limits<std::uint32_t>::max(), kMostSide);
        const std::int64_t rows = perStrip == 0 ? height : std::min(perStrip, height);
        block = Times(rows, rowBytes(width));
        blocks = rows == 0 ? 0 : Ceiling(height, rows);
        if (!compressed && !planes && blocks <= 1)
            block = std::min(block, std::max(rowBytes(width), kTiffChoppedStripBytes));
    }
    if (planes)
        blocks = Times(blocks, samples);
    const std::int64_t stored = compressed ? AtMost(largestStored.value_or(std::uint64_t(fileSize)), fileSize) : 0;
    return HeaderLayout{width, height, Plus(Plus(block, stored), Times(blocks, 16))};
}

std::optional<HeaderLayout> BmpLayout(const ByteSource& bytes)
{
    // The file header, then the bitmap's: its own size, then the picture's
    // width and height, 16 bits each in the oldest kind of header, 32 bits
    // from 16 bytes on; then planes, bits a pixel and (from 20 bytes on)
    // how the pixels are stored.
    const std::string head = bytes(0, 34);
    if (head.size() < 26 || head.compare(0, 2, "BM") != 0)
        return std::nullopt;
    const auto dataOffset = static_cast<std::int64_t>(LittleEndian(head, 10, 4));
    const auto headerSize = static_cast<std::int64_t>(LittleEndian(head, 14, 4));
    std::int64_t width = 0, height = 0;
    std::uint64_t bits = 0, storage = 0;
    if (headerSize == 12) {
        width = static_cast<std::int64_t>(LittleEndian(head, 18, 2));
        height = static_cast<std::int64_t>(LittleEndian(head, 20, 2));
        bits = LittleEndian(head, 24, 2);
    } else if (headerSize >= 16 && head.size() >= 30) {
        width = static_cast<std::int32_t>(LittleEndian(head, 18, 4));
        height = static_cast<std::int32_t>(LittleEndian(head, 22, 4));
        bits = LittleEndian(head, 28, 2);
        if (headerSize >= 20 && head.size() >= 34)
            storage = LittleEndian(head, 30, 4);
    } else {
        return std::nullopt;
    }
    // A negative height stores the rows top-down.
    height = std::min(height < 0 ? -height : height, kMostSide);
    HeaderLayout layout{std::max<std::int64_t>(width, 0), height, 0, 0};
    // Stored as they are (0), or in bit fields (3, and 6 with an alpha
    // mask); an OS/2 header of 64 bytes means another thing by 3.
    const bool rowByRow = storage == 0 || ((storage == 3 || storage == 6) && headerSize != 64);
    if (rowByRow && width > 0) {
        const std::int64_t rowBytes = Times(Ceiling(Times(width, static_cast<std::int64_t>(bits)), 32), 4);
        layout.leastFileBytes = Plus(std::max(dataOffset, 14 + headerSize), Times(rowBytes, height));
    }
    return layout;
}

std::optional<HeaderLayout> IconLayout(const ByteSource& bytes, std::int64_t fileSize)
{
    // The directory: reserved 0, 1 for icons or 2 for cursors, the count of
    // pictures; then the first picture's entry: width and height in a byte
    // each (0 for 256), colours, reserved, planes, bits, its bytes and its
    // offset.
    const std::string head = bytes(0, 22);
    if (head.size() < 22 || LittleEndian(head, 0, 2) != 0 || (LittleEndian(head, 2, 2) != 1 && LittleEndian(head, 2, 2) != 2) ||
        LittleEndian(head, 4, 2) == 0)
        return std::nullopt;
    const auto stored = static_cast<std::int64_t>(LittleEndian(head, 14, 4));
    const auto offset = static_cast<std::int64_t>(LittleEndian(head, 18, 4));
    // A PNG's signature, then its header chunk: width, height and depth.
    const std::string picture = bytes(offset, 25);
    if (picture.size() < 16)
        return std::nullopt;
    if (picture.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0) {
        if (picture.size() < 25)
            return std::nullopt;
        const auto bigEndian32 = [&picture](std::size_t at) {
            return static_cast<std::int64_t>(Number(picture, at, 4, false));
        };
        const std::int64_t width = AtMost(bigEndian32(16), kMostSide), height = AtMost(bigEndian32(20), kMostSide);
        const int perPixel = Byte(picture, 24) == 16 ? 8 : 4;
        const std::int64_t read = std::min(stored, std::max<std::int64_t>(fileSize - offset, 0));
        return HeaderLayout{width, height, Plus(read, Times(Times(width, height), perPixel)), 0};
    }
    // A bitmap's header: its size, then its width and its height, which
    // counts the mask's rows too.
    const auto pictureWidth = static_cast<std::int64_t>(LittleEndian(picture, 4, 4));
    const auto pictureHeight = static_cast<std::int64_t>(LittleEndian(picture, 8, 4));
    const std::int64_t width = Byte(head, 6) != 0 ? Byte(head, 6) : AtMost(pictureWidth, kMostSide);
    const std::int64_t height = Byte(head, 7) != 0 ? Byte(head, 7) : pictureHeight / 2;
    const std::int64_t pixels = Times(width, height);
    return HeaderLayout{width, height, Plus(Times(pixels, 4), Ceiling(pixels, 8)), 0};
}
