#include "bench/turn_frame_timing.h"

#include <algorithm>

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include "bench/cpu_clock.h"
#include "ui/form1.h"

namespace {

// Marker 12 turns cells 14, 15, 19 and 20.
constexpr char kMarkerTag[] = "x12";
constexpr const char* kBlockTiles[] = {"p14", "p15", "p19", "p20"};

// The wall time of every paint of the movement, and of the first paint of
// any of the block's tiles, which the movement covers until it ends. The
// filter sees a paint event just before the widget paints, and the pass that
// delivers it hands the pixels to the X server before it returns.
class FrameClock : public QObject {
public:
    FrameClock(QWidget& movement, Form1& form) : movement_(movement)
    {
        movement_.installEventFilter(this);
        for (const char* tag : kBlockTiles)
            form.TaggedBox(tag)->installEventFilter(this);
    }

    std::vector<double> frames;
    double tilesAt = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (watched == &movement_)
            frames.push_back(WallMs());
        else if (tilesAt == 0)
            tilesAt = WallMs();
        return false;
    }

private:
    QWidget& movement_;
};

} // namespace

std::vector<TurnFrames> TimeTurnFrames(Form1& form, int turns)
{
    PictureBox& marker = *form.TaggedBox(kMarkerTag);
    const QPoint middle(marker.Width() / 2, marker.Height() / 2);
    std::vector<TurnFrames> results;
    for (int turn = 0; turn < turns; ++turn) {
        QTest::mousePress(&marker, Qt::LeftButton, {}, middle);
        QCoreApplication::processEvents();
        FrameClock clock(form.turnAnimation, form);
        const double released = WallMs();
        QTest::mouseRelease(&marker, Qt::LeftButton, {}, middle);
        while (clock.tilesAt == 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        TurnFrames result;
        result.frames = static_cast<int>(clock.frames.size());
        double last = released;
        for (const double frame : clock.frames) {
            result.worstGapMs = std::max(result.worstGapMs, frame - last);
            last = frame;
        }
        result.worstGapMs = std::max(result.worstGapMs, clock.tilesAt - last);
        result.durationMs = clock.tilesAt - released;
        results.push_back(result);
    }
    return results;
}
