// The titration branch of Module1.display: pH against the fraction titrated
// (or mL of titrant) for codes 3 and 4 (with the species fractions along the
// curve), the stacked titrations of code 9 and the split layout of code 10
// (titration on the right half, the Log C diagram turned a quarter turn on the
// left half). Each curve is computed inversely: the pH runs over the grid and
// the charge balance gives the titrant that brings the solution there.

#include "acidbase/acidbase_plot.h"

#include "acidbase/acid_series.h"
#include "plot/frame.h"
#include "plot/key.h"
#include "shell/core/plot_types.h"
#include "shell/numtext.h"

#include <algorithm>
#include <cmath>

namespace {

using zorva::PlotStyle;
using zorva::plotType;

// The concentration label of stacked titration s in the key.
QString stackLabel(const zorva::AcidBaseSeries &series)
{
    return Format(series.C, QStringLiteral("#.00e")) + QStringLiteral(" M");
}

// The key of the stacked titrations where no curve runs: first choice a
// column at the right edge of the frame, rising from the bottom for a base titrant
// (whose curves end high), hanging from the top for an acid titrant; another
// corner where that one has a curve (the buffer capacities rise at the right).
// With a curve in every corner it stands in the first place on a white
// ground.
void drawStackKey(SharedState &m, Graphics &g, const zorva::Key &key, bool baseTitrant)
{
    if (key.count == 0) {
        return;
    }
    QRectF box = zorva::freeKeyBox(
        m, g, key, baseTitrant ? zorva::KeyCorner::BottomRight : zorva::KeyCorner::TopRight);
    if (box.isEmpty()) {
        const QSizeF size = zorva::keySize(g, key);
        const double pad = g.stringWidth(QStringLiteral(" ")) * 2.0;
        box = QRectF(QPointF(m.xw(1) - pad - size.width(),
                             baseTitrant ? m.yh(1) - pad - size.height() : m.yh(0) + pad),
                     size);
        const QColor ink = g.foreColor();
        g.setForeColor(Qt::white);
        g.fillRect(box.x() - 1.0, box.y() - 1.0, box.width() + 2.0, box.height() + 2.0);
        g.setForeColor(ink);
    }
    zorva::drawKey(g, key, box.x(), box.y());
}

// One titration series: species fractions (code 4), buffer capacity, then the
// curve itself on top, all from the same clipped segments.
void drawTitration(SharedState &m, Graphics &g, Integer s, int n, bool mLmode,
                   const zorva::AcidBaseSeries &series, acidbase::Work &w)
{
    const Single maxx = m.maxx;
    const Single maxy = m.maxy;
    const auto u = [maxx](float x) { return x / maxx; };
    const QColor colour = acidbase::seriesColour(m, s);

    if (zorva::titratedWithOwnKind(series)) {
        // No equivalence point: the pH of the mixing solutions, on the grid,
        // without species or buffer capacity.
        zorva::ownKindTitration(series, maxx, mLmode, n, w.points);
        g.setForeColor(colour);
        acidbase::drawCurve(g, w.points, [&](const zorva::XY &p) {
            return QPointF(m.xw(u(p.x)), m.yh(1.0f - p.y / maxy));
        });
        return;
    }

    zorva::fillAlphaGrid(series, n, maxy, w.grid);
    zorva::titrationPoints(w.grid, series, mLmode, w.points);
    zorva::clipTitration(w.points, maxx, w.segments);

    if (plotType(m.itype).style == PlotStyle::TitrationDistribution) {
        // Each species segment runs from the fraction at the previous grid
        // point of this series (the first point for the first segment), taken
        // where the titration segment was cut at the edge of the frame.
        for (int j = 0; j <= w.grid.nK; ++j) {
            g.setForeColor(paletteColour(m, j));
            const auto jj = static_cast<std::size_t>(j);
            acidbase::Strokes line(g);
            for (const zorva::TitrationSegment &t : w.segments) {
                const auto prev = static_cast<std::size_t>(std::max(t.index - 1, 0));
                const auto cur = static_cast<std::size_t>(t.index);
                const double a0 = w.grid.a[prev][jj];
                const double a1 = w.grid.a[cur][jj];
                const auto at
                    = [&](float along) { return static_cast<float>(a0 + (a1 - a0) * along); };
                line.segment(QPointF(m.xw(u(t.x0)), m.yh(1.0f - at(t.t0))),
                             QPointF(m.xw(u(t.x1)), m.yh(1.0f - at(t.t1))));
            }
        }
    }

    if (m.ibuffercap == 1) {
        // Over the whole x range, also where the pH curve is off the frame.
        const Single C1 = acidbase::acidSeries(m, 1).C;
        zorva::titrationBufferCurve(series, mLmode, maxx, C1 * 0.5f, n, w.curve);
        g.setForeColor(m.no == 1 ? QColor(85, 85, 85) : colour);
        acidbase::Strokes line(g);
        for (std::size_t i = 1; i < w.curve.size(); ++i) {
            const zorva::XY &a = w.curve[i - 1];
            const zorva::XY &b = w.curve[i];
            if (zorva::isBreak(a) || zorva::isBreak(b)) {
                continue;
            }
            // Heights in frame units, 0 at the top of the scale. A piece
            // that leaves the scale ends at its top, where the frame's clip
            // would cut it, so the curve reaches the frame.
            float x0 = a.x;
            float x1 = b.x;
            float v0 = zorva::bufferHeight(a.y, C1);
            float v1 = zorva::bufferHeight(b.y, C1);
            if (std::isnan(v0) || std::isnan(v1) || (v0 < 0.0f && v1 < 0.0f)) {
                continue;
            }
            if (v0 < 0.0f) {
                x0 += (x1 - x0) * v0 / (v0 - v1);
                v0 = 0.0f;
            } else if (v1 < 0.0f) {
                x1 = x0 + (x1 - x0) * v0 / (v0 - v1);
                v1 = 0.0f;
            }
            line.segment(QPointF(m.xw(u(x0)), m.yh(v0)), QPointF(m.xw(u(x1)), m.yh(v1)));
        }
    }

    g.setForeColor(colour);
    acidbase::Strokes line(g);
    for (const zorva::TitrationSegment &t : w.segments) {
        line.segment(QPointF(m.xw(u(t.x0)), m.yh(1.0f - t.pH0 / maxy)),
                     QPointF(m.xw(u(t.x1)), m.yh(1.0f - t.pH1 / maxy)));
    }
}

// Code 10, left half: the Log C diagram turned a quarter turn, pH up the side
// as on the titration half and log C across (0 at the left). A point (u, v)
// of the upright diagram is drawn at (yh(v), xw(1 - u)) on a surface whose
// width and height are swapped for the mapping.
void drawTurnedLogConcentration(SharedState &m, Graphics &g, int n, acidbase::Work &w)
{
    const Single x0 = m.x0;
    const Single y0 = m.y0;
    m.x0 = -0.75f * static_cast<Single>(m.bord);
    m.y0 = 0.75f * static_cast<Single>(m.bord);
    m.ybord = 3.0f;
    m.canvaswidth = m.h0;
    m.canvasheight = m.w0 / 2;
    g.setPenSize(static_cast<double>(m.linethickness) * m.pf + 0.5);
    m.maxx = 14.0f;
    m.maxy = m.iscale < 1 ? 9.0f : 5.0f;
    const Single maxx = m.maxx;
    const Single maxy = m.maxy;
    const auto turned = [&](Single u, Single v) { return QPointF(m.yh(v), m.xw(1.0f - u)); };
    zorva::clipCurvesTo(m, g, QRectF(turned(0.0f, 0.0f), turned(1.0f, 1.0f)));

    for (Integer s = 1; s <= m.no; ++s) {
        if (!seriesAnswers(m, s)) {
            continue; // a refused form and none taken: nothing to draw
        }
        m.davies(s);
        acidbase::drawLogConcentrationCurves(m, g, s, n, maxx, maxy, w, [&](const zorva::XY &p) {
            return turned(p.x / maxx, -p.y / maxy);
        });
    }

    g.setPenSize(static_cast<double>(m.linethickness) * m.pf);
    g.setForeColor(kNearBlack);
    if (m.iKw == 1) {
        // Water lines with pKw taken as 14 (= maxx).
        const QPointF h0 = turned(0.0f, 0.0f);
        const QPointF h1 = turned(maxy / maxx, 1.0f);
        g.drawLine(h0.x(), h0.y(), h1.x(), h1.y());
        const QPointF oh0 = turned((maxx - maxy) / maxx, 1.0f);
        const QPointF oh1 = turned(1.0f, 0.0f);
        g.drawLine(oh0.x(), oh0.y(), oh1.x(), oh1.y());
    }

    m.canvaswidth = m.w0 / 2;
    m.canvasheight = m.h0;
    m.x0 = 0.0f;
    m.y0 = 0.0f;
    m.axes(g, QStringLiteral("Log C"), QStringLiteral("pH"), 0.0f, maxy, 0.0f, maxx, QString());
    m.canvaswidth = m.w0;
    m.canvasheight = m.h0;
    m.x0 = x0;
    m.y0 = y0;
}

} // namespace

