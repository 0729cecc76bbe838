#pragma once
// A pass of a MIDI piece played live by a General MIDI synthesizer on a
// soundfont, rendered on demand: its player is timed by the samples
// rendered, so the piece moves on exactly as fast as it is rendered, in
// real time or faster. The game's own piece is rendered with it when the
// game is built; a piece with no rendition is played with it as the game
// runs. The synthesizer and its soundfont are made in the background, at a
// low priority, which takes a good part of a second.
// After the player is done, the pass goes on while anything still rings,
// at most kMostRingingSeconds.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include <fluidsynth/types.h>

#include "audio/music_pass.h"
#include "audio/music_synthesis.h"

struct FluidSynthLibrary;
class MidiTiming;

// Whether file is a soundfont, from its first bytes.
bool IsSoundfontFile(const std::string& file);

class SynthesizedPass : public MusicPass {
public:
    static constexpr double kMostRingingSeconds = 30;

    // What the synthesizer takes on: at most kMostEvents events in a piece,
    // and kMostEventsPerSecond for each second it lasts (a shorter piece
    // counts as a second: the game starts it again at most once a
    // second); events of every kind, in all tracks. FluidSynth's player
    // keeps each event, some 50 bytes, so a pass holds 10 MB at most for
    // them; and handles all of one instant within one block on the audio
    // thread, some 2 us a note once the voices are all taken, so a piece
    // costs some 2 % of a core at most. Songs of tens of thousands of notes
    // over minutes stay far within both; a piece of 600,000 notes at one
    // instant took over a third of a core and some 200 MB more.
    static constexpr std::int64_t kMostEvents = 200'000;
    static constexpr std::int64_t kMostEventsPerSecond = 10'000;
    static bool TakesOn(const MidiTiming& timing);

    // Skips the first from frames of the piece before it is ready: a pass
    // that goes on where another was stopped. gain scales the whole
    // synthesizer (FluidSynth's own default is 0.2). Without FluidSynth, or
    // when the soundfont or the piece do not load, the pass is silent and
    // never done.
    SynthesizedPass(double sampleRate, std::string soundfont, double gain, std::string piece, std::int64_t from = 0);
    ~SynthesizedPass() override;
    SynthesizedPass(const SynthesizedPass&) = delete;
    SynthesizedPass& operator=(const SynthesizedPass&) = delete;

    bool Ready() const override { return ready_.load(std::memory_order_acquire); }
    // Waits until it is ready; true when it has a synthesizer to sound.
    bool WaitUntilReady();
    int Render(std::int16_t* stereo, int frames) override;
    std::optional<std::int64_t> FinishedFrame() const override;

private:
    // The background's own, until ready.
    void Make(double sampleRate, const std::string& soundfont, double gain, std::int64_t from);
    void Synthesize(std::int16_t* stereo, int frames);

    const FluidSynthLibrary* fluid_ = nullptr;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    // FluidSynth's player reads the piece from here while it plays.
    const std::string piece_;
    const std::int64_t quietToEnd_;
    const std::int64_t mostRinging_;

    // The renderer's own once ready.
    std::int64_t frame_ = 0;
    std::int64_t quiet_ = 0;
    bool rungOut_ = false;
    std::atomic<std::int64_t> finishedFrame_{-1};

    std::atomic<bool> ready_{false};
    std::thread maker_;
};
