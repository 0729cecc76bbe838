#pragma once
// The cost of one save of the settings file, in the current folder.

#include <vector>

struct SaveCost {
    double wallMs = 0;
    double threadCpuMs = 0;
};

std::vector<SaveCost> TimeSaves(int saves);
