/*
 * Marks the presets that a set of selections would play. Each preset's bank and program are packed
 * into one key, a merge sort orders the presets by it, and the first of each pair is kept in a
 * map, where each selection then looks up its own pair and its fallbacks.
 */
#include "audio/fluidsynth_preset_choice.h"

#include <map>
#include <span>
#include <utility>

namespace {

// FluidSynth's sort by bank << 16 | program: each half sorted, then merged
// taking the later half's first of two equal keys, compared by a difference
// that can overflow, so that even a bank between two equal presets can
// change which comes first.
std::vector<std::size_t> FluidSynthOrder(std::span<const std::size_t> items, const std::vector<std::uint32_t>& keys)
{
    if (items.size() < 2)
        return {items.begin(), items.end()};
    const auto first = FluidSynthOrder(items.first(items.size() / 2), keys);
    const auto second = FluidSynthOrder(items.subspan(items.size() / 2), keys);
    std::vector<std::size_t> merged;
    merged.reserve(items.size());
    auto a = first.begin(), b = second.begin();
    // Equal keys differ by 0, which is not below 0, so the later half goes first: two equal
    // presets 0 and 1 come out as 1, 0. The difference is taken as signed, so key 0x80000000
    // counts as below key 0.
    while (a != first.end() && b != second.end())
        merged.push_back(static_cast<std::int32_t>(keys[*a] - keys[*b]) < 0 ? *a++ : *b++);
    merged.insert(merged.end(), a, first.end());
    merged.insert(merged.end(), b, second.end());
    return merged;
}

} // namespace

std::vector<bool> PresetsFluidSynthPlays(const std::vector<SoundfontPreset>& presets,
                                         const PresetSelections& selections)
{
    std::vector<std::uint32_t> keys(presets.size());
    std::vector<std::size_t> items(presets.size());
    for (std::size_t i = 0; i < presets.size(); ++i) {
        keys[i] = static_cast<std::uint32_t>(presets[i].bank) << 16 | presets[i].program;
        items[i] = i;
    }
    std::map<std::pair<int, int>, std::size_t> firstOfKey;
    // emplace leaves an existing entry alone, so the first in sorted order wins.
    for (std::size_t i : FluidSynthOrder(items, keys))
        firstOfKey.emplace(std::pair<int, int>(presets[i].bank, presets[i].program), i);

    std::vector<bool> played(presets.size(), false);
    for (const PresetSelection& selection : selections) {
        const bool drums = selection.bank == kDrumBank;
        const int fallbackBank = drums ? kDrumBank : 0;
        const int fallbackProgram = drums ? 0 : selection.program;
        // A melodic selection of bank 8, program 5 tries 8:5, then 0:5, then 0:0. The first pair
        // found ends the search; if none is found, nothing is marked.
        for (auto [bank, program] : {std::pair(selection.bank, selection.program),
                                     std::pair(fallbackBank, fallbackProgram), std::pair(fallbackBank, 0)}) {
            if (auto found = firstOfKey.find({bank, program}); found != firstOfKey.end()) {
                played[found->second] = true;
                break;
            }
        }
    }
    return played;
}
