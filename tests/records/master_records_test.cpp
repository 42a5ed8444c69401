// Keep records of the master-ion types composed from the shared state and
// compared line by line with records written out by hand from the layouts;
// the species concentrations of the solve record are checked against the
// equilibria they come from.

#include "records/record.h"
#include "records/record_lines.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "solubility/master_reference.h"
#include "solubility/master_series.h"
#include "solubility/window_fraction.h"
#include "support/gui_test.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

// One equation row as typed: number in distribution, species, K, exponents.
struct Row
{
    const char *weight, *species, *K, *n, *m;
};

class MasterRecordTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        Module1.no = 1;
        Module1.no2 = 1;
        Module1.mytitle(2) = QStringLiteral("Silver chloride");
        Module1.name(2) = QStringLiteral("AgCl(s) note");
    }

    // Series s as the master-ion window stores it (texts as typed, the
    // numbers read from them, nK the last row typed), then the constants as
    // the window's processing forms them.
    static void series(Integer s, const char *ion, Integer logForm, const char *name,
                       std::vector<Row> rows, const char *constant = "", float value = 0.0f)
    {
        Module1.no = std::max<Integer>(Module1.no, s);
        Module1.masterion(s) = QString::fromUtf8(ion);
        Module1.Kslog(s) = logForm;
        Module1.Ktext(0, 0, s) = QString::fromUtf8(name);
        Module1.constantspeciesname(s) = QString::fromUtf8(constant);
        Module1.constantspeciesvalue(s) = value;
        Module1.nK(s) = static_cast<Integer>(rows.size()) - 1;
        for (Integer k = 0; k < static_cast<Integer>(rows.size()); ++k) {
            const Row &r = rows[static_cast<std::size_t>(k)];
            for (Integer c = 1; c <= 5; ++c) {
                const char *t[] = {r.weight, r.species, r.K, r.n, r.m};
                Module1.Ktext(c, k, s) = QString::fromUtf8(t[c - 1]);
            }
            Module1.speciesname(k, s) = QString::fromUtf8(r.species);
            Module1.Ks(0, k, s) = static_cast<Single>(Val(QString::fromUtf8(r.weight)));
            Module1.Ks(2, k, s) = static_cast<Single>(Val(QString::fromUtf8(r.n)));
            Module1.Ks(3, k, s) = static_cast<Single>(Val(QString::fromUtf8(r.m)));
        }
        solubility::formConditionalConstants(Module1);
    }

    // The window's example in log form with potassium held constant.
    static void silverChloride(Integer s = 1)
    {
        series(s, "Cl-", 1, "AgCl(s) with 0.01 M K+",
               {{"1", "Ag+", "-9.7", "-1", "0"},
                {"1", "AgCl(aq)", "-6.4", "0", "0"},
                {"1", "AgCl2-", "-4.4", "1", "0"},
                {"1", "AgCl3-2", "-3.4", "2", "0"},
                {"1", "AgCl4-3", "-3.7", "3", "0"}},
               "K+", 0.01f);
    }
};

// The species block of silverChloride(), with or without the
// number-in-distribution lines.
Lines silverBlock(bool numberLines)
{
    const Lines equations
        = {"[Ag+] = 10^-9.7 x [Cl-]^-1 x [K+]^0", "[AgCl(aq)] = 10^-6.4 x [Cl-]^0 x [K+]^0",
           "[AgCl2-] = 10^-4.4 x [Cl-]^1 x [K+]^0", "[AgCl3-2] = 10^-3.4 x [Cl-]^2 x [K+]^0",
           "[AgCl4-3] = 10^-3.7 x [Cl-]^3 x [K+]^0"};
    Lines out = {"[K+] = 0.01"};
    for (const std::string &e : equations) {
        if (numberLines) {
            out.push_back("number in distribution: 1");
        }
        out.push_back(e);
    }
    return out;
}

} // namespace

TEST_F(MasterRecordTest, DiagramRecordsOfOneSeries)
{
    silverChloride();
    expectRecord(21,
                 join({{"Silver chloride", "Distribution diagram vs pCl", "AgCl(s) with 0.01 M K+"},
                       silverBlock(true),
                       {""}}));
    expectRecord(
        22,
        join({{"Silver chloride", "Logarithmic concentration vs pCl", "AgCl(s) with 0.01 M K+"},
              silverBlock(false),
              {""}}));
}

