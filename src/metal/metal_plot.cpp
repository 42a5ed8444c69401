// Module1.display10: the metal-ligand plots, codes 11 to 19. The delta
// fractions of every metal species against pL (11 and the Solve types 15, 17),
// their log concentrations (12, 16, 18), pM titrations with the ligand as
// titrant (13), with the fractions along them (14) and the stacked titrations
// of one metal at 15 concentrations (19). Every curve is worked out on the pL
// grid by the metal core at each paint; the Solve marker or message is drawn
// by the axes from Module1.icursor and Module1.cursor_pos.

#include "metal/core/metal_curves.h"
#include "metal/metal_series.h"
#include "plot/core/curves.h"
#include "plot/frame.h"
#include "plot/key.h"
#include "plot/strokes.h"
#include "shell/core/plot_types.h"
#include "shell/form_store.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/shared_state.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using zorva::PlotStyle;
using zorva::plotType;

// A titration scans pL 0 to 40: beyond that no metal of interest is left
// uncomplexed at any end point a frame shows.
constexpr float kTitrationPL = 40.0f;

// Curve storage of one paint, reused for every series and curve.
struct Work
{
    zorva::DeltaGrid grid;
    zorva::Curve curve;
    zorva::Curve cut;
    zorva::Curve points;
    std::vector<zorva::TitrationSegment> segments;
};

// The frame of the shared state as a linear map, worked out once per plot
// rather than at every curve point: surface x of plot x (0..maxx) and
// surface y of frame coordinate v (0 at the top edge, 1 at the bottom).
class FrameMap
{
public:
    FrameMap(SharedState &m, float maxx)
        : x0_(m.xw(0.0f))
        , dx_(m.xw(1.0f) - x0_)
        , y0_(m.yh(0.0f))
        , dy_(m.yh(1.0f) - y0_)
        , maxx_(maxx)
    { }
    double x(float px) const { return x0_ + dx_ * static_cast<double>(px / maxx_); }
    double y(float v) const { return y0_ + dy_ * static_cast<double>(v); }
    QPointF operator()(float px, float v) const { return {x(px), y(v)}; }

private:
    double x0_, dx_, y0_, dy_;
    float maxx_;
};

// The delta grid of series s over pL 0..maxx, with the coefficients of the
// series (except for the Solve ligand types, whose overlays share the
// coefficients of the shown series, worked out at entry).
zorva::MetalLigandSeries fillSeriesGrid(SharedState &m, Integer s, int n, float maxx, Work &w)
{
    if (!zorva::isSolveLigand(m.itype)) {
        m.davies(s);
    }
    const zorva::MetalLigandSeries series = metal::checkedMetalSeries(m, s);
    zorva::fillDeltaGrid(series, n, maxx, w.grid);
    return series;
}

// Codes 11, 15 and 17: delta(j) of every species against pL, and the share of
// the metal bound by the other ligand in near-black when there is one.
void drawDistribution(SharedState &m, Graphics &g, int n, Work &w)
{
    m.maxx = metal::ligandRange(m);
    const Single maxx = m.maxx;
    const FrameMap frame(m, maxx);
    const auto map = [&](const zorva::XY &p) { return frame(p.x, 1.0f - p.y); };
    zorva::clipCurvesToFrame(m, g);
    for (Integer s = 1; s <= m.no; ++s) {
        if (!seriesAnswers(m, s)) {
            continue; // a refused form and none taken: nothing to draw
        }
        const zorva::MetalLigandSeries series = fillSeriesGrid(m, s, n, maxx, w);
        for (int j = 0; j <= w.grid.nK; ++j) {
            g.setForeColor(paletteColour(m, j));
            zorva::deltaCurve(w.grid, j, w.curve);
            zorva::drawCurve(g, w.curve, map);
        }
        zorva::otherLigandCurve(w.grid, series.F0prime, w.curve);
        g.setForeColor(kNearBlack);
        zorva::drawCurve(g, w.curve, map);
    }
    m.axes(g, QStringLiteral("pL"), m.symbol_delta, 0.0f, maxx, 0.0f, 0.0f, QString());
}

