/*
 * Times each settings save separately, giving one sample per call.
 */
#include "bench/save_timing.h"

#include "app/settings.h"
#include "bench/cpu_clock.h"

std::vector<SaveCost> TimeSaves(int saves)
{
    std::vector<SaveCost> costs;
    for (int save = 0; save < saves; ++save) {
        const double thread = ThreadCpuMs();
        const double wall = WallMs();
        SaveSettings();
        // Braces evaluate left to right: wall time, started last, is read first.
        costs.push_back({WallMs() - wall, ThreadCpuMs() - thread});
    }
    return costs;
}
