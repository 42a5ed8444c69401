// Keep records of the reduction equilibria types composed from the shared
// state, filled as the reduction equilibria window stores a series, and
// compared line by line with records written out by hand from the layouts;
// the fractions of the solve record are checked against the chemistry and
// against the species table.

#include "records/record.h"
#include "records/record_lines.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// One half-reaction row as typed: electrons, H+, H2O, E°.
struct Couple
{
    const char *n, *h, *water, *e0;
};

// A reduction set as the reduction equilibria window stores it.
struct Set
{
    const char *name;
    std::vector<const char *> species; // species 1..7, lowest oxidation state first
    std::vector<Couple> rows; // rows 1..6
    const char *pH;
    const char *C;
};

const Set vanadium = {"Vanadium",
                      {"V(s)", "V+2", "V+3", "VO+2", "VO2+"},
                      {{"2", "0", "0", "-1.125"},
                       {"1", "0", "0", "-0.255"},
                       {"1", "2", "1", "0.337"},
                       {"1", "2", "1", "1.001"}},
                      "0",
                      "0.1"};

const Set manganese = {"Manganese",
                       {"Mn(s)", "Mn+2", "Mn+3", "MnO2", "MnO4-2", "MnO4-"},
                       {{"2", "0", "0", "-1.182"},
                        {"1", "0", "0", "1.56"},
                        {"1", "4", "2", "0.90"},
                        {"2", "4", "2", "2.258"},
                        {"1", "0", "0", "0.56"}},
                       "7.00",
                       "1e-3"};

class RedoxRecordTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        Module1.no = 1;
        Module1.no2 = 1;
        Module1.mytitle(3) = QStringLiteral("Reduction sets");
    }

    // Stores set `d` into series s as the window's store does: every text as
    // typed, the numbers read from them in the EE column order (E°, n, H+,
    // H2O), speciesname, iMs from "(s)" in species 1, nK the last couple whose
    // oxidised species is typed, pH and C as numbers.
    static void store(Integer s, const Set &d)
    {
        Module1.no = std::max<Integer>(Module1.no, s);
        Module1.EEtext(0, 0, s) = QString::fromUtf8(d.name);
        Module1.nK(s) = 0;
        for (Integer i = 1; i <= 7; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - 1);
            const QString text = k < d.species.size() ? QString::fromUtf8(d.species[k]) : QString();
            Module1.EEtext(1, i, s) = text;
            Module1.speciesname(i - 1, s) = text;
            if (i >= 2 && !text.isEmpty()) {
                Module1.nK(s) = i - 1;
            }
        }
        for (Integer j = 1; j <= 6; ++j) {
            const std::size_t k = static_cast<std::size_t>(j - 1);
            const Couple c = k < d.rows.size() ? d.rows[k] : Couple {"", "", "", ""};
            const QString texts[] = {QString::fromUtf8(c.n), QString::fromUtf8(c.h),
                                     QString::fromUtf8(c.e0), QString::fromUtf8(c.water)};
            for (Integer col = 2; col <= 5; ++col) {
                Module1.EEtext(col, j, s) = texts[col - 2];
            }
            Module1.EE(0, j, s) = static_cast<Single>(Val(texts[2]));
            Module1.EE(1, j, s) = static_cast<Single>(Val(texts[0]));
            Module1.EE(2, j, s) = static_cast<Single>(Val(texts[1]));
            Module1.EE(3, j, s) = static_cast<Single>(Val(texts[3]));
        }
        Module1.iMs(s)
            = Module1.EEtext(1, 1, s).contains(QStringLiteral("(s)"), Qt::CaseInsensitive) ? 1 : 0;
        Module1.pH(s) = static_cast<Single>(Val(QString::fromUtf8(d.pH)));
        Module1.C(s) = static_cast<Single>(Val(QString::fromUtf8(d.C)));
    }
};

const Lines vanadiumBlock = {
    "Vanadium",
    "Lowest to highest oxidation state",
    "V(s)",
    "V+2",
    "V+3",
    "VO+2",
    "VO2+",
    "V+2 + 2 e- + 0 H+ = V(s) + 0 H2O, Eo = -1.125",
    "V+3 + 1 e- + 0 H+ = V+2 + 0 H2O, Eo = -0.255",
    "VO+2 + 1 e- + 2 H+ = V+3 + 1 H2O, Eo = 0.337",
    "VO2+ + 1 e- + 2 H+ = VO+2 + 1 H2O, Eo = 1.001",
};

