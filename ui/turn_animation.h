#pragma once
// A turn seen moving. The tiles under it already show where the turn ends;
// over them, for a moment, the block's pieces glide along the turn's cycle
// from their old cells to their new ones. Only the block's area is drawn.

#include <array>
#include <functional>

#include <QImage>
#include <QPoint>
#include <QTimer>
#include <QWidget>

class TurnAnimation : public QWidget {
public:
    static constexpr int kDurationMs = 90;
    // Frames fall due this often from the turn's start; the last one, at
    // kDurationMs, is the tiles themselves.
    static constexpr int kFrameMs = 15;
    // A frame is drawn when called this close before its time: a timer that
    // fires a hair early must not leave a gap of two frames.
    static constexpr double kEarlyMs = 1;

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
    // time is up and shows its end at once; does nothing between frames, so
    // it may be called at any rate. The timer calls it; so may a pause that
    // holds the window's events back.
    void Advance();
    // Lets a turn that is moving play to its end, frame by frame, holding
    // the window's events back meanwhile.
    void RunToEnd();

    // The clock the frames follow, in milliseconds: the steady clock, unless
    // a test holds it still.
    void SetClock(std::function<double()> nowMs) { now_ = std::move(nowMs); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Slides slides_;
    QTimer timer_;
    std::function<double()> now_;
    double startedAt_ = 0;
    // The frame that progress_ shows, 0 at the start, and the last one
    // painted.
    int frame_ = 0;
    int paintedFrame_ = -1;
    // How far along the pieces are drawn, from 0 to 1.
    double progress_ = 0;
};
