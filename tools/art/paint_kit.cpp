/*
 * Drawing helpers shared by the pictures and the icon. Those that take a QPainter work in its
 * coordinates, so their output grows with its scale. MirrorBelow writes raw pixels instead, so it
 * takes the scale as an argument and its callers end their painter first. Random shapes come from
 * a generator the caller passes in, or from one seeded by the row.
 */
#include "art.h"


#include <algorithm>
#include <cmath>

QImage Canvas(int width, int height, const QColor& fill)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

QColor Mix(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t),
                            float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

void FillVerticalGradient(QPainter& p, const QRectF& r, const QVector<std::pair<double, QColor>>& stops)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    p.fillRect(r, g);
}

// Puffs swell toward the middle of the width and rest with their feet near base.y, which gives a
// flat underside. They draw from generators of their own, so their number does not change what the
// caller draws next.
void PaintCloud(QPainter& p, Rng& rng, QPointF base, double width, const QColor& light, const QColor& shade)
{
    p.save();
    p.setPen(Qt::NoPen);
    const int puffs = 5 + int(width / 18);
    for (int pass = 0; pass < 2; ++pass) {
        Rng puffRng(rng.Next()); // the same puffs for shadow and body
        for (int i = 0; i < puffs; ++i) {
            const double u = (i + 0.5) / puffs;
            const double x = base.x() + (u - 0.5) * width;
            const double r = width * (0.12 + 0.16 * std::sin(u * 3.14159)) * puffRng.Uniform(0.8, 1.25);
            const double y = base.y() - r * puffRng.Uniform(0.55, 0.9);
            QRadialGradient g(QPointF(x - r * 0.3, y - r * 0.4), r * 1.3);
            g.setColorAt(0, light);
            g.setColorAt(1, shade);
            if (pass == 0)
                p.setBrush(QColor(shade.red(), shade.green(), shade.blue(), 70));
            else
                p.setBrush(g);
            const QPointF off = pass == 0 ? QPointF(2, 3) : QPointF(0, 0);
            p.drawEllipse(QPointF(x, y) + off, r, r * 0.85);
        }
    }
    p.restore();
}

// waterline and ripple come in scale 1 units. Pixels are stored unpremultiplied, which suits a
// premultiplied canvas only while water is opaque.
void MirrorBelow(QImage& image, int waterline, const QColor& water, double nearTint, double farTint, double ripple,
                 int scale)
{
    waterline *= scale;
    ripple *= scale;
    const int w = image.width(), h = image.height();
    const QImage above = image.copy(0, 0, w, waterline);
    for (int y = waterline; y < h; ++y) {
        const double depth = double(y - waterline) / std::max(1, h - waterline);
        // The reflection starts with the row just above the line: with waterline 228, y = 228
        // reads row 227 and y = 299 reads 156. The floor of 0 serves water deeper than the scene
        // above it.
        const int sy = std::max(0, 2 * waterline - y - 1);
        // Each band of two rows (at scale 1) shifts sideways by its own
        // random amount: broken streaks, as on moving water, rather than
        // smooth waves.
        Rng band(std::uint64_t(y / (2 * scale)) * 7919 + 17);
        const double shift = ripple * (0.5 + depth) * band.Uniform(-1, 1);
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x + int(std::lround(shift)), 0, w - 1);
            const QColor mirrored = QColor::fromRgb(above.pixel(sx, std::min(sy, waterline - 1)));
            out[x] = Mix(mirrored, water, nearTint + (farTint - nearTint) * depth).rgba();
        }
    }
}

QImage ToPalette(const QImage& image, const QVector<QRgb>& table)
{
    // RGB32 drops the alpha first; each pixel then takes its nearest table colour, undithered.
    return image.convertToFormat(QImage::Format_RGB32)
        .convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
}