// Codes 12, 16 and 18: log10 of the concentration of every species against
// pL, cut at the bottom edge (log C = -maxy), and the metal bound by the other
// ligand in near-black where it lies inside the frame.
void drawLogConcentration(SharedState &m, Graphics &g, int n, Work &w)
{
    m.maxx = metal::ligandRange(m);
    m.maxy = m.iscale < 1 ? 9.0f : 5.0f;
    const Single maxx = m.maxx;
    const Single maxy = m.maxy;
    const FrameMap frame(m, maxx);
    const auto map = [&](const zorva::XY &p) { return frame(p.x, -p.y / maxy); };
    zorva::clipCurvesToFrame(m, g);
    for (Integer s = 1; s <= m.no; ++s) {
        if (!seriesAnswers(m, s)) {
            continue; // a refused form and none taken: nothing to draw
        }
        const zorva::MetalLigandSeries series = fillSeriesGrid(m, s, n, maxx, w);
        for (int j = 0; j <= w.grid.nK; ++j) {
            g.setForeColor(paletteColour(m, j));
            zorva::metalLogConcentrationCurve(w.grid, j, series.CM, w.curve);
            zorva::cutCurveBelow(w.curve, -maxy, w.cut);
            zorva::drawCurve(g, w.cut, map);
        }
        // Only the stretches that lie wholly inside the frame are drawn.
        zorva::otherLigandLogCurve(w.grid, series.F0prime, series.CM, w.curve);
        for (zorva::XY &p : w.curve) {
            if (!(p.y >= -maxy)) {
                p = zorva::kBreak;
            }
        }
        g.setForeColor(kNearBlack);
        zorva::drawCurve(g, w.curve, map);
    }
    m.axes(g, QStringLiteral("pL"), QStringLiteral("Log C"), 0.0f, maxx, 0.0f, maxy, QString());
}

// The concentration key of the stacked titrations: a row per series with a
// stroke of its colour, series 1 lowest as the curves lie before the end
// point (the most dilute metal starts highest). First choice a column at the
// bottom right corner (the curves end high there, at pM = log K'); another
// corner where a curve runs there, and with a curve in every corner the
// first place on a white ground.
void drawStackKey(SharedState &m, Graphics &g, const zorva::Key &drawn)
{
    zorva::Key key;
    for (std::size_t i = drawn.count; i > 0; --i) {
        key.add(drawn.rows[i - 1].text, drawn.rows[i - 1].colour);
    }
    if (key.count == 0) {
        return;
    }
    QRectF box = zorva::freeKeyBox(m, g, key, zorva::KeyCorner::BottomRight);
    if (box.isEmpty()) {
        const QSizeF size = zorva::keySize(g, key);
        const double pad = g.stringWidth(QStringLiteral(" ")) * 2.0;
        box = QRectF(QPointF(m.xw(1) - pad - size.width(), m.yh(1) - pad - size.height()), size);
        const QColor ink = g.foreColor();
        g.setForeColor(Qt::white);
        g.fillRect(box.x() - 1.0, box.y() - 1.0, box.width() + 2.0, box.height() + 2.0);
        g.setForeColor(ink);
    }
    zorva::drawKey(g, key, box.x(), box.y());
}

