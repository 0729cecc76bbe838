/*
 * Clicks the new-game button at its middle and measures wall, thread and process time around the
 * mouse release alone.
 */
#include "bench/new_game_timing.h"

#include <QCoreApplication>
#include <QTest>

#include "bench/cpu_clock.h"
#include "ui/form1.h"

NewGameCost TimeNewGame(Form1& form)
{
    const QPoint middle(form.btnNewGame.width() / 2, form.btnNewGame.height() / 2);
    QTest::mousePress(&form.btnNewGame, Qt::LeftButton, {}, middle);
    QCoreApplication::processEvents();
    // The press and the events it queued are dealt with before the clocks start, so they are not
    // counted.
    const double thread = ThreadCpuMs();
    const double process = ProcessCpuMs();
    const double wall = WallMs();
    // The button's click handler runs the whole game before the release
    // returns.
    QTest::mouseRelease(&form.btnNewGame, Qt::LeftButton, {}, middle);
    return {WallMs() - wall, ThreadCpuMs() - thread, ProcessCpuMs() - process};
}
