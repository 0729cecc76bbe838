// Picture 1, "Mountain lake": snowy peaks under a summer sky, mirrored in a
// lake, with pines, rocks and a jetty on the near shore. The sun, clouds,
// birds and peaks are spread so that every square of the top row holds
// something of its own.

#include "art.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kW = 375, kH = 300, kWater = 186;

// A jagged ridge through the given peaks and valleys, closed down to bottom.
QPainterPath Ridge(Rng& rng, const QVector<QPointF>& points, double jag, double bottom)
{
    QVector<QPointF> line = points;
    for (int round = 0; round < 4; ++round, jag *= 0.5) { // midpoint displacement
        QVector<QPointF> finer;
        for (int i = 0; i + 1 < line.size(); ++i) {
            finer << line[i];
            finer << (line[i] + line[i + 1]) / 2 + QPointF(0, rng.Uniform(-jag, jag));
        }
        finer << line.back();
        line = finer;
    }
    QPainterPath path;
    path.moveTo(line.front().x(), bottom);
    for (const QPointF& pt : line)
        path.lineTo(pt);
    path.lineTo(line.back().x(), bottom);
    path.closeSubpath();
    return path;
}

void Pine(QPainter& p, QPointF foot, double height, const QColor& colour)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour.darker(160));
    p.drawRect(QRectF(foot.x() - height * 0.03, foot.y() - height * 0.15, height * 0.06, height * 0.15));
    const int tiers = 4;
    for (int i = 0; i < tiers; ++i) {
        const double top = foot.y() - height + i * height * 0.2;
        const double base = top + height * 0.38;
        const double half = height * (0.12 + 0.055 * i);
        p.setBrush(Mix(colour, colour.darker(130), i / 3.0));
        p.drawPolygon(QPolygonF() << QPointF(foot.x(), top) << QPointF(foot.x() + half, base)
                                  << QPointF(foot.x() - half, base));
    }
}

// Snow on the part of a mountain above a ragged snow line.
void Snow(QPainter& p, Rng& rng, const QPainterPath& mountain, double line, const QColor& lit, const QColor& shade)
{
    QPainterPath cap;
    cap.moveTo(0, 0);
    for (double x = 0; x <= kW; x += 6)
        cap.lineTo(x, line + rng.Uniform(-9, 9) + 6 * std::sin(x * 0.09));
    cap.lineTo(kW, 0);
    cap.closeSubpath();
    p.setPen(Qt::NoPen);
    QLinearGradient g(0, 0, kW, 0);
    g.setColorAt(0, lit);
    g.setColorAt(1, shade);
    p.setBrush(g);
    p.drawPath(mountain.intersected(cap));
}

} // namespace