const Lines manganeseBlock = {
    "Manganese",
    "Lowest to highest oxidation state",
    "Mn(s)",
    "Mn+2",
    "Mn+3",
    "MnO2",
    "MnO4-2",
    "MnO4-",
    "Mn+2 + 2 e- + 0 H+ = Mn(s) + 0 H2O, Eo = -1.182",
    "Mn+3 + 1 e- + 0 H+ = Mn+2 + 0 H2O, Eo = 1.56",
    "MnO2 + 1 e- + 4 H+ = Mn+3 + 2 H2O, Eo = 0.90",
    "MnO4-2 + 2 e- + 4 H+ = MnO2 + 2 H2O, Eo = 2.258",
    "MnO4- + 1 e- + 0 H+ = MnO4-2 + 0 H2O, Eo = 0.56",
};

} // namespace

TEST_F(RedoxRecordTest, DiagramsOfOneSeries)
{
    store(1, vanadium);
    const Lines title = {"Reduction sets"};
    expectRecord(31, join({title, {"Redox distribution"}, vanadiumBlock, {" ", "pH  = 0", " "}}));
    expectRecord(32,
                 join({title,
                       {"Redox Logarithmic Concentration Diagram"},
                       vanadiumBlock,
                       {" ", "pH  = 0", "Concentration  = 0.1", " "}}));
    // The Frost record has no separator before its pH line.
    expectRecord(35,
                 join({title, {"Frost Oxidation State Diagram"}, vanadiumBlock, {"pH  = 0", " "}}));
}

TEST_F(RedoxRecordTest, DiagramsOfTwoSeriesNumberEveryBlock)
{
    store(1, vanadium);
    store(2, manganese);
    // pH and mol/L are written as the numbers stored, not as typed.
    const Lines vTail31 = {" ", "pH  = 0", " "};
    const Lines mTail31 = {" ", "pH  = 7", " "};
    expectRecord(31,
                 join({{"Reduction sets", "Redox distribution, series 1"},
                       vanadiumBlock,
                       vTail31,
                       {"Redox distribution, series 2"},
                       manganeseBlock,
                       mTail31}));
    expectRecord(32,
                 join({{"Reduction sets", "Redox Logarithmic Concentration Diagram, series 1"},
                       vanadiumBlock,
                       {" ", "pH  = 0", "Concentration  = 0.1", " "},
                       {"Redox Logarithmic Concentration Diagram, series 2"},
                       manganeseBlock,
                       {" ", "pH  = 7", "Concentration  = 0.001", " "}}));
    expectRecord(35,
                 join({{"Reduction sets", "Frost Oxidation State Diagram, series 1"},
                       vanadiumBlock,
                       {"pH  = 0", " "},
                       {"Frost Oxidation State Diagram, series 2"},
                       manganeseBlock,
                       {"pH  = 7", " "}}));
}

TEST_F(RedoxRecordTest, EmptyAndGappedSetsAreWrittenAsTyped)
{
    // An empty series (the window's Clear): one empty species line, no
    // half-reaction line; in the Frost record pH follows the species line.
    store(1, {"", {}, {}, "0", ""});
    Module1.mytitle(3).clear();
    expectRecord(31,
                 {"", "Redox distribution", "", "Lowest to highest oxidation state", "", " ",
                  "pH  = 0", " "});
    expectRecord(35,
                 {"", "Frost Oxidation State Diagram", "", "Lowest to highest oxidation state", "",
                  "pH  = 0", " "});

    // Species 2 left empty between typed ones keeps its line and its rows;
    // blank H+ and H2O cells add nothing between the literals.
    store(1, {"Gap", {"A", "", "C"}, {{"1", "", "", "0.1"}, {"2", "1", "", ""}}, "3", "0.5"});
    expectRecord(31,
                 {"", "Redox distribution", "Gap", "Lowest to highest oxidation state", "A", "",
                  "C", " + 1 e- +  H+ = A +  H2O, Eo = 0.1",
                  "C + 2 e- + 1 H+ =  +  H2O, Eo = ", " ", "pH  = 3", " "});
}

