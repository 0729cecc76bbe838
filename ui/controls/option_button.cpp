#include "ui/controls/option_button.h"

#include "ui/controls/focus_ring.h"

OptionButton::OptionButton(QWidget* parent, const std::string& caption, int left, int top, int width, int height)
    : QRadioButton(QString::fromStdString(caption), parent)
{
    setGeometry(left, top, width, height);
    // A group is one stop of the Tab key, at its selected option; the arrow
    // keys move the selection within the group.
    setFocusPolicy(Qt::ClickFocus);
    connect(this, &QRadioButton::toggled, this,
            [this](bool selected) { setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus); });
}

void OptionButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    PaintWithFocusRing(*this, option, QStyle::CE_RadioButton,
                       style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this), FocusRingShape::Circle);
}
