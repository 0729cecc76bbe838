#include "ui/turn_animation.h"

#include <algorithm>
#include <cmath>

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

TurnAnimation::TurnAnimation(QWidget* parent) : QWidget(parent), now_(SteadyClockMs)
{
    // Every pixel of the block is drawn, so nothing under it is repainted,
    // and clicks go through to the markers and tiles.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    // A frame a millisecond late shows nothing; the coarse timer's slack
    // lets the event loop wake less often.
    timer_.setTimerType(Qt::CoarseTimer);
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
    startedAt_ = drawnAt_ = now_();
    progress_ = 0;
    timer_.start();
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
    const std::int64_t now = now_();
    const double elapsed = static_cast<double>(now - startedAt_) / kDurationMs;
    if (elapsed >= 1) {
        const QRect area = geometry();
        Finish();
        // The tiles show now, even while the window's events are held back.
        parentWidget()->repaint(area);
        return;
    }
    if (now - drawnAt_ < kFrameMs)
        return;
    drawnAt_ = now;
    progress_ = EaseOut(std::max(elapsed, 0.0));
    repaint();
}

void TurnAnimation::paintEvent(QPaintEvent*)
{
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
