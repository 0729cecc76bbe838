// Turns beyond the mouse's click: each seen moving, taken back and made
// again, and made from the keyboard whichever button has the focus.

#include <functional>
#include <numeric>
#include <optional>
#include <vector>

#include <QWidget>

#include "app/globals.h"
#include "app/steady_clock.h"
#include "game_test.h"
#include "paint_counter.h"
#include "saved_settings.h"

namespace {

// Where a colour first shows in image, scanning row by row.
std::optional<QPoint> Find(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour)
                return QPoint(x, y);
    return std::nullopt;
}

// Calls back each time a widget gets an event of one type.
class EventSeen : public QObject {
public:
    EventSeen(QWidget& widget, QEvent::Type type, std::function<void()> seen) : type_(type), seen_(std::move(seen))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            seen_();
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void()> seen_;
};

} // namespace

// The turns' movement follows a clock of the test's own, which stands still
// until the test moves it, so no turn ends while a slow machine is busy.
class PlayerTurnsTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        if (!HasFatalFailure())
            Window().turnAnimation.SetClock([this] { return now_; });
    }

    // Moves the clock on and draws the frame due then.
    void Tick(std::int64_t ms)
    {
        now_ += ms;
        Window().turnAnimation.Advance();
    }

    // What the window shows now, its every part painted afresh.
    QImage Screen() { return Window().grab().toImage(); }
    // What the board shows of it.
    QImage Board(const QImage& screen) { return screen.copy(Tile(1).geometry() | Tile(kLastCell).geometry()); }

    // Runs the last turn's movement to its end, frame by frame.
    void FinishTheTurn()
    {
        for (int ms = 0; ms <= TurnAnimation::kDurationMs; ms += TurnAnimation::kFrameMs)
            Tick(TurnAnimation::kFrameMs);
        EXPECT_FALSE(Window().turnAnimation.Running());
        QApplication::processEvents();
    }

    // The arrangement, the tiles and the settings file all hold expected.
    void ExpectTheGameIs(const Arrangement& expected)
    {
        EXPECT_EQ(gIndex, expected);
        ExpectTilesShowTheArrangement();
        for (int cell = 1; cell <= kLastCell; ++cell)
            EXPECT_EQ(SavedValue("Index" + std::to_string(cell)), std::to_string(expected[cell])) << cell;
    }

    std::int64_t now_ = 1000;
};

TEST_F(PlayerTurnsTest, ATurnGlidesAlongItsCycleFromTheOldPictureAndEndsOnTheTiles)
{
    const QImage before = Screen();

    Release(Marker(1), Qt::LeftButton);
    EXPECT_EQ(Board(Screen()), Board(before)) << "the movement starts from the old picture";

    Tick(TurnAnimation::kDurationMs / 3);
    const QImage between = Screen();
    // Each piece is on its way from the cell it left to the one it goes to:
    // its middle pixel, which no other piece passes over, lies strictly
    // between the middles of the two cells.
    for (const TurnStep& step : TurnSteps(BlockAt(1), false)) {
        SCOPED_TRACE("the piece going to cell " + std::to_string(step.to));
        const QPoint from = Tile(step.from).geometry().center();
        const QPoint to = Tile(step.to).geometry().center();
        const QImage piece = PieceSquare(picture_, step.from);
        const std::optional<QPoint> at = Find(between, piece.pixel(piece.rect().center()));
        ASSERT_TRUE(at.has_value());
        if (from.x() == to.x()) {
            EXPECT_EQ(at->x(), from.x());
            EXPECT_GT(at->y(), std::min(from.y(), to.y()));
            EXPECT_LT(at->y(), std::max(from.y(), to.y()));
        } else {
            EXPECT_EQ(at->y(), from.y());
            EXPECT_GT(at->x(), std::min(from.x(), to.x()));
            EXPECT_LT(at->x(), std::max(from.x(), to.x()));
        }
    }

    Tick(TurnAnimation::kDurationMs);
    // The last frame is the tiles' own picture, nothing over them.
    EXPECT_FALSE(Window().turnAnimation.Running());
    EXPECT_FALSE(Window().turnAnimation.isVisible());
    EXPECT_NE(Screen(), between);
    ExpectTheGameIs(Turned(Solved(), BlockAt(1), false));
}

