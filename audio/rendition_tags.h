#pragma once
// What a rendition of a piece says of itself, in its own tags: which MIDI
// file it was rendered from, and how its pass is laid out, so that the
// player can trust it only for that piece and only as far as it is whole.
// Written when the game is built, read when a piece opens; plain
// conversions of "NAME=value" comments, which need no decoder.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RenditionTags {
    // The fingerprint of the MIDI file's bytes (audio/fingerprint.h).
    std::uint64_t piece = 0;
    // The frame at which the piece's player was done with it: its last
    // notes are released and ring out from here.
    std::int64_t endFrame = 0;
    // The whole pass with its ring-out.
    std::int64_t frames = 0;
    // The loudest sample of the pass as decoded: anything louder heard
    // from it is damage.
    int peak = 0;

    std::vector<std::string> Comments() const;
    // Nothing unless every tag is there once, well formed and in range:
    // the end within the pass, a peak of a sample.
    static std::optional<RenditionTags> Read(const std::vector<std::string_view>& comments);

    bool operator==(const RenditionTags&) const = default;
};
