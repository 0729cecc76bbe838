// Any bytes as a picture's header: the reading must neither crash nor hang,
// and what a JPEG's decoder is said to keep must be whole blocks of
// coefficients, none for what is no JPEG.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>

#include "files/picture_header.h"

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::cerr << "picture_header_fuzz: " << what << "\n";
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    IsInterlacedPng(file);
    const ByteSource source = [file](std::int64_t offset, std::size_t wanted) {
        if (offset < 0)
            Fail("a read before the start of the file");
        if (static_cast<std::size_t>(offset) >= file.size())
            return std::string();
        return std::string(file.substr(static_cast<std::size_t>(offset), wanted));
    };
    const std::optional<std::int64_t> kept = JpegCoefficientBytes(source);
    // Inputs here are far shorter than the longest header read.
    if (!kept)
        Fail("a short file was taken for an endless header");
    if (*kept < 0 || *kept % 128 != 0)
        Fail("kept bytes that are no whole blocks: " + std::to_string(*kept));
    if (*kept != 0 && !file.starts_with("\xFF\xD8"))
        Fail("what is no JPEG was said to keep bytes");
    return 0;
}
