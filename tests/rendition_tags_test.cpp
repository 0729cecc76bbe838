// A rendition's tags: written as comments and read back, and refused where
// one is missing, doubled, malformed or out of range.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "audio/rendition_tags.h"

namespace {

// The valid set that each broken case alters in one place. Its end frame, 2,100,000, lies within
// its 2,200,000 frames.
const RenditionTags kTags{0x0123456789abcdefu, 2'100'000, 2'200'000, 4000};

std::optional<RenditionTags> ReadAll(const std::vector<std::string>& comments)
{
    // The views borrow from comments, which outlives the call.
    return RenditionTags::Read(std::vector<std::string_view>(comments.begin(), comments.end()));
}

TEST(RenditionTagsTest, WrittenTagsReadBackAmongOtherComments)
{
    std::vector<std::string> comments = kTags.Comments();
    // Moves the piece tag from index 0 to 1, which is why comments[1] is the one replaced below.
    comments.insert(comments.begin(), "TITLE=Menu music");
    comments.push_back("no equals sign");
    EXPECT_EQ(ReadAll(comments), kTags);
    // Names are read in any case, as Vorbis comments are.
    comments[1] = "swivlet_piece=0123456789abcdef";
    EXPECT_EQ(ReadAll(comments), kTags);
}

struct BrokenCase {
    const char* name;
    // Replaces comment index with text; an empty text drops it.
    int index;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show a failing parameter by
// name instead of as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out)
{
    *out << c.name;
}

class RenditionTagsBrokenTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(RenditionTagsBrokenTest, IsNoRendition)
{
    // The indexes in the cases rely on the order Comments() writes: piece, end frame, frames,
    // peak.
    std::vector<std::string> comments = kTags.Comments();
    if (GetParam().text[0] == '\0')
        comments.erase(comments.begin() + GetParam().index);
    else
        comments[GetParam().index] = GetParam().text;
    EXPECT_EQ(ReadAll(comments), std::nullopt);
}

// The range cases sit just outside their limits: end frame 2200001 is one more than the 2200000
// frames, and peak 32768 is one more than a 16-bit sample's 32767. The overflowing end has twenty
// nines, more than even an unsigned 64-bit integer holds. PieceShort has fifteen hex digits where
// the written tag has sixteen. The names become part of the test names, so they must be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenditionTagsBrokenTest,
    ::testing::Values(BrokenCase{"PieceMissing", 0, ""}, BrokenCase{"EndMissing", 1, ""},
                      BrokenCase{"FramesMissing", 2, ""}, BrokenCase{"PeakMissing", 3, ""},
                      BrokenCase{"PieceTwice", 1, "SWIVLET_PIECE=0123456789abcdef"},
                      BrokenCase{"PieceShort", 0, "SWIVLET_PIECE=123456789abcdef"},
                      BrokenCase{"PieceNotHex", 0, "SWIVLET_PIECE=0123456789abcdeg"},
                      BrokenCase{"EndAtZero", 1, "SWIVLET_END_FRAME=0"},
                      BrokenCase{"EndPastThePass", 1, "SWIVLET_END_FRAME=2200001"},
                      BrokenCase{"EndNegative", 1, "SWIVLET_END_FRAME=-5"},
                      BrokenCase{"EndWithSpace", 1, "SWIVLET_END_FRAME= 2100000"},
                      BrokenCase{"EndOverflowing", 1, "SWIVLET_END_FRAME=99999999999999999999"},
                      BrokenCase{"PeakAboveASample", 3, "SWIVLET_PEAK=32768"},
                      BrokenCase{"PeakZero", 3, "SWIVLET_PEAK=0"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
