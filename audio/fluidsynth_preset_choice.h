#pragma once
// Which of a soundfont's presets FluidSynth 2.3 plays for a selection: the
// one of that bank and program; else, for a melodic bank, that program in
// bank 0 and then bank 0's program 0; for the drum bank, its program 0.
// Of presets sharing a bank and program it plays the first in the order
// its merge sort leaves them in.

#include <cstdint>
#include <vector>

#include "audio/preset_selection.h"

struct SoundfontPreset {
    std::uint16_t bank = 0;
    std::uint16_t program = 0;
};

// For each of the presets, in the file's order, whether FluidSynth plays it
// for one of the selections.
std::vector<bool> PresetsFluidSynthPlays(const std::vector<SoundfontPreset>& presets,
                                         const PresetSelections& selections);
