// The play session's rules without a window: what counts as a move, what
// Undo, Redo, Restart, Clear and a new game's shuffle do to the board, the
// start layout and the score, and which games win with a record.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/arrangement.h"
#include "board/game_session.h"

namespace {

// A turn of the block around a marker.
struct MarkerMove {
    std::int16_t marker;
    bool clockwise;
};

// Named for the mouse buttons: left turns anti-clockwise, right clockwise. Right(n) therefore
// takes back Left(n), which the win cases below rely on.
constexpr MarkerMove Left(std::int16_t marker) { return {marker, false}; }
constexpr MarkerMove Right(std::int16_t marker) { return {marker, true}; }

// Turns the global board without going through a session, so nothing is counted, timed or recorded
// for Undo.
void MakeOnTheBoard(const Turn& turn)
{
    const Block b = BlockAt(turn.topLeft);
    TurnBlock(b.TL, b.TR, b.BL, b.BR, turn.clockwise);
}

// The whole picture with these turns made on it, in order.
Arrangement After(const std::vector<MarkerMove>& moves)
{
    // The turns need the global board to work on, so it is set aside and put back at the end. That
    // lets a check compare gIndex with After(...) in one expression.
    const Arrangement board = gIndex;
    ResetIndex();
    for (const MarkerMove& move : moves)
        MakeOnTheBoard({BlockOfMarker(move.marker), move.clockwise});
    const Arrangement after = gIndex;
    gIndex = board;
    return after;
}

// Declared ahead because Play takes a Player, while Player's own NewGame takes a Play.
class Player;
using Play = std::function<void(Player&)>;

// The session as the play drives it, on a clock that moves only when told.
class Player {
public:
    // A first run: the whole picture, no start layout, no score kept.
    Player()
    {
        // Board and start layout are globals that outlast a Player, so each new one has to reset
        // them before its session resumes, or a case would start from the last one's board.
        ResetIndex();
        gStartupIndex = {};
        session_.Resume({});
    }

    GameSession& Session() { return session_; }
    void Wait(std::int64_t ms) { now_ += ms; }
    // The win, if any, of the last turn reported.
    const std::optional<Win>& LastWin() const { return lastWin_; }

    // Inside this class the name Turn means this method and hides the board's type of that name,
    // so NewGame passes its turns in plain braces.
    void Turn(MarkerMove move) { Report(session_.MarkerTurn(move.marker, move.clockwise)); }
    void Undo() { Report(session_.Undo()); }
    void Redo() { Report(session_.Redo()); }
    // Clear and Restart report no turn, so LastWin() still gives the result of the turn before
    // them.
    void Clear() { session_.Clear(); }
    void Restart() { session_.Restart(); }
    // A new game of these shuffle turns as the window plays it: Clear, then
    // the shuffle's turns one by one. What meanwhile does comes after the
    // first `after` of them; -1 puts it between Clear and the shuffle.
    void NewGame(const std::vector<MarkerMove>& shuffleTurns, const Play& meanwhile = {}, int after = 1)
    {
        session_.Clear();
        // Called with -1 before the shuffle begins and then with 1, 2 and so on after each turn.
        // There is no call with 0, so an `after` of 0, or one above the number of turns, would
        // never run `meanwhile`.
        const auto now = [&](int made) {
            if (made == after && meanwhile)
                meanwhile(*this);
        };
        now(-1);
        GameSession::Shuffle shuffle = session_.BeginNewGame(static_cast<std::int32_t>(shuffleTurns.size()));
        // The session decides when the shuffle is over, and `made` picks the next turn. What
        // `meanwhile` does in between doesn't move `made` on.
        for (int made = 0; !shuffle.Over();) {
            session_.ShuffleTurn(shuffle, {BlockOfMarker(shuffleTurns[made].marker), shuffleTurns[made].clockwise});
            // Counted up before the call, so in a shuffle of three an `after` of 3 comes behind
            // the last turn but still ahead of FinishNewGame.
            now(++made);
        }
        session_.FinishNewGame(shuffle);
    }

private:
    void Report(const std::optional<GameSession::Played>& played)
    {
        // No win results in two ways: the session played nothing, as when there is nothing to
        // undo, or it played a turn that didn't win. Either way an earlier win is forgotten.
        lastWin_ = played ? played->win : std::nullopt;
    }

