/*
 * A captioned check box that paints itself through the shared focus ring helper, giving it the
 * style's own options and the rectangle of the indicator to draw the ring around.
 */
#include "ui/controls/check_box.h"

#include "ui/controls/focus_ring.h"

CheckBox::CheckBox(QWidget* parent, const std::string& caption, int left, int top, int width, int height)
    : QCheckBox(QString::fromStdString(caption), parent)
{
    setGeometry(left, top, width, height);
}

void CheckBox::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    PaintWithFocusRing(*this, option, QStyle::CE_CheckBox,
                       style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this), FocusRingShape::Box);
}
