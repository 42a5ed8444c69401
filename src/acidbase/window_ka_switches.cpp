// The option switches of the acid dissociation constants window and its three
// mirrored fields (chosen pH, total concentration, ionic strength).
//
// Each handler runs whenever its control changes, by the user or by code;
// what it does besides processing it does even while Module1.doprocess is
// False (code filling the form). The mirrored fields only copy their text
// into the open companion windows and never test Module1.doprocess; the
// ionic strength goes to every open window that holds it, unless the
// strength is one that is refused (it is stored by Apply). The fraction
// table, which recomputes as they are typed, gets every chosen pH, refused
// or not, so that it never keeps what a part of the text gave.

#include "acidbase/window_ka.h"

#include "plot/strength_fields.h"
#include "shell/core/plot_types.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

void WindowKa::RadioButton1_Action()
{
    const bool distribution = RadioButton1[0]->isChecked();
    Module1.ab(Module1.no2) = distribution ? -1 : 1;
    // A Solve pH or alpha type turns to the code of its pair that draws in the
    // chosen style; Solve alpha shows the total acid with the Log C style only.
    const KaLayout layout = kaLayout(Module1.itype);
    if (layout == KaLayout::SolvePH || layout == KaLayout::SolveAlpha) {
        const Integer to = zorva::solvePairCode(Module1.itype,
                                                distribution ? zorva::PlotStyle::Distribution
                                                             : zorva::PlotStyle::LogConc);
        if (to != Module1.itype) {
            Module1.itype = to;
            if (layout == KaLayout::SolveAlpha) {
                StaticText1->setVisible(!distribution);
                EditField1->setVisible(!distribution);
            }
        }
    }
    if (Module1.doprocess) {
        process();
    }
}

void WindowKa::CheckboxKw_Action()
{
    Module1.iKw = CheckboxKw->isChecked() ? 1 : 0;
    if (Module1.doprocess) {
        Window1::get()->invalidate();
    }
}

void WindowKa::Checkboxf_Action()
{
    if (!Module1.doprocess) {
        return;
    }
    Module1.iDavies(Module1.no2) = Checkboxf->isChecked() ? 1 : 0;
    wDavies(Module1.no2);
    process();
}

void WindowKa::CheckboxLogK_Action()
{
    const Integer s = Module1.no2;
    const QString kw = EditFieldKw->text();
    // Only a Kw text that holds a number whose conversion is finite is
    // converted; "0", a negative number or garbage stays as typed.
    if (CheckboxLogK->isChecked()) {
        Module1.Kalog(s) = 1;
        StaticText8->setText(QStringLiteral("Log K values (leave blank if no value)"));
        const double v = fieldValue(kw);
        if (!kw.isEmpty() && startsWithNumber(kw) && v > 0.0) {
            const auto logKw = static_cast<Single>(std::log(v) / std::log(10.0));
            if (std::isfinite(logKw)) {
                EditFieldKw->setText(Str(logKw));
            }
        }
    } else {
        Module1.Kalog(s) = 0;
        StaticText8->setText(
            QStringLiteral("K values (may use E notation, leave blank if no value)"));
        const double Kw = std::pow(10.0, fieldValue(kw));
        if (!kw.isEmpty() && startsWithNumber(kw) && std::isfinite(Kw) && Kw > 0.0) {
            EditFieldKw->setText(Str(Kw));
        }
    }
    if (Module1.doprocess) {
        process();
    } else {
        invalidateWindow();
    }
}

void WindowKa::CheckboxBuffer_Action()
{
    const bool on = CheckboxBuffer->isChecked();
    Module1.ibuffercap = on ? 1 : 0;
    if (kaLayout(Module1.itype) == KaLayout::Distribution) {
        StaticText1->setVisible(on);
        EditField1->setVisible(on);
    }
    if (Module1.doprocess) {
        process();
    }
}

void WindowKa::CheckboxmL_Action()
{
    const bool on = CheckboxmL->isChecked();
    Module1.imL = on ? 1 : 0;
    StaticText15->setVisible(on);
    EditField12->setVisible(on);
    if (Module1.doprocess) {
        process();
    }
}

void WindowKa::EditField11_TextChange()
{
    // The table recomputes as this is typed: it gets a refused text too, so
    // that it drops what an earlier part of the text gave and names it. Each
    // text typed here is applied to what was in use before the typing began.
    const TypingRun::Step typed = TypingRun::step(EditField11);
    if (Module1.windowAlphaisopen && zorva::isAcidBase(Module1.itype)) {
        mirrorText(
            controlOf<QLineEdit>(QStringLiteral("WindowAlpha"), QStringLiteral("EditField3")),
            EditField11->text());
    }
}

void WindowKa::EditField1_TextChange()
{
    // The table follows the total as it is typed (TypingRun, as above).
    const TypingRun::Step typed = TypingRun::step(EditField1);
    if (Module1.windowAlphaisopen) {
        mirrorText(
            controlOf<QLineEdit>(QStringLiteral("WindowAlpha"), QStringLiteral("EditField4")),
            EditField1->text());
    }
}

void WindowKa::EditField13_TextChange()
{
    // Typed here, a text refused at its end leaves in use what was in use
    // before the typing began, and the other strength fields as they were.
    strengthTyped(EditField13, objectName());
}
