// What the reduction equilibria window draws itself: in each half-reaction
// row the oxidised species (ending at x 55) and the reduced species (from
// x 206), typeset, "e-", "H+" and "H2O" beside their fields, the pair of
// harpoons between the two sides, and the data-set name along the bottom.
// The species are taken from the fields as they stand. The series navigator
// is the refresh step before each repaint; the paint only draws.

#include "redox/window_e.h"

#include "plot/data_note.h"
#include "shell/graphics.h"
#include "shell/platform.h"
#include "shell/shared_state.h"

#include "redox/equilibrium_arrows.h"
#include <QLineEdit>

#include <QPainter>

namespace {

// Window pixels. Rows stand 35 apart; row j's text baseline is the text
// height + 24 + 35 j, its harpoons at 33 + 35 j and 35 + 35 j whatever the
// text height.
constexpr int rowStep = 35;
constexpr int baselineOffset = 24;
constexpr double oxidisedRight = 55.0;
constexpr double electronX = 101.0;
constexpr double protonX = 164.0;
constexpr double reducedX = 206.0;
constexpr double waterX = 312.0;
constexpr double nameX = 177.0;

} // namespace

void WindowE::refresh()
{
    Module1.trackmessage(QStringLiteral("WindowE.Paint"));
    overlay();
}

void WindowE::drawForm(Graphics &g) const
{
    const int base = static_cast<int>(g.textHeight() + baselineOffset);
    for (int i = 1; i <= rows; ++i) {
        const auto y = static_cast<Single>(base + rowStep * i);
        Module1.subscript(g, QStringLiteral("e-"), static_cast<Single>(electronX), y);
        Module1.subscript(g, QStringLiteral("H+"), static_cast<Single>(protonX), y);
        Module1.subscript(g, QStringLiteral("H2O"), static_cast<Single>(waterX), y);
        const QString oxidised = EditField1[i + 1]->text();
        if (!oxidised.isEmpty() || i == 1) {
            // Right-aligned on the text as typed (a leading ":" included).
            Module1.subscript(g, oxidised,
                              static_cast<Single>(oxidisedRight - g.stringWidth(oxidised)), y);
            Module1.subscript(g, EditField1[i]->text(), static_cast<Single>(reducedX), y);
        }
    }

    // The equilibrium sign after "H+ ".
    const int c = static_cast<int>(protonX + g.stringWidth(QStringLiteral("H+ ")));
    for (int j = 1; j <= rows; ++j) {
        redox::drawEquilibriumArrows(g, c, 33 + rowStep * j);
    }

    drawDataNote(g, Module1.name(3), nameX, formSize().height());
}

void WindowE::paintForm(QPainter &painter)
{
    Graphics g(painter, formSize().width(), formSize().height());
    const bool dark = platform().darkMode();
    g.setForeColor(dark ? QColor(255, 255, 255) : palette().color(QPalette::WindowText));
    drawForm(g);
}
