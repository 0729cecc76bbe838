#pragma once
// The presets a Standard MIDI File can select when FluidSynth plays it with
// its default GS bank select: every channel's preset from before any event,
// and each program change on a channel paired with each bank the channel can
// hold, the drum channel's in bank 128.
//
// A bank select stays with its channel until the next one and nothing sets
// it back but a reset: a restart from the top before the synthesizer resets,
// or one track's events sent ahead of another's within a step of the player,
// can meet any of a channel's banks with any of its programs.
//
// The soundfont must be in before the piece plays: one loaded later is
// given to each channel at the bank and program it holds, and a channel
// with a bank select before its first program change would then ask for
// program 0 of that bank.

#include <optional>
#include <string_view>

#include "audio/preset_selection.h"

// Nothing if the bytes are not a MIDI file FluidSynth reads as this does, or
// hold what can change banks or channels in ways not followed here: system
// exclusive messages and channel mode messages.
std::optional<PresetSelections> MidiPresetSelections(std::string_view midiFile);
