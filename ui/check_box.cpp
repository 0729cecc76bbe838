/*
 * Builds a captioned check box at a given pixel rectangle in its parent.
 */
#include "ui/check_box.h"

CheckBox::CheckBox(QWidget* parent, const std::string& caption, int left, int top, int width, int height)
    : QCheckBox(QString::fromStdString(caption), parent)
{
    setGeometry(left, top, width, height);
}
