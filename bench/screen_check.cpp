#include "bench/screen_check.h"

#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QWidget>
#include <xcb/xcb.h>

QColor PixelOnScreen(const QWidget& window, QPoint point)
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    xcb_connection_t* connection = x11->connection();
    // A reply comes only after every earlier request, the drawing included.
    const auto cookie = xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_drawable_t>(window.winId()),
                                      static_cast<int16_t>(point.x()), static_cast<int16_t>(point.y()), 1, 1, ~0u);
    xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
    if (!reply)
        return {};
    QColor color;
    // 24-bit windows come as 32-bit pixels, blue in the lowest byte.
    if (xcb_get_image_data_length(reply) >= 4) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, xcb_get_image_data(reply), sizeof pixel);
        color = QColor::fromRgb(static_cast<QRgb>(pixel) | 0xff000000u);
    }
    std::free(reply);
    return color;
}
