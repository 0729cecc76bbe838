// Prints the colours at points of a window on the X display, of a picture
// file, or the colour that an empty picture box shows; one "#rrggbb" a line.
// The end-to-end tests compare what the game shows with these. Also writes
// a picture file again in another format, for tests that break one, and
// finds where two screenshots differ, for a window shown in between.
// Usage: pixels window WINDOW_ID X,Y...
//        pixels file PATH X,Y...
//        pixels blank
//        pixels convert PATH NEW_PATH (the format from NEW_PATH's ending)
//        pixels changed PATH NEW_PATH (prints "X Y WIDTH HEIGHT" of the
//          smallest rectangle holding every pixel that differs; fails when
//          none does)

#include <cstdio>
#include <cstring>

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QString>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: pixels window WINDOW_ID X,Y... | pixels file PATH X,Y... | pixels blank | "
                         "pixels convert PATH NEW_PATH | pixels changed PATH NEW_PATH\n");
    return 2;
}

QImage ReadPicture(const char* path)
{
    QImageReader reader(QString::fromLocal8Bit(path));
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

bool PrintPoints(const QImage& image, char** points, int count)
{
    for (int i = 0; i < count; ++i) {
        const QStringList xy = QString::fromLocal8Bit(points[i]).split(',');
        bool xRead = false;
        bool yRead = false;
        const QPoint point(xy.value(0).toInt(&xRead), xy.value(1).toInt(&yRead));
        if (xy.size() != 2 || !xRead || !yRead || !image.rect().contains(point)) {
            std::fprintf(stderr, "pixels: no point %s in a %dx%d picture\n", points[i], image.width(),
                         image.height());
            return false;
        }
        std::printf("%s\n", QColor(image.pixel(point)).name().toLatin1().constData());
    }
    return true;
}

// The smallest rectangle holding every pixel in which two pictures of the
// same size differ; empty where they are the same.
QRect Changed(const QImage& before, const QImage& after)
{
    const QImage from = before.convertToFormat(QImage::Format_RGB32);
    const QImage to = after.convertToFormat(QImage::Format_RGB32);
    QRect changed;
    for (int y = 0; y < to.height(); ++y) {
        const auto* fromLine = reinterpret_cast<const QRgb*>(from.constScanLine(y));
        const auto* toLine = reinterpret_cast<const QRgb*>(to.constScanLine(y));
        for (int x = 0; x < to.width(); ++x) {
            if (fromLine[x] != toLine[x])
                changed |= QRect(x, y, 1, 1);
        }
    }
    return changed;
}

} // namespace

int main(int argc, char** argv)
{
    // A widget application, so the palette is the one the game's boxes get.
    QApplication application(argc, argv);
    if (argc == 2 && std::strcmp(argv[1], "blank") == 0) {
        std::printf("%s\n", QApplication::palette().color(QPalette::Base).name().toLatin1().constData());
        return 0;
    }
    if (argc < 4)
        return Usage();
    QImage image;
    if (argc == 4 && std::strcmp(argv[1], "convert") == 0) {
        const QImage picture = ReadPicture(argv[2]);
        return !picture.isNull() && picture.save(QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "changed") == 0) {
        const QImage before = ReadPicture(argv[2]);
        const QImage after = ReadPicture(argv[3]);
        if (before.isNull() || after.isNull() || before.size() != after.size()) {
            std::fprintf(stderr, "pixels: %s and %s are not two pictures of one size\n", argv[2], argv[3]);
            return 1;
        }
        const QRect changed = Changed(before, after);
        if (changed.isEmpty())
            return 1;
        std::printf("%d %d %d %d\n", changed.x(), changed.y(), changed.width(), changed.height());
        return 0;
    }
    if (std::strcmp(argv[1], "window") == 0) {
        bool read = false;
        const WId window = QString::fromLocal8Bit(argv[2]).toULongLong(&read);
        if (!read)
            return Usage();
        image = QApplication::primaryScreen()->grabWindow(window).toImage();
    } else if (std::strcmp(argv[1], "file") == 0) {
        image = ReadPicture(argv[2]);
    } else {
        return Usage();
    }
    if (image.isNull()) {
        std::fprintf(stderr, "pixels: no picture from %s\n", argv[2]);
        return 1;
    }
    return PrintPoints(image, argv + 3, argc - 3) ? 0 : 1;
}
