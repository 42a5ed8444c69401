// Module1.display30: the plots of the reduction sets. Fractions of the
// dissolved species against the potential (31 and the Solve type 37), their
// log concentrations with a solid lowest species drawn along the top while it
// is present (32 and 38), and the Frost diagram (35). Every curve is worked
// out on the potential grid by the redox core at each paint. The chosen
// potential of 37/38 is marked by the axes from Module1.icursor and
// Module1.cursor_pos; a chosen potential that holds no number is not marked.
// The titrations (33, 34) are drawn by redox_titration_plot.cpp and the
// Pourbaix map (39) by Module1.displaypourbaix and the voltammograms (36) by
// Module1.displaycyclic.

#include "plot/core/curves.h"
#include "plot/frame.h"
#include "plot/strokes.h"
#include "redox/core/redox_curves.h"
#include "redox/redox_series.h"
#include "redox/redox_titration_plot.h"
#include "shell/core/plot_types.h"
#include "shell/form_store.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace {

using zorva::PlotStyle;
using zorva::plotType;

// Curve storage of one paint, reused for every series and species.
struct Work
{
    zorva::RedoxGrid grid;
    zorva::Curve curve;
    zorva::Curve thin;
};

// A flat stretch of a curve is drawn as one line: points within this share of
// the frame height (a tenth of a pixel on a 1000-pixel frame) of a run's
// first point add nothing visible.
constexpr float kFlatShare = 1e-4f;

// The frame of the shared state as a linear map from (E, y) to the surface,
// worked out once per plot rather than at every curve point; v(y) turns the
// plot's y into the frame coordinate (0 at the top edge, 1 at the bottom).
template<class V> auto frameMap(SharedState &m, float minx, float maxx, V v)
{
    const double x0 = m.xw(0.0f);
    const double dx = m.xw(1.0f) - x0;
    const double y0 = m.yh(0.0f);
    const double dy = m.yh(1.0f) - y0;
    const double from = static_cast<double>(minx);
    const double width = static_cast<double>(maxx) - from;
    return [=](const zorva::XY &p) {
        return QPointF(x0 + dx * ((static_cast<double>(p.x) - from) / width), y0 + dy * v(p.y));
    };
}

// The colour of dissolved species k of series s: the colour of its place in
// the set, a solid species 1 keeping colour 0.
QColor speciesColour(SharedState &m, const zorva::RedoxSeries &s, int k)
{
    return paletteColour(m, static_cast<Integer>(k + (s.solid ? 1 : 0)));
}

// The potential range of the overlay set into minx, maxx, and its grid.
zorva::PotentialGrid setPotentialRange(SharedState &m)
{
    m.maxy = 0.0f;
    m.maxx = 0.0f;
    m.minx = 0.0f;
    m.miny = 0.0f;
    const zorva::PotentialRange range = redox::potentialRange(m);
    m.minx = range.minx;
    m.maxx = range.maxx;
    return zorva::potentialGrid(range, zorva::redoxGridDensity(m.ires));
}

// The axes of the potential plots. In the Solve types a chosen potential
// that holds no number (an empty field, or a message another window left),
// or a set with a series that holds no taken form, is not marked; icursor
// is held at 0 for the axes only.
void potentialAxes(SharedState &m, Graphics &g, const QString &ytitle, Single maxy)
{
    const Integer marker = m.icursor;
    if (plotType(m.itype).solve == zorva::SolveKind::Fractions && marker == 1
        && (!redox::chosenPotential(m.cursor_pos) || !redox::setAnswers(m))) {
        m.icursor = 0;
    }
    m.axes(g, QStringLiteral("Volts"), ytitle, m.minx, m.maxx, 0.0f, maxy, QString());
    m.icursor = marker;
}

// Codes 31 and 37: the fraction of each dissolved species of the dissolved
// total, 1 at the top edge and 0 at the bottom.
void drawDistribution(SharedState &m, Graphics &g, Work &w)
{
    m.ibord = 4;
    const zorva::PotentialGrid grid = setPotentialRange(m);
    zorva::clipCurvesToFrame(m, g);
    const auto map
        = frameMap(m, m.minx, m.maxx, [](float y) { return 1.0 - static_cast<double>(y); });
    for (Integer s = 1; s <= m.no; ++s) {
        if (!seriesAnswers(m, s)) {
            continue; // a refused form and none taken: nothing to draw
        }
        const zorva::RedoxSeries series = redox::redoxSeries(m, s);
        zorva::fillRedoxGrid(series, grid, zorva::GridValues::Fractions, w.grid);
        for (int k = 0; k < w.grid.species; ++k) {
            g.setForeColor(speciesColour(m, series, k));
            zorva::fractionCurve(w.grid, k, w.curve);
            zorva::dropFlatRuns(w.curve, kFlatShare, w.thin);
            zorva::drawCurve(g, w.thin, map);
        }
    }
    potentialAxes(m, g, QStringLiteral("Solution") + m.CR + QStringLiteral(" fraction"), 0.0f);
}

