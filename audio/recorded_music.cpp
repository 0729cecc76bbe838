#include "audio/recorded_music.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "audio/audio_output.h"
#include "audio/fingerprint.h"
#include "audio/midi_synthesizer.h"
#include "audio/midi_timing.h"
#include "audio/music_recording.h"

namespace {

// Recorded in the blocks the output asks for, as the synthesizer would
// render them there: its player moves on between blocks.
constexpr int kBlockFrames = AudioOutput::kBufferFrames;
// Once the player is done, the recording goes on while anything still
// rings, at most this long: the dither's one step either way is silence.
constexpr double kMostRingingSeconds = 30;
constexpr int kSilentSample = 1;
constexpr double kQuietSecondsToEnd = 0.25;
// Notes held when a pass stops fade out in this long: soon enough to be
// heard as a stop, slow enough not to click.
constexpr double kFadeSeconds = 0.2;
// Passes ringing out at once; older ones have long died away.
constexpr std::size_t kMostRingingOut = 4;

// Changes whenever what the synthesizer makes of a piece could change, so
// that earlier recordings are not played for it.
constexpr std::string_view kRecordingVersion = "swivlet music recording 1";

// What a recording is made from: the piece, the soundfont as it is on the
// disk, and the synthesizer's settings. Nothing without a soundfont file.
std::optional<std::uint64_t> RecordingKey(std::string_view piece, const std::string& soundfont, double sampleRate,
                                          double gain)
{
    struct stat status {};
    if (stat(soundfont.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    const std::string made = std::string(kRecordingVersion) + '\n' + soundfont + '\n' +
                             std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino) + ':' +
                             std::to_string(status.st_size) + ':' + std::to_string(status.st_mtim.tv_sec) + '.' +
                             std::to_string(status.st_mtim.tv_nsec) + '\n' + std::to_string(sampleRate) + '\n' +
                             std::to_string(gain) + '\n';
    return Fingerprint(piece, Fingerprint(made));
}

bool IsSilent(const std::int16_t* stereo, int frames)
{
    return std::all_of(stereo, stereo + 2 * frames, [](std::int16_t s) { return std::abs(s) <= kSilentSample; });
}

std::int16_t Clamped(int sample)
{
    return static_cast<std::int16_t>(std::clamp(sample, -32768, 32767));
}

} // namespace

RecordedMusic::RecordedMusic(double sampleRate, std::string soundfont, double gain, std::string folder)
    : sampleRate_(sampleRate), soundfont_(std::move(soundfont)), gain_(gain), folder_(std::move(folder))
{
    // Kept, so that the audio thread never allocates for it.
    ringingOut_.reserve(kMostRingingOut + 1);
}

RecordedMusic::~RecordedMusic()
{
    StopRecording();
}

bool RecordedMusic::Load(std::string_view piece)
{
    const std::optional<std::uint64_t> key = RecordingKey(piece, soundfont_, sampleRate_, gain_);
    const std::optional<MidiTiming> timing = MidiTiming::Read(piece);
    if (!key || !timing)
        return false;
    const auto rate = static_cast<std::uint32_t>(sampleRate_);
    const auto length = std::llround(timing->LengthMilliseconds() * sampleRate_ / 1000);
    std::shared_ptr<MusicRecording> recording;
    {
        std::lock_guard lock(mutex_);
        if (recording_ && recording_->Key() == *key)
            recording = recording_;
    }
    if (!recording)
        recording = MusicRecording::Find(folder_, *key, rate);
    if (!recording) {
        if (!IsSoundfontFile(soundfont_))
            return false;
        recording = MusicRecording::Begin(folder_, *key, rate);
        if (!recording)
            return false;
        // One recording is made at a time: the one of the piece played.
        StopRecording();
        recorder_ = std::thread([this, recording, bytes = std::string(piece), length] {
            Record(recording, bytes, length);
        });
    }
    std::lock_guard lock(mutex_);
    if (playing_)
        RingOut();
    recording_ = std::move(recording);
    loaded_ = true;
    playing_ = false;
    played_ = 0;
    lengthFrames_ = length;
    return true;
}

void RecordedMusic::Unload()
{
    std::lock_guard lock(mutex_);
    if (playing_)
        RingOut();
    loaded_ = false;
    playing_ = false;
    played_ = 0;
}

void RecordedMusic::Play()
{
    std::lock_guard lock(mutex_);
    playing_ = loaded_;
}

void RecordedMusic::Restart()
{
    std::lock_guard lock(mutex_);
    if (!loaded_)
        return;
    if (playing_)
        RingOut();
    played_ = 0;
    playing_ = true;
}

void RecordedMusic::Stop()
{
    std::lock_guard lock(mutex_);
    if (playing_)
        RingOut();
    playing_ = false;
}

bool RecordedMusic::Finished() const
{
    std::lock_guard lock(mutex_);
    if (!loaded_ || !playing_)
        return false;
    const std::optional<std::int64_t> finished = recording_->FinishedFrame();
    return finished && played_ >= *finished;
}

std::int64_t RecordedMusic::PlayedFrames() const
{
    std::lock_guard lock(mutex_);
    return loaded_ ? played_ : 0;
}

bool RecordedMusic::Recorded() const
{
    std::lock_guard lock(mutex_);
    return recording_ && recording_->Complete();
}

bool RecordedMusic::Render(std::int16_t* stereo, int frames)
{
    std::fill_n(stereo, 2 * frames, 0);
    std::lock_guard lock(mutex_);
    // Until the recording has got this far the piece waits, silent.
    if (playing_)
        played_ += recording_->Read(played_, stereo, frames);
    std::erase_if(ringingOut_, [&](RingingOut& ringing) { return !MixRingingOut(ringing, stereo, frames); });
    const bool passLeft = playing_ && (!recording_->Complete() || played_ < recording_->Frames());
    return passLeft || !ringingOut_.empty();
}

void RecordedMusic::RingOut()
{
    if (played_ == 0)
        return;
    // Past the last event every note is released already, and the
    // recording rings out as the synthesizer would.
    const int fade = played_ < lengthFrames_ ? static_cast<int>(kFadeSeconds * sampleRate_) : 0;
    if (ringingOut_.size() == kMostRingingOut)
        ringingOut_.erase(ringingOut_.begin());
    ringingOut_.push_back({recording_, played_, fade});
}

// False once it has rung out.
bool RecordedMusic::MixRingingOut(RingingOut& ringing, std::int16_t* stereo, int frames)
{
    const int fadeFrames = static_cast<int>(kFadeSeconds * sampleRate_);
    std::array<std::int16_t, 2 * kBlockFrames> block;
    for (int done = 0; done < frames;) {
        const int wanted = std::min(kBlockFrames, frames - done);
        const int read = ringing.recording->Read(ringing.frame, block.data(), wanted);
        for (int i = 0; i < read; ++i) {
            double gain = 1;
            if (ringing.fadeLeft > 0)
                gain = static_cast<double>(ringing.fadeLeft--) / fadeFrames;
            for (int channel = 0; channel < 2; ++channel) {
                std::int16_t& out = stereo[2 * (done + i) + channel];
                out = Clamped(out + static_cast<int>(std::lround(block[2 * i + channel] * gain)));
            }
            if (ringing.fadeLeft == 0 && gain < 1)
                return false;
        }
        ringing.frame += read;
        done += read;
        if (read < wanted)
            return false;
    }
    return true;
}

void RecordedMusic::Record(const std::shared_ptr<MusicRecording>& recording, const std::string& piece,
                           std::int64_t length)
{
    // The window and the first pictures come before the music.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
    // Without FluidSynth the music stays silent, and nothing is recorded
    // that a later run would play in place of the real thing.
    std::unique_ptr<MidiSynthesizer> synthesizer = MidiSynthesizer::Create(sampleRate_, soundfont_, gain_, piece);

    const auto most = length + static_cast<std::int64_t>(kMostRingingSeconds * sampleRate_);
    const auto quietToEnd = static_cast<std::int64_t>(kQuietSecondsToEnd * sampleRate_);
    std::int64_t quiet = 0;
    std::array<std::int16_t, 2 * kBlockFrames> block;
    while (synthesizer && !stopRecording_ && recording->Frames() < most && quiet < quietToEnd) {
        synthesizer->Render(block.data(), kBlockFrames);
        if (!recording->Append(block.data(), kBlockFrames))
            break;
        if (!recording->FinishedFrame() && synthesizer->Finished())
            recording->MarkFinished();
        if (recording->FinishedFrame())
            quiet = IsSilent(block.data(), kBlockFrames) ? quiet + kBlockFrames : 0;
    }
    // A recording left unfinished is never kept.
    if (synthesizer && !stopRecording_)
        recording->Finish();
    synthesizer.reset();
    // The synthesizer's heap goes back to the system.
    malloc_trim(0);
}

void RecordedMusic::StopRecording()
{
    stopRecording_ = true;
    if (recorder_.joinable())
        recorder_.join();
    stopRecording_ = false;
}
