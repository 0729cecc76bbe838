// Picture 5, "Hot-air balloons": balloons of many patterns drifting at dawn
// over patchwork fields and a village. Balloons near and far put a shape of
// its own into every square of the sky.

#include "art.h"

#include <QPainterPath>

#include <cmath>

namespace {

// Positions below are in units of a 375 x 300 picture; p.scale() in PaintBalloons turns them into
// pixels.
constexpr int kW = 375, kH = 300, kHorizon = 200;

// centre and radius describe the round upper part only; the basket's floor hangs 1.45 + 0.26 =
// 1.71 radii below the centre. Colour a fills the whole envelope and, darkened, outlines it; b
// goes over it on every other panel.
struct Balloon {
    QPointF centre;
    double radius;
    QColor a, b;
    int gores; // vertical panels of alternating colour
};

// Runs from the left corner of the mouth up the side, over the top and down the right. In Qt's
// angles a sweep of -180 degrees from 180 is clockwise, so it passes over the crown, and it starts
// exactly where the first curve ends.
QPainterPath Envelope(QPointF c, double r)
{
    QPainterPath path;
    path.moveTo(c.x() - r * 0.28, c.y() + r * 1.15);
    path.cubicTo(c.x() - r * 0.7, c.y() + r * 0.75, c.x() - r * 1.05, c.y() + r * 0.3, c.x() - r, c.y());
    path.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 180, -180);
    path.cubicTo(c.x() + r * 1.05, c.y() + r * 0.3, c.x() + r * 0.7, c.y() + r * 0.75, c.x() + r * 0.28,
                 c.y() + r * 1.15);
    path.closeSubpath();
    return path;
}

void PaintBalloon(QPainter& p, const Balloon& b)
{
    const QPointF c = b.centre;
    const double r = b.radius;
    // Ropes and basket.
    p.setPen(QPen(QColor(60, 40, 30), std::max(0.6, r / 40)));
    // The ropes start at the corners of the mouth, so 0.28 and 1.15 must match Envelope.
    p.drawLine(c + QPointF(-r * 0.28, r * 1.15), c + QPointF(-r * 0.16, r * 1.45));
    p.drawLine(c + QPointF(r * 0.28, r * 1.15), c + QPointF(r * 0.16, r * 1.45));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 80, 40));
    p.drawRect(QRectF(c.x() - r * 0.17, c.y() + r * 1.45, r * 0.34, r * 0.26));

    const QPainterPath envelope = Envelope(c, r);
    p.save();
    // The fills below reach beyond the balloon's outline; the clip trims them to its shape until
    // restore() lifts it.
    p.setClipPath(envelope);
    p.fillRect(QRectF(c.x() - r * 1.1, c.y() - r * 1.1, r * 2.2, r * 2.4), b.a);
    p.setBrush(b.b);
    // With 8 panels, i = 0, 2, 4 and 6 are painted in b, and a shows between them.
    for (int i = 0; i < b.gores; i += 2) {
        // Panels as lens shapes between meridians seen on a sphere.
        const double x0 = -1 + 2.0 * i / b.gores, x1 = -1 + 2.0 * (i + 1) / b.gores;
        QPainterPath gore;
        gore.moveTo(c.x(), c.y() - r);
        // A quadratic curve goes only half way to its control point, so the outermost edge, x0 =
        // -1, bulges to 0.65 r and colour a stays visible along the sides.
        gore.quadTo(c.x() + x0 * r * 1.3, c.y() + r * 0.2, c.x(), c.y() + r * 1.3);
        gore.quadTo(c.x() + x1 * r * 1.3, c.y() + r * 0.2, c.x(), c.y() - r);
        p.drawPath(gore);
    }
    // A band round the middle and soft shading from the low sun on the right.
    p.fillRect(QRectF(c.x() - r * 1.1, c.y() + r * 0.35, r * 2.2, r * 0.12), QColor(255, 255, 255, 170));
    QRadialGradient light(c + QPointF(r * 0.4, -r * 0.3), r * 1.6);
    light.setColorAt(0, QColor(255, 255, 230, 70));
    light.setColorAt(0.5, QColor(0, 0, 0, 0));
    light.setColorAt(1, QColor(30, 10, 40, 120));
    p.fillRect(QRectF(c.x() - r * 1.1, c.y() - r * 1.1, r * 2.2, r * 2.4), light);
    p.restore();
    // Drawn after restore(), as the clip would cut off the outer half of the line.
    p.setPen(QPen(b.a.darker(150), std::max(0.5, r / 45)));
    p.setBrush(Qt::NoBrush);
    p.drawPath(envelope);
}

} // namespace

