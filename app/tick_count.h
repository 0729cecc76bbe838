#pragma once
// A millisecond counter for short pauses. It is 32 bits wide and wraps to 0
// after about 49.7 days, so only differences of readings mean anything.

#include <cstdint>

std::uint32_t TickCount();
