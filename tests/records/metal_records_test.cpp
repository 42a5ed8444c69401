// Keep records of the metal-ligand types composed from the shared state and
// compared line by line with records written out by hand from the layouts,
// plus the fractions inside the solve records checked against closed forms.

#include "metal/metal_series.h"
#include "records/record.h"
#include "records/record_lines.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace {

// The value after the last " = " (or after the last blank) of a record line.
double valueOf(const std::string &line)
{
    auto at = line.rfind(" = ");
    at = at == std::string::npos ? line.rfind(' ') : at + 2;
    return at == std::string::npos ? NAN : Val(QString::fromStdString(line.substr(at + 1)));
}

// Significant digits of a number text ("0.0001230" and "1.23e-4" have 3,
// "75151230" has 7): the digits from the first nonzero one to the last.
int significantDigits(std::string number)
{
    number = number.substr(0, number.find_first_of("eE"));
    std::string digits;
    for (char c : number) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        }
    }
    const auto first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return 0;
    }
    return static_cast<int>(digits.find_last_not_of('0') - first + 1);
}

// The fraction and the concentration of a delta line "dk <fraction>    MLk <conc>".
struct DeltaLine
{
    double fraction, concentration;
};
DeltaLine deltaLine(const std::string &line)
{
    const auto ml = line.find("    ML");
    const std::string head = line.substr(0, ml);
    return {Val(QString::fromStdString(head.substr(head.find(' ') + 1))), valueOf(line)};
}

// Davies coefficient of charge z at ionic strength I, from the equation.
double daviesF(int z, double I)
{
    const double s = std::sqrt(I);
    return std::pow(10.0, -z * z * (0.51 * s / (1.0 + s) - 0.15 * I));
}

const Lines unitActivityBlock
    = {"Chosen ionic strength = 0", "f1 = 1", "f2 = 1", "f3 = 1", "f4 = 1", "f5 = 1"};

class MetalRecordTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        fake.messages.clear();
        Module1.no = 1;
        Module1.no2 = 1;
    }

    // A metal-ligand series s as the metal-ligand window stores it: the
    // constants held as K, the log flag as typed.
    static void series(Integer s, const char *name, Integer logForm, std::vector<double> Kf)
    {
        Module1.Kftext(0, s) = QString::fromUtf8(name);
        Module1.Kflog(s) = logForm;
        Module1.nK(s) = static_cast<Integer>(Kf.size());
        for (std::size_t j = 0; j < Kf.size(); ++j) {
            Module1.Kf(static_cast<Integer>(j) + 1, s) = Kf[j];
        }
    }

    // The shared coefficients as some other series left them.
    static void staleCoefficients()
    {
        for (int z = 0; z <= 10; ++z) {
            Module1.f(z) = 0.5f;
        }
    }

    // Kf1 = 4, Kf2 = 2 at [L] = 1/4 with CM = 1/2 and aN = 1/2: the terms of
    // the formation function are 1, 1 and 1/2, so F0 = 5/2 and the fractions
    // are 2/5, 2/5 and 1/5, all of them exact in binary but for the rounding
    // of the fifths. pL = log 4.
    static void twoSteps(Integer s)
    {
        series(s, "Two steps", 1, {4.0, 2.0});
        Module1.CM(s) = 0.5f;
        Module1.L(s) = 0.25f;
        Module1.aN(s) = 0.5f;
        Module1.F0prime(s) = 1.0;
    }
};

// The ligand solve lines of twoSteps() under a chosen-value caption.
Lines twoStepsSolveLines(const std::string &chosen)
{
    return {"Log Kf1 = 0.60206", "Log Kf2 = 0.30103", "CM = 0.5", "pL = 0.60206", "aN = 0.5",
            "F0prime = 1", "", chosen, "d0 0.4    ML0 0.2", "d1 0.4    ML1 0.2",
            "d2 0.2    ML2 0.1", "Formation function = 2.5", "Ligands gained = 0.8",
            // [L]/aN = 1/2, plus CM nL = 0.5 x 0.8 = 0.4, both as printed.
            "Total L = 0.9", "Uncomplexed L = 0.5", "[L] = 0.25", " "};
}

} // namespace

