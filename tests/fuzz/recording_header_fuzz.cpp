// Any bytes as a music recording file: reading its header must neither
// crash nor overflow; a header it takes must account for the file's every
// byte and write back as it was read.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "audio/recording_header.h"

namespace {

[[noreturn]] void Fail(const char* what)
{
    std::cerr << "recording_header_fuzz: " << what << "\n";
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto header = RecordingHeader::Read(bytes.substr(0, RecordingHeader::kSize), size);
    if (!header)
        return 0;
    if (RecordingHeader::kSize + header->frames * RecordingHeader::kFrameBytes != size)
        Fail("the frames do not fill the file");
    if (header->finishedFrame > header->frames)
        Fail("finished after its last frame");
    if (header->Bytes() != bytes.substr(0, RecordingHeader::kSize))
        Fail("the header does not write back as it was read");
    return 0;
}
