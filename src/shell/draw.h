#pragma once

// The one drawing entry point: draws what plot type code `code` shows on any
// surface (the main window's canvas, a saved picture, a printed page) whose size
// is Module1.canvaswidth x Module1.canvasheight, at scale Module1.pf. A
// definitions page is scrolled by pageScroll, the main window's scroll bar
// (none: drawn from its top).

#include "shell/core/plot_types.h"

#include <QString>
#include <QtGlobal>

class Graphics;
class QScrollBar;

void drawPlot(Graphics &g, qint64 code, QScrollBar *pageScroll = nullptr);

// True while drawPlot runs: a message box asked for then waits until the
// drawing is done (postMessage) instead of opening inside a paint.
bool drawingNow();

// The routine that draws a plot type code, from the plot type table.
using PlotRoutine = zorva::PlotRoutine;
PlotRoutine plotRoutineFor(qint64 code);

// The text shown before any plot type is chosen.
QString startText();
