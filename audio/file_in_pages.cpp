/*
 * Copies a file into anonymous pages that the object owns. The constructor takes the file's size,
 * maps that much and fills it, and the destructor unmaps it, which ends any view given by Bytes.
 */
#include "audio/file_in_pages.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/regular_file.h"

namespace {

bool ReadAll(int descriptor, char* into, std::size_t size)
{
    while (size > 0) {
        const ssize_t got = read(descriptor, into, size);
        // A read may bring fewer bytes than asked, so the loop carries on behind them; 0 means the
        // file ended before size bytes, which fails like an error.
        if (got <= 0)
            return false;
        into += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace

FileInPages::FileInPages(const std::string& file)
{
    const ReadableFile in(file);
    if (!in.open())
        return;
    const int descriptor = in.fd();
    struct stat status {};
    if (fstat(descriptor, &status) == 0 && status.st_size > 0) {
        const auto size = static_cast<std::size_t>(status.st_size);
        void* pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pages != MAP_FAILED) {
            if (ReadAll(descriptor, static_cast<char*>(pages), size)) {
                // Set only after a full read, so a non-null pages_ means size_ valid bytes.
                pages_ = pages;
                size_ = size;
            }
            else
                munmap(pages, size);
        }
    }
}

FileInPages::~FileInPages()
{
    if (pages_)
        munmap(pages_, size_);
}

std::optional<std::string_view> FileInPages::Bytes() const
{
    if (!pages_)
        return std::nullopt;
    return std::string_view(static_cast<const char*>(pages_), size_);
}
