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
#include "fuzz_folder.h"
#include "game_state.h"
#include "recording_media_device.h"

namespace {

// Entry 0 of the tables belongs to no cell and has no line in the file, so
// only cells 1 to 20 must come back.
bool SameInTheFile(GameState a, GameState b)
{
    a.index[0] = b.index[0];
    a.startupIndex[0] = b.startupIndex[0];
    return a == b;
}

// The image path is written verbatim on one line, so a comma or a line end
// in it cannot come back from the file: the format's known limit.
bool FitsTheFile(const GameState& s) { return s.customImage.find_first_of(",\r\n") == std::string::npos; }

// The 45 lines a save must write for this state.
std::string SavedText(const GameState& s)
{
    std::string text;
    const auto line = [&text](const std::string& key, const std::string& value) { text += key + "=" + value + "\r\n"; };
    line("Sound", s.sound ? "1" : "0");
    line("Music", s.music ? "1" : "0");
    line("RandomMoves", std::to_string(s.randomMoves));
    line("Background", std::to_string(s.background));
    line("CustomImage", s.customImage);
    for (int c = 1; c <= kLastCell; ++c)
        line("Index" + std::to_string(c), std::to_string(s.index[c]));
    for (int c = 1; c <= kLastCell; ++c)
        line("StartupIndex" + std::to_string(c), std::to_string(s.startupIndex[c]));
    return text;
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
    if (!FitsTheFile(loaded))
        return 0;
    if (saved != SavedText(loaded))
        Fail("the save did not write the 45 lines of the first load:\n" + saved, loaded, reloaded);
    if (!SameInTheFile(reloaded, loaded))
        Fail("a save and a second load changed the state", loaded, reloaded);
    return 0;
}
