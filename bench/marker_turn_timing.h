#pragma once
// The cost of one marker turn as the player makes it: from the mouse
// release on a marker, through its movement, to its four tiles painted on
// the screen, the settings file saved on the way.

#include <vector>

class Form1;
class TilePaintWatch;

struct TurnCost {
    double threadCpuMs = 0;  // the game's own thread
    double processCpuMs = 0; // every thread, the sound's included
    double wallMs = 0;       // includes the window system's wait before it repaints
};

// Makes turns left-button turns on marker 12 of the loaded, painted main
// window. No turn of that block may leave the board solved, or the victory
// window would stop the run.
std::vector<TurnCost> TimeMarkerTurns(Form1& form, TilePaintWatch& watch, int turns);
