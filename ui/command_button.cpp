/*
 * Passes Qt's clicked signal to Click, which is looked up at each press and so may be set or
 * replaced later.
 */
#include "ui/command_button.h"

CommandButton::CommandButton(QWidget* parent, const std::string& caption, int left, int top, int width, int height)
    : QPushButton(QString::fromStdString(caption), parent)
{
    setGeometry(left, top, width, height);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (Click)
            Click();
    });
}