TEST_F(MetalRecordTest, OneSeriesRecordOfEveryLayout)
{
    Module1.mytitle(1) = QStringLiteral("Copper complexes");

    // Distribution: the copper ammines in log form, no other ligand entered.
    series(
        1, "Cu-NH3", 1,
        {std::pow(10.0, 3.99), std::pow(10.0, 3.34), std::pow(10.0, 2.73), std::pow(10.0, 1.97)});
    Module1.CM(1) = 0.01f;
    const Lines ammines = {"Log Kf1 = 3.99", "Log Kf2 = 3.34", "Log Kf3 = 2.73", "Log Kf4 = 1.97"};
    const Lines noOtherLigand = {"", "Other formation function = 1", "Other ligand, mol/L = ", " "};
    expectRecord(
        11,
        join(
            {{"Copper complexes", "Metal Ligand Distribution", "Cu-NH3"}, ammines, noOtherLigand}));
    expectRecord(12,
                 join({{"Copper complexes", "Metal Ligand Logarithmic Concentration Diagram",
                        "Cu-NH3", "Total metal, mol/L = 0.01"},
                       ammines,
                       noOtherLigand}));

    // Titration of cobalt with EDTA in an ammonia buffer, corrections on at
    // I = 0; the titrant acid has constants 1 and 3 only.
    Module1.mytitle(1) = QStringLiteral(":EDTA titrations");
    series(1, "Co-EDTA", 1, {std::pow(10.0, 16.45)});
    Module1.CM(1) = 0.1f;
    Module1.CL(1) = 0.1f;
    Module1.iDavies(1) = 1;
    Module1.chargeM(1) = 2;
    Module1.chargeL(1) = -4;
    Module1.Kfbtext(0, 1) = QStringLiteral("Ammonia buffer");
    Module1.Kfbtext(1, 1) = QStringLiteral("0.1");
    Module1.Kfbtext(2, 1) = QStringLiteral("0.05");
    Module1.Kfbtext(3, 1) = QStringLiteral("9.25");
    Module1.Kfbtext(4, 1) = QStringLiteral("2");
    Module1.Kfbtext(11, 1) = QStringLiteral("0");
    Module1.F0prime(1) = 1.5;
    Module1.H(1) = 1e-9;
    Module1.Katext(0, 1) = QStringLiteral("EDTA");
    Module1.Ka(1, 1) = 1e-4f;
    Module1.Ka(2, 1) = 0.0f;
    Module1.Ka(3, 1) = 1e-10f;
    Module1.aN(1) = 0.05434f;
    const Lines titration
        = join({{":EDTA titrations", "Metal Ligand Titration", "Co-EDTA",
                 "initial metal, mol/L = 0.1", "ligand titrant, mol/L = 0.1", "Titrant",
                 "Log Kf1 = 16.45", "Metal charge = 2", "Ligand charge = -4"},
                unitActivityBlock,
                {" ", "Buffer pH", "Ammonia buffer", "Buffer Log Ka = 9.25",
                 "Buffer base form, mol/L = 0.1", "Buffer acid form, mol/L = 0.05",
                 "Buffer ligand charge = 0", "Buffer -log[H+] = 9", " ", "Buffer complexation",
                 "Ammonia buffer", "Buffer Log Kf1 = 2", "Buffer formation function = 1.5", " ",
                 "Titrant acid dissociation", "EDTA", "Titrant Log Ka1 = -4",
                 "Titrant Log Ka3 = -10", "Fraction full deprotonated = 0.05434\r"}});
    for (Integer code : {13, 14, 19}) {
        expectRecord(code, titration);
    }

    // Solve ligand, corrections off: the table is closed, so the chosen line
    // carries the found pL as the solve left it.
    Module1.mytitle(1) = QStringLiteral("Stepwise complexes");
    Module1.iDavies(1) = 0;
    twoSteps(1);
    Module1.cursor_pos = QStringLiteral("0.602");
    const Lines ligand = join({{"Stepwise complexes", "Solve ligand", "Two steps"},
                               twoStepsSolveLines("Chosen pL = 0.602")});
    expectRecord(15, ligand);
    expectRecord(16, ligand);

    // Solve delta, corrections on at I = 0 with stale shared coefficients:
    // the fractions are those of coefficients 1, the activity block stands
    // before the charge lines, and only series 1 is written.
    Module1.no = 2;
    series(2, "Not written", 1, {1e6});
    Module1.name(1) = QStringLiteral("Copper note");
    Module1.iDavies(1) = 1;
    Module1.chargeM(1) = 2;
    Module1.chargeL(1) = -1;
    staleCoefficients();
    const Lines delta = join({{"Stepwise complexes", "Solve delta", "Copper note"},
                              unitActivityBlock,
                              {"Metal charge = 2", "Ligand charge = -1"},
                              twoStepsSolveLines("Chosen \u2212log[L] = 0.602")});
    expectRecord(17, delta);
    staleCoefficients();
    expectRecord(18, delta);
    EXPECT_TRUE(fake.messages.isEmpty());
}

