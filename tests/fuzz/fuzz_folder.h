#pragma once
// The readers work in the current folder. Each input runs in one private
// folder, made on first use and removed at exit, and then goes back to where
// the fuzzer started, so the paths on its command line and the crash files it
// writes keep their meaning.

#include <filesystem>

#include "temp_folder.h"

class InFuzzFolder {
public:
    InFuzzFolder() : outside_(std::filesystem::current_path()) { std::filesystem::current_path(Folder()); }
    ~InFuzzFolder() { std::filesystem::current_path(outside_); }
    InFuzzFolder(const InFuzzFolder&) = delete;
    InFuzzFolder& operator=(const InFuzzFolder&) = delete;

private:
    static const std::filesystem::path& Folder()
    {
        static const std::filesystem::path path = [] {
            const auto here = std::filesystem::current_path();
            static TempFolder folder;
            std::filesystem::current_path(here);
            return folder.path();
        }();
        return path;
    }

    std::filesystem::path outside_;
};
