#pragma once
// SDL, the Vorbis decoder and FluidSynth are loaded when the game first
// needs them rather than when it starts: together they bring some sixty
// libraries, which would cost every start time and memory. The game plays
// its own music from a rendition and loads the synthesizer only for a
// piece that has none; with the music off it loads neither. Each table is
// loaded once, on first use from any thread, and stays for the life of the
// process, since an audio thread may run until the end. Nothing comes back
// when a library or one of its functions is missing; the game then plays on
// in silence.

#include <SDL.h>
#include <fluidsynth.h>
// Its callbacks for stdio files would be unused here.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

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
    X(fluid_synth_write_s16)                                                                                           \
    X(new_fluid_player)                                                                                                \
    X(delete_fluid_player)                                                                                             \
    X(fluid_player_add_mem)                                                                                            \
    X(fluid_player_play)                                                                                               \
    X(fluid_player_get_status)

#define SWIVLET_VORBISFILE_FUNCTIONS(X)                                                                                \
    X(ov_open_callbacks)                                                                                               \
    X(ov_clear)                                                                                                        \
    X(ov_info)                                                                                                         \
    X(ov_comment)                                                                                                      \
    X(ov_pcm_total)                                                                                                    \
    X(ov_pcm_seek)                                                                                                     \
    X(ov_read)

#define SWIVLET_FUNCTION_POINTER(name) decltype(&::name) name = nullptr;

struct SdlLibrary {
    SWIVLET_SDL_FUNCTIONS(SWIVLET_FUNCTION_POINTER)
};

struct FluidSynthLibrary {
    SWIVLET_FLUIDSYNTH_FUNCTIONS(SWIVLET_FUNCTION_POINTER)
};

struct VorbisFileLibrary {
    SWIVLET_VORBISFILE_FUNCTIONS(SWIVLET_FUNCTION_POINTER)
};

const SdlLibrary* Sdl();
const FluidSynthLibrary* FluidSynth();
const VorbisFileLibrary* VorbisFile();
