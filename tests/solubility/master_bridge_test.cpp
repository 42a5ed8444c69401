// The master-ion bridge between the shared state and the family's core: typed
// rows read back as the series, blank rows are no species, conditional
// constants are formed once per run whatever the number of runs, the solve
// writes its marker and refuses clearly, and the table rows and the chosen
// pX never show what is not a number.

#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "solubility/master_series.h"
#include "support/gui_test.h"
#include "support/session.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>

namespace {

struct TypedRow
{
    QString name;
    QString K;
    QString n;
    QString m = QString();
    QString weight = QStringLiteral("1");
};

class MasterBridgeTest : public GuiTest
{
public:
    // Series s as the window stores it: the texts as typed, the numbers read
    // from them, nK the last row with a K text; then the constants as the
    // processing forms them.
    void typeSeries(Integer s, const QString &masterion, std::initializer_list<TypedRow> rows,
                    bool logK = true, const QString &C = QString(), float Cvalue = 0.0f)
    {
        Module1.no = std::max<Integer>(Module1.no, s);
        Module1.no2 = s;
        Module1.Kslog(s) = logK ? 1 : 0;
        Module1.masterion(s) = masterion;
        Module1.constantspeciesname(s) = C;
        Module1.constantspeciesvalue(s) = Cvalue;
        Module1.nK(s) = 0;
        Integer i = 0;
        for (const TypedRow &r : rows) {
            Module1.Ktext(1, i, s) = r.weight;
            Module1.Ktext(2, i, s) = r.name;
            Module1.Ktext(3, i, s) = r.K;
            Module1.Ktext(4, i, s) = r.n;
            Module1.Ktext(5, i, s) = r.m;
            if (!r.K.trimmed().isEmpty()) {
                Module1.nK(s) = i;
                Module1.speciesname(i, s) = r.name;
                Module1.Ks(0, i, s) = static_cast<Single>(Val(r.weight));
                Module1.Ks(2, i, s) = static_cast<Single>(Val(r.n));
                Module1.Ks(3, i, s) = static_cast<Single>(Val(r.m));
            }
            ++i;
        }
        solubility::formConditionalConstants(Module1);
    }

