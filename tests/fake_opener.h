#pragma once
// A stand-in for the desktop's URL opener, first on PATH while it lives.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "temp_folder.h"

// Puts a stand-in for the desktop's URL opener first on PATH; it writes one
// line per start: its argument count, then each argument between brackets.
class FakeOpener {
public:
    explicit FakeOpener(const std::filesystem::path& folder) : log_(folder / "opened.log")
    {
        const auto bin = folder / "bin";
        std::filesystem::create_directory(bin);
        WriteFile(bin / "xdg-open",
                  "#!/bin/sh\n{ printf '%s' \"$#\"; for a in \"$@\"; do printf ' [%s]' \"$a\"; done; echo; } >> '" +
                      log_.string() + "'\n");
        std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
        previousPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", (bin.string() + ":" + previousPath_).c_str(), 1);
    }
    ~FakeOpener() { setenv("PATH", previousPath_.c_str(), 1); }

    // The log once it holds the given number of lines, or what it has after 10 s.
    std::string WaitForLines(int lines) const
    {
        std::string text;
        for (int tries = 0; tries < 200; ++tries) {
            text = ReadFile(log_);
            if (std::count(text.begin(), text.end(), '\n') >= lines)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return text;
    }

private:
    std::filesystem::path log_;
    std::string previousPath_;
};
