// The example and clear buttons of the electrochemical parameters window.
// Every example is the vanadium system V+2 / V+3 / VO+2 as two one-electron
// couples (0.337 V and -0.255 V) at 0.01 mol/L, swept at 0.1 V/s between
// 1 V and -1 V; they differ in the initial potential and direction, that is
// in which ion is the bulk solution. Each fills the form with processing
// suspended, then processes it: the shown series is stored and drawn once.

#include "voltammetry/window_cyclic.h"

#include "shell/shared_state.h"

#include <QLineEdit>
#include <QRadioButton>
#include <array>
#include <cstddef>

namespace {

struct Instance
{
    // Field texts in the order of the rows 1..15.
    std::array<const char *, 15> fields;
    const char *name;
    int direction; // RadioButton1: 0 rising, 1 falling; -1 unchanged
    // The species button that names the bulk species "Initial", with
    // IUPAC 0 and with IUPAC 1; -1 unchanged.
    int species, speciesIUPAC;
};

// Index 0 is clear: the form's own texts.
const Instance kInstances[] = {
    {{"", "1", "", "", "", "0.0314", "0.00001", "1", "0", "1", "0", "0.1", "", "", ""},
     "",
     -1,
     -1,
     -1},
    {{".337", "1", "-.255", "1", "0.01", "0.0314", "0.00001", "1", "0", "1", "0", "0.1", "0.7", "1",
      "-1"},
     "V+2, V+3, VO+2 as bulk solution, falling",
     1,
     0,
     2},
    {{".337", "1", "-.255", "1", "0.01", "0.0314", "0.00001", "1", "0", "1", "0", "0.1", "0", "1",
      "-1"},
     "V+2, V+3 as bulk solution, VO+2, falling",
     1,
     1,
     1},
    {{".337", "1", "-.255", "1", "0.01", "0.0314", "0.00001", "1", "0", "1", "0", "0.1", "0", "1",
      "-1"},
     "V+2, V+3 as bulk solution, VO+2, rising",
     0,
     1,
     1},
    {{".337", "1", "-.255", "1", "0.01", "0.0314", "0.00001", "1", "0", "1", "0", "0.1", "-.7", "1",
      "-1"},
     "V+2 as bulk solution, V+3, VO+2, rising",
     0,
     2,
     0},
};

} // namespace

void WindowCyclic::load(int instance)
{
    const Instance &e = kInstances[instance];
    {
        const ProcessingSuspended suspended;
        const auto f = fields();
        for (std::size_t k = 0; k < f.size(); ++k) {
            f[k]->setText(QString::fromUtf8(e.fields[k]));
        }
        Module1.name(3) = QString::fromUtf8(e.name);
        Module1.mytitle(3) = Module1.name(3);
        // The radio handlers record the species and apply nothing here.
        if (e.direction >= 0) {
            RadioButton1.at(static_cast<std::size_t>(e.direction))->setChecked(true);
        }
        const int species = Module1.IUPAC == 0 ? e.species : e.speciesIUPAC;
        if (species >= 0) {
            RadioButton3.at(static_cast<std::size_t>(species))->setChecked(true);
        }
    }
    process();
}

void WindowCyclic::BevelButtonClear_Action()
{
    load(0);
    // The emptied form is nobody's input: a form refused after it draws and
    // answers nothing until one is taken.
    Module1.formTaken(Module1.no2) = 0;
}

void WindowCyclic::BevelButtonExample1_Action()
{
    load(1);
}

void WindowCyclic::BevelButtonExample2_Action()
{
    load(2);
}

void WindowCyclic::BevelButtonExample3_Action()
{
    load(3);
}

void WindowCyclic::BevelButtonExample4_Action()
{
    load(4);
}
