// The "example" and "clear" buttons of the master ion window. Both fill the
// form with processing suspended and then process it, so the new form is
// stored into the shown series and applied at once.
//
// The example is one data set for every plot type: silver chloride with a
// fixed 0.01 mol/L of potassium ion, its constants written as typed in the
// current "exponents" (log K) mode.

#include "solubility/window_k.h"

#include "shell/processing.h"
#include "shell/shared_state.h"

#include <QCheckBox>
#include <QLineEdit>
#include <array>
#include <cstddef>

namespace {

struct ExampleRow
{
    const char *weight;
    const char *species;
    const char *logK;
    const char *plainK;
    const char *n; // exponent of Cl-
};

// [S] = K [Cl-]^n: the solubility product of AgCl (n = -1), the chloro
// complexes AgCl(aq) .. AgCl4-3, and K+ at 0.01 mol/L (n = 0), left out of
// the distribution by its weight 0.
constexpr std::array<ExampleRow, 6> silverChloride = {{
    {"1", "Ag+", "-9.7", "1.8e-10", "-1"},
    {"1", "AgCl(aq)", "-6.4", "4.0e-7", "0"},
    {"1", "AgCl2-", "-4.4", "4.0e-5", "1"},
    {"1", "AgCl3-2", "-3.4", "4.0e-4", "2"},
    {"1", "AgCl4-3", "-3.7", "2.0e-4", "3"},
    {"0", "K+", "-2", ".01", "0"},
}};

} // namespace

void WindowK::BevelButtonExample_Action()
{
    {
        const ProcessingSuspended suspended;
        for (std::size_t i = 0; i < EditField1.size(); ++i) {
            for (QLineEdit *f :
                 {EditField1[i], EditField2[i], EditField3[i], EditField4[i], EditField8[i]}) {
                f->clear();
            }
        }
        EditField5->setText(QStringLiteral("Cl-"));
        EditField6->clear();
        EditField7->clear();
        Editfield9->setText(QStringLiteral("0.1"));
        EditField10->setText(QStringLiteral("2"));
        for (std::size_t i = 0; i < silverChloride.size(); ++i) {
            const ExampleRow &r = silverChloride[i];
            EditField1[i]->setText(QString::fromLatin1(r.weight));
            EditField2[i]->setText(QString::fromLatin1(r.species));
            EditField4[i]->setText(QString::fromLatin1(r.n));
        }
        const bool logMode = CheckboxExp->isChecked();
        for (std::size_t i = 0; i < silverChloride.size(); ++i) {
            const ExampleRow &r = silverChloride[i];
            EditField3[i]->setText(QString::fromLatin1(logMode ? r.logK : r.plainK));
        }
        Module1.name(2) = QStringLiteral("AgCl(s) with 0.01 M K+");
        Module1.mytitle(2) = Module1.name(2);
    }
    invalidateWindow();
    process();
}

void WindowK::BevelButtonClear_Action()
{
    // The master ion, the ionic strength, the switches and the other series
    // stay.
    {
        const ProcessingSuspended suspended;
        // The rows' numbers and legend names go with the store of the
        // emptied form (a blank K is no species).
        for (std::size_t i = 0; i < EditField1.size(); ++i) {
            for (QLineEdit *f :
                 {EditField1[i], EditField2[i], EditField3[i], EditField4[i], EditField8[i]}) {
                f->clear();
            }
        }
        EditField6->clear();
        EditField7->clear();
        EditField10->clear();
        Module1.name(2).clear();
        Module1.mytitle(2).clear();
    }
    process();
    // The emptied form is nobody's input: a form refused after it draws and
    // answers nothing until one is taken.
    Module1.formTaken(Module1.no2) = 0;
    invalidateWindow();
}
