#pragma once
// RIFF chunks as FluidSynth reads them: a four-byte id, a little-endian
// size and the body, each chunk straight after the one before, with no pad
// bytes between.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

std::uint16_t LittleEndian16(std::string_view bytes, std::size_t at);
std::uint32_t LittleEndian32(std::string_view bytes, std::size_t at);
void SetLittleEndian16(std::string& bytes, std::size_t at, std::uint32_t value);
void SetLittleEndian32(std::string& bytes, std::size_t at, std::uint32_t value);

std::string RiffChunk(std::string_view id, std::string_view body);
// A LIST chunk: its type, then the chunks of its body.
std::string RiffList(std::string_view type, std::string_view body);

class RiffReader {
public:
    struct Chunk {
        std::string_view id;
        std::string_view body;
    };

    explicit RiffReader(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return bytes_.empty(); }
    // Nothing if the chunk runs past the bytes.
    std::optional<Chunk> Next();
    // Nothing if the next chunk has another id.
    std::optional<std::string_view> Next(std::string_view id);
    // The body of a LIST chunk of this type, after the type.
    std::optional<std::string_view> NextList(std::string_view type);

private:
    std::string_view bytes_;
};
