#pragma once
// This process's own figures from /proc/self/status.

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

// A field such as "VmHWM:" in kB; 0 when it is not there.
inline long StatusKb(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field) + 1);
    return 0;
}
