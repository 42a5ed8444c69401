// The example buttons of the Pourbaix window. Each fills every field with
// processing suspended (rows 6 and 7 and every other cell left empty, so
// nothing of earlier input stays), names the data set, then processes once:
// the form is stored into the shown series and drawn. Each example also sets
// the plot title to its element, so the diagram is never titled after the
// example shown before it; no example touches the series count, the shown
// series or the navigator.

#include "pourbaix/window_p.h"

#include "shell/processing.h"
#include "shell/shared_state.h"

#include <QLineEdit>
#include <array>
#include <cstddef>

namespace {

// Row j: element + other coefficient other + master coefficient master ion
// + electron coefficient e- = species, E° in volts.
struct ExampleRow
{
    const char *species;
    const char *other;
    const char *master;
    const char *electrons;
    const char *E0;
};

struct Example
{
    const char *name;
    const char *element;
    std::array<ExampleRow, WindowP::rows> rows;
    const char *master, *other, *activity, *Emax, *Emin;
};

constexpr ExampleRow none {"", "", "", "", ""};

// Texts as a user would type them; each shows from its start: "-.440" and "1.0" stay as they are.
constexpr Example sulfur {"Sulfur",
                          "S(s)",
                          {{{"HSO4-", "4", "-7", "-6", "0.333"},
                            {"SO4-2", "4", "-8", "-6", "0.353"},
                            {"H2S", "0", "2", "2", "0.144"},
                            {"HS-", "0", "1", "2", "-0.062"},
                            {"S-2", "0", "0", "2", "-0.444"},
                            none,
                            none}},
                          "H+",
                          "H2O",
                          "1.0",
                          "2",
                          "-2"};

constexpr Example iron {"Iron",
                        "Fe(s)",
                        {{{"Fe+2", "0", "0", "-2", "-.440"},
                          {"Fe+3", "0", "0", "-3", "-.0363"},
                          {"Fe(OH)2(s)", "2", "-2", "-2", "-0.049"},
                          {"Fe(OH)3(s)", "3", "-3", "-3", "0.0547"},
                          {"FeO4-2", "4", "-8", "-6", "1.08"},
                          none,
                          none}},
                        "H+",
                        "H2O",
                        "1.0",
                        "2",
                        "-2"};

// Chloride as master ion and no other species (its coefficients empty, not
// "0"). Four chlorides and two electrons give the tetrachloro complex the
// charge -2.
constexpr Example copper {"Copper",
                          "Cu(s)",
                          {{{"Cu+2", "", "0", "-2", "0.340"},
                            {"CuCl+", "", "1", "-2", "0.327"},
                            {"CuCl2", "", "2", "-2", "0.335"},
                            {"CuCl3-", "", "3", "-2", "0.406"},
                            {"CuCl4-2", "", "4", "-2", "0.475"},
                            none,
                            none}},
                          "Cl-",
                          "",
                          "1.0",
                          "5",
                          "-5"};

QString text(const char *t)
{
    return QString::fromLatin1(t);
}

void load(WindowP &w, const Example &e)
{
    {
        const ProcessingSuspended suspended;
        WindowP::mirrorText(w.EditField1[0], text(e.element));
        for (int j = 1; j <= WindowP::rows; ++j) {
            const ExampleRow &r = e.rows[static_cast<std::size_t>(j - 1)];
            WindowP::mirrorText(w.EditField1[j], text(r.species));
            WindowP::mirrorText(w.EditField2[j], text(r.other));
            WindowP::mirrorText(w.EditField3[j], text(r.master));
            WindowP::mirrorText(w.EditField4[j], text(r.electrons));
            WindowP::mirrorText(w.EditField5[j], text(r.E0));
        }
        WindowP::mirrorText(w.EditField1[WindowP::masterField], text(e.master));
        WindowP::mirrorText(w.EditField1[WindowP::otherField], text(e.other));
        WindowP::mirrorText(w.EditField6, text(e.activity));
        WindowP::mirrorText(w.EditField7, text(e.Emax));
        WindowP::mirrorText(w.EditField8, text(e.Emin));
        Module1.name(3) = text(e.name);
        Module1.mytitle(3) = Module1.name(3);
    }
    w.process();
}

} // namespace

void WindowP::BevelButtonExample1_Action()
{
    load(*this, sulfur);
}

void WindowP::BevelButtonExample2_Action()
{
    load(*this, iron);
}

void WindowP::BevelButtonExample3_Action()
{
    load(*this, copper);
}
