#pragma once
// How the game's sequences let time pass while they run: the window's
// waiting events delivered (the player's clicks and keys among them, so
// that the game plays on during a shuffle), pauses that deliver none, and
// the pace of Solve's turns, which a timer keeps while the events flow. The
// window gives the real ones; the tests give their own.

#include <functional>

struct Pace {
    std::function<void()> pumpEvents;
    std::function<void(int ms)> pause;
    // Solve shows each turn this long before making it, and waits as long
    // again after it: a pace the eye can follow.
    int solveStepMs = 400;
};
