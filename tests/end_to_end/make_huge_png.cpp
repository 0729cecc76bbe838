// Writes a PNG of one colour with the given size, black and white at one bit
// a pixel, so even a picture far too large to hold in memory stays small on
// disk and quick to make; or with "rgb", black in 8-bit RGB, as a photo's
// colours are held.
// Usage: make_huge_png PATH WIDTH HEIGHT [rgb]

#include <cstdint>
#include <cstdio>
#include <string>

#include <QFile>

#include "tests/png_file.h"

int main(int argc, char** argv)
{
    const bool rgb = argc == 5 && std::string(argv[4]) == "rgb";
    if (argc != 4 && !rgb) {
        std::fprintf(stderr, "usage: make_huge_png PATH WIDTH HEIGHT [rgb]\n");
        return 2;
    }
    const auto width = static_cast<std::uint32_t>(std::stoul(argv[2]));
    const auto height = static_cast<std::uint32_t>(std::stoul(argv[3]));

    // Each row: the filter byte, then the pixels, all zero (black).
    const qsizetype rowBytes = rgb ? 3 * static_cast<qsizetype>(width) : (width + 7) / 8;
    const QByteArray rows(static_cast<qsizetype>(height) * (1 + rowBytes), '\0');
    const QByteArray png = PngFile(width, height, rgb ? 8 : 1, rgb ? 2 : 0, ZlibOf(rows));

    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(png) != png.size()) {
        std::fprintf(stderr, "make_huge_png: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
