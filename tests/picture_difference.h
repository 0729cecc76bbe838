#pragma once
// How far apart two pictures of one size are, channel by channel, 0 to 255.

#include <algorithm>
#include <cstdlib>

#include <QImage>

// The mean difference of a channel over every pixel.
inline double MeanDifference(const QImage& a, const QImage& b)
{
    long total = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            total += std::abs(qRed(pa) - qRed(pb)) + std::abs(qGreen(pa) - qGreen(pb)) +
                     std::abs(qBlue(pa) - qBlue(pb));
        }
    return double(total) / (3.0 * a.width() * a.height());
}

// The largest difference of any channel at any pixel.
inline int LargestDifference(const QImage& a, const QImage& b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(pa) - qRed(pb)), std::abs(qGreen(pa) - qGreen(pb)),
                                std::abs(qBlue(pa) - qBlue(pb))});
        }
    return largest;
}
