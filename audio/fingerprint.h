#pragma once
// A 64-bit FNV-1a fingerprint of bytes, carried on from an earlier one.

#include <cstdint>
#include <string_view>

inline constexpr std::uint64_t kEmptyFingerprint = 14695981039346656037u;

inline std::uint64_t Fingerprint(std::string_view bytes, std::uint64_t from = kEmptyFingerprint)
{
    for (const char byte : bytes)
        from = (from ^ static_cast<unsigned char>(byte)) * 1099511628211u;
    return from;
}
