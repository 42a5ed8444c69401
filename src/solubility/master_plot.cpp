// Module1.display20: the master-ion plots, codes 21 and 22 and their Solve
// types 25 to 28 (the share of the master ion held by each species against
// pX, and the straight log concentration lines of the species). The master-ion
// window stores each row's weight, constant (already conditional when the
// series has activity corrections on), exponents and the constant species'
// concentration; every curve is worked out again at each paint. The Solve
// marker or message is drawn by the axes from Module1.icursor and
// Module1.cursor_pos. The precipitation titrations (23, 24) are drawn by
// solubility::drawPrecipitation (precipitation_plot.cpp).

#include "plot/core/curves.h"
#include "plot/frame.h"
#include "plot/strokes.h"
#include "shell/core/plot_types.h"
#include "shell/form_store.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"
#include "solubility/core/master_curves.h"
#include "solubility/master_series.h"
#include "solubility/precipitation_plot.h"

#include <QPointF>
#include <QString>

namespace {

using zorva::PlotStyle;
using zorva::plotType;

// The master-ion plots run over pX 0 to 14.
constexpr Single kRangePX = 14.0f;

// Curve storage of one paint, reused for every series and row.
struct Work
{
    zorva::MasterGrid grid;
    zorva::Curve curve;
};

// The frame of the shared state as a linear map from (pX, y) to the surface,
// worked out once per plot rather than at every curve point; v(y) turns the
// plot's y into the frame coordinate (0 at the top edge, 1 at the bottom).
template<class V> auto frameMap(SharedState &m, V v)
{
    const double x0 = m.xw(0.0f);
    const double dx = m.xw(1.0f) - x0;
    const double y0 = m.yh(0.0f);
    const double dy = m.yh(1.0f) - y0;
    return [=](const zorva::XY &p) {
        return QPointF(x0 + dx * static_cast<double>(p.x / kRangePX), y0 + dy * v(p.y));
    };
}

// The x title: "p" and the master ion of the shown series without its charge.
QString xTitle(SharedState &m)
{
    return QStringLiteral("p") + solubility::masterStem(m, m.masterion(m.no2));
}

// Codes 21, 25 and 27: the share of the master ion in each species, in the
// colour of its row (so overlaid series draw a species in the same colour).
void drawDistribution(SharedState &m, Graphics &g, int n, Work &w)
{
    m.ibord = 5;
    m.maxx = kRangePX;
    m.maxy = 1.0f;
    zorva::clipCurvesToFrame(m, g);
    const auto map = frameMap(m, [](float y) { return 1.0 - static_cast<double>(y); });
    for (Integer s = 1; s <= m.no; ++s) {
        if (!seriesAnswers(m, s)) {
            continue; // a refused form and none taken: nothing to draw
        }
        zorva::fillMasterGrid(solubility::masterSeries(m, s), n, kRangePX, w.grid);
        for (int k = 0; k <= w.grid.nK; ++k) {
            g.setForeColor(paletteColour(m, k));
            zorva::masterShareCurve(w.grid, k, w.curve);
            zorva::drawCurve(g, w.curve, map);
        }
    }
    m.axes(g, xTitle(m), QStringLiteral("fraction"), 0.0f, kRangePX, 0.0f, 0.0f, QString());
}

// Codes 22, 26 and 28: log concentration lines of the species, of the
// constant species (level, in the colour after the last row) and of the
// master ion itself (near-black), log C 0 at the top and -maxy at the bottom.
void drawLogConcentration(SharedState &m, Graphics &g, Work &w)
{
    m.ibord = 5;
    m.maxx = kRangePX;
    m.maxy = m.iscale < 1 ? 9.0f : 5.0f;
    const Single maxy = m.maxy;
    zorva::clipCurvesToFrame(m, g);
    const auto map = frameMap(m, [=](float y) { return static_cast<double>(-y / maxy); });
    for (Integer s = 1; s <= m.no; ++s) {
        if (!seriesAnswers(m, s)) {
            continue;
        }
        const zorva::MasterSeries series = solubility::masterSeries(m, s);
        for (int k = 0; k <= series.nK; ++k) {
            zorva::masterLogLine(series, k, kRangePX, maxy, w.curve);
            g.setForeColor(paletteColour(m, k));
            zorva::drawCurve(g, w.curve, map);
        }
        zorva::constantSpeciesLine(series, kRangePX, maxy, w.curve);
        g.setForeColor(paletteColour(m, series.nK + 1));
        zorva::drawCurve(g, w.curve, map);
    }
    zorva::masterIonLine(kRangePX, maxy, w.curve);
    g.setForeColor(kNearBlack);
    zorva::drawCurve(g, w.curve, map);
    m.axes(g, xTitle(m), QStringLiteral("Log C"), 0.0f, kRangePX, 0.0f, maxy, QString());
}

} // namespace

void SharedState::display20(Graphics &g)
{
    const int n = zorva::enterPlot(*this, g, QStringLiteral("Module1.display20"));

    // Grown once to the largest grid, then reused without allocating (paints
    // run one at a time, on the GUI thread).
    static Work work;
    if (plotType(itype).family == zorva::PlotFamily::MasterIon) {
        switch (plotType(itype).style) {
        case PlotStyle::Distribution:
            drawDistribution(*this, g, n, work);
            break;
        case PlotStyle::LogConc:
            drawLogConcentration(*this, g, work);
            break;
        default:
            break;
        }
    } else if (plotType(itype).family == zorva::PlotFamily::Precipitation) {
        solubility::drawPrecipitation(*this, g, n);
    }
    ibord = 3;
}
