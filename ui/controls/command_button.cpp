/*
 * A push button that hands presses to Click, speaks twips to its callers while Qt holds pixels,
 * and paints through the shared focus ring helper.
 */
#include "ui/controls/command_button.h"

#include "ui/controls/focus_ring.h"
#include "ui/controls/units.h"

CommandButton::CommandButton(QWidget* parent, const std::string& caption, int left, int top, int width, int height)
    : QPushButton(QString::fromStdString(caption), parent)
{
    setGeometry(left, top, width, height);
    // Otherwise, in a dialog, Enter could press this button merely because it has the focus.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (Click)
            Click();
    });
}

int CommandButton::Width() const { return width() * TwipsPerPixelX(); }

int CommandButton::Height() const { return height() * TwipsPerPixelY(); }

// The division drops any part of a pixel: at 15 twips a pixel, 100 twips lands on pixel 6.
void CommandButton::SetLeft(int twips) { move(twips / TwipsPerPixelX(), y()); }

void CommandButton::SetTop(int twips) { move(x(), twips / TwipsPerPixelY()); }

void CommandButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    PaintWithFocusRing(*this, option, QStyle::CE_PushButton,
                       style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this), FocusRingShape::Box);
}
