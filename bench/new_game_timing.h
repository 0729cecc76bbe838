#pragma once
// The cost of a whole new random game, clicked on its button: the clear, the
// pause and the visible shuffle, the waits included.

class Form1;

struct NewGameCost {
    double wallMs = 0;
    double threadCpuMs = 0;  // the game's own thread
    double processCpuMs = 0; // every thread, the turn sounds' mixing included
};

NewGameCost TimeNewGame(Form1& form);
