#pragma once
// Counts the saves of the settings file in a folder from the moment it is
// made: each save puts a whole new "program.ini" in place, by a rename over
// the old file or, when there is none, by linking the new one in; the kernel
// reports either as one event.

#include <filesystem>
#include <string>

#include <sys/inotify.h>
#include <unistd.h>

class SaveCounter {
public:
    explicit SaveCounter(const std::filesystem::path& folder)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          watch_(inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CREATE))
    {
    }
    ~SaveCounter() { close(fd_); }
    SaveCounter(const SaveCounter&) = delete;
    SaveCounter& operator=(const SaveCounter&) = delete;

    bool Watching() const { return fd_ >= 0 && watch_ >= 0; }

    // Saves since the last call (or since the counter was made).
    int Saves()
    {
        int saves = 0;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t length = read(fd_, buffer, sizeof buffer);
            if (length <= 0)
                return saves;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && std::string(event->name) == "program.ini")
                    ++saves;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int fd_;
    int watch_;
};
