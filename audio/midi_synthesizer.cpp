#include "audio/midi_synthesizer.h"

#include <fluidsynth.h>

#include <algorithm>

namespace {

// FluidSynth logs to the terminal by default; the game stays quiet.
void SilenceFluidSynth()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

} // namespace

std::unique_ptr<MidiSynthesizer> MidiSynthesizer::Create(double sampleRate, const std::string& soundfont, double gain)
{
    SilenceFluidSynth();
    std::unique_ptr<MidiSynthesizer> synthesizer(new MidiSynthesizer);
    synthesizer->settings_ = new_fluid_settings();
    if (!synthesizer->settings_)
        return nullptr;
    fluid_settings_t* settings = synthesizer->settings_;
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    fluid_settings_setnum(settings, "synth.gain", gain);
    // The player moves on by rendered samples, not by the wall clock.
    fluid_settings_setstr(settings, "player.timing-source", "sample");
    fluid_settings_setint(settings, "synth.lock-memory", 0);
    // Chorus costs time in every render and adds little to this music.
    fluid_settings_setint(settings, "synth.chorus.active", 0);

    if (!fluid_is_soundfont(soundfont.c_str()))
        return nullptr;
    synthesizer->synth_ = new_fluid_synth(settings);
    if (!synthesizer->synth_)
        return nullptr;
    // Only the synthesizer's own thread-safe calls reach it meanwhile; the
    // render starts once the load has ended. A soundfont that fails to load
    // leaves the music silent but still moving on.
    synthesizer->loader_ = std::thread([s = synthesizer.get(), soundfont] {
        fluid_synth_sfload(s->synth_, soundfont.c_str(), 1);
        s->ready_.store(true, std::memory_order_release);
    });
    return synthesizer;
}

MidiSynthesizer::~MidiSynthesizer()
{
    if (loader_.joinable())
        loader_.join();
    DeletePlayer();
    if (synth_)
        delete_fluid_synth(synth_);
    if (settings_)
        delete_fluid_settings(settings_);
}

bool MidiSynthesizer::Load(std::string_view bytes)
{
    std::lock_guard lock(mutex_);
    DeletePlayer();
    player_ = new_fluid_player(synth_);
    if (!player_)
        return false;
    if (fluid_player_add_mem(player_, bytes.data(), bytes.size()) != FLUID_OK) {
        DeletePlayer();
        return false;
    }
    return true;
}

void MidiSynthesizer::Unload()
{
    std::lock_guard lock(mutex_);
    DeletePlayer();
    // Before the soundfont is in, nothing sounds, and the call would wait
    // for the load.
    if (Ready())
        fluid_synth_all_notes_off(synth_, -1);
}

void MidiSynthesizer::Play()
{
    std::lock_guard lock(mutex_);
    if (!player_)
        return;
    fluid_player_play(player_);
    playing_ = true;
}

void MidiSynthesizer::Restart()
{
    std::lock_guard lock(mutex_);
    if (!player_)
        return;
    // Also right for a player that has finished: play arms it for one more
    // pass of its playlist.
    fluid_player_stop(player_);
    fluid_player_seek(player_, 0);
    fluid_player_play(player_);
    playing_ = true;
}

void MidiSynthesizer::Stop()
{
    std::lock_guard lock(mutex_);
    if (player_)
        fluid_player_stop(player_);
    playing_ = false;
}


bool MidiSynthesizer::Finished() const
{
    std::lock_guard lock(mutex_);
    return player_ && playing_ && fluid_player_get_status(player_) == FLUID_PLAYER_DONE;
}

std::int64_t MidiSynthesizer::CurrentTick() const
{
    std::lock_guard lock(mutex_);
    return player_ ? fluid_player_get_current_tick(player_) : 0;
}

void MidiSynthesizer::Render(std::int16_t* stereo, int frames)
{
    if (!Ready()) {
        std::fill_n(stereo, 2 * frames, 0);
        return;
    }
    std::lock_guard lock(mutex_);
    fluid_synth_write_s16(synth_, frames, stereo, 0, 2, stereo, 1, 2);
}

void MidiSynthesizer::DeletePlayer()
{
    if (player_) {
        delete_fluid_player(player_);
        player_ = nullptr;
    }
    playing_ = false;
}
