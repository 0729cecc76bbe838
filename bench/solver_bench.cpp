// Times the hints as the game asks for them, through the real Hints object,
// and weighs their solutions against the shortest: five sets of positions
// from a fixed seed, 5, 10 and 20 anti-clockwise turns from the whole
// picture, 30 turns either way, and arrangements drawn at random. Every
// hint of the sets with 20 and 30 turns is followed to the whole picture,
// asking again after each turn. The shortest solutions are searched for
// after all the hints, each for a limited time, two at a time.
//   ./solver_bench [positions per set] [seconds per shortest search]
// Prints one "<measure> <value>" line per sample, and each set's summary
// to stderr.
//   ./solver_bench --first K [positions per set]
// Prints the time of the first hint of a fresh process, on position K of
// the 10-turn set: the solver's tables are built within it.
//   ./solver_bench --tables
// Prints the time a fresh process takes to build the solver's tables: the
// distance bound's, then the near positions'.

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

#include "bench/cpu_clock.h"
#include "bench/process_status.h"
#include "board/arrangement.h"
#include "board/block.h"
#include "board/board_shape.h"
#include "solver/distance_bound.h"
#include "solver/near_positions.h"
#include "solver/solver.h"
#include "play/hints.h"

namespace {

// The number of fresh processes whose first hint is timed, this one's
// included.
constexpr int kFirstHints = 10;
// A player takes at least this long from the game's start to a first hint.
constexpr int kBeforeFirstHintMs = 500;
// A hint never comes this late unless something hangs.
constexpr int kGiveUpMs = 10000;
// Following hints longer than this means they go round in circles.
constexpr int kMostFollowedTurns = 1000;
constexpr std::uint32_t kSeed = 20240607;
// Positions this near the whole picture are to get a shortest solution, in
// under 100 ms.
constexpr int kNearTurns = 12;

// Draws from a fixed sequence, the same on every standard library:
// mt19937's output is fixed, and no distribution of the library's is used.
class Draws {
public:
    explicit Draws(std::uint32_t seed) : generator_(seed) {}
    // Uniform in [0, n): draws in the last, incomplete run of n are drawn
    // again.
    int Below(int n)
    {
        constexpr std::uint64_t kRange = std::uint64_t(1) << 32;
        const std::uint64_t limit = kRange - kRange % static_cast<std::uint64_t>(n);
        for (;;)
            if (const std::uint64_t draw = generator_(); draw < limit)
                return static_cast<int>(draw % static_cast<std::uint64_t>(n));
    }

private:
    std::mt19937 generator_;
};

Arrangement Solved()
{
    Arrangement solved{};
    for (int c = 1; c <= kLastCell; ++c)
        solved[c] = static_cast<std::int16_t>(c);
    return solved;
}

bool IsSolved(const Arrangement& arrangement) { return arrangement == Solved(); }

// The board's own turn, as the game makes it.
void MakeTurn(Arrangement& arrangement, const Turn& turn)
{
    const Arrangement before = arrangement;
    for (const TurnStep& step : TurnSteps(BlockAt(turn.topLeft), turn.clockwise))
        arrangement[step.to] = before[step.from];
}

Turn RandomTurn(Draws& draws, bool eitherWay)
{
    const auto marker = static_cast<std::int16_t>(1 + draws.Below(kLastMarker));
    return {BlockOfMarker(marker), eitherWay && draws.Below(2) == 1};
}

Arrangement Shuffled(Draws& draws, int turns, bool eitherWay)
{
    Arrangement arrangement = Solved();
    for (int i = 0; i < turns; ++i)
        MakeTurn(arrangement, RandomTurn(draws, eitherWay));
    return arrangement;
}

// A uniform permutation of the pieces (Fisher-Yates); every one can be
// solved.
Arrangement RandomArrangement(Draws& draws)
{
    Arrangement arrangement = Solved();
    for (int c = kLastCell; c > 1; --c)
        std::swap(arrangement[c], arrangement[1 + draws.Below(c)]);
    return arrangement;
}

struct PositionSet {
    const char* name;
    const char* title;
    bool followed;
    std::vector<Arrangement> positions;
};

// Each set from its own seed, so that a set does not change with the size
// of the ones before it.
std::vector<PositionSet> MakeSets(int perSet)
{
    std::vector<PositionSet> sets{
        {"turns5", "5 anti-clockwise turns", false, {}},
        {"turns10", "10 anti-clockwise turns", false, {}},
        {"turns20", "20 anti-clockwise turns", true, {}},
        {"mixed30", "30 turns either way", true, {}},
        {"random", "random arrangements", false, {}},
    };
    const int turns[] = {5, 10, 20, 30};
    for (std::size_t s = 0; s < sets.size(); ++s) {
        Draws draws(kSeed + static_cast<std::uint32_t>(s));
        for (int i = 0; i < perSet; ++i)
            sets[s].positions.push_back(s < 4 ? Shuffled(draws, turns[s], s == 3) : RandomArrangement(draws));
    }
    return sets;
}

// The first hints of fresh processes are on the first positions of the
// 10-turn set: a new game's own shuffle.
constexpr std::size_t kFirstHintSet = 1;

double MsSince(SolverClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(SolverClock::now() - start).count();
}

// Runs the event loop for a while without taking a core from the search.
void Settle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Answer {
    std::vector<Turn> turns;
    double ms = 0;
    // The whole process's CPU meanwhile: the search's two threads, near
    // twice the wall time when nothing else needs the cores.
    double cpuMs = 0;
    // False when the kept solution gave it, with no search.
    bool searched = false;
};

// Asks as the game does, and waits on the event loop for the hint.
Answer AskAndWait(Hints& hints, const Arrangement& now)
{
    Answer answer;
    bool given = false;
    QEventLoop loop;
    const double startCpu = ProcessCpuMs();
    const SolverClock::time_point start = SolverClock::now();
    hints.Ask(now, [&](const std::vector<Turn>& turns) {
        answer.ms = MsSince(start);
        answer.cpuMs = ProcessCpuMs() - startCpu;
        answer.turns = turns;
        given = true;
        loop.quit();
    });
    answer.searched = hints.Searching();
    if (!given) {
        QTimer::singleShot(kGiveUpMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!given) {
        std::fprintf(stderr, "solver_bench: no hint within %d ms\n", kGiveUpMs);
        std::exit(1);
    }
    return answer;
}

bool Solves(Arrangement arrangement, const std::vector<Turn>& turns)
{
    for (const Turn& turn : turns)
        MakeTurn(arrangement, turn);
    return IsSolved(arrangement);
}

// Whether the turns pass through an arrangement twice: the player who
// follows them is sent back to the first time, round the loop again.
bool PassesTwice(Arrangement arrangement, const std::vector<Turn>& turns)
{
    std::vector<Arrangement> along{arrangement};
    for (const Turn& turn : turns) {
        MakeTurn(arrangement, turn);
        along.push_back(arrangement);
    }
    std::sort(along.begin(), along.end());
    return std::adjacent_find(along.begin(), along.end()) != along.end();
}

struct Followed {
    int turns = 0;
    bool solved = false;
    int searches = 0;
    std::vector<double> asksMs;
};

// Makes each hint's first turn and asks again, to the whole picture.
Followed FollowHints(Hints& hints, Arrangement now, std::vector<Turn> hint)
{
    Followed followed;
    while (!hint.empty() && followed.turns < kMostFollowedTurns) {
        MakeTurn(now, hint.front());
        ++followed.turns;
        if (IsSolved(now))
            break;
        const Answer answer = AskAndWait(hints, now);
        followed.asksMs.push_back(answer.ms);
        followed.searches += answer.searched ? 1 : 0;
        hint = answer.turns;
    }
    followed.solved = IsSolved(now);
    return followed;
}

void PrintSample(const std::string& measure, double value) { std::printf("%s %.4f\n", measure.c_str(), value); }

// The length of each position's shortest solution, nothing where the search
// ran out of time; two searches at a time, one a core.
std::vector<std::optional<int>> ShortestLengths(const std::vector<Arrangement>& positions, double capSeconds)
{
    std::vector<std::optional<int>> lengths(positions.size());
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next++; i < positions.size(); i = next++) {
            const auto cap = std::chrono::duration_cast<SolverClock::duration>(std::chrono::duration<double>(capSeconds));
            if (const std::optional<Solution> shortest = ShortestSolution(positions[i], {SolverClock::now() + cap, {}}))
                lengths[i] = static_cast<int>(shortest->turns.size());
        }
    };
    {
        std::jthread other(work);
        work();
    }
    return lengths;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// The nearest-rank percentile.
double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

int FirstHintOfFreshProcess(int position, int perSet)
{
    const std::vector<PositionSet> sets = MakeSets(perSet);
    Hints hints;
    Settle(kBeforeFirstHintMs);
    std::printf("%.4f\n", AskAndWait(hints, sets[kFirstHintSet].positions.at(static_cast<std::size_t>(position))).ms);
    return 0;
}

int TableBuildOfFreshProcess()
{
    const SolverClock::time_point start = SolverClock::now();
    DistanceBound(SolvedPosition());
    const double boundMs = MsSince(start);
    const SolverClock::time_point nearStart = SolverClock::now();
    NearPositions::Table();
    std::printf("%.4f %.4f\n", boundMs, MsSince(nearStart));
    return 0;
}

// Runs this program again with the arguments, and reads the numbers it
// prints; false when it fails.
bool RunFresh(const QStringList& arguments, std::vector<double>& numbers)
{
    QProcess fresh;
    fresh.start(QCoreApplication::applicationFilePath(), arguments);
    if (!fresh.waitForFinished(30000) || fresh.exitCode() != 0)
        return false;
    const QList<QByteArray> words = fresh.readAllStandardOutput().simplified().split(' ');
    for (const QByteArray& word : words) {
        bool isNumber = false;
        numbers.push_back(word.toDouble(&isNumber));
        if (!isNumber)
            return false;
    }
    return true;
}

struct Timed {
    Answer first;
    std::optional<Followed> followed;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc >= 3 && std::strcmp(argv[1], "--first") == 0)
        return FirstHintOfFreshProcess(std::atoi(argv[2]), argc > 3 ? std::atoi(argv[3]) : 50);
    if (argc == 2 && std::strcmp(argv[1], "--tables") == 0)
        return TableBuildOfFreshProcess();
    const int perSet = argc > 1 ? std::max(kFirstHints, std::atoi(argv[1])) : 50;
    const double capSeconds = argc > 2 ? std::max(0.1, std::atof(argv[2])) : 6.0;
    const std::vector<PositionSet> sets = MakeSets(perSet);

