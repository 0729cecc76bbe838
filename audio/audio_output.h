#pragma once
// The machine's sound output, opened once through SDL: 16-bit stereo at
// kSampleRate, with the music rendered straight into it and one WAV sound
// at a time mixed on top.
// SDL's audio thread wakes for every buffer, sound or silence. So after
// some seconds with nothing to sound, the output rests: its device is
// closed, by a thread of its own that otherwise sleeps, and opened again
// for the next sound or piece.
// Tests drive an output of their own instead, one with no device, by
// asking it for the frames a device would ask for.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class AudioOutput {
public:
    static constexpr int kSampleRate = 44100;
    // The frames asked for at a time: about 23 ms, short enough for a turn
    // sound to feel immediate.
    static constexpr int kBufferFrames = 1024;

    // Fills frames of interleaved 16-bit stereo, and is true while the music
    // has anything to sound; runs on the audio thread.
    using MusicRenderer = std::function<bool(std::int16_t* stereo, int frames)>;
    // The quiet after which the output rests.
    static constexpr int kRestAfterSeconds = 5;

    // Nothing when there is no output to open, or when one is open already:
    // the output is one per process.
    static std::unique_ptr<AudioOutput> Open();
    // An output with no device, which sounds only the frames its caller
    // asks of Fill; it needs SDL for reading sounds, not an output.
    static std::unique_ptr<AudioOutput> Driven();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // The renderer runs until it is replaced or the output closes. Callable
    // from any thread.
    void SetMusic(MusicRenderer renderer);

    // Plays a WAV file once, cutting off the sound still playing. A file
    // that cannot be read plays a short default sound instead.
    void PlaySound(const std::string& file);

    // Opens the output again if it rests: before music is played.
    void Wake();

    // Mixes the next frames of interleaved 16-bit stereo: what the device
    // asks for on its audio thread, and what a driven output's caller asks.
    void Fill(std::int16_t* stereo, int frames);
    // A driven output's: true once it has been quiet long enough to rest.
    bool Quiet() const { return quietFrames_ >= kRestAfterSeconds * kSampleRate; }

private:
    using Samples = std::shared_ptr<const std::vector<std::int16_t>>;

    explicit AudioOutput(bool driven);
    // These need deviceMutex_ held.
    bool OpenDevice();
    void LockAwakeDevice();
    void UnlockDevice();
    // The resting thread's own.
    void RestWhenQuiet();
    static void FillDevice(void* self, std::uint8_t* stream, int bytes);
    // The file's samples, read again only when the file has changed.
    Samples SoundOf(const std::string& file);

    // The device, 0 while the output rests; opened and closed only with
    // deviceMutex_ held.
    std::mutex deviceMutex_;
    std::uint32_t device_ = 0;
    const bool driven_;
    // These belong to the audio thread while it runs: changed only with the
    // device locked.
    MusicRenderer music_;
    Samples sound_;
    std::size_t soundPlayed_ = 0;
    int quietFrames_ = 0;

    // The audio thread asks the resting thread to close the device.
    std::mutex restMutex_;
    std::condition_variable restAsked_;
    bool restWanted_ = false;
    bool closing_ = false;
    std::thread rester_;

    const Samples defaultSound_;
    // The last file played, as it was when it was read: a turn plays the
    // same sound every time.
    std::string lastFile_;
    std::string lastFileVersion_;
    Samples lastSound_;
};
