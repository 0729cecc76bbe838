/*
 * Relates a picture's drawn size to its stored pixels through device pixel ratios.
 */
#include "ui/controls/pixel_ratio.h"

#include <QPaintDevice>

int ArtScale(double devicePixelRatio) { return devicePixelRatio > 1 ? 2 : 1; }

QRectF PixelsOf(const QImage& picture, const QRectF& drawn)
{
    // At a ratio of 2, a 20 by 10 area at (5, 5) becomes 40 by 20 at (10, 10).
    const qreal ratio = picture.devicePixelRatio();
    return {drawn.topLeft() * ratio, drawn.size() * ratio};
}

void SmoothWhereScaled(QPainter& painter, const QImage& picture)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform,
                          painter.device()->devicePixelRatioF() != picture.devicePixelRatio());
}
