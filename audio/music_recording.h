#pragma once
// One pass of a piece as the synthesizer plays it, rendered once, faster
// than it plays, and kept in a file of the player's cache: played back, the
// music costs a read and a copy where it cost a synthesizer, and the next
// run finds it made. While it is being made it is a file of its own beside
// the finished ones, readable as far as it is written; finished, it takes
// the name of its key. Where the folder cannot be written it is kept in
// memory instead, for the run. See recording_header.h for the file.

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class MusicRecording {
public:
    // The finished recording of key in folder, if there is a whole one.
    static std::shared_ptr<MusicRecording> Find(const std::string& folder, std::uint64_t key,
                                                std::uint32_t sampleRate);
    // A new, empty recording of key; nothing when it cannot even be kept
    // in memory.
    static std::shared_ptr<MusicRecording> Begin(const std::string& folder, std::uint64_t key,
                                                 std::uint32_t sampleRate);
    ~MusicRecording();
    MusicRecording(const MusicRecording&) = delete;
    MusicRecording& operator=(const MusicRecording&) = delete;

    // For its maker, on one thread. Append is false once a write failed:
    // the recording ends there.
    bool Append(const std::int16_t* stereo, int frames);
    // The player was done with the piece at the frames written so far.
    void MarkFinished();
    // Nothing more comes; the file takes its name, for later runs.
    void Finish();

    // For any thread.
    std::uint64_t Key() const { return key_; }
    std::int64_t Frames() const { return frames_.load(std::memory_order_acquire); }
    // Known once the maker got that far.
    std::optional<std::int64_t> FinishedFrame() const;
    bool Complete() const { return complete_.load(std::memory_order_acquire); }
    // Reads up to frames of stereo from frame on, as far as written; gives
    // how many it read.
    int Read(std::int64_t frame, std::int16_t* stereo, int frames) const;

private:
    MusicRecording(int file, std::string name, std::string temporaryName, std::uint64_t key, std::uint32_t sampleRate)
        : file_(file), name_(std::move(name)), temporaryName_(std::move(temporaryName)), key_(key),
          sampleRate_(sampleRate)
    {
    }

    const int file_;
    // Where it goes once finished, and where it is meanwhile; both empty
    // for one kept in memory.
    const std::string name_;
    const std::string temporaryName_;
    const std::uint64_t key_;
    const std::uint32_t sampleRate_;
    std::atomic<std::int64_t> frames_{0};
    std::atomic<std::int64_t> finishedFrame_{-1};
    std::atomic<bool> complete_{false};
    // The maker's own.
    bool failed_ = false;
    bool published_ = false;
};
