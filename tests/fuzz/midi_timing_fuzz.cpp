// Any bytes as a MIDI file: reading its timing must neither crash nor hang,
// and what it reads must be a clock: no time before the start, none that
// runs backwards, and a length that is the time of its last tick.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "audio/midi_timing.h"

namespace {

[[noreturn]] void Fail(const std::string& what)
{
    std::cerr << "midi_timing_fuzz: " << what << "\n";
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto timing = MidiTiming::Read(bytes);
    if (!timing)
        return 0;
    const double length = timing->LengthMilliseconds();
    if (!std::isfinite(length) || length < 0 || timing->EndTick() < 0)
        Fail("length " + std::to_string(length) + " at tick " + std::to_string(timing->EndTick()));
    if (length != timing->Milliseconds(timing->EndTick()))
        Fail("the length is not the time of the last tick");
    // A few ticks spread over the piece, in order.
    double before = 0;
    for (int step = 0; step <= 16; ++step) {
        const double at = timing->Milliseconds(timing->EndTick() * step / 16);
        if (!std::isfinite(at) || at < before)
            Fail("time runs backwards at step " + std::to_string(step));
        before = at;
    }
    return 0;
}
