#pragma once
// A General MIDI synthesizer playing one MIDI piece from its start, rendered
// on demand into 16-bit stereo: its player is timed by the samples rendered,
// so the piece moves on exactly as fast as it is rendered, in real time or
// faster. The game records its pieces with it (see recorded_music.h), on a
// thread of their own: making one takes a good part of a second.
// Of the soundfont it loads only the presets the piece can select, which
// sound exactly as from the whole file: a General MIDI soundfont holds a
// hundred and more instruments, the game's piece plays five.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <fluidsynth/types.h>

struct FluidSynthLibrary;

// Whether file is a soundfont, from its first bytes.
bool IsSoundfontFile(const std::string& file);

class MidiSynthesizer {
public:
    // Nothing when soundfont is not a soundfont file, without FluidSynth, or
    // when its player does not take the piece; a soundfont that fails to
    // load leaves the piece silent but moving on. gain scales the whole
    // synthesizer (FluidSynth's own default is 0.2).
    static std::unique_ptr<MidiSynthesizer> Create(double sampleRate, const std::string& soundfont, double gain,
                                                   std::string_view piece);
    ~MidiSynthesizer();
    MidiSynthesizer(const MidiSynthesizer&) = delete;
    MidiSynthesizer& operator=(const MidiSynthesizer&) = delete;

    // Fills frames of interleaved 16-bit stereo, the piece playing on.
    void Render(std::int16_t* stereo, int frames);
    // True once the player is done with the piece: FluidSynth lets the last
    // notes ring out first, so this comes a while after the last event.
    bool Finished() const;

private:
    explicit MidiSynthesizer(const FluidSynthLibrary& fluid) : fluid_(fluid) {}

    const FluidSynthLibrary& fluid_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    // FluidSynth's player reads the piece from here while it plays.
    std::string piece_;
};
