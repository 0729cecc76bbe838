#pragma once
// The cost of one marker turn as the player makes it: from the mouse
// release on a marker, the settings file saved, to the first frame of the
// turn's movement on the screen, and on through the movement to its four
// tiles painted there.

#include <vector>

class Form1;
class TilePaintWatch;

struct TurnCost {
    double firstFrameCpuMs = 0; // the game's own thread, to the movement's first frame
    double threadCpuMs = 0;     // the game's own thread, to the end
    double processCpuMs = 0;    // every thread, the sound's included
    double wallMs = 0;          // includes the movement and the window system's waits
};

// Makes turns left-button turns on marker 12 of the loaded, painted main
// window. No turn of that block may leave the board solved, or the victory
// window would stop the run.
std::vector<TurnCost> TimeMarkerTurns(Form1& form, TilePaintWatch& watch, int turns);
