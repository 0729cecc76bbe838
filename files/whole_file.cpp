#include "files/whole_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <vector>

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

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> LinkTarget(const std::string& link)
{
    std::vector<char> target(PATH_MAX);
    const ssize_t length = readlink(link.c_str(), target.data(), target.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
        return std::nullopt;
    const std::string text(target.data(), static_cast<std::size_t>(length));
    return text.front() == '/' ? text : FolderOf(link) + "/" + text;
}

bool IsOwnFolder(const std::string& path)
{
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid();
}

// The file a save of path may write: path itself where it is no link, else
// where the player's own links lead, as LinkPolicy::kFollowOwn allows.
std::optional<std::string> FollowOwnLinks(std::string path)
{
    // As many links as the system itself follows.
    constexpr int kMostLinks = 40;
    bool followed = false;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT)
                return std::nullopt;
            // A dangling link makes its target only in a folder of the
            // player's own.
            return !followed || IsOwnFolder(FolderOf(path)) ? std::optional(path) : std::nullopt;
        }
        if (!S_ISLNK(status.st_mode))
            return path;
        if (status.st_uid != geteuid())
            return std::nullopt;
        const std::optional<std::string> target = LinkTarget(path);
        if (!target)
            return std::nullopt;
        path = *target;
        followed = true;
    }
    return std::nullopt;
}

// An existing file that this process may not write: read-only by its
// owner's choice, or on a read-only disk.
bool IsLockedDown(const std::string& path)
{
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT;
}

// The old way, for a folder that takes no draft: empty the regular file at
// path and write it. A failure half-way leaves what was written.
bool RewriteInPlace(const std::string& path, std::string_view text)
{
    const int fd = open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || ftruncate(fd, 0) != 0) {
        close(fd);
        return false;
    }
    return WriteAndClose(fd, text);
}

// Six random lowercase letters and digits: one case only, so that names stay
// apart on a disk that ignores case. Where the kernel has no random bytes to
// give yet, the clock and a count stand in; a name taken is tried again.
std::string RandomLetters()
{
    constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6];
    if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        static std::atomic<std::uint64_t> count{0};
        std::uint64_t mixed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                              (++count * 0x9E3779B97F4A7C15u);
        for (unsigned char& byte : bytes) {
            byte = static_cast<unsigned char>(mixed);
            mixed >>= 8;
        }
    }
    std::string letters;
    for (const unsigned char byte : bytes)
        letters.push_back(kLetters[byte % (sizeof kLetters - 1)]);
    return letters;
}

// Makes a new draft beside file, at a name no file has yet: the file's name,
// ".new-" and random letters. The descriptor, or -1 with errno set.
int OpenDraft(const std::string& file, std::string& draft)
{
    constexpr int kTries = 100;
    for (int tries = 0; tries < kTries; ++tries) {
        draft = file + ".new-" + RandomLetters();
        const int fd = open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes file, which is a regular file, a link to replace, or nothing yet.
bool WriteOver(const std::string& file, std::string_view text)
{
    struct stat previous {};
    const bool exists = lstat(file.c_str(), &previous) == 0;
    const bool regular = exists && S_ISREG(previous.st_mode);
    if (exists && !regular && !S_ISLNK(previous.st_mode))
        return false;
    if (regular && IsLockedDown(file))
        return false;

    // Not forced to the disk: the settings are saved several times a second
    // while a new game shuffles, and waiting for the disk would slow it. The
    // draft is made anew at a name of its own, so whatever else lies beside
    // the file, planted or the player's, is never written or deleted.
    std::string draft;
    const int fd = OpenDraft(file, draft);
    if (fd < 0) {
        // A folder the player may not write, around a file they may.
        const bool folderRefused = errno == EACCES || errno == EPERM;
        return folderRefused && regular && RewriteInPlace(file, text);
    }
    if (regular)
        fchmod(fd, previous.st_mode & 07777);
    if (WriteAndClose(fd, text) && std::rename(draft.c_str(), file.c_str()) == 0)
        return true;
    unlink(draft.c_str());
    return false;
}

} // namespace

bool WriteWholeFile(const std::string& path, std::string_view text, LinkPolicy links)
{
    if (links == LinkPolicy::kReplace)
        return WriteOver(path, text);
    const std::optional<std::string> file = FollowOwnLinks(path);
    return file && WriteOver(*file, text);
}
