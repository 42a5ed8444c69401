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
// then cost one line instead of hundreds. Create it after the colour and pen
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
    // Directions from start_ (radians, relative to the first segment's) that
    // pass within the tolerance of every point merged into the pending line.
    double reference_ = 0.0;
    double low_ = 0.0;
    double high_ = 0.0;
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