TEST_F(PlayerTurnsTest, OnlyTheTurnedBlockIsRepaintedWhileItMoves)
{
    // What the window's first paint left to do is done first.
    QApplication::processEvents();
    PaintCounter counter;
    counter.Watch(Window());
    Window().picItem.ForEach([&](PictureBox& box) { counter.Watch(box); });
    const QRect block = Tile(7).geometry() | Tile(13).geometry();

    Release(Marker(6), Qt::RightButton);
    FinishTheTurn();

    EXPECT_EQ(counter.Paints(Window()), 0);
    Window().picItem.ForEach([&](PictureBox& box) {
        if (!box.geometry().intersects(block)) {
            EXPECT_EQ(counter.Paints(box), 0) << box.Tag();
        }
    });
}

TEST_F(PlayerTurnsTest, ClicksFasterThanTheMovementGiveExactlyTheTurnsClicked)
{
    const struct {
        int marker;
        Qt::MouseButton button;
    } clicks[] = {{1, Qt::LeftButton},  {1, Qt::LeftButton},  {2, Qt::RightButton}, {6, Qt::LeftButton},
                  {5, Qt::RightButton}, {12, Qt::LeftButton}, {7, Qt::RightButton}, {7, Qt::RightButton}};
    Arrangement expected = gIndex;
    for (const auto& click : clicks) {
        const bool clockwise = click.button == Qt::RightButton;
        expected = Turned(expected, BlockAt(BlockOfMarker(static_cast<std::int16_t>(click.marker))), clockwise);
        Release(Marker(click.marker), click.button);
        EXPECT_TRUE(Window().turnAnimation.Running()) << "the next click comes while this turn moves";
    }
    ExpectTheGameIs(expected);
    EXPECT_EQ(saves_.Saves(), static_cast<int>(std::size(clicks)));
    EXPECT_EQ(TurnSounds(), static_cast<int>(std::size(clicks)));

    FinishTheTurn();
    EXPECT_FALSE(Window().turnAnimation.isVisible()) << "no piece is left on its way";
}

TEST_F(PlayerTurnsTest, UndoAndRedoTurnTheSameBlockBackAndAgainOnScreenInTheFileAndAloud)
{
    Release(Marker(3), Qt::LeftButton);
    const Arrangement afterOne = gIndex;
    Release(Marker(7), Qt::RightButton);
    const Arrangement afterTwo = gIndex;
    saves_.Saves();

    Undo();
    ExpectTheGameIs(afterOne);
    EXPECT_EQ(saves_.Saves(), 1);
    EXPECT_EQ(TurnSounds(), 3);
    EXPECT_TRUE(Window().turnAnimation.Running());

    Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    ExpectTheGameIs(afterTwo);
    Undo();
    Redo();
    ExpectTheGameIs(afterTwo);
    EXPECT_EQ(TurnSounds(), 6);
    saves_.Saves();

    // Nothing left to make again: the keys do nothing at all.
    Redo();
    EXPECT_EQ(gIndex, afterTwo);
    EXPECT_EQ(saves_.Saves(), 0);

    // Taking back both turns is no win: the game is back at its start, with
    // no move on the counter.
    Undo();
    const auto modals = ModalWindowsDuring([&] { Undo(); });
    EXPECT_EQ(gIndex, Solved());
    EXPECT_EQ(modals, std::vector<std::string>{});
    EXPECT_EQ(saves_.Saves(), 2);
    Undo();
    EXPECT_EQ(saves_.Saves(), 0) << "nothing is left to take back";

    gGlobals->fPlaySound = false;
    Redo();
    EXPECT_EQ(gIndex, afterOne);
    EXPECT_EQ(TurnSounds(), 8) << "with the sound off a redo is silent";
}

TEST_F(PlayerTurnsTest, ANewTurnDropsWhatCouldBeRedoneAndEachNewStartForgetsTheTurns)
{
    Release(Marker(3), Qt::LeftButton);
    Release(Marker(4), Qt::LeftButton);
    Undo();
    Release(Marker(9), Qt::RightButton);
    const Arrangement afterNewTurn = gIndex;
    saves_.Saves();
    Redo();
    EXPECT_EQ(gIndex, afterNewTurn);
    EXPECT_EQ(saves_.Saves(), 0);

    const struct {
        const char* name;
        CommandButton& button;
    } starts[] = {{"new game", Window().btnNewGame}, {"Clear", Window().btnReset}, {"Restart", Window().btnRepeat}};
    gRandomMoves = 3;
    for (const auto& start : starts) {
        SCOPED_TRACE(start.name);
        // One turn to take back, and one taken back to make again.
        Release(Marker(5), Qt::LeftButton);
        Release(Marker(11), Qt::LeftButton);
        Undo();
        start.button.click();
        FinishTheTurn();
        const Arrangement started = gIndex;
        saves_.Saves();
        Undo();
        Redo();
        EXPECT_EQ(gIndex, started);
        EXPECT_EQ(saves_.Saves(), 0);
    }
}

