#pragma once
// Opening a file the game reads without ever waiting on it. Any name may
// hold a named pipe, a device, a socket or a folder, planted or by mistake;
// opening a pipe for reading waits for a writer, and a device may never end.
// So the open is non-blocking, and anything but a regular file counts as no
// file at all, as a missing one does.

#include <cstddef>
#include <optional>
#include <string>

// A descriptor open for reading, closed with the object.
class ReadableFile {
public:
    // The regular file at path, its links followed; not open() where there
    // is none, it cannot be read, or it is anything but a regular file.
    explicit ReadableFile(const std::string& path);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    bool open() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // Hands the descriptor over to whoever closes it from now on.
    int release();

private:
    int fd_ = -1;
};

// The bytes of the regular file at path, or nothing where ReadableFile finds
// none, a read fails, or it holds more than maxBytes.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes);

// Like ReadRegularFile, but a longer file gives its first maxBytes: for a
// text whose reader needs only its start.
std::optional<std::string> ReadRegularFileStart(const std::string& path, std::size_t maxBytes);
