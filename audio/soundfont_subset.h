#pragma once
// A SoundFont 2 file cut down to the presets FluidSynth 2.3 picks for some
// selections, their instruments and only the samples those use, so that for
// those selections it sounds the same, to the sample, and holds far less.

#include <optional>
#include <string>
#include <string_view>

#include "audio/preset_selection.h"

// The smaller file; nothing for a file that cannot be cut down safely: not a
// SoundFont 2 file FluidSynth reads as this does, compressed or 24-bit
// samples, indices or sample positions out of range, or a used sample
// FluidSynth would refuse.
std::optional<std::string> SoundfontSubset(std::string_view soundfont, const PresetSelections& selections);
