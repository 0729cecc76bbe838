// Measures what the music and sounds cost: the CPU used while the menu
// music plays, as a share of one core, and how long the first PlayMusic
// (which opens the output and the piece's rendition), the polls and the
// Sound calls take, and how long a piece too large to play live takes to
// be refused. Run it from the build folder, beside data/:
//   ./music_bench [seconds]
// Without a sound card: SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/dev/null.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "audio/music_player.h"
#include "audio/system_media_device.h"

namespace {

using Clock = std::chrono::steady_clock;

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

template <typename F>
double Milliseconds(F&& call)
{
    const auto start = Clock::now();
    call();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// 600,000 notes at one instant, 2.4 MB: far past what the synthesizer
// takes on.
std::string CrowdedPiece()
{
    constexpr int kNotes = 600'000;
    std::string track;
    for (int i = 0; i < kNotes; ++i)
        track += std::string("\x00\x90\x3c\x64", 4);
    track += std::string("\x83\x60\xff\x2f\x00", 5);
    std::string length;
    for (int shift = 24; shift >= 0; shift -= 8)
        length += static_cast<char>(track.size() >> shift);
    return std::string("MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0", 14) + "MTrk" + length + track;
}

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    SystemMediaDevice device;
    clsMusic music(device);

    const double firstPlay = Milliseconds([&] { music.PlayMusic("./data/sound/menu.mid"); });
    const char* driver = SDL_GetCurrentAudioDriver();
    std::printf("audio driver: %s\n", driver ? driver : "none (silent)");
    std::printf("first PlayMusic: %.1f ms\n", firstPlay);

    // The game's poll, once a second, while the music plays.
    double worstPoll = 0;
    const double cpuStart = CpuSeconds();
    const auto wallStart = Clock::now();
    for (int second = 0; second < seconds; ++second) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        worstPoll = std::max(worstPoll, Milliseconds([&] { music.RepeatMusic(); }));
    }
    const double cpu = CpuSeconds() - cpuStart;
    const double wall = std::chrono::duration<double>(Clock::now() - wallStart).count();
    std::printf("CPU while the music plays: %.2f %% of one core (%.2f s in %.1f s)\n", 100 * cpu / wall, cpu, wall);
    std::printf("slowest RepeatMusic: %.2f ms\n", worstPoll);

    // Turn sounds as a shuffle makes them: each cuts off the one before.
    double firstSound = 0;
    double worstSound = 0;
    for (int i = 0; i < 20; ++i) {
        const double ms = Milliseconds([&] { music.Sound("./data/sound/start.wav"); });
        if (i == 0)
            firstSound = ms;
        worstSound = std::max(worstSound, ms);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::printf("first Sound: %.2f ms, slowest of 20: %.2f ms\n", firstSound, worstSound);
    std::printf("StopMusic: %.2f ms\n", Milliseconds([&] { music.StopMusic(); }));

    // What each poll costs for a player's own piece too large to play.
    const std::filesystem::path crowded = std::filesystem::temp_directory_path() / "music_bench_crowded.mid";
    std::ofstream(crowded, std::ios::binary) << CrowdedPiece();
    int error = 0;
    const double refusal =
        Milliseconds([&] { error = device.SendCommand("OPEN " + crowded.string() + " ALIAS crowded", nullptr, 0); });
    std::printf("OPEN of 600,000 notes at one instant: %s in %.1f ms\n", error ? "refused" : "**played**", refusal);
    std::filesystem::remove(crowded);
    return 0;
}
