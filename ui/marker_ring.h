#pragma once
// The keyboard's place on the board: a ring around one marker, clear on
// any picture. It takes no clicks, so the marker under it still does.

#include <QRect>
#include <QWidget>

class MarkerRing : public QWidget {
public:
    // How far the ring stands out around the marker, in pixels.
    static constexpr int kMargin = 6;

    explicit MarkerRing(QWidget* parent);

    // Shows the ring around the marker whose place is marker, above
    // everything else on the board.
    void Surround(const QRect& marker);

protected:
    void paintEvent(QPaintEvent* event) override;
};
