#pragma once
// The twelve markers as a grid of 3 rows by 4 columns, numbered row by row
// from 1, for moving from one marker to its neighbour.

#include <cstdint>

constexpr int kMarkerRows = 3;
constexpr int kMarkerColumns = 4;
constexpr std::int16_t kLastMarker = kMarkerRows * kMarkerColumns;

// The marker rowStep rows down and columnStep columns right of marker m
// (negative steps go up and left), stopping at the grid's edges.
std::int16_t MarkerStep(std::int16_t m, int rowStep, int columnStep);
