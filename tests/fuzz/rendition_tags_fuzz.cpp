// Any bytes as a rendition's comments, one to a line: reading its tags must
// neither crash nor hang, and tags it reads must be in range and written
// back as comments that read the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "audio/rendition_tags.h"

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::cerr << "rendition_tags_fuzz: " << what << "\n";
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> comments;
    for (std::size_t start = 0; start <= bytes.size();) {
        const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
        comments.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    const auto tags = RenditionTags::Read(comments);
    if (!tags)
        return 0;
    if (tags->endFrame <= 0 || tags->endFrame > tags->frames || tags->peak <= 0 || tags->peak > 32767)
        Fail("tags out of range");
    const std::vector<std::string> written = tags->Comments();
    const auto again = RenditionTags::Read(std::vector<std::string_view>(written.begin(), written.end()));
    if (!again || !(*again == *tags))
        Fail("tags written back read otherwise");
    return 0;
}
