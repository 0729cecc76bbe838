// The keyboard focus on the buttons of every window: a ring that stands out
// at least 3:1 from what it is drawn over, shown once the keyboard moves the
// focus, and no change at all to a button without it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "contrast.h"
#include "running_game.h"
#include "ui/controls/check_box.h"
#include "ui/controls/command_button.h"
#include "ui/controls/option_button.h"
#include "ui/goodbye_window.h"
#include "ui/help_window.h"
#include "ui/settings_dialog.h"
#include "ui/victory_window.h"

namespace {

constexpr double kLeastContrast = 3.0;

// The button as its window shows it, over whatever lies behind it.
QImage OnScreen(QWidget& button)
{
    return button.window()->grab(QRect(button.mapTo(button.window(), QPoint(0, 0)), button.size())).toImage();
}

// The pixels that differ between the two pictures must form a closed ring at
// least two pixels wide, each of them at least 3:1 from the pixel it hides.
void ExpectAClearRing(const QImage& unfocused, const QImage& focused)
{
    ASSERT_EQ(unfocused.size(), focused.size());
    const int width = focused.width();
    const int height = focused.height();
    const auto changed = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < width && y < height && unfocused.pixel(x, y) != focused.pixel(x, y);
    };

    QRect bounds;
    double least = 21;
    QPoint leastAt;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (changed(x, y)) {
                bounds |= QRect(x, y, 1, 1);
                const double contrast = ContrastRatio(unfocused.pixelColor(x, y), focused.pixelColor(x, y));
                if (contrast < least) {
                    least = contrast;
                    leastAt = {x, y};
                }
            }
    ASSERT_FALSE(bounds.isEmpty()) << "no focus mark";
    EXPECT_GE(least, kLeastContrast) << "at " << leastAt.x() << "," << leastAt.y() << ": "
                                     << unfocused.pixelColor(leastAt.x(), leastAt.y()).name().toStdString() << " to "
                                     << focused.pixelColor(leastAt.x(), leastAt.y()).name().toStdString();

    // Closed: the unchanged pixels reached from outside the button do not
    // reach the middle of the mark.
    std::vector<bool> reached((width + 2) * (height + 2));
    const auto index = [&](int x, int y) { return (y + 1) * (width + 2) + (x + 1); };
    std::vector<QPoint> todo = {{-1, -1}};
    reached[index(-1, -1)] = true;
    while (!todo.empty()) {
        const QPoint p = todo.back();
        todo.pop_back();
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            const QPoint next = p + step;
            if (next.x() < -1 || next.y() < -1 || next.x() > width || next.y() > height ||
                reached[index(next.x(), next.y())] || changed(next.x(), next.y()))
                continue;
            reached[index(next.x(), next.y())] = true;
            todo.push_back(next);
        }
    }
    const QPoint middle = bounds.center();
    EXPECT_FALSE(reached[index(middle.x(), middle.y())]) << "the mark does not go all the way round";

    // Two pixels wide on each of the four sides.
    for (int i : {0, 1}) {
        EXPECT_TRUE(changed(bounds.left() + i, middle.y())) << "left";
        EXPECT_TRUE(changed(bounds.right() - i, middle.y())) << "right";
        EXPECT_TRUE(changed(middle.x(), bounds.top() + i)) << "top";
        EXPECT_TRUE(changed(middle.x(), bounds.bottom() - i)) << "bottom";
    }
}

// The window system may call a window active a moment before the window
// takes the keyboard and gives the focus to its first button.
bool BecomesActive(QWidget& window)
{
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
}

std::string Name(const QAbstractButton& button)
{
    return std::string(button.metaObject()->className()) + " '" + button.text().toStdString() + "'";
}

class FocusRingTest : public RunningGame {
protected:
    // Presses Tab once, as a player starts to, then gives each of the
    // window's buttons the focus in turn.
    static void ExpectAClearRingOnEveryButton(QWidget& window, int buttons)
    {
        ASSERT_TRUE(BecomesActive(window));
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Tab);
        const QList<QAbstractButton*> found = window.findChildren<QAbstractButton*>();
        EXPECT_EQ(found.size(), buttons);
        for (QAbstractButton* button : found) {
            SCOPED_TRACE(Name(*button));
            ASSERT_TRUE(button->isVisible());
            button->clearFocus();
            const QImage unfocused = OnScreen(*button);
            button->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(button->hasFocus());
            ExpectAClearRing(unfocused, OnScreen(*button));
        }
    }

    // Shows window modal to the main window, runs inside once it is active
    // and closes it.
    void WhileOpen(Form& window, const std::function<void()>& inside)
    {
        QTimer::singleShot(0, &window, [&] {
            EXPECT_TRUE(BecomesActive(window));
            inside();
            window.Unload();
        });
        window.ShowModal(Window());
    }
};

