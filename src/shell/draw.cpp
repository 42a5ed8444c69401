#include "shell/draw.h"

#include "plot/graphics.h"
#include "shell/shared_state.h"
#include "shell/window1.h"

QString startText()
{
    const QString &CR = Module1.CR;
    return QStringLiteral("Choose a plot type from the Plot menu,") + CR
           + QStringLiteral("or a solve type from the Solve menu.") + CR + CR
           + QStringLiteral("Use Run or Overlay to repeat the same type.");
}

void drawPlot(Graphics &g, qint64 code)
{
    g.setTextSize(static_cast<double>(Module1.textfontsize));
    g.setForeColor(QColor(255, 255, 255));
    g.fillRect(0, 0, static_cast<double>(Module1.canvaswidth),
               static_cast<double>(Module1.canvasheight));
    g.setForeColor(QColor(1, 1, 1));

    if (code == 0 || code == 29 || code == 30) {
        g.drawString(startText(), 10, 20);
    } else if (code <= 10 && code > 0) {
        Module1.display(g);
    } else if (code <= 19 && code > 0) {
        Module1.display10(g);
    } else if (code <= 29 && code > 0) {
        Module1.display20(g);
    } else if (code <= 39 && code > 0) {
        Module1.display30(g);
    } else if (code <= 59 && code > 0) {
        Window1::get()->display40(g);
    }
    // 60 and above: the blank canvas stays white. Negative codes are never set.
}
