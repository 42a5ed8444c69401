// The option switches of the metal-ligand formation constants window and its
// mirrored fields (total metal, ionic strength).
//
// Each handler runs whenever its control changes, by the user or by code;
// what it does besides processing it does even while Module1.doprocess is
// False (code filling the form), except the "f" switch, which then does
// nothing at all. No switch converts a typed text: the constants and the
// chosen pL or [L] keep their texts, and the next store reads them under the
// new setting. The mirrored fields only copy their text into the open
// companion windows and never test Module1.doprocess.

#include "metal/window_kf.h"

#include "plot/strength_fields.h"
#include "shell/core/plot_types.h"
#include "shell/form_store.h"
#include "shell/shared_state.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

void WindowKf::CheckboxLogK_Action()
{
    if (CheckboxLogK->isChecked()) {
        Module1.Kflog(Module1.no2) = 1;
        StaticText8->setText(QStringLiteral("Log K values (leave blank if no value)"));
    } else {
        Module1.Kflog(Module1.no2) = 0;
        StaticText8->setText(
            QStringLiteral("K values (may use E notation, leave blank if no value)"));
    }
    // Suspended: the drawn constant captions still follow the flag.
    if (Module1.doprocess) {
        process();
    } else {
        invalidateWindow();
    }
}

void WindowKf::CheckboxpL_Action()
{
    Module1.pLog(Module1.no2) = CheckboxpL->isChecked() ? 1 : 0;
    // Suspended: the drawn chosen-value caption still follows the flag.
    if (Module1.doprocess) {
        process();
    } else {
        invalidateWindow();
    }
}

void WindowKf::CheckboxmL_Action()
{
    // One flag for every titration window, not a value of the series.
    const bool on = CheckboxmL->isChecked();
    Module1.imL = on ? 1 : 0;
    StaticText13->setVisible(on);
    EditField12->setVisible(on);
    if (Module1.doprocess) {
        process();
    }
}

void WindowKf::Checkboxf_Action()
{
    if (!Module1.doprocess) {
        return;
    }
    Module1.iDavies(Module1.no2) = Checkboxf->isChecked() ? 1 : 0;
    wDavies(Module1.no2);
    process();
}

void WindowKf::RadioButton1_Action()
{
    const bool distribution = RadioButton1[0]->isChecked();
    // The radios are shown only in the Solve types, whose overlay set is the
    // one series: the last series is the shown one there.
    Module1.ab(Module1.no) = distribution ? -1 : 1;
    // A Solve type turns to the code of its pair that draws in the chosen
    // style; Solve delta shows the total metal with the Log C style only.
    const KfLayout layout = kfLayout(Module1.itype);
    if (layout == KfLayout::SolveLigand || layout == KfLayout::SolveDelta) {
        const Integer to = zorva::solvePairCode(Module1.itype,
                                                distribution ? zorva::PlotStyle::Distribution
                                                             : zorva::PlotStyle::LogConc);
        if (to != Module1.itype) {
            Module1.itype = to;
            if (layout == KfLayout::SolveDelta) {
                StaticText1->setVisible(!distribution);
                EditField1->setVisible(!distribution);
            }
        }
    }
    if (Module1.doprocess) {
        process();
    }
}

void WindowKf::EditField1_TextChange()
{
    // The delta table follows the total as it is typed: each text typed here
    // is applied to what was in use before the typing began (TypingRun).
    const TypingRun::Step typed = TypingRun::step(EditField1);
    if (Module1.windowAlphaisopen) {
        mirrorText(
            controlOf<QLineEdit>(QStringLiteral("WindowAlpha"), QStringLiteral("EditField4")),
            EditField1->text());
    }
}

void WindowKf::EditField13_TextChange()
{
    // A chosen pL or [L] reaches the series and the other windows only when
    // the form is processed.
}

void WindowKf::EditField16_TextChange()
{
    // Typed here, a text refused at its end leaves in use what was in use
    // before the typing began, and the other strength fields as they were.
    strengthTyped(EditField16, objectName());
}
