// The goodbye window's picture: an advertisement for the maker's site.
// A "Close" button is placed over the lower right corner, so that corner is
// kept to the plain background.

#include "art.h"

#include <QFont>
#include <QPainterPath>

#include <cmath>

namespace {

void Text(QPainter& p, const QRectF& r, const QString& text, int pixelSize, int weight, const QColor& colour,
          int flags = Qt::AlignLeft | Qt::AlignVCenter, double shadow = 2)
{
    QFont font("DejaVu Sans");
    font.setPixelSize(pixelSize);
    font.setWeight(QFont::Weight(weight));
    p.setFont(font);
    if (shadow > 0) {
        p.setPen(QColor(0, 0, 0, 110));
        p.drawText(r.translated(shadow, shadow), flags, text);
    }
    p.setPen(colour);
    p.drawText(r, flags, text);
}

// A little tilted tile, like a puzzle piece in mid-turn.
void Tile(QPainter& p, QPointF c, double size, double angle, const QColor& a, const QColor& b)
{
    p.save();
    p.translate(c);
    p.rotate(angle);
    const QRectF r(-size / 2, -size / 2, size, size);
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    p.setPen(QPen(QColor(255, 255, 255, 200), 2));
    p.setBrush(g);
    p.drawRoundedRect(r, 4, 4);
    p.restore();
}

} // namespace

QImage PaintGoodbye(int scale)
{
    const int w = 450, h = 300;
    QImage image = Canvas(w * scale, h * scale, Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);

    QLinearGradient sky(0, 0, w * 0.4, h);
    sky.setColorAt(0, QColor(58, 24, 110));
    sky.setColorAt(0.55, QColor(28, 52, 140));
    sky.setColorAt(1, QColor(16, 30, 80));
    p.fillRect(QRect(0, 0, w, h), sky);

    // Soft rays from behind the tiles at the upper right.
    const QPointF hub(355, 95);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 12; ++i) {
        const double a0 = i * 30 * M_PI / 180, a1 = a0 + 14 * M_PI / 180;
        QPolygonF ray;
        ray << hub << hub + 400 * QPointF(std::cos(a0), std::sin(a0)) << hub + 400 * QPointF(std::cos(a1), std::sin(a1));
        p.setBrush(QColor(255, 255, 255, 14));
        p.drawPolygon(ray);
    }
    // Keep the Close button's corner calm: lay the plain gradient over it again.
    QRadialGradient calm(QPointF(w, h), 150);
    calm.setColorAt(0, QColor(16, 30, 80));
    calm.setColorAt(0.6, QColor(16, 30, 80));
    calm.setColorAt(1, QColor(16, 30, 80, 0));
    p.fillRect(QRect(0, 0, w, h), calm);

    // A 2 x 2 block of tiles turning, with an arrow round it.
    const QColor colours[][2] = {{QColor(255, 140, 60), QColor(220, 50, 80)},
                                 {QColor(255, 220, 80), QColor(240, 150, 30)},
                                 {QColor(90, 220, 140), QColor(30, 140, 110)},
                                 {QColor(110, 190, 255), QColor(60, 90, 220)}};
    p.save();
    p.translate(hub);
    p.rotate(-12);
    for (int i = 0; i < 4; ++i)
        Tile(p, QPointF((i % 2 ? 1 : -1) * 29, (i / 2 ? 1 : -1) * 29), 52, (i % 3 - 1) * 6, colours[i][0],
             colours[i][1]);
    QPainterPath arc;
    const QRectF box(-78, -78, 156, 156);
    arc.arcMoveTo(box, 120);
    arc.arcTo(box, 120, 230);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 230, 120), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arc);
    const double t = 350 * M_PI / 180;
    const QPointF tip(78 * std::cos(t), -78 * std::sin(t));
    const QPointF along(-std::sin(t), -std::cos(t)), across(std::cos(t), -std::sin(t));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 120));
    p.drawPolygon(QPolygonF() << tip + along * 14 << tip - across * 11 << tip + across * 11);
    p.restore();

    Text(p, QRectF(24, 22, 260, 40), "Get more", 38, QFont::Bold, QColor(255, 255, 255));
    Text(p, QRectF(24, 62, 260, 44), "games!", 44, QFont::Black, QColor(255, 214, 90));
    Text(p, QRectF(26, 118, 250, 60), "Picture puzzles, brain teasers\nand more, free to try.", 15, QFont::Normal,
         QColor(220, 228, 255), Qt::AlignLeft | Qt::AlignTop, 1);

    // The site address on a bright pill, the one thing to remember.
    const QRectF pill(24, 196, 250, 44);
    p.setPen(QPen(QColor(255, 255, 255, 160), 2));
    QLinearGradient pillFill(pill.topLeft(), pill.bottomLeft());
    pillFill.setColorAt(0, QColor(255, 200, 70));
    pillFill.setColorAt(1, QColor(235, 130, 30));
    p.setBrush(pillFill);
    p.drawRoundedRect(pill, 22, 22);
    Text(p, pill, "swivlet.example.org", 21, QFont::Bold, QColor(60, 20, 10), Qt::AlignCenter, 0);
    Text(p, QRectF(26, 250, 260, 30), "Click here to visit us", 13, QFont::Normal, QColor(200, 210, 250),
         Qt::AlignLeft | Qt::AlignVCenter, 1);
    p.end();
    return image;
}
