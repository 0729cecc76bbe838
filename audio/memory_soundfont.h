#pragma once
// FluidSynth reads a soundfont through file callbacks; with these it can
// read one from memory. While bytes lives, fluid_synth_sfload loads it by
// the name MemorySoundfontName(bytes); any other name still loads from its
// file. Each name is that of its bytes alone, as FluidSynth's cache of
// samples needs.

#include <string>

#include <fluidsynth/types.h>

struct FluidSynthLibrary;

void AddMemorySoundfontLoader(const FluidSynthLibrary& fluid, fluid_settings_t* settings, fluid_synth_t* synth);
std::string MemorySoundfontName(const std::string& bytes);
