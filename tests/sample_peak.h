#pragma once
// The loudest sample of 16-bit little-endian PCM bytes, from a byte offset on.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

inline int SamplePeak(std::string_view pcm, std::size_t from = 0)
{
    int peak = 0;
    for (std::size_t i = from; i + 1 < pcm.size(); i += 2) {
        std::int16_t sample;
        std::memcpy(&sample, pcm.data() + i, 2);
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    return peak;
}
