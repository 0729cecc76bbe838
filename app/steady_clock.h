#pragma once
// The clock that the game's movements, its pauses and its play time follow:
// steady milliseconds, which the system's time setting never moves.

#include <cstdint>

std::int64_t SteadyClockMs();
// The same clock to the microsecond, for movements: early in a turn the
// pieces move several pixels a millisecond.
double SteadyClockFineMs();
