// The "example" and "clear" buttons of the acid dissociation constants
// window. Both fill the form with processing suspended and end by pressing
// Apply in code, so the new form is stored into the shown series and
// processed at once.
//
// The example is chosen by plot type: a triprotic acid for the acid-base
// types, acetic acid for the stacked titration, and, where this window is the
// ligand-acid editor of the metal-ligand types, the acid form of the ligand
// of the metal-ligand example (EDTA for the titrations, ammonia for the Solve
// types). Constants are written as typed in the current Log K mode.

#include "acidbase/window_ka.h"

#include "shell/core/plot_types.h"
#include "shell/processing.h"
#include "shell/shared_state.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <array>
#include <cstddef>

namespace {

// One constant as typed: plain K and log10 K.
struct KText
{
    const char *plain;
    const char *log;
};

struct AcidSet
{
    const char *total; // EditField1 and EditField8 (mol/L)
    std::array<KText, 3> K; // Ka1..Ka3; a null text leaves the field empty
    const char *formula;
};

struct LigandSet
{
    std::array<KText, 6> K;
    const char *charge; // of the fully protonated species
    const char *formula;
};

// Benzene-1,3,5-tricarboxylic acid: pKa 2.88, 4.75, 7.13.
constexpr AcidSet tricarboxylic = {
    "0.1",
    {{{"1.32e-3", "-2.88"}, {"1.78e-5", "-4.75"}, {"7.4e-8", "-7.13"}}},
    "C6H3(COOH)3",
};
constexpr AcidSet acetic = {
    "3.16",
    {{{"1.75e-5", "-4.76"}, {nullptr, nullptr}, {nullptr, nullptr}}},
    "CH3COOH",
};
constexpr LigandSet edta = {
    {{{"1.0", "0.00"},
      {"3.2e-2", "-1.49"},
      {"1.0e-2", "-2.00"},
      {"2.2e-3", "-2.66"},
      {"6.9e-7", "-6.16"},
      {"5.8e-11", "-10.24"}}},
    "+2",
    "H6EDTA+2",
};
constexpr LigandSet ammonia = {
    {{{"5.702e-10", "-9.244"},
      {nullptr, nullptr},
      {nullptr, nullptr},
      {nullptr, nullptr},
      {nullptr, nullptr},
      {nullptr, nullptr}}},
    "+1",
    "NH3",
};

QString typed(const KText &k, bool logMode)
{
    return QString::fromLatin1(logMode ? k.log : k.plain);
}

// ", " + the other-metal data note + " buffer complexation" when a side
// reaction of the metal acts on the shown series, else nothing.
QString bufferPart()
{
    if (Module1.F0prime(Module1.no2) > 1.0) {
        return QStringLiteral(", ") + Module1.name(5) + QStringLiteral(" buffer complexation");
    }
    return QString();
}

} // namespace

void WindowKa::BevelButtonExample_Action()
{
    {
        const ProcessingSuspended suspended;
        for (QLineEdit *k : EditField2) {
            k->clear();
        }

        const Integer t = Module1.itype;
        const AcidSet *acid = nullptr;
        const LigandSet *ligand = nullptr;
        // The stacked titration shows one weak acid at many concentrations;
        // the metal titrations take EDTA, the metal Solve types ammonia.
        if (zorva::isAcidBase(t)) {
            acid = zorva::isStackedTitration(t) ? &acetic : &tricarboxylic;
        } else if (zorva::editsLigandAcid(t)) {
            ligand = zorva::isTitration(t) ? &edta : &ammonia;
        }

        if (acid != nullptr) {
            EditField1->setText(QString::fromLatin1(acid->total));
            const bool logMode = CheckboxLogK->isChecked();
            for (std::size_t j = 0; j < acid->K.size(); ++j) {
                if (acid->K[j].plain != nullptr) {
                    EditField2[j]->setText(typed(acid->K[j], logMode));
                }
            }
            EditFieldKw->setText(logMode ? QStringLiteral("-14") : QStringLiteral("1e-14"));
            const QString formula = QString::fromLatin1(acid->formula);
            Module1.name(0) = formula;
            Module1.mytitle(0) = formula;
            EditField8->setText(QString::fromLatin1(acid->total));
            EditField9->setText(QStringLiteral("0"));
            EditField10->setText(QStringLiteral("0"));
            EditField11->setText(QStringLiteral("6"));
            EditField12->setText(QStringLiteral("50"));
            EditField13->setText(QStringLiteral("0.1"));
            Module1.ionicstrength(Module1.no2) = 0.1f;
            RadioButton1[1]->setChecked(true); // strong base, or log conc (5 to 6, 7 to 8)
        } else if (ligand != nullptr) {
            const bool logMode = CheckboxLogK->isChecked();
            for (std::size_t j = 0; j < ligand->K.size(); ++j) {
                if (ligand->K[j].plain != nullptr) {
                    EditField2[j]->setText(typed(ligand->K[j], logMode));
                }
            }
            EditField9->setText(QString::fromLatin1(ligand->charge));
            EditField13->setText(QStringLiteral("0.1"));
            Module1.name(0) = QString::fromLatin1(ligand->formula);
            Module1.mytitle(1) = Module1.name(1) + QStringLiteral(", ") + Module1.name(0)
                + QStringLiteral(" titrant protonation") + bufferPart();
        }
    }
    PushButton4_Action(); // Apply pressed in code
}

void WindowKa::BevelButtonClear_Action()
{
    {
        const ProcessingSuspended suspended;
        EditField1->clear();
        for (QLineEdit *k : EditField2) {
            k->clear();
        }
        EditField8->clear();
        EditField9->clear();
        EditField10->clear();
        EditField12->clear();
        EditFieldKw->setText(CheckboxLogK->isChecked() ? QStringLiteral("-14")
                                                       : QStringLiteral("1e-14"));
        Module1.name(0).clear();
        if (zorva::isMetalLigand(Module1.itype)) {
            // The ligand acid has just been emptied: no protonation part.
            Module1.mytitle(1) = Module1.name(1) + bufferPart();
        }
        CheckboxKw->setChecked(true);

        // Activity corrections off. Clearing the "f" box while processing is
        // suspended runs no handler, and storing a clear box keeps the series'
        // flag as it was, so the series itself is switched off here and the
        // ionic-strength controls follow (wDavies ends with processing on,
        // and it is suspended once more for the chosen pH).
        Module1.iDavies(Module1.no2) = 0;
        wDavies(Module1.no2);
    }
    {
        const ProcessingSuspended suspended;
        if (zorva::isMetalLigand(Module1.itype) && EditField11->text().isEmpty()) {
            EditField11->setText(QStringLiteral("14"));
        }
    }
    PushButton4_Action(); // Apply pressed in code
    // The emptied form is nobody's input: a form refused after it draws and
    // answers nothing until one is taken.
    Module1.formTaken(Module1.no2) = 0;
}
