/*
 * Averages a picture block by block, one output row at a time: a band of factor rows is converted
 * to 32-bit colour, summed per channel and divided, so only that band is held converted.
 */
#include "ui/controls/box_shrink.h"

#include <cstdint>
#include <vector>

QImage ShrinkPart(const QImage& picture, QRect part, int factor)
{
    // Premultiplied colour keeps transparent pixels from tinting the mean.
    const QImage::Format format =
        picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    // A part smaller than one block gives a zero side, hence a null image and an empty result.
    const int width = part.width() / factor, height = part.height() / factor;
    QImage shrunk(width, height, format);
    if (shrunk.isNull())
        return {};
    const std::uint32_t block = static_cast<std::uint32_t>(factor * factor);
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        const QImage band =
            picture.copy(part.x(), part.y() + y * factor, width * factor, factor).convertToFormat(format);
        std::fill(sums.begin(), sums.end(), 0);
        for (int row = 0; row < factor; ++row) {
            const uchar* in = band.constScanLine(row);
            std::uint32_t* sum = sums.data();
            // With factor 2, bytes 0 and 4 both land in sum[0].
            for (int x = 0; x < width; ++x, sum += 4)
                for (int i = 0; i < factor * 4; ++i)
                    sum[i % 4] += *in++;
        }
        uchar* out = shrunk.scanLine(y);
        // Half a block is added to round to nearest: 11 over 4 gives 3, not 2.
        for (const std::uint32_t sum : sums)
            *out++ = static_cast<uchar>((sum + block / 2) / block);
    }
    return shrunk;
}
