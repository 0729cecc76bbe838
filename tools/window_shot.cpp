// Saves a picture of one window on the X display as a PNG file.
// Usage: window_shot WINDOW_ID FILE
// The window's contents as the X server holds them; with no window manager
// (a virtual display) that is the client area alone.

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPixmap>
#include <QSaveFile>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "Usage: window_shot WINDOW_ID FILE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QLoggingCategory::setFilterRules("*.warning=false");
    QGuiApplication app(argc, argv);

    bool isNumber = false;
    const WId window = QString::fromLocal8Bit(argv[1]).toULongLong(&isNumber, 0);
    const QPixmap shot = isNumber ? QGuiApplication::primaryScreen()->grabWindow(window) : QPixmap();
    // Written whole or not at all, so whoever waits for the file never
    // reads half a picture.
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (shot.isNull() || !file.open(QIODevice::WriteOnly) || !shot.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "window_shot: cannot save window %s to %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
