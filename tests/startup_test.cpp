#include <gtest/gtest.h>

#include <filesystem>

#include "app/globals.h"
#include "files/data_folder.h"
#include "recording_media_device.h"
#include "temp_folder.h"

namespace {

class StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directory("data");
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

// Init as CreateGlobals runs it, with the music on a recording device.
std::shared_ptr<RecordingMediaDevice> InitWithRecordingDevice()
{
    auto device = std::make_shared<RecordingMediaDevice>();
    gGlobals = std::make_unique<clsGlobals>(device);
    EXPECT_TRUE(gGlobals->Init(nullptr));
    return device;
}

TEST_F(StartupTest, WithMusicOnTheMenuMusicStarts)
{
    auto device = InitWithRecordingDevice();
    ASSERT_FALSE(device->commands.empty());
    EXPECT_EQ(device->commands.front(), "OPEN ./data/sound/menu.mid ALIAS zunboMusic");
    // The same player from then on: playing already, it sends nothing more.
    device->commands.clear();
    gGlobals->Music().PlayMusic(DataFile(kMenuMusic));
    EXPECT_TRUE(device->commands.empty());
}

TEST_F(StartupTest, WithMusicOffNothingIsSentAndThePlayerComesAtFirstUse)
{
    WriteFile("program.ini", "Sound=0\r\nMusic=0\r\n");
    auto device = InitWithRecordingDevice();
    EXPECT_TRUE(device->commands.empty());
    gGlobals->Music().RepeatMusic();
    EXPECT_TRUE(device->commands.empty());
}

TEST_F(StartupTest, ReleasingTheGlobalsStopsTheMusic)
{
    auto device = InitWithRecordingDevice();
    device->commands.clear();
    gGlobals.reset();
    EXPECT_EQ(device->commands, (std::vector<std::string>{"STOP zunboMusic", "CLOSE zunboMusic"}));
}

} // namespace
