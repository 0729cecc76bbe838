/*
 * Turns a recording's header into bytes and back, the same on every machine because numbers are
 * put together byte by byte, lowest first. Read accepts a header only if it agrees with the size
 * of the file it came from.
 */
#include "audio/recording_header.h"

namespace {

constexpr std::string_view kMagic = "SWVLREC1";

void PutLittleEndian(std::string& bytes, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

std::uint64_t LittleEndian(std::string_view bytes, std::size_t at, int size)
{
    std::uint64_t value = 0;
    // Goes from the highest byte down: 44 ac 00 00 gives 0xac44, or 44100. Without the unsigned
    // cast, a byte above 7f could turn negative and spoil the bits above it.
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

} // namespace

std::string RecordingHeader::Bytes() const
{
    std::string bytes(kMagic);
    PutLittleEndian(bytes, key, 8);
    PutLittleEndian(bytes, sampleRate, 4);
    PutLittleEndian(bytes, 0, 4);
    PutLittleEndian(bytes, frames, 8);
    PutLittleEndian(bytes, finishedFrame, 8);
    return bytes;
}

std::optional<RecordingHeader> RecordingHeader::Read(std::string_view head, std::uint64_t fileSize)
{
    // The size is checked first, since the fixed offsets below are read without a check of their
    // own.
    if (head.size() < kSize || head.substr(0, kMagic.size()) != kMagic || LittleEndian(head, 20, 4) != 0)
        return std::nullopt;
    RecordingHeader header;
    header.key = LittleEndian(head, 8, 8);
    header.sampleRate = static_cast<std::uint32_t>(LittleEndian(head, 16, 4));
    header.frames = LittleEndian(head, 24, 8);
    header.finishedFrame = LittleEndian(head, 32, 8);
    // Divided, not multiplied, so that no count of frames can overflow.
    if (fileSize < kSize || (fileSize - kSize) % kFrameBytes != 0 || (fileSize - kSize) / kFrameBytes != header.frames ||
        header.finishedFrame > header.frames)
        return std::nullopt;
    return header;
}