TEST_F(MetalRecordTest, DiagramsWithAnOtherLigandAndCorrectionsInOneSeries)
{
    // Series 1: corrections on, an other ligand with constants typed in the
    // first and third fields; series 2: plain entry without constants or
    // names, corrections off (its typed charge is never written).
    Module1.mytitle(1) = QStringLiteral("Mixed ligands");
    Module1.no = 2;
    series(1, "Ni-en", 1, {std::pow(10.0, 7.5), std::pow(10.0, 6.3)});
    Module1.CM(1) = 0.001f;
    Module1.iDavies(1) = 1;
    Module1.chargeM(1) = 2;
    Module1.chargeL(1) = 0;
    Module1.Kfbtext(0, 1) = QStringLiteral("Chloride");
    Module1.Kfbtext(1, 1) = QStringLiteral("0.5");
    Module1.Kfbtext(4, 1) = QStringLiteral("0.6");
    Module1.Kfbtext(6, 1) = QStringLiteral("0,5"); // written with a point
    Module1.Kfbtext(11, 1) = QStringLiteral("-1");
    Module1.F0prime(1) = 2.5;
    series(2, "", 0, {});
    Module1.CM(2) = 0.02f;
    Module1.Kfbtext(11, 2) = QStringLiteral("-2");

    const auto expected = [](const std::string &heading, bool totalMetal) {
        const Lines total1 = totalMetal ? Lines {"Total metal, mol/L = 0.001"} : Lines {};
        const Lines total2 = totalMetal ? Lines {"Total metal, mol/L = 0.02"} : Lines {};
        return join(
            {{"Mixed ligands", heading + ", series 1", "Ni-en"},
             total1,
             {"Log Kf1 = 7.5", "Log Kf2 = 6.3", "metal charge = 2", "ligand charge = 0"},
             unitActivityBlock,
             {"Chloride", "Other formation function = 2.5", "Other ligand, mol/L = 0.5",
              "Other Log Kf1 = 0.6", "Other Log Kf3 = 0.5", "other ligand charge = -1", " ",
              heading + ", series 2", ""},
             total2,
             {"No valid Kf", "", "Other formation function = 1", "Other ligand, mol/L = ", " "}});
    };
    expectRecord(11, expected("Metal Ligand Distribution", false));
    expectRecord(12, expected("Metal Ligand Logarithmic Concentration Diagram", true));

    // Plain form: the constants as held.
    Module1.Kflog(1) = 0;
    const Lines plain = linesOf(composeRecord(11));
    ASSERT_GE(plain.size(), 5u);
    EXPECT_EQ(plain[3], "Kf1 = " + Str(std::pow(10.0, 7.5)).toStdString());
}

