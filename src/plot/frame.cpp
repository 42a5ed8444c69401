// Module1.xw and Module1.yh: frame coordinates to pixels of the current surface,
// from the frame variables of the shared state; the clip of the curves to that
// frame.

#include "plot/frame.h"

#include "plot/core/curves.h"
#include "plot/core/frame.h"
#include "shell/graphics.h"
#include "shell/platform.h"
#include "shell/shared_state.h"

#include <algorithm>

zorva::PlotFrame zorva::plotFrameOf(const SharedState &m)
{
    return {m.canvaswidth, m.canvasheight, m.bord, m.ibord, m.ybord, m.x0, m.y0};
}

Single SharedState::xw(Single u)
{
    return zorva::plotFrameOf(*this).x(u);
}

Single SharedState::yh(Single v)
{
    return zorva::plotFrameOf(*this).y(v);
}

namespace zorva {

void clipCurvesTo(const SharedState &m, Graphics &g, const QRectF &frame)
{
    // The axes draw the frame line at half the curve pen (a hairline below one
    // pixel); a curve may reach under that line, never beyond it.
    const double half = std::max(0.5, static_cast<double>(m.linethickness) * m.pf * 0.25);
    g.setCurveClip(frame.normalized().adjusted(-half, -half, half, half));
}

void clipCurvesToFrame(SharedState &m, Graphics &g)
{
    clipCurvesTo(m, g, QRectF(QPointF(m.xw(0.0f), m.yh(0.0f)), QPointF(m.xw(1.0f), m.yh(1.0f))));
}

int enterPlot(SharedState &m, Graphics &g, const QString &routine)
{
    if (m.track) {
        postMessage(QStringLiteral("Preferences/track is on.") + m.CR + m.CR + routine);
    }
    g.setPenSize(static_cast<double>(m.linethickness) * m.pf);
    g.setTextSize(static_cast<double>(m.textfontsize));
    m.maxy = 0.0f;
    m.minx = 0.0f;
    m.w0 = m.canvaswidth;
    m.h0 = m.canvasheight;
    m.davies(m.no);
    return gridDensity(m.ires);
}

} // namespace zorva
