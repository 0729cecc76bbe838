#pragma once
// Making a part of a large picture smaller without holding all of it in
// 32-bit colour: a picture read whole at a byte a pixel stays that size.

#include <QImage>
#include <QRect>

// The part of picture made smaller by a whole factor, each pixel the mean
// of a block of factor x factor, in 32-bit colour (premultiplied where the
// picture has transparency). What is left of the part below and right of
// the last whole blocks is left out. Converted a band of rows at a time.
QImage ShrinkPart(const QImage& picture, QRect part, int factor);
