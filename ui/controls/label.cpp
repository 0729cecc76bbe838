#include "ui/controls/label.h"

#include <QPainter>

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
    setAlignment(across | Qt::AlignTop);
}

void Label::SetForeColor(const QColor& color)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, color);
    setPalette(colours);
}

void Label::SetOutline(const QColor& colour, int width)
{
    outline_ = colour;
    outlineWidth_ = width;
    update();
}

void Label::paintEvent(QPaintEvent* event)
{
    if (!outline_.isValid() || outlineWidth_ <= 0 || text().isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    // The letters where the label would draw them, over copies of them in
    // the outline's colour shifted every way by up to its width.
    QPainter painter(this);
    const QRect area = contentsRect();
    const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
    const int r = outlineWidth_;
    painter.setPen(outline_);
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= r * r + r)
                painter.drawText(area.translated(dx, dy), flags, text());
    painter.setPen(ForeColor());
    painter.drawText(area, flags, text());
}
