/*
 * Builds the file as a byte string in memory, innermost part first, because each size field needs
 * the finished length of what it counts.
 */
#pragma once
// Writes 16-bit mono PCM WAV files, for the sound generator and tests.

#include <cstdint>
#include <string>
#include <vector>

namespace wav_detail {
// Lowest byte first whatever the host's byte order: 44100 (0xAC44) in 2 bytes gives 0x44, 0xAC.
inline std::string LittleEndian(std::uint32_t value, int size)
{
    std::string bytes;
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    return bytes;
}
} // namespace wav_detail

inline std::string MonoWavBytes(const std::vector<std::int16_t>& samples, std::uint32_t sampleRate)
{
    using wav_detail::LittleEndian;
    std::string data;
    for (std::int16_t s : samples)
        data += LittleEndian(static_cast<std::uint16_t>(s), 2);
    const std::string format = LittleEndian(1, 2) + LittleEndian(1, 2) + LittleEndian(sampleRate, 4) +
                               LittleEndian(sampleRate * 2, 4) + LittleEndian(2, 2) + LittleEndian(16, 2);
    const std::string body = "WAVE" + std::string("fmt ") + LittleEndian(16, 4) + format + "data" +
                             LittleEndian(static_cast<std::uint32_t>(data.size()), 4) + data;
    // This size leaves out the 8 bytes before "WAVE": 100 samples make 36 + 200 = 236.
    return "RIFF" + LittleEndian(static_cast<std::uint32_t>(body.size()), 4) + body;
}
