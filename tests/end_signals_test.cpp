// The signals that end the game: heard on the window's thread, from its
// event loop, whichever thread they land on.

#include <gtest/gtest.h>

#include <signal.h>

#include <cstring>
#include <thread>

#include <QTest>

#include "program/end_signals.h"

namespace {

TEST(EndSignals, EachIsHeardOnTheWindowThreadFromItsEventLoopWhereverItLands)
{
    for (const int signal : EndSignals::kSignals) {
        SCOPED_TRACE(strsignal(signal));
        int heard = 0;
        std::thread::id heardOn;
        const EndSignals watch([&] {
            ++heard;
            heardOn = std::this_thread::get_id();
        });
        // On another thread, as the sound's or the hints' may take it.
        std::thread([signal] { raise(signal); }).join();
        EXPECT_EQ(heard, 0) << "the handler itself calls nothing";
        EXPECT_TRUE(QTest::qWaitFor([&] { return heard > 0; }, 2000));
        EXPECT_EQ(heard, 1);
        EXPECT_EQ(heardOn, std::this_thread::get_id());
    }
}

TEST(EndSignals, AfterTheWatchEachIsHandledAsBeforeAndAnIgnoredOneStaysIgnored)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction hangUpAtStart {};
    ASSERT_EQ(sigaction(SIGHUP, &ignore, &hangUpAtStart), 0);
    struct sigaction before[EndSignals::kSignals.size()] {};
    for (std::size_t i = 0; i < EndSignals::kSignals.size(); ++i)
        sigaction(EndSignals::kSignals[i], nullptr, &before[i]);
    {
        int heard = 0;
        const EndSignals watch([&] { ++heard; });
        // As under nohup.
        raise(SIGHUP);
        QTest::qWait(200);
        EXPECT_EQ(heard, 0);
    }
    for (std::size_t i = 0; i < EndSignals::kSignals.size(); ++i) {
        struct sigaction after {};
        sigaction(EndSignals::kSignals[i], nullptr, &after);
        EXPECT_EQ(after.sa_handler, before[i].sa_handler) << strsignal(EndSignals::kSignals[i]);
    }
    sigaction(SIGHUP, &hangUpAtStart, nullptr);
}

} // namespace
