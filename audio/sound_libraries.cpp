#include "audio/sound_libraries.h"

#include <dlfcn.h>

#include <memory>

namespace {

// Each library by the name of the version the game is built against.
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";
constexpr const char* kFluidSynthLibrary = "libfluidsynth.so.3";
constexpr const char* kVorbisFileLibrary = "libvorbisfile.so.3";

#define SWIVLET_LOAD_FUNCTION(name)                                                                                    \
    table->name = reinterpret_cast<decltype(table->name)>(dlsym(library, #name));                                      \
    if (!table->name)                                                                                                  \
        return nullptr;

// Never closed: see the header.
std::unique_ptr<SdlLibrary> LoadSdl()
{
    void* library = dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    auto table = std::make_unique<SdlLibrary>();
    SWIVLET_SDL_FUNCTIONS(SWIVLET_LOAD_FUNCTION)
    return table;
}

std::unique_ptr<FluidSynthLibrary> LoadFluidSynth()
{
    void* library = dlopen(kFluidSynthLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    auto table = std::make_unique<FluidSynthLibrary>();
    SWIVLET_FLUIDSYNTH_FUNCTIONS(SWIVLET_LOAD_FUNCTION)
    return table;
}

std::unique_ptr<VorbisFileLibrary> LoadVorbisFile()
{
    void* library = dlopen(kVorbisFileLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return nullptr;
    auto table = std::make_unique<VorbisFileLibrary>();
    SWIVLET_VORBISFILE_FUNCTIONS(SWIVLET_LOAD_FUNCTION)
    return table;
}

} // namespace

// Never freed either: the media device may close its output during static
// destruction, after a table's own destructor would have run.
const SdlLibrary* Sdl()
{
    static const SdlLibrary* const table = LoadSdl().release();
    return table;
}

const FluidSynthLibrary* FluidSynth()
{
    static const FluidSynthLibrary* const table = LoadFluidSynth().release();
    return table;
}

const VorbisFileLibrary* VorbisFile()
{
    static const VorbisFileLibrary* const table = LoadVorbisFile().release();
    return table;
}
