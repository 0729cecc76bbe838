/*
 * Reads the steady clock's time since its epoch, cut to whole milliseconds or with the fraction
 * kept.
 */
#include "app/steady_clock.h"

#include <chrono>

std::int64_t SteadyClockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

double SteadyClockFineMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}
