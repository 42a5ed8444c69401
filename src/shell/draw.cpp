// The one drawing entry point: the current plot, page or start text on any painter.

#include "shell/draw.h"

#include "shell/definitions.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"

QString startText()
{
    const QString &CR = Module1.CR;
    return QStringLiteral("Choose a plot type from the Plot menu,") + CR
        + QStringLiteral("or a solve type from the Solve menu.") + CR + CR
        + QStringLiteral("Use Run or Overlay to repeat the same type.");
}

PlotRoutine plotRoutineFor(qint64 code)
{
    return zorva::plotType(code).routine;
}

namespace {
int drawingDepth = 0;
} // namespace

bool drawingNow()
{
    return drawingDepth > 0;
}

void drawPlot(Graphics &g, qint64 code, QScrollBar *pageScroll)
{
    struct Depth
    {
        Depth() { ++drawingDepth; }
        ~Depth() { --drawingDepth; }
        Depth(const Depth &) = delete;
        Depth &operator=(const Depth &) = delete;
    } depth;
    g.setTextSize(static_cast<double>(Module1.textfontsize));
    g.setForeColor(QColor(255, 255, 255));
    g.fillRect(0, 0, static_cast<double>(Module1.canvaswidth),
               static_cast<double>(Module1.canvasheight));
    g.setForeColor(kNearBlack);

    const PlotRoutine routine = plotRoutineFor(code);
    if (routine != PlotRoutine::Display40) {
        // A definitions page is no longer shown: its picture (13 MB for the
        // longest page) need not stay in memory.
        forgetDefinitionsPicture();
    }
    switch (routine) {
    case PlotRoutine::StartText:
        g.drawString(startText(), 10, 20);
        break;
    case PlotRoutine::Display:
        Module1.display(g);
        break;
    case PlotRoutine::Display10:
        Module1.display10(g);
        break;
    case PlotRoutine::Display20:
        Module1.display20(g);
        break;
    case PlotRoutine::Display30:
        Module1.display30(g);
        break;
    case PlotRoutine::Display40:
        display40(g, pageScroll);
        break;
    case PlotRoutine::Blank:
        // The blank canvas (60 and above) stays white.
        break;
    }
}
