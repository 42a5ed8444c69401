// What the fraction table draws itself (the fraction symbols and species
// formulas of the rows, with subscripts and charges) and the refresh step
// that precedes each repaint (window title, captions and the visibility of
// the lower fields by mode and activity flag).

#include "acidbase/window_alpha.h"

#include "shell/core/plot_types.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/platform.h"
#include "shell/shared_state.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

void setShown(std::initializer_list<QWidget *> widgets, bool on)
{
    for (QWidget *w : widgets) {
        w->setVisible(on);
    }
}

} // namespace

void WindowAlpha::refresh()
{
    Module1.trackmessage(QStringLiteral("WindowAlpha.Paint"));
    const Integer s = Module1.no2;
    const Integer t = Module1.itype;
    const bool corrected = Module1.iDavies(s) == 1;
    if (zorva::isSolveAlpha(t)) {
        // The activity pH row (EditField8) is written by process with the
        // coefficients of this series; here it is only shown or hidden.
        if (corrected) {
            StaticText3->setText(QStringLiteral("Chosen ") + Module1.symbol_minus
                                 + QStringLiteral("log[H+]"));
            StaticText8->setText(QStringLiteral("pH"));
        } else {
            StaticText3->setText(QStringLiteral("Chosen pH"));
        }
        // The caption with its raised "+" is drawn by the paint in the
        // label's place, as the acid-base window draws its own; the label
        // keeps the text for the keep record.
        StaticText3->setVisible(!corrected);
        setShown({Editfield10, StaticText10, Label3, EditField8, StaticText8}, corrected);
    } else if (zorva::isSolveDelta(t)) {
        setWindowTitle(QStringLiteral("Metal Ligand Formation"));
        StaticText3->setText(corrected ? QStringLiteral("Chosen ") + Module1.symbol_minus
                                     + QStringLiteral("log[L]")
                                       : QStringLiteral("Chosen pL"));
        setShown({Editfield10, StaticText10, Label3}, corrected);
        StaticText3->show();
        StaticText4->setText(QStringLiteral("Total M, mol/L"));
        StaticText5->setText(QStringLiteral("Formation Function, Fo"));
        StaticText6->setText(QStringLiteral("Ligands gained"));
        StaticText8->setText(QStringLiteral("Uncomplexed L"));
        setShown({StaticText7, EditField7, StaticText8, EditField8, StaticText9, EditField9}, true);
    }
}

float WindowAlpha::clearOfFields(const Graphics &g, const QString &formula, double x) const
{
    // Its plain width is where the typesetter ends it (each piece at the
    // plain width of the text before it); 7 pixels stay free before the
    // field, as between a fraction symbol and the field right of it, so
    // that the closing bracket stands clear of the field's frame.
    const double end = static_cast<double>(EditField2[0]->x()) - 7.0;
    return static_cast<float>(std::min(x, end - g.stringWidth(formula)));
}

void WindowAlpha::paintForm(QPainter &painter)
{
    const Integer t = Module1.itype;
    if (!zorva::isSolveAlpha(t) && !zorva::isSolveDelta(t)) {
        return;
    }
    Graphics g(painter, formSize().width(), formSize().height());
    g.setForeColor(platform().darkMode() ? QColor(255, 255, 255)
                                         : palette().color(QPalette::WindowText));

    const Integer s = Module1.no2;
    const Integer n = std::clamp<Integer>(Module1.nK(s), 0, 6);
    // Baselines: row 0 at the whole text height below the top of its fields.
    const auto baseline = [&g](Integer row) {
        return static_cast<Single>(std::floor(g.textHeight()) + 77.0 + 30.0 * row);
    };

    if (zorva::isSolveAlpha(t)) {
        if (!shown(StaticText3)) {
            // On the label's own baseline.
            const QFontMetrics label(StaticText3->font());
            Module1.subscript(g, StaticText3->text(), static_cast<Single>(StaticText3->x()),
                              static_cast<Single>(StaticText3->y() + label.ascent()));
        }
        // Row k: the species that has lost k protons, composed by processing.
        for (Integer k = 0; k <= n; ++k) {
            const QString formula = rowLabels(static_cast<int>(k)).concentration;
            Module1.subscript(g, formula, clearOfFields(g, formula, 178.0), baseline(k));
        }
        for (Integer k = 0; k <= n; ++k) {
            Module1.subscript(g, Module1.symbol_alpha + Str(k), 27.0f, baseline(k));
        }
        return;
    }

    const bool buffer = Module1.F0prime(s) > 1.0;
    for (Integer j = 0; j <= n; ++j) {
        const QString formula = rowLabels(static_cast<int>(j)).concentration;
        Module1.subscript(g, formula, clearOfFields(g, formula, 190.0), baseline(j));
    }
    if (buffer) {
        // Wider than the gap between the two fields of its row: a pixel or
        // two smaller, so that neither field covers a bracket.
        const QString formula = QStringLiteral("[MBuffer]");
        const double gap = EditField2[0]->x() - EditField1[0]->geometry().right() - 7.0;
        const double size = g.textSize();
        while (g.textSize() > 8.0 && g.stringWidth(formula) > gap) {
            g.setTextSize(g.textSize() - 1.0);
        }
        const double x = 190.0 - g.stringWidth(QStringLiteral("fer]"));
        Module1.subscript(g, formula, clearOfFields(g, formula, x), baseline(n + 1));
        g.setTextSize(size);
    }
    for (Integer i = 0; i <= n; ++i) {
        Module1.subscript(g, Module1.symbol_delta + Str(i), 27.0f, baseline(i));
    }
    if (buffer) {
        Module1.subscript(g, Module1.symbol_delta, 27.0f, baseline(n + 1));
    }
}
