/*
 * Checks what CreateGlobals leaves in the globals and which music commands it causes. Tests that
 * need settings write program.ini before the call, since the values must be in force when it
 * returns. The commands pile up in device_ in the order sent, so a test clears them to see only
 * what a later step adds.
 */
#include <gtest/gtest.h>

#include "app/globals.h"
#include "board/arrangement.h"
#include "files/data_folder.h"
#include "running_game.h"

namespace {

class StartupTest : public RunningGame {};

TEST_F(StartupTest, WithoutASettingsFileMusicAndSoundAreOn)
{
    // A made-up address: the test compares the pointer and never reads through it.
    auto* const window = reinterpret_cast<Form1*>(0x1234);
    EXPECT_TRUE(CreateGlobals(window, device_));
    ASSERT_TRUE(gGlobals);
    EXPECT_EQ(gGlobals->fMainForm, window);
    EXPECT_TRUE(gGlobals->fPlayMusic);
    EXPECT_TRUE(gGlobals->fPlaySound);
}

TEST_F(StartupTest, TheSettingsFileOverridesTheSwitches)
{
    WriteFile("program.ini", "Sound=0\r\nMusic=0\r\nRandomMoves=3\r\nIndex7=13\r\n");
    EXPECT_TRUE(CreateGlobals(nullptr, device_));
    EXPECT_FALSE(gGlobals->fPlayMusic);
    EXPECT_FALSE(gGlobals->fPlaySound);
    EXPECT_EQ(gRandomMoves, 3);
    EXPECT_EQ(gIndex[7], 13);
}

TEST_F(StartupTest, WithMusicOnTheMenuMusicStarts)
{
    EXPECT_TRUE(CreateGlobals(nullptr, device_));
    // Stops the test here if nothing was sent, as front() of an empty vector is undefined.
    ASSERT_FALSE(device_->commands.empty());
    EXPECT_EQ(device_->commands.front(), "OPEN ./data/sound/menu.mid ALIAS zunboMusic");
    // The same player from then on: playing already, it sends nothing more.
    device_->commands.clear();
    gGlobals->Music().PlayMusic(DataFile(kMenuMusic));
    EXPECT_TRUE(device_->commands.empty());
}

TEST_F(StartupTest, WithMusicOffNothingIsSentAndThePlayerComesAtFirstUse)
{
    WriteFile("program.ini", "Sound=0\r\nMusic=0\r\n");
    EXPECT_TRUE(CreateGlobals(nullptr, device_));
    EXPECT_TRUE(device_->commands.empty());
    gGlobals->Music().RepeatMusic();
    EXPECT_TRUE(device_->commands.empty());
}

TEST_F(StartupTest, ReleasingTheGlobalsStopsTheMusic)
{
    EXPECT_TRUE(CreateGlobals(nullptr, device_));
    device_->commands.clear();
    gGlobals.reset();
    // Comparing the whole list also fixes the order, stop before close, and rules out further
    // commands.
    EXPECT_EQ(device_->commands, (std::vector<std::string>{"STOP zunboMusic", "CLOSE zunboMusic"}));
}

} // namespace
