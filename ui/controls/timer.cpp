/*
 * Forwards each QTimer timeout to whatever Tick holds then, or to nothing while it is empty.
 */
#include "ui/controls/timer.h"

Timer::Timer()
{
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (Tick)
            Tick();
    });
}

void Timer::SetInterval(int milliseconds) { timer_.setInterval(milliseconds); }

void Timer::SetEnabled(bool enabled)
{
    // Enabling a timer that already runs starts its interval afresh.
    if (enabled)
        timer_.start();
    else
        timer_.stop();
}
