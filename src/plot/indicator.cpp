// Module1.indicator: the transition range of a visual indicator as a pale
// yellow band across the titration frame, one p unit (or 0.05916 V for the
// redox titrations) either side of the value typed in the indicator window.
// The titration routines call it before their curves and axes, which then lie
// over the band.

#include "plot/core/fractions.h"
#include "plot/graphics.h"
#include "shell/shared_state.h"
#include "shell/window_table.h"

#include <QColor>
#include <QTimer>
#include <cmath>

void SharedState::indicator(Graphics &g)
{
    g.setPenSize(1.0);
    g.setForeColor(QColor(255, 255, 150));
    const Single w = (itype == 33 || itype == 34) ? static_cast<Single>(zorva::kNernstSlope) : 1.0f;
    const Single R = maxy - miny;
    const Single c = ndicator;
    if (R > 0.0f && std::isfinite(R) && std::isfinite(c)) {
        const Single top = (c + w - miny) / R; // band edges as fractions of the range
        const Single bottom = (c - w - miny) / R;
        const double left = xw(0.0f);
        const double upper = yh(1.0f - top);
        const double lower = yh(1.0f - bottom);
        g.fillRect(left + 1.0, upper, (xw(1.0f) - left) - 1.0,
                   (yh(top) - static_cast<double>(yh(bottom))) + 1.0);
        g.setForeColor(QColor(1, 1, 1));
        g.drawLine(left, upper, xw(1.0f), upper);
        g.drawLine(left, lower, xw(1.0f), lower);
    }
    g.setForeColor(QColor(1, 1, 1));
    g.setPenSize(static_cast<double>(linethickness) * pf);
    // The window is shown after the paint: a paint only paints.
    QTimer::singleShot(0, [] { showWindow(WindowId::Indicator); });
}
