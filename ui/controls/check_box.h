#pragma once
// A box that is checked or clear, with a caption whose "&" marks its access
// key.

#include <string>

#include <QCheckBox>

class CheckBox : public QCheckBox {
public:
    static constexpr int kUnchecked = 0;
    static constexpr int kChecked = 1;

    // Placed at (left, top) with the given size, in pixels, inside parent.
    CheckBox(QWidget* parent, const std::string& caption, int left, int top, int width, int height);

    // kChecked or kUnchecked.
    int Value() const { return isChecked() ? kChecked : kUnchecked; }
    // Any value but kChecked clears the box.
    void SetValue(int value) { setChecked(value == kChecked); }

protected:
    // The whole rectangle takes clicks, not only the mark and the caption.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    // With the focus ring over the box: around the caption it would cross
    // the letters, as a row is hardly taller than its text.
    void paintEvent(QPaintEvent* event) override;
};
