#include "audio/midi_synthesizer.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "audio/file_in_pages.h"
#include "audio/memory_soundfont.h"
#include "audio/midi_presets.h"
#include "audio/sound_libraries.h"
#include "audio/soundfont_subset.h"

namespace {

// The game's piece never sounds more than 22 notes at once; FluidSynth's
// own 256 voices would cost nearly two megabytes for nothing. A test plays
// the piece through this synthesizer and through FluidSynth's defaults.
constexpr int kVoices = 32;

// The window and the first pictures come before the music.
void LowerThisThreadsPriority()
{
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
}

// Loads the presets piece can select, cut from the soundfont, or the whole
// soundfont when they are not known or cannot be cut out; gives the presets
// loaded, none meaning all.
std::optional<PresetSelections> LoadPresetsFor(const FluidSynthLibrary& fluid, fluid_synth_t* synth,
                                               const std::string& soundfont, const std::string& piece)
{
    std::optional<PresetSelections> presets = MidiPresetSelections(piece);
    std::optional<std::string> subset;
    if (presets)
        if (const FileInPages whole(soundfont); whole.Bytes())
            subset = SoundfontSubset(*whole.Bytes(), *presets);
    if (subset && fluid.fluid_synth_sfload(synth, MemorySoundfontName(*subset).c_str(), 1) != FLUID_FAILED)
        return presets;
    fluid.fluid_synth_sfload(synth, soundfont.c_str(), 1);
    return std::nullopt;
}

} // namespace

// A soundfont is a RIFF file of form "sfbk"; known without the synthesizer's
// library.
bool IsSoundfontFile(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    char header[12] = {};
    if (!in.read(header, sizeof header))
        return false;
    return std::string_view(header, 4) == "RIFF" && std::string_view(header + 8, 4) == "sfbk";
}

std::unique_ptr<MidiSynthesizer> MidiSynthesizer::Create(double sampleRate, const std::string& soundfont, double gain)
{
    if (!IsSoundfontFile(soundfont))
        return nullptr;
    std::unique_ptr<MidiSynthesizer> synthesizer(new MidiSynthesizer(soundfont));
    synthesizer->starter_ =
        std::thread([s = synthesizer.get(), sampleRate, gain] { s->Start(sampleRate, gain); });
    return synthesizer;
}

void MidiSynthesizer::Start(double sampleRate, double gain)
{
    LowerThisThreadsPriority();
    const FluidSynthLibrary* fluid = FluidSynth();
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    if (fluid) {
        // FluidSynth logs to the terminal by default; the game stays quiet.
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid->fluid_set_log_function(level, nullptr, nullptr);
        settings = fluid->new_fluid_settings();
    }
    if (settings) {
        fluid->fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
        fluid->fluid_settings_setnum(settings, "synth.gain", gain);
        fluid->fluid_settings_setint(settings, "synth.polyphony", kVoices);
        // The player moves on by rendered samples, not by the wall clock.
        fluid->fluid_settings_setstr(settings, "player.timing-source", "sample");
        fluid->fluid_settings_setint(settings, "synth.lock-memory", 0);
        // Chorus costs time in every render and adds little to this music.
        fluid->fluid_settings_setint(settings, "synth.chorus.active", 0);
        synth = fluid->new_fluid_synth(settings);
    }
    if (synth)
        AddMemorySoundfontLoader(*fluid, settings, synth);
    {
        std::lock_guard lock(mutex_);
        fluid_ = fluid;
        settings_ = settings;
        synth_ = synth;
    }
    LoadSoundfont();
}

void MidiSynthesizer::LoadSoundfont()
{
    std::unique_lock lock(mutex_);
    // The piece may change while the soundfont loads.
    while (synth_ && !SoundfontCovers(piece_)) {
        const std::string piece = piece_;
        const bool first = !soundfontLoaded_;
        lock.unlock();
        // A soundfont that fails to load leaves the music silent but still
        // moving on.
        std::optional<PresetSelections> presets;
        if (first)
            presets = LoadPresetsFor(*fluid_, synth_, soundfont_, piece);
        else
            fluid_->fluid_synth_sfload(synth_, soundfont_.c_str(), 1);
        // Loading leaves freed scraps in this thread's heap; hand them back
        // rather than keep them resident.
        malloc_trim(0);
        lock.lock();
        soundfontLoaded_ = true;
        soundfontPresets_ = std::move(presets);
    }
    if (synth_ && !piece_.empty() && MakePlayer() && playing_)
        fluid_->fluid_player_play(player_);
    ready_.store(true, std::memory_order_release);
}

MidiSynthesizer::~MidiSynthesizer()
{
    if (starter_.joinable())
        starter_.join();
    DeletePlayer();
    if (synth_)
        fluid_->delete_fluid_synth(synth_);
    if (settings_)
        fluid_->delete_fluid_settings(settings_);
}

bool MidiSynthesizer::Load(std::string_view bytes)
{
    std::lock_guard lock(mutex_);
    DeletePlayer();
    piece_.assign(bytes);
    // A load under way makes the player once it is done.
    if (!Ready() || !synth_)
        return true;
    if (!SoundfontCovers(piece_)) {
        ready_.store(false, std::memory_order_release);
        // The last load has ended: it was ready.
        starter_.join();
        starter_ = std::thread([this] {
            LowerThisThreadsPriority();
            LoadSoundfont();
        });
        return true;
    }
    return MakePlayer();
}

void MidiSynthesizer::Play()
{
    std::lock_guard lock(mutex_);
    if (piece_.empty())
        return;
    if (player_)
        fluid_->fluid_player_play(player_);
    playing_ = true;
}

bool MidiSynthesizer::Finished() const
{
    std::lock_guard lock(mutex_);
    return player_ && playing_ && fluid_->fluid_player_get_status(player_) == FLUID_PLAYER_DONE;
}

bool MidiSynthesizer::Sounds() const
{
    std::lock_guard lock(mutex_);
    return synth_ && player_;
}

void MidiSynthesizer::Render(std::int16_t* stereo, int frames)
{
    if (Ready()) {
        std::lock_guard lock(mutex_);
        if (synth_) {
            fluid_->fluid_synth_write_s16(synth_, frames, stereo, 0, 2, stereo, 1, 2);
            return;
        }
    }
    std::fill_n(stereo, 2 * frames, 0);
}

bool MidiSynthesizer::SoundfontCovers(const std::string& piece) const
{
    if (piece.empty() || (soundfontLoaded_ && !soundfontPresets_))
        return true;
    if (!soundfontLoaded_)
        return false;
    const std::optional<PresetSelections> wanted = MidiPresetSelections(piece);
    return wanted && std::includes(soundfontPresets_->begin(), soundfontPresets_->end(), wanted->begin(), wanted->end());
}

bool MidiSynthesizer::MakePlayer()
{
    player_ = fluid_->new_fluid_player(synth_);
    if (player_ && fluid_->fluid_player_add_mem(player_, piece_.data(), piece_.size()) == FLUID_OK)
        return true;
    DeletePlayer();
    return false;
}

void MidiSynthesizer::DeletePlayer()
{
    if (player_) {
        fluid_->delete_fluid_player(player_);
        player_ = nullptr;
    }
    playing_ = false;
}
