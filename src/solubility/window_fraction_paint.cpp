// What the species table draws itself (the row labels "[species]" with
// subscripts and charges) and the refresh step that precedes each repaint
// (title, captions, the ionic-strength field and the plot marker).

#include "solubility/window_fraction.h"

#include "shell/graphics.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "solubility/fraction_companions.h"
#include "solubility/master_series.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <cmath>

void WindowFraction::refresh()
{
    Module1.trackmessage(QStringLiteral("WindowFraction.Paint"));
    const Integer s = Module1.no2;
    switch (fractionMode(Module1.itype)) {
    case FractionMode::MasterIon: {
        // The main plot marks the chosen pX, and nothing when the field
        // holds no number or a series answers nothing.
        Module1.icursor
            = solubility::chosenPX(Module1.cursor_pos) && solubility::masterAnswers(Module1) ? 1
                                                                                             : 0;
        const bool corrected = Module1.iDavies(s) == 1;
        StaticText1->setText(QStringLiteral("Ionic strength"));
        StaticText1->setVisible(corrected);
        EditField1->setVisible(corrected);
        break;
    }
    case FractionMode::Redox:
        // The main plot marks the chosen E, and nothing when the field holds
        // no number.
        Module1.icursor = fractionCompanions().holdsPotential
                && fractionCompanions().holdsPotential(Module1.cursor_pos)
            ? 1
            : 0;
        StaticText1->setText(QStringLiteral("Chosen pH"));
        StaticText1->show();
        EditField1->show();
        break;
    case FractionMode::None:
        break;
    }
    StaticText3->setText(fractionCaption(Module1));
    setWindowTitle(fractionTitle(Module1.itype));
}

void WindowFraction::paintForm(QPainter &painter)
{
    const std::vector<QString> labels = fractionRowLabels(Module1);
    if (labels.empty()) {
        return;
    }
    Graphics g(painter, formSize().width(), formSize().height());
    g.setForeColor(platform().darkMode() ? QColor(255, 255, 255)
                                         : palette().color(QPalette::WindowText));
    // Row r on the baseline of its field's text, 30 pixels apart; the
    // species fractions stand a little further right and lower.
    const bool redoxRows = fractionMode(Module1.itype) == FractionMode::Redox;
    const Single x = redoxRows ? 15.0f : 10.0f;
    const double y0 = std::floor(g.textHeight() + (redoxRows ? 77.0 : 76.0));
    for (std::size_t r = 0; r < labels.size(); ++r) {
        Module1.subscript(g, QStringLiteral("[") + labels[r] + QStringLiteral("]"), x,
                          static_cast<Single>(y0 + 30.0 * static_cast<double>(r)));
    }
}
