#pragma once

// Pieces shared by the two halves of the acid-base plot routine
// (acidbase_plot.cpp: entry, distribution, Log C and buffer capacity against
// pH; acidbase_titration.cpp: the titration codes 3, 4, 9 and 10).

#include "acidbase/acid_series.h"
#include "acidbase/core/acidbase_curves.h"
#include "plot/strokes.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"

#include <QPointF>

namespace acidbase {

// Curve storage of one paint, reused for every series and curve.
struct Work
{
    zorva::AlphaGrid grid;
    zorva::Curve curve;
    zorva::Curve points;
    std::vector<zorva::TitrationSegment> segments;
};

// The stroke drawing shared by the families' plot routines (plot/strokes.h).
using zorva::drawCurve;
using zorva::seriesColour;
using zorva::Strokes;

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

// The label of the top of the buffer-capacity scale, half the first series'
// concentration in mol/L, at the three significant digits a scale of two
// ticks needs: "1.58" for 3.16 M, not the "1.5811388" of the halved Single.
QString bufferScaleTop(const SharedState &m);

// The titration branch of Module1.display for codes 3, 4, 9 and 10.
void drawTitrations(Graphics &g, int n, Work &work);

} // namespace acidbase