TEST_F(MetalRecordTest, TitrationBlocksOfSeveralSeries)
{
    // Series 1 with corrections and a full buffer; series 2 as a stacked
    // plot leaves it: nothing typed, [H+] = 0, no acid constants.
    Module1.mytitle(1) = QString();
    Module1.no = 2;
    series(1, "Zn-EDTA", 0, {3.16e16});
    Module1.CM(1) = 0.01f;
    Module1.CL(1) = 0.02f;
    Module1.iDavies(1) = 1;
    Module1.chargeM(1) = 2;
    Module1.chargeL(1) = -4;
    Module1.Kfbtext(0, 1) = QStringLiteral("Ammonia");
    Module1.Kfbtext(3, 1) = QStringLiteral("9.25");
    Module1.Kfbtext(5, 1) = QStringLiteral("2.2");
    Module1.Kfbtext(9, 1) = QStringLiteral("8.9");
    Module1.H(1) = std::pow(10.0, -10.0);
    Module1.Katext(0, 1) = QStringLiteral("EDTA");
    Module1.Ka(1, 1) = std::pow(10.0f, -2.0f);
    Module1.Ka(5, 1) = -1e-3f; // no constant
    Module1.Ka(6, 1) = std::nanf("");
    Module1.aN(1) = 0.35f;
    series(2, "", 1, {});
    Module1.CM(2) = 0.1f;
    Module1.CL(2) = 0.1f;
    Module1.H(2) = 0.0;
    Module1.aN(2) = 1.0f;

    const Lines expected = join(
        {{"", "Metal Ligand Titration, series 1", "Zn-EDTA", "initial metal, mol/L = 0.01",
          "ligand titrant, mol/L = 0.02", "Titrant", "Kf1 = 3.16e+16", "Metal charge = 2",
          "Ligand charge = -4"},
         unitActivityBlock,
         {" ", "Buffer pH", "Ammonia", "Buffer Log Ka = 9.25", "Buffer base form, mol/L = ",
          "Buffer acid form, mol/L = ", "Buffer ligand charge = ", "Buffer -log[H+] = 10", " ",
          "Buffer complexation", "Ammonia", "Buffer Log Kf2 = 2.2", "Buffer Log Kf6 = 8.9",
          "Buffer formation function = 1", " ", "Titrant acid dissociation", "EDTA",
          "Titrant Log Ka1 = -2", "Fraction full deprotonated = 0.35\r",
          // No separator: the next block follows at once.
          "Metal Ligand Titration, series 2", "", "initial metal, mol/L = 0.1",
          "ligand titrant, mol/L = 0.1", "Titrant", "No valid Kf", " ", "Buffer pH", "",
          "Buffer Log Ka = ", "Buffer base form, mol/L = ", "Buffer acid form, mol/L = ",
          "Buffer -log[H+] = \u2014", " ", "Buffer complexation", "",
          "Buffer formation function = 1", " ", "Titrant acid dissociation", "",
          "Fraction full deprotonated = 1\r"}});
    const Record record = composeRecord(13);
    EXPECT_TRUE(record.text().endsWith(QStringLiteral("= 1\r\n")));
    for (Integer code : {13, 14, 19}) {
        expectRecord(code, expected);
    }
}

