#pragma once
// A preset as a MIDI channel asks the synthesizer for it: a bank and a
// program, the drum channel's always in bank 128.

#include <compare>
#include <set>

inline constexpr int kDrumBank = 128;

struct PresetSelection {
    int bank = 0;
    int program = 0;
    auto operator<=>(const PresetSelection&) const = default;
};

using PresetSelections = std::set<PresetSelection>;
