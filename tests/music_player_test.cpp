/*
 * Drives clsMusic against a device that records the command strings it is sent and answers from a
 * table of replies. PlayMusic opens and plays a file and asks for its length; RepeatMusic asks for
 * the position and, once that is near the length, closes the piece and opens it again; StopMusic
 * and the destructor stop and close it. Expected command lists are put together from Start, kPoll,
 * kStop and Restart, so a change in the player's wording or order shows up in many cases.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "audio/music_player.h"
#include "recording_media_device.h"

namespace {

using Commands = std::vector<std::string>;

const std::string kLength = "STATUS zunboMusic LENGTH";
const std::string kPosition = "STATUS zunboMusic POSITION";
const std::string kSet = "SET zunboMusic TIME FORMAT milliseconds";

// The order counts: the time format is set before the length is asked for, so that the reply is in
// milliseconds.
Commands Start(const std::string& file)
{
    return {"OPEN " + file + " ALIAS zunboMusic", "PLAY zunboMusic", kSet, kLength};
}
// The format is set anew before every position query, not only at the start.
const Commands kPoll = {kSet, kPosition};
const Commands kStop = {"STOP zunboMusic", "CLOSE zunboMusic"};

// The left list is a copy, so chains such as kPoll + kStop + Start(file) leave the shared
// constants unchanged.
Commands operator+(Commands a, const Commands& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A restart is a full close and reopen, preceded by the poll that found the piece at its end.
Commands Restart(const std::string& file)
{
    return kPoll + kStop + Start(file);
}

TEST(MusicPlayerTest, StartsAPieceWithTheExactCommandsAndReplyBuffers)
{
    RecordingMediaDevice device;
    clsMusic music(device);
    music.PlayMusic("./data/sound/menu.mid");
    EXPECT_EQ(device.commands, Start("./data/sound/menu.mid"));
    // Only the last command, the length query, passes a reply buffer, of 255 characters; the other
    // three ask for no reply.
    EXPECT_EQ(device.replyLengths, (std::vector<int>{0, 0, 0, 255}));
    EXPECT_TRUE(device.sounds.empty());
}

// What the device replies to the two status queries (nullopt: no reply),
// what is done after the piece has started, and what must be sent for it.
struct PollCase {
    const char* name;
    std::optional<std::string> length;
    std::optional<std::string> position;
    std::function<void(clsMusic&)> act;
    Commands expected;
};

void PrintTo(const PollCase& c, std::ostream* out)
{
    *out << c.name;
}

void Poll(clsMusic& music)
{
    music.RepeatMusic();
}

class MusicPollTest : public ::testing::TestWithParam<PollCase> {};

TEST_P(MusicPollTest, SendsTheExpectedCommands)
{
    const PollCase& c = GetParam();
    RecordingMediaDevice device;
    // Replies must be in place before PlayMusic, which asks for the length straight away. A query
    // without an entry gets no reply.
    if (c.length)
        device.replies[kLength] = *c.length;
    if (c.position)
        device.replies[kPosition] = *c.position;
    clsMusic music(device);
    music.PlayMusic("a.mid");
    // Drops the commands of the start, so a row lists only what its own action causes.
    device.commands.clear();
    c.act(music);
    EXPECT_EQ(device.commands, c.expected);
}

// The piece counts as ended 10 ms early: with length 30000 a position of 29989 only polls, while
// 29990 restarts. Unreadable numbers act as 0. Without a length the end is 0 - 10 = -10, so a
// position of 5000 restarts; without a position, length 30000 does not restart but length 9 does,
// as 0 is past -1. A length of -1 is really read, since -11 reaches -1 - 10. Taking 10 from
// -2147483640 would leave the 32-bit range; wrapped round to a huge end, it would not restart as
// expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, MusicPollTest,
    ::testing::Values(
        PollCase{"BeforeTheEnd", "30000", "12000", Poll, kPoll},
        PollCase{"JustBeforeTheTrimmedEnd", "30000", "29989", Poll, kPoll},
        PollCase{"AtTheTrimmedEnd", "30000", "29990", Poll, Restart("a.mid")},
        PollCase{"PastTheEnd", "30000", "31000", Poll, Restart("a.mid")},
        PollCase{"PositionUnreadable", "30000", std::nullopt, Poll, kPoll},
        PollCase{"PositionNotANumber", "30000", "12x", Poll, kPoll},
        PollCase{"PositionTooLargeFor32Bits", "30000", "2147483648", Poll, kPoll},
        PollCase{"PositionUnreadableShortPiece", "9", std::nullopt, Poll, Restart("a.mid")},
        PollCase{"LengthZeroRestartsEveryPoll", "0", "0", Poll, Restart("a.mid")},
        PollCase{"LengthUnreadable", std::nullopt, "5000", Poll, Restart("a.mid")},
        PollCase{"LengthWithSpaces", " 30000", "5000", Poll, Restart("a.mid")},
        PollCase{"NegativeLengthReply", "-1", "-11", Poll, Restart("a.mid")},
        PollCase{"NegativePositionReply", "30000", "-5", Poll, kPoll},
        PollCase{"LengthTooLowToTrim", "-2147483640", std::nullopt, Poll, Restart("a.mid")},
        PollCase{"StopWhilePlaying", "30000", "0", [](clsMusic& m) { m.StopMusic(); }, kStop},
        PollCase{"PlayWhilePlayingKeepsThePiece", "30000", "29990",
                 [](clsMusic& m) {
                     // Playing during a piece sends nothing and does not change the file, so the
                     // following poll restarts a.mid.
                     m.PlayMusic("b.mid");
                     m.RepeatMusic();
                 },
                 Restart("a.mid")},
        PollCase{"StopThenIdle", "30000", "29990",
                 [](clsMusic& m) {
                     // Only the first stop has a piece to close; the second stop and the poll add
                     // no commands, although 29990 would restart a running piece.
                     m.StopMusic();
                     m.StopMusic();
                     m.RepeatMusic();
                 },
                 kStop},
        PollCase{"StopThenPlayStartsAfresh", "30000", "100",
                 [](clsMusic& m) {
                     m.StopMusic();
                     m.PlayMusic("b.mid");
                 },
                 kStop + Start("b.mid")},
        PollCase{"SoundSendsNoCommand", "30000", "100", [](clsMusic& m) { m.Sound("x.wav"); }, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MusicPlayerTest, NothingIsSentWhileIdle)
{
    RecordingMediaDevice device;
    {
        // The inner scope ends the player before the check, so destroying an idle player must send
        // nothing either.
        clsMusic music(device);
        music.RepeatMusic();
        music.StopMusic();
    }
    EXPECT_TRUE(device.commands.empty());
}

TEST(MusicPlayerTest, AFileTheDeviceCannotOpenIsTriedAgainAtEveryPoll)
{
    // The player counts as playing even though the open failed. With no length read, any position
    // from 0 up is past the end, so each poll sends a whole restart, STOP and CLOSE included.
    RecordingMediaDevice device;
    device.failAll = true;
    clsMusic music(device);
    music.PlayMusic("missing.mid");
    device.commands.clear();
    for (int second = 0; second < 3; ++second) {
        music.RepeatMusic();
        EXPECT_EQ(device.commands, Restart("missing.mid")) << "poll " << second;
        device.commands.clear();
    }
    // Once the file can be opened, the next poll starts it and later polls
    // only ask for the position.
    device.failAll = false;
    // The first poll still works with the old end of -10, so position 0 restarts the piece and the
    // length 30000 is read. The second compares 0 with 29990 and only polls.
    device.replies = {{kLength, "30000"}, {kPosition, "0"}};
    music.RepeatMusic();
    music.RepeatMusic();
    EXPECT_EQ(device.commands, Restart("missing.mid") + kPoll);
}

TEST(MusicPlayerTest, DestroyingThePlayerStopsAndClosesThePiece)
{
    RecordingMediaDevice device;
    {
        // Cleared before the scope closes, the list holds just what the destructor sends.
        clsMusic music(device);
        music.PlayMusic("a.mid");
        device.commands.clear();
    }
    EXPECT_EQ(device.commands, kStop);
}

TEST(MusicPlayerTest, SoundPlaysTheFileAsynchronously)
{
    RecordingMediaDevice device;
    clsMusic music(device);
    music.Sound("./data/sound/start.wav");
    music.Sound("missing.wav");
    // SND_ASYNC lets the call return while the sound plays. The missing file is passed on just the
    // same, and sounds leave the music's commands alone.
    EXPECT_EQ(device.sounds, (std::vector<RecordingMediaDevice::Sound>{{"./data/sound/start.wav", SND_ASYNC},
                                                                         {"missing.wav", SND_ASYNC}}));
    EXPECT_TRUE(device.commands.empty());
}

} // namespace
