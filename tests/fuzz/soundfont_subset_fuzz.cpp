// Any bytes as a soundfont: cutting it down must neither crash nor hang,
// and a subset, cut down again for the same selections, must come back
// the same: it holds just what those selections play, and reads as it was
// written.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "audio/soundfont_subset.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Exact presets and each kind of stand-in: bank 0's program, bank 0's
    // program 0, and the drum bank's program 0.
    static const PresetSelections selections{{0, 0}, {0, 5}, {1, 0}, {3, 5}, {7, 9}, {kDrumBank, 0}, {kDrumBank, 25}};
    const auto subset = SoundfontSubset(std::string_view(reinterpret_cast<const char*>(data), size), selections);
    if (subset && SoundfontSubset(*subset, selections) != subset) {
        std::cerr << "soundfont_subset_fuzz: the subset of a subset differs from it\n";
        std::abort();
    }
    return 0;
}
