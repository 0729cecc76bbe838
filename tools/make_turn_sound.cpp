// Writes the turn sound: a 0.2 s swish, a rising tone over a breath of
// noise, as 16-bit mono WAV. The noise comes from a fixed generator, so the
// file is the same on every build.
// Usage: make_turn_sound OUTPUT.wav

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "tools/wav_writer.h"

namespace {

constexpr int kSampleRate = 44100;
constexpr double kSeconds = 0.2;

std::vector<double> Swish()
{
    const int frames = static_cast<int>(kSeconds * kSampleRate);
    std::vector<double> samples(frames);
    std::uint32_t seed = 12345;
    double noise = 0;
    double phase = 0;
    for (int i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The tone rises from 500 to 1100 Hz over the first 0.12 s.
        const double frequency = 500 + 600 * std::min(1.0, t / 0.12);
        phase += 2 * std::numbers::pi * frequency / kSampleRate;
        const double rise = std::min(1.0, t / 0.003);
        const double tone = std::sin(phase) * rise * std::exp(-t * 22);
        // Low-passed white noise, fading faster than the tone.
        seed = seed * 1664525u + 1013904223u;
        const double white = static_cast<double>(seed >> 8) / (1u << 24) * 2 - 1;
        noise += 0.15 * (white - noise);
        // Both end at silence, so the sound stops without a click.
        const double tail = std::min(1.0, (kSeconds - t) / 0.01);
        samples[i] = (tone + 0.6 * noise * rise * std::exp(-t * 35)) * tail;
    }
    return samples;
}

std::string Wav(const std::vector<double>& samples)
{
    double peak = 0;
    for (double s : samples)
        peak = std::max(peak, std::abs(s));
    std::vector<std::int16_t> scaled;
    for (double s : samples)
        scaled.push_back(static_cast<std::int16_t>(std::lround(s / peak * 0.7 * 32767)));
    return MonoWavBytes(scaled, kSampleRate);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.wav\n", argv[0]);
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << Wav(Swish());
    return out.good() ? 0 : 1;
}
