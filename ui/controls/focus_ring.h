#pragma once
// The mark of the button that has the keyboard focus: a ring two pixels
// wide, in a deep blue that stands out at least 3:1 from the light faces,
// boxes and backgrounds it is drawn over. It takes the place of the style's
// own mark, a thin outline too faint to see, and like that mark it shows
// only once the keyboard has moved the focus in the window: a button clicked
// with the mouse, or focused when a window opens, looks as it always did.

#include <QRect>
#include <QStyle>
#include <QStyleOptionButton>

class QWidget;

// The shape of what the ring goes around.
enum class FocusRingShape { Box, Circle };

// Paints button as the style draws control for option, leaving out the
// style's focus mark, and then, while the button shows the keyboard focus,
// the ring just inside the rectangle around.
void PaintWithFocusRing(QWidget& button, QStyleOptionButton option, QStyle::ControlElement control,
                        const QRect& around, FocusRingShape shape);
