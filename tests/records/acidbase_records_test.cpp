// Keep records of the acid-base types composed from the shared state and
// compared line by line with records written out by hand from the layouts,
// plus the numbers inside them checked against closed forms.

#include "records/record.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

Lines linesOf(const Record &record)
{
    Lines out;
    for (const QString &line : record.lines()) {
        out.push_back(line.toStdString());
    }
    return out;
}

// Compares a record with its expected lines, naming the first line that differs.
void expectRecord(Integer code, const Lines &expected)
{
    SCOPED_TRACE("code " + std::to_string(code));
    const Record record = composeRecord(code);
    const Lines got = linesOf(record);
    for (std::size_t k = 0; k < std::min(got.size(), expected.size()); ++k) {
        EXPECT_EQ(got[k], expected[k]) << "line " << k + 1;
    }
    EXPECT_EQ(got.size(), expected.size());
    // Every line, the last included, ends with its line end.
    EXPECT_TRUE(record.text().endsWith(QLatin1Char('\n')));
    EXPECT_FALSE(record.text().contains(QLatin1Char('\r')));
}

// Davies coefficient of charge z at ionic strength I, from the equation.
double daviesF(int z, double I)
{
    const double s = std::sqrt(I);
    return std::pow(10.0, -z * z * (0.51 * s / (1.0 + s) - 0.15 * I));
}

// The value after " = " in a record line.
double valueOf(const std::string &line)
{
    const auto at = line.find(" = ");
    return at == std::string::npos ? NAN : Val(QString::fromStdString(line.substr(at + 3)));
}

Single tenTo(double exponent)
{
    return static_cast<Single>(std::pow(10.0, exponent));
}

class AcidRecordTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        fake.messages.clear();
    }

    // One acid as series s, as the acid-base window stores it.
    static void acid(Integer s, const char *name, Integer logForm, std::vector<double> logKa,
                     Single C)
    {
        Module1.Katext(0, s) = QString::fromUtf8(name);
        Module1.Kalog(s) = logForm;
        Module1.nK(s) = static_cast<Integer>(logKa.size());
        for (std::size_t j = 0; j < logKa.size(); ++j) {
            Module1.Ka(static_cast<Integer>(j) + 1, s) = tenTo(logKa[j]);
        }
        Module1.Kw(s) = 1e-14;
        Module1.C(s) = C;
    }

    // Three series: acetic acid, ammonium chloride (plain entry, activity
    // corrections on at I = 0, titrated with acid) and a phosphoric acid
    // without a name whose titrant kind was never set; titrations against mL.
    // The shared coefficients are stale (left by some other series): 0.5.
    static void threeSeries()
    {
        Module1.mytitle(0) = QStringLiteral(":Acids of the lab");
        Module1.no = 3;
        Module1.imL = 1;
        acid(1, "Acetic acid", 1, {-4.76}, 0.1f);
        Module1.B(1) = 0.1f;
        Module1.ab(1) = 1;
        Module1.mL(1) = 25.0f;
        acid(2, "Ammonium chloride", 0, {}, 0.05f);
        Module1.nK(2) = 1;
        Module1.Ka(1, 2) = 5.6e-10f;
        Module1.B(2) = 0.1f;
        Module1.ab(2) = -1;
        Module1.chargeH(2) = 1;
        Module1.counter(2) = -1;
        Module1.mL(2) = 50.0f;
        Module1.iDavies(2) = 1;
        Module1.ionicstrength(2) = 0.0f;
        acid(3, "", 1, {-2.15, -7.2, -12.35}, 0.01f);
        Module1.B(3) = 0.03f;
        Module1.ab(3) = 0;
        Module1.mL(3) = 10.0f;
        Module1.ionicstrength(3) = 0.3f; // corrections off: never written
        for (int z = 1; z <= 10; ++z) {
            Module1.f(z) = 0.5f;
        }
        Module1.cursor_pos = QStringLiteral("2.883");
    }
};