// Codes 32 and 38: log concentrations, log C 0 at the top and -maxy at the
// bottom; a solid species 1 runs along the top while it is present.
void drawLogConcentration(SharedState &m, Graphics &g, Work &w)
{
    m.ibord = 4;
    const zorva::PotentialGrid grid = setPotentialRange(m);
    m.maxy = m.iscale < 1 ? 9.0f : 5.0f;
    const Single maxy = m.maxy;
    zorva::clipCurvesToFrame(m, g);
    const auto map
        = frameMap(m, m.minx, m.maxx, [=](float y) { return static_cast<double>(-y / maxy); });
    for (Integer s = 1; s <= m.no; ++s) {
        if (!seriesAnswers(m, s)) {
            continue;
        }
        const zorva::RedoxSeries series = redox::redoxSeries(m, s);
        zorva::fillRedoxGrid(series, grid, zorva::GridValues::Logs, w.grid);
        zorva::solidLine(series, w.grid, w.curve);
        g.setForeColor(paletteColour(m, 0));
        zorva::drawCurve(g, w.curve, map);
        for (int k = 0; k < w.grid.species; ++k) {
            g.setForeColor(speciesColour(m, series, k));
            zorva::logConcentrationCurve(series, w.grid, k, maxy, w.curve);
            zorva::dropFlatRuns(w.curve, kFlatShare * maxy, w.thin);
            zorva::drawCurve(g, w.thin, map);
        }
    }
    potentialAxes(m, g, QStringLiteral("Log C"), maxy);
}

