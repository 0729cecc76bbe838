#pragma once
// PNG files put together chunk by chunk, for pictures that Qt would not
// write: far too large to hold in memory, or with a header that promises
// more rows than follow.

#include <cstdint>

#include <QByteArray>

namespace png_file_detail {

inline std::uint32_t Crc32(const QByteArray& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= static_cast<std::uint8_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void AppendBigEndian(QByteArray& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(static_cast<char>((value >> shift) & 0xFF));
}

inline void AppendChunk(QByteArray& png, const char* type, const QByteArray& data)
{
    AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    png.append(typed);
    AppendBigEndian(png, Crc32(typed));
}

} // namespace png_file_detail

// A PNG whose header says width x height, at depth bits of colour type
// colour (0 grey, 2 RGB), not interlaced, and whose image data is the zlib
// stream given, whatever it holds.
inline QByteArray PngFile(std::uint32_t width, std::uint32_t height, int depth, int colour, const QByteArray& zlib)
{
    using namespace png_file_detail;
    QByteArray header;
    AppendBigEndian(header, width);
    AppendBigEndian(header, height);
    header.append(static_cast<char>(depth));
    header.append(static_cast<char>(colour));
    header.append("\x00\x00\x00", 3); // deflate, adaptive filters, no interlace
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    AppendChunk(png, "IHDR", header);
    AppendChunk(png, "IDAT", zlib);
    AppendChunk(png, "IEND", {});
    return png;
}

// The zlib stream of rows, each its filter byte and its pixels' bytes, as
// PngFile takes it.
inline QByteArray ZlibOf(const QByteArray& rows)
{
    // qCompress puts a 4-byte length of its own before the stream.
    return qCompress(rows, 9).mid(4);
}
