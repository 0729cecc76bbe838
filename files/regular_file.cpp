#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

ReadableFile::ReadableFile(const std::string& path)
{
    // O_NONBLOCK keeps a pipe with no writer from holding the open; O_NOCTTY
    // keeps a terminal from becoming the game's.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat status {};
    // Reads of a regular file never wait on a writer; the flag is dropped so
    // that readers need not expect EAGAIN.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || fcntl(fd, F_SETFL, 0) != 0) {
        close(fd);
        return;
    }
    fd_ = fd;
}

ReadableFile::~ReadableFile()
{
    if (fd_ >= 0)
        close(fd_);
}

int ReadableFile::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

namespace {

// Up to maxBytes of the file at path; more than that is too long.
std::optional<std::string> ReadUpTo(const std::string& path, std::size_t maxBytes, bool& tooLong)
{
    tooLong = false;
    const ReadableFile file(path);
    if (!file.open())
        return std::nullopt;
    // Read to the end rather than trusting the size: a file may grow or
    // shrink while it is read.
    std::string bytes;
    char chunk[16 * 1024];
    for (;;) {
        const std::size_t room = maxBytes - bytes.size();
        // One byte past the limit tells a file that is too long.
        const ssize_t got = read(file.fd(), chunk, std::min(sizeof chunk, room + 1));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return bytes;
        const auto size = static_cast<std::size_t>(got);
        bytes.append(chunk, std::min(size, room));
        if (size > room) {
            tooLong = true;
            return bytes;
        }
    }
}

} // namespace

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes)
{
    bool tooLong = false;
    std::optional<std::string> bytes = ReadUpTo(path, maxBytes, tooLong);
    if (tooLong)
        return std::nullopt;
    return bytes;
}

std::optional<std::string> ReadRegularFileStart(const std::string& path, std::size_t maxBytes)
{
    bool tooLong = false;
    return ReadUpTo(path, maxBytes, tooLong);
}
