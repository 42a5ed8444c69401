#pragma once

// The plot frame as the curves see it: a plot routine clips its curves to the
// frame of the shared state's frame variables before it draws them; the axes
// routines lift the clip again, so that frame, ticks, labels, legends and
// titles are never cut.

#include "plot/core/frame.h"

#include <QRectF>
#include <QString>

class Graphics;
class SharedState;

namespace zorva {

// The frame of the shared state's frame variables: xw and yh map through it.
PlotFrame plotFrameOf(const SharedState &m);

// Clips what g draws next to the frame at xw(0)..xw(1), yh(0)..yh(1), out to
// the outer edge of the frame line.
void clipCurvesToFrame(SharedState &m, Graphics &g);

// The same for a frame whose corners are given in surface pixels (a diagram
// drawn turned on its side maps its frame itself).
void clipCurvesTo(const SharedState &m, Graphics &g, const QRectF &frame);

// The entry step every plot routine shares: the track note (posted, so that
// painting raises no message box itself; routine names the routine), pen size
// linethickness·pf, text size textfontsize, maxy = minx = 0, w0 and h0 from
// the canvas, the coefficients of series no. Returns the grid density n
// (points per unit of x) of the resolution ires.
int enterPlot(SharedState &m, Graphics &g, const QString &routine);

} // namespace zorva