TEST_F(MasterRecordTest, DiagramHeadingsByMasterIonAndCorrections)
{
    struct Case
    {
        const char *ion;
        Integer iDavies;
        const char *quantity; // what follows "... vs "
    };
    const Case cases[] = {
        {"Cl-", 0, "pCl"},    {"Cl-", 1, "-log[Cl]"}, {"H+", 0, "pH"}, {"H+", 1, "-log[H]"},
        {"", 0, "pX"},        {"", 1, "-log[X]"},     {"+Na", 0, "p"}, // an empty stem is no X
        {"+Na", 1, "-log[]"}, {"O-H+", 0, "pO-H"}, // "+" wins over an earlier "-"
        {"Fe 3", 0, "pFe"}, // no sign: cut at the first blank
        {"EDTA", 0, "pEDTA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ion);
        series(1, c.ion, 1, "", {{"", "", "", "", ""}});
        Module1.iDavies(1) = c.iDavies;
        Module1.itype = 21;
        EXPECT_EQ(composeRecord(21).lines().value(1).toStdString(),
                  std::string("Distribution diagram vs ") + c.quantity);
        Module1.itype = 22;
        EXPECT_EQ(composeRecord(22).lines().value(1).toStdString(),
                  std::string("Logarithmic concentration vs ") + c.quantity);
    }
}

TEST_F(MasterRecordTest, EachSeriesBlockUsesItsOwnSeries)
{
    // Series 1: plain K, no constant species, one empty row left inside nK.
    // Series 2: no master ion, corrections on, an empty data-set name and
    // only row 0. Series 3: the example.
    series(1, "I-", 0, "Lead iodide", {{"2", "Pb+2", "1e-8", "-2", ""}, {"", "", "", "", ""}});
    series(2, "", 1, "", {{"1", "Y", "-2", "0", "5"}}, "CO2(g)", 3.162e-4f);
    Module1.iDavies(2) = 1;
    silverChloride(3);
    ASSERT_EQ(Module1.no, 3);
    const Lines series1 = {"Distribution diagram vs pI, series 1",
                           "Lead iodide",
                           "number in distribution: 2",
                           "[Pb+2] = 1e-8 x [I-]^-2",
                           "number in distribution: ",
                           "[] =  x [I-]^",
                           ""};
    const Lines series2 = {"Distribution diagram vs -log[X], series 2",
                           "",
                           "[CO2(g)] = 0.0003162",
                           "number in distribution: 1",
                           "[Y] = 10^-2 x []^0 x [CO2(g)]^5",
                           ""};
    const Lines series3 = join({{"Distribution diagram vs pCl, series 3", "AgCl(s) with 0.01 M K+"},
                                silverBlock(true),
                                {""}});
    expectRecord(21, join({{"Silver chloride"}, series1, series2, series3}));

    // Code 22: the same lines without the number-in-distribution lines.
    Lines expected = linesOf(composeRecord(21));
    std::erase_if(expected,
                  [](const std::string &l) { return l.starts_with("number in distribution: "); });
    for (std::string &l : expected) {
        const std::string from = "Distribution diagram vs ";
        if (l.starts_with(from)) {
            l = "Logarithmic concentration vs " + l.substr(from.size());
        }
    }
    expectRecord(22, expected);
}

TEST_F(MasterRecordTest, SolveMasterRecordWritesTheShownSeriesAndItsResult)
{
    silverChloride();
    const Lines head
        = join({{"Silver chloride", "Solve master ion, Cl-", "AgCl(s) note"}, silverBlock(false)});
    struct Case
    {
        const char *cursorPos;
        const char *found;
    };
    const Case cases[] = {
        {"3.5", "3.500"},      {"2.00049", "2.000"},
        {"12.3456", "12.346"}, {" No answer found.", "No answer found."}, // not "0.000"
        {"", "0.000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cursorPos);
        Module1.cursor_pos = QString::fromUtf8(c.cursorPos);
        for (Integer code : {25, 26}) {
            expectRecord(code, join({head, {std::string("Found pCl = ") + c.found, ""}}));
        }
    }

    // With an overlay set the record holds the shown series (no2), whose
    // pX the solve found, not the last one.
    series(2, "Cl-", 0, "other", {{"1", "Z", "5", "1", ""}});
    Module1.no2 = 1;
    Module1.cursor_pos = QStringLiteral("2");
    expectRecord(25, join({head, {"Found pCl = 2.000", ""}}));

    // No master ion: the heading ends in its blank, "Found p" meets " = ".
    series(1, "", 0, "x", {{"1", "Z", "5", "1", ""}});
    Module1.no2 = 1;
    expectRecord(26,
                 {"Silver chloride", "Solve master ion, ", "AgCl(s) note", "[Z] = 5 x []^1",
                  "Found p = 2.000", ""});
}

TEST_F(MasterRecordTest, SpeciesRecordComputesTheTableWithoutOpeningIt)
{
    // log K 0 throughout, so that every concentration is a power of ten:
    // at pX 2, [A] = 10^2, [B] = 1, [C] = 10^-2 and [Q-] = 10^-2; row 2 has
    // no K and shows nothing.
    series(1, "Q-", 1, "Powers",
           {{"1", "A", "0", "-1", ""},
            {"1", "B", "0", "0", ""},
            {"1", "N", "", "1", ""},
            {"1", "C", "0", "1", ""}});
    Module1.name(2) = QStringLiteral("Powers note");
    const Lines head = {"Silver chloride",     "Solve species concentrations",
                        "Powers note",         "[A] = 10^0 x [Q-]^-1",
                        "[B] = 10^0 x [Q-]^0", "[N] = 10^ x [Q-]^1",
                        "[C] = 10^0 x [Q-]^1", ""};
    const int before = static_cast<int>(QApplication::topLevelWidgets().size());
    Module1.cursor_pos = QStringLiteral("2");
    for (Integer code : {27, 28}) {
        expectRecord(code,
                     join({head,
                           {"Chosen pQ = 2", "[A] = 100", "[B] = 1", "[N] = ", "[C] = 0.01",
                            "[Q-] = 0.01"}}));
    }
    EXPECT_FALSE(Module1.windowFractionisopen);
    EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), before);

    // A chosen pX that holds no number: the text as it stands, blank rows.
    for (const char *none : {" No answer found.", "", "abc"}) {
        SCOPED_TRACE(none);
        Module1.cursor_pos = QString::fromUtf8(none);
        expectRecord(27,
                     join({head,
                           {std::string("Chosen pQ = ") + none,
                            "[A] = ", "[B] = ", "[N] = ", "[C] = ", "[Q-] = "}}));
    }

    // Corrections on: the minus-log caption, written with the plain hyphen
    // that the species table's own caption has.
    Module1.iDavies(1) = 1;
    Module1.cursor_pos = QStringLiteral("2");
    const Lines got = linesOf(composeRecord(27));
    ASSERT_GT(got.size(), head.size());
    EXPECT_EQ(got[head.size()], "Chosen -log[Q] = 2");
}

