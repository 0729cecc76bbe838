#include "audio/audio_output.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include <alsa/asoundlib.h>
#include <dlfcn.h>
#include <sys/stat.h>

#include "audio/default_sound.h"
#include "audio/sound_libraries.h"
#include "files/regular_file.h"

namespace {

std::atomic<bool> gOutputOpen{false};

// ALSA prints every failed lookup of a sound card to the terminal, which on
// a machine without one is a page of noise at each start.
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// SDL has just brought ALSA in; the handler covers SDL's calls into it.
void SilenceAlsa()
{
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
    if (!alsa)
        return;
    if (auto setHandler = reinterpret_cast<decltype(&snd_lib_error_set_handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(&IgnoreAlsaError);
    dlclose(alsa);
}

// A WAV file's samples in the output's own format, or nothing.
std::vector<std::int16_t> ReadSound(const SdlLibrary& sdl, const std::string& file)
{
    SDL_AudioSpec spec{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    // Far longer than any sound of a turn; a longer file is no such sound.
    constexpr std::size_t kLargestSound = 16 * 1024 * 1024;
    const std::optional<std::string> wav = ReadRegularFile(file, kLargestSound);
    if (!wav || !sdl.SDL_LoadWAV_RW(sdl.SDL_RWFromConstMem(wav->data(), static_cast<int>(wav->size())), 1, &spec,
                                    &data, &bytes))
        return {};
    std::vector<std::int16_t> samples;
    SDL_AudioCVT conversion{};
    if (bytes > 0 && sdl.SDL_BuildAudioCVT(&conversion, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 2,
                                           AudioOutput::kSampleRate) >= 0) {
        // Converted in place, in room for the longer of before and after.
        std::vector<std::uint8_t> buffer(static_cast<std::size_t>(bytes) * std::max(1, conversion.len_mult));
        std::memcpy(buffer.data(), data, bytes);
        conversion.buf = buffer.data();
        conversion.len = static_cast<int>(bytes);
        if (!conversion.needed || sdl.SDL_ConvertAudio(&conversion) == 0) {
            const std::size_t size = conversion.needed ? static_cast<std::size_t>(conversion.len_cvt) : bytes;
            samples.resize(size / sizeof(std::int16_t));
            if (!samples.empty())
                std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(std::int16_t));
        }
    }
    sdl.SDL_FreeWAV(data);
    return samples;
}

// What tells one state of a file from another, or "" for no file.
std::string VersionOf(const std::string& file)
{
    struct stat status {};
    if (stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return std::to_string(status.st_dev) + ':' + std::to_string(status.st_ino) + ':' + std::to_string(status.st_size) +
           ':' + std::to_string(status.st_mtim.tv_sec) + '.' + std::to_string(status.st_mtim.tv_nsec);
}

} // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open()
{
    const SdlLibrary* sdl = Sdl();
    if (!sdl || gOutputOpen.exchange(true))
        return nullptr;
    // SDL would turn Ctrl+C and SIGTERM into events that nobody here reads,
    // and the game could no longer be stopped from outside.
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SilenceAlsa();
    if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        gOutputOpen = false;
        return nullptr;
    }
    std::unique_ptr<AudioOutput> output(new AudioOutput(false));
    {
        std::lock_guard lock(output->deviceMutex_);
        if (!output->OpenDevice())
            return nullptr;
    }
    output->rester_ = std::thread([output = output.get()] { output->RestWhenQuiet(); });
    return output;
}

std::unique_ptr<AudioOutput> AudioOutput::Driven()
{
    if (!Sdl())
        return nullptr;
    return std::unique_ptr<AudioOutput>(new AudioOutput(true));
}

AudioOutput::AudioOutput(bool driven)
    : driven_(driven), defaultSound_(std::make_shared<const std::vector<std::int16_t>>(DefaultSoundSamples(kSampleRate)))
{
}

AudioOutput::~AudioOutput()
{
    if (rester_.joinable()) {
        {
            std::lock_guard lock(restMutex_);
            closing_ = true;
        }
        restAsked_.notify_one();
        rester_.join();
    }
    if (driven_)
        return;
    const SdlLibrary* sdl = Sdl();
    // Waits for the audio thread to end.
    if (device_ != 0)
        sdl->SDL_CloseAudioDevice(device_);
    sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOutputOpen = false;
}

bool AudioOutput::OpenDevice()
{
    const SdlLibrary* sdl = Sdl();
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kBufferFrames;
    wanted.callback = &AudioOutput::FillDevice;
    wanted.userdata = this;
    // No format changes allowed: SDL converts to the device, so the music
    // and the sounds are always 16-bit stereo at kSampleRate.
    device_ = sdl->SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0)
        return false;
    quietFrames_ = 0;
    sdl->SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioOutput::LockAwakeDevice()
{
    if (driven_)
        return;
    if (device_ == 0)
        OpenDevice();
    if (device_ != 0)
        Sdl()->SDL_LockAudioDevice(device_);
}

void AudioOutput::UnlockDevice()
{
    // Whatever was just asked for starts a new wait for quiet.
    if (driven_ || device_ != 0)
        quietFrames_ = 0;
    if (device_ != 0)
        Sdl()->SDL_UnlockAudioDevice(device_);
}

void AudioOutput::SetMusic(MusicRenderer renderer)
{
    std::lock_guard lock(deviceMutex_);
    LockAwakeDevice();
    std::swap(music_, renderer);
    UnlockDevice();
}

void AudioOutput::PlaySound(const std::string& file)
{
    Samples sound = SoundOf(file);
    std::lock_guard lock(deviceMutex_);
    LockAwakeDevice();
    std::swap(sound_, sound);
    soundPlayed_ = 0;
    UnlockDevice();
}

void AudioOutput::Wake()
{
    std::lock_guard lock(deviceMutex_);
    LockAwakeDevice();
    UnlockDevice();
}

void AudioOutput::RestWhenQuiet()
{
    const SdlLibrary* sdl = Sdl();
    std::unique_lock lock(restMutex_);
    for (;;) {
        restAsked_.wait(lock, [this] { return restWanted_ || closing_; });
        if (closing_)
            return;
        restWanted_ = false;
        lock.unlock();
        {
            std::lock_guard device(deviceMutex_);
            // A sound or a piece may have come since the audio thread asked.
            bool quiet = false;
            if (device_ != 0) {
                sdl->SDL_LockAudioDevice(device_);
                quiet = quietFrames_ >= kRestAfterSeconds * kSampleRate;
                sdl->SDL_UnlockAudioDevice(device_);
            }
            if (quiet) {
                sdl->SDL_CloseAudioDevice(device_);
                device_ = 0;
            }
        }
        lock.lock();
    }
}

AudioOutput::Samples AudioOutput::SoundOf(const std::string& file)
{
    std::string version = VersionOf(file);
    if (version.empty())
        return defaultSound_;
    if (file != lastFile_ || version != lastFileVersion_) {
        std::vector<std::int16_t> samples = ReadSound(*Sdl(), file);
        lastSound_ = samples.empty() ? defaultSound_ : std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
        lastFile_ = file;
        lastFileVersion_ = std::move(version);
    }
    return lastSound_;
}

void AudioOutput::FillDevice(void* self, std::uint8_t* stream, int bytes)
{
    static_cast<AudioOutput*>(self)->Fill(reinterpret_cast<std::int16_t*>(stream),
                                          bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

void AudioOutput::Fill(std::int16_t* stereo, int frames)
{
    bool sounding = false;
    if (music_)
        sounding = music_(stereo, frames);
    else
        std::fill_n(stereo, 2 * frames, 0);
    // The sound is added on top, at full volume, as a mixer channel would.
    if (sound_) {
        const std::size_t left = sound_->size() - soundPlayed_;
        const std::size_t samples = std::min(left, 2 * static_cast<std::size_t>(frames));
        if (samples > 0) {
            Sdl()->SDL_MixAudioFormat(reinterpret_cast<Uint8*>(stereo),
                                      reinterpret_cast<const Uint8*>(sound_->data() + soundPlayed_), AUDIO_S16SYS,
                                      static_cast<Uint32>(samples * sizeof(std::int16_t)), SDL_MIX_MAXVOLUME);
            soundPlayed_ += samples;
            sounding = true;
        }
    }
    if (sounding) {
        quietFrames_ = 0;
        return;
    }
    const int restAfter = kRestAfterSeconds * kSampleRate;
    if (quietFrames_ >= restAfter)
        return;
    quietFrames_ += frames;
    if (quietFrames_ >= restAfter && !driven_) {
        {
            std::lock_guard lock(restMutex_);
            restWanted_ = true;
        }
        restAsked_.notify_one();
    }
}
