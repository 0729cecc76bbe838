// Any bytes as a picture's header: the reading must neither crash nor hang,
// and what a JPEG's decoder is said to keep must be whole blocks of
// coefficients, none for what is no JPEG. A WebP's or a TIFF's layout is
// found only in what begins as one, with sides an int holds and its reader
// holding no less than nothing, and a WebP's the whole file; a BMP's and an
// icon's alike.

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
    // Inputs here are far shorter than the longest header read, and only
    // one of four bytes a segment or more holds too many.
    if (!kept && size <= 4 * static_cast<std::size_t>(kMostJpegSegments))
        Fail("a short file was taken for an endless header or one of many segments");
    if (*kept < 0 || *kept % 128 != 0)
        Fail("kept bytes that are no whole blocks: " + std::to_string(*kept));
    if (*kept != 0 && !file.starts_with("\xFF\xD8"))
        Fail("what is no JPEG was said to keep bytes");

    const auto fileSize = static_cast<std::int64_t>(size);
    const auto sane = [](const HeaderLayout& layout) {
        constexpr std::int64_t kMostSide = 0x7FFFFFFF;
        return layout.width >= 0 && layout.width <= kMostSide && layout.height >= 0 && layout.height <= kMostSide &&
               layout.heldBytes >= 0;
    };
    if (const std::optional<HeaderLayout> webp = WebpLayout(source, fileSize)) {
        if (!file.starts_with("RIFF") || !sane(*webp) || webp->heldBytes < fileSize)
            Fail("a WebP layout out of bounds, or of what is no WebP");
    }
    if (const std::optional<HeaderLayout> tiff = TiffLayout(source, fileSize)) {
        if (!(file.starts_with("II") || file.starts_with("MM")) || !sane(*tiff))
            Fail("a TIFF layout out of bounds, or of what is no TIFF");
    }
    if (const std::optional<HeaderLayout> bmp = BmpLayout(source)) {
        if (!file.starts_with("BM") || !sane(*bmp) || bmp->leastFileBytes < 0)
            Fail("a BMP layout out of bounds, or of what is no BMP");
    }
    if (const std::optional<HeaderLayout> icon = IconLayout(source, fileSize)) {
        if (!file.starts_with(std::string_view("\0\0", 2)) || !sane(*icon))
            Fail("an icon's layout out of bounds, or of what is no icon");
    }
    return 0;
}