TEST_F(MasterRecordTest, SpeciesRecordCaptionReadsAsTheTableShowsIt)
{
    // The chosen-value line repeats the caption of the species table's
    // field, character for character, whatever the master ion and the
    // activity switch.
    struct Case
    {
        const char *ion;
        Integer davies;
        const char *caption;
    };
    const Case cases[] = {
        {"Cl-", 0, "Chosen pCl"}, {"Cl-", 1, "Chosen -log[Cl]"}, {"H+", 1, "Chosen -log[H]"},
        {"", 0, "Chosen pX"},     {"", 1, "Chosen -log[X]"},     {"NH3", 0, "Chosen pNH3"},
    };
    Module1.itype = 27;
    Module1.cursor_pos = QStringLiteral("2");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.ion) + " " + std::to_string(c.davies));
        series(1, c.ion, 0, "x", {{"1", "Z", "5", "1", ""}});
        Module1.iDavies(1) = c.davies;
        const Lines got = linesOf(composeRecord(27));
        ASSERT_EQ(got.size(), 8u);
        EXPECT_EQ(got[5], std::string(c.caption) + " = 2");
        EXPECT_EQ(QString::fromStdString(got[5]),
                  fractionCaption(Module1) + QStringLiteral(" = 2"));
    }
}

TEST_F(MasterRecordTest, SpeciesRecordOfTheExampleAndOfTheLastSeries)
{
    // The example at pCl 2: [S] = 10^(log K - n pCl), [Cl-] = 0.01.
    silverChloride();
    Module1.cursor_pos = QStringLiteral("2");
    Lines got = linesOf(composeRecord(27));
    const std::size_t chosen = 3 + silverBlock(false).size() + 1;
    ASSERT_EQ(got.size(), chosen + 7);
    EXPECT_EQ(got[chosen], "Chosen pCl = 2");
    const auto value = [&](std::size_t k) {
        const std::string &l = got[chosen + 1 + k];
        return Val(QString::fromStdString(l.substr(l.find(" = ") + 3)));
    };
    EXPECT_NEAR(value(0), 1.995e-8, 0.001e-8);
    EXPECT_NEAR(value(1), 3.981e-7, 0.001e-7);
    EXPECT_NEAR(value(2), 3.981e-7, 0.001e-7);
    EXPECT_NEAR(value(3), 3.981e-8, 0.001e-8);
    EXPECT_NEAR(value(4), 1.995e-10, 0.001e-10);
    EXPECT_EQ(got[chosen + 6], "[Cl-] = 0.01");

    // Overlay: the species block and the rows are those of the last series,
    // the caption and the master-ion line name the shown series' ion.
    series(2, "Cl-", 1, "Second", {{"1", "Ag+", "-9.7", "-1", ""}});
    Module1.no2 = 1;
    got = linesOf(composeRecord(28));
    ASSERT_EQ(got.size(), 8u);
    ASSERT_TRUE(got[6].starts_with("[Ag+] = "));
    EXPECT_NEAR(Val(QString::fromStdString(got[6].substr(8))), 1.995e-8, 0.001e-8);
    got[6] = "[Ag+] = ";
    EXPECT_EQ(
        got,
        (Lines {"Silver chloride", "Solve species concentrations", "AgCl(s) note",
                "[Ag+] = 10^-9.7 x [Cl-]^-1", "", "Chosen pCl = 2", "[Ag+] = ", "[Cl-] = 0.01"}));
}

