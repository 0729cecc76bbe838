#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Writes all of text to fd; false when any write fails.
bool WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes text to the descriptor and closes it; false when either fails.
bool WriteAndClose(int fd, std::string_view text)
{
    const bool written = WriteAll(fd, text);
    return close(fd) == 0 && written;
}

// The file a path names once its symbolic links are followed. A link to a
// file that does not exist yet stays as it is: writing through it creates
// the target.
std::string FollowLinks(const std::string& path)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(realpath(path.c_str(), nullptr), &std::free);
    return resolved ? std::string(resolved.get()) : path;
}

bool IsLink(const std::string& path)
{
    struct stat status{};
    return lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// An existing file that this process may not write: read-only by its
// owner's choice, or on a read-only disk.
bool IsLockedDown(const std::string& path)
{
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT;
}

// The old way, for a folder that takes no draft: empty the file and write
// it. A failure half-way leaves what was written.
bool RewriteInPlace(const std::string& path, std::string_view text)
{
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    return fd >= 0 && WriteAndClose(fd, text);
}

} // namespace

bool WriteWholeFile(const std::string& path, std::string_view text)
{
    const std::string file = FollowLinks(path);
    if (IsLockedDown(file))
        return false;
    // A dangling link is written through, which creates its target.
    if (IsLink(file))
        return RewriteInPlace(file, text);

    // Not forced to the disk: the settings are saved several times a second
    // while a new game shuffles, and waiting for the disk would slow it.
    const std::string draft = file + ".new";
    const int fd = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        // A folder the player may not write, around a file they may.
        const bool folderRefused = errno == EACCES || errno == EPERM;
        return folderRefused && RewriteInPlace(file, text);
    }
    struct stat previous{};
    if (stat(file.c_str(), &previous) == 0 && S_ISREG(previous.st_mode))
        fchmod(fd, previous.st_mode & 07777);
    if (WriteAndClose(fd, text) && std::rename(draft.c_str(), file.c_str()) == 0)
        return true;
    unlink(draft.c_str());
    return false;
}
