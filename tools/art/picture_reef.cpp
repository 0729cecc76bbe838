// Picture 3, "Coral reef": sunlit water over a reef, with fish, a turtle, a
// jellyfish and corals on the sand. The light falls from the upper left and
// the water deepens to the right and down, so even open water differs from
// square to square.

#include "art.h"

#include <QPainterPath>

#include <cmath>

namespace {

constexpr int kW = 375, kH = 300;

void Fish(QPainter& p, QPointF c, double len, bool facingRight, const QColor& body, const QColor& stripe)
{
    p.save();
    p.translate(c);
    // Mirroring the axes turns the whole fish round, highlight, stripes and eye included, so the
    // shapes below need no left-facing variant.
    if (!facingRight)
        p.scale(-1, 1);
    const double h = len * 0.45;
    QPainterPath tail;
    tail.moveTo(-len * 0.38, 0);
    tail.lineTo(-len * 0.62, -h * 0.5);
    tail.lineTo(-len * 0.55, 0);
    tail.lineTo(-len * 0.62, h * 0.5);
    tail.closeSubpath();
    p.setPen(QPen(body.darker(170), 0.8));
    p.setBrush(body.darker(120));
    p.drawPath(tail);
    QRadialGradient g(QPointF(len * 0.1, -h * 0.2), len * 0.6);
    g.setColorAt(0, body.lighter(130));
    g.setColorAt(1, body);
    p.setBrush(g);
    const QRectF shape(-len * 0.45, -h / 2, len * 0.9, h);
    p.drawEllipse(shape);
    // This inner save limits the clip to the stripes; restoring it also brings back the outer pen
    // and brush. The bars are 2h tall, twice the body, and rely on the clip to follow its curved
    // edge.
    p.save();
    QPainterPath clip;
    clip.addEllipse(shape);
    p.setClipPath(clip);
    p.setPen(Qt::NoPen);
    p.setBrush(stripe);
    // The bars cover -0.20 to -0.11 and 0.10 to 0.19 of len, which keeps the front one clear of
    // the eye, whose white starts at 0.21.
    for (double sx : {-0.15, 0.15})
        p.drawRect(QRectF(len * sx - len * 0.05, -h, len * 0.09, 2 * h));
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(len * 0.27, -h * 0.1), len * 0.06, len * 0.06);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(len * 0.29, -h * 0.1), len * 0.03, len * 0.03);
    p.restore();
}

// Draws one segment, then grows two or three thinner, lighter ones from its tip by recursion. The
// angle is in radians, counter-clockwise from the right, so M_PI / 2 points up; the sine is
// negated because y grows downwards.
void BranchCoral(QPainter& p, Rng& rng, QPointF base, double angle, double len, double width, const QColor& c)
{
    const QPointF tip = base + len * QPointF(std::cos(angle), -std::sin(angle));
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, tip);
    // A twig shorter than 7 is still drawn but does not fork. Children get at most 0.78 of their
    // parent's length, which ends the recursion: a trunk of 34 has at most seven levels above it.
    if (len < 7)
        return;
    const int branches = rng.Range(2, 3);
    for (int i = 0; i < branches; ++i)
        BranchCoral(p, rng, tip, angle + rng.Uniform(-0.6, 0.6), len * rng.Uniform(0.6, 0.78), width * 0.75,
                    c.lighter(106));
}

