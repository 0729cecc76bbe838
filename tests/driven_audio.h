#pragma once
// The real media device over an output with no sound card, whose frames the
// test asks for as a device would: what is heard and where a piece stands
// follow from the frames asked for, not from the time that has passed.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_output.h"
#include "audio/system_media_device.h"
#include "sample_peak.h"

class DrivenAudio {
public:
    using Samples = std::vector<std::int16_t>;

    explicit DrivenAudio(std::string soundfont = kGeneralMidiSoundfont)
        : device_(std::move(soundfont), [this] {
              auto output = AudioOutput::Driven();
              output_ = output.get();
              return output;
          })
    {
    }

    SystemMediaDevice& device() { return device_; }
    AudioOutput& output() { return *output_; }

    // Sends a command; the reply, or "error N" when it failed.
    std::string Send(const std::string& command)
    {
        char reply[255];
        std::memset(reply, 'x', sizeof reply);
        const int error = device_.SendCommand(command, reply, sizeof reply);
        if (error != 0) {
            EXPECT_STREQ(reply, "") << command;
            return "error " + std::to_string(error);
        }
        return reply;
    }

    bool Fails(const std::string& command) { return Send(command).rfind("error ", 0) == 0; }

    long Position(const std::string& alias = "m") { return std::stol(Send("STATUS " + alias + " POSITION")); }

    // The next milliseconds of the output, as interleaved stereo, asked for
    // in the blocks a device asks for.
    Samples Hear(double milliseconds)
    {
        const auto frames = static_cast<std::size_t>(milliseconds * AudioOutput::kSampleRate / 1000);
        Samples heard(2 * frames);
        for (std::size_t frame = 0; frame < frames; frame += AudioOutput::kBufferFrames)
            output_->Fill(heard.data() + 2 * frame,
                          static_cast<int>(std::min<std::size_t>(AudioOutput::kBufferFrames, frames - frame)));
        return heard;
    }

    // Hears the piece until its position passes milliseconds; a pass made
    // by the synthesizer is waited for while its soundfont loads, the
    // position standing still meanwhile. False if it never gets there.
    bool PlaysPast(long milliseconds, const std::string& alias = "m", Samples* heard = nullptr)
    {
        using namespace std::chrono_literals;
        for (auto end = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < end;) {
            const long before = Position(alias);
            if (before > milliseconds)
                return true;
            const Samples block = Hear(23);
            if (heard)
                heard->insert(heard->end(), block.begin(), block.end());
            if (Position(alias) == before)
                std::this_thread::sleep_for(2ms);
        }
        return false;
    }

private:
    AudioOutput* output_ = nullptr;
    SystemMediaDevice device_;
};

// The loudest sample heard, from a frame on.
inline int PeakOf(const DrivenAudio::Samples& samples, std::size_t fromFrame = 0)
{
    return SamplePeak({reinterpret_cast<const char*>(samples.data()), samples.size() * sizeof(std::int16_t)},
                      fromFrame * 2 * sizeof(std::int16_t));
}
