#include <gtest/gtest.h>

#include "app/globals.h"
#include "temp_folder.h"

namespace {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gRandomMoves = 0;
        gIndex = {};
    }
    void TearDown() override { gGlobals.reset(); }
    TempFolder folder_;
};

TEST_F(StartupTest, WithoutASettingsFileMusicAndSoundAreOn)
{
    auto* const window = reinterpret_cast<Form1*>(0x1234);
    EXPECT_TRUE(CreateGlobals(window));
    ASSERT_TRUE(gGlobals);
    EXPECT_EQ(gGlobals->fMainForm, window);
    EXPECT_TRUE(gGlobals->fPlayMusic);
    EXPECT_TRUE(gGlobals->fPlaySound);
}

TEST_F(StartupTest, TheSettingsFileOverridesTheSwitches)
{
    WriteFile("program.ini", "Sound=0\r\nMusic=0\r\nRandomMoves=3\r\nIndex7=13\r\n");
    EXPECT_TRUE(CreateGlobals(nullptr));
    EXPECT_FALSE(gGlobals->fPlayMusic);
    EXPECT_FALSE(gGlobals->fPlaySound);
    EXPECT_EQ(gRandomMoves, 3);
    EXPECT_EQ(gIndex[7], 13);
}

} // namespace
