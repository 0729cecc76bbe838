// What needs SDL's own output: SDL writes what it would play to a file, in
// real time, so these need no sound card. The music and sounds themselves
// are tested over a driven output (audio_device_test.cpp).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <signal.h>

#include "app/globals.h"
#include "audio/audio_output.h"
#include "audio/music_player.h"
#include "audio/system_media_device.h"
#include "sample_peak.h"
#include "temp_folder.h"
#include "test_pieces.h"

namespace {

using namespace std::chrono_literals;

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output_.c_str(), 1);
        WriteFile("short.mid", HalfSecondPiece());
    }

    std::uintmax_t Written() const
    {
        std::error_code error;
        const auto size = std::filesystem::file_size(output_, error);
        return error ? 0 : size;
    }

    // Waits until the output file has stopped growing for a while: the
    // output rests. False if it goes on growing.
    bool Rests() const
    {
        const auto quietFor = 300ms;
        auto unchangedSince = std::chrono::steady_clock::now();
        const auto end = unchangedSince + 30s;
        for (auto last = Written(); std::chrono::steady_clock::now() < end;) {
            std::this_thread::sleep_for(20ms);
            const auto now = Written();
            if (now != last) {
                last = now;
                unchangedSince = std::chrono::steady_clock::now();
            }
            else if (std::chrono::steady_clock::now() - unchangedSince >= quietFor && now > 0)
                return true;
        }
        return false;
    }

    // Waits until something louder than silence is written.
    bool Sounds() const
    {
        for (auto end = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < end;
             std::this_thread::sleep_for(20ms))
            if (SamplePeak(ReadFile(output_)) > 100)
                return true;
        return false;
    }

    TempFolder folder_;
    const std::filesystem::path output_ = folder_.path() / "output.raw";
    std::unique_ptr<SystemMediaDevice> device_ = std::make_unique<SystemMediaDevice>();
};

// Some seconds after the last sound the output rests, writing nothing, and
// the next sound, or a piece played, wakes it: SDL begins its file anew.
struct WakeCase {
    const char* name;
    bool music;
};

void PrintTo(const WakeCase& c, std::ostream* out)
{
    *out << c.name;
}

class AudioRestTest : public AudioOutputTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(AudioRestTest, AQuietOutputRestsAndWakesForWhatComesNext)
{
    char reply[64];
    if (GetParam().music) {
        EXPECT_EQ(device_->SendCommand("OPEN short.mid ALIAS m", reply, sizeof reply), 0);
    }
    EXPECT_TRUE(device_->PlaySound("missing.wav", SND_ASYNC));
    ASSERT_TRUE(Rests());
    const auto rested = Written();
    // Rested for some seconds of sound: the chime and the quiet after it.
    EXPECT_GE(rested, static_cast<std::uintmax_t>(AudioOutput::kRestAfterSeconds * AudioOutput::kSampleRate * 4));

    if (GetParam().music)
        EXPECT_EQ(device_->SendCommand("PLAY m", reply, sizeof reply), 0);
    else
        EXPECT_TRUE(device_->PlaySound("missing.wav", SND_ASYNC));
    EXPECT_TRUE(Sounds());
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioRestTest,
                         ::testing::Values(WakeCase{"BySound", false}, WakeCase{"ByMusic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioOutputTest, OpeningTheOutputLeavesInterruptAndTerminateAlone)
{
    EXPECT_TRUE(device_->PlaySound("missing.wav", SND_ASYNC));
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
}

TEST_F(AudioOutputTest, WithoutAnOutputTheGameRunsOnInSilence)
{
    setenv("SDL_AUDIODRIVER", "no-such-output", 1);
    clsMusic music(*device_);
    music.PlayMusic("short.mid");
    music.RepeatMusic();
    music.Sound("missing.wav");
    char reply[64];
    EXPECT_NE(device_->SendCommand("STATUS zunboMusic LENGTH", reply, sizeof reply), 0);
    EXPECT_FALSE(device_->PlaySound("missing.wav", SND_ASYNC));
}

// The game releases its globals at the end of main; if it did not, static
// destruction would stop the music, close the device and its output, and
// the process must still end cleanly.
TEST(AudioShutdownTest, MusicStillPlayingAtStaticDestructionEndsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder.path() / "output.raw").c_str(), 1);
    std::filesystem::create_directories("data/sound");
    for (const char* file : {"menu.mid", "menu.ogg"})
        std::filesystem::copy_file(std::string(SWIVLET_BUILD_DATA "/sound/") + file,
                                   folder.path() / "data/sound" / file);
    EXPECT_EXIT(
        {
            CreateGlobals(nullptr);
            std::this_thread::sleep_for(300ms);
            // The child runs this test afresh and never returns from here,
            // so it clears its own folder; the device keeps its open files.
            std::filesystem::remove_all(folder.path());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
