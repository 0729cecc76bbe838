#pragma once
// The keyboard's place on the board: a ring around one marker, clear on
// any picture, and for a hint an arrow around the ring the way to turn. It
// takes no clicks, so the marker under it still does.

#include <optional>

#include <QRect>
#include <QWidget>

class MarkerRing : public QWidget {
public:
    // How far the ring stands out around the marker, in pixels.
    static constexpr int kMargin = 6;
    // How far the arrow around it does.
    static constexpr int kArrowMargin = 18;

    explicit MarkerRing(QWidget* parent);

    // Shows the ring around the marker whose place is marker, above
    // everything else on the board.
    void Surround(const QRect& marker);
    // The same with an arrow around the ring, anti-clockwise or clockwise.
    void Point(const QRect& marker, bool clockwise);
    // The ring alone again, where it is.
    void DropArrow();
    // The arrow's way when one shows: true for clockwise.
    std::optional<bool> Arrow() const { return isVisible() ? arrow_ : std::nullopt; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Place(const QRect& marker, std::optional<bool> arrow);

    QRect marker_;
    std::optional<bool> arrow_;
};
