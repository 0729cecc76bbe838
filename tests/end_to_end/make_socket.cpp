// Leaves a Unix socket at the path given, as a program that crashed while
// listening would: the tests plant one where the game expects a file.
//   make_socket PATH

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (argc != 2 || std::strlen(argv[1]) >= sizeof address.sun_path) {
        std::fprintf(stderr, "usage: make_socket PATH (under %zu bytes)\n", sizeof address.sun_path);
        return 2;
    }
    std::strcpy(address.sun_path, argv[1]);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::perror("make_socket");
        return 1;
    }
    close(fd);
    return 0;
}
