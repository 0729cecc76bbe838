#pragma once
// A line or paragraph of text on a window, drawn in the label's font and
// fore colour over its own background or, when transparent, over whatever
// lies behind it.

#include <string>

#include <QColor>
#include <QLabel>

class Label : public QLabel {
public:
    enum class Alignment { LeftJustify, RightJustify, Center };

    // Placed at (left, top) of its parent with the given size, in pixels.
    // Left-aligned, on one line, opaque, in the parent's font.
    Label(QWidget* parent, const std::string& caption, int left, int top, int width, int height);

    std::string Caption() const { return text().toStdString(); }
    void SetCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }
    // Text always starts at the top of the label, as on a dialog.
    void SetAlignment(Alignment alignment);
    // Breaks lines between words to fit the label's width.
    void SetWordWrap(bool wrap) { setWordWrap(wrap); }
    QColor ForeColor() const { return palette().color(QPalette::WindowText); }
    void SetForeColor(const QColor& color);
    bool Transparent() const { return !autoFillBackground(); }
    // A transparent label draws only its letters, so a picture behind it
    // shows around them.
    void SetTransparent(bool transparent) { setAutoFillBackground(!transparent); }
    // Rings each letter with width pixels of colour, so that it reads over
    // any picture, light or dark. No colour, no ring.
    void SetOutline(const QColor& colour, int width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor outline_;
    int outlineWidth_ = 0;
};
