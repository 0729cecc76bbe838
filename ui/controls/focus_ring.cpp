#include "ui/controls/focus_ring.h"

#include <QPainterPath>
#include <QStylePainter>
#include <QWidget>

namespace {

// A deep blue: 7.8:1 or more on the button faces, 4.2:1 on the grey
// circle of an option.
constexpr QColor kRingColour{0x0a, 0x3d, 0x91};
constexpr int kRingWidth = 2;

void AddShape(QPainterPath& path, const QRectF& bounds, FocusRingShape shape)
{
    if (shape == FocusRingShape::Circle)
        path.addEllipse(bounds);
    else
        path.addRect(bounds);
}

} // namespace

void PaintWithFocusRing(QWidget& button, QStyleOptionButton option, QStyle::ControlElement control,
                        const QRect& around, FocusRingShape shape)
{
    // The style marks the focus only after keyboard use; the ring follows it.
    const QStyle::State keyboardFocus = QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    const bool showsRing = (option.state & keyboardFocus) == keyboardFocus;
    option.state &= ~QStyle::State_HasFocus;

    QStylePainter painter(&button);
    painter.drawControl(control, option);
    if (!showsRing)
        return;
    // The outer shape less the inner one; whole pixels of one colour, as a
    // smoothed edge would be a faint blend.
    QPainterPath ring;
    AddShape(ring, QRectF(around), shape);
    AddShape(ring, QRectF(around.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth)), shape);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(ring, kRingColour);
}
