/*
 * Computes a fading two-tone chime frame by frame, writing each value twice, for left and right.
 */
#include "audio/default_sound.h"

#include <cmath>
#include <numbers>

std::vector<std::int16_t> DefaultSoundSamples(int sampleRate)
{
    // 0.12 s: 5292 frames at 44100 Hz, so 10584 samples.
    const int frames = sampleRate * 12 / 100;
    std::vector<std::int16_t> samples;
    samples.reserve(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        // A fifth, struck and fading, with a 2 ms rise against a click.
        const double envelope = std::min(1.0, t / 0.002) * std::exp(-t * 30.0);
        const double tone = std::sin(2 * std::numbers::pi * 880 * t) + 0.5 * std::sin(2 * std::numbers::pi * 1320 * t);
        // The tone stays within 1.5 and the envelope within 1, so the value stays within 13500 and
        // fits 16 bits.
        const auto value = static_cast<std::int16_t>(std::lround(9000 * envelope * tone));
        samples.push_back(value);
        samples.push_back(value);
    }
    return samples;
}
