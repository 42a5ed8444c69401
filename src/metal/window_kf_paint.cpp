// What the metal-ligand formation constants window draws itself (the Kf
// captions with subscripts, the data note and the phi note), and the refresh
// step that precedes each repaint (the chosen-ligand caption and the series
// navigator).

#include "metal/window_kf.h"

#include "plot/data_note.h"
#include "shell/graphics.h"
#include "shell/platform.h"
#include "shell/shared_state.h"

#include <QLabel>
#include <QPainter>

void WindowKf::refresh()
{
    Module1.trackmessage(QStringLiteral("WindowKf.Paint"));
    const Integer s = Module1.no2;
    const bool pL = Module1.pLog(s) == 1;
    if (!pL) {
        StaticText14->setText(QStringLiteral("Chosen [L]"));
    } else if (Module1.iDavies(s) == 1) {
        StaticText14->setText(QStringLiteral("Chosen -log[L]"));
    } else {
        StaticText14->setText(QStringLiteral("Chosen pL"));
    }
    overlay();
}

void WindowKf::paintForm(QPainter &painter)
{
    Graphics g(painter, formSize().width(), formSize().height());
    const bool dark = platform().darkMode();
    g.setForeColor(dark ? QColor(255, 255, 255) : palette().color(QPalette::WindowText));

    const Integer s = Module1.no2;
    Module1.label(g, QStringLiteral("Kf"), 6, QString(), 0, Module1.Kflog(s));

    drawDataNote(g, Module1.name(1), 165.0, formSize().height());
    if (kfLayout(Module1.itype) == KfLayout::Titration
        || kfLayout(Module1.itype) == KfLayout::StackedTitration) {
        if (Module1.imL == 0) {
            Module1.subscript(g, Module1.symbol_phi + QStringLiteral(" is fraction titrated"),
                              20.0f, static_cast<Single>(459 + g.textHeight()));
        }
    }
}
