#pragma once

// Pieces shared by the two halves of the acid-base plot routine
// (acidbase_plot.cpp: entry, distribution, Log C and buffer capacity against
// pH; acidbase_titration.cpp: the titration codes 3, 4, 9 and 10).

#include "acidbase/acid_series.h"
#include "acidbase/core/acidbase_curves.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"

#include <QColor>
#include <QPointF>
#include <cstddef>

namespace acidbase {

// Curve storage of one paint, reused for every series and curve.
struct Work
{
    zorva::AlphaGrid grid;
    zorva::Curve curve;
    zorva::Curve points;
    std::vector<zorva::TitrationSegment> segments;
};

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
template<class Map> void drawCurve(Graphics &g, const zorva::Curve &c, Map map)
{
    Strokes line(g);
    for (std::size_t i = 1; i < c.size(); ++i) {
        if (zorva::isBreak(c[i - 1]) || zorva::isBreak(c[i])) {
            continue;
        }
        line.segment(map(c[i - 1]), map(c[i]));
    }
}

// One curve per species j = 0..nK of the alpha grid in w, each in palette
// colour j: curveOf(j, out) fills out with the curve of species j in plot
// units (w.curve is reused for every species), map turns a point into
// surface pixels.
template<class CurveOf, class Map>
void drawSpeciesCurves(const SharedState &m, Graphics &g, Work &w, CurveOf curveOf, Map map)
{
    for (int j = 0; j <= w.grid.nK; ++j) {
        g.setForeColor(paletteColour(m, j));
        curveOf(j, w.curve);
        drawCurve(g, w.curve, map);
    }
}

// The Log C curves of series s on the pH grid up to maxx, cut at log C =
// -maxy: the series as the plots draw it (corrections it cannot have
// switched off), its alpha grid in w, one curve per species. Returns the
// series.
template<class Map>
zorva::AcidBaseSeries drawLogConcentrationCurves(SharedState &m, Graphics &g, Integer s, int n,
                                                 float maxx, float maxy, Work &w, Map map)
{
    const zorva::AcidBaseSeries series = checkedAcidSeries(m, s);
    zorva::fillAlphaGrid(series, n, maxx, w.grid);
    drawSpeciesCurves(
        m, g, w,
        [&](int j, zorva::Curve &c) {
            zorva::logConcentrationCurve(w.grid, j, series.C, -maxy, c);
        },
        map);
    return series;
}

// The titration branch of Module1.display for codes 3, 4, 9 and 10.
void drawTitrations(Graphics &g, int n, Work &work);

} // namespace acidbase
