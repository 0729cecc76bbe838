#include "ui/option_button.h"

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
