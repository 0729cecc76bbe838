#include "ui/marker_ring.h"

#include <QPainter>

MarkerRing::MarkerRing(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void MarkerRing::Surround(const QRect& marker)
{
    setGeometry(marker.adjusted(-kMargin, -kMargin, kMargin, kMargin));
    raise();
    show();
}

void MarkerRing::paintEvent(QPaintEvent*)
{
    // A bright band between two dark edges stands out on light and dark
    // pictures alike.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0), 5));
    painter.drawRoundedRect(ring, 6, 6);
    painter.setPen(QPen(QColor(255, 214, 0), 2.5));
    painter.drawRoundedRect(ring, 6, 6);
}
