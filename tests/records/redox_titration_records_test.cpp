// Keep record of the redox titrations composed from the shared state, filled
// as the redox titration window stores a series, and compared line by line
// with records written out by hand from the layout.

#include "shell/field_values.h"
#include "records/record.h"
#include "records/record_lines.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One half-reaction row as typed: electrons, H+, H2O, E°.
struct Couple
{
    const char *n, *h, *water, *e0;
};

// A titration as typed into the redox titration window.
struct Titration
{
    const char *name;
    std::vector<const char *> species; // fields 1..8: reductant 1..4 up, oxidant 5..8 down
    std::vector<Couple> rows; // rows 1..6: reductant 1..3, oxidant 4..6
    const char *pH, *ref, *C, *B, *mL;
};

// The window's first example, vanadium(II) in the flask.
const Titration example1 = {"Titration of V+2 with MnO4-",
                            {"V+2", "V+3", "VO+2", "VO2+", "MnO4-", "Mn+2"},
                            {{"1", "0", "0", "-0.255"},
                             {"1", "2", "1", "0.337"},
                             {"1", "2", "1", "1.001"},
                             {"5", "8", "4", "1.507"}},
                            "0",
                            "0",
                            "0.1",
                            "0.1",
                            "50"};

// The window's second example with the roles reversed, some numbers typed
// in forms the record does not repeat.
const Titration example2 = {"Titration of Fe+3 with Sn+2",
                            {"Sn+2", "Sn+4", "", "", "Fe+3", "Fe+2"},
                            {{"2", "0", "0", "0.139"}, {}, {}, {"1", "0", "0", ".732"}},
                            "1.00",
                            ".241",
                            "0.052",
                            "0.121",
                            "25.0"};

class RedoxTitrationRecordTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        Module1.no = 1;
        Module1.no2 = 1;
        Module1.imL = 0;
        Module1.mytitle(3) = QStringLiteral("Titration of V+2 with MnO4-");
    }

    // Stores titration d into series s as the window's store does: every text
    // as typed, the numbers read from them (ER in the order E°, n, H+, H2O),
    // nK and nK2 the last couple whose oxidised (reductant) or reduced
    // (oxidant) species is typed, pH, ref, C, B and mL as numbers.
    static void store(Integer s, const Titration &d)
    {
        Module1.no = std::max<Integer>(Module1.no, s);
        Module1.ERtext(0, 0, s) = QString::fromUtf8(d.name);
        for (Integer i = 1; i <= 8; ++i) {
            const std::size_t k = static_cast<std::size_t>(i - 1);
            const QString text = k < d.species.size() ? QString::fromUtf8(d.species[k]) : QString();
            Module1.ERtext(1, i, s) = text;
            Module1.speciesname(i - 1, s) = text;
        }
        for (Integer j = 1; j <= 6; ++j) {
            const std::size_t k = static_cast<std::size_t>(j - 1);
            const Couple c
                = k < d.rows.size() && d.rows[k].n != nullptr ? d.rows[k] : Couple {"", "", "", ""};
            const QString n = QString::fromUtf8(c.n), h = QString::fromUtf8(c.h),
                          e0 = QString::fromUtf8(c.e0), water = QString::fromUtf8(c.water);
            Module1.ERtext(2, j, s) = n;
            Module1.ERtext(3, j, s) = h;
            Module1.ERtext(4, j, s) = e0;
            Module1.ERtext(5, j, s) = water;
            Module1.ER(0, j, s) = toSingle(Val(e0));
            Module1.ER(1, j, s) = toSingle(Val(n));
            Module1.ER(2, j, s) = toSingle(Val(h));
            Module1.ER(3, j, s) = toSingle(Val(water));
        }
        Module1.pH(s) = toSingle(Val(QString::fromUtf8(d.pH)));
        Module1.ref(s) = toSingle(Val(QString::fromUtf8(d.ref)));
        Module1.C(s) = toSingle(Val(QString::fromUtf8(d.C)));
        Module1.B(s) = toSingle(Val(QString::fromUtf8(d.B)));
        Module1.mL(s) = toSingle(Val(QString::fromUtf8(d.mL)));
        Module1.nK(s) = 0;
        Module1.nK2(s) = 0;
        for (Integer i = 1; i <= 3; ++i) {
            if (!Module1.ERtext(1, i + 1, s).isEmpty()) {
                Module1.nK(s) = i;
            }
            if (!Module1.ERtext(1, i + 5, s).isEmpty()) {
                Module1.nK2(s) = i;
            }
        }
        Module1.iMs(s)
            = Module1.ERtext(1, 1, s).contains(QStringLiteral("(s)"), Qt::CaseInsensitive) ? 1 : 0;
    }
};

