#pragma once
// The end of the desktop session (SIGTERM, SIGHUP) and Ctrl+C (SIGINT) end
// the game as its Close button does, with its save. A signal may come in
// the middle of anything, a save included, and on any thread: its handler
// only writes a byte into a pipe, which the window's thread reads between
// two of its events.

#include <signal.h>

#include <array>
#include <functional>
#include <memory>

class QSocketNotifier;

// One watch at a time.
class EndSignals {
public:
    // From now on each of the signals calls ended on this thread, from its
    // event loop. A signal ignored when the game started stays ignored, as
    // nohup asks of SIGHUP.
    explicit EndSignals(std::function<void()> ended);
    // The signals are handled as before the watch again.
    ~EndSignals();
    EndSignals(const EndSignals&) = delete;
    EndSignals& operator=(const EndSignals&) = delete;

    static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

private:
    void Heard();

    std::function<void()> ended_;
    std::array<int, 2> pipe_ = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
    std::array<struct sigaction, kSignals.size()> before_{};
    std::array<bool, kSignals.size()> caught_{};
};
