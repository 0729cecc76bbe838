#pragma once
// The machine's sound output, opened once through SDL2_mixer: 16-bit
// stereo, with the music rendered straight into it and WAV sounds mixed
// on top on a single channel.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

class AudioOutput {
public:
    // Fills frames of interleaved 16-bit stereo; runs on the audio thread.
    using MusicRenderer = std::function<void(std::int16_t* stereo, int frames)>;

    // Nothing when there is no output to open, or when one is open already:
    // the mixer is one per process.
    static std::unique_ptr<AudioOutput> Open();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    int SampleRate() const { return sampleRate_; }

    // The renderer runs until it is replaced or the output closes.
    void SetMusic(MusicRenderer renderer);

    // Plays a WAV file once, cutting off the sound still playing. A file
    // that cannot be read plays a short default sound instead.
    void PlaySound(const std::string& file);

private:
    explicit AudioOutput(int sampleRate);
    static void RenderMusic(void* self, std::uint8_t* stream, int bytes);

    int sampleRate_;
    MusicRenderer music_;
    // The chunk on the channel; kept until the next sound replaces it.
    Mix_Chunk* sound_ = nullptr;
    std::vector<std::int16_t> defaultSamples_;
    Mix_Chunk* defaultSound_ = nullptr;
};
