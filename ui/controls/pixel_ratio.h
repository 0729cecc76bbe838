#pragma once
// Pictures on screens of any device pixel ratio. A picture of twice-size art
// carries a ratio of 2: it is drawn at half its pixel size, with its detail.

#include <QImage>
#include <QPainter>
#include <QRectF>

// The scale of the art that a screen of this device pixel ratio draws from:
// twice-size art above a ratio of 1, smoothly scaled where the ratio is not
// 2; the pictures as they are at 1.
int ArtScale(double devicePixelRatio);

// A rectangle of a picture in its own pixels, from one in the size it is
// drawn at (its pixels divided by its ratio).
QRectF PixelsOf(const QImage& picture, const QRectF& drawn);

// Smooth scaling where the painter's device and the picture differ in their
// ratio; where they agree, the picture's pixels go through unchanged.
void SmoothWhereScaled(QPainter& painter, const QImage& picture);