// Paints from back to front. The fixed seed and the unscaled coordinates give the same scene at
// each scale. The random parts draw from one generator in turn, so adding or removing a draw
// changes those that come after it.
QImage PaintBalloons(int scale)
{
    QImage image = Canvas(kW * scale, kH * scale, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    Rng rng(5);

    FillVerticalGradient(p, QRectF(0, 0, kW, kHorizon + 10),
                         {{0, QColor(70, 120, 200)}, {0.5, QColor(170, 170, 210)}, {0.85, QColor(250, 190, 160)},
                          {1, QColor(255, 215, 160)}});
    // The bright core ends at a tenth of the radius of 150, so 15 units out; the hills painted
    // later cover its lower half.
    QRadialGradient sun(QPointF(300, kHorizon), 150);
    sun.setColorAt(0, QColor(255, 250, 210));
    sun.setColorAt(0.1, QColor(255, 230, 150, 230));
    sun.setColorAt(1, QColor(255, 180, 120, 0));
    p.fillRect(QRectF(0, 0, kW, kHorizon + 10), sun);
    PaintCloud(p, rng, QPointF(150, 125), 110, QColor(255, 235, 225), QColor(215, 170, 185));
    PaintCloud(p, rng, QPointF(40, 175), 80, QColor(255, 230, 210), QColor(220, 170, 170));
    PaintCloud(p, rng, QPointF(250, 30), 60, QColor(240, 240, 255), QColor(170, 170, 210));

    // Hills on the horizon, far blue and nearer green.
    p.setPen(Qt::NoPen);
    // The shape reaches down to the picture's foot, so a gap between leaning fields shows the hill
    // colour rather than the black canvas.
    QPainterPath far;
    far.moveTo(0, kHorizon + 12);
    far.cubicTo(60, 186, 120, 196, 170, 200);
    far.cubicTo(230, 188, 300, 204, kW, 190);
    far.lineTo(kW, kH);
    far.lineTo(0, kH);
    p.setBrush(QColor(120, 120, 160));
    p.drawPath(far);

    // Patchwork fields: rows of patches, growing toward the viewer.
    const QColor crops[] = {QColor(120, 170, 70),  QColor(200, 190, 90), QColor(90, 140, 60),
                            QColor(170, 190, 80),  QColor(210, 160, 80), QColor(140, 110, 70),
                            QColor(100, 160, 100), QColor(220, 210, 130)};
    // Heights of 8, 15, 22, 29 and 36 start the rows at 204, 212, 227, 249 and 278; the fifth runs
    // past the bottom edge.
    double y = 204;
    for (int row = 0; y < kH; ++row) {
        const double h = 8 + row * 7;
        double x = -rng.Uniform(0, 40);
        while (x < kW) {
            const double w = rng.Uniform(40, 90) + row * 14;
            const double tilt = rng.Uniform(-8, 8);
            QPolygonF patch;
            patch << QPointF(x, y) << QPointF(x + w, y + tilt * 0.2) << QPointF(x + w + tilt, y + h)
                  << QPointF(x + tilt, y + h);
            const QColor crop = crops[rng.Range(0, 7)];
            p.setBrush(crop);
            p.setPen(QPen(QColor(60, 90, 40), 1.2 + row * 0.5)); // hedgerows
            p.drawPolygon(patch);
            if (rng.Chance(0.5)) { // furrows
                p.setPen(QPen(crop.darker(118), 1));
                for (double fx = 4; fx < w; fx += 5 + row)
                    p.drawLine(QPointF(x + fx, y + 2), QPointF(x + fx + tilt, y + h - 2));
            }
            x += w;
        }
        y += h;
    }
    // A river winding through the fields.
    QPainterPath river;
    river.moveTo(150, 204);
    river.cubicTo(120, 230, 230, 250, 180, 300);
    p.setPen(QPen(QColor(150, 190, 220), 7, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(river);
    p.setPen(QPen(QColor(220, 235, 250), 2));
    p.drawPath(river);
    // Trees along the hedges.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 45; ++i) {
        // Trees grow toward the viewer: the radius is about 2.4 at y = 206 and 8 at the bottom
        // edge.
        const QPointF t(rng.Uniform(0, kW), rng.Uniform(206, kH));
        const double r = 2 + (t.y() - 200) * 0.06;
        p.setBrush(QColor(40, 80 + rng.Range(0, 30), 40));
        p.drawEllipse(t, r, r);
    }
    // A village with a church on the left.
    const QRectF houses[] = {{40, 224, 14, 9}, {58, 228, 12, 8}, {28, 232, 13, 9}, {74, 222, 11, 8}};
    for (const QRectF& h : houses) {
        p.setBrush(QColor(240, 230, 210));
        p.drawRect(h);
        p.setBrush(QColor(170, 70, 50));
        p.drawPolygon(QPolygonF() << h.topLeft() + QPointF(-1, 0) << QPointF(h.center().x(), h.top() - 6)
                                  << h.topRight() + QPointF(1, 0));
    }
    p.setBrush(QColor(230, 220, 200));
    p.drawRect(QRectF(90, 208, 7, 20));
    p.setBrush(QColor(110, 100, 100));
    p.drawPolygon(QPolygonF() << QPointF(89, 208) << QPointF(93.5, 194) << QPointF(98, 208));

    // Painted last and in this order, so a later balloon would cover an earlier one. To hang clear
    // of the fields, centre.y + 1.71 * radius must stay above the first row at 204; the lowest
    // basket here ends at 178 + 15.4 = 193.4.
    const Balloon balloons[] = {
        {{88, 70}, 42, QColor(220, 40, 40), QColor(250, 210, 50), 8},
        {{205, 48}, 28, QColor(40, 90, 200), QColor(245, 245, 245), 6},
        {{305, 118}, 36, QColor(110, 50, 160), QColor(60, 200, 180), 10},
        {{345, 28}, 14, QColor(40, 160, 80), QColor(250, 240, 120), 4},
        {{22, 22}, 11, QColor(240, 120, 40), QColor(120, 40, 120), 4},
        {{172, 150}, 18, QColor(250, 150, 30), QColor(200, 40, 90), 6},
        {{245, 178}, 9, QColor(240, 100, 160), QColor(250, 250, 250), 4},
        {{30, 140}, 13, QColor(30, 150, 200), QColor(250, 200, 40), 6},
        {{128, 175}, 7, QColor(200, 50, 50), QColor(250, 250, 250), 4},
    };
    for (const Balloon& b : balloons)
        PaintBalloon(p, b);
    p.end();
    return image;
}
