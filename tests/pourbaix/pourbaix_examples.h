#pragma once

// The sulfur and iron data sets of the Pourbaix window's example buttons, and
// a series stored from texts as the window's store writes it: the texts as
// typed, the names, the reaction numbers read from the texts, nK the last
// row whose species is typed, Emax and Emin.

#include "shell/field_values.h"
#include "pourbaix/core/pourbaix_map.h"
#include "shell/shared_state.h"

#include <QString>

#include <array>

namespace pourbaix_test {

// One equation row as typed: species, other species, master ion, electrons, E°.
struct Row
{
    const char *species, *other, *master, *electrons, *E0;
};

struct Example
{
    const char *name;
    const char *element, *masterIon, *otherSpecies;
    const char *emax, *emin;
    std::array<Row, 7> rows;
};

inline const Example sulfur {"Sulfur",
                             "S(s)",
                             "H+",
                             "H2O",
                             "2",
                             "-2",
                             {{{"HSO4-", "4", "-7", "-6", "0.333"},
                               {"SO4-2", "4", "-8", "-6", "0.353"},
                               {"H2S", "0", "2", "2", "0.144"},
                               {"HS-", "0", "1", "2", "-0.062"},
                               {"S-2", "0", "0", "2", "-0.444"},
                               {"", "", "", "", ""},
                               {"", "", "", "", ""}}}};

inline const Example iron {"Iron",
                           "Fe(s)",
                           "H+",
                           "H2O",
                           "2",
                           "-2",
                           {{{"Fe+2", "0", "0", "-2", "-.440"},
                             {"Fe+3", "0", "0", "-3", "-.0363"},
                             {"Fe(OH)2(s)", "2", "-2", "-2", "-0.049"},
                             {"Fe(OH)3(s)", "3", "-3", "-3", "0.0547"},
                             {"FeO4-2", "4", "-8", "-6", "1.08"},
                             {"", "", "", "", ""},
                             {"", "", "", "", ""}}}};

// Zinc at unit activities: Zn+2 (E° -0.763 V), Zn(OH)2(s) (-0.439 V, two
// protons) and ZnO2-2 (0.441 V, four protons) formed from Zn(s), written as
// the window's examples write their rows.
inline const Example zinc {"Zinc",
                           "Zn(s)",
                           "H+",
                           "H2O",
                           "1.0",
                           "-2",
                           {{{"Zn+2", "0", "0", "-2", "-0.763"},
                             {"Zn(OH)2(s)", "2", "-2", "-2", "-0.439"},
                             {"ZnO2-2", "2", "-4", "-2", "0.441"},
                             {"", "", "", "", ""},
                             {"", "", "", "", ""},
                             {"", "", "", "", ""},
                             {"", "", "", "", ""}}}};

inline QString text(const char *s)
{
    return QString::fromUtf8(s);
}

// Stores example e into series s of Module1 as the window's store does.
inline void store(Integer s, const Example &e)
{
    SharedState &m = Module1;
    m.EHtext(0, 0, s) = text(e.name);
    m.EHtext(0, 1, s) = text(e.emax);
    m.EHtext(0, 2, s) = text(e.emin);
    m.EHtext(1, 0, s) = text(e.element);
    m.EHtext(1, 8, s) = text(e.masterIon);
    m.EHtext(1, 9, s) = text(e.otherSpecies);
    m.nK(s) = 0;
    for (Integer j = 1; j <= 7; ++j) {
        const Row &r = e.rows[static_cast<std::size_t>(j - 1)];
        m.EHtext(1, j, s) = text(r.species);
        m.EHtext(2, j, s) = text(r.electrons);
        m.EHtext(3, j, s) = text(r.master);
        m.EHtext(4, j, s) = text(r.E0);
        m.EHtext(5, j, s) = text(r.other);
        if (!m.EHtext(1, j, s).isEmpty()) {
            m.nK(s) = j;
        }
        m.EH(0, j, s) = singleOf(m.EHtext(4, j, s));
        m.EH(1, j, s) = singleOf(m.EHtext(2, j, s));
        m.EH(2, j, s) = singleOf(m.EHtext(3, j, s));
        m.EH(3, j, s) = singleOf(m.EHtext(5, j, s));
    }
    for (Integer i = 0; i <= 9; ++i) {
        m.speciesname(i, s) = m.EHtext(1, i, s);
    }
    m.maxy = singleOf(m.EHtext(0, 1, s));
    m.miny = singleOf(m.EHtext(0, 2, s));
}

// The rows of an example as core values, read from its texts.
inline zorva::PourbaixSet setOf(const Example &e)
{
    zorva::PourbaixSet set;
    for (int j = 1; j <= 7; ++j) {
        const Row &r = e.rows[static_cast<std::size_t>(j - 1)];
        set.rows[static_cast<std::size_t>(j)]
            = {singleOf(text(r.E0)), singleOf(text(r.electrons)), singleOf(text(r.master))};
        if (*r.species != '\0') {
            set.last = j;
        }
    }
    return set;
}

} // namespace pourbaix_test
