#pragma once
// A General MIDI synthesizer with one MIDI player, rendered on demand into
// 16-bit stereo: the player is timed by the samples rendered, so the piece
// moves on exactly as fast as it is rendered, in real time or faster. The
// game records its pieces with it (see recorded_music.h).
// One mutex guards the player and the render, since FluidSynth must not
// create, delete or steer a player while the synthesizer renders.
// The synthesizer and its soundfont are made in the background, at a low
// priority, which takes a good part of a second; until they are in, the
// render gives silence and the piece waits at its start, so nothing is
// missed, no call waits for them and the game's window comes first.
// Of the soundfont it loads only the presets the piece can select, which
// sound exactly as from the whole file: a General MIDI soundfont holds a
// hundred and more instruments, the game's piece plays five. A later piece
// that needs more brings in the whole file, again in the background.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include <fluidsynth/types.h>

#include "audio/preset_selection.h"

struct FluidSynthLibrary;

// Whether file is a soundfont, from its first bytes.
bool IsSoundfontFile(const std::string& file);

class MidiSynthesizer {
public:
    // Nothing when soundfont is not a soundfont file. gain scales the whole
    // synthesizer (FluidSynth's own default is 0.2).
    static std::unique_ptr<MidiSynthesizer> Create(double sampleRate, const std::string& soundfont, double gain);
    ~MidiSynthesizer();
    MidiSynthesizer(const MidiSynthesizer&) = delete;
    MidiSynthesizer& operator=(const MidiSynthesizer&) = delete;

    // Replaces the piece with a MIDI file's bytes, ready at its start.
    bool Load(std::string_view bytes);
    // Plays the piece, from its start.
    void Play();
    // True once the player is done with the piece: FluidSynth lets the last
    // notes ring out first, so this comes a while after the last event.
    bool Finished() const;

    // Fills frames of interleaved 16-bit stereo. Called on the audio thread.
    void Render(std::int16_t* stereo, int frames);

    // True while nothing is being made or loaded in the background, with a
    // synthesizer or without.
    bool Ready() const { return ready_.load(std::memory_order_acquire); }
    // True when it has a synthesizer and the piece on it: without its
    // library it renders silence.
    bool Sounds() const;

private:
    explicit MidiSynthesizer(std::string soundfont) : soundfont_(std::move(soundfont)) {}
    // These run in the background.
    void Start(double sampleRate, double gain);
    void LoadSoundfont();
    // These need the mutex held.
    bool SoundfontCovers(const std::string& piece) const;
    bool MakePlayer();
    void DeletePlayer();

    mutable std::mutex mutex_;
    // The first three are set once, by the background start, under the
    // mutex.
    const FluidSynthLibrary* fluid_ = nullptr;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    const std::string soundfont_;
    // Whether some of the soundfont is in, and which presets: all when none
    // are named.
    bool soundfontLoaded_ = false;
    std::optional<PresetSelections> soundfontPresets_;
    // The piece, kept for the player that a background load makes.
    std::string piece_;
    // Asked to play and not stopped since.
    bool playing_ = false;
    std::atomic<bool> ready_{false};
    std::thread starter_;
};