TEST_F(MetalRecordTest, SolveLigandFractionsUseEachSeriesOwnCoefficients)
{
    // Series 1: Co-EDTA (log K 16.45, charges +2/-4) at I = 0.1, corrections
    // on. The conditional constant is K f(2) f(4) / f(2) = K f(4), so the free
    // metal and the complex are equal at pL = log K + log f(4) = 14.730.
    // Series 2: the copper ammines without corrections at pL = log K1, where
    // d1 = d0, with an other ligand (F0prime 2) that holds the rest of the
    // metal. The shared coefficients start stale.
    Module1.mytitle(1) = QStringLiteral("Two solutions");
    Module1.no = 2;
    Module1.no2 = 2;
    series(1, "Co-EDTA", 1, {std::pow(10.0, 16.45)});
    Module1.CM(1) = 0.001f;
    Module1.iDavies(1) = 1;
    Module1.ionicstrength(1) = 0.1f;
    Module1.chargeM(1) = 2;
    Module1.chargeL(1) = -4;
    const double f4 = daviesF(4, 0.1f);
    ASSERT_NEAR(f4, 0.019034, 1e-6);
    const double pL1 = 16.45 + std::log10(f4);
    ASSERT_NEAR(pL1, 14.730, 5e-4);
    Module1.L(1) = static_cast<Single>(std::pow(10.0, -pL1));
    Module1.aN(1) = 1.0f;
    series(
        2, "Cu-NH3", 1,
        {std::pow(10.0, 3.99), std::pow(10.0, 3.34), std::pow(10.0, 2.73), std::pow(10.0, 1.97)});
    Module1.CM(2) = 0.1f;
    Module1.L(2) = static_cast<Single>(std::pow(10.0, -3.99));
    Module1.aN(2) = 0.25f;
    Module1.F0prime(2) = 2.0;
    Module1.cursor_pos = QStringLiteral("3.99");
    staleCoefficients();

    Module1.itype = 16;
    const Lines lines = linesOf(composeRecord(16));
    // Title, heading; series 1: name, 2 charge lines, 6 activity lines, 1 Log
    // Kf, 4 input lines (CM, pL, aN, F0prime), empty, chosen, 2 delta lines, 6
    // closing lines. Series 2: name, 4 Log Kf, 4 input lines, empty, chosen,
    // 5 delta lines, 6 closing lines.
    ASSERT_EQ(lines.size(), 2u + 24u + 22u);
    EXPECT_EQ(lines[3], "Metal charge = 2");
    EXPECT_EQ(lines[5], "Chosen ionic strength = 0.1");
    EXPECT_NEAR(valueOf(lines[6]), daviesF(1, 0.1f), 1e-6);
    EXPECT_EQ(lines[11], "Log Kf1 = 16.45");
    EXPECT_NEAR(valueOf(lines[13]), pL1, 1e-5);
    EXPECT_EQ(lines[16], "");
    // Codes 15 and 16 keep the found value under the delta caption.
    EXPECT_EQ(lines[17], "Chosen pL = 3.99");
    const DeltaLine d0 = deltaLine(lines[18]);
    const DeltaLine d1 = deltaLine(lines[19]);
    EXPECT_NEAR(d0.fraction, 0.5, 1e-4);
    EXPECT_NEAR(d1.fraction, 0.5, 1e-4);
    EXPECT_NEAR(d0.concentration, 0.001 * d0.fraction, 1e-9);
    EXPECT_NEAR(valueOf(lines[20]), 1.0 / d0.fraction, 1e-6 / d0.fraction);
    EXPECT_NEAR(valueOf(lines[21]), d1.fraction, 1e-6); // ligands gained

    // Series 2.
    const std::size_t b = 26;
    EXPECT_EQ(lines[b - 1], " ");
    EXPECT_EQ(lines[b], "Cu-NH3");
    EXPECT_EQ(lines[b + 1], "Log Kf1 = 3.99");
    EXPECT_EQ(lines[b + 5], "CM = 0.1");
    EXPECT_EQ(lines[b + 6], "pL = 3.99");
    EXPECT_EQ(lines[b + 7], "aN = 0.25");
    EXPECT_EQ(lines[b + 8], "F0prime = 2");
    double sumFraction = 0.0;
    double sumConcentration = 0.0;
    double gained = 0.0;
    std::vector<double> d;
    for (std::size_t k = 0; k <= 4; ++k) {
        const std::string &line = lines[b + 11 + k];
        EXPECT_EQ(line.substr(0, 3), "d" + std::to_string(k) + " ");
        EXPECT_NE(line.find("    ML" + std::to_string(k) + " "), std::string::npos);
        const DeltaLine dl = deltaLine(line);
        d.push_back(dl.fraction);
        sumFraction += dl.fraction;
        sumConcentration += dl.concentration;
        gained += static_cast<double>(k) * dl.fraction;
    }
    EXPECT_NEAR(d[1] / d[0], 1.0, 1e-5);
    // With the other ligand the complexes of this ligand hold 1 - (F0' - 1)/F0
    // of the metal, F0 = F0' + sum of the complex terms.
    const double F0 = valueOf(lines[b + 16]);
    EXPECT_NEAR(F0, 1.0 / d[0], 1e-6 * F0);
    // F0 and the fractions are printed to seven significant digits.
    EXPECT_NEAR(sumFraction, 1.0 - 1.0 / F0, 5e-7);
    EXPECT_NEAR(sumConcentration, 0.1 * sumFraction, 1e-8);
    const double nL = valueOf(lines[b + 17]);
    EXPECT_NEAR(nL, gained, 1e-6);
    const double uncomplexed = std::pow(10.0, -3.99) / 0.25;
    EXPECT_NEAR(valueOf(lines[b + 19]), uncomplexed, 1e-6 * uncomplexed);
    EXPECT_NEAR(valueOf(lines[b + 18]), uncomplexed + 0.1 * nL, 1e-7);
    EXPECT_EQ(lines[b + 20], "[L] = " + Str(Module1.L(2)).toStdString());
    EXPECT_EQ(lines.back(), " ");

    // The work arrays keep the values of the last series block.
    EXPECT_NEAR(Module1.d(1), d[1], 1e-6);
    EXPECT_NEAR(Module1.F0, F0, 1e-6 * F0);
    EXPECT_NEAR(Module1.nL(2), nL, 1e-6);
    EXPECT_TRUE(fake.messages.isEmpty());
}

