// Times what the player waits for in the running game: a marker turn, a save
// of the settings file and a whole new random game, on the real main window
// driven by mouse events, and how evenly a turn's frames reach the screen.
// Run it from a folder that holds the game's data/ and program.ini, on an X
// display:
//   ./game_bench [turns] [saves] [new games] [turns whose frames are timed]
// Prints one "<measure> <value>" line per sample.

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include "app/globals.h"
#include "bench/marker_turn_timing.h"
#include "bench/new_game_timing.h"
#include "bench/save_timing.h"
#include "bench/tile_paint_watch.h"
#include "bench/turn_frame_timing.h"
#include "program/start_up.h"
#include "ui/form1.h"

namespace {

int Argument(int argc, char** argv, int index, int fallback)
{
    return argc > index ? std::max(1, std::atoi(argv[index])) : fallback;
}

void PrintSample(const char* measure, double value) { std::printf("%s %.4f\n", measure, value); }

// Runs the event loop for a while, so start-up work still queued (the first
// paint) is not timed as part of a turn.
void Settle(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// One left turn on marker 1: afterwards no number of turns of another block
// can leave the board solved, so no victory window stops the turns timed.
void LeaveTheSolvedPicture(Form1& form)
{
    if (PictureBox* marker = form.TaggedBox("x1"))
        QTest::mouseClick(marker, Qt::LeftButton, {}, QPoint(marker->Width() / 2, marker->Height() / 2));
}

} // namespace

int main(int argc, char** argv)
{
    const int turns = Argument(argc, argv, 1, 50);
    const int saves = Argument(argc, argv, 2, 200);
    const int newGames = Argument(argc, argv, 3, 3);
    const int framedTurns = Argument(argc, argv, 4, 100);

    QApplication application(argc, argv);
    const auto mainWindow = Main();
    TilePaintWatch watch(*mainWindow);
    while (!watch.AllPainted())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    Settle(1000);

    LeaveTheSolvedPicture(*mainWindow);
    Settle(300);
    for (const TurnCost& cost : TimeMarkerTurns(*mainWindow, watch, turns)) {
        PrintSample("turn_first_frame_cpu_ms", cost.firstFrameCpuMs);
        PrintSample("turn_thread_cpu_ms", cost.threadCpuMs);
        PrintSample("turn_process_cpu_ms", cost.processCpuMs);
        PrintSample("turn_wall_ms", cost.wallMs);
    }
    Settle(300);
    for (const TurnFrames& turn : TimeTurnFrames(*mainWindow, framedTurns)) {
        PrintSample("turn_frames", turn.frames);
        PrintSample("turn_worst_frame_gap_ms", turn.worstGapMs);
        PrintSample("turn_frames_duration_ms", turn.durationMs);
    }
    for (const SaveCost& cost : TimeSaves(saves)) {
        PrintSample("save_wall_ms", cost.wallMs);
        PrintSample("save_thread_cpu_ms", cost.threadCpuMs);
    }
    for (int game = 0; game < newGames; ++game) {
        Settle(300);
        const NewGameCost cost = TimeNewGame(*mainWindow);
        PrintSample("new_game_wall_ms", cost.wallMs);
        PrintSample("new_game_thread_cpu_ms", cost.threadCpuMs);
        PrintSample("new_game_process_cpu_ms", cost.processCpuMs);
    }
    std::fflush(stdout);
    gGlobals.reset();
    return 0;
}
