#pragma once
// Asks the X server itself what a window shows, so a benchmark can tell that
// a paint has reached the screen and not only the window's own buffer.

#include <QColor>
#include <QPoint>

class QWidget;

// Waits until the X server has carried out every request sent so far, then
// reads the pixel at point (in window's coordinates) off the screen. An
// invalid colour when the application does not run on X.
QColor PixelOnScreen(const QWidget& window, QPoint point);
