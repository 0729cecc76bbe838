#pragma once
// One choice of a group: selecting it clears the other option buttons of
// the same frame. The Tab key stops once in a group: at its selected
// option, or at its first where none is selected, so that a keyboard
// reaches every group.

#include <string>

#include <QRadioButton>

class OptionButton : public QRadioButton {
public:
    // Placed at (left, top) with the given size, in pixels, inside parent.
    OptionButton(QWidget* parent, const std::string& caption, int left, int top, int width, int height);

    // True while this option is the selected one.
    bool Value() const { return isChecked(); }
    void SetValue(bool selected) { setChecked(selected); }

    std::string Caption() const { return text().toStdString(); }
    void SetCaption(const std::string& caption) { setText(QString::fromStdString(caption)); }

private:
    // Gives the group's one Tab stop to its selected option, or its first.
    void PlaceGroupTabStop();

protected:
    // The whole rectangle takes clicks, not only the mark and the caption.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    // With the focus ring around the circle: around the caption it would
    // cross the letters, as a row is hardly taller than its text.
    void paintEvent(QPaintEvent* event) override;
};
