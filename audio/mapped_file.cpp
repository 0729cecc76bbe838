/*
 * Maps a regular file read-only and offers its bytes as a view, valid while the object lives. If
 * any step fails, address_ stays null and Bytes gives nothing.
 */
#include "audio/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

MappedFile::MappedFile(const std::string& file)
{
    const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    struct stat status {};
    // An empty file is left out here because mmap refuses a length of 0.
    if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        void* address = mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ, MAP_PRIVATE, descriptor, 0);
        if (address != MAP_FAILED) {
            address_ = address;
            size_ = static_cast<std::size_t>(status.st_size);
        }
    }
    // A mapping outlasts its descriptor, so this suits success and failure alike.
    close(descriptor);
}

MappedFile::~MappedFile()
{
    if (address_)
        munmap(address_, size_);
}

std::optional<std::string_view> MappedFile::Bytes() const
{
    if (!address_)
        return std::nullopt;
    return std::string_view(static_cast<const char*>(address_), size_);
}