TEST_F(MetalRecordTest, LigandSolveLinesAtTheEdges)
{
    // What the solve lines of series 1 show between "CM = " and the end for
    // inputs without a finite answer or without constants.
    Module1.mytitle(1) = QStringLiteral("Edges");
    Module1.itype = 17;
    Module1.name(1) = QStringLiteral("note");
    Module1.cursor_pos = QStringLiteral("5");
    struct Case
    {
        const char *what;
        std::vector<double> Kf;
        Single L, aN;
        double F0prime;
        Lines lines; // from the first "Log Kf" or "CM = " line on
    };
    const Case cases[] = {
        {"no constants: all metal free or on the other ligand",
         {},
         0.5f,
         1.0f,
         4.0,
         {"CM = 0.5", "pL = 0.30103", "aN = 1", "F0prime = 4", "", "Chosen pL = 5",
          "d0 0.25    ML0 0.125", "Formation function = 4", "Ligands gained = 0", "Total L = 0.5",
          "Uncomplexed L = 0.5", "[L] = 0.5", " "}},
        {"a gap constant and no free ligand: no finite pL",
         {2.0, 0.0},
         0.0f,
         1.0f,
         1.0,
         {"Log Kf1 = 0.30103", "Log Kf2 = ", "CM = 0.5", "pL = \u2014", "aN = 1", "F0prime = 1", "",
          "Chosen pL = 5", "d0 1    ML0 0.5", "d1 0    ML1 0", "d2 0    ML2 0",
          "Formation function = 1", "Ligands gained = 0", "Total L = 0", "Uncomplexed L = 0",
          "[L] = 0", " "}},
        {"a free ligand beyond the single range (pL typed as -58)",
         {},
         std::numeric_limits<float>::infinity(),
         1.0f,
         1.0,
         {"CM = 0.5", "pL = \u2014", "aN = 1", "F0prime = 1", "", "Chosen pL = 5",
          "d0 1    ML0 0.5", "Formation function = 1", "Ligands gained = 0", "Total L = \u2014",
          "Uncomplexed L = \u2014", "[L] = \u2014", " "}},
        {"no deprotonated ligand: no finite total",
         {},
         0.5f,
         0.0f,
         1.0,
         {"CM = 0.5", "pL = 0.30103", "aN = 0", "F0prime = 1", "", "Chosen pL = 5",
          "d0 1    ML0 0.5", "Formation function = 1", "Ligands gained = 0", "Total L = \u2014",
          "Uncomplexed L = \u2014", "[L] = 0.5", " "}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        series(1, "", 1, c.Kf);
        Module1.CM(1) = 0.5f;
        Module1.L(1) = c.L;
        Module1.aN(1) = c.aN;
        Module1.F0prime(1) = c.F0prime;
        expectRecord(17, join({{"Edges", "Solve delta", "note"}, c.lines}));
    }
}

TEST_F(MetalRecordTest, SolveLigandRecordAfterTheSolve)
{
    // The record of a free-ligand solve: the found pL in the pL and chosen
    // lines, and a ligand balance that gives back the total ligand typed.
    struct Case
    {
        double logK;
        Single CM, CL, aN;
        const char *pL;
    };
    const Case cases[] = {
        {5.0, 0.001f, 0.01f, 1.0f, "2.046"},
        {5.0, 0.001f, 0.01f, 0.5f, "2.347"},
        {16.3, 0.01f, 0.005f, 1.0f, "16.3"},
    };
    Module1.itype = 15;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pL);
        series(1, "", 1, {std::pow(10.0, c.logK)});
        Module1.CM(1) = c.CM;
        Module1.CL(1) = c.CL;
        Module1.aN(1) = c.aN;
        metal::solveFreeLigand(Module1);
        ASSERT_EQ(Module1.icursor, 1);
        const Lines lines = linesOf(composeRecord(15));
        ASSERT_EQ(lines.size(), 18u);
        EXPECT_EQ(lines[5], std::string("pL = ") + c.pL);
        EXPECT_EQ(lines[9], std::string("Chosen pL = ") + c.pL);
        // The solve's grid is 0.001 in pL: the total ligand within 0.25 %.
        EXPECT_NEAR(valueOf(lines[14]), c.CL, 0.0025 * c.CL);
    }

    // Without ligand the solve finds no pL: the inputs stand with the
    // message, and nothing of the free ligand held from before.
    Module1.L(1) = 1e-3f;
    Module1.CL(1) = 0.0f;
    metal::solveFreeLigand(Module1);
    ASSERT_EQ(Module1.icursor, 2);
    const Lines lines = linesOf(composeRecord(15));
    const Lines expected = {"",
                            "Solve ligand",
                            "",
                            "Log Kf1 = 16.3",
                            "CM = 0.01",
                            "aN = 1",
                            "F0prime = 1",
                            "",
                            "No answer was found in plot range. Please check entered values.",
                            " "};
    EXPECT_EQ(lines, expected);
}

