#pragma once

// Drawing of curves held as point lists (plot/core/curves.h): joined segments
// merged into long lines where they run straight, and the colour of a
// titration series. Every family's plot routine draws its curves with these.

#include "plot/core/curves.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"

#include <QColor>
#include <QPointF>
#include <cstddef>

namespace zorva {

// Draws the segments of one curve in the current colour and pen of the
// graphics. The pen gets square ends, so consecutive segments overlap at their
// joins instead of showing the seams of separately antialiased flat ends (the
// ends go back to flat at the next colour or pen change of the graphics).
// Joined segments that lie within a quarter pixel of one straight line are
// drawn as that line: the long flat stretches of fraction and Log C curves
// then cost one line instead of hundreds; a segment that ends within a
// twentieth of a pixel of the pending line's end is dropped. Create it after the colour and pen
// size are set; it draws what is pending when it goes out of scope.
class Strokes
{
public:
    explicit Strokes(Graphics &g);
    ~Strokes() { flush(); }
    Strokes(const Strokes &) = delete;
    Strokes &operator=(const Strokes &) = delete;

    void segment(QPointF a, QPointF b);
    void flush();

private:
    Graphics &g_;
    bool open_ = false;
    QPointF start_;
    QPointF end_;
    QPointF last_; // end of the last segment given, drawn or not
    double endReach2_ = 0.0; // squared distance of end_ from start_
    // Unit vectors along the edges of the directions from start_ that pass
    // within the tolerance of every point merged into the pending line (all
    // directions while not bounded).
    bool bounded_ = false;
    QPointF low_;
    QPointF high_;
};

// Colour of titration s: near-black for a single series, else palette s - 1.
QColor seriesColour(const SharedState &m, Integer s);

// Draws the segments between consecutive points of a curve that are not
// breaks; map turns a point in plot units into surface pixels.
template<class Map> void drawCurve(Graphics &g, const Curve &c, Map map)
{
    Strokes line(g);
    for (std::size_t i = 1; i < c.size(); ++i) {
        if (isBreak(c[i - 1]) || isBreak(c[i])) {
            continue;
        }
        line.segment(map(c[i - 1]), map(c[i]));
    }
}

} // namespace zorva
