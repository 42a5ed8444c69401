// The buttons and switches of the solubility constant window, its example
// and clear commands.
//
// Each switch handler runs whenever its box changes, by the user or by code;
// it always sets its flag and captions and processes only while
// Module1.doprocess is True. The "Log K" box is part of the form: store()
// takes the series' log flag with the form, so a refused Apply leaves it as
// the last taken form gave it. It converts no text: the next store reads
// the constant field under the new setting.

#include "solubility/window_ks.h"

#include "shell/core/plot_types.h"
#include "shell/processing.h"
#include "shell/shared_state.h"
#include "shell/window_table.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The built-in examples: silver ion titrated with chloride, and the stacked
// titrations of silver ion with iodide. The constant is given as typed in
// either entry; the stacked plot sets its own molarities, so its example
// leaves the (hidden) molarity fields alone.
struct Example
{
    const char *analyte; // nullptr: left as it is
    const char *titrant;
    const char *logKs;
    const char *plainKs;
    const char *note;
};

constexpr Example titration
    = {"0.1", "0.1", "-9.7", "1.8e-10", "0.1 M Ag+ titrated with 0.1 M Cl-"};
constexpr Example stackedTitration = {nullptr, nullptr, "-16.08", "8.3e-17", "Ag+ with I-"};

} // namespace

void WindowKs::PushButton1_Action()
{
    close();
}

void WindowKs::PushButton2_Action()
{
    stepSeries(-1);
}

void WindowKs::PushButton3_Action()
{
    stepSeries(+1);
}

void WindowKs::PushButton4_Action()
{
    process();
}

void WindowKs::BevelButtonHelp_Action()
{
    showWindow(WindowId::Message);
}

void WindowKs::BevelButtonKeep_Action()
{
    // The record shows the applied state; a cancelled dialog writes nothing.
    process();
    Module1.textfile(Module1.itype);
}

void WindowKs::BevelButtonExample_Action()
{
    {
        const ProcessingSuspended suspended;
        // The volume is filled also while its row is hidden.
        EditField12->setText(QStringLiteral("50"));
        const Example &e = zorva::isStackedTitration(Module1.itype) ? stackedTitration : titration;
        if (e.analyte != nullptr) {
            EditField1->setText(QString::fromLatin1(e.analyte));
            EditField8->setText(QString::fromLatin1(e.titrant));
        }
        EditField2->setText(QString::fromLatin1(CheckboxLogK->isChecked() ? e.logKs : e.plainKs));
        Module1.name(4) = QString::fromLatin1(e.note);
        Module1.mytitle(4) = Module1.name(4);
        // The titrant box stays as it is.
        CheckboxAnalyte->setChecked(true);
    }
    process();
}

void WindowKs::BevelButtonClear_Action()
{
    // The switches and their flags stay.
    {
        const ProcessingSuspended suspended;
        EditField1->clear();
        EditField2->clear();
        EditField8->clear();
        EditField12->clear();
        Module1.name(4).clear();
        Module1.mytitle(4).clear();
    }
    process();
    // The emptied form is nobody's input: a form refused after it draws and
    // answers nothing until one is taken.
    Module1.formTaken(Module1.no2) = 0;
}

void WindowKs::CheckboxLogK_Action()
{
    const bool logK = CheckboxLogK->isChecked();
    StaticText8->setText(logK ? QStringLiteral("Log K values")
                              : QStringLiteral("K values (may use E notation)"));
    StaticText2->setText(logK ? QStringLiteral("Log K") : QStringLiteral("K"));
    if (Module1.doprocess) {
        process();
    } else {
        invalidateWindow();
    }
}

void WindowKs::CheckboxmL_Action()
{
    const bool mL = CheckboxmL->isChecked();
    Module1.imL = mL ? 1 : 0;
    StaticText15->setVisible(mL);
    EditField12->setVisible(mL);
    if (Module1.doprocess) {
        process();
    }
}

void WindowKs::CheckboxAnalyte_Action()
{
    Module1.ianalyte = CheckboxAnalyte->isChecked() ? 1 : 0;
    if (Module1.doprocess) {
        process();
    }
}

void WindowKs::CheckboxTitrant_Action()
{
    Module1.ititrant = CheckboxTitrant->isChecked() ? 1 : 0;
    if (Module1.doprocess) {
        process();
    }
}
