// The example and clear buttons of the reduction equilibria window. Each
// fills the form with processing suspended, then processes it: the form is
// stored into the shown series and drawn at once. Neither changes the plot
// type, the plot style or any other series.

#include "redox/window_e.h"

#include "shell/processing.h"
#include "shell/shared_state.h"

#include <QLineEdit>
#include <array>
#include <cstddef>

namespace {

// Row j: species j+1 + n e- + m H+ = species j + k H2O, E° in volts.
struct ExampleRow
{
    const char *n;
    const char *H;
    const char *H2O;
    const char *E0;
};

struct Example
{
    const char *name;
    std::array<const char *, WindowE::species> species; // lowest oxidation state first
    std::array<ExampleRow, WindowE::rows> rows;
};

constexpr ExampleRow none {"", "", "", ""};

constexpr Example vanadium {"Vanadium",
                            {"V(s)", "V+2", "V+3", "VO+2", "VO2+", "", ""},
                            {{{"2", "0", "0", "-1.125"},
                              {"1", "0", "0", "-0.255"},
                              {"1", "2", "1", "0.337"},
                              {"1", "2", "1", "1.001"},
                              none,
                              none}}};

// MnO2 is typed without "(s)": it counts as a dissolved species.
constexpr Example manganese {"Manganese",
                             {"Mn(s)", "Mn+2", "Mn+3", "MnO2", "MnO4-2", "MnO4-", ""},
                             {{{"2", "0", "0", "-1.182"},
                               {"1", "0", "0", "1.56"},
                               {"1", "4", "2", "0.90"},
                               {"2", "4", "2", "2.258"},
                               {"1", "0", "0", "0.56"},
                               none}}};

constexpr Example iron {
    "Iron",
    {"Fe(s)", "Fe+2", "Fe+3", "", "", "", ""},
    {{{"2", "0", "0", "-0.44"}, {"1", "0", "0", "0.771"}, none, none, none, none}}};

} // namespace

void WindowE::emptyHalfReactions()
{
    for (int j = 1; j <= rows; ++j) {
        EditField1[j]->clear();
        EditField2[j]->clear();
        EditField3[j]->clear();
        EditField4[j]->clear();
        EditField8[j]->clear();
    }
    EditField1[species]->clear();
}

namespace {

void load(WindowE &w, const Example &e)
{
    for (int i = 1; i <= WindowE::species; ++i) {
        w.EditField1[i]->setText(QString::fromLatin1(e.species[static_cast<std::size_t>(i - 1)]));
    }
    for (int j = 1; j <= WindowE::rows; ++j) {
        const ExampleRow &r = e.rows[static_cast<std::size_t>(j - 1)];
        w.EditField2[j]->setText(QString::fromLatin1(r.n));
        w.EditField3[j]->setText(QString::fromLatin1(r.H));
        w.EditField8[j]->setText(QString::fromLatin1(r.H2O));
        w.EditField4[j]->setText(QString::fromLatin1(r.E0));
    }
    // pH 0, 0.5 V chosen, 0.1 mol/L in every example.
    w.EditField5->setText(QStringLiteral("0"));
    w.EditField6->setText(QStringLiteral(".5"));
    w.EditField7->setText(QStringLiteral("0.1"));
    Module1.name(3) = QString::fromLatin1(e.name);
}

} // namespace

void WindowE::BevelButtonExample_Action()
{
    {
        const ProcessingSuspended suspended;
        emptyHalfReactions();
        load(*this, vanadium);
    }
    Module1.mytitle(3) = Module1.name(3);
    process();
}

void WindowE::BevelButtonExample2_Action()
{
    {
        const ProcessingSuspended suspended;
        emptyHalfReactions();
        load(*this, manganese);
    }
    Module1.mytitle(3) = Module1.name(3);
    process();
}

void WindowE::BevelButtonExample3_Action()
{
    {
        const ProcessingSuspended suspended;
        emptyHalfReactions();
        load(*this, iron);
    }
    Module1.mytitle(3) = Module1.name(3);
    process();
}

void WindowE::BevelButtonClear_Action()
{
    // The shown series is stored empty (pH 0, no concentration, no rows).
    {
        const ProcessingSuspended suspended;
        emptyHalfReactions();
        EditField5->setText(QStringLiteral("0"));
        EditField6->clear();
        EditField7->clear();
        Module1.name(3).clear();
        Module1.mytitle(3).clear();
    }
    process();
    // The emptied form is nobody's input: a form refused after it draws and
    // answers nothing until one is taken.
    Module1.formTaken(Module1.no2) = 0;
}