    void silverChloride(Integer s = 1, bool logK = true)
    {
        if (logK) {
            typeSeries(s, "Cl-",
                       {{"Ag+", "-9.7", "-1"},
                        {"AgCl(aq)", "-6.4", "0"},
                        {"AgCl2-", "-4.4", "1"},
                        {"AgCl3-2", "-3.4", "2"},
                        {"AgCl4-3", "-3.7", "3"},
                        {"K+", "-2", "0", "", "0"}});
        } else {
            typeSeries(s, "Cl-",
                       {{"Ag+", "1.995e-10", "-1"},
                        {"AgCl(aq)", "3.981e-7", "0"},
                        {"AgCl2-", "3.981e-5", "1"},
                        {"AgCl3-2", "3.981e-4", "2"},
                        {"AgCl4-3", "1.995e-4", "3"},
                        {"K+", "0.01", "0", "", "0"}},
                       false);
        }
    }
};

TEST_F(MasterBridgeTest, SolveWritesTheMarker)
{
    struct Case
    {
        const char *name;
        std::function<void(MasterBridgeTest &)> type;
        double pX;
    };
    const Case cases[] = {
        {"AgCl, log K", [](MasterBridgeTest &t) { t.silverChloride(); }, 2.000},
        {"AgCl, plain K", [](MasterBridgeTest &t) { t.silverChloride(1, false); }, 2.000},
        {"AgCl, f on at I 0.1",
         [](MasterBridgeTest &t) {
             Module1.iDavies(1) = 1;
             Module1.ionicstrength(1) = 0.1f;
             t.silverChloride();
         },
         2.000}, // K+ stays 0.01 M, so [Cl-] stays about 0.01 M
        {"PbI2",
         [](MasterBridgeTest &t) {
             t.typeSeries(1, "I-", {{"Pb+2", "-8.00", "-2"}});
         },
         2.566},
        {"PbI2 with Na+",
         [](MasterBridgeTest &t) {
             t.typeSeries(1, "I-", {{"Pb+2", "-8.00", "-2"}, {"Na+", "-2", "0"}});
         },
         1.992},
        {"CO2",
         [](MasterBridgeTest &t) {
             t.typeSeries(1, "H+",
                          {{"OH-", "-14", "-1", "0"},
                           {"HCO3-", "-7.82", "-1", "1"},
                           {"CO3-2", "-18.15", "-2", "1"},
                           {"H2CO3", "-1.47", "0", "1"}},
                          true, "CO2(g)", 3.162e-4f);
         },
         5.660},
    };
    for (const Case &c : cases) {
        prepareSession(fake);
        c.type(*this);
        Module1.maxx = 0.0f;
        const zorva::MasterAnswer a = solubility::solveMasterIon(Module1);
        EXPECT_TRUE(a.found) << c.name;
        EXPECT_EQ(Module1.maxx, 14.0f) << c.name;
        EXPECT_EQ(Module1.icursor, 1) << c.name;
        EXPECT_NEAR(Val(Module1.cursor_pos), c.pX, 0.0005) << c.name;
        EXPECT_EQ(Module1.cursor_pos, Str(static_cast<Single>(a.step) / 1000.0f)) << c.name;
    }
}

TEST_F(MasterBridgeTest, SolveRefusesAMinimumWithoutARoot)
{
    // R = x + 1e-6/x > 0 everywhere: the smallest |R| at pH 3 is no answer.
    typeSeries(1, "H+", {{"M+", "-6", "-1"}});
    Module1.icursor = 1;
    Module1.cursor_pos = "3";
    EXPECT_FALSE(solubility::solveMasterIon(Module1).found);
    EXPECT_EQ(Module1.icursor, 2);
    EXPECT_EQ(Module1.cursor_pos, " No answer found.");
}

TEST_F(MasterBridgeTest, BlankRowsAreNoSpecies)
{
    // Rows 1 and 2 were filled before and lost their K texts (row 1 also
    // holds the constant a solubility window writes): they keep their texts
    // but nothing of their numbers, and leave the PbI2 answer alone.
    for (Integer i = 1; i <= 2; ++i) {
        Module1.Ks(0, i, 1) = 1.0f;
        Module1.Ks(1, i, 1) = 1.8e-10f;
        Module1.Ks(2, i, 1) = -1.0f;
        Module1.speciesname(i, 1) = "Ag+";
    }
    typeSeries(1, "I-", {{"Pb+2", "-8.00", "-2"}, {"Ag+", "", "-1"}, {"Ag+", " ", "-1"}});
    Module1.nK(1) = 2; // as if a later row had been typed
    for (Integer i = 1; i <= 2; ++i) {
        EXPECT_FALSE(solubility::isSpeciesRow(Module1, i, 1));
        for (Integer k = 0; k <= 3; ++k) {
            EXPECT_EQ(Module1.Ks(k, i, 1), 0.0f) << i << " " << k;
        }
        EXPECT_TRUE(Module1.speciesname(i, 1).isEmpty());
        EXPECT_EQ(Module1.Ktext(2, i, 1), "Ag+");
        EXPECT_EQ(Module1.Ktext(4, i, 1), "-1");
    }
    const zorva::MasterSeries s = solubility::masterSeries(Module1, 1);
    EXPECT_EQ(s.nK, 2);
    EXPECT_TRUE(s.rows[0].species);
    EXPECT_FALSE(s.rows[1].species);
    EXPECT_NEAR(solubility::solveMasterIon(Module1).pX, 2.566, 0.0005);
    const auto rows = solubility::masterTableTexts(Module1, 1, "2");
    EXPECT_FALSE(rows[0].isEmpty());
    EXPECT_TRUE(rows[1].isEmpty());
    EXPECT_TRUE(rows[2].isEmpty());
    EXPECT_EQ(rows[3], "0.01");
}

TEST_F(MasterBridgeTest, SeriesReadsBackAsTyped)
{
    typeSeries(1, "H+",
               {{"OH-", "-14", "-1", "0"},
                {"HCO3-", "-7.82", "-1", "1", "2"},
                {"CO3-2", "-18.15", "-2", "1"}},
               true, "CO2(g)", 3.162e-4f);
    const zorva::MasterSeries s = solubility::masterSeries(Module1, 1);
    EXPECT_EQ(s.nK, 2);
    EXPECT_EQ(s.chargeX, 1);
    EXPECT_EQ(s.C, 3.162e-4f);
    EXPECT_EQ(s.rows[1].charge, -1);
    EXPECT_EQ(s.rows[2].charge, -2);
    EXPECT_EQ(s.rows[1].weight, 2.0f);
    EXPECT_EQ(s.rows[1].K, static_cast<Single>(std::pow(10.0, -7.82)));
    EXPECT_EQ(s.rows[2].n, -2.0f);
    EXPECT_EQ(s.rows[2].m, 1.0f);
    EXPECT_FALSE(s.rows[3].species); // beyond nK
}

TEST_F(MasterBridgeTest, ConditionalConstantsAreFormedOncePerRun)
{
    Module1.iDavies(1) = 1;
    Module1.ionicstrength(1) = 0.1f;
    silverChloride(1);
    silverChloride(2); // corrections off: the typed constants
    const Single agCorrected = Module1.Ks(1, 0, 1);
    const Single agcl4Corrected = Module1.Ks(1, 4, 1);
    for (int run = 0; run < 3; ++run) {
        solubility::formConditionalConstants(Module1);
        EXPECT_EQ(Module1.Ks(1, 0, 1), agCorrected);
        EXPECT_EQ(Module1.Ks(1, 4, 1), agcl4Corrected);
        EXPECT_EQ(Module1.Ks(1, 0, 2), static_cast<Single>(std::pow(10.0, -9.7)));
    }
    // K·f1^n/f(|z|): Ag+ K/(f1·f1), AgCl4-3 K·f1^3/f3.
    const zorva::ActivityCoefficients f = zorva::daviesCoefficients(0.1f);
    const double f1 = f[1];
    EXPECT_NEAR(agCorrected / (std::pow(10.0, -9.7) / (f1 * f1)), 1.0, 1e-6);
    EXPECT_NEAR(agcl4Corrected / (std::pow(10.0, -3.7) * f1 * f1 * f1 / f[3]), 1.0, 1e-6);

    // Off again: back to the typed constants.
    Module1.iDavies(1) = 0;
    solubility::formConditionalConstants(Module1);
    EXPECT_EQ(Module1.Ks(1, 0, 1), static_cast<Single>(std::pow(10.0, -9.7)));
}

TEST_F(MasterBridgeTest, ChargesBeyondTheTableSwitchCorrectionsOff)
{
    Module1.iDavies(1) = 1;
    Module1.ionicstrength(1) = 0.1f;
    typeSeries(1, "Cl-", {{"Ag+", "-9.7", "-1"}, {"X-12", "-3", "1"}});
    processEvents();
    EXPECT_EQ(Module1.iDavies(1), 0);
    EXPECT_EQ(fake.messages, QStringList {"Ion charges are too large for activity corrections!"});
    EXPECT_EQ(Module1.Ks(1, 0, 1), static_cast<Single>(std::pow(10.0, -9.7)));
}

TEST_F(MasterBridgeTest, TypedConstantsStayWithinTheSingleRange)
{
    const float big = std::numeric_limits<float>::max();
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case
    {
        const char *text;
        Integer log;
        std::optional<Single> K;
        bool limited;
    } cases[] = {
        {"-9.7", 1, static_cast<Single>(std::pow(10.0, -9.7)), false},
        {"50", 1, big, true},
        {"-50", 1, tiny, true},
        {"-400", 1, tiny, true},
        {"1.8e-10", 0, 1.8e-10f, false},
        {"1e50", 0, big, true},
        {"1e-50", 0, tiny, true},
        {"0", 0, 0.0f, false},
        {"abc", 0, 0.0f, false},
        {"-3", 0, std::nullopt, true},
    };
    for (const Case &c : cases) {
        bool limited = false;
        const std::optional<Single> K = solubility::typedConstant(c.text, c.log, limited);
        EXPECT_EQ(K, c.K) << c.text;
        EXPECT_EQ(limited, c.limited) << c.text;
    }
    // A negative plain constant is dropped, with the warning flag.
    typeSeries(1, "I-", {{"Pb+2", "1e-8", "-2"}}, false);
    Module1.Ktext(3, 0, 1) = "-1e-8";
    EXPECT_TRUE(solubility::formConditionalConstants(Module1));
    EXPECT_EQ(Module1.Ks(1, 0, 1), 0.0f);
    EXPECT_FALSE(solubility::masterSeries(Module1, 1).rows[0].species);
}

TEST_F(MasterBridgeTest, RecordedConstantReadsBackToTheConstantTaken)
{
    // A record writes a K text with its typed digits and a point; a log K
    // that no Single holds still gives a constant (10^1e-50 is 1), written
    // as the logarithm of that constant, as "0" would be; a refused one
    // writes why.
    struct Case
    {
        const char *text;
        Integer log;
        const char *recorded;
    } cases[] = {
        {"-9,7", 1, "-9.7"},
        {"1.8e-10", 0, "1.8e-10"},
        {"1e-50", 1, "0"},
        {"-1e-50", 1, "0"},
        {"1e-50", 0, "out of range"},
        {"50", 1, "out of range"},
        {"abc", 1, "not a number"},
        {"1,500", 1, "comma may group thousands"},
        {"", 1, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(solubility::recordedConstant(c.text, c.log), c.recorded)
            << c.text << " log " << c.log;
    }
}

TEST_F(MasterBridgeTest, ChosenPositionHoldsANumberOrNoMarker)
{
    // A text is one number or it chooses nothing: "2abc" is no pX 2. A
    // taken text is kept with a point as its decimal mark; a refused one
    // leaves the last choice and its marker.
    struct Case
    {
        QString typed;
        std::optional<double> pX;
        bool taken;
        QString kept; // cursor_pos afterwards
    } cases[]
        = {{"4.5", 4.5, true, "4.5"},           {" 2", 2.0, true, "2"},
           {"0,25", 0.25, true, "0.25"},        {"-1", -1.0, true, "-1"},
           {"", std::nullopt, true, ""},        {"2abc", std::nullopt, false, "3"},
           {"1,500", std::nullopt, false, "3"}, {" No answer found.", std::nullopt, false, "3"},
           {"abc", std::nullopt, false, "3"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(solubility::chosenPX(c.typed), c.pX);
        Module1.cursor_pos = "3";
        Module1.icursor = 1;
        EXPECT_EQ(solubility::chooseMasterPosition(Module1, c.typed) == Refusal::None, c.taken);
        EXPECT_EQ(Module1.cursor_pos, c.kept);
        EXPECT_EQ(Module1.icursor, !c.taken || c.pX ? 1 : 0);
    }
}

TEST_F(MasterBridgeTest, TableRowsAtTheChosenPX)
{
    silverChloride();
    auto rows = solubility::masterTableTexts(Module1, 1, "2");
    EXPECT_NEAR(Val(rows[0]), 1.995e-8, 0.001e-8); // Ag+
    EXPECT_NEAR(Val(rows[2]), 3.981e-7, 0.001e-7); // AgCl2-
    EXPECT_EQ(rows[6], "0.01"); // Cl-
    // Seven significant digits, so the exponent shows in the table's field.
    EXPECT_EQ(rows[0], "1.995262e-8");
    // A plain K held in single precision reads as typed times [Cl-]^n, not
    // with the single's rounding in the last digits.
    silverChloride(1, false);
    rows = solubility::masterTableTexts(Module1, 1, "2");
    EXPECT_EQ(rows[0], "1.995e-8");
    EXPECT_EQ(rows[2], "3.981e-7");
    EXPECT_EQ(rows[4], "1.995e-10");
    EXPECT_EQ(rows[5], "0.01");
    silverChloride();
    for (int r = 7; r < zorva::kMasterTableRows; ++r) {
        EXPECT_TRUE(rows[static_cast<std::size_t>(r)].isEmpty()) << r;
    }
    for (const QString &none :
         {QString(), QStringLiteral(" No answer found."), QStringLiteral("x")}) {
        rows = solubility::masterTableTexts(Module1, 1, none);
        for (const QString &row : rows) {
            EXPECT_TRUE(row.isEmpty());
        }
    }
    // Beyond the double range: blank, never "inf".
    typeSeries(1, "I-", {{"X+", "38", "-30"}});
    rows = solubility::masterTableTexts(Module1, 1, "14");
    EXPECT_TRUE(rows[0].isEmpty());
    EXPECT_EQ(rows[1], "1e-14");
    // Beyond the single range but within the double one: the double's text.
    typeSeries(1, "I-", {{"X+", "-40", "2"}});
    rows = solubility::masterTableTexts(Module1, 1, "3");
    EXPECT_NEAR(Val(rows[0]) / 1e-46, 1.0, 1e-4) << rows[0].toStdString();
}

TEST_F(MasterBridgeTest, StemOfTheMasterIon)
{
    struct Case
    {
        QString formula;
        QString stem;
    } cases[] = {{"Cl-", "Cl"},    {"Ag+", "Ag"}, {"H+", "H"},
                 {"CO3-2", "CO3"}, {"", ""},      {"Fe(CN)6-4", "Fe(CN)6"},
                 {"Na", "Na"},     {"X-+", "X-"}, {"H2O 2", "H2O"}};
    for (const Case &c : cases) {
        EXPECT_EQ(solubility::masterStem(Module1, c.formula), c.stem) << c.formula.toStdString();
    }
}

} // namespace
