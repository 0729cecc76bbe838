/*
 * Splits a marker number into zero-based row and column, clamps each on its own and joins them
 * again.
 */
#include "board/marker_grid.h"

#include <algorithm>

std::int16_t MarkerStep(std::int16_t m, int rowStep, int columnStep)
{
    const int row = std::clamp((m - 1) / kMarkerColumns + rowStep, 0, kMarkerRows - 1);
    const int column = std::clamp((m - 1) % kMarkerColumns + columnStep, 0, kMarkerColumns - 1);
    return static_cast<std::int16_t>(row * kMarkerColumns + column + 1);
}
