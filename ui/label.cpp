/*
 * Sets up a plain-text label at a fixed place, left-aligned and opaque until the caller chooses
 * otherwise.
 */
#include "ui/label.h"

Label::Label(QWidget* parent, const std::string& caption, int left, int top, int width, int height)
    : QLabel(QString::fromStdString(caption), parent)
{
    // The caption is shown as written, never read as markup.
    setTextFormat(Qt::PlainText);
    setGeometry(left, top, width, height);
    SetAlignment(Alignment::LeftJustify);
    SetTransparent(false);
}

void Label::SetAlignment(Alignment alignment)
{
    Qt::Alignment across = Qt::AlignLeft;
    if (alignment == Alignment::RightJustify)
        across = Qt::AlignRight;
    else if (alignment == Alignment::Center)
        across = Qt::AlignHCenter;
    // Only the horizontal side varies; the text stays at the top.
    setAlignment(across | Qt::AlignTop);
}

void Label::SetForeColor(const QColor& color)
{
    // Changes a copy of the palette, so the other colours keep their values.
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    setPalette(colours);
}
