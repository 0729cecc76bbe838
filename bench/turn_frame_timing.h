#pragma once
// How evenly a marker turn's movement reaches the screen: the time of each of
// its frames, from the mouse release that starts the turn to the paint of the
// block's tiles that ends it.

#include <vector>

class Form1;

struct TurnFrames {
    int frames = 0;        // paints of the movement itself
    double worstGapMs = 0; // release to first frame, frame to frame, last frame to the tiles
    double durationMs = 0; // release to the tiles
};

// Makes turns left-button turns on marker 12 of the loaded, painted main
// window, each once the last has ended. No turn of that block may leave the
// board solved, or the victory window would stop the run.
std::vector<TurnFrames> TimeTurnFrames(Form1& form, int turns);
