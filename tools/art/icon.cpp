// The icon: four coloured tiles in a 2 x 2 block with a white arrow turning
// around their shared corner. The window's sizes keep to the 16 standard
// colours; the desktop's larger sizes are smooth and in full colour.

#include "art.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The classic 16-colour palette: every 16-colour display shows it exactly.
const QVector<QRgb> kSixteen = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

} // namespace

QImage PaintIcon(int size)
{
    // Small sizes are painted without antialiasing: blended edge colours
    // would only be snapped to the nearest of the sixteen, giving ragged
    // fringes.
    const bool sixteenColours = size <= 32;
    QImage image = Canvas(size, size, QColor(0, 0, 128));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, !sixteenColours);
    const double s = size / 32.0;
    const QColor tiles[] = {QColor(255, 0, 0), QColor(255, 255, 0), QColor(0, 255, 0), QColor(0, 255, 255)};
    const QColor shades[] = {QColor(128, 0, 0), QColor(128, 128, 0), QColor(0, 128, 0), QColor(0, 128, 128)};
    const int gap = std::max(1, size / 16);
    const int cell = (size - 3 * gap) / 2;
    for (int i = 0; i < 4; ++i) {
        const int x = gap + (i % 2) * (cell + gap), y = gap + (i / 2) * (cell + gap);
        p.fillRect(x, y, cell, cell, shades[i]); // a shaded lower right edge
        p.fillRect(x, y, cell - gap, cell - gap, tiles[i]);
    }

    // Three quarters of a circle around the centre with an arrowhead.
    const QPointF c(size / 2.0, size / 2.0);
    const double r = 9.0 * s;
    const double width = size >= 32 ? 3.0 * s : 2.0;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    QPainterPath arc;
    arc.arcMoveTo(box, 100);
    arc.arcTo(box, 100, 250);
    p.setBrush(Qt::NoBrush);
    if (size >= 32) { // a black rim; at 16 pixels it would swallow the tiles
        p.setPen(QPen(QColor(0, 0, 0), width + 2 * s, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(arc);
    }
    p.setPen(QPen(QColor(255, 255, 255), width, Qt::SolidLine, Qt::FlatCap));
    p.drawPath(arc);

    // The head at the arc's end (350 degrees), pointing on anti-clockwise.
    const double t = 350 * M_PI / 180;
    const QPointF tip(c.x() + r * std::cos(t), c.y() - r * std::sin(t));
    const QPointF along(-std::sin(t), -std::cos(t)), across(std::cos(t), -std::sin(t));
    const double len = 4.5 * s + 1, half = 4.5 * s + 0.5;
    QPolygonF head;
    head << tip + along * len << tip - across * half << tip + across * half;
    if (size >= 32)
        p.setPen(QPen(QColor(0, 0, 0), s));
    else
        p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawPolygon(head);
    p.end();
    return sixteenColours ? ToPalette(image, kSixteen) : image.convertToFormat(QImage::Format_ARGB32);
}
