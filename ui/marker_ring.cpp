#include "ui/marker_ring.h"

#include <cmath>
#include <numbers>

#include <QPainter>
#include <QPainterPath>

namespace {

// A bright band between two dark edges stands out on light and dark
// pictures alike.
const QColor kEdge(0, 0, 0);
const QColor kBand(255, 214, 0);
constexpr double kEdgeWidth = 5;
constexpr double kBandWidth = 2.5;

// Three quarters of a circle around the ring, and a head at its end the way
// the block turns.
void DrawArrow(QPainter& painter, const QPointF& centre, double radius, bool clockwise)
{
    constexpr double kSweepDegrees = 270;
    constexpr double kStartDegrees = 135;
    const double sweep = clockwise ? -kSweepDegrees : kSweepDegrees;
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    QPainterPath arc;
    arc.arcMoveTo(circle, kStartDegrees);
    arc.arcTo(circle, kStartDegrees, sweep);

    // On the screen y grows downwards: the end's outward direction, and the
    // way along the circle the arc goes there.
    const double end = (kStartDegrees + sweep) * std::numbers::pi / 180;
    const QPointF outward(std::cos(end), -std::sin(end));
    const QPointF along = clockwise ? QPointF(std::sin(end), std::cos(end)) : QPointF(-std::sin(end), -std::cos(end));
    const QPointF at = arc.currentPosition();
    const QPolygonF head({at + 7 * along, at - 2 * along + 6 * outward, at - 2 * along - 6 * outward});

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kEdge, kEdgeWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(arc);
    painter.setPen(QPen(kEdge, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(kBand);
    painter.drawPolygon(head);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kBand, kBandWidth, Qt::SolidLine, Qt::FlatCap));
    painter.drawPath(arc);
}

} // namespace

MarkerRing::MarkerRing(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void MarkerRing::Surround(const QRect& marker) { Place(marker, std::nullopt); }

void MarkerRing::Point(const QRect& marker, bool clockwise) { Place(marker, clockwise); }

void MarkerRing::DropArrow()
{
    if (arrow_ && isVisible())
        Place(marker_, std::nullopt);
}

void MarkerRing::Place(const QRect& marker, std::optional<bool> arrow)
{
    marker_ = marker;
    arrow_ = arrow;
    const int margin = arrow ? kArrowMargin : kMargin;
    setGeometry(marker.adjusted(-margin, -margin, margin, margin));
    raise();
    show();
    update();
}

void MarkerRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = QRectF(marker_.translated(-pos())).adjusted(-kMargin + 2.5, -kMargin + 2.5, kMargin - 2.5, kMargin - 2.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kEdge, kEdgeWidth));
    painter.drawRoundedRect(ring, 6, 6);
    painter.setPen(QPen(kBand, kBandWidth));
    painter.drawRoundedRect(ring, 6, 6);
    if (arrow_)
        DrawArrow(painter, ring.center(), ring.width() / 2 + 7.5, *arrow_);
}
