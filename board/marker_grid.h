#pragma once
// The markers as a grid (kMarkerRows by kMarkerColumns, numbered row by row
// from 1), for moving from one marker to its neighbour.

#include <cstdint>

#include "board/board_shape.h"

// The marker rowStep rows down and columnStep columns right of marker m
// (negative steps go up and left), stopping at the grid's edges.
std::int16_t MarkerStep(std::int16_t m, int rowStep, int columnStep);
