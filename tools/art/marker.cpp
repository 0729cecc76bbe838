// The marker: the game shows its top-left 24 x 24 pixels over each inner
// corner of the board. Two arrows around one axle, one each way, tell that
// the block turns either way (left button anti-clockwise, right clockwise).
// BMP has no transparency, so the marker carries its own dark square and
// light disc, which read the same over any picture.

#include "art.h"

#include <QPainterPath>

#include <cmath>

namespace {

// An arc of the circle of radius r around c from angle a0 to a1 (degrees,
// counted anti-clockwise from 3 o'clock as Qt does) with an arrowhead at a1.
void Arrow(QPainter& p, QPointF c, double r, double a0, double a1, const QColor& colour, double width)
{
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    QPainterPath arc;
    arc.arcMoveTo(box, a0);
    arc.arcTo(box, a0, a1 - a0 - (a1 > a0 ? 18 : -18)); // stop short: the head covers the end
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);

    const double t = a1 * M_PI / 180;
    const QPointF tip(c.x() + r * std::cos(t), c.y() - r * std::sin(t));
    // Direction of travel at the tip, in screen coordinates (y grows down).
    const double sign = a1 > a0 ? 1 : -1;
    const QPointF along(-std::sin(t) * sign, -std::cos(t) * sign);
    const QPointF across(std::cos(t), -std::sin(t));
    const double len = width * 2.1, half = width * 1.5;
    QPolygonF head;
    head << tip + along * (len * 0.35) << tip - along * len + across * half << tip - along * len - across * half;
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
}

} // namespace

QImage PaintMarker(int scale)
{
    // Drawn at four times 24 x 24 and scaled down to the size asked for, so
    // that the edges come out clean.
    const int drawScale = 4, size = 24 * drawScale;
    QImage big = Canvas(size, size, QColor(20, 32, 64));
    QPainter p(&big);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size / 2.0, size / 2.0);

    p.setPen(QPen(QColor(10, 16, 34), 1.4 * drawScale));
    QRadialGradient disc(c - QPointF(3 * drawScale, 3 * drawScale), 12 * drawScale);
    disc.setColorAt(0, QColor(255, 250, 225));
    disc.setColorAt(1, QColor(250, 210, 90));
    p.setBrush(disc);
    p.drawEllipse(c, 11.0 * drawScale, 11.0 * drawScale);

    // Two arrows from the top, one down each side: the left one turns
    // anti-clockwise, the right one clockwise.
    const double r = 6.9 * drawScale, w = 2.6 * drawScale;
    const QPointF axle = c + QPointF(0, 0.8 * drawScale);
    Arrow(p, axle, r, 88, 214, QColor(20, 50, 160), w);
    Arrow(p, axle, r, 92, -34, QColor(180, 20, 30), w);
    p.end();
    return big.scaled(24 * scale, 24 * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
