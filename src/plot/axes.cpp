// Module1.axes: the plot frame, the plot type number of the "Type" option, the
// x-axis title (in its activity form when corrections are on) and the x ticks
// with their labels; then the y axis through Module1.axes2.

#include "plot/core/frame.h"
#include "plot/core/ticks.h"
#include "shell/core/plot_types.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"

#include <QColor>
#include <QRectF>
#include <algorithm>

namespace {

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void SharedState::axes(Graphics &g, QString xtitle, QString ytitle, Single xmin, Single xmax,
                       Single ymin, Single ymax, QString title3)
{
    trackmessage(QStringLiteral("Module1.axes") + CR + xtitle + CR + ytitle + CR + Str(xmin)
                 + QStringLiteral(", ") + Str(xmax) + QStringLiteral(", ") + Str(ymin)
                 + QStringLiteral(", ") + Str(ymax) + CR + title3);

    g.clearCurveClip();
    const double tl = static_cast<double>(zorva::tickLength(pf));
    g.setForeColor(kNearBlack);
    g.setPenSize(static_cast<double>(linethickness) * pf * 0.5);

    // Frame: left, bottom, right, top.
    g.drawLine(xw(0), yh(0), xw(0), yh(1));
    g.drawLine(xw(0), yh(1), xw(1), yh(1));
    g.drawLine(xw(1), yh(1), xw(1), yh(0));
    g.drawLine(xw(1), yh(0), xw(0), yh(0));

    if (btype) {
        // Half a text size in and a text size down, but never nearer than 3
        // pixels to the edge of a small surface.
        const QString type = Str(itype);
        const QRectF ink = g.inkBounds(type);
        g.drawString(type, std::max(static_cast<double>(textfontsize) * 0.5, 3.0 - ink.left()),
                     std::max(static_cast<double>(textfontsize), 3.0 - ink.top()));
    }

    // X title, centred under the frame near the bottom of the surface.
    if (sameText(xtitle, symbol_phi)) {
        g.drawString(xtitle, xw(0.5f) - g.stringWidth(xtitle) * 0.5,
                     static_cast<double>(canvasheight) - g.textHeight() * 0.5);
    } else {
        // With activity corrections in any series the p title becomes -log of
        // the activity, with the same minus sign as the pH form. The master ion of the shown series
        // gives the name of the p title of the master-ion plots: its formula up to the charge sign,
        // or the whole formula when it carries no sign.
        const QString &m = masterion(no2);
        const Integer c = cpos(m, QStringLiteral("+-"), 1);
        const QString ion = c > 0 ? m.left(static_cast<qsizetype>(c - 1)) : m;
        for (Integer i = 1; i <= no; ++i) {
            if (iDavies(i) != 1) {
                continue;
            }
            if (sameText(xtitle, QStringLiteral("pH"))) {
                xtitle = symbol_minus + QStringLiteral("log[H+]");
            } else if (sameText(xtitle, QStringLiteral("pL"))) {
                xtitle = QStringLiteral(":") + symbol_minus + QStringLiteral("log[L]");
            } else if (sameText(xtitle, QStringLiteral("p") + ion)) {
                xtitle = QStringLiteral(":") + symbol_minus + QStringLiteral("log[") + ion
                    + QStringLiteral("]");
            }
        }
        subscript(g, xtitle, xw(0.5f) - static_cast<Single>(g.stringWidth(xtitle) * 0.5),
                  static_cast<Single>(static_cast<double>(canvasheight) - g.textHeight() * 0.5));
    }

    // X ticks on the bottom and top edges, labelled under the frame.
    const zorva::XAxisTicks t = zorva::xAxisTicks(xmin, xmax, canvaswidth, itype);
    zorva::XLabelStyle style = zorva::XLabelStyle::Plain;
    if (sameText(xtitle.left(3), QStringLiteral("Log"))) {
        style = zorva::XLabelStyle::NegatedLog;
    } else if (zorva::plotType(itype).axes == zorva::AxisKind::Cyclic && IUPAC == 0
               && icyclic == 0) {
        style = zorva::XLabelStyle::Reversed;
    }
    const double labelY = yh(1) + g.textHeight();
    const auto tickAt = [&](Single u) {
        g.drawLine(xw(u), yh(1), xw(u), yh(1) - tl);
        g.drawLine(xw(u), yh(0), xw(u), yh(0) + tl);
    };
    // Centred on its tick, but a label too long to be centred near an end of
    // the surface (a volume of 1e7 mL) moves in to stand whole, its ink 1
    // pixel from the edge.
    const auto labelAt = [&](Single u, double value) {
        const QString label = Str(value);
        const QRectF ink = g.inkBounds(label);
        double x = xw(u) - g.stringWidth(label) * 0.5;
        x = std::min(x, static_cast<double>(g.width()) - 1.0 - ink.right());
        x = std::max(x, 1.0 - ink.left());
        g.drawString(label, x, labelY);
    };
    // Every tick stands where its value lies on xmin..xmax; where long labels
    // (volumes in the millions of mL) would run into each other, only every
    // second, fifth, tenth, ... tick is labelled, a blank apart at least.
    double widest = 0.0;
    for (std::int64_t i = 0; i < t.count; ++i) {
        widest = std::max(widest, g.stringWidth(Str(t.value(i, style))));
    }
    const double spacing = t.to > t.from ? (xw(1) - xw(0)) * t.step / (t.to - t.from) : 0.0;
    std::int64_t stride = 1;
    for (const std::int64_t next : {2, 5, 10, 20, 50, 100}) {
        if (spacing * static_cast<double>(stride) >= widest + g.stringWidth(QStringLiteral(" "))) {
            break;
        }
        stride = next;
    }
    for (std::int64_t i = 0; i < t.count; ++i) {
        const Single u = t.u(i, style);
        const bool shown = zorva::XAxisTicks::onFrame(u);
        if (shown) {
            tickAt(u);
        }
        const Single minorU = t.minorU(i, style);
        if (t.minor && zorva::XAxisTicks::onFrame(minorU)) {
            tickAt(minorU);
            if (stride == 1) {
                labelAt(minorU, t.minorValue(i, style));
            }
        }
        if (shown && i % stride == 0) {
            labelAt(u, t.value(i, style));
        }
    }

    axes2(g, xtitle, ytitle, static_cast<Single>(t.lo), static_cast<Single>(t.hi), ymin, ymax,
          title3);
}
