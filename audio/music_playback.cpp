#include "audio/music_playback.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "audio/audio_output.h"

namespace {

// Notes held when a pass stops fade out in this long: soon enough to be
// heard as a stop, slow enough not to click.
constexpr double kFadeSeconds = 0.2;
// Passes ringing out at once; older ones have long died away.
constexpr std::size_t kMostRingingOut = 4;
// Ringing passes are mixed in the blocks the output asks for.
constexpr int kBlockFrames = AudioOutput::kBufferFrames;

std::int16_t Clamped(int sample)
{
    return static_cast<std::int16_t>(std::clamp(sample, -32768, 32767));
}

} // namespace

MusicPlayback::MusicPlayback(double sampleRate) : fadeFrames_(static_cast<int>(kFadeSeconds * sampleRate))
{
    // Kept, so that the audio thread never allocates for it.
    ringingOut_.reserve(kMostRingingOut + 1);
}

void MusicPlayback::Load(PassMaker maker, std::int64_t lengthFrames)
{
    std::unique_ptr<MusicPass> pass = maker(0);
    std::unique_ptr<MusicPass> old;
    {
        std::lock_guard lock(mutex_);
        old = playing_ ? RingOut() : std::move(pass_);
        pass_ = std::move(pass);
        playing_ = false;
        played_ = 0;
        lengthFrames_ = lengthFrames;
    }
    maker_ = std::move(maker);
}

void MusicPlayback::Unload()
{
    std::unique_ptr<MusicPass> old;
    {
        std::lock_guard lock(mutex_);
        old = playing_ ? RingOut() : std::move(pass_);
        pass_.reset();
        playing_ = false;
        played_ = 0;
    }
    maker_ = nullptr;
}

void MusicPlayback::Play()
{
    std::unique_lock lock(mutex_);
    if (!maker_ || playing_)
        return;
    if (!pass_) {
        // Stopped partway: a pass begun where it stopped, made without
        // holding up the audio thread.
        const std::int64_t from = played_;
        lock.unlock();
        std::unique_ptr<MusicPass> pass = maker_(from);
        lock.lock();
        pass_ = std::move(pass);
    }
    playing_ = true;
}

void MusicPlayback::Restart()
{
    if (!maker_)
        return;
    std::unique_ptr<MusicPass> pass = maker_(0);
    std::unique_ptr<MusicPass> old;
    std::lock_guard lock(mutex_);
    old = playing_ ? RingOut() : std::move(pass_);
    pass_ = std::move(pass);
    played_ = 0;
    playing_ = true;
}

void MusicPlayback::Stop()
{
    std::unique_ptr<MusicPass> old;
    std::lock_guard lock(mutex_);
    if (playing_)
        old = RingOut();
    playing_ = false;
}

bool MusicPlayback::Finished() const
{
    std::lock_guard lock(mutex_);
    if (!playing_ || !pass_)
        return false;
    const std::optional<std::int64_t> finished = pass_->FinishedFrame();
    return finished && played_ >= *finished;
}

std::int64_t MusicPlayback::PlayedFrames() const
{
    std::lock_guard lock(mutex_);
    return played_;
}

bool MusicPlayback::Render(std::int16_t* stereo, int frames)
{
    std::fill_n(stereo, 2 * frames, 0);
    std::lock_guard lock(mutex_);
    bool passLeft = false;
    if (playing_ && pass_) {
        passLeft = true;
        if (pass_->Ready()) {
            const int rendered = pass_->Render(stereo, frames);
            played_ += rendered;
            passLeft = rendered == frames;
        }
    }
    std::erase_if(ringingOut_, [&](RingingOut& ringing) { return !MixRingingOut(ringing, stereo, frames); });
    return passLeft || !ringingOut_.empty();
}

std::unique_ptr<MusicPass> MusicPlayback::RingOut()
{
    // A pass that has not sounded yet has nothing to ring.
    if (!pass_ || played_ == 0 || !pass_->Ready())
        return std::move(pass_);
    // Past the last event every note is released already, and the pass
    // rings out as the synthesizer would.
    const int fade = played_ < lengthFrames_ ? fadeFrames_ : 0;
    std::unique_ptr<MusicPass> oldest;
    if (ringingOut_.size() == kMostRingingOut) {
        oldest = std::move(ringingOut_.front().pass);
        ringingOut_.erase(ringingOut_.begin());
    }
    ringingOut_.push_back({std::move(pass_), fade});
    return oldest;
}

// False once it has rung out.
bool MusicPlayback::MixRingingOut(RingingOut& ringing, std::int16_t* stereo, int frames)
{
    std::array<std::int16_t, 2 * kBlockFrames> block;
    for (int done = 0; done < frames;) {
        const int wanted = std::min(kBlockFrames, frames - done);
        const int read = ringing.pass->Render(block.data(), wanted);
        for (int i = 0; i < read; ++i) {
            double gain = 1;
            if (ringing.fadeLeft > 0)
                gain = static_cast<double>(ringing.fadeLeft--) / fadeFrames_;
            for (int channel = 0; channel < 2; ++channel) {
                std::int16_t& out = stereo[2 * (done + i) + channel];
                out = Clamped(out + static_cast<int>(std::lround(block[2 * i + channel] * gain)));
            }
            if (ringing.fadeLeft == 0 && gain < 1)
                return false;
        }
        done += read;
        if (read < wanted)
            return false;
    }
    return true;
}
