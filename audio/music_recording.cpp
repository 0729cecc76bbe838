/*
 * Keeps rendered stereo samples in a file that one thread appends to while others read it. Find
 * opens a finished recording; Begin creates a new one under a temporary name, or in memory, for
 * Append to fill and Finish to close. Readers rely on frames_, which is raised only after the
 * samples are written, so Read never goes past them. The file gets its final name only in Finish,
 * after the header is written and synced, and the destructor removes a file that never got that
 * far.
 */
#include "audio/music_recording.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "audio/recording_header.h"
#include "files/regular_file.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kExtension = ".music";
// Recordings of pieces or soundfonts no longer played, and the leftovers
// of a run that ended while making one.
constexpr auto kUnusedRecordingAge = std::chrono::hours(24 * 30);
constexpr auto kLeftoverAge = std::chrono::hours(24);

// Pads the key to 16 hex digits, so key 42 in folder "music" gives "music/000000000000002a.music".
std::string NameOf(const std::string& folder, std::uint64_t key)
{
    char name[32];
    std::snprintf(name, sizeof name, "/%016llx", static_cast<unsigned long long>(key));
    return folder + name + std::string(kExtension);
}

// Repeats pwrite until everything is written, since one call may take only part of it. A result of
// zero counts as failure too, or the loop might never end. The explicit offset leaves the
// descriptor's file position alone.
bool WriteAll(int file, const void* data, std::size_t size, off_t at)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = pwrite(file, bytes, size, at);
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
        at += written;
    }
    return true;
}

// The file keeps its samples little-endian.
void SwapOnBigEndian(std::int16_t* samples, std::size_t count)
{
    // Swapping is its own inverse, so the same function serves writing and reading.
    if constexpr (std::endian::native == std::endian::big)
        for (std::size_t i = 0; i < count; ++i)
            samples[i] = static_cast<std::int16_t>(__builtin_bswap16(static_cast<std::uint16_t>(samples[i])));
}

void RemoveOldFiles(const std::string& folder, const std::string& keep)
{
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const bool recording = name.ends_with(kExtension);
        // Begin's temporary names carry the extension in the middle, as in
        // "000000000000002a.music.Ab12Cd", so they do not end with it.
        const bool leftover = name.find(std::string(kExtension) + ".") != std::string::npos;
        if (it->path() == keep || (!recording && !leftover))
            continue;
        // Kept apart from the loop's error, so that one file whose age cannot be read is skipped
        // without ending the scan.
        std::error_code ignored;
        const auto age = now - fs::last_write_time(it->path(), ignored);
        if (!ignored && age > (recording ? fs::file_time_type::duration(kUnusedRecordingAge)
                                         : fs::file_time_type::duration(kLeftoverAge)))
            fs::remove(it->path(), ignored);
    }
}

} // namespace

std::shared_ptr<MusicRecording> MusicRecording::Find(const std::string& folder, std::uint64_t key,
                                                     std::uint32_t sampleRate)
{
    const std::string name = NameOf(folder, key);
    ReadableFile in(name);
    if (!in.open())
        return nullptr;
    struct stat status {};
    std::string head(RecordingHeader::kSize, '\0');
    std::optional<RecordingHeader> header;
    if (fstat(in.fd(), &status) == 0 &&
        pread(in.fd(), head.data(), head.size(), 0) == static_cast<ssize_t>(head.size()))
        header = RecordingHeader::Read(head, static_cast<std::uint64_t>(status.st_size));
    if (!header || header->key != key || header->sampleRate != sampleRate)
        return nullptr;
    const int file = in.release();
    // Marked as played, so that it is not taken for one unused; and read
    // ahead into the system's cache, so that playing it never waits on the
    // disk.
    futimens(file, nullptr);
    posix_fadvise(file, 0, 0, POSIX_FADV_WILLNEED);
    // The temporary name stays empty, so the destructor closes this file but does not delete it.
    // The constructor is private, which rules out make_shared.
    std::shared_ptr<MusicRecording> recording(new MusicRecording(file, name, {}, key, sampleRate));
    recording->frames_ = static_cast<std::int64_t>(header->frames);
    recording->finishedFrame_ = static_cast<std::int64_t>(header->finishedFrame);
    recording->complete_ = true;
    return recording;
}

