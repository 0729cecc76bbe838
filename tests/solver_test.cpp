// The solver: the shortest solutions of positions whose distance is known,
// a solution for any arrangement on time, and the bound and table that
// guide its searches held to a search of every position near the solution.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <stop_token>
#include <vector>

#include "board/arrangement.h"
#include "board/block.h"
#include "board/board_shape.h"
#include "board/hint_plan.h"
#include "solver/distance_bound.h"
#include "solver/near_positions.h"
#include "solver/piece_by_piece.h"
#include "solver/solver.h"
#include "solver/solver_position.h"

namespace {

using namespace std::chrono_literals;

Arrangement WholePicture()
{
    Arrangement whole{};
    for (int c = 1; c <= kLastCell; ++c)
        whole[c] = static_cast<std::int16_t>(c);
    return whole;
}

// The arrangement after the turns, made by the board's own turn.
Arrangement After(const Arrangement& from, const std::vector<Turn>& turns)
{
    const Arrangement kept = gIndex;
    gIndex = from;
    for (const Turn& turn : turns) {
        const Block b = BlockAt(turn.topLeft);
        TurnBlock(b.TL, b.TR, b.BL, b.BR, turn.clockwise);
    }
    const Arrangement after = gIndex;
    gIndex = kept;
    return after;
}

Turn MarkerTurn(std::int16_t marker, bool clockwise) { return {BlockOfMarker(marker), clockwise}; }

std::vector<Turn> RandomTurns(std::mt19937& random, int count, bool bothWays)
{
    std::vector<Turn> turns;
    for (int i = 0; i < count; ++i)
        turns.push_back(MarkerTurn(static_cast<std::int16_t>(random() % kLastMarker + 1), bothWays && random() % 2 == 1));
    return turns;
}

// Any arrangement at all, most about twenty turns from the whole picture:
// every one can be solved.
Arrangement RandomArrangement(std::mt19937& random)
{
    Arrangement arrangement = WholePicture();
    std::shuffle(arrangement.begin() + 1, arrangement.end(), random);
    return arrangement;
}

SearchLimits Within(std::chrono::milliseconds time) { return {SolverClock::now() + time, {}}; }

TEST(Solver, FindsTheShortestSolutionOfPositionsWhoseDistanceIsKnown)
{
    const struct {
        const char* name;
        std::vector<Turn> shuffle;
        std::size_t shortest;
    } cases[] = {
        {"the whole picture", {}, 0},
        {"a turn and its reverse", {MarkerTurn(6, false), MarkerTurn(6, true)}, 0},
        {"one turn anti-clockwise", {MarkerTurn(6, false)}, 1},
        {"one turn clockwise, in a corner", {MarkerTurn(12, true)}, 1},
        {"one block turned twice", {MarkerTurn(7, false), MarkerTurn(7, false)}, 2},
        {"two blocks that share tiles", {MarkerTurn(1, false), MarkerTurn(2, true)}, 2},
        {"three blocks apart", {MarkerTurn(1, false), MarkerTurn(3, true), MarkerTurn(9, false)}, 3},
        {"three turns of one block, one the other way", {MarkerTurn(5, false), MarkerTurn(5, false), MarkerTurn(5, false)}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Arrangement start = After(WholePicture(), c.shuffle);
        for (const std::optional<Solution>& solution :
             {ShortestSolution(start, Within(10s)), SolutionWithin(start, Within(100ms))}) {
            ASSERT_TRUE(solution.has_value());
            EXPECT_EQ(solution->turns.size(), c.shortest);
            EXPECT_TRUE(solution->shortest);
            EXPECT_EQ(After(start, solution->turns), WholePicture());
        }
    }
    // One turn away, the hint is that turn taken back.
    const Arrangement oneAway = After(WholePicture(), {MarkerTurn(6, false)});
    EXPECT_EQ(SolutionWithin(oneAway, Within(100ms))->turns, std::vector<Turn>{MarkerTurn(6, true)});
}

// Every position up to four turns from the whole picture, by a plain
// breadth-first search over the board's own turns, with its distance.
std::map<Arrangement, int> NearPositionsByBreadthFirst()
{
    std::map<Arrangement, int> distance{{WholePicture(), 0}};
    std::vector<Arrangement> level{WholePicture()};
    for (int d = 1; d <= NearPositions::kDepth; ++d) {
        std::vector<Arrangement> next;
        for (const Arrangement& from : level)
            for (std::int16_t m = 1; m <= kLastMarker; ++m)
                for (bool clockwise : {false, true}) {
                    const Arrangement to = After(from, {MarkerTurn(m, clockwise)});
                    if (distance.emplace(to, d).second)
                        next.push_back(to);
                }
        level = std::move(next);
    }
    return distance;
}

TEST(Solver, TheBoundAndTheTableOfNearPositionsHoldForEveryPositionNearTheSolution)
{
    const std::map<Arrangement, int> near = NearPositionsByBreadthFirst();
    EXPECT_EQ(near.size(), 85'904u);
    int checked = 0;
    for (const auto& [arrangement, distance] : near) {
        const Position position = *PositionOf(arrangement);
        const int bound = DistanceBound(position);
        ASSERT_LE(bound, distance) << "never more than the distance";
        ASSERT_EQ(bound % 2, distance % 2) << "and of its parity";
        ASSERT_EQ(NearPositions::Table().DistanceOf(position), distance);
        // A sample searched in full: the shortest has the distance.
        if (++checked % 997 == 0) {
            EXPECT_EQ(ShortestSolution(arrangement, Within(10s))->turns.size(), static_cast<std::size_t>(distance));
        }
    }
    // Farther positions are not in the table.
    const Arrangement five = After(WholePicture(), {MarkerTurn(1, false), MarkerTurn(3, false), MarkerTurn(9, false),
                                                    MarkerTurn(11, false), MarkerTurn(6, true)});
    ASSERT_FALSE(near.contains(five));
    EXPECT_EQ(NearPositions::Table().DistanceOf(*PositionOf(five)), std::nullopt);
}

TEST(Solver, FarPositionsGetTheShortestWhenTimeAllowsAndTheBoundNeverExceedsIt)
{
    std::mt19937 random(2024);
    for (int i = 0; i < 8; ++i) {
        const Arrangement start = After(WholePicture(), RandomTurns(random, 10, i % 2 == 1));
        const std::optional<Solution> shortest = ShortestSolution(start, Within(30s));
        ASSERT_TRUE(shortest.has_value());
        EXPECT_LE(DistanceBound(*PositionOf(start)), static_cast<int>(shortest->turns.size()));
        const std::optional<Solution> found = SolutionWithin(start, Within(5s));
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->turns.size(), shortest->turns.size()) << i;
        EXPECT_TRUE(found->shortest);
        EXPECT_EQ(After(start, found->turns), WholePicture());
    }
}

// Whether the turns from start pass some arrangement twice: a player
// following them would go round in a circle.
bool PassesTwice(const Arrangement& start, const std::vector<Turn>& turns)
{
    std::set<Arrangement> passed{start};
    Arrangement at = start;
    for (const Turn& turn : turns) {
        at = After(at, {turn});
        if (!passed.insert(at).second)
            return true;
    }
    return false;
}

TEST(Solver, AnyArrangementGetsASolutionEvenWithItsDeadlinePassed)
{
    // Every arrangement of the pieces can be reached; these are far from
    // the whole picture, about twenty turns.
    std::mt19937 random(7);
    for (int i = 0; i < 20; ++i) {
        const Arrangement start = RandomArrangement(random);
        const std::optional<Solution> solution = SolutionWithin(start, {SolverClock::now() + (i % 2 == 0 ? 0ms : 30ms), {}});
        ASSERT_TRUE(solution.has_value());
        EXPECT_EQ(After(start, solution->turns), WholePicture());
        EXPECT_EQ(solution->turns.size() % 2, static_cast<std::size_t>(Parity(*PositionOf(start))));
        EXPECT_FALSE(PassesTwice(start, solution->turns));
    }
}

// A clock for a machine too busy to keep time: each reading finds another
// 10 ms gone, however little the search did since the last. It shows that
// each of the searches stops at its first reading past the deadline
// rather than running on, and that a solution is ready however little of
// the searches got done.
class BusyClock {
public:
    static constexpr std::chrono::milliseconds kPerReading{10};

    SolverClock::time_point Start() const { return start_; }
    SolverClock::time_point Now() const { return start_ + readings_.load() * kPerReading; }
    std::function<SolverClock::time_point()> Reader()
    {
        return [this] { return start_ + ++readings_ * kPerReading; };
    }

private:
    const SolverClock::time_point start_ = SolverClock::now();
    std::atomic<int> readings_{0};
};

TEST(Solver, OnAMachineTooBusyToKeepTimeAHintStillComesWithin150Ms)
{
    std::mt19937 random(5);
    for (int i = 0; i < 20; ++i) {
        const Arrangement start = RandomArrangement(random);
        BusyClock clock;
        const SolverClock::time_point deadline = clock.Start() + 120ms;
        const std::optional<Solution> solution = SolutionWithin(start, {deadline, {}, clock.Reader()});
        ASSERT_TRUE(solution.has_value()) << i;
        EXPECT_EQ(After(start, solution->turns), WholePicture()) << i;
        EXPECT_FALSE(PassesTwice(start, solution->turns)) << i;
        EXPECT_LE(clock.Now() - clock.Start(), 150ms) << i;
    }
}

TEST(Solver, PiecesPlacedOneByOneSolveAnyArrangement)
{
    std::mt19937 random(9);
    std::vector<Arrangement> arrangements{WholePicture(), After(WholePicture(), {MarkerTurn(kLastMarker, false)})};
    Arrangement reversed{};
    for (int c = 1; c <= kLastCell; ++c)
        reversed[c] = static_cast<std::int16_t>(kLastCell + 1 - c);
    arrangements.push_back(reversed);
    for (int i = 0; i < 500; ++i)
        arrangements.push_back(RandomArrangement(random));
    for (const Arrangement& start : arrangements) {
        const std::vector<int> moves = PieceByPieceSolution(*PositionOf(start));
        std::vector<Turn> turns;
        for (int move : moves)
            turns.push_back(TurnOfMove(move));
        ASSERT_EQ(After(start, turns), WholePicture());
    }
    EXPECT_TRUE(PieceByPieceSolution(SolvedPosition()).empty());
}

TEST(Solver, AStopRequestOrABoardThatIsNoArrangementGetsNothing)
{
    Arrangement far = WholePicture();
    std::shuffle(far.begin() + 1, far.end(), std::mt19937(3));
    std::stop_source stop;
    stop.request_stop();
    const auto begun = SolverClock::now();
    EXPECT_FALSE(SolutionWithin(far, {SolverClock::time_point::max(), stop.get_token()}).has_value());
    EXPECT_FALSE(ShortestSolution(far, {SolverClock::time_point::max(), stop.get_token()}).has_value());
    EXPECT_LT(SolverClock::now() - begun, 5s) << "a stopped search ends, with no deadline";

    Arrangement twice = WholePicture();
    twice[2] = 1;
    Arrangement empty{};
    Arrangement outside = WholePicture();
    outside[kLastCell] = kLastCell + 1;
    for (const Arrangement& bad : {twice, empty, outside}) {
        EXPECT_FALSE(SolutionWithin(bad, Within(100ms)).has_value());
        EXPECT_FALSE(ShortestSolution(bad, Within(100ms)).has_value());
    }
}

TEST(Solver, CutsTheLoopsOutOfAWayOfMoves)
{
    // Moves by marker and direction: 2 x (marker - 1), clockwise one more.
    const auto move = [](int marker, bool clockwise) { return 2 * (marker - 1) + (clockwise ? 1 : 0); };
    const int a = move(6, false), b = move(7, false), c = move(1, true);
    const struct {
        const char* name;
        std::vector<int> moves;
        std::vector<int> cut;
    } cases[] = {
        {"no loop", {a, b, c}, {a, b, c}},
        {"a move and its reverse", {a, b, ReverseOf(b), c}, {a, c}},
        {"a loop inside a loop", {c, a, b, ReverseOf(b), ReverseOf(a), c}, {c, c}},
        {"four turns of one block", {a, a, a, a, c}, {c}},
        {"all of it", {a, ReverseOf(a)}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> moves = c.moves;
        CutLoops(SolvedPosition(), moves);
        EXPECT_EQ(moves, c.cut);
    }
}

TEST(HintPlan, GivesTheTurnsLeftAlongTheKeptSolutionAndNothingOffIt)
{
    const std::vector<Turn> shuffle{MarkerTurn(1, false), MarkerTurn(6, false), MarkerTurn(11, true)};
    const Arrangement start = After(WholePicture(), shuffle);
    const std::vector<Turn> solution{MarkerTurn(11, false), MarkerTurn(6, true), MarkerTurn(1, true)};
    HintPlan plan;
    EXPECT_TRUE(plan.TurnsLeft(start).empty()) << "nothing kept yet";
    plan.Keep(start, solution);

    Arrangement at = start;
    for (std::size_t i = 0; i < solution.size(); ++i) {
        EXPECT_EQ(plan.TurnsLeft(at), std::vector<Turn>(solution.begin() + static_cast<std::ptrdiff_t>(i), solution.end())) << i;
        at = After(at, {solution[i]});
    }
    EXPECT_TRUE(plan.TurnsLeft(at).empty()) << "solved";
    // Back along the way, by turns taken back: the same turns again.
    EXPECT_EQ(plan.TurnsLeft(After(start, {solution[0]})).front(), solution[1]);
    // Off the way.
    EXPECT_TRUE(plan.TurnsLeft(After(start, {MarkerTurn(4, false)})).empty());
    // Another solution kept in its place.
    plan.Keep(at, {});
    EXPECT_TRUE(plan.TurnsLeft(start).empty());
}

} // namespace