// The block of example 1 after its header line, up to its pH line.
const Lines example1Sets = {
    "Titration of V+2 with MnO4-",
    "Reductant (gets oxidized)",
    "V+2",
    "V+3",
    "VO+2",
    "VO2+",
    "Concentration  = 0.1",
    "V+3 + 1 e- + 0 H+ = V+2 + 0 H2O, Eo = -0.255",
    "VO+2 + 1 e- + 2 H+ = V+3 + 1 H2O, Eo = 0.337",
    "VO2+ + 1 e- + 2 H+ = VO+2 + 1 H2O, Eo = 1.001",
    " ",
    "Oxidant (gets reduced)",
    "MnO4-",
    "Mn+2",
    "Concentration  = 0.1",
    "MnO4- + 5 e- + 8 H+ = Mn+2 + 4 H2O, Eo = 1.507",
    " ",
};

const Lines example2Sets = {
    "Titration of Fe+3 with Sn+2",
    "Reductant (gets oxidized)",
    "Sn+2",
    "Sn+4",
    "Concentration  = 0.052",
    "Sn+4 + 2 e- + 0 H+ = Sn+2 + 0 H2O, Eo = 0.139",
    " ",
    "Oxidant (gets reduced)",
    "Fe+3",
    "Fe+2",
    "Concentration  = 0.121",
    "Fe+3 + 1 e- + 0 H+ = Fe+2 + 0 H2O, Eo = .732",
    " ",
};

} // namespace

TEST_F(RedoxTitrationRecordTest, FirstExampleAgainstFractionAndVolume)
{
    // Both codes write one layout; the initial volume only while titrations
    // are plotted against mL. The roles in the window are not written.
    store(1, example1);
    const Lines title = {"Titration of V+2 with MnO4-", "Redox titration"};
    const Lines byFraction
        = join({title, example1Sets, {"pH  = 0", "reference voltage  = 0", " ", " "}});
    const Lines byVolume = join(
        {title, example1Sets, {"pH  = 0", "reference voltage  = 0", "initial mL  = 50", " ", " "}});
    for (const Integer ior : {0, 1}) {
        SCOPED_TRACE(ior);
        Module1.ior(1) = ior;
        for (const Integer code : {33, 34}) {
            Module1.imL = 0;
            expectRecord(code, byFraction);
            Module1.imL = 1;
            expectRecord(code, byVolume);
        }
    }
}

TEST_F(RedoxTitrationRecordTest, TwoSeriesNumberEveryBlock)
{
    // pH, reference, molarities and volume are the numbers stored, not the
    // texts typed; the half-reaction cells are the texts (".732").
    store(1, example1);
    store(2, example2);
    Module1.ior(2) = 1;
    const Lines tail1 = {"pH  = 0", "reference voltage  = 0", "initial mL  = 50", " ", " "};
    const Lines tail2 = {"pH  = 1", "reference voltage  = 0.241", "initial mL  = 25", " ", " "};
    Module1.imL = 1;
    expectRecord(34,
                 join({{"Titration of V+2 with MnO4-", "Redox titration, series 1"},
                       example1Sets,
                       tail1,
                       {"Redox titration, series 2"},
                       example2Sets,
                       tail2}));
    Module1.imL = 0;
    expectRecord(33,
                 join({{"Titration of V+2 with MnO4-", "Redox titration, series 1"},
                       example1Sets,
                       {"pH  = 0", "reference voltage  = 0", " ", " "},
                       {"Redox titration, series 2"},
                       example2Sets,
                       {"pH  = 1", "reference voltage  = 0.241", " ", " "}}));
}

TEST_F(RedoxTitrationRecordTest, TwentySeriesEachWithItsOwnBlock)
{
    // Every series of a full overlay set, 11..20 included, in order.
    for (Integer s = 1; s <= 20; ++s) {
        store(s, s % 2 == 1 ? example1 : example2);
    }
    const Lines got = linesOf(composeRecord(33));
    Lines headers, names;
    for (std::size_t k = 1; k < got.size(); ++k) {
        if (got[k].rfind("Redox titration", 0) == 0) {
            headers.push_back(got[k]);
            names.push_back(got[k + 1]);
        }
    }
    ASSERT_EQ(headers.size(), 20u);
    for (std::size_t s = 1; s <= 20; ++s) {
        EXPECT_EQ(headers[s - 1], "Redox titration, series " + std::to_string(s));
        EXPECT_EQ(names[s - 1], s % 2 == 1 ? example1.name : example2.name);
    }
    EXPECT_EQ(got.size(), 1 + 10 * (example1Sets.size() + 5) + 10 * (example2Sets.size() + 5));
    EXPECT_EQ(Lines(got.end() - 5, got.end()),
              Lines({" ", "pH  = 1", "reference voltage  = 0.241", " ", " "}));
}

