#pragma once
// Pauses without handling any window event: input made meanwhile waits for
// the next pump.

#include <cstdint>
#include <functional>

// Returns at the first reading of the tick counter at or after start + ms,
// start being the first reading; ms of 0 or less returns after one reading.
void WaitMs(std::int32_t ms);
// The same, calling meanwhile at every reading, for work that must go on
// during the pause without the window's events (drawing a frame that is due).
void WaitMs(std::int32_t ms, const std::function<void()>& meanwhile);

// The same with the counter and the sleep between readings supplied, so the
// wrap of the counter can be tried without waiting for it.
void WaitMs(std::int32_t ms, const std::function<std::uint32_t()>& readCounter,
            const std::function<void()>& sleepBetweenReadings);
