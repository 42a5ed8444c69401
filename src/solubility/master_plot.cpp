// Module1.display20: the master-ion plots, codes 21 and 22 and their Solve
// types 25 to 28 (the share of the master ion held by each species against
// pX, and the straight log concentration lines of the species). The master-ion
// window stores each row's weight, constant (already conditional when the
// series has activity corrections on), exponents and the constant species'
// concentration; every curve is worked out again at each paint. The Solve
// marker or message is drawn by the axes from Module1.icursor and
// Module1.cursor_pos. The precipitation titrations (23, 24) draw nothing yet.

#include "plot/core/curves.h"
#include "plot/frame.h"
#include "plot/strokes.h"
#include "shell/core/plot_types.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"
#include "solubility/core/master_plot_curves.h"

#include <QPointF>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

using zorva::PlotStyle;
using zorva::plotType;

// The master-ion plots run over pX 0 to 14.
constexpr Single kRangePX = 14.0f;

// Curve storage of one paint, reused for every series and row.
struct Work
{
    zorva::MasterFractionGrid grid;
    zorva::Curve curve;
};

// Rows 0..nK(s) of series s as the shared state holds them.
zorva::MasterPlotSeries masterPlotSeries(const SharedState &m, Integer s)
{
    zorva::MasterPlotSeries series;
    series.nK = static_cast<int>(std::clamp<Integer>(m.nK(s), -1, 9));
    for (int k = 0; k <= series.nK; ++k) {
        const Integer i = k;
        series.rows[static_cast<std::size_t>(k)]
            = {static_cast<double>(m.Ks(0, i, s)), static_cast<double>(m.Ks(1, i, s)),
               static_cast<double>(m.Ks(2, i, s)), static_cast<double>(m.Ks(3, i, s))};
    }
    series.V = static_cast<double>(m.constantspeciesvalue(s));
    return series;
}

// X of the x title pX: the master ion of the shown series up to its charge
// (its first "+", else its first "-", else its first blank).
QString masterIonStem(SharedState &m)
{
    const QString ion = m.masterion(m.no2);
    const Integer end = m.cpos(ion + QStringLiteral(" "), QStringLiteral("+- "), 1);
    return ion.left(static_cast<qsizetype>(end - 1));
}

void drawLine(Graphics &g, QPointF a, QPointF b)
{
    g.drawLine(a.x(), a.y(), b.x(), b.y());
}

// Codes 21, 25 and 27: the share of the master ion in each species, in the
// colour of its row.
void drawDistribution(SharedState &m, Graphics &g, int n, Work &w)
{
    m.ibord = 5;
    m.maxx = kRangePX;
    m.maxy = 1.0f;
    const QString xtitle = QStringLiteral("p") + masterIonStem(m);
    zorva::clipCurvesToFrame(m, g);
    const double x0 = m.xw(0.0f);
    const double dx = m.xw(1.0f) - x0;
    const double y0 = m.yh(0.0f);
    const double dy = m.yh(1.0f) - y0;
    const auto map = [&](const zorva::XY &p) {
        return QPointF(x0 + dx * static_cast<double>(p.x / kRangePX),
                       y0 + dy * (1.0 - static_cast<double>(p.y)));
    };
    for (Integer s = 1; s <= m.no; ++s) {
        zorva::fillMasterFractionGrid(masterPlotSeries(m, s), n, kRangePX, w.grid);
        for (int k = 0; k <= w.grid.nK; ++k) {
            g.setForeColor(paletteColour(m, k));
            zorva::masterFractionCurve(w.grid, k, w.curve);
            zorva::drawCurve(g, w.curve, map);
        }
    }
    m.axes(g, xtitle, QStringLiteral("fraction"), 0.0f, kRangePX, 0.0f, 0.0f, QString());
}

// Codes 22, 26 and 28: log concentration lines of the species, of the
// constant species (horizontal, in the colour after the last row) and of the
// master ion itself (near-black), log C 0 at the top and -maxy at the bottom.
void drawLogConcentration(SharedState &m, Graphics &g)
{
    m.ibord = 5;
    m.maxx = kRangePX;
    m.maxy = m.iscale < 1 ? 9.0f : 5.0f;
    const Single maxy = m.maxy;
    const QString xtitle = QStringLiteral("p") + masterIonStem(m);
    zorva::clipCurvesToFrame(m, g);
    const double x0 = m.xw(0.0f);
    const double dx = m.xw(1.0f) - x0;
    const double y0 = m.yh(0.0f);
    const double dy = m.yh(1.0f) - y0;
    const auto map = [&](const zorva::XY &p) {
        return QPointF(x0 + dx * static_cast<double>(p.x / kRangePX),
                       y0 + dy * static_cast<double>(-p.y / maxy));
    };
    for (Integer s = 1; s <= m.no; ++s) {
        const zorva::MasterPlotSeries series = masterPlotSeries(m, s);
        for (int k = 0; k <= series.nK; ++k) {
            zorva::Segment line;
            if (zorva::masterLogLine(series.rows[static_cast<std::size_t>(k)], series.V, kRangePX,
                                     maxy, line)) {
                g.setForeColor(paletteColour(m, k));
                drawLine(g, map(line.a), map(line.b));
            }
        }
        // The constant species' level, where it lies within the frame.
        const double level = series.V > 0.0 ? std::log10(series.V) : 1.0;
        if (level <= 0.0 && level >= -static_cast<double>(maxy)) {
            g.setForeColor(paletteColour(m, series.nK + 1));
            const auto y = static_cast<float>(level);
            drawLine(g, map({0.0f, y}), map({kRangePX, y}));
        }
    }
    // log[X] = -pX, from the top left corner to the bottom edge at pX = maxy.
    g.setForeColor(kNearBlack);
    drawLine(g, map({0.0f, 0.0f}), map({maxy, -maxy}));
    m.axes(g, xtitle, QStringLiteral("Log C"), 0.0f, kRangePX, 0.0f, maxy, QString());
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
            drawLogConcentration(*this, g);
            break;
        default:
            break;
        }
    }
    ibord = 3;
}
