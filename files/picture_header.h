#pragma once
// What a picture file's header says of decoding it, read before any
// decoding, so that a picture whose decoder would hold too much can be
// refused before it starts. Pure conversions of the file's bytes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Whether a PNG's header chunk, in head (the file's first 29 bytes or
// more), says its rows come interlaced; true for a head cut shorter.
bool IsInterlacedPng(std::string_view head);

// The bytes of a file from offset on, at most size of them: fewer where the
// file ends. A JPEG's header is read a segment at a time, as far as it goes.
using ByteSource = std::function<std::string(std::int64_t offset, std::size_t size)>;

// The longest header before a JPEG's first scan that is read: its segments
// of metadata hold 64 KB each, and even a picture with a large colour
// profile and notes in several of them stays far below this.
inline constexpr std::int64_t kMostJpegHeaderBytes = 16 * 1024 * 1024;

// The bytes a JPEG decoder keeps for the whole picture while it decodes:
// the coefficients of every block where the picture comes in several
// scans, as a progressive JPEG does. None for a picture in one scan,
// decoded a row of blocks at a time, nor for what is no JPEG or breaks off
// before its first scan. Nothing where no scan begins within
// kMostJpegHeaderBytes, so that reading a header never takes long.
std::optional<std::int64_t> JpegCoefficientBytes(const ByteSource& bytes);
