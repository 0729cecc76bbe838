// The real media device over a driven output (driven_audio.h): its commands,
// the music it renders, and the sounds mixed on top. The pieces here have
// no rendition, so the synthesizer plays them live.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

#include "audio/midi_timing.h"
#include "audio/music_player.h"
#include "audio/synthesized_pass.h"
#include "driven_audio.h"
#include "temp_folder.h"
#include "test_pieces.h"
#include "tools/wav_writer.h"

namespace {

class AudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteFile("piece.mid", TempoChangePiece());
        WriteFile("short.mid", HalfSecondPiece());
        WriteFile("silent.mid", HalfSecondPiece(false));
        WriteFile("broken.mid", TempoChangePiece().substr(0, 40));
        WriteFile("not-midi.mid", "this is no music");
    }

    std::string Send(const std::string& command) { return audio_->Send(command); }
    long Position(const std::string& alias = "m") { return audio_->Position(alias); }

    TempFolder folder_;
    std::unique_ptr<DrivenAudio> audio_ = std::make_unique<DrivenAudio>();
};

TEST_F(AudioDeviceTest, MusicIsRenderedOnlyOnceItPlays)
{
    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    EXPECT_LE(PeakOf(audio_->Hear(300)), 100);
    EXPECT_EQ(Position(), 0);
    EXPECT_EQ(Send("PLAY m"), "");
    DrivenAudio::Samples heard;
    EXPECT_TRUE(audio_->PlaysPast(300, "m", &heard));
    EXPECT_GT(PeakOf(heard), 100);
}

// The synthesizer is still being made when the stop arrives, and must stay
// silent once it is in.
TEST_F(AudioDeviceTest, APieceStoppedBeforeItsPassIsMadeStaysSilent)
{
    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    EXPECT_EQ(Send("PLAY m"), "");
    EXPECT_EQ(Send("STOP m"), "");
    EXPECT_LE(PeakOf(audio_->Hear(1500)), 100);
    EXPECT_EQ(Position(), 0);
}

TEST_F(AudioDeviceTest, LengthFollowsTheTempoMap)
{
    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    EXPECT_EQ(Send("SET m TIME FORMAT milliseconds"), "");
    EXPECT_NEAR(std::stol(Send("STATUS m LENGTH")), kTempoChangePieceMs, 20);
    EXPECT_EQ(Send("status M length"), Send("STATUS m LENGTH"));
}

TEST_F(AudioDeviceTest, PositionIsTheSoundPlayed)
{
    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    EXPECT_EQ(Send("PLAY m"), "");
    ASSERT_TRUE(audio_->PlaysPast(0));
    const long first = Position();
    audio_->Hear(500);
    EXPECT_NEAR(Position() - first, 500, 1);

    // Stopped, it stays put; played again, it goes on from there.
    EXPECT_EQ(Send("STOP m"), "");
    const long stopped = Position();
    audio_->Hear(300);
    EXPECT_EQ(Position(), stopped);
    EXPECT_EQ(Send("PLAY m"), "");
    DrivenAudio::Samples heard;
    EXPECT_TRUE(audio_->PlaysPast(stopped, "m", &heard));
    EXPECT_LT(Position(), stopped + 100);
    audio_->PlaysPast(stopped + 200, "m", &heard);
    EXPECT_GT(PeakOf(heard), 100);
}

// A piece whose last note still rings out after its end, and one that the
// synthesizer is done with at its end; played again after its end, or
// stopped first.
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
    ASSERT_TRUE(audio_->PlaysPast(0));
    audio_->Hear(900);
    EXPECT_EQ(Send("STATUS m POSITION"), "500");
    if (GetParam().stopFirst) {
        EXPECT_EQ(Send("STOP m"), "");
    }
    EXPECT_EQ(Send("PLAY m"), "");
    EXPECT_LT(Position(), 450);
    ASSERT_TRUE(audio_->PlaysPast(0));
    // One pass only: it ends again and stays at its end.
    audio_->Hear(900);
    EXPECT_EQ(Position(), 500);
}