TEST_F(RedoxRecordTest, CoupleCountIsCutToTheRowsOfTheWindow)
{
    // A count the window never stores stays within its seven species: above
    // six it lists all seven, below zero species 1 alone.
    store(1, {"Seven", {"A", "B", "C", "D", "E", "F", "G"}, {}, "0", "0"});
    for (const Integer nK : {6, 9, 1000}) {
        SCOPED_TRACE(nK);
        Module1.nK(1) = nK;
        const Lines got = linesOf(composeRecord(35));
        ASSERT_EQ(got.size(), 4u + 7u + 6u + 2u);
        EXPECT_EQ(got[10], "G");
        EXPECT_EQ(got[16], "G +  e- +  H+ = F +  H2O, Eo = ");
    }
    Module1.nK(1) = -3;
    expectRecord(35,
                 {"Reduction sets", "Frost Oxidation State Diagram", "Seven",
                  "Lowest to highest oxidation state", "A", "pH  = 0", " "});
}

TEST(HalfReactionLine, ReadsEitherWindowsTexts)
{
    // The same line from the titration window's texts, rows and species
    // chosen by the caller.
    SharedState m;
    m.ERtext(1, 5, 3) = QStringLiteral("MnO4-");
    m.ERtext(1, 6, 3) = QStringLiteral("Mn+2");
    m.ERtext(2, 4, 3) = QStringLiteral("5");
    m.ERtext(3, 4, 3) = QStringLiteral("8");
    m.ERtext(4, 4, 3) = QStringLiteral("1.507");
    m.ERtext(5, 4, 3) = QStringLiteral("4");
    EXPECT_EQ(halfReactionLine(m.ERtext, 3, 5, 4, 6),
              QStringLiteral("MnO4- + 5 e- + 8 H+ = Mn+2 + 4 H2O, Eo = 1.507"));
    EXPECT_EQ(halfReactionLine(m.EEtext, 3, 5, 4, 6),
              QStringLiteral(" +  e- +  H+ =  +  H2O, Eo = "));
}

TEST_F(RedoxRecordTest, FractionsAtTheChosenPotential)
{
    // The first example at 0.5 V: the fractions of the dissolved vanadium as
    // the species table shows them, the solid in the first row; both codes
    // of the pair write the same record, from series no alone.
    store(1, manganese);
    store(2, vanadium);
    Module1.name(3) = QStringLiteral("Vanadium");
    Module1.cursor_pos = QStringLiteral(".5");
    const Lines head = {"Reduction sets", "Solve redox fractions", "Vanadium", "E = .5", "pH = 0"};
    for (const Integer code : {37, 38}) {
        expectRecord(code,
                     join({head,
                           {"V(s) = solid", "V+2 = 3.033867e-16", "V+3 = 0.001753872",
                            "VO+2 = 0.9982461", "VO2+ = 3.393728e-9"}}));
    }

    // A chosen E that holds no number: the text as it stands and blank rows,
    // never fractions at 0 V.
    for (const char *chosen : {"", " No answer found.", "abc"}) {
        SCOPED_TRACE(chosen);
        Module1.cursor_pos = QString::fromLatin1(chosen);
        expectRecord(37,
                     join({{"Reduction sets", "Solve redox fractions", "Vanadium",
                            "E = " + std::string(chosen), "pH = 0"},
                           {"V(s) = ", "V+2 = ", "V+3 = ", "VO+2 = ", "VO2+ = "}}));
    }
}

TEST_F(RedoxRecordTest, FractionRowsAreCutToTheSevenSpecies)
{
    store(1, {"Seven", {"A", "B", "C", "D", "E", "F", "G"}, {}, "0", "0"});
    Module1.cursor_pos = QStringLiteral("0");
    for (const Integer nK : {9, -2}) {
        SCOPED_TRACE(nK);
        Module1.nK(1) = nK;
        const Lines got = linesOf(composeRecord(37));
        const std::size_t species = nK > 0 ? 7 : 1;
        ASSERT_EQ(got.size(), 5 + species);
        EXPECT_EQ(got.back().substr(0, 4), nK > 0 ? "G = " : "A = ");
    }
}
