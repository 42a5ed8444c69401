// Curve strokes from point lists, and the palette colour of each series.

#include "plot/strokes.h"

#include <QPen>

#include <algorithm>
#include <cmath>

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
// A point this close to the end of the pending line adds nothing to it (the
// many grid points of a titration that pile up on one spot).
constexpr double kSameSpot = 0.05; // pixels

// Whether two points are the same (QPointF's == is a fuzzy compare that costs
// more than the rest of a merge step).
bool same(QPointF a, QPointF b)
{
    constexpr double kSame = 1e-6; // pixels
    return std::fabs(a.x() - b.x()) <= kSame && std::fabs(a.y() - b.y()) <= kSame;
}

double cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

} // namespace

void Strokes::segment(QPointF a, QPointF b)
{
    if (open_ && same(a, last_)) {
        // Joined to the segment before, which may have been dropped: go on
        // from the end of the pending line.
        a = end_;
        const QPointF step = b - end_;
        if (step.x() * step.x() + step.y() * step.y() < kSameSpot * kSameSpot) {
            last_ = b;
            return;
        }
        // The pending line start_-end_ may grow to start_-b when the line to b
        // still passes within the tolerance of end_ and of every point merged
        // before, and b lies farther out than end_. The directions from
        // start_ that pass within the tolerance of end_ form a cone of half
        // angle asin(tolerance / reach) round start_-end_ (less than a half
        // turn); the lines allowed are those inside every such cone, kept as
        // its two edges (vectors of any length: only the signs of cross
        // products are asked).
        const QPointF d = b - start_;
        bool bounded = bounded_;
        QPointF low = low_;
        QPointF high = high_;
        const double reach2 = endReach2_;
        if (reach2 > kMergeTolerance * kMergeTolerance) {
            // end_ - start_ turned by -/+ asin(t / reach), times reach:
            // e cos + perp(e) sin with cos = sqrt(reach^2 - t^2) / reach and
            // sin = t / reach.
            const QPointF e = end_ - start_;
            const double k = std::sqrt(reach2 - kMergeTolerance * kMergeTolerance);
            const double t = kMergeTolerance;
            const QPointF right(e.x() * k + e.y() * t, e.y() * k - e.x() * t);
            const QPointF left(e.x() * k - e.y() * t, e.y() * k + e.x() * t);
            // Both cones hold the direction of end_: their overlap runs from
            // the later of the right edges to the earlier of the left ones.
            if (!bounded || cross(low, right) > 0.0) {
                low = right;
            }
            if (!bounded || cross(left, high) > 0.0) {
                high = left;
            }
            bounded = true;
        }
        const double out2 = d.x() * d.x() + d.y() * d.y();
        if (out2 >= reach2 && (!bounded || (cross(low, d) >= 0.0 && cross(d, high) >= 0.0))) {
            bounded_ = bounded;
            low_ = low;
            high_ = high;
            end_ = b;
            last_ = b;
            endReach2_ = out2;
            return;
        }
    }
    flush();
    start_ = a;
    end_ = b;
    last_ = b;
    const QPointF e = b - a;
    endReach2_ = e.x() * e.x() + e.y() * e.y();
    bounded_ = false;
    open_ = true;
}

void Strokes::flush()
{
    if (open_ && !same(start_, end_)) {
        QPointF a = start_;
        QPointF b = end_;
        // A line that rises (or leans) less than the tolerance over its length
        // is drawn level (or upright) through the middle of its ends: within
        // 3/8 pixel of every merged point still, and an antialiased line that
        // runs exactly along a pixel row or column is many times cheaper to
        // draw than one that leans by a hair (the long flat stretches of
        // fractions near 0 and 1).
        if (std::fabs(b.y() - a.y()) < kMergeTolerance) {
            a.setY((a.y() + b.y()) * 0.5);
            b.setY(a.y());
        } else if (std::fabs(b.x() - a.x()) < kMergeTolerance) {
            a.setX((a.x() + b.x()) * 0.5);
            b.setX(a.x());
        }
        g_.drawLine(a.x(), a.y(), b.x(), b.y());
    }
    open_ = false;
}

QColor seriesColour(const SharedState &m, Integer s)
{
    return m.no == 1 ? kNearBlack : paletteColour(m, s - 1);
}

} // namespace zorva
