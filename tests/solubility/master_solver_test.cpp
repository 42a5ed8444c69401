// The master-ion charge balance solve against textbook answers, its refusals,
// and the bisection against the plain 0.001 pX scan.

#include "plot/core/curves.h"
#include "plot/core/fractions.h"
#include "solubility/core/master_curves.h"
#include "solubility/core/master_solver.h"
#include "solubility/master_reference.h"
#include "solubility/master_series_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>

using zorva::MasterAnswer;
using zorva::MasterSeries;

namespace {

// The series with its constants made conditional at ionic strength I.
MasterSeries corrected(MasterSeries s, float I)
{
    const zorva::ActivityCoefficients f = zorva::daviesCoefficients(I);
    for (zorva::MasterRow &row : s.rows) {
        row.K = zorva::conditionalConstant(row, s.chargeX, f);
    }
    return s;
}

TEST(MasterSolver, TextbookSystems)
{
    struct Case
    {
        std::string name;
        MasterSeries s;
        double pX;
    } cases[] = {
        {"AgCl with 0.01 M K+", silverChloride(), 2.000},
        // K+ stays 0.01 M: [Cl-] is still about 0.01 M (see below).
        {"AgCl, f on at I 0.1", corrected(silverChloride(), 0.1f), 2.000},
        {"PbI2", leadIodide(false), 2.566},
        {"PbI2 with 0.01 M Na+", leadIodide(true), 1.992},
        {"CO2 in water", carbonDioxide(), 5.660},
    };
    for (const Case &c : cases) {
        const MasterAnswer a = zorva::solveMaster(c.s);
        EXPECT_TRUE(a.found) << c.name;
        EXPECT_NEAR(a.pX, c.pX, 0.0005) << c.name;
        EXPECT_EQ(a.pX, a.step / 1000.0) << c.name;
        EXPECT_LT(a.evaluations, 40) << c.name << ": monotone, so bisected";
    }
    // Lead in the saturated solution: (Ksp/4)^(1/3) without, Ksp/[I-]^2 with the common ion.
    const double I1 = std::pow(10.0, -zorva::solveMaster(leadIodide(false)).pX);
    EXPECT_NEAR(1e-8 / (I1 * I1), 1.357e-3, 0.002e-3);
    const double I2 = std::pow(10.0, -zorva::solveMaster(leadIodide(true)).pX);
    EXPECT_NEAR(1e-8 / (I2 * I2), 9.63e-5, 0.03e-5);
}

// With corrections on, a row that depends on neither the master ion nor the
// constant species is a concentration as typed (a counter ion): only the
// equilibria take activity coefficients. The pX, the species concentrations
// and the Log C line of the counter ion follow from the balances above.
TEST(MasterSolver, CorrectionsLeaveATypedConcentrationAsTyped)
{
    // The program's f1 and f2 at I 0.20 as a user reads them.
    EXPECT_NEAR(daviesF(1, 0.2), 0.745, 0.0005);
    EXPECT_NEAR(daviesF(2, 0.2), 0.309, 0.0005);

    const MasterSeries srf2 = masterSet(-1, {{2, -8.3635, -2.0f}, {1, -2.0, 0.0f}});
    struct Case
    {
        std::string name;
        MasterSeries s;
        double X; // the master ion from the balance, mol/L
        double pX; // as a hand calculation gives it
        int spectator; // row of the counter ion
        int metal; // row of the dissolved metal
        double metalConcentration; // mol/L
    };
    const double F = strontiumFluorideF(0.01, 0.2);
    const double F0 = strontiumFluorideF(0.01, 0.0);
    const double Cl = silverChlorideCl(0.01, 0.1);
    const double f1 = daviesF(1, 0.1);
    const Case cases[] = {
        {"SrF2 in 0.0100 M NaF, f on at I 0.20", corrected(srf2, 0.2f), F, 1.980, 1, 0,
         (F - 0.01) / 2.0},
        {"SrF2 in 0.0100 M NaF, f off", srf2, F0, 1.996, 1, 0, (F0 - 0.01) / 2.0},
        {"AgCl with 0.01 M K+, f on at I 0.1", corrected(silverChloride(), 0.1f), Cl, 2.000, 5, 0,
         std::pow(10.0, -9.7) / (f1 * f1 * Cl)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MasterAnswer a = zorva::solveMaster(c.s);
        ASSERT_TRUE(a.found);
        EXPECT_NEAR(a.pX, -std::log10(c.X), 0.0011); // one grid step of 0.001
        EXPECT_NEAR(a.pX, c.pX, 0.002);
        // The table at the found pX: the counter ion as typed, the metal as
        // the balance gives it (within the 0.001 pX of the grid).
        const std::optional<double> spectator = zorva::speciesConcentration(c.s, c.spectator, a.pX);
        ASSERT_TRUE(spectator);
        EXPECT_NEAR(*spectator, 0.01, 1e-9);
        const std::optional<double> metal = zorva::speciesConcentration(c.s, c.metal, a.pX);
        ASSERT_TRUE(metal);
        EXPECT_NEAR(*metal / c.metalConcentration, 1.0, 0.01);
        // The Log C line of the counter ion lies at log 0.01 all along.
        zorva::Curve line;
        zorva::masterLogLine(c.s, c.spectator, 14.0f, 14.0f, line);
        ASSERT_EQ(line.size(), 2u);
        EXPECT_NEAR(line[0].y, -2.0f, 1e-5f);
        EXPECT_NEAR(line[1].y, -2.0f, 1e-5f);
    }
    // SrF2 as the tester worked it: 2.31e-4 M dissolves at I 0.20.
    EXPECT_NEAR((F - 0.01) / 2.0, 2.31e-4, 0.005e-4);
}

// Only a row free of both the master ion and the constant species is taken
// as a concentration; a row that depends on either stays an equilibrium and
// is corrected as K f(|zX|)^n / f(|z|) (the constant species itself is not
// corrected). Coefficients at I 0.1 from the Davies equation written out.
TEST(MasterSolver, OnlyARowFreeOfBothIonsIsAConcentration)
{
    const double I = 0.1;
    const zorva::ActivityCoefficients f = zorva::daviesCoefficients(static_cast<float>(I));
    struct Case
    {
        const char *name;
        zorva::MasterRow row;
        double factor; // corrected K / typed K
    } cases[] = {
        {"Na+ at 0.01 M: n 0, m 0", {true, 1.0f, 0.01f, 0.0f, 0.0f, 1}, 1.0},
        {"M+2 with C only: n 0, m 1", {true, 1.0f, 0.01f, 0.0f, 1.0f, 2}, 1.0 / daviesF(2, I)},
        {"Ag+ of a solubility product: n -1",
         {true, 1.0f, 0.01f, -1.0f, 0.0f, 1},
         1.0 / (daviesF(1, I) * daviesF(1, I))},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(zorva::conditionalConstant(c.row, -1, f) / (0.01 * c.factor), 1.0, 1e-6)
            << c.name;
    }
}

TEST(MasterSolver, RefusesAPointWithNoRootBesideIt)
{
    struct Case
    {
        std::string name;
        MasterSeries s;
        int step; // the smallest |R| the scan finds
    } cases[] = {
        // R = x + 1e-6/x > 0 everywhere, smallest at pX 3: no root there.
        {"H+ with M+, n -1", masterSet(1, {{1, -6.0, -1.0f}}), 3000},
        // Only neutral species: R = 0 everywhere, pX 0 stays best.
        {"all neutral", masterSet(0, {{0, -3.0, 1.0f}, {0, 2.0, -1.0f}}), 0},
        // R = -x: shrinks all the way to pX 14.
        {"master ion alone", masterSet(-1, {}), 14000},
        // R = 0.01 - x + ... with the root below pX 0 (x = 1e2).
        {"root left of the range", masterSet(-1, {{1, 2.0, 0.0f}}), 0},
        // A spectator of charge 0 with a huge exponent adds nothing.
        {"zero terms only", masterSet(-1, {{0, 30.0, -40.0f}}), 14000},
    };
    for (const Case &c : cases) {
        const MasterAnswer solved = zorva::solveMaster(c.s);
        const MasterAnswer scanned = zorva::scanMaster(c.s);
        EXPECT_FALSE(solved.found) << c.name;
        EXPECT_FALSE(scanned.found) << c.name;
        EXPECT_EQ(scanned.step, c.step) << c.name;
        EXPECT_EQ(solved.step, c.step) << c.name;
    }
}

TEST(MasterSolver, AcceptsTheEdgesOfTheRangeOnlyInside)
{
    // R = x0 - x with its root at a grid point (K+ of 10^-k/1000
    // against the master ion X-): found at pX 0.001 and 13.999, refused at
    // 0 and 14.
    struct Case
    {
        int step;
        bool found;
    } cases[] = {{0, false}, {1, true}, {13999, true}, {14000, false}};
    for (const Case &c : cases) {
        MasterSeries s = masterSet(-1, {{1, 0.0, 0.0f}});
        s.rows[0].K = zorva::masterAt(c.step);
        for (const MasterAnswer &a : {zorva::solveMaster(s), zorva::scanMaster(s)}) {
            EXPECT_EQ(a.step, c.step);
            EXPECT_EQ(a.found, c.found) << c.step;
            EXPECT_NEAR(a.residual, 0.0, 1e-12 * s.rows[0].K) << c.step;
        }
    }
}

TEST(MasterSolver, ZeroTermsAddNothing)
{
    // A row that is no species, one of constant 0 and one with C = 0 and a
    // positive exponent of C: their powers of x would overflow at pX 14, but
    // they leave the PbI2 answer as it is.
    MasterSeries s = leadIodide(false);
    s.nK = 3;
    s.rows[1] = {false, 1.0f, 1.0e30f, -400.0f, 0.0f, 1};
    s.rows[2] = {true, 1.0f, 0.0f, -400.0f, 0.0f, 1};
    s.rows[3] = {true, 1.0f, 1.0e30f, -400.0f, 2.0f, 1};
    for (const MasterAnswer &a : {zorva::solveMaster(s), zorva::scanMaster(s)}) {
        EXPECT_TRUE(a.found);
        EXPECT_NEAR(a.pX, 2.566, 0.0005);
        EXPECT_TRUE(std::isfinite(a.residual));
    }
}

MasterSeries negativeFirstK(MasterSeries s)
{
    s.rows[0].K = -s.rows[0].K;
    return s;
}

TEST(MasterSolver, MonotoneOnlyWhenEveryTermPullsOneWay)
{
    struct Case
    {
        std::string name;
        MasterSeries s;
        bool monotone;
    } cases[] = {
        {"AgCl example", silverChloride(), true},
        {"CO2 system", carbonDioxide(), true},
        {"H+ with M+", masterSet(1, {{1, -6.0, -1.0f}}), false},
        {"cation of positive n against an anion", masterSet(-1, {{1, -3.0, 1.0f}}), false},
        {"constants only", masterSet(0, {{1, -2.0, 0.0f}, {-1, -3.0, 0.0f}}), true},
        {"negative constant turns the sign", negativeFirstK(masterSet(-1, {{1, -3.0, -1.0f}})),
         false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(zorva::masterBalance(c.s).monotone, c.monotone) << c.name;
    }
}

// Bisection and scan give the same grid point and verdict: the textbook
// systems, ties, and random monotone balances of up to ten rows.
TEST(MasterSolver, BisectionMatchesTheScan)
{
    std::vector<std::pair<std::string, MasterSeries>> cases = {
        {"AgCl", silverChloride()},
        {"AgCl at I 0.1", corrected(silverChloride(), 0.1f)},
        {"PbI2", leadIodide(false)},
        {"PbI2 + Na+", leadIodide(true)},
        {"CO2", carbonDioxide()},
        {"tie: zero everywhere", masterSet(0, {{1, -2.0, 0.0f}, {-1, -2.0, 0.0f}})},
        {"constant negative", masterSet(0, {{-1, -2.0, 0.0f}})},
        {"constant positive", masterSet(0, {{1, -2.0, 0.0f}})},
        {"root beyond pX 14", masterSet(-1, {{1, -16.0, 0.0f}})},
        {"steep", masterSet(-3, {{3, -60.0, -4.0f}, {-2, 5.0, 3.0f}})},
    };
    std::mt19937 random(19);
    std::uniform_real_distribution<double> logK(-20.0, 4.0);
    std::uniform_int_distribution<int> exponent(0, 4);
    std::uniform_int_distribution<int> charge(1, 3);
    std::uniform_int_distribution<int> rows(1, 10);
    for (int t = 0; t < 40; ++t) {
        // Anion master ion: cations of n <= 0 and anions of n >= 0 all make
        // dR/dx negative.
        MasterSeries s = masterSet(-charge(random), {});
        s.nK = rows(random) - 1;
        for (int j = 0; j <= s.nK; ++j) {
            zorva::MasterRow &row = s.rows[static_cast<std::size_t>(j)];
            row.species = true;
            const bool cation = (random() & 1U) != 0;
            row.charge = cation ? charge(random) : -charge(random);
            row.n = static_cast<float>(cation ? -exponent(random) : exponent(random));
            row.K = static_cast<float>(std::pow(10.0, logK(random)));
        }
        cases.emplace_back("random " + std::to_string(t), s);
    }
    for (const auto &[name, s] : cases) {
        ASSERT_TRUE(zorva::masterBalance(s).monotone) << name;
        const MasterAnswer solved = zorva::solveMaster(s);
        const MasterAnswer scanned = zorva::scanMaster(s);
        EXPECT_EQ(solved.step, scanned.step) << name;
        EXPECT_EQ(solved.found, scanned.found) << name;
        EXPECT_LT(solved.evaluations, 40) << name;
    }
}

} // namespace
