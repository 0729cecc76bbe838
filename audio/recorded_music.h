#pragma once
// The music as it is heard: each piece is recorded once from the General
// MIDI synthesizer, in the background and much faster than it plays (see
// music_recording.h), and played from its recording. Played from the start
// it is the synthesizer's own sound, sample for sample; the synthesizer is
// only made for a piece, a soundfont or a setting not recorded before, and
// is gone again once it has recorded it.
// A pass stopped or played again from the start rings out as it would on
// the synthesizer: past the piece's last event from the recording itself,
// before it, where notes are still held, with a short fade in place of
// their release.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

class MusicRecording;

class RecordedMusic {
public:
    // Recordings are kept in folder; "" keeps them in memory for the run.
    RecordedMusic(double sampleRate, std::string soundfont, double gain, std::string folder);
    ~RecordedMusic();
    RecordedMusic(const RecordedMusic&) = delete;
    RecordedMusic& operator=(const RecordedMusic&) = delete;

    // Replaces the piece with a MIDI file's bytes, ready at its start; false
    // when it is not recorded and there is no soundfont to record it with.
    bool Load(std::string_view piece);
    // Drops the piece; what sounds rings out.
    void Unload();
    // Plays on from where the piece stopped.
    void Play();
    // Plays from the start, also once the piece has played to its end.
    void Restart();
    // Pauses; what sounds rings out.
    void Stop();
    // True once the player was done with the piece: its last notes have
    // rung out.
    bool Finished() const;
    // How far the piece has played. It waits at its start until the
    // recording is under way.
    std::int64_t PlayedFrames() const;
    // True once the piece loaded last is recorded whole.
    bool Recorded() const;

    // Fills frames of interleaved 16-bit stereo; true while there is more
    // to sound. Called on the audio thread.
    bool Render(std::int16_t* stereo, int frames);

private:
    // Sound that goes on after its pass was stopped or restarted.
    struct RingingOut {
        std::shared_ptr<MusicRecording> recording;
        std::int64_t frame;
        // Frames of fade left, of fadeFrames; 0 for none.
        int fadeLeft;
    };

    void Record(const std::shared_ptr<MusicRecording>& recording, const std::string& piece, std::int64_t length);
    void StopRecording();
    // These need the mutex held.
    void RingOut();
    bool MixRingingOut(RingingOut& ringing, std::int16_t* stereo, int frames);

    const double sampleRate_;
    const std::string soundfont_;
    const double gain_;
    const std::string folder_;

    mutable std::mutex mutex_;
    std::shared_ptr<MusicRecording> recording_;
    bool loaded_ = false;
    bool playing_ = false;
    std::int64_t played_ = 0;
    // The piece's last event, in frames.
    std::int64_t lengthFrames_ = 0;
    std::vector<RingingOut> ringingOut_;

    std::thread recorder_;
    std::atomic<bool> stopRecording_{false};
};