TEST_F(PlayerTurnsTest, TheArrowKeysMoveARingFromMarkerOneAndStopAtTheEdges)
{
    for (int m = 1; m <= kLastMarker; ++m)
        EXPECT_EQ(Marker(m).cursor().shape(), Qt::PointingHandCursor) << m;

    Release(Marker(2), Qt::LeftButton);
    EXPECT_FALSE(Window().markerRing.isVisible()) << "a mouse player never sees the ring";

    const auto ringSurrounds = [&](int m) {
        return Window().markerRing.isVisible() &&
               Window().markerRing.geometry().contains(Marker(m).geometry()) &&
               Window().markerRing.geometry().center() == Marker(m).geometry().center();
    };
    const struct {
        Qt::Key key;
        int times;
        int marker;
    } moves[] = {{Qt::Key_Up, 1, 1},    {Qt::Key_Left, 1, 1}, {Qt::Key_Right, 2, 3},
                 {Qt::Key_Right, 5, 4}, {Qt::Key_Down, 4, 12}, {Qt::Key_Left, 1, 11}};
    for (const auto& move : moves) {
        for (int i = 0; i < move.times; ++i)
            Press(move.key);
        EXPECT_TRUE(ringSurrounds(move.marker)) << "marker " << move.marker;
    }
    const Arrangement before = gIndex;
    Press(Qt::Key_X);
    ExpectTheGameIs(Turned(before, BlockAt(BlockOfMarker(11)), true));
    Undo();
    EXPECT_EQ(gIndex, before) << "a key's turn is taken back like a click's";
}

TEST_F(PlayerTurnsTest, ZAndXTurnTheRingsBlockWhicheverButtonHasTheFocus)
{
    // Away from the solved picture, so that no turn here wins.
    Release(Marker(12), Qt::LeftButton);
    Press(Qt::Key_Right);
    Press(Qt::Key_Down);
    const Block block = BlockAt(BlockOfMarker(6));
    saves_.Saves();
    for (CommandButton* button : {&Window().btnNewGame, &Window().btnRepeat, &Window().btnReset,
                                  &Window().btnSettings, &Window().btnHelp, &Window().Command1, &Window().btnClose}) {
        SCOPED_TRACE(button->text().toStdString());
        button->setFocus(Qt::TabFocusReason);
        const Arrangement before = gIndex;
        const int soundsBefore = TurnSounds();
        const auto modals = ModalWindowsDuring([&] { Press(Qt::Key_Z); });
        ExpectTheGameIs(Turned(before, block, false));
        Press(Qt::Key_Right);
        Press(Qt::Key_Left);
        Press(Qt::Key_X);
        ExpectTheGameIs(before);
        EXPECT_EQ(TurnSounds(), soundsBefore + 2);
        EXPECT_EQ(saves_.Saves(), 2);
        EXPECT_TRUE(modals.empty()) << "no button was pressed";
        EXPECT_EQ(QApplication::focusWidget(), button) << "the arrows leave the focus where it is";
    }
}

TEST_F(PlayerTurnsTest, TheButtonsKeysStillWorkAndF1OpensTheHelp)
{
    Release(Marker(8), Qt::LeftButton);
    Press(Qt::Key_C, Qt::AltModifier);
    // An access key presses its button as a click does, a moment later.
    EXPECT_TRUE(QTest::qWaitFor([] { return gIndex == Solved(); }, 1000)) << "Alt+C clears";

    EXPECT_EQ(ModalWindowsDuring([&] { Press(Qt::Key_F1); }), std::vector<std::string>{"A little help..."});

    Window().btnNewGame.setFocus(Qt::TabFocusReason);
    Press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &Window().btnClose);
    Window().btnHelp.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ModalWindowsDuring([&] { Press(Qt::Key_Space); }), std::vector<std::string>{"A little help..."});
}

TEST_F(PlayerTurnsTest, TheVictoryOpensOverTheFinishedPicture)
{
    for (int i = 0; i < 3; ++i)
        Release(Marker(10), Qt::LeftButton);
    std::optional<bool> moving;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            moving = Window().turnAnimation.isVisible();
            modal->close();
        }
    });
    closer.start(10);
    Release(Marker(10), Qt::LeftButton);
    ASSERT_TRUE(moving.has_value()) << "no victory";
    EXPECT_FALSE(*moving);
}

