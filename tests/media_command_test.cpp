/*
 * Feeds command lines to ParseMediaCommand and compares the verb, file, alias and remaining words
 * with those expected, one test per line.
 */
#include <gtest/gtest.h>

#include "audio/media_command.h"

namespace {

struct ParseCase {
    const char* text;
    MediaCommand expected;
};

// GoogleTest finds this by the type of its argument and names a failing case by its command text.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << c.text;
}

class MediaCommandTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(MediaCommandTest, Parses)
{
    const MediaCommand got = ParseMediaCommand(GetParam().text);
    const MediaCommand& want = GetParam().expected;
    EXPECT_EQ(got.verb, want.verb);
    EXPECT_EQ(got.file, want.file);
    EXPECT_EQ(got.alias, want.alias);
    EXPECT_EQ(got.words, want.words);
}

// The last "alias" ends the file name, so a name may contain that word. Verbs and words become
// upper case, while files and aliases keep theirs.
INSTANTIATE_TEST_SUITE_P(
    Cases, MediaCommandTest,
    ::testing::Values(
        ParseCase{"OPEN ./data/sound/menu.mid ALIAS zunboMusic", {"OPEN", "./data/sound/menu.mid", "zunboMusic", {}}},
        ParseCase{"open my alias song.mid alias m", {"OPEN", "my alias song.mid", "m", {}}},
        ParseCase{"OPEN x.mid", {"OPEN", "", "", {}}},
        ParseCase{"OPEN ALIAS m", {"OPEN", "", "m", {}}},
        ParseCase{"status zunboMusic length", {"STATUS", "", "zunboMusic", {"LENGTH"}}},
        ParseCase{"SET  m   time format Milliseconds", {"SET", "", "m", {"TIME", "FORMAT", "MILLISECONDS"}}},
        ParseCase{"PLAY", {"PLAY", "", "", {}}},
        ParseCase{"   ", {"", "", "", {}}}));

} // namespace
