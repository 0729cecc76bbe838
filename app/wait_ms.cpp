#include "app/wait_ms.h"

#include <chrono>
#include <thread>

#include "app/steady_clock.h"

void WaitMs(std::int32_t ms)
{
    WaitMs(ms, [] {});
}

void WaitMs(std::int32_t ms, const std::function<void()>& meanwhile)
{
    // Sleeping a millisecond at a time keeps the pause as exact as spinning
    // on the counter without holding a processor for it.
    // Read as a 32-bit counter that wraps, as the pause has always counted.
    const auto readCounter = [] { return static_cast<std::uint32_t>(SteadyClockMs()); };
    WaitMs(ms, readCounter, [&] {
        meanwhile();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
}

void WaitMs(std::int32_t ms, const std::function<std::uint32_t()>& readCounter,
            const std::function<void()>& sleepBetweenReadings)
{
    const std::uint32_t start = readCounter();
    if (ms <= 0)
        return;
    const auto wanted = static_cast<std::uint32_t>(ms);
    // Unsigned differences stay right when the counter wraps during the wait.
    for (;;) {
        sleepBetweenReadings();
        if (static_cast<std::uint32_t>(readCounter() - start) >= wanted)
            return;
    }
}
