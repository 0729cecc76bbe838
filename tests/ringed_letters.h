#pragma once
// White letters read over any picture, light or dark, when a dark ring
// parts them from it.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "contrast.h"

// What a label draws of itself alone, on nothing.
inline QImage DrawnAlone(QWidget& label)
{
    QImage alone(label.size(), QImage::Format_ARGB32_Premultiplied);
    alone.fill(Qt::transparent);
    label.render(&alone, {}, {}, QWidget::RenderFlags());
    return alone;
}

// On shown, a grab of window, the label's white letters are ringed: every
// way out of them, in all eight directions, meets a dark pixel before it
// meets the picture behind the label (where the label draws nothing), unless
// that picture is dark itself. Gives the number of white letter pixels: the
// label's opaque pixels all but as light as white.
inline int ExpectLettersRingedInDark(const QImage& shown, QWidget& window, QWidget& label)
{
    const QImage alone = DrawnAlone(label);
    const QPoint offset = label.mapTo(&window, QPoint(0, 0));
    const auto dark = [](const QColor& colour) { return ContrastRatio(colour, Qt::white) >= 7; };
    const int steps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    int letters = 0;
    for (int y = 0; y < alone.height(); ++y)
        for (int x = 0; x < alone.width(); ++x) {
            const QRgb drawn = alone.pixel(x, y);
            if (qAlpha(drawn) != 255 || ContrastRatio(QColor(drawn), Qt::white) > 1.2)
                continue;
            ++letters;
            for (const auto& step : steps) {
                bool ringed = false;
                for (int k = 1; !ringed; ++k) {
                    const QPoint at(x + k * step[0], y + k * step[1]);
                    if (!alone.rect().contains(at))
                        break;
                    if (dark(shown.pixelColor(at + offset)))
                        ringed = true;
                    else if (qAlpha(alone.pixel(at)) == 0)
                        break;
                }
                if (!ringed) {
                    ADD_FAILURE() << "the letters meet the picture going (" << step[0] << "," << step[1]
                                  << ") from " << x << "," << y << " of '"
                                  << label.property("text").toString().toStdString() << "'";
                    return letters;
                }
            }
        }
    return letters;
}
