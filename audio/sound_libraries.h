#pragma once
// SDL and FluidSynth are loaded when the game first needs them rather than
// when it starts: together they bring some sixty libraries, which would
// cost every start time and memory. A game with the music off never loads
// the synthesizer at all. Each table is loaded once, on first use from any
// thread, and stays for the life of the process, since an audio thread may
// run until the end. Nothing comes back when a library or one of its
// functions is missing; the game then plays on in silence.

#include <SDL.h>
#include <fluidsynth.h>

#define SWIVLET_SDL_FUNCTIONS(X)                                                                                       \
    X(SDL_SetHint)                                                                                                     \
    X(SDL_InitSubSystem)                                                                                               \
    X(SDL_QuitSubSystem)                                                                                               \
    X(SDL_OpenAudioDevice)                                                                                             \
    X(SDL_PauseAudioDevice)                                                                                            \
    X(SDL_LockAudioDevice)                                                                                             \
    X(SDL_UnlockAudioDevice)                                                                                           \
    X(SDL_CloseAudioDevice)                                                                                            \
    X(SDL_RWFromConstMem)                                                                                              \
    X(SDL_LoadWAV_RW)                                                                                                  \
    X(SDL_FreeWAV)                                                                                                     \
    X(SDL_BuildAudioCVT)                                                                                               \
    X(SDL_ConvertAudio)                                                                                                \
    X(SDL_MixAudioFormat)

#define SWIVLET_FLUIDSYNTH_FUNCTIONS(X)                                                                                \
    X(fluid_set_log_function)                                                                                          \
    X(new_fluid_settings)                                                                                              \
    X(delete_fluid_settings)                                                                                           \
    X(fluid_settings_setnum)                                                                                           \
    X(fluid_settings_setstr)                                                                                           \
    X(fluid_settings_setint)                                                                                           \
    X(new_fluid_synth)                                                                                                 \
    X(delete_fluid_synth)                                                                                              \
    X(fluid_synth_sfload)                                                                                              \
    X(new_fluid_defsfloader)                                                                                           \
    X(fluid_sfloader_set_callbacks)                                                                                    \
    X(fluid_synth_add_sfloader)                                                                                        \
    X(fluid_synth_all_notes_off)                                                                                       \
    X(fluid_synth_write_s16)                                                                                           \
    X(new_fluid_player)                                                                                                \
    X(delete_fluid_player)                                                                                             \
    X(fluid_player_add_mem)                                                                                            \
    X(fluid_player_play)                                                                                               \
    X(fluid_player_stop)                                                                                               \
    X(fluid_player_seek)                                                                                               \
    X(fluid_player_get_status)                                                                                         \
    X(fluid_player_get_current_tick)

#define SWIVLET_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;

struct SdlLibrary {
    SWIVLET_SDL_FUNCTIONS(SWIVLET_FUNCTION_POINTER)
};

struct FluidSynthLibrary {
    SWIVLET_FLUIDSYNTH_FUNCTIONS(SWIVLET_FUNCTION_POINTER)
};

const SdlLibrary* Sdl();
const FluidSynthLibrary* FluidSynth();
