#pragma once
// The state the settings file carries, for tests of its reading and writing:
// printed when a comparison fails, and the state of a fresh start.

#include <ostream>

#include "files/game_state.h"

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
