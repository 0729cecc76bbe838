#include "ui/controls/picture_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <qdrawutil.h>

#include "ui/controls/pixel_ratio.h"

namespace {

// The width of the standard sunken edge: a dark line and a darker one
// inside it at the top and left, light ones at the bottom and right.
constexpr int kSunkenBorderWidth = 2;

int ButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return PictureBox::kLeftButton;
    case Qt::RightButton:
        return PictureBox::kRightButton;
    case Qt::MiddleButton:
        return PictureBox::kMiddleButton;
    default:
        return 0;
    }
}

} // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent), backColor_(palette().color(QPalette::Base))
{
    // The box paints every pixel of itself, so redrawing it never needs the
    // window underneath to be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Cls();
}

PictureBox* PictureBox::Clone() const
{
    auto* box = new PictureBox(parentWidget());
    box->hide();
    box->setGeometry(geometry());
    box->setEnabled(isEnabled());
    box->backColor_ = backColor_;
    box->tag_ = tag_;
    box->scaleMode_ = scaleMode_;
    box->sunkenBorder_ = sunkenBorder_;
    box->SetPicture(picture_);
    return box;
}

void PictureBox::SetBackColor(const QColor& color)
{
    backColor_ = color;
    Cls();
}

void PictureBox::SetSunkenBorder(bool sunken)
{
    sunkenBorder_ = sunken;
    Cls();
}

QRect PictureBox::ClientRect() const
{
    const int border = sunkenBorder_ ? kSunkenBorderWidth : 0;
    return rect().adjusted(border, border, -border, -border);
}

void PictureBox::SetPicture(const QImage& picture)
{
    picture_ = picture;
    Cls();
}

void PictureBox::Cls()
{
    // Held at the scale of the art the screen draws from, so that
    // twice-size art keeps its detail through every copy between boxes.
    const int scale = ArtScale(devicePixelRatioF());
    image_ = QImage(ClientRect().size().expandedTo({0, 0}) * scale, QImage::Format_RGB32);
    image_.setDevicePixelRatio(scale);
    image_.fill(backColor_);
    if (!picture_.isNull() && !image_.isNull()) {
        QPainter painter(&image_);
        painter.drawImage(0, 0, picture_);
    }
    update();
}

void PictureBox::PaintPicture(const QImage& picture, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh)
{
    if (picture.isNull() || dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    const QRect wanted(sx, sy, sw, sh);
    const QRect available = wanted & QRect(QPoint(), picture.deviceIndependentSize().toSize());
    if (available.isEmpty())
        return;
    const double scaleX = static_cast<double>(dw) / sw;
    const double scaleY = static_cast<double>(dh) / sh;
    const QRectF target(dx + (available.x() - sx) * scaleX, dy + (available.y() - sy) * scaleY,
                        available.width() * scaleX, available.height() * scaleY);
    QPainter painter(&image_);
    painter.drawImage(target, picture, PixelsOf(picture, available));
    update(target.toAlignedRect().translated(ClientRect().topLeft()));
}

void PictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (sunkenBorder_)
        qDrawWinPanel(&painter, rect(), palette(), true);
    const QRect inside = event->rect() & ClientRect();
    SmoothWhereScaled(painter, image_);
    painter.drawImage(QRectF(inside), image_, PixelsOf(image_, inside.translated(-ClientRect().topLeft())));
}

void PictureBox::resizeEvent(QResizeEvent*) { Cls(); }

void PictureBox::mousePressEvent(QMouseEvent* event)
{
    // Taking the press makes this box the one that hears the release.
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const int button = ButtonCode(event->button());
    if (button == 0 || !MouseUp)
        return;
    const QPoint at = event->position().toPoint() - ClientRect().topLeft();
    MouseUp(button, at.x(), at.y());
}