std::shared_ptr<MusicRecording> MusicRecording::Begin(const std::string& folder, std::uint64_t key,
                                                      std::uint32_t sampleRate)
{
    std::error_code ignored;
    if (!folder.empty())
        fs::create_directories(folder, ignored);
    const std::string name = folder.empty() ? std::string() : NameOf(folder, key);
    std::string temporaryName = name + ".XXXXXX";
    // mkostemp replaces the X's in place and creates a file no one else has, so two runs recording
    // the same key do not write into each other's file.
    int file = folder.empty() ? -1 : mkostemp(temporaryName.data(), O_CLOEXEC);
    if (file < 0) {
        // An empty temporary name marks a recording kept in memory: Finish then renames nothing
        // and the destructor has nothing to unlink.
        temporaryName.clear();
        file = memfd_create("swivlet-music", MFD_CLOEXEC);
        if (file < 0)
            return nullptr;
    }
    std::shared_ptr<MusicRecording> recording(
        new MusicRecording(file, temporaryName.empty() ? std::string() : name, temporaryName, key, sampleRate));
    // Room for the header, written whole once the frames are all in.
    const std::string head(RecordingHeader::kSize, '\0');
    // A header of zeros is refused by RecordingHeader::Read, so an unfinished file cannot pass for
    // a whole one.
    recording->failed_ = !WriteAll(file, head.data(), head.size(), 0);
    return recording;
}

MusicRecording::~MusicRecording()
{
    if (!published_ && !temporaryName_.empty())
        unlink(temporaryName_.c_str());
    close(file_);
}

bool MusicRecording::Append(const std::int16_t* stereo, int frames)
{
    if (failed_ || Complete())
        return false;
    const std::int64_t written = Frames();
    const auto at = static_cast<off_t>(RecordingHeader::kSize + written * RecordingHeader::kFrameBytes);
    const std::size_t size = static_cast<std::size_t>(frames) * RecordingHeader::kFrameBytes;
    if constexpr (std::endian::native == std::endian::big) {
        // Swapped in a copy, because the caller's samples are const and Record still checks them
        // for silence after appending.
        std::vector<std::int16_t> swapped(stereo, stereo + 2 * frames);
        SwapOnBigEndian(swapped.data(), swapped.size());
        failed_ = !WriteAll(file_, swapped.data(), size, at);
    }
    else
        failed_ = !WriteAll(file_, stereo, size, at);
    // Stored after the write and with release order, so a reader that sees the new count also
    // finds the samples. After a failed write the count stays put, and whatever part was written
    // is not read.
    if (!failed_)
        frames_.store(written + frames, std::memory_order_release);
    return !failed_;
}

void MusicRecording::MarkFinished()
{
    finishedFrame_.store(Frames(), std::memory_order_release);
}

void MusicRecording::Finish()
{
    if (Complete())
        return;
    RecordingHeader header;
    header.key = key_;
    header.sampleRate = sampleRate_;
    header.frames = static_cast<std::uint64_t>(Frames());
    // A piece cut short by a failed write ends where it was cut.
    header.finishedFrame = static_cast<std::uint64_t>(FinishedFrame().value_or(Frames()));
    finishedFrame_.store(static_cast<std::int64_t>(header.finishedFrame), std::memory_order_release);
    const std::string head = header.Bytes();
    // Only a whole recording, safely on the disk, takes the name that later
    // runs look for.
    if (!failed_ && !temporaryName_.empty() && WriteAll(file_, head.data(), head.size(), 0) && fdatasync(file_) == 0 &&
        rename(temporaryName_.c_str(), name_.c_str()) == 0) {
        // The temporary name is gone after the rename, so the destructor must not try to unlink
        // it.
        published_ = true;
        RemoveOldFiles(fs::path(name_).parent_path().string(), name_);
    }
    // Set last, even when the file could not be published: whoever sees Complete() true also sees
    // the final frame counts, and the recording stays playable for as long as it is held.
    complete_.store(true, std::memory_order_release);
}

std::optional<std::int64_t> MusicRecording::FinishedFrame() const
{
    const std::int64_t frame = finishedFrame_.load(std::memory_order_acquire);
    if (frame < 0)
        return std::nullopt;
    return frame;
}

int MusicRecording::Read(std::int64_t frame, std::int16_t* stereo, int frames) const
{
    const std::int64_t available = Frames() - frame;
    if (frame < 0 || available <= 0 || frames <= 0)
        return 0;
    // With 1000 frames written, asking for 512 from frame 900 gives 100. The caller gets the rest
    // by asking again once more is written.
    const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(frames, available));
    const ssize_t bytes = pread(file_, stereo, wanted * RecordingHeader::kFrameBytes,
                                static_cast<off_t>(RecordingHeader::kSize + frame * RecordingHeader::kFrameBytes));
    if (bytes <= 0)
        return 0;
    // Only whole frames count; a read that stopped inside a frame leaves that frame for the next
    // call.
    const int read = static_cast<int>(static_cast<std::size_t>(bytes) / RecordingHeader::kFrameBytes);
    SwapOnBigEndian(stereo, 2 * static_cast<std::size_t>(read));
    return read;
}