namespace acidbase {

void drawTitrations(Graphics &g, int n, Work &w)
{
    SharedState &m = Module1;
    m.minx = 0.0f;
    m.miny = 0.0f;
    const PlotStyle style = plotType(m.itype).style;
    if (style == PlotStyle::TitrationDistribution) {
        // Room for the fraction axis and the species legend, and between
        // them for the buffer capacity scale when it is drawn.
        m.ibord = m.ibuffercap == 1 ? 6 : 4;
    }
    const Single entryX0 = m.x0;
    if (style == PlotStyle::SplitTitration) {
        m.canvaswidth = m.canvaswidth / 2;
        m.x0 = static_cast<Single>(m.canvaswidth);
    }
    if (style == PlotStyle::StackedTitration) {
        stackAcidSeries(m);
    }
    const bool mLmode = m.imL == 1;
    const bool stacked = style == PlotStyle::StackedTitration;

    // Range: the largest extent of the series that can be drawn; a frame
    // with nothing to draw keeps a finite x range.
    m.maxx = 0.0f;
    // The stacked series are all made from the first one's form.
    const auto answers = [&](Integer s) { return seriesAnswers(m, stacked ? 1 : s); };
    for (Integer s = 1; s <= m.no; ++s) {
        if (answers(s)) {
            m.maxx = std::max(m.maxx, zorva::titrationExtent(acidSeries(m, s), mLmode));
        }
    }
    if (!(m.maxx > 0.0f)) {
        m.maxx = 1.0f;
    }
    m.maxy = 14.0f;
    zorva::clipCurvesToFrame(m, g);
    if (m.ind == 1) {
        m.indicator(g);
    }
    g.setTextSize(static_cast<double>(m.textfontsize) - 3.0 * static_cast<double>(m.pf));

    zorva::Key key;
    bool baseTitrant = true;
    if (stacked) {
        g.trackLines(QRectF(QPointF(m.xw(0), m.yh(0)), QPointF(m.xw(1), m.yh(1))));
    }
    for (Integer s = 1; s <= m.no; ++s) {
        if (!answers(s) || !zorva::titratable(acidSeries(m, s), mLmode)) {
            continue; // no concentrations (or no volume): no curve, no label
        }
        m.davies(s);
        const zorva::AcidBaseSeries series = checkedAcidSeries(m, s);
        g.setForeColor(seriesColour(m, s));
        if (stacked) {
            key.add(stackLabel(series), seriesColour(m, s));
            baseTitrant = series.ab == 1;
        }
        drawTitration(m, g, s, n, mLmode, series, w);
    }
    g.stopTracking();

    g.setForeColor(kNearBlack);
    g.setTextSize(static_cast<double>(m.textfontsize));
    if (m.ibuffercap == 1) {
        m.axes4(g, QStringLiteral("Buffer capacity"), bufferScaleTop(m), 1.0f);
    }
    m.axes(g, mLmode ? QStringLiteral("mL") : m.symbol_phi, QStringLiteral("pH"), 0.0f, m.maxx,
           0.0f, m.maxy, m.symbol_alpha);
    if (stacked) {
        g.setTextSize(static_cast<double>(m.textfontsize) - 3.0 * static_cast<double>(m.pf));
        drawStackKey(m, g, key, baseTitrant);
        g.setTextSize(static_cast<double>(m.textfontsize));
    }

    if (style == PlotStyle::SplitTitration) {
        m.x0 = entryX0;
        drawTurnedLogConcentration(m, g, n, w);
        m.canvaswidth = m.w0;
    }
}

} // namespace acidbase
