#pragma once
// A turn seen moving. The tiles under it already show where the turn ends;
// over them, for a moment, the block's pieces glide along the turn's cycle
// from their old cells to their new ones. Only the block's area is drawn.

#include <array>
#include <cstdint>
#include <functional>

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

class TurnAnimation : public QWidget {
public:
    static constexpr int kDurationMs = 90;
    static constexpr int kFrameMs = 15;

    // One piece's way: its picture as its tile showed it, and the top-left
    // of the cell it leaves and of the cell it goes to, in the parent's
    // pixels.
    struct Slide {
        QImage picture;
        QPoint from;
        QPoint to;
    };
    using Slides = std::array<Slide, 4>;

    explicit TurnAnimation(QWidget* parent);

    // Starts the pieces moving from their old cells; a turn still moving
    // ends first.
    void Start(const Slides& slides);
    // Ends a turn that is moving: the tiles under it show at once.
    void Finish();
    bool Running() const { return timer_.isActive(); }
    // Draws the frame that is due now at once, or ends the turn when its
    // time is up and shows its end at once. The timer calls it; so may a
    // pause that holds the window's events back.
    void Advance();

    // The clock the frames follow, in milliseconds: the steady clock, unless
    // a test holds it still.
    void SetClock(std::function<std::int64_t()> nowMs) { now_ = std::move(nowMs); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Slides slides_;
    QTimer timer_;
    std::function<std::int64_t()> now_;
    std::int64_t startedAt_ = 0;
    std::int64_t drawnAt_ = 0;
    // How far along the pieces are drawn, from 0 to 1.
    double progress_ = 0;
};
