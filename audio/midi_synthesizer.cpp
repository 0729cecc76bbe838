#include "audio/midi_synthesizer.h"

#include <malloc.h>
#include <unistd.h>

#include <optional>

#include "audio/file_in_pages.h"
#include "audio/memory_soundfont.h"
#include "audio/midi_presets.h"
#include "audio/sound_libraries.h"
#include "audio/soundfont_subset.h"
#include "files/regular_file.h"

namespace {

// The game's piece never sounds more than 22 notes at once; FluidSynth's
// own 256 voices would cost nearly two megabytes for nothing. A test plays
// the piece through this synthesizer and through FluidSynth's defaults.
constexpr int kVoices = 32;

// Loads the presets piece can select, cut from the soundfont, or the whole
// soundfont when they are not known or cannot be cut out.
void LoadPresetsFor(const FluidSynthLibrary& fluid, fluid_synth_t* synth, const std::string& soundfont,
                    const std::string& piece)
{
    std::optional<std::string> subset;
    if (const std::optional<PresetSelections> presets = MidiPresetSelections(piece))
        if (const FileInPages whole(soundfont); whole.Bytes())
            subset = SoundfontSubset(*whole.Bytes(), *presets);
    if (subset && fluid.fluid_synth_sfload(synth, MemorySoundfontName(*subset).c_str(), 1) != FLUID_FAILED)
        return;
    fluid.fluid_synth_sfload(synth, soundfont.c_str(), 1);
}

} // namespace

// A soundfont is a RIFF file of form "sfbk"; known without the synthesizer's
// library.
bool IsSoundfontFile(const std::string& file)
{
    const ReadableFile in(file);
    char header[12] = {};
    if (!in.open() || pread(in.fd(), header, sizeof header, 0) != static_cast<ssize_t>(sizeof header))
        return false;
    return std::string_view(header, 4) == "RIFF" && std::string_view(header + 8, 4) == "sfbk";
}

std::unique_ptr<MidiSynthesizer> MidiSynthesizer::Create(double sampleRate, const std::string& soundfont, double gain,
                                                         std::string_view piece)
{
    const FluidSynthLibrary* fluid = FluidSynth();
    if (!fluid || !IsSoundfontFile(soundfont))
        return nullptr;
    // FluidSynth logs to the terminal by default; the game stays quiet.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid->fluid_set_log_function(level, nullptr, nullptr);
    std::unique_ptr<MidiSynthesizer> synthesizer(new MidiSynthesizer(*fluid));
    fluid_settings_t* settings = synthesizer->settings_ = fluid->new_fluid_settings();
    if (!settings)
        return nullptr;
    fluid->fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    fluid->fluid_settings_setnum(settings, "synth.gain", gain);
    fluid->fluid_settings_setint(settings, "synth.polyphony", kVoices);
    // The player moves on by rendered samples, not by the wall clock.
    fluid->fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid->fluid_settings_setint(settings, "synth.lock-memory", 0);
    // Chorus costs time in every render and adds little to this music.
    fluid->fluid_settings_setint(settings, "synth.chorus.active", 0);
    fluid_synth_t* synth = synthesizer->synth_ = fluid->new_fluid_synth(settings);
    if (!synth)
        return nullptr;
    AddMemorySoundfontLoader(*fluid, settings, synth);
    synthesizer->piece_.assign(piece);
    LoadPresetsFor(*fluid, synth, soundfont, synthesizer->piece_);
    // Loading leaves freed scraps in the heap; hand them back rather than
    // keep them resident.
    malloc_trim(0);
    fluid_player_t* player = synthesizer->player_ = fluid->new_fluid_player(synth);
    if (!player ||
        fluid->fluid_player_add_mem(player, synthesizer->piece_.data(), synthesizer->piece_.size()) != FLUID_OK ||
        fluid->fluid_player_play(player) != FLUID_OK)
        return nullptr;
    return synthesizer;
}

MidiSynthesizer::~MidiSynthesizer()
{
    if (player_)
        fluid_.delete_fluid_player(player_);
    if (synth_)
        fluid_.delete_fluid_synth(synth_);
    if (settings_)
        fluid_.delete_fluid_settings(settings_);
}

void MidiSynthesizer::Render(std::int16_t* stereo, int frames)
{
    fluid_.fluid_synth_write_s16(synth_, frames, stereo, 0, 2, stereo, 1, 2);
}

bool MidiSynthesizer::Finished() const
{
    return fluid_.fluid_player_get_status(player_) == FLUID_PLAYER_DONE;
}
