#include "plot/strokes.h"

#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zorva {

Strokes::Strokes(Graphics &g)
    : g_(g)
{
    QPen pen = g.painter().pen();
    pen.setCapStyle(Qt::SquareCap);
    g.painter().setPen(pen);
}

namespace {

constexpr double kMergeTolerance = 0.25; // pixels

double direction(QPointF d)
{
    return std::atan2(d.y(), d.x());
}

// Angle brought into -pi..pi (the difference of two directions is within
// -2 pi..2 pi).
double wrapped(double angle)
{
    if (angle > std::numbers::pi) {
        return angle - 2.0 * std::numbers::pi;
    }
    if (angle < -std::numbers::pi) {
        return angle + 2.0 * std::numbers::pi;
    }
    return angle;
}

double length(QPointF d)
{
    return std::sqrt(d.x() * d.x() + d.y() * d.y());
}

} // namespace

void Strokes::segment(QPointF a, QPointF b)
{
    if (open_ && a == end_) {
        // The pending line start_-end_ may grow to start_-b when the line to b
        // still passes within the tolerance of end_ and of every point merged
        // before, and b lies farther out than end_.
        const QPointF e = end_ - start_;
        const QPointF d = b - start_;
        const double reach = length(e);
        double low = low_;
        double high = high_;
        if (reach > kMergeTolerance) {
            const double spread = std::asin(kMergeTolerance / reach);
            const double at = wrapped(direction(e) - reference_);
            low = std::max(low, at - spread);
            high = std::min(high, at + spread);
        }
        const double to = wrapped(direction(d) - reference_);
        if (length(d) >= reach && to >= low && to <= high) {
            low_ = low;
            high_ = high;
            end_ = b;
            return;
        }
        a = end_;
    }
    flush();
    start_ = a;
    end_ = b;
    reference_ = direction(b - a);
    low_ = -std::numbers::pi;
    high_ = std::numbers::pi;
    open_ = true;
}

void Strokes::flush()
{
    if (open_ && start_ != end_) {
        g_.drawLine(start_.x(), start_.y(), end_.x(), end_.y());
    }
    open_ = false;
}

QColor seriesColour(const SharedState &m, Integer s)
{
    return m.no == 1 ? kNearBlack : paletteColour(m, s - 1);
}

} // namespace zorva
