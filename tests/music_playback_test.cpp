// The music's passes as the player plays, stops and restarts them, over
// passes of known samples: what is heard and where the piece stands follow
// from the frames asked for, with no device and no clock.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

#include "audio/music_playback.h"

namespace {

// At 1000 frames a second the fade of a stopped pass is 200 frames.
constexpr double kRate = 1000;
constexpr int kFade = 200;
// The piece's last event, where its player is done, and where it has rung
// out.
constexpr std::int64_t kLength = 1000;
constexpr std::int64_t kFinished = 1200;
constexpr std::int64_t kRungOut = 1500;

// Frame f of a pass sounds as 1 + f % 1000 on both channels.
int SampleAt(std::int64_t frame)
{
    return 1 + static_cast<int>(frame % 1000);
}

// Sounds as SampleAt, or as a steady level when it is given one.
class CountingPass : public MusicPass {
public:
    CountingPass(std::int64_t from, const std::atomic<bool>& ready, int steadyLevel)
        : frame_(from), ready_(ready), steadyLevel_(steadyLevel)
    {
    }
    bool Ready() const override { return ready_; }
    int Render(std::int16_t* stereo, int frames) override
    {
        int rendered = 0;
        for (; rendered < frames && frame_ < kRungOut; ++rendered, ++frame_)
            stereo[2 * rendered] = stereo[2 * rendered + 1] =
                static_cast<std::int16_t>(steadyLevel_ != 0 ? steadyLevel_ : SampleAt(frame_));
        return rendered;
    }
    std::optional<std::int64_t> FinishedFrame() const override { return kFinished; }

private:
    std::int64_t frame_;
    const std::atomic<bool>& ready_;
    int steadyLevel_;
};

class MusicPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        music_.Load(
            [this](std::int64_t from) {
                starts_.push_back(from);
                return std::make_unique<CountingPass>(from, ready_, steadyLevel_);
            },
            kLength);
    }

    // The left channel of the next frames.
    std::vector<int> Hear(int frames)
    {
        std::vector<std::int16_t> stereo(2 * static_cast<std::size_t>(frames));
        sounding_ = music_.Render(stereo.data(), frames);
        std::vector<int> left;
        for (int i = 0; i < frames; ++i)
            left.push_back(stereo[2 * i]);
        return left;
    }

    std::atomic<bool> ready_{true};
    // 0: the passes sound as SampleAt.
    int steadyLevel_ = 0;
    std::vector<std::int64_t> starts_;
    MusicPlayback music_{kRate};
    bool sounding_ = false;
};

TEST_F(MusicPlaybackTest, APassPlaysToItsEndAndRingsOut)
{
    EXPECT_EQ(Hear(100), std::vector<int>(100, 0));
    EXPECT_EQ(music_.PlayedFrames(), 0);
    music_.Play();
    const std::vector<int> heard = Hear(1199);
    EXPECT_EQ(heard[0], SampleAt(0));
    EXPECT_EQ(heard[1198], SampleAt(1198));
    EXPECT_FALSE(music_.Finished());
    Hear(1);
    EXPECT_TRUE(music_.Finished());
    EXPECT_TRUE(sounding_);
    // Rung out, the pass has no more, and the output may rest.
    const std::vector<int> last = Hear(400);
    EXPECT_EQ(last[299], SampleAt(1499));
    EXPECT_EQ(last[300], 0);
    EXPECT_FALSE(sounding_);
    EXPECT_EQ(music_.PlayedFrames(), kRungOut);
}

TEST_F(MusicPlaybackTest, AStoppedPassFadesAndPlaysOnFromWhereItStopped)
{
    music_.Play();
    Hear(500);
    music_.Stop();
    const std::vector<int> fading = Hear(300);
    EXPECT_EQ(fading[0], SampleAt(500));
    EXPECT_LT(fading[100], SampleAt(600));
    EXPECT_GT(fading[100], 0);
    EXPECT_EQ(fading[kFade], 0);
    EXPECT_FALSE(sounding_);
    EXPECT_EQ(music_.PlayedFrames(), 500);

    music_.Play();
    EXPECT_EQ(starts_, (std::vector<std::int64_t>{0, 500}));
    EXPECT_EQ(Hear(10)[0], SampleAt(500));
    EXPECT_EQ(music_.PlayedFrames(), 510);
}

TEST_F(MusicPlaybackTest, ARestartPastTheLastEventRingsOutUnderTheNewPass)
{
    music_.Play();
    Hear(1100);
    music_.Restart();
    EXPECT_EQ(music_.PlayedFrames(), 0);
    const std::vector<int> both = Hear(500);
    // The old pass's last 400 frames, at full level, under the new start.
    EXPECT_EQ(both[0], SampleAt(0) + SampleAt(1100));
    EXPECT_EQ(both[399], SampleAt(399) + SampleAt(1499));
    EXPECT_EQ(both[400], SampleAt(400));
    EXPECT_EQ(starts_, (std::vector<std::int64_t>{0, 0}));
}

TEST_F(MusicPlaybackTest, LoudPassesMixedTogetherSaturateRatherThanWrapAround)
{
    for (const int level : {20000, -20000}) {
        SCOPED_TRACE(level);
        steadyLevel_ = level;
        music_.Restart();
        Hear(1100);
        music_.Restart();
        const std::vector<int> both = Hear(500);
        // Past 16 bits together, where a plain sum would wrap around.
        EXPECT_EQ(both[0], level > 0 ? 32767 : -32768);
        EXPECT_EQ(both[399], both[0]);
        EXPECT_EQ(both[400], level) << "the new pass alone once the old has rung out";
    }
}

TEST_F(MusicPlaybackTest, APassNotReadyYetKeepsThePieceAtItsStart)
{
    ready_ = false;
    music_.Play();
    EXPECT_EQ(Hear(300), std::vector<int>(300, 0));
    EXPECT_TRUE(sounding_);
    EXPECT_EQ(music_.PlayedFrames(), 0);
    ready_ = true;
    EXPECT_EQ(Hear(1)[0], SampleAt(0));
    EXPECT_EQ(music_.PlayedFrames(), 1);
}

TEST_F(MusicPlaybackTest, AnUnloadedPieceRingsOutAndStandsNowhere)
{
    music_.Play();
    Hear(500);
    music_.Unload();
    EXPECT_EQ(music_.PlayedFrames(), 0);
    EXPECT_FALSE(music_.Finished());
    const std::vector<int> fading = Hear(300);
    EXPECT_EQ(fading[0], SampleAt(500));
    EXPECT_EQ(fading[kFade], 0);
    // Played again, nothing happens until a piece is loaded.
    music_.Play();
    music_.Restart();
    EXPECT_EQ(Hear(10), std::vector<int>(10, 0));
}

} // namespace
