// Paints every picture of the game.
// Usage: make_art DATA_FOLDER RESOURCE_FOLDER ICON_THEME_FOLDER ICON_NAME SIZE...
// The data folder gets the five puzzle pictures and the marker, the resource
// folder the pictures that are built into the program, both also painted at
// twice the size for screens of more pixels, and the icon theme folder the
// desktop's icon in each size, as SIZExSIZE/apps/ICON_NAME.png.

#include "art.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

bool Write(const QImage& image, const QString& path, const char* format)
{
    QImageWriter writer(path, format);
    if (writer.write(image))
        return true;
    std::fprintf(stderr, "make_art: cannot write %s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
    return false;
}

// Qt writes RGB888 images as 24-bit BMPs; from 32-bit formats it may write
// 32 bits per pixel, which older readers reject.
bool WriteBmp24(const QImage& image, const QString& path)
{
    return Write(image.convertToFormat(QImage::Format_RGB888), path, "bmp");
}

// Where a picture painted at the given scale goes. The game finds the one
// at scale 2 by "@2x" before the extension of the file at scale 1.
QString PathAt(const QString& folder, const QString& fileName, int scale)
{
    if (scale == 1)
        return folder + "/" + fileName;
    const qsizetype dot = fileName.lastIndexOf('.');
    return folder + "/" + fileName.left(dot) + QString("@%1x").arg(scale) + fileName.mid(dot);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5) {
        std::fprintf(stderr, "Usage: make_art DATA_FOLDER RESOURCE_FOLDER ICON_THEME_FOLDER ICON_NAME SIZE...\n");
        return 2;
    }
    // Text needs a QGuiApplication, and the build machine may have no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString data = QString::fromLocal8Bit(argv[1]);
    const QString embedded = QString::fromLocal8Bit(argv[2]);
    if (!QDir().mkpath(data) || !QDir().mkpath(embedded)) {
        std::fprintf(stderr, "make_art: cannot create the output folders\n");
        return 1;
    }

    // The game recognises picture files by content, so the .dta files are
    // plain PNGs: far smaller than BMPs.
    const std::function<QImage(int)> pictures[] = {PaintMountainLake, PaintCityFireworks, PaintCoralReef,
                                                   PaintShapes, PaintBalloons};
    bool ok = true;
    for (const int scale : {1, 2}) {
        for (int n = 0; n < 5; ++n)
            ok &= Write(pictures[n](scale).convertToFormat(QImage::Format_RGB32),
                        PathAt(data, QString("%1.dta").arg(n + 1), scale), "png");
        ok &= WriteBmp24(PaintMarker(scale), PathAt(data, "swapx.bmp", scale));
        ok &= Write(PaintBackdrop(scale), PathAt(embedded, "BKGND.bmp", scale), "bmp");
        ok &= WriteBmp24(PaintGoodbye(scale), PathAt(embedded, "goodbye.bmp", scale));
    }
    ok &= Write(PaintIcon(32), embedded + "/icon32.bmp", "bmp");
    ok &= Write(PaintIcon(16), embedded + "/icon16.bmp", "bmp");

    const QString iconTheme = QString::fromLocal8Bit(argv[3]);
    const QString iconName = QString::fromLocal8Bit(argv[4]);
    for (int n = 5; n < argc; ++n) {
        const int size = std::atoi(argv[n]);
        const QString folder = iconTheme + QString("/%1x%1/apps").arg(size);
        ok &= size > 0 && QDir().mkpath(folder) && Write(PaintIcon(size), folder + "/" + iconName + ".png", "png");
    }
    return ok ? 0 : 1;
}
