// The "example" and "clear" buttons of the metal-ligand formation constants
// window. Both fill the form with processing suspended, compose the plot
// title and end by pressing Apply in code, so the new form is stored into the
// shown series and processed at once (with the acid and other-metal windows
// first, when they are open).
//
// The example is chosen by plot type: cobalt(II) with EDTA for the
// titrations, copper(II) with ammonia for the other metal-ligand types. Its
// constants are written as typed in the current Log K mode.

#include "metal/window_kf.h"

#include "shell/core/plot_types.h"
#include "shell/processing.h"
#include "shell/shared_state.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <cstddef>

namespace {

// One formation constant as typed: plain K and log10 K.
struct KText
{
    const char *plain;
    const char *log;
};

struct MetalLigandSet
{
    std::array<KText, 4> K; // Kf1.. ; a null text leaves the field empty
    const char *ligandCharge; // EditField15
    const char *name; // the data note Module1.name(1)
    bool ammonia; // the Solve example: its chosen value follows the pL box
};

// Co(II)-EDTA: log K1 16.45.
constexpr MetalLigandSet cobaltEdta = {
    {{{"2.8e16", "16.45"}, {nullptr, nullptr}, {nullptr, nullptr}, {nullptr, nullptr}}},
    "-4",
    "Co+2 with EDTA-4",
    false,
};
// Cu(II)-NH3: log K1..K4 3.99, 3.34, 2.73, 1.97.
constexpr MetalLigandSet copperAmmonia = {
    {{{"9.8e3", "3.99"}, {"2.2e3", "3.34"}, {"5.4e2", "2.73"}, {"93", "1.97"}}},
    "0",
    "Cu+2 with NH3",
    true,
};

} // namespace

void WindowKf::BevelButtonExample_Action()
{
    {
        const ProcessingSuspended suspended;
        for (QLineEdit *k : EditField2) {
            k->clear();
        }

        const Integer t = Module1.itype;
        const MetalLigandSet *set = nullptr;
        if (zorva::isMetalLigand(t)) {
            set = zorva::isTitration(t) ? &cobaltEdta : &copperAmmonia;
        }
        if (set != nullptr) {
            EditField1->setText(QStringLiteral("0.1"));
            const bool logMode = CheckboxLogK->isChecked();
            for (std::size_t j = 0; j < set->K.size(); ++j) {
                if (set->K[j].plain != nullptr) {
                    EditField2[j]->setText(
                        QString::fromLatin1(logMode ? set->K[j].log : set->K[j].plain));
                }
            }
            EditField8->setText(QStringLiteral("0.1"));
            EditField9->setText(QStringLiteral("1"));
            EditField10->setText(QStringLiteral("1"));
            // The ligand's protonation at pH 14 (none), for the shown series,
            // whose stored pH text store() formats from it.
            Module1.H(Module1.no2) = 1e-14;
            StaticText10->setText(
                QStringLiteral("Fraction of free ligand fully deprotonated at pH 14"));
            if (set->ammonia && Module1.windowKaisopen) {
                mirrorText(
                    controlOf<QLineEdit>(QStringLiteral("WindowKa"), QStringLiteral("EditField11")),
                    QStringLiteral("14"));
            }
            EditField12->setText(QStringLiteral("50"));
            // Chosen free ligand: pL 3, or [L] = 1.0e-3 mol/L.
            EditField13->setText(!set->ammonia || CheckboxpL->isChecked()
                                     ? QStringLiteral("3")
                                     : QStringLiteral("0.0010"));
            EditField14->setText(QStringLiteral("+2"));
            EditField15->setText(QString::fromLatin1(set->ligandCharge));
            EditField16->setText(QStringLiteral("0.1"));
            Module1.name(1) = QString::fromLatin1(set->name);
        }
    }
    // From the factors of the shown series as last stored: the "1"s written
    // above reach them only when Apply stores the form.
    composeTitle();
    PushButton4_Action(); // Apply pressed in code
}

void WindowKf::BevelButtonClear_Action()
{
    // The charges, the ionic strength, the switches and the acid window stay.
    {
        const ProcessingSuspended suspended;
        EditField1->clear();
        for (QLineEdit *k : EditField2) {
            k->clear();
        }
        EditField8->clear();
        EditField9->setText(QStringLiteral("1"));
        EditField10->setText(QStringLiteral("1"));
        EditField12->clear();
        EditField13->clear();
        Module1.name(1).clear();
        composeTitle();
    }
    PushButton4_Action(); // Apply pressed in code
    // The emptied form is nobody's input: a form refused after it draws and
    // answers nothing until one is taken.
    Module1.formTaken(Module1.no2) = 0;
}
