// The example and clear buttons of the redox titration window. Each fills
// the form with processing suspended, then processes it: the form is stored
// into the shown series and drawn at once. None changes the roles, the mL
// box or any other series; the examples are named after the roles shown.

#include "redox/window_r.h"

#include "shell/form_store.h"
#include "shell/processing.h"
#include "shell/shared_state.h"
#include "shell/window_table.h"

#include <QComboBox>
#include <QLineEdit>
#include <array>
#include <cstddef>

namespace {

// Row j: oxidised + n e- + m H+ = reduced + k H2O, E° in volts.
struct ExampleRow
{
    const char *n;
    const char *H;
    const char *E0;
    const char *H2O;
};

struct Example
{
    // Reductant species 1..4 lowest state first, oxidant 5..8 highest first.
    std::array<const char *, WindowR::species> species;
    std::array<ExampleRow, WindowR::rows> rows;
    const char *pH, *ref, *reductantMolarity, *oxidantMolarity, *volume;
    // The data-set name with the reductant in the flask, and as titrant.
    const char *reductantInFlask, *reductantTitrant;
};

constexpr ExampleRow none {"", "", "", ""};

// Vanadium(II) titrated with permanganate: four vanadium states against one
// manganese couple.
constexpr Example vanadium {{"V+2", "V+3", "VO+2", "VO2+", "MnO4-", "Mn+2", "", ""},
                            {{{"1", "0", "-0.255", "0"},
                              {"1", "2", "0.337", "1"},
                              {"1", "2", "1.001", "1"},
                              {"5", "8", "1.507", "4"},
                              none,
                              none}},
                            "0",
                            "0",
                            "0.1",
                            "0.1",
                            "50",
                            "Titration of V+2 with MnO4-",
                            "Titration of MnO4- with  V+2"};

// Tin(II) titrated with iron(III): one couple each.
constexpr Example tin {
    {"Sn+2", "Sn+4", "", "", "Fe+3", "Fe+2", "", ""},
    {{{"2", "0", "0.139", "0"}, none, none, {"1", "0", ".732", "0"}, none, none}},
    "0",
    "0",
    "0.052",
    "0.121",
    "50",
    "Titration of Sn+2 with Fe+3",
    "Titration of Fe+3 with Sn+2"};

QString text(const char *t)
{
    return QString::fromLatin1(t);
}

void load(WindowR &w, const Example &e)
{
    for (int i = 1; i <= WindowR::species; ++i) {
        w.EditField1[i]->setText(text(e.species[static_cast<std::size_t>(i - 1)]));
    }
    for (int j = 1; j <= WindowR::rows; ++j) {
        const ExampleRow &r = e.rows[static_cast<std::size_t>(j - 1)];
        w.EditField2[j]->setText(text(r.n));
        w.EditField3[j]->setText(text(r.H));
        w.EditField4[j]->setText(text(r.E0));
        w.EditField10[j]->setText(text(r.H2O));
    }
    // The initial volume is filled also while its field is hidden.
    w.EditField5->setText(text(e.pH));
    w.EditField6->setText(text(e.ref));
    w.EditField7->setText(text(e.reductantMolarity));
    w.EditField8->setText(text(e.oxidantMolarity));
    w.EditField9->setText(text(e.volume));
    // Named after the roles the popups show, which store records.
    Module1.name(3)
        = text(w.PopupMenu1->currentIndex() == 0 ? e.reductantInFlask : e.reductantTitrant);
    Module1.mytitle(3) = Module1.name(3);
}

} // namespace

void WindowR::emptyTitrationForm()
{
    for (int i = 1; i <= species; ++i) {
        EditField1[i]->clear();
    }
    for (int j = 1; j <= rows; ++j) {
        EditField2[j]->clear();
        EditField3[j]->clear();
        EditField4[j]->clear();
        EditField10[j]->clear();
    }
}

void WindowR::BevelButtonExample_Action()
{
    {
        const ProcessingSuspended suspended;
        emptyTitrationForm();
        load(*this, vanadium);
    }
    process();
}

void WindowR::BevelButtonExample2_Action()
{
    {
        const ProcessingSuspended suspended;
        emptyTitrationForm();
        load(*this, tin);
    }
    process();
}

void WindowR::BevelButtonClear_Action()
{
    // The shown series is stored empty: pH 0, no molarities, volume or
    // couples; the reference electrode keeps its text.
    const QString name = Module1.name(3);
    const QString title = Module1.mytitle(3);
    {
        const ProcessingSuspended suspended;
        emptyTitrationForm();
        EditField5->setText(QStringLiteral("0"));
        EditField7->clear();
        EditField8->clear();
        EditField9->clear();
        Module1.name(3).clear();
        Module1.mytitle(3).clear();
    }
    process();
    if (Module1.refusedForms.of(objectName(), Module1.no2).isEmpty()) {
        // The emptied form is nobody's input: a form refused after it draws
        // and answers nothing until one is taken.
        Module1.formTaken(Module1.no2) = 0;
    } else {
        // Refused with its reference electrode: the series, its name and the
        // plot title stay as the last taken form left them.
        Module1.name(3) = name;
        Module1.mytitle(3) = title;
        if (Module1.windowTitleisopen) {
            repaintWindow(WindowId::Title);
        }
    }
}
