#pragma once
// The machine's sound output, opened once through SDL: 16-bit stereo at
// kSampleRate, with the music rendered straight into it and one WAV sound
// at a time mixed on top.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class AudioOutput {
public:
    static constexpr int kSampleRate = 44100;
    // The frames asked for at a time: about 23 ms, short enough for a turn
    // sound to feel immediate.
    static constexpr int kBufferFrames = 1024;

    // Fills frames of interleaved 16-bit stereo; runs on the audio thread.
    using MusicRenderer = std::function<void(std::int16_t* stereo, int frames)>;

    // Nothing when there is no output to open, or when one is open already:
    // the output is one per process.
    static std::unique_ptr<AudioOutput> Open();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // The renderer runs until it is replaced or the output closes. Callable
    // from any thread.
    void SetMusic(MusicRenderer renderer);

    // Plays a WAV file once, cutting off the sound still playing. A file
    // that cannot be read plays a short default sound instead.
    void PlaySound(const std::string& file);

private:
    using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

    AudioOutput();
    static void Fill(void* self, std::uint8_t* stream, int bytes);
    // The file's samples, read again only when the file has changed.
    Samples SoundOf(const std::string& file);

    std::uint32_t device_ = 0;
    // These belong to the audio thread while it runs: changed only with the
    // device locked.
    MusicRenderer music_;
    Samples sound_;
    std::size_t soundPlayed_ = 0;

    const Samples defaultSound_;
    // The last file played, as it was when it was read: a turn plays the
    // same sound every time.
    std::string lastFile_;
    std::string lastFileVersion_;
    Samples lastSound_;
};
