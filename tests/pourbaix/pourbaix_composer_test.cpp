// The reduction half reaction composed from a row's field texts: the
// orientation follows the sign of the electron coefficient, positive
// coefficients keep their typed text, negative ones are written as their
// magnitude, and a coefficient strictly between -1 and 1 leaves its
// substance out.

#include "pourbaix/pourbaix_composer.h"

#include <gtest/gtest.h>

namespace {

using pourbaix::composeHalfReaction;
using pourbaix::RowTexts;

} // namespace

// Each expected string is in the notation that Module1.subscript draws. A word starting with a
// backslash is drawn plain without it, so "\+" stays a joining plus on the baseline where a bare
// "+" would be raised as a charge, and "\7" stays full size where a bare "7" would be lowered as a
// count. Formulas such as SO4-2 carry no backslash because their digits and signs are meant to
// shift.
TEST(PourbaixComposer, RowsComposeAsTheTypesetterExpects)
{
    struct Case
    {
        // Names the row in failure output only; the composer never receives it.
        const char *what;
        // Filled by position with seven strings, so an entry in the wrong place is not obvious. An
        // empty coefficient counts as zero and drops its term, whereas text that is not a number
        // makes the whole result empty.
        RowTexts row; // element, species, other, master, other/master/electron coefficients
        // Compared exactly, blanks included. With an empty element the joining piece still brings
        // its own blank, hence the leading blank in one row and the two blanks after the equals
        // sign in another.
        QString composed;
    };
    // Sulfur 1 shows the pattern. Electrons are -6, so the species HSO4- comes first; the negative
    // master coefficient -7 joins it as "\7 H+", the electrons close that side as "\6 e-", and the
    // positive 4 puts "\4 H2O" beside S(s) after the equals sign. With electrons positive, zero or
    // blank the element leads, positive terms stay with it and negative ones follow the species. A
    // magnitude of 1 is not written. The raw literals keep each backslash as a real character and
    // end only at a parenthesis followed by a quote, so formulas may contain parentheses.
    const Case cases[] = {
        // The sulfur and iron data sets, row by row.
        {"sulfur 1",
         {"S(s)", "HSO4-", "H2O", "H+", "4", "-7", "-6"},
         R"(HSO4- \+ \7 H+ \+ \6 e- = S(s) \+ \4 H2O)"},
        {"sulfur 2",
         {"S(s)", "SO4-2", "H2O", "H+", "4", "-8", "-6"},
         R"(SO4-2 \+ \8 H+ \+ \6 e- = S(s) \+ \4 H2O)"},
        {"sulfur 3",
         {"S(s)", "H2S", "H2O", "H+", "0", "2", "2"},
         R"(S(s) \+ \2 H+ \+ \2 e- = H2S)"},
        {"sulfur 4", {"S(s)", "HS-", "H2O", "H+", "0", "1", "2"}, R"(S(s) \+ H+ \+ \2 e- = HS-)"},
        {"sulfur 5", {"S(s)", "S-2", "H2O", "H+", "0", "0", "2"}, R"(S(s) \+ \2 e- = S-2)"},
        {"iron 1", {"Fe(s)", "Fe+2", "H2O", "H+", "0", "0", "-2"}, R"(Fe+2 \+ \2 e- = Fe(s))"},
        {"iron 2", {"Fe(s)", "Fe+3", "H2O", "H+", "0", "0", "-3"}, R"(Fe+3 \+ \3 e- = Fe(s))"},
        {"iron 3",
         {"Fe(s)", "Fe(OH)2(s)", "H2O", "H+", "2", "-2", "-2"},
         R"(Fe(OH)2(s) \+ \2 H+ \+ \2 e- = Fe(s) \+ \2 H2O)"},
        {"iron 4",
         {"Fe(s)", "Fe(OH)3(s)", "H2O", "H+", "3", "-3", "-3"},
         R"(Fe(OH)3(s) \+ \3 H+ \+ \3 e- = Fe(s) \+ \3 H2O)"},
        {"iron 5",
         {"Fe(s)", "FeO4-2", "H2O", "H+", "4", "-8", "-6"},
         R"(FeO4-2 \+ \8 H+ \+ \6 e- = Fe(s) \+ \4 H2O)"},
        // Chloride as master ion, no other species, its coefficients blank.
        {"copper 3",
         {"Cu(s)", "CuCl2", "", "Cl-", "", "2", "-2"},
         R"(CuCl2 \+ \2 e- = Cu(s) \+ \2 Cl-)"},
        {"copper 5",
         {"Cu(s)", "CuCl4-2", "", "Cl-", "", "4", "-2"},
         R"(CuCl4-2 \+ \2 e- = Cu(s) \+ \4 Cl-)"},

        // Orientation.
        {"electrons blank: element first, no electron term",
         {"S(s)", "HS-", "H2O", "H+", "", "1", ""},
         R"(S(s) \+ H+ = HS-)"},
        {"electrons 0 with a negative term after the species",
         {"S(s)", "X", "H2O", "H+", "0", "-3", "0"},
         R"(S(s) = X \+ \3 H+)"},
        {"electrons -1: the bare e- after the species and its other negative terms",
         {"Fe+2", "Fe+3", "H2O", "H+", "-1", "-1", "-1"},
         R"(Fe+3 \+ H2O \+ H+ \+ e- = Fe+2)"},
        {"electrons 1: the bare e- on the element's side",
         {"Cu+", "Cu+2", "H2O", "H+", "0", "0", "1"},
         R"(Cu+ \+ e- = Cu+2)"},
        {"electrons between 0 and 1: no electron term",
         {"S(s)", "Y", "H2O", "H+", "0", "2", "0.5"},
         R"(S(s) \+ \2 H+ = Y)"},

        // Coefficients left out, kept as typed, or written as magnitudes.
        {"0.5 and -0.5 leave their substances out",
         {"S(s)", "Y", "H2O", "H+", "0.5", "-0.5", "2"},
         R"(S(s) \+ \2 e- = Y)"},
        {"a coefficient that is not a number composes nothing",
         {"S(s)", "Y", "H2O", "H+", "abc", "x2", "2"},
         ""},
        {"a coefficient that is not one number composes nothing",
         {"S(s)", "Y", "H2O", "H+", "0", "1.2.3", "2"},
         ""},
        {"a decimal comma is written with a point and the typed digits",
         {"S(s)", "Y", "H2O", "H+", "2,50", "0", "2"},
         R"(S(s) \+ 2.50 H2O \+ \2 e- = Y)"},
        {"a positive coefficient keeps its sign as typed",
         {"S(s)", "Y", "H2O", "H+", "+4", "0", "2"},
         R"(S(s) \+ \+4 H2O \+ \2 e- = Y)"},
        {"-2.0 is written as 2",
         {"Fe(s)", "Fe(OH)2(s)", "H2O", "H+", "2", "-2.0", "-2"},
         R"(Fe(OH)2(s) \+ \2 H+ \+ \2 e- = Fe(s) \+ \2 H2O)"},
        {"OH- as master ion, coefficient -1",
         {"M(s)", "M+", "H2O", "OH-", "0", "-1", "1"},
         R"(M(s) \+ e- = M+ \+ OH-)"},
        {"OH- as master ion, coefficient -2",
         {"M(s)", "M+2", "H2O", "OH-", "0", "-2", "2"},
         R"(M(s) \+ \2 e- = M+2 \+ \2 OH-)"},

        // A number with a point is drawn plain by the typesetter: no "\".
        {"2.0 typed stays 2.0",
         {"S(s)", "H2S", "H2O", "H+", "0", "2.0", "2"},
         R"(S(s) \+ 2.0 H+ \+ \2 e- = H2S)"},
        {"2.0 electrons",
         {"S(s)", "H2S", "H2O", "H+", "0", "2", "2.0"},
         R"(S(s) \+ \2 H+ \+ 2.0 e- = H2S)"},
        {"-2.5 is written 2.5",
         {"S(s)", "Y", "H2O", "H+", "-2.5", "0", "2"},
         R"(S(s) \+ \2 e- = Y \+ 2.5 H2O)"},
        {"-2.5 electrons", {"Fe(s)", "Z", "H2O", "H+", "0", "0", "-2.5"}, R"(Z \+ 2.5 e- = Fe(s))"},
        {"+2.5 keeps its sign and its backslash",
         {"S(s)", "Y", "H2O", "H+", "+2.5", "0", "2"},
         R"(S(s) \+ \+2.5 H2O \+ \2 e- = Y)"},

        // Blank names.
        {"row 1 with a blank species: no equals sign",
         {"S(s)", "", "H2O", "H+", "", "-7", ""},
         R"(S(s) \+ \7 H+)"},
        {"blank element, element first: starts with a joining piece",
         {"", "H2S", "H2O", "H+", "0", "2", "2"},
         R"( \+ \2 H+ \+ \2 e- = H2S)"},
        {"blank element, species first: the positive terms follow the equals sign",
         {"", "HSO4-", "H2O", "H+", "4", "-7", "-6"},
         R"(HSO4- \+ \7 H+ \+ \6 e- =  \+ \4 H2O)"},
        {"0 coefficients with blank names",
         {"S(s)", "S-2", "", "", "0", "0", "2"},
         R"(S(s) \+ \2 e- = S-2)"},
    };
    // The expectation below is non-fatal, so one wrong row does not hide the results of the rows
    // after it.
    for (const Case &c : cases) {
        // Every row fails at the same source line, so this text is what tells them apart. The
        // trace ends with each pass of the loop.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(composeHalfReaction(c.row), c.composed);
    }
}