const Lines unitActivityBlock
    = {"Chosen ionic strength = 0", "f1 = 1", "f2 = 1", "f3 = 1", "f4 = 1", "f5 = 1"};

Lines join(std::initializer_list<Lines> parts)
{
    Lines out;
    for (const Lines &p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

} // namespace

TEST_F(AcidRecordTest, OneSeriesRecordOfEveryLayout)
{
    Module1.mytitle(0) = QStringLiteral("Weak acids");
    Module1.no = 1;

    // Code 1: log entry, two constants.
    acid(1, "Carbonic acid", 1, {-6.35, -10.33}, 0.02f);
    expectRecord(1,
                 {"Weak acids", "Acid Base Distribution", "Carbonic acid", "Log Ka1 = -6.35",
                  "Log Ka2 = -10.33", "Log Kw = -14", " "});

    // Code 2: plain entry.
    acid(1, "Acetic acid", 0, {}, 0.1f);
    Module1.nK(1) = 1;
    Module1.Ka(1, 1) = 1.75e-5f;
    expectRecord(2,
                 {"Weak acids", "Acid Base Logarithmic Concentration Diagram", "Acetic acid",
                  "Ka1 = 1.75e-5", "Kw = 1e-14", "Total acid, mol/L = 0.1", " "});

    // Titration of ammonia with strong acid, fraction titrated (no volume line).
    acid(1, "Ammonia", 1, {-9.25}, 0.1f);
    Module1.B(1) = 0.2f;
    Module1.ab(1) = -1;
    Module1.chargeH(1) = 1;
    Module1.mL(1) = 20.0f;
    expectRecord(3,
                 {"Weak acids", "Acid Base Titration", "Ammonia", "Initial analyte, mol/L = 0.1",
                  "Titrant, mol/L = 0.2", "Titrate with strong acid", "Log Ka1 = -9.25",
                  "Log Kw = -14", "Fully protonated charge = 1", "Spectator ion charge = 0", " "});

    // Solve pH: "Acid " with its trailing blank, no separator after the Found line.
    acid(1, "Acetic acid", 1, {-4.76}, 0.1f);
    Module1.chargeH(1) = 0;
    Module1.cursor_pos = QStringLiteral("2.883");
    expectRecord(5,
                 {"Weak acids", "Solve pH", "Acid ", "Acetic acid", "Log Ka1 = -4.76",
                  "Log Kw = -14", "CA = 0.1", "Fully protonated charge = 0",
                  "Spectator ion charge = 0", " ", "Found pH = 2.883"});

    // Solve alpha: acetic acid at pH = pKa, a0 = a1 = 1/2, D0 = 2, half a proton lost.
    Module1.name(0) = QStringLiteral("Vinegar");
    Module1.C(1) = 0.25f;
    Module1.cursor_pos = QStringLiteral("4.76");
    Module1.H(1) = std::pow(10.0, -4.76);
    expectRecord(7,
                 {"Weak acids", "Solve alpha", "Vinegar", "Log Ka1 = -4.76", "Log Kw = -14",
                  "CA = 0.25", "Fully protonated charge = 0", "Chosen pH = 4.760", " ",
                  "a0 = 0.5    [HA] = 0.125", "a1 = 0.5    [A-] = 0.125",
                  "Dissociation function = 2", "Protons lost = 0.5", " "});
    EXPECT_TRUE(fake.messages.isEmpty());
}

TEST_F(AcidRecordTest, ThreeSeriesWithCorrectionsOnlyInTheSecond)
{
    threeSeries();
    const Lines series1 = {"Acetic acid", "Log Ka1 = -4.76", "Log Kw = -14"};
    const Lines series2 = {"Ammonium chloride", "Ka1 = 5.6e-10", "Kw = 1e-14"};
    const Lines series3
        = {"", "Log Ka1 = -2.15", "Log Ka2 = -7.2", "Log Ka3 = -12.35", "Log Kw = -14"};

    // The activity block of series 2 shows the coefficients of its own ionic
    // strength (0: all 1), not the stale shared ones.
    expectRecord(1,
                 join({{":Acids of the lab", "Acid Base Distribution, series 1"},
                       series1,
                       {" ", "Acid Base Distribution, series 2"},
                       series2,
                       unitActivityBlock,
                       {" ", "Acid Base Distribution, series 3"},
                       series3,
                       {" "}}));

    const std::string logHead = "Acid Base Logarithmic Concentration Diagram, series ";
    expectRecord(2,
                 join({{":Acids of the lab", logHead + "1"},
                       series1,
                       {"Total acid, mol/L = 0.1", " ", logHead + "2"},
                       series2,
                       {"Total acid, mol/L = 0.05"},
                       unitActivityBlock,
                       {" ", logHead + "3"},
                       series3,
                       {"Total acid, mol/L = 0.01", " "}}));

    const Lines titration
        = join({{":Acids of the lab",
                 "Acid Base Titration, series 1",
                 "Acetic acid",
                 "Initial analyte, mol/L = 0.1",
                 "Titrant, mol/L = 0.1",
                 "Titrate with strong base",
                 "Log Ka1 = -4.76",
                 "Log Kw = -14",
                 "Fully protonated charge = 0",
                 "Spectator ion charge = 0",
                 "Initial volume, mL = 25",
                 " ",
                 "Acid Base Titration, series 2",
                 "Ammonium chloride",
                 "Initial analyte, mol/L = 0.05",
                 "Titrant, mol/L = 0.1",
                 "Titrate with strong acid",
                 "Ka1 = 5.6e-10",
                 "Kw = 1e-14",
                 "Fully protonated charge = 1",
                 "Spectator ion charge = -1",
                 "Initial volume, mL = 50"},
                unitActivityBlock,
                {" ", "Acid Base Titration, series 3", "", "Initial analyte, mol/L = 0.01",
                 "Titrant, mol/L = 0.03", "Titrate with strong acid"},
                {"Log Ka1 = -2.15", "Log Ka2 = -7.2", "Log Ka3 = -12.35", "Log Kw = -14"},
                {"Fully protonated charge = 0", "Spectator ion charge = 0",
                 "Initial volume, mL = 10", " "}});
    for (Integer code : {3, 4, 9, 10}) {
        expectRecord(code, titration);
    }

    // Solve pH: two blanks before the series number, no activity block inside
    // the blocks, and none at the end since the last series has no corrections.
    const Lines solvePH = join({{":Acids of the lab", "Solve pH", "Acid, series  1"},
                                series1,
                                {"CA = 0.1", "Fully protonated charge = 0",
                                 "Spectator ion charge = 0", " ", "Acid, series  2"},
                                series2,
                                {"CA = 0.05", "Fully protonated charge = 1",
                                 "Spectator ion charge = -1", " ", "Acid, series  3"},
                                series3,
                                {"CA = 0.01", "Fully protonated charge = 0",
                                 "Spectator ion charge = 0", " ", "Found pH = 2.883"}});
    expectRecord(5, solvePH);
    expectRecord(6, solvePH);

    // Solve alpha: series 1 only, named by the data note.
    Module1.name(0) = QStringLiteral("Acetic acid");
    Module1.cursor_pos = QStringLiteral("4.76");
    Module1.H(1) = std::pow(10.0, -4.76);
    const Lines alpha
        = {":Acids of the lab", "Solve alpha", "Acetic acid", "Log Ka1 = -4.76", "Log Kw = -14",
           "CA = 0.1", "Fully protonated charge = 0", "Chosen pH = 4.760", " ",
           // CA as typed, 0.1, times 1/2 (not the 0.1000000015 of its single).
           "a0 = 0.5    [HA] = 0.05", "a1 = 0.5    [A-] = 0.05", "Dissociation function = 2",
           "Protons lost = 0.5", " "};
    expectRecord(7, alpha);
    expectRecord(8, alpha);
}

TEST_F(AcidRecordTest, FoundPositionOfTheSolvePHRecord)
{
    // The Found line of a failed solve carries the message, never a number.
    acid(1, "", 1, {}, 0.0f);
    Module1.no = 1;
    struct Case
    {
        const char *cursor;
        Integer corrected; // iDavies of the last series
        Lines tail;
    };
    const Case cases[] = {
        {" No answer found.", 0, {" ", "Found pH = No answer found."}},
        {" No answer found.", 1,
         join({{" "}, unitActivityBlock, {"Found -log[H+] = No answer found."}})},
        {"7.2", 0, {" ", "Found pH = 7.200"}},
        {"0", 0, {" ", "Found pH = 0.000"}},
        {"13.9995", 0, {" ", "Found pH = 14.000"}},
        {"6.892", 1, join({{" "}, unitActivityBlock, {"Found -log[H+] = 6.892"}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cursor);
        Module1.cursor_pos = QString::fromUtf8(c.cursor);
        Module1.iDavies(1) = c.corrected;
        const Lines lines = linesOf(composeRecord(5));
        ASSERT_GE(lines.size(), c.tail.size());
        EXPECT_EQ(Lines(lines.end() - static_cast<long>(c.tail.size()), lines.end()), c.tail);
    }

    // Only the flag of the last series decides the activity block.
    Module1.no = 2;
    acid(2, "", 1, {}, 0.0f);
    Module1.cursor_pos = QStringLiteral("7");
    Module1.iDavies(1) = 1;
    Module1.iDavies(2) = 0;
    EXPECT_EQ(linesOf(composeRecord(5)).back(), "Found pH = 7.000");
    Module1.iDavies(1) = 0;
    Module1.iDavies(2) = 1;
    Module1.ionicstrength(2) = 0.1f;
    const Lines lines = linesOf(composeRecord(5));
    EXPECT_EQ(lines.back(), "Found -log[H+] = 7.000");
    EXPECT_EQ(lines[lines.size() - 7], "Chosen ionic strength = 0.1");
}

TEST_F(AcidRecordTest, ConstantBlocks)
{
    struct Case
    {
        const char *what;
        Integer logForm;
        std::vector<double> logKa;
        double Kw;
        Lines lines;
    };
    const Case cases[] = {
        {"log, none", 1, {}, 1e-14, {"No valid Ka", "Log Kw = -14"}},
        {"log, two",
         1,
         {-2.15, -7.2},
         1e-14,
         {"Log Ka1 = -2.15", "Log Ka2 = -7.2", "Log Kw = -14"}},
        {"plain, none", 0, {}, 1e-14, {"No valid Ka", "Kw = 1e-14"}},
        {"plain, two", 0, {-3, -5}, 1e-14, {"Ka1 = 0.001", "Ka2 = 1e-5", "Kw = 1e-14"}},
        {"log, Kw of a warm solution", 1, {-5}, 1e-13, {"Log Ka1 = -5", "Log Kw = -13"}},
        {"plain, Kw of a warm solution", 0, {}, 5.5e-14, {"No valid Ka", "Kw = 5.5e-14"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        acid(4, "", c.logForm, c.logKa, 0.0f);
        Module1.Kw(4) = c.Kw;
        Record record;
        textfileKa(4, record);
        EXPECT_EQ(linesOf(record), c.lines);
    }

    // A constant held as 0 inside the count is no value (its field blank):
    // written blank, as the window shows it, in the log form. One held at
    // the limit of its type was refused: named, not written as a number.
    acid(4, "", 1, {-3, -5}, 0.0f);
    Module1.Ka(1, 4) = 0.0f;
    Record zero;
    textfileKa(4, zero);
    EXPECT_EQ(linesOf(zero), Lines({"Log Ka1 = ", "Log Ka2 = -5", "Log Kw = -14"}));
    Module1.Ka(2, 4) = std::numeric_limits<Single>::max();
    Record limited;
    textfileKa(4, limited);
    EXPECT_EQ(linesOf(limited), Lines({"Log Ka1 = ", "Log Ka2 = out of range", "Log Kw = -14"}));
    Module1.Kalog(4) = 0;
    Record plainLimited;
    textfileKa(4, plainLimited);
    EXPECT_EQ(linesOf(plainLimited), Lines({"Ka1 = 0", "Ka2 = out of range", "Kw = 1e-14"}));

    // A count left by a family with more rows (up to 9) stops at the six
    // constants the acid arrays hold.
    acid(4, "", 0, {-1, -2, -3, -4, -5, -6}, 0.0f);
    Module1.nK(4) = 9;
    Record nine;
    textfileKa(4, nine);
    EXPECT_EQ(linesOf(nine),
              Lines({"Ka1 = 0.1", "Ka2 = 0.01", "Ka3 = 0.001", "Ka4 = 0.0001", "Ka5 = 1e-5",
                     "Ka6 = 1e-6", "Kw = 1e-14"}));

    // Formation constants: log or plain form (held in double), no water line.
    Module1.nK(5) = 2;
    Module1.Kf(1, 5) = 1e4;
    Module1.Kf(2, 5) = 2.5e3;
    Module1.Kflog(5) = 0;
    Record plainKf;
    textfileKf(5, plainKf);
    EXPECT_EQ(linesOf(plainKf), Lines({"Kf1 = 10000", "Kf2 = 2500"}));
    Module1.Kflog(5) = 1;
    Module1.Kf(2, 5) = 1e3;
    Record logKf;
    textfileKf(5, logKf);
    EXPECT_EQ(linesOf(logKf), Lines({"Log Kf1 = 4", "Log Kf2 = 3"}));
    Module1.nK(5) = 0;
    Record noKf;
    textfileKf(5, noKf);
    EXPECT_EQ(linesOf(noKf), Lines({"No valid Kf"}));
    Module1.nK(5) = 7;
    Record sevenKf;
    textfileKf(5, sevenKf);
    EXPECT_EQ(sevenKf.lines().size(), 6);
}

TEST_F(AcidRecordTest, ActivityBlockShowsTheCoefficientsOfItsOwnSeries)
{
    // Coefficients last computed for series 1 at I = 0.5; the block of series 3
    // at I = 0.1 shows those of 0.1, and the shared ones stay as they were.
    Module1.iDavies(1) = 1;
    Module1.ionicstrength(1) = 0.5f;
    Module1.davies(1);
    const Single shared1 = Module1.f(1);
    Module1.ionicstrength(3) = 0.1f;
    Record record;
    textfileDavies(3, record);
    const Lines lines = linesOf(record);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Chosen ionic strength = 0.1");
    for (int z = 1; z <= 5; ++z) {
        SCOPED_TRACE(z);
        EXPECT_EQ(lines[static_cast<std::size_t>(z)].substr(0, 5),
                  std::string("f").append(std::to_string(z)).append(" = "));
        const double expected = daviesF(z, 0.1f);
        EXPECT_NEAR(valueOf(lines[static_cast<std::size_t>(z)]), expected, 1e-6 * expected);
    }
    EXPECT_NEAR(valueOf(lines[1]), 0.7807, 1e-4); // textbook: I = 0.1, singly charged
    EXPECT_EQ(Module1.f(1), shared1);
}

TEST_F(AcidRecordTest, AlphaRecordComputesTheCorrectedFractionsOfSeries1)
{
    // Acetic acid at pH 4.76 with corrections at I = 0.1, the shared
    // coefficients left at 1 by a series without corrections. With the
    // conditional constant Ka / f1^2 at [H+] = Ka: a1 / a0 = 1 / f1^2.
    acid(1, "", 1, {-4.76}, 0.1f);
    Module1.no = 1;
    Module1.iDavies(1) = 1;
    Module1.ionicstrength(1) = 0.1f;
    Module1.cursor_pos = QStringLiteral("4.76");
    Module1.H(1) = std::pow(10.0, -4.76);
    for (int z = 0; z <= 10; ++z) {
        Module1.f(z) = 1.0f;
    }
    const Lines lines = linesOf(composeRecord(8));
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[7], "Chosen -log[H+] = 4.760");
    EXPECT_EQ(lines[8], "Chosen ionic strength = 0.1");
    const double f1 = daviesF(1, 0.1f);
    const double a0 = f1 * f1 / (1.0 + f1 * f1);
    EXPECT_EQ(lines[14], " ");
    EXPECT_EQ(lines[15].substr(0, 5), "a0 = ");
    EXPECT_NEAR(valueOf(lines[15].substr(0, lines[15].find("    ["))), a0, 1e-6);
    EXPECT_NEAR(valueOf(lines[16].substr(0, lines[16].find("    ["))), 1.0 - a0, 1e-6);
    EXPECT_NEAR(valueOf(lines[15].substr(lines[15].find("    ["))), 0.1 * a0, 1e-7); // [HA]
    EXPECT_NEAR(valueOf(lines[17]), 1.0 + 1.0 / (f1 * f1), 1e-5); // D0
    EXPECT_NEAR(valueOf(lines[18]), 1.0 - a0, 1e-6); // protons lost = a1
    // The work arrays keep the values at the chosen [H+].
    EXPECT_NEAR(Module1.a(0), a0, 1e-6);
    EXPECT_NEAR(Module1.nH(1), 1.0 - a0, 1e-6);
}

TEST_F(AcidRecordTest, AlphaRecordLabelsAndFractions)
{
    // Phosphoric acid at pH 7.2 (= pKa2): the species lines run from H3A down
    // to A-3, the fractions sum to 1 and H2A- and HA-2 are equal.
    acid(1, "", 1, {-2.15, -7.2, -12.35}, 0.01f);
    Module1.cursor_pos = QStringLiteral("7.2");
    Module1.H(1) = std::pow(10.0, -7.2);
    Module1.no = 2; // a second series plays no part
    const Lines lines = linesOf(composeRecord(7));
    ASSERT_EQ(lines.size(), 18u);
    const char *labels[] = {"H3A", "H2A-", "HA-2", "A-3"};
    double sum = 0.0;
    double a[4] = {};
    for (int k = 0; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const std::string &line = lines[static_cast<std::size_t>(11 + k)];
        const auto open = line.find("    [");
        ASSERT_NE(open, std::string::npos);
        EXPECT_EQ(line.substr(0, 5), std::string("a").append(std::to_string(k)).append(" = "));
        EXPECT_EQ(line.substr(open + 5, line.find("] = ") - open - 5), labels[k]);
        a[k] = valueOf(line.substr(0, open));
        sum += a[k];
        EXPECT_NEAR(valueOf(line.substr(open)), 0.01 * a[k], 1e-9);
    }
    EXPECT_NEAR(sum, 1.0, 2e-7); // each printed to seven significant digits
    EXPECT_NEAR(a[1], a[2], 1e-6);
    EXPECT_NEAR(a[1], 0.5, 1e-4);
    // D0 = 1 / a0; protons lost: a1 + 2 a2 + 3 a3.
    EXPECT_NEAR(valueOf(lines[15]), 1.0 / a[0], 1e-6 / a[0]);
    EXPECT_NEAR(valueOf(lines[16]), a[1] + 2 * a[2] + 3 * a[3], 1e-6);

    // No constants: one species holding everything.
    acid(1, "", 1, {}, 0.1f);
    Module1.no = 1;
    const Lines single = linesOf(composeRecord(7));
    ASSERT_EQ(single.size(), 13u);
    EXPECT_EQ(single[3], "No valid Ka");
    EXPECT_EQ(single[9], "a0 = 1    [A] = 0.1");
    EXPECT_EQ(single[10], "Dissociation function = 1");
}

TEST_F(AcidRecordTest, LogConstantsEchoTheTextTyped)
{
    // A constant typed as a logarithm is held as 10^value in single
    // precision; the logarithm of that single can differ from the text in
    // its last digits (-10.329 gives -10.3289995, -4.773 gives -4.7730002).
    // The record writes the text typed whenever the constant is what that
    // text gives, else the logarithm to the seven digits a single carries.
    struct Case
    {
        const char *what;
        const char *typed; // Katext of Ka1
        double logKa; // the constant held: 10^logKa as a single
        const char *line;
    };
    const Case cases[] = {
        {"typed -10.329", "-10.329", -10.329, "Log Ka1 = -10.329"},
        {"typed -4.773", "-4.773", -4.773, "Log Ka1 = -4.773"},
        {"typed -1.06", "-1.06", -1.06, "Log Ka1 = -1.06"},
        {"trailing zeros as typed", "-2.00", -2.0, "Log Ka1 = -2.00"},
        {"blanks around the text", " -10.329 ", -10.329, "Log Ka1 = -10.329"},
        {"a decimal comma, written with a point", "-4,77", -4.77, "Log Ka1 = -4.77"},
        {"no text (a stacked series)", "", -10.329, "Log Ka1 = -10.329"},
        {"a text that does not give the constant", "-3", -10.329, "Log Ka1 = -10.329"},
        // Refused: the series kept its earlier constant, 1 (log 0).
        {"a text whose comma may group thousands", "1,000", 0.0, "Log Ka1 = 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        acid(4, "", 1, {c.logKa}, 0.0f);
        Module1.Katext(2, 4) = QString::fromUtf8(c.typed);
        Record record;
        textfileKa(4, record);
        EXPECT_EQ(linesOf(record), Lines({c.line, "Log Kw = -14"}));
    }

    // The water constant alike, held in double precision.
    acid(4, "", 1, {}, 0.0f);
    Module1.Kw(4) = std::pow(10.0, -13.579);
    Module1.Katext(13, 4) = QStringLiteral("-13.5790");
    Record water;
    textfileKa(4, water);
    EXPECT_EQ(linesOf(water), Lines({"No valid Ka", "Log Kw = -13.5790"}));
    Module1.Katext(13, 4).clear();
    Record untyped;
    textfileKa(4, untyped);
    EXPECT_EQ(linesOf(untyped), Lines({"No valid Ka", "Log Kw = -13.579"}));
}

TEST_F(AcidRecordTest, AlphaConcentrationsAgreeWithTheFractionsAsPrinted)
{
    // Carbonic acid at pH 8.3: every species line's concentration is CA
    // times its fraction as the record prints both. CA is a power of ten, so
    // the product only moves the fraction's digits: they must match digit for
    // digit (the single nearest 0.1 is 0.1000000015, which would change the
    // eighth digit and beyond). Each number shows at most seven digits.
    for (const Single C : {0.1f, 1.0f, 0.001f}) {
        SCOPED_TRACE(C);
        acid(1, "", 1, {-6.352, -10.329}, C);
        Module1.Katext(2, 1) = QStringLiteral("-6.352");
        Module1.Katext(3, 1) = QStringLiteral("-10.329");
        Module1.no = 1;
        Module1.cursor_pos = QStringLiteral("8.3");
        const Lines lines = linesOf(composeRecord(7));
        ASSERT_EQ(lines.size(), 16u);
        EXPECT_EQ(lines[3], "Log Ka1 = -6.352");
        EXPECT_EQ(lines[4], "Log Ka2 = -10.329");
        const double CA = valueOf(lines[6]);
        EXPECT_EQ(lines[6], "CA = " + Str(C).toStdString());
        double sum = 0.0;
        for (std::size_t k = 10; k <= 12; ++k) {
            SCOPED_TRACE(lines[k]);
            const auto open = lines[k].find("    [");
            ASSERT_NE(open, std::string::npos);
            const std::string fraction = lines[k].substr(5, open - 5);
            const std::string concentration = lines[k].substr(lines[k].rfind(" = ") + 3);
            EXPECT_EQ(concentration,
                      StrSignificant(Val(QString::fromStdString(fraction)) * CA, 7).toStdString());
            // Seven significant digits at most: the text is its own rounding.
            EXPECT_EQ(fraction,
                      StrSignificant(Val(QString::fromStdString(fraction)), 7).toStdString());
            sum += Val(QString::fromStdString(fraction));
        }
        EXPECT_NEAR(sum, 1.0, 2e-7);
    }
}