// Code 35: the Frost diagram, nE° against the oxidation state counted from
// species 1, the axes first, then near-black lines between the species of
// each series, the species as dots in the colour of their place in the set
// and their nE° below them.
void drawFrost(SharedState &m, Graphics &g)
{
    m.ibord = 5;
    // The series that answer; one that holds a refused form and none taken
    // is left out.
    std::array<zorva::RedoxSeries, 20> set {};
    std::size_t count = 0;
    for (Integer s = 1; s <= std::clamp<Integer>(m.no, 0, 20); ++s) {
        if (seriesAnswers(m, s)) {
            set[count++] = redox::redoxSeries(m, s);
        }
    }
    const zorva::FrostRange r = zorva::frostRange(std::span(set.data(), count));
    m.minx = r.minx;
    m.maxx = r.maxx;
    m.miny = r.miny;
    m.maxy = r.maxy;
    m.axes(g, QStringLiteral("Oxidation state"), QStringLiteral("nE") + m.symbol_degree, r.minx,
           r.maxx, r.miny, r.maxy, QString());

    const double x0 = m.xw(0.0f);
    const double dx = m.xw(1.0f) - x0;
    const double y0 = m.yh(0.0f);
    const double dy = m.yh(1.0f) - y0;
    const auto place = [&](const zorva::XY &p) {
        return QPointF(
            x0 + dx * (static_cast<double>(p.x - r.minx) / static_cast<double>(r.maxx - r.minx)),
            y0
                + dy
                    * (1.0
                       - static_cast<double>(p.y - r.miny) / static_cast<double>(r.maxy - r.miny)));
    };
    // A point far outside the frame (an absurd entry) is not drawn.
    const auto shown = [&](const QPointF &q) {
        const double u = (q.x() - x0) / dx;
        const double v = (q.y() - y0) / dy;
        return std::isfinite(u) && std::isfinite(v) && u > -1.0 && u < 2.0 && v > -1.0 && v < 2.0;
    };

    zorva::FrostPoints points;
    zorva::clipCurvesToFrame(m, g);
    g.setForeColor(kNearBlack);
    g.setPenSize(static_cast<double>(m.linethickness) * m.pf * 0.5);
    for (std::size_t i = 0; i < count; ++i) {
        zorva::frostPoints(set[i], points);
        for (int k = 1; k < points.count; ++k) {
            const QPointF a = place(points.points[static_cast<std::size_t>(k - 1)]);
            const QPointF b = place(points.points[static_cast<std::size_t>(k)]);
            if (shown(a) && shown(b)) {
                g.drawLine(a.x(), a.y(), b.x(), b.y());
            }
        }
    }
    g.clearCurveClip();

    const double d = 10.0 * m.pf;
    const auto dot = [&](const QPointF &q) { g.fillOval(q.x() - d / 2.0, q.y() - d / 2.0, d, d); };
    // What a label must keep clear of: every dot, then the labels set
    // before it (at most 20 series of 7 points and their labels).
    std::array<QRectF, 2 * 20 * 8 + 1> taken {};
    std::size_t takenCount = 0;
    const auto take = [&](const QRectF &box) {
        if (takenCount < taken.size()) {
            taken[takenCount++] = box;
        }
    };
    const auto isFree = [&](const QRectF &box) {
        return std::none_of(taken.begin(), taken.begin() + static_cast<std::ptrdiff_t>(takenCount),
                            [&box](const QRectF &t) { return t.intersects(box); });
    };
    const auto dotBox
        = [&](const QPointF &q) { return QRectF(q.x() - d / 2.0, q.y() - d / 2.0, d, d); };
    take(dotBox(place({0.0f, 0.0f})));
    for (std::size_t i = 0; i < count; ++i) {
        zorva::frostPoints(set[i], points);
        for (int k = 1; k < points.count; ++k) {
            const QPointF q = place(points.points[static_cast<std::size_t>(k)]);
            if (shown(q)) {
                take(dotBox(q));
            }
        }
    }

    g.setForeColor(paletteColour(m, 0));
    dot(place({0.0f, 0.0f}));
    for (std::size_t i = 0; i < count; ++i) {
        zorva::frostPoints(set[i], points);
        for (int k = 1; k < points.count; ++k) {
            const zorva::XY &p = points.points[static_cast<std::size_t>(k)];
            const QPointF q = place(p);
            if (!shown(q)) {
                continue;
            }
            g.setForeColor(paletteColour(m, k));
            dot(q);
            // Centred below its point, moved in where it would run out of the
            // frame's sides into the margins (the species legend at the
            // right). Where it would cover another label or a dot it goes
            // above its point instead, then a little further below or above,
            // as little as keeps it whole and apart.
            const QString label = Format(static_cast<double>(p.y), QStringLiteral("+##.000"));
            const double width = g.stringWidth(label);
            const double left = std::max(std::min(q.x() - width / 2.0, x0 + dx - width), x0);
            const QRectF ink = g.inkBounds(label);
            const double below = q.y() + g.textHeight();
            const double above = q.y() - d / 2.0 - 1.0 - ink.bottom();
            const double step = ink.height() * 0.5;
            double baseline = below;
            for (int t = 0; t < 9; ++t) {
                const double trial = t % 2 == 0 ? below + step * (t / 2) : above - step * (t / 2);
                const QRectF box = ink.translated(left, trial).adjusted(-1.0, -1.0, 1.0, 1.0);
                if (box.top() >= 0.0 && box.bottom() <= g.height() && isFree(box)) {
                    baseline = trial;
                    break;
                }
            }
            take(ink.translated(left, baseline).adjusted(-1.0, -1.0, 1.0, 1.0));
            g.drawString(label, left, baseline);
        }
    }
    g.setForeColor(kNearBlack);
}

} // namespace

void SharedState::display30(Graphics &g)
{
    zorva::enterPlot(*this, g, QStringLiteral("Module1.display30"));

    // Grown once to the largest grid, then reused without allocating (paints
    // run one at a time, on the GUI thread).
    static Work work;
    const zorva::PlotType &type = plotType(itype);
    if (type.family == zorva::PlotFamily::Redox && type.input == zorva::InputWindow::E) {
        if (type.axes == zorva::AxisKind::Frost) {
            trackmessage(QStringLiteral("Module1.display30 Frost"));
            drawFrost(*this, g);
        } else if (type.style == PlotStyle::Distribution) {
            drawDistribution(*this, g, work);
        } else if (type.style == PlotStyle::LogConc) {
            drawLogConcentration(*this, g, work);
        }
    } else if (type.family == zorva::PlotFamily::Redox && type.input == zorva::InputWindow::R) {
        redox::drawTitrations(*this, g);
    } else if (type.family == zorva::PlotFamily::Pourbaix) {
        displaypourbaix(g);
    } else if (type.family == zorva::PlotFamily::Voltammetry) {
        displaycyclic(g);
    }
    ibord = 3;
}
