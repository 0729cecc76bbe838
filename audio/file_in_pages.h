#pragma once
// A file's bytes read into pages of their own, off the heap, for as long as
// the object lives: a large file read once this way leaves no scraps in the
// heap, and unlike a mapping of the file, one cut short meanwhile cannot
// take the bytes away from under their reader.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class FileInPages {
public:
    explicit FileInPages(const std::string& file);
    ~FileInPages();
    FileInPages(const FileInPages&) = delete;
    FileInPages& operator=(const FileInPages&) = delete;

    // Nothing when the file could not be read whole, an empty one included.
    std::optional<std::string_view> Bytes() const;

private:
    void* pages_ = nullptr;
    std::size_t size_ = 0;
};
