// The precipitation branch of Module1.display20: pTitr (titrant) and pAnal
// (analyte) of 1:1 precipitation titrations against the fraction titrated or
// the mL of titrant, code 23 for up to 20 overlaid series, code 24 for 15
// stacked titrations from 1 mol/L down to 1e-7 mol/L with a molarity label
// each. pTitr and pAnal read on the one p scale 0..maxy up the side. Every
// curve is worked out again at each paint.

#include "solubility/precipitation_plot.h"

#include "plot/frame.h"
#include "plot/key.h"
#include "plot/strokes.h"
#include "shell/core/plot_types.h"
#include "shell/form_store.h"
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

// The molarity label of stacked titration k in the key.
QString stackLabel(Single B)
{
    return Format(B, QStringLiteral("#.00e")) + QStringLiteral(" M");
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
    // The stacked titrations are all made from the first one's form. A
    // series holding only a refused form draws nothing and sets no range.
    const auto answers = [&](Integer s) { return seriesAnswers(m, stacked ? 1 : s); };
    for (Integer s = 1; s <= count; ++s) {
        w.series[static_cast<std::size_t>(s - 1)]
            = answers(s) ? precipitationSeries(m, s) : zorva::PrecipitationSeries {};
    }
    const std::span<const zorva::PrecipitationSeries> all(w.series.data(),
                                                          static_cast<std::size_t>(count));
    m.minx = 0.0f;
    m.miny = 0.0f;
    m.maxx = zorva::precipitationMaxX(all, mLmode);
    m.maxy = zorva::precipitationMaxY(all);
    const Single maxy = m.maxy;

    // Labels only where the solid has a solubility product.
    const bool labels = stacked && answers(1) && m.Ks(1, 1, 1) > 0.0f;
    const bool both = m.ianalyte == 1 && m.ititrant == 1;
    // The key of the molarities. With both curves of the stack the titrant
    // and analyte curves fill the whole frame, so the key stands beside it:
    // the frame gives up the width the key needs beyond the right margin.
    zorva::Key key;
    if (labels) {
        for (Integer k = 1; k <= count; ++k) {
            key.add(stackLabel(all[static_cast<std::size_t>(k - 1)].B), zorva::seriesColour(m, k));
        }
    }
    const Integer canvaswidth = m.canvaswidth;
    const bool keyBeside = labels && both;
    double keyLeft = 0.0;
    if (keyBeside) {
        const double blank = g.stringWidth(QStringLiteral(" "));
        const double width = zorva::keySize(g, key).width() + 2.0 * blank;
        const double reserve = std::ceil(std::max(0.0, width - static_cast<double>(m.bord)));
        m.canvaswidth -= static_cast<Integer>(reserve);
        keyLeft = m.xw(1) + blank;
    }
    zorva::clipCurvesToFrame(m, g);
    if (m.ind == 1) {
        m.indicator(g);
    }
    if (labels) {
        g.trackLines(QRectF(QPointF(m.xw(0), m.yh(0)), QPointF(m.xw(1), m.yh(1))));
    }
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

    g.stopTracking();
    g.setForeColor(kNearBlack);
    m.axes(g, mLmode ? QStringLiteral("mL") : m.symbol_phi, QStringLiteral("pTitr"), 0.0f, m.maxx,
           0.0f, maxy, QStringLiteral("pAnal"));

    // Only the series with a drawn segment keep their row.
    zorva::Key shown;
    for (std::size_t k = 0; k < key.count; ++k) {
        if (labelled[k]) {
            shown.add(key.rows[k].text, key.rows[k].colour);
        }
    }
    if (shown.count > 0) {
        // First choice a column at the right edge of the frame, rising from the
        // bottom under the analyte curves, else hanging from the top; where
        // a curve runs there, another corner; beside the frame with both.
        const zorva::KeyCorner corner
            = m.ianalyte == 1 ? zorva::KeyCorner::BottomRight : zorva::KeyCorner::TopRight;
        QRectF box = keyBeside ? QRectF() : zorva::freeKeyBox(m, g, shown, corner);
        if (box.isEmpty()) {
            const QSizeF size = zorva::keySize(g, shown);
            const double x = keyBeside ? keyLeft : m.xw(1) - size.width();
            const double y
                = corner == zorva::KeyCorner::BottomRight ? m.yh(1) - size.height() : m.yh(0);
            box = QRectF(QPointF(x, y), size);
            if (!keyBeside) {
                g.setForeColor(Qt::white);
                g.fillRect(box.x() - 1.0, box.y() - 1.0, box.width() + 2.0, box.height() + 2.0);
            }
        }
        zorva::drawKey(g, shown, box.x(), box.y());
        g.setForeColor(kNearBlack);
    }
    m.canvaswidth = canvaswidth;
}

} // namespace solubility
