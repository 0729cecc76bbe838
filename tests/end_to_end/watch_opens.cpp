// Tells each time a file is opened, by any process, for as long as it runs:
// the tests hold one on a file the game must not read in a normal run.
// Prints "watching" once the watch is set, then "opened" for each open.
//   watch_opens FILE

#include <sys/inotify.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: watch_opens FILE\n");
        return 2;
    }
    // Gone with the script that started it, even one killed on a timeout.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int fd = inotify_init1(IN_CLOEXEC);
    if (fd < 0 || inotify_add_watch(fd, argv[1], IN_OPEN) < 0) {
        std::perror("watch_opens");
        return 1;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::printf("watching\n");
    alignas(inotify_event) char events[4096];
    for (;;) {
        const ssize_t got = read(fd, events, sizeof events);
        if (got <= 0)
            return 1;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->mask & IN_OPEN)
                std::printf("opened\n");
            // The file was deleted or its file system unmounted: nothing
            // more to see, and the test must not take that for no opens.
            if (event->mask & IN_IGNORED) {
                std::printf("watch lost\n");
                return 1;
            }
            at += sizeof(inotify_event) + event->len;
        }
    }
}
