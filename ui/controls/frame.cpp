/*
 * Converts the caption to a QString and sets the box's geometry once.
 */
#include "ui/controls/frame.h"

Frame::Frame(QWidget* parent, const std::string& caption, int left, int top, int width, int height)
    : QGroupBox(QString::fromStdString(caption), parent)
{
    setGeometry(left, top, width, height);
}
