#pragma once
// The head of a music recording file: one pass of a piece as the
// synthesizer played it, then its 16-bit stereo frames, little-endian.
//   0  "SWVLREC1"
//   8  the recording's key (u64): what it was made from
//  16  sample rate (u32), then 4 bytes of zero
//  24  frames (u64)
//  32  the frame at which the player was done with the piece (u64)
//  40  the frames

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct RecordingHeader {
    static constexpr std::size_t kSize = 40;
    static constexpr std::size_t kFrameBytes = 4;

    std::uint64_t key = 0;
    std::uint32_t sampleRate = 0;
    std::uint64_t frames = 0;
    std::uint64_t finishedFrame = 0;

    std::string Bytes() const;
    // Nothing unless head is such a header, its frames within them, for a
    // file of fileSize bytes that holds exactly those frames.
    static std::optional<RecordingHeader> Read(std::string_view head, std::uint64_t fileSize);
};