// One titration: pM against the fraction titrated (or mL), each point worked
// out inversely from the pL grid; code 14 adds the delta fractions along the
// curve and, with a side reaction, the share bound by the other ligand.
void drawTitration(SharedState &m, Graphics &g, Integer s, int n, bool mLmode,
                   const zorva::MetalLigandSeries &series, Work &w)
{
    const Single maxx = m.maxx;
    const Single maxy = m.maxy;
    const FrameMap frame(m, maxx);

    zorva::fillDeltaGrid(series, n, kTitrationPL, w.grid);
    w.points.clear();
    for (int i = 0; i < w.grid.size(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        w.points.push_back(zorva::ligandTitrationPoint(series, w.grid.L[k], w.grid.d[k][0],
                                                       w.grid.nbar[k], mLmode));
    }
    zorva::clipTitration(w.points, maxx, w.segments);

    if (plotType(m.itype).style == PlotStyle::TitrationDistribution) {
        // Each fraction segment runs from the value at the previous grid point
        // of this series (the first point for the first segment), taken where
        // the titration segment was cut at the edge of the frame.
        const auto drawAlong = [&](auto valueAt) {
            zorva::Strokes line(g);
            for (const zorva::TitrationSegment &t : w.segments) {
                const double a0 = valueAt(static_cast<std::size_t>(std::max(t.index - 1, 0)));
                const double a1 = valueAt(static_cast<std::size_t>(t.index));
                const auto at
                    = [&](float along) { return static_cast<float>(a0 + (a1 - a0) * along); };
                line.segment(frame(t.x0, 1.0f - at(t.t0)), frame(t.x1, 1.0f - at(t.t1)));
            }
        };
        for (int j = 0; j <= w.grid.nK; ++j) {
            g.setForeColor(paletteColour(m, j));
            const auto jj = static_cast<std::size_t>(j);
            drawAlong([&](std::size_t k) { return w.grid.d[k][jj]; });
        }
        if (series.F0prime > 1.0) {
            g.setForeColor(kNearBlack);
            drawAlong([&](std::size_t k) { return (series.F0prime - 1.0) / w.grid.F0[k]; });
        }
    }

    g.setForeColor(zorva::seriesColour(m, s));
    zorva::Strokes line(g);
    for (const zorva::TitrationSegment &t : w.segments) {
        line.segment(frame(t.x0, 1.0f - t.pH0 / maxy), frame(t.x1, 1.0f - t.pH1 / maxy));
    }
}

// Codes 13, 14 and 19.
void drawTitrations(SharedState &m, Graphics &g, int n, Work &w)
{
    m.minx = 0.0f;
    m.miny = 0.0f;
    const PlotStyle style = plotType(m.itype).style;
    if (style == PlotStyle::TitrationDistribution) {
        m.ibord = 4; // room for the fraction axis and the species legend
    }
    if (style == PlotStyle::StackedTitration) {
        metal::stackMetalSeries(m);
    }
    const bool mLmode = m.imL == 1;
    const bool stacked = style == PlotStyle::StackedTitration;
    // A series that holds a refused form and none taken draws nothing and
    // sets no range; the stacked series are all made from the first one's.
    const auto answers = [&](Integer s) { return seriesAnswers(m, stacked ? 1 : s); };

    // Ranges: x one equivalent beyond the last complex; pM grown to hold the
    // end point of every series, estimated on the fraction scale.
    m.maxx = 0.0f;
    for (Integer s = 1; s <= m.no; ++s) {
        if (answers(s)) {
            m.maxx
                = std::max(m.maxx, zorva::ligandTitrationExtent(metal::metalSeries(m, s), false));
        }
    }
    m.maxy = m.iscale < 1 ? 10.0f : 5.0f;
    for (Integer s = 1; s <= m.no; ++s) {
        if (!answers(s)) {
            continue;
        }
        m.davies(s);
        const zorva::MetalLigandSeries series = metal::checkedMetalSeries(m, s);
        m.maxy = zorva::titrationPMRange(m.maxy, zorva::ligandTitrationEndMetal(series, m.maxx));
    }
    if (mLmode) {
        // Series without titrant concentration ask for no volume, so the
        // range stays finite.
        m.maxx = 0.0f;
        for (Integer s = 1; s <= m.no; ++s) {
            if (answers(s)) {
                m.maxx = std::max(m.maxx,
                                  zorva::ligandTitrationExtent(metal::metalSeries(m, s), true));
            }
        }
    }
    if (!(m.maxx > 0.0f)) {
        m.maxx = 1.0f; // nothing to draw: the frame keeps a finite range
    }
    zorva::clipCurvesToFrame(m, g);
    if (m.ind == 1) {
        m.indicator(g);
    }

    zorva::Key key;
    if (stacked) {
        g.trackLines(QRectF(QPointF(m.xw(0), m.yh(0)), QPointF(m.xw(1), m.yh(1))));
    }
    for (Integer s = 1; s <= m.no; ++s) {
        if (!answers(s)) {
            continue;
        }
        m.davies(s);
        const zorva::MetalLigandSeries series = metal::checkedMetalSeries(m, s);
        if (!zorva::ligandTitratable(series)) {
            continue; // no concentrations: no curve, no key row
        }
        g.setForeColor(zorva::seriesColour(m, s));
        if (stacked) {
            key.add(Format(m.CL(s), QStringLiteral("#.00e")) + QStringLiteral(" M"),
                    zorva::seriesColour(m, s));
        }
        drawTitration(m, g, s, n, mLmode, series, w);
    }
    g.stopTracking();

    g.setForeColor(kNearBlack);
    m.axes(g, mLmode ? QStringLiteral("mL") : m.symbol_phi, QStringLiteral("pM"), 0.0f, m.maxx,
           0.0f, m.maxy, m.symbol_delta);
    if (stacked) {
        drawStackKey(m, g, key);
    }
}

} // namespace

void SharedState::display10(Graphics &g)
{
    const int n = zorva::enterPlot(*this, g, QStringLiteral("Module1.display10"));

    // The curve storage of every paint: once grown to the largest curve it
    // is reused without allocating (paints run one at a time, on the GUI
    // thread).
    static Work work;
    if (zorva::isMetalLigand(itype)) {
        switch (plotType(itype).style) {
        case PlotStyle::Distribution:
            drawDistribution(*this, g, n, work);
            break;
        case PlotStyle::LogConc:
            drawLogConcentration(*this, g, n, work);
            break;
        case PlotStyle::Titration:
        case PlotStyle::TitrationDistribution:
        case PlotStyle::StackedTitration:
            drawTitrations(*this, g, n, work);
            break;
        case PlotStyle::SplitTitration:
        case PlotStyle::None:
            break;
        }
    }
    ibord = 3;
}
