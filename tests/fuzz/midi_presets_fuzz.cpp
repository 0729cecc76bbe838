// Any bytes as a MIDI file: reading its preset selections must neither
// crash nor hang; what it reads must hold every channel's start preset and
// only banks and programs a channel can hold, and come only from a file the
// timing reader reads too.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "audio/midi_presets.h"
#include "audio/midi_timing.h"

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::cerr << "midi_presets_fuzz: " << what << "\n";
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto selections = MidiPresetSelections(bytes);
    if (!selections)
        return 0;
    if (!MidiTiming::Read(bytes))
        Fail("selections read from a file the timing reader refuses");
    if (!selections->contains({0, 0}) || !selections->contains({kDrumBank, 0}))
        Fail("a channel's start preset is missing");
    for (const PresetSelection& s : *selections)
        if (s.bank < 0 || s.bank > kDrumBank || s.program < 0 || s.program > 127)
            Fail("bank " + std::to_string(s.bank) + " program " + std::to_string(s.program) + " cannot be selected");
    return 0;
}
