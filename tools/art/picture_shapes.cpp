// Picture 4, "Shapes and colours": an abstract composition of circles,
// triangles, bars and lines over colour fields, laid out by hand so that no
// two squares share their shapes or their ground.

#include "art.h"

#include <QPainterPath>

#include <cmath>

namespace {

constexpr int kW = 375, kH = 300;

// Paints discs from the outside in, each covering the middle of the one before, so the first
// colour becomes the outer ring. Five colours at radius 62 give 62, 49.6, 37.2, 24.8 and 12.4. An
// empty list draws nothing, and a single colour gives a plain disc.
void Rings(QPainter& p, QPointF c, double r, const QVector<QColor>& colours)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < colours.size(); ++i) {
        // The cast matters: integer division would give 0 for every i and make all the discs the
        // same size.
        const double ri = r * (1.0 - double(i) / colours.size());
        p.setBrush(colours[i]);
        p.drawEllipse(c, ri, ri);
    }
}

// Leaves its dark outline pen and the fill set on the painter, so code that follows must choose
// its own.
void Triangle(QPainter& p, QPointF a, QPointF b, QPointF c, const QColor& colour)
{
    p.setPen(QPen(QColor(30, 25, 30), 2));
    p.setBrush(colour);
    p.drawPolygon(QPolygonF() << a << b << c);
}

} // namespace

// Works in 375 by 300 units, scaled to pixels by the painter. Later shapes cover earlier ones, so
// the order of the blocks is part of the composition.
QImage PaintShapes(int scale)
{
    QImage image = Canvas(kW * scale, kH * scale, QColor(242, 232, 210));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    Rng rng(4);

    // Colour fields: a deep blue wedge, a warm band and a grey-green corner.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 50, 110));
    p.drawPolygon(QPolygonF() << QPointF(0, 0) << QPointF(150, 0) << QPointF(0, 190));
    // The gradient follows the slope of the band but starts at the picture's corner, so the band's
    // lower left tip at (120, 300) is already a quarter of the way to the red.
    QLinearGradient band(0, 300, 375, 100);
    band.setColorAt(0, QColor(240, 170, 80));
    band.setColorAt(1, QColor(230, 90, 70));
    p.setBrush(band);
    p.drawPolygon(QPolygonF() << QPointF(120, 300) << QPointF(375, 120) << QPointF(375, 190) << QPointF(210, 300));
    p.setBrush(QColor(150, 175, 150));
    p.drawPolygon(QPolygonF() << QPointF(375, 0) << QPointF(250, 0) << QPointF(375, 95));
    p.setBrush(QColor(220, 200, 230));
    // The centre lies on the bottom edge, so only the upper part of the ellipse shows, as a mound
    // rising to y 230.
    p.drawEllipse(QPointF(40, 300), 90, 70);

    // Fine lines: a fan of thin rays and a grid patch.
    p.setPen(QPen(QColor(40, 40, 50, 160), 1));
    for (int i = 0; i < 14; ++i) {
        // The rays leave the bottom right corner at 189 to 259 degrees in steps of 5.4. As y grows
        // downwards, these angles point up and to the left.
        const double a = M_PI * (1.05 + i * 0.03);
        p.drawLine(QPointF(375, 300), QPointF(375 + 330 * std::cos(a), 300 + 330 * std::sin(a)));
    }
    // Six cells of 8 units need seven lines each way, hence the inclusive bound; the lines end at
    // 213 and 218.
    for (int i = 0; i <= 6; ++i) {
        p.drawLine(QPointF(165 + i * 8, 170), QPointF(165 + i * 8, 218));
        p.drawLine(QPointF(165, 170 + i * 8), QPointF(213, 170 + i * 8));
    }

    Rings(p, QPointF(92, 88), 62, {QColor(250, 200, 50), QColor(220, 60, 50), QColor(40, 40, 60), QColor(80, 160, 220),
                                   QColor(250, 245, 230)});
    Rings(p, QPointF(300, 62), 34, {QColor(120, 60, 150, 200), QColor(20, 20, 30)});
    Rings(p, QPointF(240, 250), 22, {QColor(30, 120, 90), QColor(250, 230, 120)});
    Rings(p, QPointF(335, 235), 14, {QColor(40, 40, 60), QColor(230, 70, 120)});
    Rings(p, QPointF(190, 40), 12, {QColor(220, 60, 50)});

    Triangle(p, QPointF(150, 140), QPointF(235, 60), QPointF(250, 150), QColor(230, 60, 60));
    Triangle(p, QPointF(20, 260), QPointF(90, 175), QPointF(110, 270), QColor(250, 210, 60));
    Triangle(p, QPointF(290, 150), QPointF(360, 130), QPointF(330, 190), QColor(60, 110, 200));

    // Bold strokes that cross the squares' borders.
    p.setPen(QPen(QColor(20, 20, 25), 6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(10, 150), QPointF(260, 20));
    p.setPen(QPen(QColor(20, 20, 25), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(140, 290), QPointF(365, 95));
    p.drawLine(QPointF(20, 200), QPointF(150, 230));
    p.setPen(QPen(QColor(200, 40, 40), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs counter-clockwise from three o'clock, so 100 to 240 degrees traces the left
    // side of this circle; the next arc, 200 to 360, traces a lower side.
    p.drawArc(QRectF(250, 170, 120, 120), 100 * 16, 140 * 16);
    p.setPen(QPen(QColor(30, 60, 140), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(170, 90, 90, 90), 200 * 16, 160 * 16);

    // A checker patch and a row of dots.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c)
            if ((r + c) % 2 == 0)
                p.fillRect(QRectF(272 + c * 9, 98 + r * 9, 9, 9), QColor(25, 25, 30));
    // Both the dots and the confetti rely on this, as they set only a brush.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        p.setBrush(i % 2 ? QColor(40, 90, 170) : QColor(230, 80, 50));
        p.drawEllipse(QPointF(128 + i * 14, 262 - i * 3), 4.5, 4.5);
    }
    // Small confetti squares, tilted, for texture.
    for (int i = 0; i < 40; ++i) {
        // Without the save and restore, the moves and turns would add up from one square to the
        // next.
        p.save();
        p.translate(rng.Uniform(0, kW), rng.Uniform(0, kH));
        // A square looks the same after a quarter turn, so 0 to 90 degrees covers every tilt.
        p.rotate(rng.Uniform(0, 90));
        const QColor colours[] = {QColor(30, 30, 40), QColor(230, 60, 60), QColor(250, 210, 60), QColor(60, 110, 200)};
        p.setBrush(colours[i % 4]);
        p.drawRect(QRectF(-2.5, -2.5, 5, 5));
        p.restore();
    }
    p.end();
    return image;
}
