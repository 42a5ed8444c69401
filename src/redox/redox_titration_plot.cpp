// The titration branch of Module1.display30: E - ref against the fraction
// titrated or the titrant volume in mL (code 33), with the fraction of every
// species of the reductant and the oxidant along the titration (code 34). Each
// curve is computed inversely by the core: the potential runs over the grid
// and the electron balance gives the titrant that brings the solution there.

#include "redox/redox_titration_plot.h"

#include "plot/core/curves.h"
#include "plot/frame.h"
#include "plot/strokes.h"
#include "redox/core/redox_titration.h"
#include "redox/redox_titration_series.h"
#include "shell/core/plot_types.h"

#include <QPointF>
#include <QString>

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Storage of one paint, grown once to the largest grid and then reused
// (paints run one at a time, on the GUI thread).
struct Work
{
    zorva::RedoxTitrationPoints points;
    std::vector<zorva::TitrationSegment> segments;
};

// Draws one series: the species fractions (distribution type) under the
// curve, then the curve in the series colour. A segment is drawn only while
// its start lies above the bottom edge of the frame.
void drawSeries(SharedState &m, Graphics &g, Integer s, const zorva::RedoxTitrationSeries &series,
                bool distribution, Work &w)
{
    const Single maxx = m.maxx;
    const Single miny = m.miny;
    const Single height = m.maxy - m.miny;
    const Single ref = series.ref;
    const auto point = [&](float x, float v) { return QPointF(m.xw(x / maxx), m.yh(v)); };
    const auto finite
        = [](const QPointF &a) { return std::isfinite(a.x()) && std::isfinite(a.y()); };
    const auto shown = [&](const zorva::TitrationSegment &t) { return t.pH0 - miny - ref > 0.0f; };

    zorva::redoxTitrationPoints(series, m.imL == 1, m.miny, m.maxy,
                                zorva::titrationGridDensity(m.ires), w.points);
    zorva::clipTitration(w.points.points, maxx, w.segments);

    if (distribution) {
        // The fractions at a cut end are those at the potential of the cut.
        zorva::TitrationFractions cut0;
        zorva::TitrationFractions cut1;
        const auto draw = [&](int place, Integer colour) {
            g.setForeColor(paletteColour(m, colour));
            zorva::Strokes line(g);
            const auto k = static_cast<std::size_t>(place);
            for (const zorva::TitrationSegment &t : w.segments) {
                if (!shown(t)) {
                    continue;
                }
                const auto end = static_cast<std::size_t>(t.index);
                const zorva::TitrationFractions &p0 = t.t0 > 0.0f ? cut0 : w.points.p[end - 1];
                const zorva::TitrationFractions &p1 = t.t1 < 1.0f ? cut1 : w.points.p[end];
                if (t.t0 > 0.0f) {
                    zorva::titrationFractions(series, t.pH0, cut0);
                }
                if (t.t1 < 1.0f) {
                    zorva::titrationFractions(series, t.pH1, cut1);
                }
                const QPointF a = point(t.x0, static_cast<float>(1.0 - p0[k]));
                const QPointF b = point(t.x1, static_cast<float>(1.0 - p1[k]));
                if (finite(a) && finite(b)) {
                    line.segment(a, b);
                }
            }
        };
        for (int k = 0; k <= series.nK; ++k) {
            draw(k, k);
        }
        for (int k = 0; k <= series.nK2; ++k) {
            draw(4 + k, series.nK + 1 + k);
        }
    }

    g.setForeColor(zorva::seriesColour(m, s));
    zorva::Strokes line(g);
    const auto v = [&](float E) { return 1.0f - (E - miny - ref) / height; };
    for (const zorva::TitrationSegment &t : w.segments) {
        if (!shown(t)) {
            continue;
        }
        const QPointF a = point(t.x0, v(t.pH0));
        const QPointF b = point(t.x1, v(t.pH1));
        if (finite(a) && finite(b)) {
            line.segment(a, b);
        }
    }
}

} // namespace

namespace redox {

void drawTitrations(SharedState &m, Graphics &g)
{
    const bool distribution
        = zorva::plotType(m.itype).style == zorva::PlotStyle::TitrationDistribution;
    if (distribution) {
        m.ibord = 5; // room for the fraction axis and the species legend
    }
    m.minx = 0.0f;
    m.maxx = titrationExtent(m);
    if (!(m.maxx > 0.0f)) {
        m.maxx = 1.0f; // nothing draws: the frame keeps a finite x range
    }
    const zorva::TitrationPotentialRange range = titrationPotentialRange(m);
    m.miny = range.miny;
    m.maxy = range.maxy;
    zorva::clipCurvesToFrame(m, g);
    if (m.ind == 1) {
        m.indicator(g);
    }

    static Work work;
    for (Integer s = 1; s <= m.no; ++s) {
        const zorva::RedoxTitrationSeries series = redoxTitrationSeries(m, s);
        if (!zorva::titratable(series, m.imL == 1)) {
            continue; // no range, no curve
        }
        drawSeries(m, g, s, series, distribution, work);
    }

    g.setForeColor(kNearBlack);
    m.axes(g, m.imL == 1 ? QStringLiteral("mL") : m.symbol_phi, QStringLiteral("Volts"), 0.0f,
           m.maxx, m.miny, m.maxy, QStringLiteral("fraction"));
}

} // namespace redox