    // Starts away from zero, so a session that took the clock's reading itself for elapsed time
    // would fail the checks. It is declared before session_, whose clock reads it.
    std::int64_t now_ = 10'000;
    GameSession session_{[this] { return now_; }};
    std::optional<Win> lastWin_;
};

TEST(GameSession, TheTurnsThatStandAndTheMovesTheyCount)
{
    struct Case {
        const char* name;
        Play play;
        Arrangement board;
        Arrangement startLayout;
        std::int64_t moves;
        std::int64_t ms;
        bool clockRuns;
    };
    // The first and third turn are of the same block with an overlapping one between them, so they
    // don't simply add up: a turn lost or out of order changes the board.
    const std::vector<MarkerMove> shuffle{Left(4), Left(5), Left(4)};
    const Case cases[] = {
        {"each turn one move, the clock from the first",
         [](Player& p) {
             // After Clear the clock waits for a turn: these 5000 ms pass uncounted, and just the
             // 1000 ms after the first turn are expected.
             p.Clear();
             p.Wait(5000);
             p.Turn(Left(1));
             p.Wait(1000);
             p.Turn(Right(6));
         },
         After({Left(1), Right(6)}), After({}), 2, 1000, true},
        {"undo takes a move back, redo makes it again",
         [](Player& p) {
             // The moves go 1, 2, 1, 2, 1, and Left(1) is left on the board.
             p.Turn(Left(1));
             p.Turn(Right(6));
             p.Undo();
             p.Redo();
             p.Undo();
         },
         After({Left(1)}), After({}), 1, 0, true},
        {"a turn after undo leaves nothing to redo",
         [](Player& p) {
             // Left(3) takes the place of the undone Left(2), so the Redo at the end does nothing:
             // two moves, not three.
             p.Turn(Left(1));
             p.Turn(Left(2));
             p.Undo();
             p.Turn(Left(3));
             p.Redo();
         },
         After({Left(1), Left(3)}), After({}), 2, 0, true},
        {"Clear: the whole picture, nothing counted or to take back",
         [&](Player& p) {
             // An undone turn is left waiting, so both Undo and Redo would have something to do if
             // Clear kept the history. The clock stands still afterwards, which is why the last
             // wait gives 0 ms.
             p.NewGame(shuffle);
             p.Turn(Left(1));
             p.Turn(Left(6));
             p.Undo();
             p.Wait(5000);
             p.Clear();
             p.Undo();
             p.Redo();
             p.Wait(1000);
         },
         After({}), After({}), 0, 0, false},
        {"Restart: the start layout, timed afresh, nothing to take back",
         [&](Player& p) {
             // The 3000 ms before Restart are dropped and the 2000 ms after it count at once:
             // unlike after Clear, the clock doesn't wait for a turn.
             p.NewGame(shuffle);
             p.Turn(Left(2));
             p.Wait(3000);
             p.Restart();
             p.Undo();
             p.Wait(2000);
         },
         After(shuffle), After(shuffle), 0, 2000, true},
        {"a new game: the shuffled board is the start layout",
         [&](Player& p) {
             // This turn must leave no trace: the new game clears it, and the Undo afterwards can
             // reach neither it nor the shuffle's turns.
             p.Turn(Left(9));
             p.NewGame(shuffle);
             p.Undo();
             p.Wait(1000);
         },
         After(shuffle), After(shuffle), 0, 1000, true},
        {"a player's turn during the shuffle is part of it",
         [&](Player& p) {
             // Falls after the first shuffle turn, hence second place in the expected board. It
             // counts as no move, and Undo can't take it back.
             p.NewGame(shuffle, [](Player& q) { q.Turn(Right(12)); });
             p.Undo();
         },
         After({Left(4), Right(12), Left(5), Left(4)}), After({Left(4), Right(12), Left(5), Left(4)}), 0, 0, true},
        {"a shuffle of no turns leaves the whole picture, and a turn back to it wins",
         [](Player& p) {
             // With nothing shuffled, the new game starts on the whole picture. That alone is no
             // win; it takes the two turns, away and back, and the win then stops the clock.
             p.NewGame({});
             p.Turn(Left(7));
             p.Turn(Right(7));
         },
         After({}), After({}), 2, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player player;
        c.play(player);
        EXPECT_EQ(gIndex, c.board);
        EXPECT_EQ(gStartupIndex, c.startLayout);
        EXPECT_EQ(player.Session().Moves(), c.moves);
        EXPECT_EQ(player.Session().ElapsedMs(), c.ms);
        EXPECT_EQ(player.Session().ClockRuns(), c.clockRuns);
    }
}

TEST(GameSession, AWinIsATurnThatMakesThePictureWholeAndANewGamesWinSetsTheRecord)
{
    struct Case {
        const char* name;
        Play play;
        std::optional<PlayResult> win;
        std::optional<Win::Record> record;
        std::map<std::int32_t, PlayResult> best;
    };
    const Case cases[] = {
        {"no win while the picture is not whole", [](Player& p) { p.Turn(Left(1)); }, std::nullopt, std::nullopt, {}},
        {"after Clear, a win with no record",
         [](Player& p) {
             // The clock starts with this turn, so the 2000 ms lie between the two moves and
             // belong to the result.
             p.Turn(Left(1));
             p.Wait(2000);
             p.Turn(Right(1));
         },
         PlayResult{2, 2000}, std::nullopt, {}},
        {"a new game's win is a record at its number of turns",
         [](Player& p) {
             // The shuffle is unwound in reverse order, Right(8) and then Right(3). The 4000 ms
             // count although no move was made yet, as a new game's clock runs from the end of the
             // shuffle. The record is kept under 2, the number of shuffle turns.
             p.NewGame({Left(3), Left(8)});
             p.Wait(4000);
             p.Turn(Right(8));
             p.Turn(Right(3));
         },
         PlayResult{2, 4000}, Win::Record{{2, 4000}, true, true}, {{2, {2, 4000}}}},
        {"after Clear, a turn taken back is no win",
         [](Player& p) {
             // The Undo makes the picture whole again, but a win takes a turn of the player's.
             p.Turn(Left(1));
             p.Undo();
         },
         std::nullopt, std::nullopt, {}},
        {"a turn taken back on the way to a win is not counted",
         [](Player& p) {
             // Left(5) and its Undo cancel out, leaving the one move that wins.
             p.NewGame({Left(3)});
             p.Turn(Left(5));
             p.Undo();
             p.Turn(Right(3));
         },
         PlayResult{1, 0}, Win::Record{{1, 0}, true, true}, {{1, {1, 0}}}},
        {"Restart plays the same game again for its record",
         [](Player& p) {
             // The first win takes one move and 9000 ms, the second one move and 1000 ms. The
             // moves are equalled and the time is beaten, so just one of the record's two flags is
             // set, and the best time becomes 1000.
             p.NewGame({Left(10)});
             p.Wait(9000);
             p.Turn(Right(10));
             p.Restart();
             p.Wait(1000);
             p.Turn(Right(10));
         },
         PlayResult{1, 1000}, Win::Record{{1, 1000}, false, true}, {{1, {1, 1000}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player player;
        c.play(player);
        // Has to stop the test on a mismatch, because the lines below read the win without asking
        // again; the record is guarded in the same way.
        ASSERT_EQ(player.LastWin().has_value(), c.win.has_value());
        if (c.win) {
            EXPECT_EQ(gIndex, After({}));
            EXPECT_EQ(player.LastWin()->result, *c.win);
            ASSERT_EQ(player.LastWin()->record.has_value(), c.record.has_value());
            if (c.record) {
                EXPECT_EQ(*player.LastWin()->record, *c.record);
            }
            EXPECT_FALSE(player.Session().ClockRuns()) << "the win stops the clock";
        }
        // Checked without a win too: a game that wasn't won, or was won after Clear, must leave
        // the table of bests empty.
        EXPECT_EQ(player.Session().Kept().best, c.best);
    }
}

// After a win, taking turns back and making them again only looks back over
// the game: no second win, the score and the stopped clock as the win left
// them. A new turn plays on from there.
TEST(GameSession, AWonGameStaysWonUntilANewTurn)
{
    Player p;
    p.NewGame({Left(4)});
    p.Wait(3000);
    p.Turn(Right(4));
    ASSERT_TRUE(p.LastWin());
    EXPECT_EQ(p.Session().Kept().best, (std::map<std::int32_t, PlayResult>{{1, {1, 3000}}}));

    // One game goes through these steps in order, each starting where the last one stopped, so
    // Redo has a turn to make again only because Undo came first.
    const struct {
        const char* name;
        Play play;
    } lookingBack[] = {
        {"taken back", [](Player& p) { p.Undo(); }},
        {"made again", [](Player& p) { p.Redo(); }},
        {"taken back again", [](Player& p) { p.Undo(); }},
        {"made again, the picture whole once more", [](Player& p) { p.Redo(); }},
    };
    for (const auto& step : lookingBack) {
        SCOPED_TRACE(step.name);
        // Over the four steps 20,000 ms pass; a clock that went on after the win would show in the
        // 3000 ms expected each time.
        p.Wait(5000);
        step.play(p);
        EXPECT_FALSE(p.LastWin());
        // Stays at 1 even while the winning turn is taken back, whereas before a win Undo lowers
        // the count.
        EXPECT_EQ(p.Session().Moves(), 1);
        EXPECT_EQ(p.Session().ElapsedMs(), 3000);
        EXPECT_FALSE(p.Session().ClockRuns());
    }
    EXPECT_EQ(p.Session().Kept().best, (std::map<std::int32_t, PlayResult>{{1, {1, 3000}}}));

    // A new turn: one move more, and the clock runs on from the win's time.
    p.Turn(Left(7));
    EXPECT_EQ(p.Session().Moves(), 2);
    EXPECT_TRUE(p.Session().ClockRuns());
    p.Wait(1000);
    // 3000 ms from the win plus the 1000 ms since the new turn; the time spent looking back is
    // left out.
    EXPECT_EQ(p.Session().ElapsedMs(), 4000);
    // Taken back to the whole picture, it may win again.
    p.Turn(Right(7));
    EXPECT_TRUE(p.LastWin());
}

TEST(GameSession, AShuffleRatesItsGameOnlyWhenItMadeAllItsTurnsFromTheWholePictureAlone)
{
    struct Case {
        const char* name;
        Play meanwhile;
        // How many shuffle turns come before `meanwhile`, with -1 for the moment between Clear and
        // the shuffle, as NewGame takes it.
        int after;
        bool rated;
    };
    const Case cases[] = {
        {"nothing in between", {}, 1, true},
        {"Clear", [](Player& p) { p.Clear(); }, 1, false},
        {"Restart", [](Player& p) { p.Restart(); }, 2, false},
        {"a turn of the player's", [](Player& p) { p.Turn(Left(1)); }, 1, false},
        {"a turn of the player's before the first", [](Player& p) { p.Turn(Left(1)); }, -1, false},
        {"a turn of the player's after the last", [](Player& p) { p.Turn(Left(1)); }, 3, false},
        {"another new game", [](Player& p) { p.NewGame({Left(2), Left(6), Left(9)}); }, 1, false},
        {"another picture", [](Player& p) { p.Session().PictureChanged(); }, 2, false},
        {"settings confirmed", [](Player& p) { p.Session().SettingsChanged(); }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player player;
        player.NewGame({Left(4), Left(5), Left(4)}, c.meanwhile, c.after);
        // 0 stands for a game without a rating. The new game started inside another has three
        // turns as well, so the 0 expected there also shows that the inner rating doesn't outlast
        // the outer shuffle.
        EXPECT_EQ(player.Session().Kept().newGameTurns, c.rated ? 3 : 0);
        EXPECT_EQ(player.Session().Moves(), 0) << "rated or not, the game counts from here";
        EXPECT_TRUE(player.Session().ClockRuns());
    }
}

TEST(GameSession, AResumedGameGoesOnAndRestartsToItsStartLayoutOrTheWholePicture)
{
    for (const bool withStartLayout : {true, false}) {
        SCOPED_TRACE(withStartLayout ? "with a start layout" : "with none in the settings");
        // The session reads this variable through a reference, so moving it on below is how time
        // passes. It starts at 0, as a new run's clock has nothing to do with the last run's.
        std::int64_t now = 0;
        GameSession session([&now] { return now; });
        // As the settings file brought them back.
        gIndex = After({Left(2), Right(11)});
        // The empty arrangement is all zeros, which is how a missing start layout looks.
        gStartupIndex = withStartLayout ? After({Left(2)}) : Arrangement{};
        // Four moves, 9000 ms and a game of five shuffle turns, with no best results yet. One
        // second later the time must read 10,000 ms.
        session.Resume({4, 9000, 5, {}});
        now += 1000;
        EXPECT_EQ(session.Moves(), 4);
        EXPECT_EQ(session.ElapsedMs(), 10'000) << "the clock goes on from where it stood";
        EXPECT_EQ(session.Undo(), std::nullopt) << "the last run's turns are not taken back";

        session.Restart();
        // An empty start layout must not be copied onto the board, which would leave it without
        // pieces; the whole picture takes its place.
        EXPECT_EQ(gIndex, withStartLayout ? After({Left(2)}) : After({}));
        // Moves and time go back to 0 but the 5 stays, so a win after Restart still counts for a
        // game of five turns.
        EXPECT_EQ(session.Kept(), (ScoreRecord{0, 0, 5, {}})) << "the same game, at its difficulty";
    }
}

} // namespace