TEST_F(RedoxTitrationRecordTest, OxidantCouplesRunFromItsLowestStateUp)
{
    // Row 4 joins the two lowest oxidant states, whatever their fields: with
    // three species the line of row 4 names species 6 and 7, that of row 5
    // species 5 and 6.
    store(1,
          {"Titration of V+2 with MnO4-",
           {"V+2", "", "", "", "MnO4-", "MnO2", "Mn+2"},
           {{"1", "0", "0", "-0.255"}, {}, {}, {"2", "4", "2", "1.23"}, {"3", "4", "2", "1.695"}},
           "0",
           "0",
           "0.1",
           "0.02",
           "50"});
    expectRecord(33,
                 {"Titration of V+2 with MnO4-", "Redox titration", "Titration of V+2 with MnO4-",
                  "Reductant (gets oxidized)", "V+2", "Concentration  = 0.1", " ",
                  "Oxidant (gets reduced)", "MnO4-", "MnO2", "Mn+2", "Concentration  = 0.02",
                  "MnO2 + 2 e- + 4 H+ = Mn+2 + 2 H2O, Eo = 1.23",
                  "MnO4- + 3 e- + 4 H+ = MnO2 + 2 H2O, Eo = 1.695", " ", "pH  = 0",
                  "reference voltage  = 0", " ", " "});

    // Four species on either side: species 7 and 8 in row 4, 5 and 6 in row 6.
    store(1,
          {"Four",
           {"R1", "R2", "R3", "R4", "O5", "O6", "O7", "O8"},
           {{"1", "0", "0", "0.1"},
            {"2", "0", "0", "0.2"},
            {"3", "0", "0", "0.3"},
            {"4", "1", "0", "1.4"},
            {"5", "2", "1", "1.5"},
            {"6", "3", "2", "1.6"}},
           "2",
           "-0.2",
           "1",
           "2",
           "10"});
    expectRecord(34,
                 {"Titration of V+2 with MnO4-",
                  "Redox titration",
                  "Four",
                  "Reductant (gets oxidized)",
                  "R1",
                  "R2",
                  "R3",
                  "R4",
                  "Concentration  = 1",
                  "R2 + 1 e- + 0 H+ = R1 + 0 H2O, Eo = 0.1",
                  "R3 + 2 e- + 0 H+ = R2 + 0 H2O, Eo = 0.2",
                  "R4 + 3 e- + 0 H+ = R3 + 0 H2O, Eo = 0.3",
                  " ",
                  "Oxidant (gets reduced)",
                  "O5",
                  "O6",
                  "O7",
                  "O8",
                  "Concentration  = 2",
                  "O7 + 4 e- + 1 H+ = O8 + 0 H2O, Eo = 1.4",
                  "O6 + 5 e- + 2 H+ = O7 + 1 H2O, Eo = 1.5",
                  "O5 + 6 e- + 3 H+ = O6 + 2 H2O, Eo = 1.6",
                  " ",
                  "pH  = 2",
                  "reference voltage  = -0.2",
                  " ",
                  " "});
}

TEST_F(RedoxTitrationRecordTest, OxidantLinesFollowItsSpeciesCellsNotItsCount)
{
    // The oxidant's species are listed up to nK2, its couple lines chosen by
    // the last of cells 8, 7, 6 that holds text (species 5 is not looked at).
    // Each case: the oxidant cells 5..8, nK2 as stored, the oxidant lines
    // from its heading to the separator.
    struct Case
    {
        std::vector<const char *> oxidant;
        Integer nK2;
        Lines lines;
    };
    const Case cases[] = {
        {{"A", "", "", ""}, 0, {"A", "Concentration  = 0.1"}},
        {{"", "", "", ""}, 0, {"", "Concentration  = 0.1"}},
        // Species 7 empty between 6 and 8: its line stays, and the lines
        // that name it have nothing in its place.
        {{"A", "B", "", "D"},
         3,
         {"A", "B", "", "D", "Concentration  = 0.1", " + 4 e- + 0 H+ = D + 0 H2O, Eo = 1.4",
          "B + 5 e- + 0 H+ =  + 0 H2O, Eo = 1.5", "A + 6 e- + 0 H+ = B + 0 H2O, Eo = 1.6"}},
        // Species 5 empty: the last line begins with " + ".
        {{"", "B", "C", ""},
         2,
         {"", "B", "C", "Concentration  = 0.1", "B + 4 e- + 0 H+ = C + 0 H2O, Eo = 1.4",
          " + 5 e- + 0 H+ = B + 0 H2O, Eo = 1.5"}},
        // A count that disagrees with the cells (never stored by the window):
        // the species follow the count, the lines the cells.
        {{"A", "B", "", ""},
         0,
         {"A", "Concentration  = 0.1", "A + 4 e- + 0 H+ = B + 0 H2O, Eo = 1.4"}},
        {{"A", "", "", ""}, 2, {"A", "", "", "Concentration  = 0.1"}},
    };
    for (const Case &c : cases) {
        std::vector<const char *> species = {"V+2", "", "", ""};
        species.insert(species.end(), c.oxidant.begin(), c.oxidant.end());
        store(1,
              {"Cells",
               species,
               {{}, {}, {}, {"4", "0", "0", "1.4"}, {"5", "0", "0", "1.5"}, {"6", "0", "0", "1.6"}},
               "0",
               "0",
               "0.1",
               "0.1",
               "0"});
        Module1.nK2(1) = c.nK2;
        SCOPED_TRACE(c.lines.front() + " nK2 " + std::to_string(c.nK2));
        const Lines head = {"Titration of V+2 with MnO4-",
                            "Redox titration",
                            "Cells",
                            "Reductant (gets oxidized)",
                            "V+2",
                            "Concentration  = 0.1",
                            " ",
                            "Oxidant (gets reduced)"};
        expectRecord(33,
                     join({head, c.lines, {" ", "pH  = 0", "reference voltage  = 0", " ", " "}}));
    }
}