void FanCoral(QPainter& p, Rng& rng, QPointF base, double radius, const QColor& c)
{
    p.setPen(QPen(c, 1.2));
    // Dividing by 39 puts the first vein at exactly 0.15 pi and the last at 0.85 pi, that is 27 to
    // 153 degrees. Keep this range in step with the cross arcs below.
    for (int i = 0; i < 40; ++i) {
        const double a = M_PI * (0.15 + 0.7 * i / 39.0);
        const QPointF end = base + radius * rng.Uniform(0.8, 1.0) * QPointF(std::cos(a), -std::sin(a));
        QPainterPath vein;
        vein.moveTo(base);
        // The control point is the midpoint pushed sideways by up to 6 units, which bends each
        // vein without moving its ends.
        vein.quadTo((base + end) / 2 + QPointF(rng.Uniform(-6, 6), 0), end);
        p.drawPath(vein);
    }
    p.setPen(QPen(c.lighter(130), 0.8));
    // The arcs start at 27 degrees and span 126, matching the spread of the veins; Qt counts arc
    // angles in sixteenths of a degree. A radius of 52 gives five arcs, from 15.6 to about 51.
    for (double r = radius * 0.3; r < radius; r += radius * 0.17)
        p.drawArc(QRectF(base.x() - r, base.y() - r, 2 * r, 2 * r), 27 * 16, 126 * 16);
}

// Flippers and head are painted before the shell, which then hides their inner ends. Saving the
// painter keeps the move and the tilt from reaching whatever is drawn next.
void Turtle(QPainter& p, QPointF c)
{
    p.save();
    p.translate(c);
    // With y pointing down, a negative angle turns counter-clockwise, so the head on the right is
    // lifted.
    p.rotate(-12);
    p.setPen(QPen(QColor(40, 60, 30), 1));
    p.setBrush(QColor(150, 170, 90));
    for (const QPointF& f : {QPointF(-14, -14), QPointF(14, -15), QPointF(-16, 12), QPointF(12, 13)})
        p.drawEllipse(f, 9, 4.5);
    p.drawEllipse(QPointF(31, 0), 8, 6); // head
    QRadialGradient shell(QPointF(-4, -6), 30);
    shell.setColorAt(0, QColor(170, 130, 60));
    shell.setColorAt(1, QColor(90, 60, 30));
    p.setBrush(shell);
    p.drawEllipse(QPointF(0, 0), 24, 17);
    p.setPen(QPen(QColor(60, 40, 20), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(QPolygonF() << QPointF(-8, -7) << QPointF(8, -7) << QPointF(12, 4) << QPointF(0, 11)
                              << QPointF(-12, 4));
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(35, -2), 1.3, 1.3);
    p.restore();
}

// The tentacles come first so that the bell overlaps their tops. Positions are computed from c
// directly, without a transform, and the pen and brush stay changed on return, so later drawing
// has to set its own.
void Jellyfish(QPainter& p, QPointF c, double r)
{
    p.setPen(QPen(QColor(255, 180, 230, 140), 1.2));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
        QPainterPath t;
        // Six tentacles spread evenly from -0.7 r to 0.7 r around the centre, since five steps of
        // 0.28 r make 1.4 r.
        const double x = c.x() - r * 0.7 + i * r * 0.28;
        t.moveTo(x, c.y());
        t.cubicTo(x + 6, c.y() + r, x - 6, c.y() + r * 1.6, x + 3, c.y() + r * 2.4);
        p.drawPath(t);
    }
    QRadialGradient g(c - QPointF(0, r * 0.4), r * 1.2);
    g.setColorAt(0, QColor(255, 220, 245, 230));
    g.setColorAt(1, QColor(230, 120, 200, 150));
    p.setPen(QPen(QColor(255, 200, 240), 1));
    p.setBrush(g);
    // Half a turn from 0 degrees gives the upper half of the circle, closed by a flat edge at c.y,
    // where the tentacles begin.
    p.drawChord(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 0, 180 * 16);
}

} // namespace

