/*
 * Reads and writes little-endian numbers and RIFF chunks in byte strings. Writing goes from the
 * inside out, since a chunk's size is taken from its finished body. RiffReader hands out views and
 * copies nothing, so the bytes it was given must outlive its chunks.
 */
#include "audio/riff_chunks.h"

std::uint16_t LittleEndian16(std::string_view bytes, std::size_t at)
{
    // Without the unsigned casts, a byte of 0x80 or more could be sign-extended over the other
    // one.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at)
{
    return LittleEndian16(bytes, at) | static_cast<std::uint32_t>(LittleEndian16(bytes, at + 2)) << 16;
}

void SetLittleEndian16(std::string& bytes, std::size_t at, std::uint32_t value)
{
    bytes[at] = static_cast<char>(value & 0xff);
    bytes[at + 1] = static_cast<char>(value >> 8 & 0xff);
}

void SetLittleEndian32(std::string& bytes, std::size_t at, std::uint32_t value)
{
    SetLittleEndian16(bytes, at, value & 0xffff);
    SetLittleEndian16(bytes, at + 2, value >> 16);
}

std::string RiffChunk(std::string_view id, std::string_view body)
{
    std::string chunk(id);
    // Leaves four bytes for the size after a four-byte id.
    chunk.resize(8);
    SetLittleEndian32(chunk, 4, static_cast<std::uint32_t>(body.size()));
    return chunk.append(body);
}

std::string RiffList(std::string_view type, std::string_view body)
{
    return RiffChunk("LIST", std::string(type).append(body));
}

std::optional<RiffReader::Chunk> RiffReader::Next()
{
    // The test for 8 comes first, or the subtraction would wrap.
    if (bytes_.size() < 8 || bytes_.size() - 8 < LittleEndian32(bytes_, 4))
        return std::nullopt;
    Chunk chunk{bytes_.substr(0, 4), bytes_.substr(8, LittleEndian32(bytes_, 4))};
    bytes_.remove_prefix(8 + chunk.body.size());
    return chunk;
}

std::optional<std::string_view> RiffReader::Next(std::string_view id)
{
    // A chunk with another id is consumed too, so it cannot be tried again.
    auto chunk = Next();
    if (!chunk || chunk->id != id)
        return std::nullopt;
    return chunk->body;
}

std::optional<std::string_view> RiffReader::NextList(std::string_view type)
{
    auto body = Next("LIST");
    if (!body || body->substr(0, 4) != type)
        return std::nullopt;
    return body->substr(4);
}
