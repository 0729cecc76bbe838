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

std::optional<std::string> ReadRegularFileStart(const std::string& path, std::size_t maxBytes)
{
    const ReadableFile file(path);
    if (!file.open())
        return std::nullopt;
    // Read to the end rather than trusting the size: a file may grow or
    // shrink while it is read.
    std::string bytes;
    char chunk[16 * 1024];
    while (bytes.size() < maxBytes) {
        const ssize_t got = read(file.fd(), chunk, std::min(sizeof chunk, maxBytes - bytes.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            break;
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t maxBytes)
{
    // One byte past the limit tells a file that is too long.
    std::optional<std::string> bytes = ReadRegularFileStart(path, maxBytes + 1);
    if (bytes && bytes->size() > maxBytes)
        return std::nullopt;
    return bytes;
}
