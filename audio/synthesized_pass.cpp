#include "audio/synthesized_pass.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "audio/audio_output.h"
#include "audio/midi_timing.h"
#include "audio/sound_libraries.h"
#include "files/regular_file.h"

namespace {

// The game's piece never sounds more than 22 notes at once; FluidSynth's
// own 256 voices would cost nearly two megabytes for nothing. The voices
// also bound what a player's own piece costs to render, however many notes
// it sounds together: a note past them takes the place of an older one.
constexpr int kVoices = 32;
// Once the player is done, quiet this long ends the pass: the dither's one
// step either way is silence.
constexpr double kQuietSecondsToEnd = 0.25;
constexpr int kSilentSample = 1;
// Skipped in the blocks the output asks for.
constexpr int kBlockFrames = AudioOutput::kBufferFrames;

bool IsSilent(const std::int16_t* stereo, int frames)
{
    return std::all_of(stereo, stereo + 2 * frames, [](std::int16_t s) { return std::abs(s) <= kSilentSample; });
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

bool SynthesizedPass::TakesOn(const MidiTiming& timing)
{
    const double seconds = std::max(1.0, timing.LengthMilliseconds() / 1000);
    return timing.Events() <= kMostEvents && static_cast<double>(timing.Events()) <= kMostEventsPerSecond * seconds;
}

SynthesizedPass::SynthesizedPass(double sampleRate, std::string soundfont, double gain, std::string piece,
                                 std::int64_t from)
    : piece_(std::move(piece)), quietToEnd_(static_cast<std::int64_t>(kQuietSecondsToEnd * sampleRate)),
      mostRinging_(static_cast<std::int64_t>(kMostRingingSeconds * sampleRate))
{
    maker_ = std::thread([this, sampleRate, soundfont = std::move(soundfont), gain, from] {
        Make(sampleRate, soundfont, gain, from);
    });
}

SynthesizedPass::~SynthesizedPass()
{
    if (maker_.joinable())
        maker_.join();
    if (player_)
        fluid_->delete_fluid_player(player_);
    if (synth_)
        fluid_->delete_fluid_synth(synth_);
    if (settings_)
        fluid_->delete_fluid_settings(settings_);
}

void SynthesizedPass::Make(double sampleRate, const std::string& soundfont, double gain, std::int64_t from)
{
    // The window and the game come before the music.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    const FluidSynthLibrary* fluid = IsSoundfontFile(soundfont) ? FluidSynth() : nullptr;
    if (fluid) {
        fluid_ = fluid;
        // FluidSynth logs to the terminal by default; the game stays quiet.
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid->fluid_set_log_function(level, nullptr, nullptr);
        settings_ = fluid->new_fluid_settings();
    }
    if (settings_) {
        fluid->fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
        fluid->fluid_settings_setnum(settings_, "synth.gain", gain);
        fluid->fluid_settings_setint(settings_, "synth.polyphony", kVoices);
        // The player moves on by rendered samples, not by the wall clock.
        fluid->fluid_settings_setstr(settings_, "player.timing-source", "sample");
        fluid->fluid_settings_setint(settings_, "synth.lock-memory", 0);
        // Chorus costs time in every render and adds little to this music.
        fluid->fluid_settings_setint(settings_, "synth.chorus.active", 0);
        synth_ = fluid->new_fluid_synth(settings_);
    }
    if (synth_ && fluid->fluid_synth_sfload(synth_, soundfont.c_str(), 1) != FLUID_FAILED) {
        // Loading leaves freed scraps in the heap; hand them back rather
        // than keep them resident.
        malloc_trim(0);
        player_ = fluid->new_fluid_player(synth_);
        if (player_ && (fluid->fluid_player_add_mem(player_, piece_.data(), piece_.size()) != FLUID_OK ||
                        fluid->fluid_player_play(player_) != FLUID_OK)) {
            fluid->delete_fluid_player(player_);
            player_ = nullptr;
        }
    }
    std::array<std::int16_t, 2 * kBlockFrames> skipped;
    while (player_ && frame_ < from)
        Render(skipped.data(), static_cast<int>(std::min<std::int64_t>(kBlockFrames, from - frame_)));
    ready_.store(true, std::memory_order_release);
}

bool SynthesizedPass::WaitUntilReady()
{
    if (maker_.joinable())
        maker_.join();
    return player_ != nullptr;
}

int SynthesizedPass::Render(std::int16_t* stereo, int frames)
{
    if (rungOut_)
        return 0;
    if (!player_) {
        std::fill_n(stereo, 2 * frames, 0);
        frame_ += frames;
        return frames;
    }
    fluid_->fluid_synth_write_s16(synth_, frames, stereo, 0, 2, stereo, 1, 2);
    frame_ += frames;
    std::int64_t finished = finishedFrame_.load(std::memory_order_relaxed);
    if (finished < 0 && fluid_->fluid_player_get_status(player_) == FLUID_PLAYER_DONE) {
        finished = frame_;
        finishedFrame_.store(finished, std::memory_order_release);
    }
    if (finished >= 0) {
        quiet_ = IsSilent(stereo, frames) ? quiet_ + frames : 0;
        rungOut_ = quiet_ >= quietToEnd_ || frame_ - finished >= mostRinging_;
    }
    return frames;
}

std::optional<std::int64_t> SynthesizedPass::FinishedFrame() const
{
    const std::int64_t frame = finishedFrame_.load(std::memory_order_acquire);
    if (frame < 0)
        return std::nullopt;
    return frame;
}
