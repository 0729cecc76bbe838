#include "bench/marker_turn_timing.h"

#include <set>

#include <QCoreApplication>
#include <QTest>

#include "bench/cpu_clock.h"
#include "bench/tile_paint_watch.h"
#include "ui/form1.h"

namespace {

// Marker 12 turns cells 14, 15, 19 and 20.
constexpr char kMarkerTag[] = "x12";
const std::set<int> kBlockCells = {14, 15, 19, 20};

// Notes that a widget got a paint event.
class PaintSeen : public QObject {
public:
    explicit PaintSeen(QWidget& widget) { widget.installEventFilter(this); }
    bool seen = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        seen = seen || event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

std::vector<TurnCost> TimeMarkerTurns(Form1& form, TilePaintWatch& watch, int turns)
{
    PictureBox& marker = *form.TaggedBox(kMarkerTag);
    const QPoint middle(marker.Width() / 2, marker.Height() / 2);
    std::vector<TurnCost> costs;
    for (int turn = 0; turn < turns; ++turn) {
        QTest::mousePress(&marker, Qt::LeftButton, {}, middle);
        QCoreApplication::processEvents();
        watch.Clear();
        const double thread = ThreadCpuMs();
        const double process = ProcessCpuMs();
        const double wall = WallMs();
        PaintSeen firstFrame(form.turnAnimation);
        QTest::mouseRelease(&marker, Qt::LeftButton, {}, middle);
        // The pass that delivers a paint event also flushes it to the X
        // server before it returns.
        while (!firstFrame.seen)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double firstFrameThread = ThreadCpuMs() - thread;
        // The movement covers the tiles; they are painted when it ends.
        while (!watch.Painted(kBlockCells))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        costs.push_back({firstFrameThread, ThreadCpuMs() - thread, ProcessCpuMs() - process, WallMs() - wall});
    }
    return costs;
}
