#pragma once
// FluidSynth reads a soundfont through file callbacks; with these it can
// read one from memory. While bytes lives, fluid_synth_sfload loads it by
// the name MemorySoundfontName(bytes); any other name still loads from its
// file.

#include <string>

#include <fluidsynth/types.h>

struct FluidSynthLibrary;

void AddMemorySoundfontLoader(const FluidSynthLibrary& fluid, fluid_settings_t* settings, fluid_synth_t* synth);
std::string MemorySoundfontName(const std::string& bytes);
