#pragma once
// One pass of a piece from its start, as it sounds: the notes, then their
// ring-out. The music player renders passes one block after another on the
// audio thread, and keeps a pass it stopped or restarted ringing out under
// the next. A pass comes from a rendition of the piece or from a
// synthesizer playing it live.

#include <cstdint>
#include <optional>

class MusicPass {
public:
    virtual ~MusicPass() = default;

    // A pass may be made in the background; until it is ready it is not
    // rendered, and the piece waits where it is.
    virtual bool Ready() const { return true; }
    // Writes up to frames of interleaved 16-bit stereo and gives how many
    // it wrote: fewer once the pass has rung out.
    virtual int Render(std::int16_t* stereo, int frames) = 0;
    // The frame at which the piece's player was done with it, counted from
    // the start of the piece, once known.
    virtual std::optional<std::int64_t> FinishedFrame() const = 0;
};
