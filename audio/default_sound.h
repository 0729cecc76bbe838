#pragma once
// The short chime played in place of a sound file that cannot be read.

#include <cstdint>
#include <vector>

// Interleaved 16-bit stereo at sampleRate, about a tenth of a second.
std::vector<std::int16_t> DefaultSoundSamples(int sampleRate);
