// Module1.indicator: the transition range of a visual indicator as a pale
// yellow band across the titration frame, one p unit (or 0.05916 V for the
// redox titrations) either side of the value typed in the indicator window.
// The titration routines call it before their curves and axes, which then lie
// over the band.

#include "plot/core/fractions.h"
#include "shell/core/plot_types.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"
#include "shell/window_table.h"

#include <QColor>
#include <QTimer>
#include <algorithm>
#include <cmath>

void SharedState::indicator(Graphics &g)
{
    g.setPenSize(1.0);
    g.setForeColor(QColor(255, 255, 150));
    const Single w
        = zorva::isRedoxTitration(itype) ? static_cast<Single>(zorva::kNernstSlope) : 1.0f;
    const double R = static_cast<double>(maxy) - static_cast<double>(miny);
    const double c = ndicator;
    // Band edges as fractions of the range, kept to the frame: a centre far
    // outside the range (or typed beyond any sensible value) draws nothing
    // rather than a band off the surface.
    const double top = std::clamp((c + w - miny) / R, 0.0, 1.0);
    const double bottom = std::clamp((c - w - miny) / R, 0.0, 1.0);
    if (R > 0.0 && std::isfinite(R) && std::isfinite(c) && top > bottom) {
        const double left = xw(0.0f);
        const double upper = yh(static_cast<Single>(1.0 - top));
        const double lower = yh(static_cast<Single>(1.0 - bottom));
        g.fillRect(left + 1.0, upper, (xw(1.0f) - left) - 1.0, (lower - upper) + 1.0);
        g.setForeColor(kNearBlack);
        g.drawLine(left, upper, xw(1.0f), upper);
        g.drawLine(left, lower, xw(1.0f), lower);
    }
    g.setForeColor(kNearBlack);
    g.setPenSize(static_cast<double>(linethickness) * pf);
    // The window is shown after the paint: a paint only paints.
    QTimer::singleShot(0, [] { showWindow(WindowId::Indicator); });
}
