#pragma once
// A box on a window that shows a picture unscaled at its top-left and keeps
// whatever was drawn into it until it is cleared or drawn over, so the window
// system can repaint it at any time without asking the game.

#include <functional>
#include <string>

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

class PictureBox : public QWidget {
public:
    explicit PictureBox(QWidget* parent);

    // Mouse buttons as handlers receive them.
    static constexpr int kLeftButton = 1;
    static constexpr int kRightButton = 2;
    static constexpr int kMiddleButton = 4;
    static constexpr int kScalePixels = 3;

    // A new box with this one's properties, hidden.
    PictureBox* Clone() const;

    bool Visible() const { return !isHidden(); }
    void SetVisible(bool visible) { setVisible(visible); }
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int left) { move(left, y()); }
    void SetTop(int top) { move(x(), top); }
    void SetWidth(int width) { resize(width, height()); }
    void SetHeight(int height) { resize(width(), height); }
    // Positions and sizes are always in pixels; the mode is kept for callers
    // that set it.
    int ScaleMode() const { return scaleMode_; }
    void SetScaleMode(int mode) { scaleMode_ = mode; }
    const std::string& Tag() const { return tag_; }
    void SetTag(const std::string& tag) { tag_ = tag; }
    QColor BackColor() const { return backColor_; }
    void SetBackColor(const QColor& color);

    // The standard sunken 3-D edge, drawn inside the box's size; the picture,
    // the drawing and the mouse positions then start inside it.
    bool SunkenBorder() const { return sunkenBorder_; }
    void SetSunkenBorder(bool sunken);
    // The area inside the border, in the box's own pixels: where the picture
    // shows and where controls placed in the box are measured from.
    QRect ClientRect() const;

    // The box's own picture, shown under anything drawn into the box.
    const QImage& Picture() const { return picture_; }
    void SetPicture(const QImage& picture);
    // What the box shows inside its border now: its picture and everything
    // drawn since.
    const QImage& Image() const { return image_; }

    // Clears what was drawn, back to the background colour and the picture.
    void Cls();
    // Copies the source rectangle (sx, sy, sw, sh) of picture into the
    // rectangle (dx, dy, dw, dh) inside the box's border, stretched to fit. The part of
    // the source outside the picture draws nothing.
    void PaintPicture(const QImage& picture, int dx, int dy, int dw, int dh, int sx, int sy, int sw, int sh);

    // Called when a mouse button is released after it was pressed on this
    // box, wherever the pointer is then: button, and position from the
    // top-left inside the border.
    std::function<void(int button, int x, int y)> MouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QImage image_;
    QColor backColor_;
    std::string tag_;
    int scaleMode_ = kScalePixels;
    bool sunkenBorder_ = false;
};
