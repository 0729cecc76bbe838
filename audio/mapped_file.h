#pragma once
// A file's bytes mapped read-only for as long as the object lives: a large
// file read once this way costs the heap nothing.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class MappedFile {
public:
    explicit MappedFile(const std::string& file);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // Nothing when the file could not be mapped, an empty one included.
    std::optional<std::string_view> Bytes() const;

private:
    void* address_ = nullptr;
    std::size_t size_ = 0;
};
