#pragma once
// The clocks the benchmarks read, in milliseconds.

#include <ctime>

inline double ClockMs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

inline double WallMs() { return ClockMs(CLOCK_MONOTONIC); }
// The calling thread alone: the game's own thread, without the sound's.
inline double ThreadCpuMs() { return ClockMs(CLOCK_THREAD_CPUTIME_ID); }
// Every thread of the process, the sound's included.
inline double ProcessCpuMs() { return ClockMs(CLOCK_PROCESS_CPUTIME_ID); }