TEST_F(MetalRecordTest, SolveRecordShowsTheDigitsItsInputsCarry)
{
    // Solve delta at a typed [L] of 0.1 (held as the single 0.1000000015),
    // aN 1, with the other formation function a buffer computed in double
    // from single inputs, 75151226.47957139. Kf1 = Kf2 = 10, so the complex
    // terms are 10 x 0.1 = 1 and 100 x 0.01 = 1 and F0 = F0prime + 2.
    Module1.mytitle(1) = QStringLiteral("Digits");
    Module1.itype = 17;
    Module1.name(1) = QStringLiteral("note");
    Module1.cursor_pos = QStringLiteral("1");
    series(1, "", 1, {10.0, 10.0});
    Module1.CM(1) = 0.01f;
    Module1.L(1) = 0.1f;
    Module1.aN(1) = 1.0f;
    Module1.F0prime(1) = 75151226.47957139;
    const Lines lines = linesOf(composeRecord(17));
    ASSERT_EQ(lines.size(), 20u);
    const double F0 = 75151226.47957139 + 2.0;
    // The inputs as typed, the derived values to seven significant digits:
    // 75151226.48 and 75151228.48 both round to 7.515123e7.
    EXPECT_EQ(lines[3], "Log Kf1 = 1");
    EXPECT_EQ(lines[6], "pL = 1");
    EXPECT_EQ(lines[7], "aN = 1");
    EXPECT_EQ(lines[8], "F0prime = 75151230");
    EXPECT_EQ(lines[14], "Formation function = 75151230");
    // Total: 0.1 plus CM nL = 0.01 x 3/F0 = 4e-10, below the seventh digit.
    EXPECT_EQ(lines[16], "Total L = 0.1");
    EXPECT_EQ(lines[17], "Uncomplexed L = 0.1");
    EXPECT_EQ(lines[18], "[L] = 0.1");
    // The fractions are 1/F0 each: at most seven digits, and right to them.
    for (std::size_t k = 11; k <= 13; ++k) {
        SCOPED_TRACE(lines[k]);
        const DeltaLine d = deltaLine(lines[k]);
        EXPECT_NEAR(d.fraction, 1.0 / F0, 5e-7 / F0);
        EXPECT_NEAR(d.concentration, 0.01 / F0, 5e-7 * 0.01 / F0);
        const std::string fraction = lines[k].substr(3, lines[k].find("    ML") - 3);
        EXPECT_LE(significantDigits(fraction), 7);
        EXPECT_LE(significantDigits(lines[k].substr(lines[k].rfind(' ') + 1)), 7);
    }
    // No number of the record carries more than seven digits.
    for (const std::string &line : lines) {
        const auto at = line.rfind(" = ");
        if (at != std::string::npos
            && startsWithNumber(QString::fromStdString(line.substr(at + 3)))) {
            EXPECT_LE(significantDigits(line.substr(at + 3)), 7) << line;
        }
    }
}