TEST_F(PlayerTurnsTest, TheNewGamesTurnsAreSeenMovingDuringItsPauses)
{
    // The steady clock, as the game has it.
    Window().turnAnimation.SetClock(SteadyClockMs);
    gRandomMoves = 4;
    PaintCounter counter;
    counter.Watch(Window().turnAnimation);
    Window().btnNewGame.click();
    // The window's events wait for the pauses to end, but frames go on:
    // without them each turn would be painted once, at its start.
    EXPECT_GT(counter.Paints(Window().turnAnimation), gRandomMoves + 1);
    FinishTheTurn();
    ExpectTilesShowTheArrangement();
}

// A turn's frames, the clock standing where it is each time the timer or a
// pause's busy wait calls for one: none dropped, none more than one in a
// frame's time however often the calls come, and the tiles on time.
TEST_F(PlayerTurnsTest, EveryFrameOfATurnIsDrawnOnTimeWhateverTheCallsTiming)
{
    std::vector<int> everyMillisecond(TurnAnimation::kDurationMs + 5);
    std::iota(everyMillisecond.begin(), everyMillisecond.end(), 0);
    const struct {
        const char* name;
        bool eventLoop; // the window's own paint draws the first frame
        std::vector<int> callsAtMs;
    } cases[] = {
        {"a timer on time", true, {15, 30, 45, 60, 75, 90}},
        {"a timer a millisecond off either way", true, {16, 29, 46, 59, 76, 89}},
        {"a pause's wait, every millisecond", false, everyMillisecond},
    };
    // What a frame may be off its time: the timer's millisecond either way.
    const int slackMs = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TurnAnimation& movement = Window().turnAnimation;
        now_ += TurnAnimation::kDurationMs;
        const std::int64_t start = now_;
        std::vector<std::int64_t> drawnAt;
        EventSeen paints(movement, QEvent::Paint, [&] { drawnAt.push_back(now_ - start); });
        Release(Marker(6), Qt::LeftButton);
        if (c.eventLoop)
            QApplication::processEvents();
        std::optional<std::int64_t> endedAt;
        for (const int ms : c.callsAtMs) {
            now_ = start + ms;
            movement.Advance();
            if (!movement.Running() && !endedAt)
                endedAt = ms;
        }
        std::int64_t last = 0;
        for (std::size_t i = 0; i < drawnAt.size(); ++i) {
            const std::int64_t at = drawnAt[i];
            EXPECT_LE(at - last, TurnAnimation::kFrameMs + slackMs) << "a frame was dropped before " << at;
            if (i > 0) {
                EXPECT_GE(at - last, TurnAnimation::kFrameMs - slackMs) << "a frame too many at " << at;
            }
            last = at;
        }
        if (!endedAt) {
            ADD_FAILURE() << "the turn never ended";
            movement.Finish();
            continue;
        }
        EXPECT_GE(*endedAt, TurnAnimation::kDurationMs - slackMs) << "the movement keeps its time";
        EXPECT_LE(*endedAt - last, TurnAnimation::kFrameMs + slackMs) << "the tiles came late";
    }
}

// The victory covers the board only once the winning turn has been seen
// moving for its whole time.
TEST_F(PlayerTurnsTest, TheWinningTurnPlaysToItsEndBeforeTheVictoryOpens)
{
    // The steady clock, as the game has it.
    Window().turnAnimation.SetClock(SteadyClockMs);
    for (int i = 0; i < 3; ++i)
        Release(Marker(10), Qt::LeftButton);
    std::int64_t hiddenAt = 0;
    int frames = 0;
    EventSeen hides(Window().turnAnimation, QEvent::Hide, [&] { hiddenAt = SteadyClockMs(); });
    EventSeen paints(Window().turnAnimation, QEvent::Paint, [&] { ++frames; });
    std::optional<int> framesBeforeVictory;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            framesBeforeVictory = frames;
            modal->close();
        }
    });
    closer.start(10);
    const std::int64_t releasedAt = SteadyClockMs();
    Release(Marker(10), Qt::LeftButton);
    ASSERT_TRUE(framesBeforeVictory.has_value()) << "no victory";
    EXPECT_GE(hiddenAt - releasedAt, TurnAnimation::kDurationMs - TurnAnimation::kEarlyMs)
        << "the movement was cut short";
    EXPECT_GT(*framesBeforeVictory, 0) << "the winning turn was not seen moving";
}