TEST_F(MasterRecordTest, CounterIonRowIsWrittenAsTypedWithCorrections)
{
    // The window's example, K+ a row of exponent 0, corrected at I 0.1: at
    // the pCl the solve finds, the species record gives [K+] = 0.01 and the
    // silver ion of the solubility product in activities,
    // [Ag+] = Ksp / (f1^2 [Cl-]), both as a hand calculation gives them.
    Module1.iDavies(1) = 1;
    Module1.ionicstrength(1) = 0.1f;
    series(1, "Cl-", 1, "AgCl(s) with 0.01 M K+",
           {{"1", "Ag+", "-9.7", "-1", ""},
            {"1", "AgCl(aq)", "-6.4", "0", ""},
            {"1", "AgCl2-", "-4.4", "1", ""},
            {"1", "AgCl3-2", "-3.4", "2", ""},
            {"1", "AgCl4-3", "-3.7", "3", ""},
            {"0", "K+", "-2", "0", ""}});
    ASSERT_TRUE(solubility::solveMasterIon(Module1).found);
    const double Cl = silverChlorideCl(0.01, 0.1);
    const double pCl = Val(Module1.cursor_pos);
    EXPECT_NEAR(pCl, -std::log10(Cl), 0.0011); // one grid step of 0.001

    const Lines got = linesOf(composeRecord(28));
    ASSERT_EQ(got.size(), 18u);
    EXPECT_EQ(got[8], "[K+] = 10^-2 x [Cl-]^0");
    EXPECT_EQ(got[10], "Chosen -log[Cl] = " + Module1.cursor_pos.toStdString());
    const auto value = [&](std::size_t line, const std::string &species) {
        EXPECT_TRUE(got[line].starts_with("[" + species + "] = ")) << got[line];
        return Val(QString::fromStdString(got[line].substr(species.size() + 5)));
    };
    const double f1 = daviesF(1, 0.1);
    const double X = std::pow(10.0, -pCl);
    EXPECT_NEAR(value(11, "Ag+") / (std::pow(10.0, -9.7) / (f1 * f1 * X)), 1.0, 1e-5);
    EXPECT_NEAR(value(16, "K+"), 0.01, 1e-9);
    EXPECT_NEAR(value(17, "Cl-"), X, 1e-6 * X);
}
