// Any bytes as program.ini: the load must neither crash nor hang, and what a
// load accepted must come back whole from a save and a second load.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "files/settings_file.h"
#include "game_state.h"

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

[[noreturn]] void Fail(const std::string& what, const GameState& first, const GameState& second)
{
    std::cerr << "settings_file_fuzz: " << what << "\nfirst load:  " << first << "\nsecond load: " << second << "\n";
    std::abort();
}

// The settings file's reading and writing are conversions between text and
// a state: no file, no globals and no sound device take part.
GameState Read(const std::string& text, GameState state)
{
    std::istringstream file(text);
    ReadSettings(file, state);
    return state;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const GameState loaded = Read(std::string(reinterpret_cast<const char*>(data), size), FreshStart());
    const std::string saved = SettingsText(loaded);
    const GameState reloaded = Read(saved, Elsewhere());

    if (!FitsTheFile(loaded))
        return 0;
    if (saved != SavedText(loaded))
        Fail("the save did not write the 45 lines of the first load:\n" + saved, loaded, reloaded);
    if (!SameInTheFile(reloaded, loaded))
        Fail("a save and a second load changed the state", loaded, reloaded);
    return 0;
}
