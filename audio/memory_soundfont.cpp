#include "audio/memory_soundfont.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "audio/fingerprint.h"
#include "audio/sound_libraries.h"

namespace {

// The name carries the bytes' address: no state outside the call.
constexpr std::string_view kPrefix = "memory soundfont at ";

struct MemoryFile {
    std::string_view bytes;
    std::size_t position = 0;
};

void* OpenMemory(const char* name)
{
    const std::string_view text(name);
    if (!text.starts_with(kPrefix))
        return nullptr;
    void* address = nullptr;
    if (std::sscanf(name + kPrefix.size(), "%p", &address) != 1 || !address)
        return nullptr;
    return new MemoryFile{*static_cast<const std::string*>(address)};
}

int ReadMemory(void* buffer, fluid_long_long_t count, void* handle)
{
    auto* file = static_cast<MemoryFile*>(handle);
    if (count < 0 || static_cast<std::size_t>(count) > file->bytes.size() - file->position)
        return FLUID_FAILED;
    std::memcpy(buffer, file->bytes.data() + file->position, static_cast<std::size_t>(count));
    file->position += static_cast<std::size_t>(count);
    return FLUID_OK;
}

int SeekMemory(void* handle, fluid_long_long_t offset, int origin)
{
    auto* file = static_cast<MemoryFile*>(handle);
    fluid_long_long_t to = offset;
    if (origin == SEEK_CUR)
        to += static_cast<fluid_long_long_t>(file->position);
    else if (origin == SEEK_END)
        to += static_cast<fluid_long_long_t>(file->bytes.size());
    if (to < 0 || to > static_cast<fluid_long_long_t>(file->bytes.size()))
        return FLUID_FAILED;
    file->position = static_cast<std::size_t>(to);
    return FLUID_OK;
}

fluid_long_long_t TellMemory(void* handle)
{
    return static_cast<fluid_long_long_t>(static_cast<MemoryFile*>(handle)->position);
}

int CloseMemory(void* handle)
{
    delete static_cast<MemoryFile*>(handle);
    return FLUID_OK;
}

} // namespace

void AddMemorySoundfontLoader(const FluidSynthLibrary& fluid, fluid_settings_t* settings, fluid_synth_t* synth)
{
    fluid_sfloader_t* loader = fluid.new_fluid_defsfloader(settings);
    if (!loader)
        return;
    fluid.fluid_sfloader_set_callbacks(loader, OpenMemory, ReadMemory, SeekMemory, TellMemory, CloseMemory);
    fluid.fluid_synth_add_sfloader(synth, loader);
}

// FluidSynth keeps samples it has read in a cache of its own, shared by
// every synthesizer of the process and keyed by the soundfont's name. Two
// soundfonts in turn at the same address must not share a name, so the
// name also carries a fingerprint of the bytes (64-bit FNV-1a).
std::string MemorySoundfontName(const std::string& bytes)
{
    const std::uint64_t fingerprint = Fingerprint(bytes);
    char name[96];
    std::snprintf(name, sizeof name, "%p, %zu bytes, %016llx", static_cast<const void*>(&bytes), bytes.size(),
                  static_cast<unsigned long long>(fingerprint));
    return std::string(kPrefix) + name;
}