INSTANTIATE_TEST_SUITE_P(Pieces, AudioEndTest,
                         ::testing::Values(EndCase{"Ringing", "short.mid", false}, EndCase{"Done", "silent.mid", false},
                                           EndCase{"RingingThenStopped", "short.mid", true},
                                           EndCase{"DoneThenStopped", "silent.mid", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioDeviceTest, ThePlayerRestartsThePieceAtItsEnd)
{
    clsMusic music(audio_->device());
    music.PlayMusic("short.mid");
    ASSERT_TRUE(audio_->PlaysPast(495, "zunboMusic"));
    music.RepeatMusic();
    EXPECT_LT(Position("zunboMusic"), 400);
    EXPECT_TRUE(audio_->PlaysPast(0, "zunboMusic"));
}

// Stopped halfway, a piece's held notes fade out in a moment.
TEST_F(AudioDeviceTest, APieceStoppedHalfwayFallsSilent)
{
    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    EXPECT_EQ(Send("PLAY m"), "");
    ASSERT_TRUE(audio_->PlaysPast(1000));
    EXPECT_EQ(Send("STOP m"), "");
    const DrivenAudio::Samples after = audio_->Hear(800);
    EXPECT_GT(PeakOf(after), 100);
    EXPECT_LE(PeakOf(after, AudioOutput::kSampleRate / 4), 1);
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
    EXPECT_TRUE(audio_->device().PlaySound("tone.wav", SND_ASYNC));
    EXPECT_GT(PeakOf(audio_->Hear(400)), 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSoundTest,
                         ::testing::Values(SoundCase{"FromTheFile", true}, SoundCase{"DefaultForAMissingFile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

std::vector<std::int16_t> Tone(double seconds)
{
    std::vector<std::int16_t> tone(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.05));
    return tone;
}

TEST_F(AudioDeviceTest, ANewSoundCutsOffTheOneStillPlaying)
{
    // Two seconds of a loud tone, cut off after 0.2 s by the short default
    // chime: silent half a second later.
    WriteFile("long.wav", MonoWavBytes(Tone(2), 44100));
    EXPECT_TRUE(audio_->device().PlaySound("long.wav", SND_ASYNC));
    EXPECT_GT(PeakOf(audio_->Hear(200)), 100);
    EXPECT_TRUE(audio_->device().PlaySound("missing.wav", SND_ASYNC));
    EXPECT_LE(PeakOf(audio_->Hear(900), AudioOutput::kSampleRate / 2), 100);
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
    WriteFile("turn.wav", MonoWavBytes(Tone(1), 44100));
    EXPECT_TRUE(audio_->device().PlaySound("turn.wav", SND_ASYNC));
    audio_->Hear(300);
    if (GetParam().removed)
        std::filesystem::remove(folder_.path() / "turn.wav");
    else
        // The same size, so only the file's time tells it apart.
        WriteFile("turn.wav", MonoWavBytes(std::vector<std::int16_t>(44100), 44100));
    EXPECT_TRUE(audio_->device().PlaySound("turn.wav", SND_ASYNC));
    // Silence, or the short default chime ended, where the old second of
    // tone would still sound.
    EXPECT_LE(PeakOf(audio_->Hear(700), AudioOutput::kSampleRate / 3), 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioChangedSoundTest,
                         ::testing::Values(ChangedSoundCase{"Rewritten", false}, ChangedSoundCase{"Removed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The output may rest once it has had nothing to sound for some seconds:
// not while music plays, and never before the last sound is over.
TEST_F(AudioDeviceTest, TheOutputIsQuietSomeSecondsAfterItsLastSound)
{
    const double rest = AudioOutput::kRestAfterSeconds * 1000.0;
    EXPECT_TRUE(audio_->device().PlaySound("missing.wav", SND_ASYNC));
    audio_->Hear(rest - 100);
    EXPECT_FALSE(audio_->output().Quiet());
    audio_->Hear(300);
    EXPECT_TRUE(audio_->output().Quiet());

    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    EXPECT_EQ(Send("PLAY m"), "");
    EXPECT_FALSE(audio_->output().Quiet());
    ASSERT_TRUE(audio_->PlaysPast(0));
    audio_->Hear(rest + 1000);
    EXPECT_FALSE(audio_->output().Quiet());
    // Four seconds of the piece and its ring-out, then the quiet.
    audio_->Hear(rest + 3000);
    EXPECT_TRUE(audio_->output().Quiet());
}

// The synthesizer's soundfont is some megabytes: sounds never read it, nor
// does a piece with its rendition beside it, the game's own.
TEST_F(AudioDeviceTest, OnlyAPieceWithNoRenditionReadsTheSoundfont)
{
    std::filesystem::copy_file(kGeneralMidiSoundfont, folder_.path() / "font.sf2");
    std::filesystem::copy_file(SWIVLET_BUILD_DATA "/sound/menu.mid", folder_.path() / "menu.mid");
    std::filesystem::copy_file(SWIVLET_BUILD_DATA "/sound/menu.ogg", folder_.path() / "menu.ogg");
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, (folder_.path() / "font.sf2").c_str(), IN_OPEN | IN_ACCESS), 0);
    const auto touchedSinceLastAsked = [watch] {
        alignas(inotify_event) char events[4096];
        bool touched = false;
        while (::read(watch, events, sizeof events) > 0)
            touched = true;
        return touched;
    };
    audio_ = std::make_unique<DrivenAudio>((folder_.path() / "font.sf2").string());
    EXPECT_TRUE(audio_->device().PlaySound("missing.wav", SND_ASYNC));
    audio_->Hear(300);
    EXPECT_EQ(Send("OPEN menu.mid ALIAS m"), "");
    EXPECT_EQ(Send("PLAY m"), "");
    DrivenAudio::Samples heard;
    EXPECT_TRUE(audio_->PlaysPast(3000, "m", &heard));
    EXPECT_GT(PeakOf(heard), 100);
    EXPECT_FALSE(touchedSinceLastAsked());

    EXPECT_EQ(Send("CLOSE m"), "");
    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    EXPECT_EQ(Send("PLAY m"), "");
    EXPECT_TRUE(audio_->PlaysPast(100));
    EXPECT_TRUE(touchedSinceLastAsked());
    close(watch);
}

TEST_F(AudioDeviceTest, CommandsItCannotCarryOutFailWithAnEmptyReply)
{
    for (const char* command : {"OPEN missing.mid ALIAS m", "OPEN broken.mid ALIAS m", "OPEN not-midi.mid ALIAS m",
                                "OPEN tone.wav ALIAS m", "OPEN piece.mid", "PLAY m", "STATUS m LENGTH", "CLOSE m", "",
                                "JUMP m"})
        EXPECT_TRUE(audio_->Fails(command)) << command;

    EXPECT_EQ(Send("OPEN piece.mid ALIAS m"), "");
    for (const char* command : {"OPEN short.mid ALIAS m", "STATUS other LENGTH", "STATUS m VOLUME",
                                "SET m TIME FORMAT frames", "PLAY m FROM 0"})
        EXPECT_TRUE(audio_->Fails(command)) << command;

    char tiny[3] = "xx";
    EXPECT_NE(audio_->device().SendCommand("STATUS m LENGTH", tiny, sizeof tiny), 0);
    EXPECT_STREQ(tiny, "");

    // Closed, the alias is free for the next piece.
    EXPECT_EQ(Send("CLOSE m"), "");
    EXPECT_EQ(Send("OPEN short.mid ALIAS m"), "");
    EXPECT_EQ(Send("STATUS m LENGTH"), "500");
}

// The synthesizer takes on a piece of as many events as it may hold, and
// as many for its length, even all at one instant; one more, and the piece
// is refused as a broken one is, before anything is synthesized.
struct BoundCase {
    const char* name;
    int events;
    double seconds;
    bool plays;
};

void PrintTo(const BoundCase& c, std::ostream* out)
{
    *out << c.name;
}

class AudioBoundTest : public AudioDeviceTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(AudioBoundTest, OnlyAPieceWithinTheSynthesizersBoundsPlays)
{
    const std::string piece = PieceOfEvents(GetParam().events, GetParam().seconds);
    const auto timing = MidiTiming::Read(piece);
    ASSERT_TRUE(timing);
    ASSERT_EQ(timing->Events(), GetParam().events);
    ASSERT_DOUBLE_EQ(timing->LengthMilliseconds(), GetParam().seconds * 1000);
    WriteFile("crowded.mid", piece);
    if (!GetParam().plays) {
        EXPECT_EQ(Send("OPEN crowded.mid ALIAS m"), Send("OPEN broken.mid ALIAS m"));
        EXPECT_TRUE(audio_->Fails("PLAY m"));
        return;
    }
    EXPECT_EQ(Send("OPEN crowded.mid ALIAS m"), "");
    EXPECT_EQ(Send("PLAY m"), "");
    DrivenAudio::Samples heard;
    EXPECT_TRUE(audio_->PlaysPast(300, "m", &heard));
    EXPECT_GT(PeakOf(heard), 100);
}

constexpr int kMost = SynthesizedPass::kMostEvents;
constexpr int kPerSecond = SynthesizedPass::kMostEventsPerSecond;
// The shortest piece that may hold the most events.
constexpr double kLongEnough = static_cast<double>(kMost) / kPerSecond;

INSTANTIATE_TEST_SUITE_P(
    Pieces, AudioBoundTest,
    ::testing::Values(BoundCase{"AtBothBounds", kMost, kLongEnough, true},
                      BoundCase{"OneOverTheMost", kMost + 1, 2 * kLongEnough, false},
                      BoundCase{"ShorterThanASecondAtTheBound", kPerSecond, 0.5, true},
                      BoundCase{"ShorterThanASecondOneOver", kPerSecond + 1, 0.5, false},
                      BoundCase{"OneOverForItsLength", 3 * kPerSecond + 1, 3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioDeviceTest, WithoutASoundfontAPieceWithNoRenditionFailsAndSoundsStillPlay)
{
    audio_ = std::make_unique<DrivenAudio>("missing.sf2");
    EXPECT_TRUE(audio_->Fails("OPEN piece.mid ALIAS m"));
    EXPECT_TRUE(audio_->device().PlaySound("missing.wav", SND_ASYNC));
    EXPECT_GT(PeakOf(audio_->Hear(300)), 100);
}

} // namespace
