#include "audio/midi_presets.h"

#include <array>
#include <cstdint>

#include "audio/midi_events.h"

namespace {

constexpr int kChannels = 16;
constexpr int kDrumChannel = 9;
constexpr std::uint8_t kControlChange = 0xb0;
constexpr std::uint8_t kProgramChange = 0xc0;
constexpr std::uint8_t kBankSelect = 0;
// Omni off and on, mono and poly: they regroup the channels, and FluidSynth
// then hands a bank select on one channel to others.
constexpr std::uint8_t kFirstModeMessage = 124;
constexpr std::uint8_t kLastModeMessage = 127;

struct ChannelUse {
    std::set<int> banks{0};
    std::set<int> programs;
};

} // namespace

std::optional<PresetSelections> MidiPresetSelections(std::string_view midiFile)
{
    // FluidSynth reads a header of six bytes whatever its length says, and
    // would take the rest of a longer one for a track.
    if (midiFile.size() < 8 || midiFile.substr(4, 4) != std::string_view("\0\0\0\6", 4))
        return std::nullopt;

    std::array<ChannelUse, kChannels> channels;
    bool afterMeta = false;
    const bool read = WalkMidiEvents(midiFile, [&](const MidiEvent& event) {
        // FluidSynth keeps a meta event's status running, where the standard
        // ends it: the data byte next would be another meta event to it.
        if (event.runningStatus && afterMeta)
            return false;
        afterMeta = event.status == 0xff;
        if (event.status == 0xf0 || event.status == 0xf7)
            return false;
        if (event.status >= 0xf0)
            return true;
        // FluidSynth passes data bytes on unchecked and then drops a control
        // change or program above 127; program 128 only unsets the preset.
        ChannelUse& channel = channels[event.status & 0x0f];
        const std::uint8_t first = static_cast<std::uint8_t>(event.data[0]);
        switch (event.status & 0xf0) {
        case kControlChange:
            if (first >= kFirstModeMessage && first <= kLastModeMessage)
                return false;
            if (first == kBankSelect && static_cast<std::uint8_t>(event.data[1]) < 128)
                channel.banks.insert(static_cast<std::uint8_t>(event.data[1]));
            break;
        case kProgramChange:
            if (first < 128)
                channel.programs.insert(first);
            break;
        }
        return true;
    }).has_value();
    if (!read)
        return std::nullopt;

    PresetSelections selections{{0, 0}, {kDrumBank, 0}};
    for (int number = 0; number < kChannels; ++number) {
        const ChannelUse& channel = channels[number];
        for (int program : channel.programs) {
            if (number == kDrumChannel) {
                // A bank select leaves the drum channel in the drum bank.
                selections.insert({kDrumBank, program});
                continue;
            }
            for (int bank : channel.banks)
                selections.insert({bank, program});
        }
    }
    return selections;
}
