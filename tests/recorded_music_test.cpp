// The music as recorded from the synthesizer, played by hand rather than
// by an output, so that what it plays can be compared sample for sample
// with the synthesizer itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "audio/audio_output.h"
#include "audio/midi_synthesizer.h"
#include "audio/recorded_music.h"
#include "audio/system_media_device.h"
#include "sample_peak.h"
#include "temp_folder.h"
#include "test_pieces.h"

namespace {

using namespace std::chrono_literals;
using Samples = std::vector<std::int16_t>;

constexpr double kRate = 44100;
constexpr double kGain = 0.3;
constexpr int kChunk = 441;

template <typename Done>
bool Waits(Done done)
{
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
        if (done())
            return true;
        std::this_thread::sleep_for(5ms);
    }
    return false;
}

Samples Render(RecordedMusic& music, int frames)
{
    Samples stereo(2 * static_cast<std::size_t>(frames));
    for (int frame = 0; frame < frames; frame += kChunk)
        music.Render(stereo.data() + 2 * frame, std::min(kChunk, frames - frame));
    return stereo;
}

// Plays the whole recorded pass.
Samples WholePass(RecordedMusic& music)
{
    music.Restart();
    Samples whole;
    for (std::int64_t played = -1; played != music.PlayedFrames();) {
        played = music.PlayedFrames();
        const Samples chunk = Render(music, kChunk);
        whole.insert(whole.end(), chunk.begin(), chunk.begin() + 2 * (music.PlayedFrames() - played));
    }
    return whole;
}

class RecordedMusicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(music_.Load(TempoChangePiece()));
        ASSERT_TRUE(Waits([this] { return music_.Recorded(); }));
        whole_ = WholePass(music_);
    }

    TempFolder folder_;
    RecordedMusic music_{kRate, kGeneralMidiSoundfont, kGain, folder_.path().string()};
    Samples whole_;
};

TEST_F(RecordedMusicTest, PlaysWhatTheSynthesizerPlaysAndRingsOutToSilence)
{
    EXPECT_TRUE(music_.Finished());
    // The piece's four seconds and the last notes ringing out, then quiet.
    const auto frames = static_cast<std::int64_t>(whole_.size() / 2);
    EXPECT_GT(frames, static_cast<std::int64_t>(4.1 * kRate));
    EXPECT_LT(frames, static_cast<std::int64_t>(8 * kRate));
    EXPECT_LE(*std::max_element(whole_.end() - 2000, whole_.end(),
                                [](std::int16_t a, std::int16_t b) { return std::abs(a) < std::abs(b); }),
              1);

    auto synthesizer = MidiSynthesizer::Create(kRate, kGeneralMidiSoundfont, kGain, TempoChangePiece());
    ASSERT_TRUE(synthesizer);
    // In the blocks the output asks for: the player moves on between them.
    Samples direct(whole_.size());
    for (std::int64_t frame = 0; frame < frames; frame += AudioOutput::kBufferFrames)
        synthesizer->Render(direct.data() + 2 * frame,
                            static_cast<int>(std::min<std::int64_t>(AudioOutput::kBufferFrames, frames - frame)));
    EXPECT_GT(SamplePeak({reinterpret_cast<const char*>(direct.data()), direct.size() * 2}), 100);
    EXPECT_TRUE(whole_ == direct);
}

// Played again past its last event, a pass rings out under the next one as
// it would on the synthesizer; stopped halfway, its held notes fade out.
TEST_F(RecordedMusicTest, APassStoppedRingsOut)
{
    const int pastTheEnd = static_cast<int>(4.1 * kRate);
    music_.Restart();
    Render(music_, pastTheEnd);
    music_.Restart();
    const Samples both = Render(music_, 10000);
    for (std::size_t i = 0; i < both.size(); ++i)
        ASSERT_EQ(both[i], std::clamp(whole_[i] + whole_[2 * pastTheEnd + i], -32768, 32767)) << i;

    const int halfway = static_cast<int>(2 * kRate);
    Render(music_, halfway - 10000);
    music_.Stop();
    const Samples fading = Render(music_, 10000);
    EXPECT_EQ(fading[0], whole_[2 * halfway]);
    EXPECT_GT(SamplePeak({reinterpret_cast<const char*>(fading.data()), 2 * 4000}), 10);
    // Silent from a fifth of a second on, but for the dither of the first
    // pass's last echoes.
    EXPECT_LE(SamplePeak({reinterpret_cast<const char*>(fading.data()), fading.size() * 2}, 2 * 2 * 8820), 1);
}

} // namespace
