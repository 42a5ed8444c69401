// What the redox titration window draws itself: in each half-reaction row
// the oxidised species (ending at x 49) and the reduced species (from x 210),
// typeset, "e-", "H+" and "H2O" beside their fields and the equilibrium
// arrows between the two sides; an arrow in each gap between neighbouring
// species fields; the phi note while the axis is the fraction titrated; and
// the data-set name along the bottom. The species are taken from the fields
// as they stand. The series navigator is the refresh step before each
// repaint; the paint only draws.

#include "redox/window_r.h"

#include "plot/data_note.h"
#include "shell/core/plot_types.h"
#include "shell/graphics.h"
#include "shell/platform.h"
#include "shell/shared_state.h"

#include "redox/equilibrium_arrows.h"
#include <QLineEdit>

#include <QPainter>

namespace {

// Window pixels. Rows stand 35 apart; the reductant rows' baselines are
// 42 + 35 j below the text height, the oxidant rows' 220 + 35 j.
constexpr int rowStep = 35;
constexpr double reductantBase = 42.0;
constexpr double oxidantBase = 220.0;
constexpr double oxidisedRight = 49.0;
constexpr double electronX = 97.0;
constexpr double protonX = 164.0;
constexpr double reducedX = 210.0;
constexpr double waterX = 312.0;
// The equilibrium arrows centre on 52 + 35 j (reductant), 230 + 35 j
// (oxidant).
constexpr int reductantArrows = 52;
constexpr int oxidantArrows = 230;
// Arrows between the species fields: in each gap, at the fields' middles.
constexpr int gapArrowX[] = {237, 310, 383};
constexpr int gapArrowY[] = {27, 206};
constexpr double phiX = 10.0;
constexpr double phiBase = 399.0;
constexpr double nameX = 258.0;
constexpr int arrowLength = 12;
constexpr int barb = 4;

} // namespace

void WindowR::refresh()
{
    Module1.trackmessage(QStringLiteral("WindowR.Paint"));
    overlay();
}

void WindowR::drawForm(Graphics &g) const
{
    const double h = g.textHeight();
    const auto text = [&](const QString &t, double x, double y) {
        Module1.subscript(g, t, static_cast<Single>(x), static_cast<Single>(y));
    };
    // The oxidised species ends at x 49 as typed (a leading ":" included).
    const auto oxidised
        = [&](const QString &t, double y) { text(t, oxidisedRight - g.stringWidth(t), y); };
    const auto fixedParts = [&](double y) {
        text(QStringLiteral("e-"), electronX, y);
        text(QStringLiteral("H+"), protonX, y);
        text(QStringLiteral("H2O"), waterX, y);
    };

    // Reductant rows: row i joins species i+1 to species i.
    const int r = static_cast<int>(h + reductantBase);
    for (int i = 1; i <= 3; ++i) {
        const double y = r + rowStep * i;
        const QString upper = EditField1[i + 1]->text();
        oxidised(upper, y);
        fixedParts(y);
        if (!upper.isEmpty() || i == 1) {
            text(EditField1[i]->text(), reducedX, y);
        }
    }

    // Oxidant rows: from the two lowest states typed upward, the last
    // non-empty oxidant field deciding; fields 5..8 run from the highest
    // state down.
    const int o = static_cast<int>(h + oxidantBase);
    for (int j = 1; j <= 3; ++j) {
        fixedParts(o + rowStep * j);
    }
    int last = firstOxidant;
    for (int i = species; i > firstOxidant; --i) {
        if (!EditField1[i]->text().isEmpty()) {
            last = i;
            break;
        }
    }
    if (last == firstOxidant) {
        oxidised(EditField1[firstOxidant]->text(), o + rowStep);
    } else {
        for (int row = 1; last - row >= firstOxidant; ++row) {
            const double y = o + rowStep * row;
            oxidised(EditField1[last - row]->text(), y);
            text(EditField1[last - row + 1]->text(), reducedX, y);
        }
    }

    // A 12-pixel arrow to the right with 4-pixel barbs between neighbouring
    // species fields.
    for (const int y0 : gapArrowY) {
        for (const int x0 : gapArrowX) {
            g.drawLine(x0, y0, x0 + arrowLength, y0);
            g.drawLine(x0 + arrowLength - barb, y0 - barb, x0 + arrowLength, y0);
            g.drawLine(x0 + arrowLength - barb, y0 + barb, x0 + arrowLength, y0);
        }
    }

    // Equilibrium arrows after "H+ ".
    const int x0 = static_cast<int>(g.stringWidth(QStringLiteral("H+ ")) + protonX);
    for (const int top : {reductantArrows, oxidantArrows}) {
        for (int k = 1; k <= 3; ++k) {
            redox::drawEquilibriumArrows(g, x0, top + rowStep * k - 1);
        }
    }

    if (zorva::isRedoxTitration(Module1.itype) && Module1.imL == 0) {
        text(Module1.symbol_phi + QStringLiteral(" is fraction titrated"), phiX, h + phiBase);
    }

    drawDataNote(g, Module1.name(3), nameX, formSize().height());
}

void WindowR::paintForm(QPainter &painter)
{
    Graphics g(painter, formSize().width(), formSize().height());
    const bool dark = platform().darkMode();
    g.setForeColor(dark ? QColor(255, 255, 255) : palette().color(QPalette::WindowText));
    drawForm(g);
}
