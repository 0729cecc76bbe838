#pragma once
// Lets the window system deliver what is waiting (paints, clicks, timer
// ticks) from inside a handler, then carries on with that handler.
void PumpEvents();
