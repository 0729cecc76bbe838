#pragma once
// The board's shape, the one place its sizes are written: 4 rows by 5
// columns of tiles, cells numbered 1 to 20 row by row, and a marker on each
// corner where four tiles meet, 3 rows by 4 columns numbered 1 to 12 row by
// row. Marker m turns the 2 x 2 block of tiles around it.

#include <cstdint>

constexpr int kTileRows = 4;
constexpr int kTileColumns = 5;
constexpr int kLastCell = kTileRows * kTileColumns;

// Markers sit only where four tiles meet, so one row and column fewer.
constexpr int kMarkerRows = kTileRows - 1;
constexpr int kMarkerColumns = kTileColumns - 1;
constexpr std::int16_t kLastMarker = kMarkerRows * kMarkerColumns;
