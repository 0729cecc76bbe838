#include "ui/controls/image.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/controls/pixel_ratio.h"
#include "ui/controls/units.h"

Image::Image(QWidget* parent) : QWidget(parent) {}

void Image::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

int Image::Left() const { return x() * TwipsPerPixelX(); }

int Image::Top() const { return y() * TwipsPerPixelY(); }

int Image::Width() const { return width() * TwipsPerPixelX(); }

int Image::Height() const { return height() * TwipsPerPixelY(); }

void Image::SetLeft(int twips) { move(twips / TwipsPerPixelX(), y()); }

void Image::SetTop(int twips) { move(x(), twips / TwipsPerPixelY()); }

void Image::SetWidth(int twips) { resize(twips / TwipsPerPixelX(), height()); }

void Image::SetHeight(int twips) { resize(width(), twips / TwipsPerPixelY()); }

void Image::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    SmoothWhereScaled(painter, picture_);
    painter.drawImage(0, 0, picture_);
}

void Image::mousePressEvent(QMouseEvent* event)
{
    // Taking the press makes this control the one that hears the release.
    event->accept();
}

void Image::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that slides off the picture before its release is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && Click)
        Click();
}
