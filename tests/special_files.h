#pragma once
// Things that are not regular files, made at a name where the game expects
// one: what a careless or hostile hand may leave in the game's folders.

#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

enum class Special { kPipe, kSocket, kFolder, kDevice, kLinkToDevice };

inline const char* NameOf(Special kind)
{
    switch (kind) {
    case Special::kPipe: return "a named pipe";
    case Special::kSocket: return "a socket";
    case Special::kFolder: return "a folder";
    case Special::kDevice: return "a character device";
    case Special::kLinkToDevice: return "a link to /dev/zero";
    }
    return "";
}

inline const std::vector<Special> kEverySpecial = {Special::kPipe, Special::kSocket, Special::kFolder,
                                                   Special::kDevice, Special::kLinkToDevice};

// Makes kind at path; false where this user may not (a device needs root).
inline bool MakeSpecial(Special kind, const std::string& path)
{
    switch (kind) {
    case Special::kPipe:
        return mkfifo(path.c_str(), 0666) == 0;
    case Special::kSocket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (path.size() >= sizeof address.sun_path)
            return false;
        std::strcpy(address.sun_path, path.c_str());
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        if (fd >= 0)
            close(fd);
        return bound;
    }
    case Special::kFolder:
        return mkdir(path.c_str(), 0777) == 0;
    case Special::kDevice:
        // The same device as /dev/zero: reads of it never end.
        return mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
    case Special::kLinkToDevice:
        return symlink("/dev/zero", path.c_str()) == 0;
    }
    return false;
}
