// Picture 2, "City fireworks": a skyline at night under bursting fireworks,
// mirrored in a river crossed by a lit bridge. Each burst has its own colour
// and size, so the squares of the sky tell apart as well as the buildings do.

#include "art.h"

#include <QPainterPath>

#include <cmath>

namespace {

// Positions are in units of a 375 x 300 picture. The first stage paints down to kRiver;
// MirrorBelow then fills the 72 rows of water under it.
constexpr int kW = 375, kH = 300, kRiver = 228;

// A soft glow, then rays spread round the circle: r = 42 gives 28 + 21 = 49. A jitter of 0.3 of a
// step either way leaves at least 0.4 of a step between neighbours, so the rays keep their order.
void Burst(QPainter& p, Rng& rng, QPointF c, double r, const QColor& colour, const QColor& tip)
{
    QRadialGradient glow(c, r * 1.3);
    glow.setColorAt(0, QColor(colour.red(), colour.green(), colour.blue(), 110));
    glow.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, r * 1.3, r * 1.3);
    const int rays = 28 + int(r / 2);
    for (int i = 0; i < rays; ++i) {
        const double a = (i + rng.Uniform(-0.3, 0.3)) * 2 * M_PI / rays;
        const double len = r * rng.Uniform(0.75, 1.05);
        // With y growing down, a spark straight up covers 0.88 of its length and one straight down
        // 1.12.
        const QPointF dir(std::cos(a), std::sin(a) + 0.12); // sparks sag a little
        QLinearGradient trail(c, c + dir * len);
        trail.setColorAt(0, QColor(colour.red(), colour.green(), colour.blue(), 0));
        trail.setColorAt(1, colour);
        p.setPen(QPen(QBrush(trail), 1.3));
        p.drawLine(c + dir * (len * 0.25), c + dir * len);
        p.setPen(Qt::NoPen);
        p.setBrush(tip);
        p.drawEllipse(c + dir * len, 1.4, 1.4);
    }
}

// Window size, spacing and tint are drawn once, so they are uniform within a building; lit is each
// window's chance to shine. Dark windows are not painted: the wall shows instead.
void Windows(QPainter& p, Rng& rng, const QRectF& b, double lit)
{
    const QColor warm[] = {QColor(255, 220, 120), QColor(255, 190, 90), QColor(240, 240, 200), QColor(150, 210, 255)};
    const double cw = rng.Uniform(3, 5), ch = rng.Uniform(4, 6), gap = rng.Uniform(2.5, 4);
    const QColor tint = warm[rng.Range(0, 3)];
    // Windows must end more than 2 units inside the right and lower edges. On a wall 16 wide with
    // cw = 4 and gap = 3, a second column would end at 14, just too far, so there is one.
    for (double y = b.top() + 5; y + ch < b.bottom() - 2; y += ch + gap)
        for (double x = b.left() + 3; x + cw < b.right() - 2; x += cw + gap)
            if (rng.Chance(lit))
                p.fillRect(QRectF(x, y, cw, ch), Mix(tint, QColor(255, 255, 255), rng.Uniform(0, 0.4)));
}

} // namespace

