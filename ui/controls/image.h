#pragma once
// A picture on a window, shown unscaled from the control's top-left corner
// and clipped to its size, never stretched. Where the picture does not reach,
// the window behind shows through. Left, top, width and height are in twips,
// the scale of the windows that use it.

#include <functional>

#include <QImage>
#include <QWidget>

class Image : public QWidget {
public:
    explicit Image(QWidget* parent);

    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetLeft(int twips);
    void SetTop(int twips);
    void SetWidth(int twips);
    void SetHeight(int twips);

    // Runs when the left button is pressed and released over the control.
    std::function<void()> Click;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};
