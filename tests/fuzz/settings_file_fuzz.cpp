// Any bytes as program.ini: the load must neither crash nor hang, and what a
// load accepted must come back whole from a save and a second load.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/globals.h"
#include "files/settings_file.h"
#include "recording_media_device.h"
#include "fuzz_folder.h"

namespace {

// Everything the settings file carries. Entry 0 of the tables belongs to no
// cell and has no line in the file, so only cells 1 to 20 count.
struct GameState {
    bool music = false;
    bool sound = false;
    std::int16_t randomMoves = 0;
    std::int16_t background = 0;
    std::string customImage;
    Arrangement index{};
    Arrangement startupIndex{};

    bool operator==(const GameState& other) const
    {
        const auto sameCells = [](const Arrangement& a, const Arrangement& b) {
            for (int c = 1; c <= kLastCell; ++c)
                if (a[c] != b[c])
                    return false;
            return true;
        };
        return music == other.music && sound == other.sound && randomMoves == other.randomMoves &&
               background == other.background && customImage == other.customImage &&
               sameCells(index, other.index) && sameCells(startupIndex, other.startupIndex);
    }

    static GameState Current()
    {
        return {gGlobals->fPlayMusic, gGlobals->fPlaySound, gRandomMoves, gBackground, gCustomImage, gIndex, gStartupIndex};
    }

    void MakeCurrent() const
    {
        gGlobals->fPlayMusic = music;
        gGlobals->fPlaySound = sound;
        gRandomMoves = randomMoves;
        gBackground = background;
        gCustomImage = customImage;
        gIndex = index;
        gStartupIndex = startupIndex;
    }

    // The image path is written verbatim on one line, so a comma or a line
    // end in it cannot come back from the file: the format's known limit.
    bool FitsTheFile() const { return customImage.find_first_of(",\r\n") == std::string::npos; }

    // The 45 lines a save must write for this state.
    std::string SavedText() const
    {
        std::string text;
        const auto line = [&text](const std::string& key, const std::string& value) {
            text += key + "=" + value + "\r\n";
        };
        line("Sound", sound ? "1" : "0");
        line("Music", music ? "1" : "0");
        line("RandomMoves", std::to_string(randomMoves));
        line("Background", std::to_string(background));
        line("CustomImage", customImage);
        for (int c = 1; c <= kLastCell; ++c)
            line("Index" + std::to_string(c), std::to_string(index[c]));
        for (int c = 1; c <= kLastCell; ++c)
            line("StartupIndex" + std::to_string(c), std::to_string(startupIndex[c]));
        return text;
    }
};

std::ostream& operator<<(std::ostream& out, const GameState& s)
{
    out << "music=" << s.music << " sound=" << s.sound << " moves=" << s.randomMoves << " background=" << s.background
        << " custom='" << s.customImage << "'\n  index:";
    for (int c = 1; c <= kLastCell; ++c)
        out << ' ' << s.index[c];
    out << "\n  startup:";
    for (int c = 1; c <= kLastCell; ++c)
        out << ' ' << s.startupIndex[c];
    return out;
}

// A fresh start: switches on, the defaults, solved board, no start layout.
GameState FreshStart()
{
    GameState s{true, true, 10, 1, "", {}, {}};
    for (int c = 1; c <= kLastCell; ++c)
        s.index[c] = static_cast<std::int16_t>(c);
    return s;
}

// Differs from FreshStart in every value, so a second load that leaves
// anything unset shows.
GameState Elsewhere()
{
    GameState s{false, false, -7, 123, "not from the file", {}, {}};
    for (int c = 0; c <= kLastCell; ++c) {
        s.index[c] = static_cast<std::int16_t>(-1000 - c);
        s.startupIndex[c] = static_cast<std::int16_t>(2000 + c);
    }
    return s;
}

std::shared_ptr<RecordingMediaDevice> gDevice;

[[noreturn]] void Fail(const std::string& what, const GameState& first, const GameState& second)
{
    std::cerr << "settings_file_fuzz: " << what << "\nfirst load:  " << first << "\nsecond load: " << second << "\n";
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    gDevice = std::make_shared<RecordingMediaDevice>();
    gGlobals = std::make_unique<clsGlobals>(gDevice);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const InFuzzFolder inFolder;
    WriteFile(kSettingsFile, std::string(reinterpret_cast<const char*>(data), size));

    FreshStart().MakeCurrent();
    LoadSettings();
    const GameState loaded = GameState::Current();

    SaveSettings();
    const std::string saved = ReadFile(kSettingsFile);

    Elsewhere().MakeCurrent();
    LoadSettings();
    const GameState reloaded = GameState::Current();

    if (!gDevice->commands.empty() || !gDevice->sounds.empty())
        Fail("reading or writing the settings touched the sound device", loaded, reloaded);
    if (!loaded.FitsTheFile())
        return 0;
    if (saved != loaded.SavedText())
        Fail("the save did not write the 45 lines of the first load:\n" + saved, loaded, reloaded);
    if (!(reloaded == loaded))
        Fail("a save and a second load changed the state", loaded, reloaded);
    return 0;
}
