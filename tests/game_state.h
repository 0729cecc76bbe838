#pragma once
// Everything the settings file carries, read from and put into the globals,
// for tests of the settings file's reading and writing.

#include <cstdint>
#include <ostream>
#include <string>

#include "app/globals.h"
#include "board/arrangement.h"

struct GameState {
    bool music = true;
    bool sound = true;
    std::int16_t randomMoves = 10;
    std::int16_t background = 1;
    std::string customImage;
    Arrangement index{};
    Arrangement startupIndex{};

    bool operator==(const GameState&) const = default;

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
};

inline std::ostream& operator<<(std::ostream& out, const GameState& s)
{
    out << "music=" << s.music << " sound=" << s.sound << " moves=" << s.randomMoves << " background=" << s.background
        << " custom='" << s.customImage << "'\n  index:";
    for (auto v : s.index)
        out << ' ' << v;
    out << "\n  startup:";
    for (auto v : s.startupIndex)
        out << ' ' << v;
    return out;
}

// The state of a fresh start: switches on, defaults, solved board, no start layout.
inline GameState FreshStart()
{
    GameState s;
    for (int c = 1; c <= kLastCell; ++c)
        s.index[c] = static_cast<std::int16_t>(c);
    return s;
}
