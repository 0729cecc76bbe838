#include "audio/audio_output.h"

#include <atomic>

#include <SDL.h>
#include <SDL_mixer.h>
#include <alsa/asoundlib.h>

#include "audio/default_sound.h"

namespace {

constexpr int kSampleRate = 44100;
// About 23 ms at 44.1 kHz: short enough for a turn sound to feel immediate.
constexpr int kBufferFrames = 1024;

std::atomic<bool> gOutputOpen{false};

// ALSA prints every failed lookup of a sound card to the terminal, which on
// a machine without one is a page of noise at each start. SDL loads the
// same libasound, so this handler covers its calls too.
extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

std::unique_ptr<AudioOutput> AudioOutput::Open()
{
    if (gOutputOpen.exchange(true))
        return nullptr;
    snd_lib_error_set_handler(&IgnoreAlsaError);
    // SDL would turn Ctrl+C and SIGTERM into events that nobody here reads,
    // and the game could no longer be stopped from outside.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        gOutputOpen = false;
        return nullptr;
    }
    // No format changes allowed: SDL converts to the device, so the music
    // renderer always gets 16-bit stereo at kSampleRate.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gOutputOpen = false;
        return nullptr;
    }
    Mix_AllocateChannels(1);
    return std::unique_ptr<AudioOutput>(new AudioOutput(kSampleRate));
}

AudioOutput::AudioOutput(int sampleRate) : sampleRate_(sampleRate), defaultSamples_(DefaultSoundSamples(sampleRate))
{
    defaultSound_ = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(defaultSamples_.data()),
                                      static_cast<Uint32>(defaultSamples_.size() * sizeof(std::int16_t)));
}

AudioOutput::~AudioOutput()
{
    Mix_HookMusic(nullptr, nullptr);
    Mix_HaltChannel(-1);
    if (sound_ != defaultSound_)
        Mix_FreeChunk(sound_);
    Mix_FreeChunk(defaultSound_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    gOutputOpen = false;
}

void AudioOutput::SetMusic(MusicRenderer renderer)
{
    Mix_HookMusic(nullptr, nullptr);
    music_ = std::move(renderer);
    if (music_)
        Mix_HookMusic(&AudioOutput::RenderMusic, this);
}

void AudioOutput::RenderMusic(void* self, std::uint8_t* stream, int bytes)
{
    auto* output = static_cast<AudioOutput*>(self);
    output->music_(reinterpret_cast<std::int16_t*>(stream), bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

void AudioOutput::PlaySound(const std::string& file)
{
    Mix_Chunk* next = Mix_LoadWAV(file.c_str());
    if (!next)
        next = defaultSound_;
    // The one channel may still play the previous chunk: halt it first.
    Mix_HaltChannel(0);
    if (sound_ != defaultSound_)
        Mix_FreeChunk(sound_);
    sound_ = next;
    Mix_PlayChannel(0, sound_, 0);
}
