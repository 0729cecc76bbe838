#pragma once
// A rendition of a MIDI piece: one pass of it as the synthesizer played it
// when the game was built, with its ring-out, in an Ogg Vorbis file beside
// the piece and tagged with the piece's fingerprint and the pass's layout
// (rendition_tags.h). Played back, the music costs a decoder where it cost
// a synthesizer and its soundfont.
// It is played only for the piece it was made from and only while it is
// whole: a file whose tags do not match the piece or its own audio is no
// rendition, and one found damaged as it plays (a page lost or garbled, a
// sample louder than its peak) falls silent for the rest of that pass and
// is given up for the run.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "audio/music_pass.h"
#include "audio/rendition_tags.h"
#include "files/regular_file.h"

struct VorbisFileLibrary;

class Rendition : public std::enable_shared_from_this<Rendition> {
public:
    // The rendition in file of piece, whose last event is at lastEventFrame,
    // at sampleRate; nothing where there is no whole one or no decoder.
    static std::shared_ptr<Rendition> Open(const std::string& file, std::string_view piece,
                                           std::int64_t lastEventFrame, int sampleRate);
    Rendition(const Rendition&) = delete;
    Rendition& operator=(const Rendition&) = delete;

    // A pass that starts at frame from; nothing once the rendition was
    // found damaged.
    std::unique_ptr<MusicPass> Pass(std::int64_t from);
    bool Damaged() const { return damaged_.load(std::memory_order_acquire); }
    const RenditionTags& Tags() const { return tags_; }
    const std::string& File() const { return name_; }

private:
    friend class RenditionPass;
    Rendition(const VorbisFileLibrary& vorbis, const std::string& file) : vorbis_(vorbis), name_(file), file_(file) {}

    const VorbisFileLibrary& vorbis_;
    const std::string name_;
    const ReadableFile file_;
    std::int64_t size_ = 0;
    RenditionTags tags_;
    std::atomic<bool> damaged_{false};
};

// Where the rendition of the MIDI file at piece would be.
std::string RenditionFileOf(const std::string& piece);
