// The real media device, with SDL writing the mixed output to a file in
// real time instead of a sound card.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include "app/globals.h"
#include "audio/audio_output.h"
#include "audio/music_player.h"
#include "audio/system_media_device.h"
#include "sample_peak.h"
#include "temp_folder.h"
#include "test_pieces.h"
#include "tools/wav_writer.h"

namespace {

using namespace std::chrono_literals;

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read by SDL when the device opens its output.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (folder_.path() / "output.raw").c_str(), 1);
        // The music's recordings go into the test's own folder.
        setenv("XDG_CACHE_HOME", (folder_.path() / "cache").c_str(), 1);
        WriteFile("piece.mid", TempoChangePiece());
        WriteFile("short.mid", HalfSecondPiece());
        WriteFile("silent.mid", HalfSecondPiece(false));
        WriteFile("broken.mid", TempoChangePiece().substr(0, 40));
        WriteFile("not-midi.mid", "this is no music");
    }

    // Sends a command; the reply, or "error N" when it failed.
    std::string Send(const std::string& command)
    {
        char reply[255];
        std::memset(reply, 'x', sizeof reply);
        const int error = device_->SendCommand(command, reply, sizeof reply);
        if (error != 0) {
            EXPECT_STREQ(reply, "") << command;
            return "error " + std::to_string(error);
        }
        return reply;
    }

    // Polls the position until it passes milliseconds; the soundfont loads
    // in the background first. False after a few seconds.
    bool PlaysPast(long milliseconds, const std::string& alias = "m")
    {
        for (auto end = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < end;) {
            if (Position(alias) > milliseconds)
                return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    // The recordings made so far; waits a few seconds for the first.
    std::vector<std::filesystem::path> Recordings()
    {
        const auto folder = folder_.path() / "cache/swivlet/music";
        std::vector<std::filesystem::path> found;
        for (auto end = std::chrono::steady_clock::now() + 5s;
             found.empty() && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(10ms)) {
            std::error_code error;
            for (std::filesystem::directory_iterator it(folder, error), last; !error && it != last; it.increment(error))
                if (it->path().extension() == ".music")
                    found.push_back(it->path());
        }
        return found;
    }

    bool Fails(const std::string& command) { return Send(command).rfind("error ", 0) == 0; }

    long Position(const std::string& alias = "m") { return std::stol(Send("STATUS " + alias + " POSITION")); }

    // Closes the output, which flushes the file, and gives the loudest
    // sample written from the given second on.
    int OutputPeak(double fromSecond = 0)
    {
        device_.reset();
        const std::string raw = ReadFile(folder_.path() / "output.raw");
        EXPECT_GT(raw.size(), 0u);
        // 16-bit stereo at 44.1 kHz.
        return SamplePeak(raw, static_cast<std::size_t>(fromSecond * 44100) * 4);
    }

    TempFolder folder_;
    std::unique_ptr<SystemMediaDevice> device_ = std::make_unique<SystemMediaDevice>();
};

TEST_F(AudioDeviceTest, MusicIsRendered)
{
    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    EXPECT_EQ(Send("PLAY m"), "");
    EXPECT_TRUE(PlaysPast(300));
    EXPECT_GT(OutputPeak(), 100);
}

TEST_F(AudioDeviceTest, SilenceUntilSomethingPlays)
{
    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    std::this_thread::sleep_for(300ms);
    EXPECT_LE(OutputPeak(), 100);
}

// The synthesizer is still being made when these arrive, and must do what
// they asked once it is in.
TEST_F(AudioDeviceTest, APieceStoppedBeforeTheSynthesizerIsInStaysSilent)
{
    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    EXPECT_EQ(Send("PLAY m"), "");
    EXPECT_EQ(Send("STOP m"), "");
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(Position(), 0);
    EXPECT_LE(OutputPeak(), 100);
}

TEST_F(AudioDeviceTest, LengthFollowsTheTempoMap)
{
    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    EXPECT_EQ(Send("SET m TIME FORMAT milliseconds"), "");
    EXPECT_NEAR(std::stol(Send("STATUS m LENGTH")), kTempoChangePieceMs, 20);
    EXPECT_EQ(Send("status M length"), Send("STATUS m LENGTH"));
}

TEST_F(AudioDeviceTest, PositionAdvancesWithThePlayedSound)
{
    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(Send("PLAY m"), "");
    ASSERT_TRUE(PlaysPast(0));
    const long first = Position();
    std::this_thread::sleep_for(500ms);
    const long second = Position();
    // Half a second later, give or take a generous margin for a busy machine.
    EXPECT_GT(second - first, 200);
    EXPECT_LT(second - first, 1500);

    // Stopped, it stays put; played again, it goes on from there.
    EXPECT_EQ(Send("STOP m"), "");
    const long stopped = Position();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Position(), stopped);
    EXPECT_EQ(Send("PLAY m"), "");
    std::this_thread::sleep_for(300ms);
    EXPECT_GT(Position(), stopped);
}

