/*
 * Checks WaitMs mostly against a counter that moves only when the wait sleeps, so the number of
 * readings is known beforehand. The first reading is the start, and elapsed time is a 32-bit
 * difference that stays right across the wrap. One test uses the real clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "app/wait_ms.h"

namespace {

// A counter that moves on by a fixed step at every sleep, and remembers what
// it was read as.
struct SteppingCounter {
    std::uint32_t now;
    std::uint32_t step;
    std::vector<std::uint32_t> readings;
    int sleeps = 0;

    // Both callbacks work on this object's fields, so a test can inspect them after the wait. A
    // wait that read again without sleeping would never end.
    void Wait(std::int32_t ms)
    {
        WaitMs(
            ms,
            [this] {
                readings.push_back(now);
                return now;
            },
            [this] {
                ++sleeps;
                now += step;
            });
    }
};

TEST(WaitMs, ReturnsAtTheFirstReadingAtOrAfterTheEndAlsoAcrossTheWrap)
{
    const struct {
        std::uint32_t start;
        std::uint32_t step;
        std::int32_t ms;
        std::size_t readings; // the start reading included
    } cases[] = {
        {1000, 1, 200, 201},
        {1000, 7, 200, 30}, // 203 is the first at or after 200
        {1000, 50, 200, 5}, // exactly 200
        {0xFFFFFF00u, 7, 200, 30},
        {0xFFFFFFFFu, 1, 120, 121},
        {0x7FFFFFF0u, 10, 120, 13}, // through the signed turn
    };
    for (const auto& c : cases) {
        SteppingCounter counter{c.start, c.step, {}};
        counter.Wait(c.ms);
        EXPECT_EQ(counter.readings.size(), c.readings) << c.start << " " << c.step << " " << c.ms;
        EXPECT_EQ(counter.sleeps + 1, static_cast<int>(counter.readings.size())) << "a sleep before each new reading";
        // Unsigned subtraction undoes the wrap: from 0xFFFFFFFF, 120 steps of 1 end at 119, and
        // 119 - 0xFFFFFFFF is 120.
        EXPECT_GE(static_cast<std::uint32_t>(counter.readings.back() - c.start), static_cast<std::uint32_t>(c.ms));
    }
}

TEST(WaitMs, NothingOrLessReturnsAfterOneReading)
{
    // The lowest value is written as a subtraction because 2147483648 does not fit an int.
    for (std::int32_t ms : {0, -1, -2147483647 - 1}) {
        SteppingCounter counter{5, 1, {}};
        counter.Wait(ms);
        EXPECT_EQ(counter.readings.size(), 1u) << ms;
        EXPECT_EQ(counter.sleeps, 0) << ms;
    }
}

TEST(WaitMs, TheRealCounterWaitsAtLeastTheTimeAsked)
{
    const auto start = std::chrono::steady_clock::now();
    WaitMs(30);
    // One millisecond of slack, since a count of whole milliseconds may start partway through one.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(29));
}

} // namespace