TEST(Contrast, MatchesTheKnownRatios)
{
    const struct {
        QColor a;
        QColor b;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21},
        {Qt::white, Qt::black, 21},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(0x94, 0x94, 0x94), Qt::white, 3.03},
        {Qt::red, Qt::red, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.01)
            << c.a.name().toStdString() << " on " << c.b.name().toStdString();
}

TEST_F(FocusRingTest, EveryButtonOfEveryWindowShowsAClearRingWithTheKeyboardFocus)
{
    {
        SCOPED_TRACE("main window");
        ExpectAClearRingOnEveryButton(Start(), 7);
    }
    const struct {
        const char* name;
        std::function<std::unique_ptr<Form>()> make;
        int buttons;
    } windows[] = {
        {"settings", [] { return std::make_unique<frmOptions>(); }, 13},
        {"help", [] { return std::make_unique<frmHelp>(); }, 1},
        {"victory", [] { return std::make_unique<frmVictory>(); }, 1},
        {"goodbye", [] { return std::make_unique<frmGoodbye>(); }, 1},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.name);
        const std::unique_ptr<Form> window = w.make();
        window->Show();
        ExpectAClearRingOnEveryButton(*window, w.buttons);
        window->Unload();
    }
}

TEST_F(FocusRingTest, AWindowOpenedAfterTheKeyboardMovedTheFocusShowsItAtOnce)
{
    Start();
    for (bool keyboard : {false, true}) {
        SCOPED_TRACE(keyboard ? "after a Tab" : "mouse only");
        // Back from the help window of the last round.
        Window().activateWindow();
        ASSERT_TRUE(BecomesActive(Window()));
        if (keyboard)
            QTest::keyClick(Window().focusWidget(), Qt::Key_Tab);
        frmHelp help;
        WhileOpen(help, [&] {
            ASSERT_TRUE(help.btnClose.hasFocus());
            const QImage shown = OnScreen(help.btnClose);
            help.btnClose.clearFocus();
            EXPECT_EQ(shown != OnScreen(help.btnClose), keyboard);
        });
    }
}

TEST(FocusRing, WithoutTheKeyboardAButtonLooksExactlyAsTheStyleDrawsIt)
{
    Form window;
    window.resize(400, 100);
    QWidget ours(&window);
    ours.setGeometry(0, 0, 200, 100);
    QWidget plain(&window);
    plain.setGeometry(200, 0, 200, 100);
    CommandButton command(&ours, "Cl&ose", 10, 10, 137, 25);
    CheckBox check(&ours, "&Sound", 10, 40, 65, 17);
    OptionButton option(&ours, "Very Hard", 10, 60, 81, 17);
    QPushButton plainCommand("Cl&ose", &plain);
    QCheckBox plainCheck("&Sound", &plain);
    QRadioButton plainOption("Very Hard", &plain);
    const struct {
        QAbstractButton* ours;
        QAbstractButton* plain;
    } pairs[] = {{&command, &plainCommand}, {&check, &plainCheck}, {&option, &plainOption}};
    for (const auto& p : pairs) {
        p.plain->setGeometry(p.ours->geometry());
        p.ours->setChecked(true);
        p.plain->setChecked(true);
    }
    window.Show();
    ASSERT_TRUE(BecomesActive(window));

    for (const auto& p : pairs) {
        SCOPED_TRACE(Name(*p.ours));
        p.ours->clearFocus();
        const QImage style = p.plain->grab().toImage();
        EXPECT_EQ(p.ours->grab().toImage(), style) << "without the focus";
        p.ours->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(p.ours->hasFocus());
        EXPECT_EQ(p.ours->grab().toImage(), style) << "focused by the mouse";
    }
    QTest::keyClick(&command, Qt::Key_Tab);
    for (const auto& p : pairs) {
        SCOPED_TRACE(Name(*p.ours));
        p.ours->setFocus(Qt::TabFocusReason);
        p.ours->clearFocus();
        EXPECT_EQ(p.ours->grab().toImage(), p.plain->grab().toImage()) << "without the focus after a Tab";
    }
}

} // namespace