// A piece whose last note still rings out after its end, and one that the
// synthesizer is done with at once; played again straight away or after a
// stop.
struct EndCase {
    const char* name;
    const char* file;
    bool stopFirst;
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.name;
}

class AudioEndTest : public AudioDeviceTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(AudioEndTest, APieceThatHasEndedReportsItsLengthAndPlaysAgainFromItsStart)
{
    EXPECT_EQ(Send(std::string("OPEN ") + GetParam().file + " ALIAS m"), "");
    EXPECT_EQ(Send("PLAY m"), "");
    ASSERT_TRUE(PlaysPast(0));
    std::this_thread::sleep_for(900ms);
    EXPECT_EQ(Send("STATUS m POSITION"), "500");
    if (GetParam().stopFirst) {
        EXPECT_EQ(Send("STOP m"), "");
    }
    EXPECT_EQ(Send("PLAY m"), "");
    std::this_thread::sleep_for(200ms);
    EXPECT_LT(Position(), 450);
    // One pass only: it ends again and stays at its end.
    std::this_thread::sleep_for(700ms);
    EXPECT_EQ(Position(), 500);
}

INSTANTIATE_TEST_SUITE_P(Pieces, AudioEndTest,
                         ::testing::Values(EndCase{"Ringing", "short.mid", false}, EndCase{"Done", "silent.mid", false},
                                           EndCase{"RingingThenStopped", "short.mid", true},
                                           EndCase{"DoneThenStopped", "silent.mid", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioDeviceTest, ThePlayerRestartsThePieceAtItsEnd)
{
    clsMusic music(*device_);
    music.PlayMusic("short.mid");
    ASSERT_TRUE(PlaysPast(495, "zunboMusic"));
    music.RepeatMusic();
    EXPECT_LT(Position("zunboMusic"), 400);
    std::this_thread::sleep_for(200ms);
    EXPECT_GT(Position("zunboMusic"), 0);
}

struct SoundCase {
    const char* name;
    bool fileExists;
};

void PrintTo(const SoundCase& c, std::ostream* out)
{
    *out << c.name;
}

class AudioSoundTest : public AudioDeviceTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(AudioSoundTest, ASoundIsRendered)
{
    if (GetParam().fileExists)
        WriteFile("tone.wav", ReadFile(SWIVLET_BUILD_DATA "/sound/start.wav"));
    EXPECT_TRUE(device_->PlaySound("tone.wav", SND_ASYNC));
    std::this_thread::sleep_for(400ms);
    EXPECT_GT(OutputPeak(), 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSoundTest,
                         ::testing::Values(SoundCase{"FromTheFile", true}, SoundCase{"DefaultForAMissingFile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioDeviceTest, OpeningTheOutputLeavesInterruptAndTerminateAlone)
{
    EXPECT_TRUE(device_->PlaySound("missing.wav", SND_ASYNC));
    for (int signal : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        ASSERT_EQ(sigaction(signal, nullptr, &action), 0);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signal;
    }
}

TEST_F(AudioDeviceTest, ANewSoundCutsOffTheOneStillPlaying)
{
    // Two seconds of a loud tone, cut off after 0.2 s by the short default
    // chime; from 0.7 s on the output must be silent.
    std::vector<std::int16_t> tone(2 * 44100);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.05));
    WriteFile("long.wav", MonoWavBytes(tone, 44100));
    EXPECT_TRUE(device_->PlaySound("long.wav", SND_ASYNC));
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(device_->PlaySound("missing.wav", SND_ASYNC));
    std::this_thread::sleep_for(900ms);
    EXPECT_LE(OutputPeak(0.7), 100);
}

// A turn plays the same file every time, so the output keeps what it read;
// a file changed or gone since must still sound as it is now.
struct ChangedSoundCase {
    const char* name;
    bool removed;
};

void PrintTo(const ChangedSoundCase& c, std::ostream* out)
{
    *out << c.name;
}

class AudioChangedSoundTest : public AudioDeviceTest, public ::testing::WithParamInterface<ChangedSoundCase> {};

TEST_P(AudioChangedSoundTest, ASoundFileIsReadAgainOnceItHasChanged)
{
    std::vector<std::int16_t> samples(44100);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.05));
    WriteFile("turn.wav", MonoWavBytes(samples, 44100));
    EXPECT_TRUE(device_->PlaySound("turn.wav", SND_ASYNC));
    std::this_thread::sleep_for(300ms);
    if (GetParam().removed)
        std::filesystem::remove(folder_.path() / "turn.wav");
    else
        // The same size, so only the file's time tells it apart.
        WriteFile("turn.wav", MonoWavBytes(std::vector<std::int16_t>(samples.size()), 44100));
    EXPECT_TRUE(device_->PlaySound("turn.wav", SND_ASYNC));
    std::this_thread::sleep_for(700ms);
    // Silence, or the short default chime ended, where the old second of
    // tone would still sound.
    EXPECT_LE(OutputPeak(0.65), 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioChangedSoundTest,
                         ::testing::Values(ChangedSoundCase{"Rewritten", false}, ChangedSoundCase{"Removed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only music needs the synthesizer and its soundfont of some megabytes.
TEST_F(AudioDeviceTest, SoundsAloneNeverReadTheSoundfont)
{
    std::filesystem::copy_file(kGeneralMidiSoundfont, folder_.path() / "font.sf2");
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, (folder_.path() / "font.sf2").c_str(), IN_ACCESS), 0);
    const auto readSinceLastAsked = [watch] {
        alignas(inotify_event) char events[4096];
        bool read = false;
        while (::read(watch, events, sizeof events) > 0)
            read = true;
        return read;
    };
    device_ = std::make_unique<SystemMediaDevice>((folder_.path() / "font.sf2").string());
    EXPECT_TRUE(device_->PlaySound("missing.wav", SND_ASYNC));
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(readSinceLastAsked());

    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    EXPECT_EQ(Send("PLAY m"), "");
    EXPECT_TRUE(PlaysPast(100));
    EXPECT_TRUE(readSinceLastAsked());

    // Once the piece is recorded, later runs play it without the soundfont.
    ASSERT_EQ(Recordings().size(), 1u);
    device_ = std::make_unique<SystemMediaDevice>((folder_.path() / "font.sf2").string());
    readSinceLastAsked();
    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    EXPECT_EQ(Send("PLAY m"), "");
    EXPECT_TRUE(PlaysPast(300));
    EXPECT_FALSE(readSinceLastAsked());
    EXPECT_GT(OutputPeak(), 100);
    close(watch);
}

// A recording that cannot be kept, or one damaged since, leaves the music
// as it was: made again, it plays, ends and plays again.
struct RecordingCase {
    const char* name;
    void (*damage)(const std::filesystem::path& recording);
};

void PrintTo(const RecordingCase& c, std::ostream* out)
{
    *out << c.name;
}

class AudioRecordingTest : public AudioDeviceTest, public ::testing::WithParamInterface<RecordingCase> {};

TEST_P(AudioRecordingTest, APieceSoundsWhateverBecameOfItsRecording)
{
    if (GetParam().damage) {
        EXPECT_EQ(Send("OPEN short.mid ALIAS m"), "");
        ASSERT_EQ(Recordings().size(), 1u);
        const auto recording = Recordings().front();
        const auto size = std::filesystem::file_size(recording);
        GetParam().damage(recording);
        device_ = std::make_unique<SystemMediaDevice>();
        EXPECT_EQ(Send("OPEN short.mid ALIAS m"), "");
        // Made whole again.
        for (auto end = std::chrono::steady_clock::now() + 5s;
             std::filesystem::file_size(recording) != size && std::chrono::steady_clock::now() < end;)
            std::this_thread::sleep_for(10ms);
        EXPECT_EQ(std::filesystem::file_size(recording), size);
    }
    else {
        // A file stands where the cache folder would be.
        WriteFile(folder_.path() / "cache", "in the way");
        EXPECT_EQ(Send("OPEN short.mid ALIAS m"), "");
    }
    EXPECT_EQ(Send("PLAY m"), "");
    ASSERT_TRUE(PlaysPast(0));
    std::this_thread::sleep_for(900ms);
    EXPECT_EQ(Send("STATUS m POSITION"), "500");
    EXPECT_EQ(Send("PLAY m"), "");
    std::this_thread::sleep_for(200ms);
    EXPECT_LT(Position(), 450);
    EXPECT_GT(OutputPeak(), 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AudioRecordingTest,
    ::testing::Values(RecordingCase{"CannotBeKept", nullptr},
                      RecordingCase{"CutShort",
                                    [](const std::filesystem::path& recording) {
                                        std::filesystem::resize_file(recording,
                                                                     std::filesystem::file_size(recording) / 2);
                                    }},
                      RecordingCase{"Overwritten",
                                    [](const std::filesystem::path& recording) {
                                        WriteFile(recording,
                                                  std::string(std::filesystem::file_size(recording), '\x7f'));
                                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// Some seconds after the last sound the output rests, writing nothing,
// and the next sound, or a piece played, wakes it.
struct WakeCase {
    const char* name;
    bool music;
};

void PrintTo(const WakeCase& c, std::ostream* out)
{
    *out << c.name;
}

class AudioRestTest : public AudioDeviceTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(AudioRestTest, AQuietOutputRestsAndWakesForWhatComesNext)
{
    const auto output = folder_.path() / "output.raw";
    if (GetParam().music) {
        EXPECT_EQ(Send("OPEN short.mid ALIAS m"), "");
    }
    EXPECT_TRUE(device_->PlaySound("missing.wav", SND_ASYNC));
    std::this_thread::sleep_for(std::chrono::seconds(AudioOutput::kRestAfterSeconds) + 1s);
    const auto rested = std::filesystem::file_size(output);
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(std::filesystem::file_size(output), rested);

    if (GetParam().music) {
        EXPECT_EQ(Send("PLAY m"), "");
        EXPECT_TRUE(PlaysPast(300));
    }
    else {
        EXPECT_TRUE(device_->PlaySound("missing.wav", SND_ASYNC));
        std::this_thread::sleep_for(400ms);
    }
    // Opened again, SDL has begun its file anew.
    EXPECT_GT(OutputPeak(), 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioRestTest,
                         ::testing::Values(WakeCase{"BySound", false}, WakeCase{"ByMusic", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Stopped halfway, a piece's held notes fade out in a moment.
TEST_F(AudioDeviceTest, APieceStoppedHalfwayFallsSilent)
{
    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    EXPECT_EQ(Send("PLAY m"), "");
    ASSERT_TRUE(PlaysPast(1000));
    EXPECT_EQ(Send("STOP m"), "");
    const auto stopped = std::filesystem::file_size(folder_.path() / "output.raw");
    std::this_thread::sleep_for(800ms);
    // From half a second after the stop, written by then.
    EXPECT_LE(OutputPeak(static_cast<double>(stopped) / 4 / 44100 + 0.5), 100);
}

TEST_F(AudioDeviceTest, CommandsItCannotCarryOutFailWithAnEmptyReply)
{
    for (const char* command : {"OPEN missing.mid ALIAS m", "OPEN broken.mid ALIAS m", "OPEN not-midi.mid ALIAS m",
                                "OPEN tone.wav ALIAS m", "OPEN piece.mid", "PLAY m", "STATUS m LENGTH", "CLOSE m", "",
                                "JUMP m"})
        EXPECT_TRUE(Fails(command)) << command;

    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    for (const char* command : {"OPEN short.mid ALIAS m", "STATUS other LENGTH", "STATUS m VOLUME",
                                "SET m TIME FORMAT frames", "PLAY m FROM 0"})
        EXPECT_TRUE(Fails(command)) << command;

    char tiny[3] = "xx";
    EXPECT_NE(device_->SendCommand("STATUS m LENGTH", tiny, sizeof tiny), 0);
    EXPECT_STREQ(tiny, "");

    // Closed, the alias is free for the next piece.
    EXPECT_EQ(Send("CLOSE m"), "");
    EXPECT_EQ(Send("OPEN short.mid ALIAS m"), "");
    EXPECT_EQ(Send("STATUS m LENGTH"), "500");
}

TEST_F(AudioDeviceTest, WithoutASoundfontMusicFailsAndSoundsStillPlay)
{
    device_ = std::make_unique<SystemMediaDevice>("missing.sf2");
    EXPECT_TRUE(Fails("OPEN piece.mid ALIAS m"));
    EXPECT_TRUE(device_->PlaySound("missing.wav", SND_ASYNC));
    std::this_thread::sleep_for(300ms);
    EXPECT_GT(OutputPeak(), 100);
}

TEST_F(AudioDeviceTest, WithoutAnOutputTheGameRunsOnInSilence)
{
    setenv("SDL_AUDIODRIVER", "no-such-output", 1);
    clsMusic music(*device_);
    music.PlayMusic("piece.mid");
    music.RepeatMusic();
    music.Sound("missing.wav");
    EXPECT_TRUE(Fails("STATUS zunboMusic LENGTH"));
    EXPECT_FALSE(device_->PlaySound("missing.wav", SND_ASYNC));
}

// The game releases its globals at the end of main; if it did not, static
// destruction would stop the music, close the device and its output, and
// the process must still end cleanly.
TEST(AudioShutdownTest, MusicStillPlayingAtStaticDestructionEndsCleanly)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    setenv("SDL_DISKAUDIOFILE", (folder.path() / "output.raw").c_str(), 1);
    setenv("XDG_CACHE_HOME", (folder.path() / "cache").c_str(), 1);
    std::filesystem::create_directories("data/sound");
    WriteFile("data/sound/menu.mid", TempoChangePiece());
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
