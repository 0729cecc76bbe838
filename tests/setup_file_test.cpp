/*
 * Pins down how ReadIniString parses an INI file, what it returns when nothing matches, and where
 * SetupFilePath points. The parsing tests write setup.ini first and then look keys up through the
 * fixture's Read, which uses the same relative name.
 */
#include <gtest/gtest.h>

#include "files/setup_file.h"
#include "temp_folder.h"

namespace {

class SetupFileTest : public ::testing::Test {
protected:
    // DEFAULT marks a key that was not found, which keeps it apart from the empty string returned
    // for a key present without a value.
    std::string Read(const std::string& section, const std::string& key)
    {
        return ReadIniString(section, key, "DEFAULT", "setup.ini");
    }
    TempFolder folder_;
};

TEST_F(SetupFileTest, FollowsTheUsualIniRules)
{
    WriteFile("setup.ini",
              "; a comment\r\n"
              "id=outside any section\r\n"
              "[Common]\r\n"
              "ID = abc def \r\n"
              ";quoted=no\r\n"
              "[ images ]\n"
              "i0=\"  Sunset, with quotes  \"\n"
              "i1='single'\n"
              "i2=\"mismatched'\n"
              "i3=\n"
              "noequals\n"
              "i4=a=b\n");

    EXPECT_EQ(Read("common", "id"), "abc def");
    EXPECT_EQ(Read("COMMON", "Id"), "abc def");
    EXPECT_EQ(Read("Common", "quoted"), "DEFAULT") << "comment line";
    // Matching quotes keep the outer spaces that an unquoted value such as ID loses.
    EXPECT_EQ(Read("Images", "i0"), "  Sunset, with quotes  ");
    EXPECT_EQ(Read("Images", "i1"), "single");
    EXPECT_EQ(Read("Images", "i2"), "\"mismatched'");
    EXPECT_EQ(Read("Images", "i3"), "") << "present but empty";
    EXPECT_EQ(Read("Images", "i4"), "a=b");
    EXPECT_EQ(Read("Images", "id"), "DEFAULT") << "keys belong to their section";
    EXPECT_EQ(Read("Images", "noequals"), "DEFAULT");
    EXPECT_EQ(Read("Missing", "id"), "DEFAULT");
}

TEST_F(SetupFileTest, MissingFileGivesTheDefault)
{
    EXPECT_EQ(ReadIniString("Common", "id", "Unknown", "no-such-file.ini"), "Unknown");
}

TEST_F(SetupFileTest, LongValuesAreCutTo511Characters)
{
    const std::string value(700, 'v');
    WriteFile("setup.ini", "[Common]\r\nid=" + value + "\r\n");
    EXPECT_EQ(Read("Common", "id"), value.substr(0, 511));
    // The fallback is cut like a stored value: 700 characters in, 511 out.
    EXPECT_EQ(ReadIniString("Common", "other", value, "setup.ini"), value.substr(0, 511));
}

TEST(SetupFilePath, IsTheDataFolderBesideTheProgram)
{
    const std::string folder = ExecutableFolder();
    // Ties the test to a program file named core_tests; renaming that target breaks this line.
    EXPECT_TRUE(std::filesystem::exists(folder + "/core_tests")) << folder;
    EXPECT_EQ(SetupFilePath(), folder + "/data/setup.ini");
}

} // namespace