// All coordinates are in units of a 375 by 300 picture, and the painter's scale turns them into
// pixels: scale 2 gives 750 by 600. Painting runs from back to front, so moving a block changes
// what covers what.
QImage PaintCoralReef(int scale)
{
    QImage image = Canvas(kW * scale, kH * scale, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    // One generator with a fixed seed serves the whole picture and is passed on to the corals, so
    // adding or removing a draw shifts the random details that come after it.
    Rng rng(3);

    // The slanted axis makes the colour change across as well as down. The top right corner
    // already lies about 0.48 along it, just past the middle stop, and points beyond the end keep
    // the darkest blue.
    QLinearGradient water(0, 0, 140, kH);
    water.setColorAt(0, QColor(110, 220, 230));
    water.setColorAt(0.45, QColor(20, 130, 180));
    water.setColorAt(1, QColor(8, 45, 110));
    p.fillRect(QRect(0, 0, kW, kH), water);

    // Shafts of light from the surface, fanning out from the upper left.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 7; ++i) {
        // Each shaft is w0 wide at the top and 2.6 w0 + 10 at the bottom. Its left edge drifts
        // right by 60 units for the first shaft and 132 for the last, which makes them fan out.
        const double x0 = 20 + i * 48 + rng.Uniform(-10, 10), w0 = rng.Uniform(10, 24);
        QPolygonF ray;
        ray << QPointF(x0, 0) << QPointF(x0 + w0, 0) << QPointF(x0 + w0 * 2.6 + 70 + i * 12, kH)
            << QPointF(x0 + 60 + i * 12, kH);
        QLinearGradient g(0, 0, 0, kH);
        g.setColorAt(0, QColor(255, 255, 230, 70));
        g.setColorAt(1, QColor(255, 255, 230, 0));
        p.setBrush(g);
        p.drawPolygon(ray);
    }
    // The surface, seen from below.
    p.setPen(QPen(QColor(230, 255, 255, 150), 1.5));
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 3; ++row) {
        QPainterPath wave;
        wave.moveTo(0, 4 + row * 5);
        for (double x = 0; x <= kW; x += 6)
            wave.lineTo(x, 4 + row * 5 + 2.2 * std::sin(x * 0.11 + row * 2));
        p.drawPath(wave);
    }

    // Far reef in the blue.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 80, 120));
    QPainterPath far;
    far.moveTo(0, kH);
    // The step of 15 divides the width of 375, so the last point falls on the right edge. Heights
    // stay between 195 and 235, above the sand's edge, so the sand covers the foot of this reef.
    for (double x = 0; x <= kW; x += 15)
        far.lineTo(x, 215 + 14 * std::sin(x * 0.04) + rng.Uniform(-6, 6));
    far.lineTo(kW, kH);
    p.drawPath(far);

    // Sand with ripples.
    QPainterPath sand;
    sand.moveTo(0, kH);
    sand.lineTo(0, 262);
    sand.cubicTo(100, 244, 200, 278, kW, 252);
    sand.lineTo(kW, kH);
    QLinearGradient sandFill(0, 245, 0, kH);
    sandFill.setColorAt(0, QColor(230, 210, 160));
    sandFill.setColorAt(1, QColor(180, 150, 100));
    p.setBrush(sandFill);
    p.drawPath(sand);
    p.setPen(QPen(QColor(160, 130, 85), 1));
    for (int i = 0; i < 18; ++i) {
        // The arcs stay below y 268 to sit on the sand; x is their left end, so some may run off
        // the right edge.
        const double y = rng.Uniform(268, 296), x = rng.Uniform(0, kW);
        p.drawArc(QRectF(x, y, 26, 6), 20 * 16, 140 * 16);
    }

    // Angles above M_PI / 2 lean a coral to the left and smaller ones to the right.
    BranchCoral(p, rng, QPointF(40, 270), M_PI / 2, 34, 6, QColor(240, 110, 120));
    BranchCoral(p, rng, QPointF(145, 268), M_PI / 2 + 0.2, 28, 5, QColor(255, 160, 70));
    BranchCoral(p, rng, QPointF(345, 262), M_PI / 2 - 0.1, 36, 6, QColor(200, 90, 200));
    FanCoral(p, rng, QPointF(265, 266), 52, QColor(170, 60, 160));
    // A brain coral.
    QRadialGradient brain(QPointF(205, 258), 30);
    brain.setColorAt(0, QColor(210, 220, 120));
    brain.setColorAt(1, QColor(120, 140, 60));
    p.setPen(Qt::NoPen);
    p.setBrush(brain);
    p.drawChord(QRectF(180, 240, 56, 44), 0, 180 * 16);
    p.setPen(QPen(QColor(100, 110, 50), 1));
    // The grooves shrink by 6 in width and 8 in height per step while moving by half as much, so
    // they all share the centre (208, 264).
    for (int i = 0; i < 5; ++i)
        p.drawArc(QRectF(186 + i * 3, 246 + i * 4, 44 - i * 6, 36 - i * 8), 10 * 16, 160 * 16);
    // Seaweed swaying.
    for (const double sx : {88.0, 178.0, 312.0, 365.0}) {
        const double h = rng.Uniform(60, 110);
        QPainterPath weed;
        weed.moveTo(sx, kH);
        // Ten additions of 0.1 land just under 1.0 in double arithmetic, so the tip is included
        // and the stalk has eleven points. Using sx as the phase gives each stalk its own bend.
        for (double t = 0; t <= 1.0; t += 0.1)
            weed.lineTo(sx + 7 * std::sin(t * 7 + sx), kH - t * h);
        // The same path is stroked twice, wide and dark, then narrow and bright, to leave a lit
        // core.
        p.setPen(QPen(QColor(40, 150, 70), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(weed);
        p.setPen(QPen(QColor(90, 200, 100), 1.5));
        p.drawPath(weed);
    }
    // A starfish and shells on the sand.
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between radius 12 and 4.5, starting with a tip
        // straight up at (118, 272).
        const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 4.5 : 12;
        star << QPointF(118 + r * std::cos(a), 284 + r * std::sin(a));
    }
    p.setPen(QPen(QColor(150, 40, 20), 1));
    p.setBrush(QColor(240, 90, 40));
    p.drawPolygon(star);
    p.setBrush(QColor(250, 235, 220));
    p.drawChord(QRectF(228, 284, 16, 12), 0, 180 * 16);
    p.drawChord(QRectF(12, 286, 12, 9), 0, 180 * 16);

    // Life in the water: every square of the upper rows gets a creature.
    Jellyfish(p, QPointF(38, 46), 15);
    Turtle(p, QPointF(300, 58));
    for (int i = 0; i < 14; ++i) { // a school of silver fish
        // Column i % 5 and row i / 5 place the fish, and each column sits 3 lower than the last.
        // Fish 7 is in column 2 of row 1, at (169, 47) before the random shift; the third row has
        // only four.
        const QPointF c(135 + (i % 5) * 17 + rng.Uniform(-4, 4), 28 + (i / 5) * 13 + rng.Uniform(-3, 3) + i % 5 * 3);
        Fish(p, c, 13, true, QColor(200, 215, 230), QColor(150, 170, 200));
    }
    Fish(p, QPointF(60, 122), 34, true, QColor(255, 130, 20), QColor(255, 255, 255));   // clownfish
    Fish(p, QPointF(190, 112), 40, false, QColor(255, 220, 40), QColor(240, 190, 20));   // tang
    Fish(p, QPointF(320, 150), 30, false, QColor(60, 90, 220), QColor(250, 220, 60));    // blue and gold
    Fish(p, QPointF(245, 190), 24, true, QColor(240, 80, 140), QColor(120, 30, 90));     // pink
    Fish(p, QPointF(110, 200), 20, false, QColor(120, 230, 180), QColor(40, 140, 110));
    Fish(p, QPointF(30, 205), 22, true, QColor(250, 180, 60), QColor(90, 40, 20));
    // Bubbles rising from the reef.
    p.setBrush(QColor(255, 255, 255, 40));
    p.setPen(QPen(QColor(230, 255, 255, 180), 1));
    for (int i = 0; i < 16; ++i) {
        // The bubbles climb from y 240 to 45 while their radius grows from 2 to 4.25.
        const double y = 240 - i * 13.0;
        p.drawEllipse(QPointF(225 + 6 * std::sin(i * 1.3), y), 2 + i * 0.15, 2 + i * 0.15);
    }
    // Painting is finished explicitly because the painter would otherwise still be active on the
    // image when it is returned.
    p.end();
    return image;
}
