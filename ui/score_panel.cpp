#include "ui/score_panel.h"

#include <QPainter>

#include "ui/controls/pixel_ratio.h"
#include "ui/score_text.h"

namespace {

// The outline of letters over a picture, as on the victory window.
const QColor kOutline(Qt::black);
constexpr int kOutlineWidth = 1;

void LightOverPicture(Label& line)
{
    line.SetTransparent(true);
    line.SetForeColor(Qt::white);
    line.SetOutline(kOutline, kOutlineWidth);
    // Room for the ring around the letters at the label's edges.
    line.setContentsMargins(kOutlineWidth, kOutlineWidth, kOutlineWidth, kOutlineWidth);
}

} // namespace

// In the free space between the help button and the homepage button, the
// letters in line with the buttons' left edges.
ScorePanel::ScorePanel(Form& window)
    : QWidget(&window),
      lblMoves(this, MovesLine(0), 0, 0, 139, 20),
      lblTime(this, TimeLine(0), 0, 22, 139, 20),
      window_(window)
{
    setGeometry(23, 223, 139, 42);
    // The panel draws all of itself, so a line that changes repaints the
    // panel alone and not the window, with its tiles, behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    LightOverPicture(lblMoves);
    LightOverPicture(lblTime);
    nextSecond_.setSingleShot(true);
    connect(&nextSecond_, &QTimer::timeout, this, [this] {
        if (Due)
            Due();
    });
}

void ScorePanel::Show(std::int64_t moves, std::int64_t ms, bool clockRuns)
{
    lblMoves.SetCaption(MovesLine(moves));
    lblTime.SetCaption(TimeLine(ms));
    if (clockRuns)
        nextSecond_.start(static_cast<int>(1000 - ms % 1000));
    else
        nextSecond_.stop();
}

void ScorePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), window_.palette().window());
    SmoothWhereScaled(painter, window_.Picture());
    painter.drawImage(QRectF(rect()), window_.Picture(), PixelsOf(window_.Picture(), geometry()));
}
