// Module1.display: the acid-base plots, codes 1 to 10. This file holds the
// entry and exit, the distribution diagrams (1, 5, 7), the Log C diagrams
// (2, 6, 8) and the buffer capacity against pH; the titration codes 3, 4, 9
// and 10 are in acidbase_titration.cpp. Every curve is a closed form on the
// pH grid, recomputed at each paint.

#include "acidbase/acidbase_plot.h"

#include "acidbase/acid_series.h"
#include "plot/frame.h"
#include "shell/core/plot_types.h"
#include "shell/numtext.h"
#include "shell/platform.h"

#include <algorithm>
#include <cmath>

namespace {

using acidbase::drawCurve;

// Buffer capacity against pH of every series, full scale at half the first
// series' concentration, in near-black and half the curve pen as the axes
// leave them.
void drawBufferAgainstPH(SharedState &m, Graphics &g, int n, acidbase::Work &w)
{
    zorva::clipCurvesToFrame(m, g);
    g.setForeColor(kNearBlack);
    g.setPenSize(static_cast<double>(m.linethickness) * m.pf * 0.5);
    const Single C1 = acidbase::acidSeries(m, 1).C;
    const Single maxx = m.maxx;
    for (Integer s = 1; s <= m.no; ++s) {
        if (!seriesAnswers(m, s)) {
            continue; // a refused form and none taken: nothing to draw
        }
        m.davies(s);
        const zorva::AcidBaseSeries series = acidbase::checkedAcidSeries(m, s);
        zorva::bufferCurve(series, n, maxx, C1 * 0.5f, w.curve);
        // Capacities become frame heights; without a scale (C1 = 0) every
        // point is a break.
        for (zorva::XY &p : w.curve) {
            p.y = zorva::bufferHeight(p.y, C1);
        }
        drawCurve(g, w.curve,
                  [&](const zorva::XY &p) { return QPointF(m.xw(p.x / maxx), m.yh(p.y)); });
    }
}

void drawDistribution(SharedState &m, Graphics &g, int n, acidbase::Work &w)
{
    m.maxx = 14.0f;
    const Single maxx = m.maxx;
    zorva::clipCurvesToFrame(m, g);
    for (Integer s = 1; s <= m.no; ++s) {
        if (!seriesAnswers(m, s)) {
            continue;
        }
        // Solve pH overlays share the coefficients of the shown series.
        if (!zorva::isSolvePH(m.itype)) {
            m.davies(s);
        }
        zorva::fillAlphaGrid(acidbase::checkedAcidSeries(m, s), n, maxx, w.grid);
        acidbase::drawSpeciesCurves(
            m, g, w, [&](int j, zorva::Curve &c) { zorva::fractionCurve(w.grid, j, c); },
            [&](const zorva::XY &p) { return QPointF(m.xw(p.x / maxx), m.yh(1.0f - p.y)); });
    }
    m.axes(g, QStringLiteral("pH"), m.symbol_alpha, 0.0f, maxx, 0.0f, 0.0f, QString());
    if (m.ibuffercap == 1) {
        drawBufferAgainstPH(m, g, n, w);
        m.axes4(g, QStringLiteral("Buffer capacity"), acidbase::bufferScaleTop(m), 1.0f);
    }
}

void drawLogConcentration(SharedState &m, Graphics &g, int n, acidbase::Work &w)
{
    m.maxx = 14.0f;
    m.maxy = m.iscale < 1 ? 9.0f : 5.0f;
    const Single maxx = m.maxx;
    const Single maxy = m.maxy;
    const auto map
        = [&](const zorva::XY &p) { return QPointF(m.xw(p.x / maxx), m.yh(-p.y / maxy)); };
    const auto drawSegment = [&](const zorva::Segment &line) {
        const QPointF a = map(line.a);
        const QPointF b = map(line.b);
        g.drawLine(a.x(), a.y(), b.x(), b.y());
    };
    zorva::clipCurvesToFrame(m, g);
    for (Integer s = 1; s <= m.no; ++s) {
        if (!seriesAnswers(m, s)) {
            continue;
        }
        if (!zorva::isSolvePH(m.itype)) {
            m.davies(s);
        }
        const zorva::AcidBaseSeries series
            = acidbase::drawLogConcentrationCurves(m, g, s, n, maxx, maxy, w, map);
        g.setForeColor(kNearBlack);
        if (zorva::isSolve(m.itype) || m.iKw == 1) {
            drawSegment(zorva::hydrogenLine(maxy));
            if (const auto oh = zorva::hydroxideLine(series.Kw, series.f[1], maxx, maxy)) {
                drawSegment(*oh);
            }
        }
    }
    m.axes(g, QStringLiteral("pH"), QStringLiteral("Log C"), 0.0f, maxx, 0.0f, maxy, QString());
    if (m.ibuffercap == 1) {
        drawBufferAgainstPH(m, g, n, w);
        m.axes4(g, QStringLiteral("Buffer capacity"), acidbase::bufferScaleTop(m), 1.0f);
    }
}

} // namespace

QString acidbase::bufferScaleTop(const SharedState &m)
{
    return StrSignificant(static_cast<double>(acidSeries(m, 1).C) * 0.5, 3);
}

void SharedState::display(Graphics &g)
{
    const int n = zorva::enterPlot(*this, g, QStringLiteral("Module1.display"));

    // The curve storage of every paint: once grown to the largest curve it
    // is reused without allocating (paints run one at a time, on the GUI
    // thread).
    static acidbase::Work work;
    switch (zorva::plotType(itype).style) {
    case zorva::PlotStyle::Distribution:
        drawDistribution(*this, g, n, work);
        break;
    case zorva::PlotStyle::LogConc:
        drawLogConcentration(*this, g, n, work);
        break;
    case zorva::PlotStyle::Titration:
    case zorva::PlotStyle::TitrationDistribution:
    case zorva::PlotStyle::StackedTitration:
    case zorva::PlotStyle::SplitTitration:
        acidbase::drawTitrations(g, n, work);
        break;
    case zorva::PlotStyle::None:
        break;
    }
    ibord = 3;
    ybord = 2.75f;
}
