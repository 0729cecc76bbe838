#pragma once
// The moves and the time of the game in play: two lines in the main
// window's left column, light letters ringed in dark so that they read over
// the window's background.

#include <cstdint>
#include <functional>

#include <QTimer>
#include <QWidget>

#include "ui/controls/form.h"
#include "ui/controls/label.h"

class ScorePanel : public QWidget {
public:
    explicit ScorePanel(Form& window);

    // Shows the moves and the time. While the clock runs, Due is called
    // when the next whole second of play is reached, to show it.
    void Show(std::int64_t moves, std::int64_t ms, bool clockRuns);
    std::function<void()> Due;

    Label lblMoves;
    Label lblTime;

protected:
    // Its piece of the window's background, under the lines.
    void paintEvent(QPaintEvent* event) override;

private:
    const Form& window_;
    QTimer nextSecond_;
};