TEST_F(RedoxTitrationRecordTest, CouplesBeyondTheRowsAreCut)
{
    // Counts the window never stores stay within the four species of a set:
    // above three every species is listed, below zero the first alone.
    const Titration full
        = {"Full", {"R1", "R2", "R3", "R4", "O5", "O6", "O7", "O8"}, {}, "0", "0", "0", "0", "0"};
    struct Case
    {
        Integer nK, nK2;
        std::size_t reductantSpecies, oxidantSpecies;
    };
    const Case cases[] = {{4, 4, 4, 4}, {9, 1000, 4, 4}, {-3, -1, 1, 1}, {-1000, 7, 1, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.nK) + " " + std::to_string(c.nK2));
        store(1, full);
        Module1.nK(1) = c.nK;
        Module1.nK2(1) = c.nK2;
        const Lines got = linesOf(composeRecord(33));
        const std::size_t reductantLines = c.reductantSpecies - 1;
        // Title, header, name, heading, species, molarity, couples, separator,
        // heading, species, molarity, the three couples of cells 8..6,
        // separator, pH, reference and two separators.
        ASSERT_EQ(got.size(),
                  4 + c.reductantSpecies + 1 + reductantLines + 1 + 1 + c.oxidantSpecies + 1 + 3 + 1
                      + 4);
        EXPECT_EQ(got[4 + c.reductantSpecies - 1],
                  std::string("R").append(std::to_string(c.reductantSpecies)));
        const std::size_t oxidant = 4 + c.reductantSpecies + 1 + reductantLines + 2;
        EXPECT_EQ(got[oxidant - 1], "Oxidant (gets reduced)");
        EXPECT_EQ(got[oxidant + c.oxidantSpecies - 1],
                  std::string("O").append(std::to_string(4 + c.oxidantSpecies)));
        if (reductantLines > 0) {
            EXPECT_EQ(got[4 + c.reductantSpecies + 1 + reductantLines - 1],
                      "R4 +  e- +  H+ = R3 +  H2O, Eo = ");
        }
    }
}

TEST_F(RedoxTitrationRecordTest, BlankTextsGiveEmptyLinesNeverSeparators)
{
    // A cleared form: every text empty, pH 0, molarities and volume 0, the
    // reference kept; an empty title gives an empty first line.
    Module1.mytitle(3).clear();
    store(1, {"", {}, {}, "0", "-0.2", "", "", ""});
    Module1.imL = 1;
    expectRecord(33,
                 {"", "Redox titration", "", "Reductant (gets oxidized)", "", "Concentration  = 0",
                  " ", "Oxidant (gets reduced)", "", "Concentration  = 0", " ", "pH  = 0",
                  "reference voltage  = -0.2", "initial mL  = 0", " ", " "});

    // A reductant species left empty between typed ones keeps its line and
    // its couples; blank H+ and H2O cells add nothing between the literals.
    store(1,
          {"Gap",
           {"A", "", "C", "", "O"},
           {{"1", "", "", "0.1"}, {"2", "1", "", ""}},
           "3",
           "0",
           "0.5",
           "0.25",
           "5"});
    Module1.imL = 0;
    expectRecord(34,
                 {"", "Redox titration", "Gap", "Reductant (gets oxidized)", "A", "", "C",
                  "Concentration  = 0.5", " + 1 e- +  H+ = A +  H2O, Eo = 0.1",
                  "C + 2 e- + 1 H+ =  +  H2O, Eo = ", " ", "Oxidant (gets reduced)", "O",
                  "Concentration  = 0.25", " ", "pH  = 3", "reference voltage  = 0", " ", " "});
}
