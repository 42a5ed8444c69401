// What the acid dissociation constants window draws itself (captions with
// subscripts, the examples list, the data note, the phi note and the
// minus-log caption of the chosen or fixed pH), and the refresh step that
// precedes each repaint.

#include "acidbase/window_ka.h"

#include "shell/core/plot_types.h"
#include "shell/graphics.h"
#include "shell/platform.h"
#include "shell/shared_state.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <cmath>

void WindowKa::refresh()
{
    Module1.trackmessage(QStringLiteral("WindowKa.Paint"));
    // With activity corrections the chosen or fixed pH caption is drawn as a
    // minus-log caption in place of the label.
    const KaLayout layout = kaLayout(Module1.itype);
    if (layout == KaLayout::SolveAlpha || layout == KaLayout::LigandAcid) {
        StaticText13->setVisible(Module1.iDavies(Module1.no2) != 1);
    }
    overlay();
}

void WindowKa::paintForm(QPainter &painter)
{
    Graphics g(painter, formSize().width(), formSize().height());
    const bool dark = platform().darkMode();
    g.setForeColor(dark ? QColor(255, 255, 255) : palette().color(QPalette::WindowText));

    const Integer s = Module1.no2;
    const Integer t = Module1.itype;
    Module1.label(g, QStringLiteral("Ka"), 6, QStringLiteral("Kw"), 1, Module1.Kalog(s));

    if (shown(CheckboxKw)) {
        Module1.subscript(g, QStringLiteral("Plot K"), 100.0f, 292.0f);
        Module1.subscript(g, QStringLiteral("w"),
                          static_cast<Single>(100.0 + g.stringWidth(QStringLiteral("Plot K"))),
                          295.0f);
    }

    const int S = static_cast<int>(g.textSize());
    g.setTextSize(S - 2);
    const int h = static_cast<int>(g.textHeight()) + 1;
    const KaLayout layout = kaLayout(t);
    const bool twoCharges = layout == KaLayout::Titration || layout == KaLayout::SolvePH;
    if (twoCharges || layout == KaLayout::SolveAlpha) {
        static const char *const twoCharge[]
            = {"Examples",   "H3PO4: \\0,0",     "K2HPO4: \\0,2", "NH4Cl: \\1,-1",
               "NH3: \\1,0", "H3NCH2COO: \\1,0", "HCl: \\0,-1",   "NaOH: \\0,1"};
        static const char *const oneCharge[]
            = {"Examples", "H3PO4: \\0",     "K2HPO4: \\0", "NH4Cl: \\1",
               "NH3: \\1", "H3NCH2COO: \\1", "HCl: \\0",    "NaOH: \\0"};
        const char *const *lines = twoCharges ? twoCharge : oneCharge;
        // One pixel larger than the captions around it, and a line step of
        // 1.2 text heights: a count lowered a quarter line and a charge raised
        // a quarter line on the next line then keep about a pixel apart, and
        // the eight lines still end above the series navigator (y 438).
        const double examples = g.textSize();
        g.setTextSize(examples + 1);
        const double step = 1.2 * g.textHeight();
        const double first = 315.0 + 0.8 * g.textHeight();
        for (int n = 1; n <= 8; ++n) {
            Module1.subscript(g, QString::fromLatin1(lines[n - 1]), 214.0f,
                              static_cast<Single>(first + (n - 1) * step));
        }
        g.setTextSize(examples);
    }
    if (!Module1.name(0).isEmpty()) {
        Module1.subscript(g, Module1.name(0), 173.0f,
                          static_cast<Single>(formSize().height() - g.textHeight() / 2.0));
    }

    g.setTextSize(S + 1);
    if (layout == KaLayout::Titration) {
        if (Module1.imL == 0) {
            Module1.subscript(g, Module1.symbol_phi + QStringLiteral(" is fraction titrated"),
                              20.0f, static_cast<Single>(475 + h));
        }
    } else if ((layout == KaLayout::SolveAlpha || layout == KaLayout::LigandAcid)
               && Module1.iDavies(s) == 1) {
        const QString which
            = layout == KaLayout::SolveAlpha ? QStringLiteral("Chosen ") : QStringLiteral("Fixed ");
        Module1.subscript(g, which + Module1.symbol_minus + QStringLiteral("log[H+]"), 214.0f,
                          169.0f);
    }
    g.setTextSize(S);
}
