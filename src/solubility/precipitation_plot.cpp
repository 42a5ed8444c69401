// The precipitation branch of Module1.display20: pTitr (titrant) and pAnal
// (analyte) of 1:1 precipitation titrations against the fraction titrated or
// the mL of titrant, code 23 for up to 20 overlaid series, code 24 for 15
// stacked titrations from 1 mol/L down to 1e-7 mol/L with a molarity label
// each. pTitr and pAnal read on the one p scale 0..maxy up the side. Every
// curve is worked out again at each paint.

#include "solubility/precipitation_plot.h"

#include "plot/frame.h"
#include "plot/strokes.h"
#include "shell/core/plot_types.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "solubility/precipitation_series.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace {

// Curve storage of one paint, reused for every series.
struct Work
{
    std::array<zorva::PrecipitationSeries, 20> series;
    zorva::PrecipitationPoints points;
    std::vector<zorva::TitrationSegment> clipped;
    std::vector<zorva::PrecipitationSegment> segments;
};

// The molarity label of stacked titration k at the right edge of the frame:
// a column rising from the bottom (series 1 highest) under the analyte
// curves, else hanging from the top (series 1 lowest) under the titrant ones.
// The labels are drawn after every curve, on a white ground as large as their
// letters: the curves of the stack cross that column, and would otherwise run
// through the text.
void drawStackLabel(SharedState &m, Graphics &g, Integer k, Single B, const QColor &colour)
{
    const QString text = Format(B, QStringLiteral("#.00e")) + QStringLiteral(" M   ");
    const double x = m.xw(1.0f) - g.stringWidth(text);
    const double rows = static_cast<double>(m.no - k);
    const double y = m.ianalyte == 1 ? m.yh(1.0f) - g.textHeight() * (rows + 0.4)
                                     : m.yh(0.0f) + g.textHeight() * (rows + 1.1);
    const QRectF ink = g.inkBounds(text).translated(x, y).adjusted(-1.0, -1.0, 1.0, 1.0);
    g.setForeColor(Qt::white);
    g.fillRect(ink.x(), ink.y(), ink.width(), ink.height());
    g.setForeColor(colour);
    g.drawString(text, x, y);
}

// One curve of the segments; y gives the frame coordinate (0 top, 1 bottom)
// of a segment's start (false) or end (true). Segments with an end that is no
// number (the analyte of a series without Ks) are left out.
template<class Y>
void drawSegments(SharedState &m, Graphics &g, const std::vector<zorva::PrecipitationSegment> &s,
                  Y y)
{
    const Single maxx = m.maxx;
    zorva::Strokes line(g);
    for (const zorva::PrecipitationSegment &t : s) {
        const float y0 = y(t, false);
        const float y1 = y(t, true);
        if (!std::isfinite(y0) || !std::isfinite(y1)) {
            continue;
        }
        line.segment(QPointF(m.xw(t.x0 / maxx), m.yh(y0)), QPointF(m.xw(t.x1 / maxx), m.yh(y1)));
    }
}

} // namespace

namespace solubility {

void drawPrecipitation(SharedState &m, Graphics &g, int n)
{
    static Work w;
    const bool stacked = zorva::plotType(m.itype).style == zorva::PlotStyle::StackedTitration;
    if (stacked) {
        stackPrecipitationSeries(m);
    }
    const bool mLmode = m.imL == 1;
    const Integer count = std::clamp<Integer>(m.no, 0, static_cast<Integer>(w.series.size()));
    for (Integer s = 1; s <= count; ++s) {
        w.series[static_cast<std::size_t>(s - 1)] = precipitationSeries(m, s);
    }
    const std::span<const zorva::PrecipitationSeries> all(w.series.data(),
                                                          static_cast<std::size_t>(count));
    m.minx = 0.0f;
    m.miny = 0.0f;
    m.maxx = zorva::precipitationMaxX(all, mLmode);
    m.maxy = zorva::precipitationMaxY(all);
    const Single maxy = m.maxy;
    zorva::clipCurvesToFrame(m, g);
    if (m.ind == 1) {
        m.indicator(g);
    }

    // Labels only where the solid has a solubility product.
    const bool labels = stacked && m.Ks(1, 1, 1) > 0.0f;
    const bool both = m.ianalyte == 1 && m.ititrant == 1;
    std::array<bool, 20> labelled {}; // a series with a drawn segment gets its label
    for (Integer k = 1; k <= count; ++k) {
        const zorva::PrecipitationSeries &series = all[static_cast<std::size_t>(k - 1)];
        if (!zorva::precipitationDrawable(series, mLmode)) {
            continue;
        }
        zorva::precipitationPoints(series, mLmode, maxy, n, w.points);
        zorva::clipPrecipitation(w.points, m.maxx, w.clipped, w.segments);
        if (w.segments.empty()) {
            continue;
        }
        // Several series: palette colours, which series 17 to 20 take again
        // from the start.
        const QColor colour = zorva::seriesColour(m, k);
        g.setForeColor(colour);
        labelled[static_cast<std::size_t>(k - 1)] = labels;
        if (m.ititrant == 1) {
            drawSegments(m, g, w.segments, [=](const zorva::PrecipitationSegment &t, bool end) {
                return 1.0f - (end ? t.pTitr1 : t.pTitr0) / maxy;
            });
        }
        if (m.ianalyte == 1) {
            // One series with both curves: the analyte in blue beside the
            // near-black titrant.
            g.setForeColor(both && m.no == 1 ? QColor(0, 0, 255) : colour);
            drawSegments(m, g, w.segments, [=](const zorva::PrecipitationSegment &t, bool end) {
                return 1.0f + (end ? t.logAnalyte1 : t.logAnalyte0) / maxy;
            });
        }
    }

    for (Integer k = 1; k <= count; ++k) {
        if (labelled[static_cast<std::size_t>(k - 1)]) {
            drawStackLabel(m, g, k, all[static_cast<std::size_t>(k - 1)].B,
                           zorva::seriesColour(m, k));
        }
    }
    g.setForeColor(kNearBlack);
    m.axes(g, mLmode ? QStringLiteral("mL") : m.symbol_phi, QStringLiteral("pTitr"), 0.0f, m.maxx,
           0.0f, maxy, QStringLiteral("pAnal"));
}

} // namespace solubility