// Works in three stages: sky and skyline, their reflection, then whatever lies on the river. Only
// what is painted before MirrorBelow can be mirrored, so the bridge's lamps get streaks painted by
// hand.
QImage PaintCityFireworks(int scale)
{
    QImage image = Canvas(kW * scale, kH * scale, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    Rng rng(2);

    FillVerticalGradient(p, QRectF(0, 0, kW, kRiver),
                         {{0, QColor(6, 8, 30)}, {0.55, QColor(30, 24, 78)}, {1, QColor(110, 60, 110)}});
    for (int i = 0; i < 140; ++i) {
        const int a = rng.Range(80, 230);
        p.fillRect(QRectF(rng.Uniform(0, kW), rng.Uniform(0, 170), 1, 1), QColor(255, 255, 240, a));
    }
    // A crescent moon: a bright disc with a sky-coloured one over it.
    p.setPen(Qt::NoPen);
    QRadialGradient moonGlow(QPointF(338, 36), 40);
    moonGlow.setColorAt(0, QColor(255, 250, 220, 90));
    moonGlow.setColorAt(1, QColor(255, 250, 220, 0));
    p.setBrush(moonGlow);
    p.drawEllipse(QPointF(338, 36), 40, 40);
    p.setBrush(QColor(250, 245, 215));
    p.drawEllipse(QPointF(338, 36), 15, 15);
    // Close to the sky's colour at this height, which is what makes the crescent; a change to the
    // sky gradient needs one here too.
    p.setBrush(QColor(10, 12, 38));
    p.drawEllipse(QPointF(345, 31), 13, 13);

    // The x positions and colours of the five bursts are repeated in glows below, so change both
    // together.
    Burst(p, rng, QPointF(52, 50), 42, QColor(255, 200, 60), QColor(255, 250, 200));
    Burst(p, rng, QPointF(160, 34), 30, QColor(255, 80, 190), QColor(255, 210, 240));
    Burst(p, rng, QPointF(262, 70), 48, QColor(80, 255, 170), QColor(220, 255, 240));
    Burst(p, rng, QPointF(120, 112), 26, QColor(255, 70, 60), QColor(255, 220, 200));
    Burst(p, rng, QPointF(345, 118), 22, QColor(120, 160, 255), QColor(230, 240, 255));
    // A rocket still climbing.
    QLinearGradient smoke(QPointF(214, 190), QPointF(206, 128));
    smoke.setColorAt(0, QColor(255, 200, 120, 0));
    smoke.setColorAt(1, QColor(255, 220, 160, 220));
    p.setPen(QPen(QBrush(smoke), 1.6));
    p.drawLine(QPointF(214, 190), QPointF(206, 128));

    // Back row of buildings, hazy, then the tower, then the lit front row.
    double x = -4;
    // A step is at least 16 - 3 = 13 units, so the row always gets across. Neighbours overlap by
    // up to 3 or leave a gap of up to 2.
    while (x < kW) {
        const double w = rng.Uniform(16, 34), top = rng.Uniform(120, 175);
        p.fillRect(QRectF(x, top, w, kRiver - top), QColor(44, 36, 80));
        Windows(p, rng, QRectF(x, top, w, kRiver - top), 0.15);
        x += w + rng.Uniform(-3, 2);
    }
    // The tower with its spire and red light, into the top row.
    QPainterPath tower;
    tower.moveTo(190, kRiver);
    tower.lineTo(194, 110);
    tower.lineTo(199, 96);
    tower.lineTo(201, 40);
    tower.lineTo(203, 96);
    tower.lineTo(208, 110);
    tower.lineTo(212, kRiver);
    tower.closeSubpath();
    p.setBrush(QColor(30, 28, 56));
    p.drawPath(tower);
    p.fillRect(QRectF(187, 100, 28, 9), QColor(200, 230, 255));
    p.setBrush(QColor(255, 40, 40));
    p.drawEllipse(QPointF(201, 40), 2.2, 2.2);

    x = -6;
    int n = 0;
    // A step is at most 44 + 6 = 50, so building 7 starts at x = 344 at the latest, and the
    // special cases for n = 2, 4 and 7 always come up.
    while (x < kW) {
        const double w = rng.Uniform(22, 44);
        double top = rng.Uniform(150, 205);
        if (n == 2 || n == 7)
            top = rng.Uniform(112, 130); // two taller blocks to break the line
        const QColor body = Mix(QColor(18, 16, 34), QColor(40, 30, 60), rng.Uniform(0, 1));
        p.fillRect(QRectF(x, top, w, kRiver - top), body);
        if (n == 4) { // a domed hall
            p.setBrush(body);
            // Angles count in sixteenths of a degree, so this is the upper half of an ellipse
            // centred on the roof line, rising 0.45 w above it.
            p.drawChord(QRectF(x + 2, top - w * 0.45, w - 4, w * 0.9), 0, 180 * 16);
        }
        Windows(p, rng, QRectF(x, top, w, kRiver - top), 0.5);
        x += w + rng.Uniform(1, 6);
        ++n;
    }
    p.end();

    MirrorBelow(image, kRiver, QColor(8, 10, 30), 0.35, 0.65, 3.0, scale);

    // begin() starts from a fresh state, so the hint and the scale must be set again.
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // Each burst's colour trembling on the river under it.
    const std::pair<double, QColor> glows[] = {{52, QColor(255, 200, 60)}, {160, QColor(255, 80, 190)},
                                               {262, QColor(80, 255, 170)}, {120, QColor(255, 70, 60)},
                                               {345, QColor(120, 160, 255)}};
    // The mirror shows only rows 156 to 227 of the scene, and the bursts end above those, so their
    // light on the water has to be painted separately.
    for (const auto& [gx, colour] : glows) {
        for (double y = kRiver + 3; y < kH; y += 3) {
            // From y = 231 to 297 fade falls from 0.96 to 0.04: the random half width is
            // multiplied by 0.44 at first and 1.36 at last, while alpha drops from 164 to 45.
            const double fade = 1.0 - (y - kRiver) / (kH - kRiver);
            const double half = rng.Uniform(4, 14) * (1.4 - fade);
            const double x = gx + rng.Uniform(-10, 10);
            p.setPen(QPen(QColor(colour.red(), colour.green(), colour.blue(), int(40 + 130 * fade)), 1.6));
            p.drawLine(QPointF(x - half, y), QPointF(x + half, y));
        }
    }
    // The bridge: a deck on stone arches with a row of lamps.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(26, 22, 40));
    QPainterPath bridge;
    // Deck and piers only touch at y = 253; overlapping areas would drop out under the path's
    // default odd-even fill.
    bridge.addRect(QRectF(0, 244, 190, 9));
    for (int i = 0; i < 4; ++i)
        bridge.addRect(QRectF(8 + i * 52, 253, 9, 47));
    p.drawPath(bridge);
    for (int i = 0; i < 8; ++i) {
        const QPointF lamp(6 + i * 25, 238);
        p.fillRect(QRectF(lamp.x() - 0.6, lamp.y(), 1.2, 6), QColor(60, 55, 70));
        QRadialGradient g(lamp, 7);
        g.setColorAt(0, QColor(255, 230, 150, 230));
        g.setColorAt(1, QColor(255, 230, 150, 0));
        p.setBrush(g);
        p.drawEllipse(lamp, 7, 7);
        p.fillRect(QRectF(lamp.x() - 1, 256 + (i % 3) * 8, 2, 18 + (i % 2) * 10), QColor(255, 210, 120, 70));
    }
    // A rowing boat with a lantern, under the bridge's second span.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 45, 40));
    // The lower half of the ellipse, which puts the flat rim at y = 282, where the lantern's pole
    // stands.
    p.drawChord(QRectF(86, 276, 44, 12), 180 * 16, 180 * 16);
    p.setPen(QPen(QColor(90, 80, 90), 1));
    p.drawLine(QPointF(124, 282), QPointF(124, 268));
    QRadialGradient lantern(QPointF(124, 267), 9);
    lantern.setColorAt(0, QColor(255, 240, 180));
    lantern.setColorAt(0.3, QColor(255, 180, 80, 200));
    lantern.setColorAt(1, QColor(255, 150, 60, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(lantern);
    p.drawEllipse(QPointF(124, 267), 9, 9);
    // A little boat with a lit cabin on the right.
    QPainterPath hull;
    hull.moveTo(270, 268);
    hull.lineTo(338, 268);
    hull.lineTo(330, 278);
    hull.lineTo(278, 278);
    hull.closeSubpath();
    p.setBrush(QColor(200, 200, 215));
    p.drawPath(hull);
    p.fillRect(QRectF(288, 258, 30, 10), QColor(60, 60, 80));
    for (int i = 0; i < 4; ++i)
        p.fillRect(QRectF(291 + i * 7, 261, 4, 4), QColor(255, 220, 120));
    p.setPen(QPen(QColor(255, 255, 255, 60), 1));
    // Each line lies 6 units further right and 2 lower, starting just behind the hull's end at
    // 338.
    for (int i = 0; i < 5; ++i) // its wake
        p.drawLine(QPointF(340 + i * 6, 275 + i * 2), QPointF(352 + i * 6, 275 + i * 2));
    p.end();
    return image;
}
