#pragma once
// Calls its handler every Interval milliseconds while it is enabled.

#include <functional>

#include <QTimer>

class Timer {
public:
    Timer();
    void SetInterval(int milliseconds);
    void SetEnabled(bool enabled);
    bool Enabled() const { return timer_.isActive(); }

    std::function<void()> Tick;

private:
    QTimer timer_;
};
