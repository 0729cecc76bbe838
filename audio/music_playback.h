#pragma once
// The music as it is heard: a piece played in passes, each from a maker
// given with the piece (a rendition's, or a synthesizer's for a piece with
// none). A pass stopped or played again from the start rings out under
// what comes next as it would on a synthesizer: past the piece's last event
// naturally, before it, where notes are still held, with a short fade in
// place of their release. A pass stopped and played on goes on from where
// it stopped, in a pass begun there.
// Calls come from the game's thread, the render from the audio thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/music_pass.h"

class MusicPlayback {
public:
    // A pass of the piece that starts at frame from; nothing when there is
    // none, and the piece then waits where it is.
    using PassMaker = std::function<std::unique_ptr<MusicPass>(std::int64_t from)>;

    explicit MusicPlayback(double sampleRate);
    MusicPlayback(const MusicPlayback&) = delete;
    MusicPlayback& operator=(const MusicPlayback&) = delete;

    // Replaces the piece, whose last event is at lengthFrames; ready at its
    // start.
    void Load(PassMaker maker, std::int64_t lengthFrames);
    // Drops the piece; what sounds rings out.
    void Unload();
    // Plays on from where the piece stopped.
    void Play();
    // Plays from the start, also once the piece has played to its end.
    void Restart();
    // Pauses; what sounds rings out.
    void Stop();
    // True once the player was done with the piece: its last notes are
    // released.
    bool Finished() const;
    // How far the piece has played. It waits while its pass is being made.
    std::int64_t PlayedFrames() const;

    // Fills frames of interleaved 16-bit stereo; true while there is more
    // to sound. Called on the audio thread.
    bool Render(std::int16_t* stereo, int frames);

private:
    // A pass that goes on sounding after it was stopped or restarted.
    struct RingingOut {
        std::unique_ptr<MusicPass> pass;
        // Frames of fade left, of fadeFrames_; 0 for none.
        int fadeLeft;
    };

    // Needs the mutex held; gives the pass to free once it is let go.
    std::unique_ptr<MusicPass> RingOut();
    bool MixRingingOut(RingingOut& ringing, std::int16_t* stereo, int frames);

    const int fadeFrames_;
    // The piece loaded, if any. Changed only by the game's thread, so read
    // there without the mutex.
    PassMaker maker_;

    mutable std::mutex mutex_;
    std::unique_ptr<MusicPass> pass_;
    bool playing_ = false;
    std::int64_t played_ = 0;
    std::int64_t lengthFrames_ = 0;
    std::vector<RingingOut> ringingOut_;
};
