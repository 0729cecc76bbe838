// The main window's background: a dark blue mosaic of small squares, with
// lighter shapes laid into it. Only the left column (behind the buttons) and
// a frame around the board (x 195..570, y 25..325) stay in view, so the
// shapes sit there.

#include "art.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kWidth = 620, kHeight = 450, kStone = 10; // stone pitch in pixels at scale 1
const QRectF kBoard(195, 25, 375, 300);

// How much of the lighter shapes covers a point: 0 none, 1 full. Painted
// as a grey mask, then read once per stone so the shapes come out as stones.
QImage ShapeMask(int scale)
{
    QImage mask = Canvas(kWidth * scale, kHeight * scale, Qt::black);
    QPainter p(&mask);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setBrush(Qt::NoBrush);

    // A lit frame around the board, two stones out.
    p.setPen(QPen(QColor(200, 200, 200), 9));
    p.drawRect(kBoard.adjusted(-14, -14, 14, 14));
    p.setPen(QPen(QColor(110, 110, 110), 5));
    p.drawRect(kBoard.adjusted(-5, -5, 5, 5));

    // Rings turning around points of the left column, as the blocks turn.
    const QPointF centres[] = {{40, 60}, {150, 190}, {60, 330}};
    const double radii[] = {70, 55, 85};
    for (int i = 0; i < 3; ++i) {
        const QRectF box(centres[i].x() - radii[i], centres[i].y() - radii[i], 2 * radii[i], 2 * radii[i]);
        p.setPen(QPen(QColor(170, 170, 170), 12, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(box, (40 + 70 * i) * 16, 250 * 16);
        p.setPen(QPen(QColor(110, 110, 110), 6, Qt::SolidLine, Qt::FlatCap));
        p.drawArc(box.adjusted(22, 22, -22, -22), (220 + 70 * i) * 16, 200 * 16);
    }
    // Between the button groups, a 2 x 2 block of tiles caught mid-turn.
    p.save();
    p.translate(92, 250);
    p.rotate(20);
    p.setPen(Qt::NoPen);
    const int greys[] = {230, 150, 190, 120};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(QColor(greys[i], greys[i], greys[i]));
        p.drawRect(QRectF(i % 2 ? 3 : -41, i / 2 ? 3 : -41, 38, 38));
    }
    p.restore();
    // Scattered diamonds, as of tiles knocked askew.
    Rng rng(620450);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 26; ++i) {
        const QPointF c(rng.Uniform(0, kWidth), rng.Uniform(0, kHeight));
        if (kBoard.adjusted(-22, -22, 22, 22).contains(c))
            continue; // hidden under the board anyway
        const double r = rng.Uniform(10, 24);
        const int grey = rng.Range(80, 190);
        p.setBrush(QColor(grey, grey, grey));
        p.drawPolygon(QPolygonF() << c + QPointF(0, -r) << c + QPointF(r, 0) << c + QPointF(0, r) << c + QPointF(-r, 0));
    }
    return mask;
}

} // namespace

QImage PaintBackdrop(int scale)
{
    // 256 colours from near black through the blues to a pale ice blue.
    QVector<QRgb> table;
    const QColor dark(6, 12, 32), deep(18, 42, 96), light(120, 170, 235), pale(215, 232, 255);
    for (int i = 0; i < 256; ++i) {
        const double t = i / 255.0;
        const QColor c = t < 0.5 ? Mix(dark, deep, t / 0.5) : t < 0.85 ? Mix(deep, light, (t - 0.5) / 0.35)
                                                                        : Mix(light, pale, (t - 0.85) / 0.15);
        table << c.rgb();
    }

    const QImage mask = ShapeMask(scale);
    QImage image = Canvas(kWidth * scale, kHeight * scale, QColor::fromRgb(table[8]));
    QPainter p(&image);
    p.scale(scale, scale);
    Rng rng(1995);
    for (int y = 0; y < kHeight; y += kStone) {
        for (int x = 0; x < kWidth; x += kStone) {
            // A slow diagonal swell keeps the field from looking flat.
            const double swell = 0.5 + 0.5 * std::sin(x * 0.011 + y * 0.017) * std::cos(y * 0.009 - x * 0.004);
            const double shape = qGray(mask.pixel((x + kStone / 2) * scale, (y + kStone / 2) * scale)) / 255.0;
            const double level = 0.28 + 0.12 * swell + rng.Uniform(-0.05, 0.05) + shape * 0.5;
            const QColor stone = QColor::fromRgb(table[std::clamp(int(level * 255), 0, 255)]);
            // Each stone lit from the top left: light edge, body, dark grout.
            p.fillRect(x + 1, y + 1, kStone - 1, kStone - 1, stone.lighter(118));
            p.fillRect(x + 2, y + 2, kStone - 2, kStone - 2, stone);
        }
    }
    p.end();
    return ToPalette(image, table);
}
