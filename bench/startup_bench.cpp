// Times the game's start-up: from just before the process is spawned to the
// moment the board's twenty tiles are on the screen. Run it from a folder
// that holds the game's data/ and program.ini, on an X display:
//   ./startup_bench [runs]
// It spawns itself once per run as the probe, which starts the game with the
// program's own start-up code, watches the tiles' first paint, checks with
// the X server that a tile's pixel is really on the screen, and reports the
// clock reading of that moment. Prints per run the "startup_ms", the probe's
// CPU time "startup_cpu_ms" and its main thread's up to the paint,
// "startup_main_thread_cpu_ms".

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <QApplication>

#include "bench/cpu_clock.h"
#include "bench/screen_check.h"
#include "bench/tile_paint_watch.h"
#include "program/start_up.h"
#include "ui/form1.h"

extern char** environ;

namespace {

constexpr char kProbeArgument[] = "--probe";

// The probe: the program's start-up, then its event loop until every tile
// has been painted and the pass that painted them has ended, which is when
// the window's buffer is handed to the X server.
int Probe(int argc, char** argv)
{
    QApplication application(argc, argv);
    const auto mainWindow = Main();
    TilePaintWatch watch(*mainWindow);
    while (!watch.AllPainted())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    PictureBox* tile = mainWindow->TaggedBox("p1");
    if (!tile) {
        std::fprintf(stderr, "the board has no tile 1\n");
        std::_Exit(1);
    }
    const QPoint middle(tile->Width() / 2, tile->Height() / 2);
    const QColor shown = PixelOnScreen(*mainWindow, tile->mapTo(mainWindow.get(), middle));
    const double paintedAt = WallMs();
    // The start-up's own path: the thread that loads, lays out and paints.
    const double mainThreadCpu = ThreadCpuMs();
    const QColor wanted = tile->Image().pixelColor(middle);
    if (shown != wanted) {
        std::fprintf(stderr, "tile 1 is not on the screen: %s instead of %s\n", qPrintable(shown.name()),
                     qPrintable(wanted.name()));
        std::_Exit(1);
    }
    std::printf("%.3f %.3f\n", paintedAt, mainThreadCpu);
    std::fflush(stdout);
    // The game's own ending is no part of the start-up; the launcher waits.
    std::_Exit(0);
}

struct StartCost {
    double wallMs = -1;
    // The probe's whole life, its own children included: a little more
    // than the start-up, since it also runs the check and the exit.
    double cpuMs = 0;
    // The probe's main thread up to the paint.
    double mainThreadCpuMs = 0;
};

double Ms(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

// One run: spawns the probe and returns its start-up time; a negative wall
// time when it failed.
StartCost TimeOneStart(char* self)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char probe[sizeof kProbeArgument];
    std::memcpy(probe, kProbeArgument, sizeof probe);
    char* arguments[] = {self, probe, nullptr};

    pid_t child = 0;
    const double spawnedAt = WallMs();
    const int failed = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    std::string reply;
    char buffer[64];
    for (ssize_t got; !failed && (got = read(out[0], buffer, sizeof buffer)) > 0;)
        reply.append(buffer, static_cast<std::size_t>(got));
    close(out[0]);
    int status = 0;
    rusage usage{};
    if (failed || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        reply.empty())
        return {};
    char* rest = nullptr;
    const double paintedAt = std::strtod(reply.c_str(), &rest);
    return {paintedAt - spawnedAt, Ms(usage.ru_utime) + Ms(usage.ru_stime), std::strtod(rest, nullptr)};
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], kProbeArgument) == 0)
        return Probe(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    for (int run = 0; run < runs; ++run) {
        const StartCost cost = TimeOneStart(argv[0]);
        if (cost.wallMs < 0) {
            std::fprintf(stderr, "start-up run %d failed\n", run + 1);
            return 1;
        }
        std::printf("startup_ms %.2f\nstartup_cpu_ms %.2f\nstartup_main_thread_cpu_ms %.2f\n", cost.wallMs, cost.cpuMs,
                    cost.mainThreadCpuMs);
        std::fflush(stdout);
    }
    return 0;
}