    // The first hint of fresh processes, one at a time; this process's own,
    // on the first position, comes after them.
    std::vector<double> firstMs;
    for (int k = 1; k < kFirstHints; ++k)
        if (!RunFresh({"--first", QString::number(k), QString::number(perSet)}, firstMs) || firstMs.size() != static_cast<std::size_t>(k)) {
            std::fprintf(stderr, "solver_bench: the fresh process's first hint failed\n");
            return 1;
        }
    // The tables' build, in fresh processes too: the bound's and the near
    // positions' times by turns.
    std::vector<double> tableMs;
    for (int k = 0; k < kFirstHints; ++k)
        if (!RunFresh({"--tables"}, tableMs) || tableMs.size() != 2 * static_cast<std::size_t>(k + 1)) {
            std::fprintf(stderr, "solver_bench: the fresh process's table build failed\n");
            return 1;
        }

    // The peak so far set back to what the process holds now, before the
    // solver's tables exist.
    std::ofstream("/proc/self/clear_refs") << "5";
    const long beforeKb = StatusKb("VmRSS:");
    Hints hints;
    Settle(kBeforeFirstHintMs);
    // What the hints hold before their first search: the tables wait for it.
    const double beforeSearchMb = static_cast<double>(StatusKb("VmHWM:") - beforeKb) / 1024.0;
    firstMs.insert(firstMs.begin(), AskAndWait(hints, sets[kFirstHintSet].positions[0]).ms);

