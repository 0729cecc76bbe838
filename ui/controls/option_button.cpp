/*
 * Keeps sibling option buttons to one Tab stop by working it out afresh for the whole group
 * whenever a button is built or toggled, and paints each button with the focus ring around its
 * indicator.
 */
#include "ui/controls/option_button.h"

#include <algorithm>

#include "ui/controls/focus_ring.h"

OptionButton::OptionButton(QWidget* parent, const std::string& caption, int left, int top, int width, int height)
    : QRadioButton(QString::fromStdString(caption), parent)
{
    setGeometry(left, top, width, height);
    // A group is one stop of the Tab key; the arrow keys move the selection
    // within it.
    PlaceGroupTabStop();
    connect(this, &QRadioButton::toggled, this, [this] { PlaceGroupTabStop(); });
}

void OptionButton::PlaceGroupTabStop()
{
    // Never empty: this button is already among its parent's children, so front() below has an
    // element.
    const QList<OptionButton*> group =
        parentWidget() ? parentWidget()->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly) : QList{this};
    const auto selected = std::find_if(group.begin(), group.end(), [](const OptionButton* o) { return o->isChecked(); });
    const OptionButton* stop = selected != group.end() ? *selected : group.front();
    // ClickFocus takes the others out of the Tab order but still lets a click focus them.
    for (OptionButton* option : group)
        option->setFocusPolicy(option == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void OptionButton::paintEvent(QPaintEvent*)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    PaintWithFocusRing(*this, option, QStyle::CE_RadioButton,
                       style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this), FocusRingShape::Circle);
}
