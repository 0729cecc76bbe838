#include "ui/turn_animation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>

#include <QPainter>

#include "app/steady_clock.h"
#include "ui/controls/pixel_ratio.h"

namespace {

// What shows between the pieces as they pass the block's corners: the dark
// blue of the window around the board.
const QColor kGapColour(16, 28, 60);

// Quick at first, settling gently into the new cell.
double EaseOut(double t) { return 1 - std::pow(1 - t, 3); }

} // namespace

TurnAnimation::TurnAnimation(QWidget* parent) : QWidget(parent), now_(SteadyClockFineMs)
{
    // Every pixel of the block is drawn, so nothing under it is repainted,
    // and clicks go through to the markers and tiles.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    // A coarse timer's slack of a millisecond either way cost frames; the
    // timer runs only while a turn moves.
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Advance(); });
}

void TurnAnimation::Start(const Slides& slides)
{
    Finish();
    slides_ = slides;
    QRect area;
    for (const Slide& slide : slides_) {
        const QSize size = slide.picture.deviceIndependentSize().toSize();
        area |= QRect(slide.from, size) | QRect(slide.to, size);
    }
    setGeometry(area);
    startedAt_ = now_();
    frame_ = 0;
    paintedFrame_ = -1;
    progress_ = 0;
    timer_.start();
    // The first frame is painted with the window's next paint, or by the
    // first Advance of a pause that holds the paint back.
    show();
}

void TurnAnimation::Finish()
{
    if (!Running())
        return;
    timer_.stop();
    hide();
}

void TurnAnimation::Advance()
{
    if (!Running())
        return;
    const double elapsed = now_() - startedAt_;
    if (elapsed + kEarlyMs >= kDurationMs) {
        const QRect area = geometry();
        Finish();
        // The tiles show now, even while the window's events are held back.
        parentWidget()->repaint(area);
        return;
    }
    // Due by the clock since the start, not a frame's time after the last
    // one drawn: one drawn late does not put off the next.
    const double sinceStart = std::max(elapsed, 0.0);
    const int due = static_cast<int>((sinceStart + kEarlyMs) / kFrameMs);
    if (due <= paintedFrame_)
        return;
    frame_ = due;
    progress_ = EaseOut(sinceStart / kDurationMs);
    repaint();
}

void TurnAnimation::RunToEnd()
{
    // Bounded by the steady clock as well, so that a clock held still (a
    // test's) cannot hold the game here.
    const std::int64_t giveUpAt = SteadyClockMs() + kDurationMs;
    while (Running() && SteadyClockMs() <= giveUpAt) {
        Advance();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A sleep may pass the turn's end: it is drawn all the same.
    Advance();
    Finish();
}

void TurnAnimation::paintEvent(QPaintEvent*)
{
    paintedFrame_ = frame_;
    QPainter painter(this);
    painter.fillRect(rect(), kGapColour);
    const QPoint origin = pos();
    // Whole pixels: the pictures are copied as they are, resampled only
    // where the screen's ratio is not the art's.
    for (const Slide& slide : slides_) {
        SmoothWhereScaled(painter, slide.picture);
        painter.drawImage(slide.from - origin + (QPointF(slide.to - slide.from) * progress_).toPoint(), slide.picture);
    }
}