    // The timed hints, every first ask a search of its own: the kept
    // solution is of another position.
    std::vector<std::vector<Timed>> timed(sets.size());
    int answeredFromKept = 0;
    for (std::size_t s = 0; s < sets.size(); ++s)
        for (const Arrangement& position : sets[s].positions) {
            Timed t{AskAndWait(hints, position), std::nullopt};
            answeredFromKept += t.first.searched ? 0 : 1;
            if (sets[s].followed)
                t.followed = FollowHints(hints, position, t.first.turns);
            timed[s].push_back(std::move(t));
        }
    const double peakMb = static_cast<double>(StatusKb("VmHWM:") - beforeKb) / 1024.0;

    // The shortest solutions, with nothing else running.
    std::vector<Arrangement> all;
    for (const PositionSet& set : sets)
        all.insert(all.end(), set.positions.begin(), set.positions.end());
    const std::vector<std::optional<int>> shortestOfAll = ShortestLengths(all, capSeconds);

    PrintSample("shortest_cap_s", capSeconds);
    PrintSample("solver_peak_mb", peakMb);
    PrintSample("solver_before_search_peak_mb", beforeSearchMb);
    for (std::size_t k = 0; k + 1 < tableMs.size(); k += 2) {
        PrintSample("tables_bound_ms", tableMs[k]);
        PrintSample("tables_near_ms", tableMs[k + 1]);
    }
    PrintSample("answered_from_kept", answeredFromKept);
    for (int k = 0; k < kFirstHints; ++k) {
        PrintSample("first_hint_ms", firstMs[static_cast<std::size_t>(k)]);
        PrintSample("first_hint_later_ms", timed[kFirstHintSet][static_cast<std::size_t>(k)].first.ms);
    }
    std::size_t at = 0;
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const std::string name = sets[s].name;
        std::vector<double> ms, excess;
        double wallMs = 0, cpuMs = 0;
        std::vector<int> unknown;
        std::string followedWrong;
        int hintTurns = 0, shortestTurns = 0, followedRight = 0;
        for (std::size_t i = 0; i < sets[s].positions.size(); ++i) {
            const Timed& t = timed[s][i];
            const std::optional<int> shortest = shortestOfAll[at++];
            const auto length = static_cast<int>(t.first.turns.size());
            ms.push_back(t.first.ms);
            wallMs += t.first.ms;
            cpuMs += t.first.cpuMs;
            PrintSample("hint_ms_" + name, t.first.ms);
            PrintSample("hint_turns_" + name, length);
            PrintSample("hint_solves", Solves(sets[s].positions[i], t.first.turns) ? 1 : 0);
            PrintSample("shortest_known_" + name, shortest ? 1 : 0);
            if (shortest) {
                const double pct = *shortest > 0 ? 100.0 * (length - *shortest) / *shortest : 0.0;
                excess.push_back(pct);
                hintTurns += length;
                shortestTurns += *shortest;
                PrintSample("hint_excess_pct_" + name, pct);
                if (*shortest <= kNearTurns) {
                    PrintSample("near_hint_ms", t.first.ms);
                    PrintSample("near_hint_on_shortest", length == *shortest ? 1 : 0);
                    PrintSample("near_hint_met", length == *shortest && t.first.ms < 100 ? 1 : 0);
                }
            } else {
                unknown.push_back(static_cast<int>(i));
            }
            if (t.followed) {
                const bool right = t.followed->solved && t.followed->turns == length;
                followedRight += right ? 1 : 0;
                if (!right)
                    followedWrong += " " + std::to_string(i) + " (" + std::to_string(length) + " turns hinted, " +
                                     (PassesTwice(sets[s].positions[i], t.first.turns) ? "passing an arrangement twice, " : "") +
                                     std::to_string(t.followed->turns) + " made" +
                                     (t.followed->solved ? ")" : ", not solved)");
                PrintSample("follow_equal", right ? 1 : 0);
                PrintSample("follow_searches", t.followed->searches);
                for (double askMs : t.followed->asksMs)
                    PrintSample("follow_ms", askMs);
            }
        }
        PrintSample("hint_cores_" + name, wallMs > 0 ? cpuMs / wallMs : 0.0);
        double meanExcess = 0;
        for (double pct : excess)
            meanExcess += pct / static_cast<double>(excess.size());
        std::fprintf(stderr,
                     "%-24s hint median %.2f ms, 90th percentile %.2f ms, worst %.2f ms; shortest known for %zu of %zu, "
                     "hints %.2f %% longer on average (%d turns against %d); the process used %.2f cores while asking",
                     sets[s].title, Median(ms), Percentile(ms, 0.9), Percentile(ms, 1.0), excess.size(),
                     ms.size(), meanExcess, hintTurns, shortestTurns, wallMs > 0 ? cpuMs / wallMs : 0.0);
        if (!unknown.empty()) {
            std::fprintf(stderr, "; not found within %.1f s for positions", capSeconds);
            for (int i : unknown)
                std::fprintf(stderr, " %d", i);
        }
        if (sets[s].followed)
            std::fprintf(stderr, "; followed to the end in the first hint's turns: %d of %zu%s%s", followedRight,
                         ms.size(), followedWrong.empty() ? "" : ", not for positions", followedWrong.c_str());
        std::fprintf(stderr, "\n");
    }
    std::fprintf(stderr, "first hints of fresh processes:");
    for (double ms : firstMs)
        std::fprintf(stderr, " %.2f", ms);
    std::fprintf(stderr, " ms; solver's peak growth %.1f MB, %.1f MB of it before the first search; first asks "
                 "answered from the kept solution: %d\n",
                 peakMb, beforeSearchMb, answeredFromKept);
    std::vector<double> boundMs, nearMs;
    for (std::size_t k = 0; k + 1 < tableMs.size(); k += 2) {
        boundMs.push_back(tableMs[k]);
        nearMs.push_back(tableMs[k + 1]);
    }
    std::fprintf(stderr, "tables built in fresh processes: the bound's median %.2f ms (worst %.2f), the near positions' "
                 "median %.2f ms (worst %.2f)\n",
                 Median(boundMs), Percentile(boundMs, 1.0), Median(nearMs), Percentile(nearMs, 1.0));
    std::fflush(stdout);
    return 0;
}