QImage PaintMountainLake(int scale)
{
    QImage image = Canvas(kW * scale, kH * scale, Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    Rng rng(1);

    FillVerticalGradient(p, QRectF(0, 0, kW, kWater),
                         {{0, QColor(40, 100, 190)}, {0.6, QColor(120, 175, 225)}, {1, QColor(210, 230, 240)}});
    QRadialGradient sun(QPointF(100, 44), 90);
    sun.setColorAt(0, QColor(255, 255, 230));
    sun.setColorAt(0.12, QColor(255, 245, 190));
    sun.setColorAt(0.13, QColor(255, 240, 180, 180));
    sun.setColorAt(1, QColor(255, 240, 180, 0));
    p.fillRect(QRectF(0, 0, kW, kWater), sun);

    PaintCloud(p, rng, QPointF(34, 70), 90, QColor(255, 255, 255), QColor(170, 190, 215));
    PaintCloud(p, rng, QPointF(335, 36), 70, QColor(255, 255, 255), QColor(175, 195, 220));
    PaintCloud(p, rng, QPointF(175, 62), 50, QColor(250, 250, 255), QColor(180, 200, 225));
    PaintCloud(p, rng, QPointF(215, 108), 110, QColor(245, 248, 255), QColor(170, 190, 215));

    // Birds over the second and third squares.
    p.setPen(QPen(QColor(40, 40, 60), 1.4));
    p.setBrush(Qt::NoBrush);
    const QPointF birds[] = {{160, 22}, {176, 30}, {190, 18}, {128, 108}};
    for (const QPointF& b : birds) {
        QPainterPath v;
        v.moveTo(b + QPointF(-6, -2));
        v.quadTo(b + QPointF(-3, -5), b);
        v.quadTo(b + QPointF(3, -5), b + QPointF(6, -2));
        p.drawPath(v);
    }

    // Far range: pale blue with snow, its highest peak into the top row.
    QPainterPath far = Ridge(rng, {{-5, 118}, {55, 96}, {120, 124}, {190, 84}, {262, 26}, {312, 92}, {350, 62},
                                   {380, 100}},
                             16, kWater);
    QLinearGradient farFill(0, 30, 0, kWater);
    farFill.setColorAt(0, QColor(110, 125, 160));
    farFill.setColorAt(1, QColor(70, 95, 125));
    p.setPen(Qt::NoPen);
    p.setBrush(farFill);
    p.drawPath(far);
    Snow(p, rng, far, 92, QColor(255, 255, 255), QColor(200, 215, 235));
    // The shaded east faces of the peaks.
    const QPointF peaks[] = {{262, 26}, {190, 84}, {350, 62}, {55, 96}};
    for (const QPointF& pk : peaks) {
        QPainterPath face;
        face.moveTo(pk);
        face.lineTo(pk.x() + 70, kWater);
        face.lineTo(pk.x() + 12, kWater);
        face.closeSubpath();
        p.setBrush(QColor(20, 30, 70, 60));
        p.drawPath(face.intersected(far));
    }

    // Near range: green slopes with dark forest.
    QPainterPath near = Ridge(rng, {{-5, 132}, {40, 112}, {100, 150}, {150, 138}, {220, 160}, {300, 128},
                                    {380, 150}},
                              10, kWater);
    QLinearGradient nearFill(0, 110, 0, kWater);
    nearFill.setColorAt(0, QColor(70, 120, 80));
    nearFill.setColorAt(1, QColor(30, 70, 50));
    p.setBrush(nearFill);
    p.drawPath(near);
    for (int i = 0; i < 90; ++i) {
        const double x = rng.Uniform(0, kW);
        const double y = rng.Uniform(150, kWater + 2);
        if (!near.contains(QPointF(x, y - 6)))
            continue;
        Pine(p, QPointF(x, y), rng.Uniform(9, 16), QColor(25, 70 + rng.Range(0, 30), 45));
    }
    // A meadow and a little cabin on the far shore.
    p.setBrush(QColor(110, 150, 70));
    p.drawEllipse(QRectF(245, 176, 80, 14));
    p.setBrush(QColor(140, 60, 40));
    p.drawRect(QRectF(275, 172, 14, 9));
    p.setBrush(QColor(90, 40, 30));
    p.drawPolygon(QPolygonF() << QPointF(272, 173) << QPointF(282, 165) << QPointF(292, 173));
    p.end();

    MirrorBelow(image, kWater, QColor(40, 95, 125), 0.22, 0.5, 2.2, scale); // the lake

    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // Glints on the water, thicker nearer.
    for (int i = 0; i < 70; ++i) {
        const double y = rng.Uniform(kWater + 2, kH);
        const double x = rng.Uniform(0, kW);
        const double len = 4 + (y - kWater) * 0.25;
        p.setPen(QPen(QColor(230, 240, 255, 90), 1));
        p.drawLine(QPointF(x, y), QPointF(x + len, y));
    }
    // The sun's path on the water below it.
    for (int i = 0; i < 40; ++i) {
        const double y = kWater + 2 + i * 1.6;
        const double spread = 6 + i * 0.9;
        const double x = 100 + rng.Uniform(-spread, spread);
        p.setPen(QPen(QColor(255, 250, 210, 200 - i * 4), 1.2));
        p.drawLine(QPointF(x - 3 - i * 0.15, y), QPointF(x + 3 + i * 0.15, y));
    }
    // A sailing boat off the far shore.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 50, 70));
    p.drawPolygon(QPolygonF() << QPointF(326, 206) << QPointF(366, 206) << QPointF(360, 212) << QPointF(332, 212));
    p.setBrush(QColor(250, 250, 245));
    p.drawPolygon(QPolygonF() << QPointF(346, 168) << QPointF(346, 203) << QPointF(328, 203));
    p.setBrush(QColor(240, 120, 60));
    p.drawPolygon(QPolygonF() << QPointF(349, 174) << QPointF(349, 203) << QPointF(363, 203));
    p.setBrush(QColor(250, 250, 245, 70)); // its sail in the water
    p.drawPolygon(QPolygonF() << QPointF(346, 214) << QPointF(346, 236) << QPointF(331, 214));
    // A red rowing boat.
    QPainterPath boat;
    boat.moveTo(168, 214);
    boat.lineTo(212, 214);
    boat.quadTo(206, 224, 194, 224);
    boat.lineTo(178, 224);
    boat.quadTo(171, 222, 168, 214);
    p.setPen(QPen(QColor(90, 20, 20), 1));
    p.setBrush(QColor(200, 40, 35));
    p.drawPath(boat);
    p.setPen(QPen(QColor(240, 220, 200), 2));
    p.drawLine(QPointF(190, 214), QPointF(182, 204)); // an oar raised
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 200, 60));
    p.drawEllipse(QPointF(191, 209), 4, 5); // the rower

    // The near shore: grass and rocks from the left, a jetty to the right.
    QPainterPath shore;
    shore.moveTo(0, 236);
    shore.cubicTo(60, 228, 110, 262, 160, 268);
    shore.cubicTo(210, 274, 250, 282, 300, 300);
    shore.lineTo(0, kH);
    shore.closeSubpath();
    QLinearGradient grass(0, 230, 0, kH);
    grass.setColorAt(0, QColor(120, 160, 60));
    grass.setColorAt(1, QColor(60, 100, 35));
    p.setBrush(grass);
    p.drawPath(shore);
    const QRectF rocks[] = {{118, 252, 34, 22}, {140, 262, 26, 16}, {205, 270, 30, 20}};
    for (const QRectF& r : rocks) {
        QRadialGradient g(r.topLeft() + QPointF(r.width() * 0.35, r.height() * 0.3), r.width());
        g.setColorAt(0, QColor(170, 170, 165));
        g.setColorAt(1, QColor(80, 80, 85));
        p.setBrush(g);
        p.drawEllipse(r);
    }
    Pine(p, QPointF(22, 262), 150, QColor(30, 90, 50));
    Pine(p, QPointF(62, 258), 110, QColor(35, 100, 55));
    Pine(p, QPointF(95, 270), 70, QColor(40, 95, 50));
    // Flowers in the grass.
    const QColor petals[] = {QColor(250, 240, 90), QColor(240, 90, 120), QColor(255, 255, 255)};
    for (int i = 0; i < 60; ++i) {
        const QPointF f(rng.Uniform(0, 260), rng.Uniform(240, kH));
        if (!shore.contains(f))
            continue;
        p.setBrush(petals[i % 3]);
        p.drawEllipse(f, 1.6, 1.6);
    }
    // The jetty: planks on posts, running out from the lower right.
    p.setPen(QPen(QColor(70, 45, 25), 1));
    for (int i = 0; i < 9; ++i) {
        const double y = 232 + i * 7.5;
        const double shift = i * 3;
        p.setBrush(i % 2 ? QColor(150, 105, 60) : QColor(165, 118, 70));
        p.drawRect(QRectF(296 - shift, y, 52 + shift * 0.8, 6.5));
    }
    p.setBrush(QColor(80, 50, 28));
    for (int i = 0; i < 3; ++i) {
        p.drawRect(QRectF(292 - i * 9, 236 + i * 22, 4, 14));
        p.drawRect(QRectF(348 - i * 2, 236 + i * 22, 4, 14));
    }
    p.end();
    return image;
}