TEST_F(MetalRecordTest, TitrationBlockEchoesTypedLogKaAndRoundsDerivedValues)
{
    // The titrant's acid constants typed as logarithms in the acid-base
    // window: -10.329 is held as the single nearest 10^-10.329, whose
    // logarithm is -10.3289995; the record writes the text typed. The
    // buffer's [H+] and formation function are worked out from single
    // inputs: seven significant digits.
    Module1.mytitle(1) = QStringLiteral("Titration");
    series(1, "Cu-EDTA", 1, {std::pow(10.0, 18.8)});
    Module1.Kftext(2, 1) = QStringLiteral("18.8");
    Module1.CM(1) = 0.01f;
    Module1.CL(1) = 0.01f;
    Module1.Kalog(1) = 1;
    Module1.Katext(0, 1) = QStringLiteral("EDTA");
    Module1.Katext(2, 1) = QStringLiteral("-6.16");
    Module1.Katext(3, 1) = QStringLiteral("-10.329");
    Module1.Ka(1, 1) = static_cast<Single>(std::pow(10.0, -6.16));
    Module1.Ka(2, 1) = static_cast<Single>(std::pow(10.0, -10.329));
    // [H+] as a single input gives it: its log is -10.3289995 in single
    // precision.
    Module1.H(1) = static_cast<double>(static_cast<Single>(std::pow(10.0, -10.329)));
    Module1.F0prime(1) = 75151226.47957139;
    Module1.aN(1) = 0.25f;
    const Lines lines = linesOf(composeRecord(13));
    const auto has = [&lines](const std::string &line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("Log Kf1 = 18.8"));
    EXPECT_TRUE(has("Buffer -log[H+] = 10.329"));
    EXPECT_TRUE(has("Buffer formation function = 75151230"));
    EXPECT_TRUE(has("Titrant Log Ka1 = -6.16"));
    EXPECT_TRUE(has("Titrant Log Ka2 = -10.329"));

    // Typed as K, the logarithm of the single to seven significant digits.
    Module1.Kalog(1) = 0;
    Module1.Katext(3, 1) = QStringLiteral("4.688e-11");
    Module1.Ka(2, 1) = 4.688e-11f;
    const Lines plain = linesOf(composeRecord(13));
    EXPECT_NE(std::find(plain.begin(), plain.end(), "Titrant Log Ka2 = -10.32901"), plain.end());
}
