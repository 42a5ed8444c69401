// The hydrogen-ion solver against textbook pH values and closed forms, and the
// bracketing search against the plain 0.001 pH scan.

#include "acidbase/core/hydrogen_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using zorva::AcidBaseSeries;
using zorva::HydrogenProblem;

namespace {

AcidBaseSeries acid(double C, std::vector<double> logKa, long long chargeH = 0,
                    long long counter = 0)
{
    AcidBaseSeries s;
    s.C = static_cast<float>(C);
    for (std::size_t j = 0; j < logKa.size(); ++j) {
        s.Ka[j] = std::isnan(logKa[j]) ? 0.0f : static_cast<float>(std::pow(10.0, logKa[j]));
        if (s.Ka[j] > 0.0f) {
            s.nK = static_cast<int>(j) + 1;
        }
    }
    s.chargeH = chargeH;
    s.counter = counter;
    return s;
}

// Davies coefficients by |charge| at ionic strength I, written out independently.
std::array<double, 11> davies(double I)
{
    std::array<double, 11> f {};
    const double s = std::sqrt(I);
    for (int z = 0; z <= 10; ++z) {
        f[z] = std::pow(10.0, -z * z * (0.51 * s / (1.0 + s) - 0.15 * I));
    }
    return f;
}

struct Case
{
    std::string what;
    std::vector<AcidBaseSeries> solutes;
    double I; // ionic strength with corrections on every solute, 0 = off
    bool found;
    int step; // expected grid point when found
};

HydrogenProblem problemOf(Case &c)
{
    HydrogenProblem p;
    p.solutes = c.solutes;
    if (c.I > 0.0) {
        p.f = davies(c.I);
        for (AcidBaseSeries &s : c.solutes) {
            s.corrected = true;
        }
    }
    return p;
}

} // namespace

TEST(HydrogenSolver, TextbookSolutionsAndRefusals)
{
    const double nan = std::nan("");
    std::vector<Case> cases = {
        {"0.1 M acetic acid", {acid(0.1, {-4.76})}, 0, true, 2883},
        {"1e-8 M HCl, water matters", {acid(1e-8, {}, 0, -1)}, 0, true, 6978},
        {"0.1 M NH4Cl", {acid(0.1, {-9.244}, 1, -1)}, 0, true, 5122},
        {"acetic acid + sodium acetate, 0.1 M each",
         {acid(0.1, {-4.76}), acid(0.1, {-4.76}, 0, 1)},
         0,
         true,
         4760},
        {"pure water", {}, 0, true, 7000},
        {"water at ionic strength 0.1 with corrections", {}, 0.1, true, 6892},
        {"0.01 M HCl", {acid(0.01, {}, 0, -1)}, 0, true, 2000},
        {"0.1 M phosphoric acid", {acid(0.1, {-2.148, -7.198, -12.375})}, 0, true, 1632},
        {"1 M HCl: root exactly at pH 0", {acid(1.0, {}, 0, -1)}, 0, true, 0},
        {"1 M NaOH: best point is pH 14.000", {acid(1.0, {}, 0, 1)}, 0, false, 14000},
        {"2 M NaOH: root above the range", {acid(2.0, {}, 0, 1)}, 0, false, 14000},
        {"2 M HCl: root below the range", {acid(2.0, {}, 0, -1)}, 0, false, 0},
        {"six constants at the single-precision limit (1 mM)",
         {acid(1e-3, {38.5, 38.5, 38.5, 38.5, 38.5, 38.5})},
         0,
         true,
         2222},
        {"a gap ends the species: Ka2 missing acts as monoprotic",
         {acid(0.1, {-4.76, nan, -3.0})},
         0,
         true,
         2883},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.what);
        const HydrogenProblem p = problemOf(c);
        const zorva::HydrogenAnswer fast = zorva::solveHydrogen(p);
        const zorva::HydrogenAnswer scan = zorva::scanHydrogen(p);
        EXPECT_EQ(fast.found, c.found);
        EXPECT_EQ(scan.found, c.found);
        EXPECT_EQ(fast.step, scan.step);
        if (c.found) {
            EXPECT_EQ(fast.step, c.step);
            EXPECT_DOUBLE_EQ(fast.pH, c.step / 1000.0);
            EXPECT_NEAR(fast.H, std::pow(10.0, -c.step / 1000.0), 1e-12 * fast.H);
        }
        EXPECT_LE(fast.evaluations, 40);
        EXPECT_EQ(scan.evaluations, 14001);
    }
}

TEST(HydrogenSolver, ResidualIsTheChargeBalance)
{
    // Monoprotic acid: r = Kw/h - h + C Ka / (Ka + h), in closed form, with
    // the Single total and constant the series holds.
    const AcidBaseSeries a = acid(0.05, {-4.76});
    HydrogenProblem p;
    p.solutes = {&a, 1};
    const zorva::ChargeBalance balance(p);
    const double C = a.C;
    for (double h : {1.0, 1e-3, 1.7e-5, 1e-9, 1e-14}) {
        const double Ka = a.Ka[0];
        const double expected = 1e-14 / h - h + C * Ka / (Ka + h);
        EXPECT_NEAR(balance.residualAt(h), expected, 1e-12 * (1e-14 / h + h + 0.05)) << h;
    }
    // A diprotic acid with a fully protonated charge of +1 and a spectator of -1
    // (glycine hydrochloride): nH = a1 + 2 a2 - 1 + 1.
    const AcidBaseSeries g = acid(0.02, {-2.35, -9.78}, 1, -1);
    p.solutes = {&g, 1};
    const zorva::ChargeBalance glycine(p);
    const double Cg = g.C;
    const double K1 = g.Ka[0];
    const double K2 = g.Ka[1];
    for (double h : {1.0, 1e-2, 1e-6, 1e-12}) {
        const double D = 1.0 + K1 / h + K1 * K2 / (h * h);
        const double nH = (K1 / h + 2.0 * K1 * K2 / (h * h)) / D - 1.0 + 1.0;
        EXPECT_NEAR(glycine.residualAt(h), 1e-14 / h - h + Cg * nH, 1e-12) << h;
    }
}

TEST(HydrogenSolver, AnswersLieWithinOneGridStepOfTheExactRoot)
{
    // Weak monoprotic acids: [H+] is the root of h^3 + Ka h^2 - (Kw + C Ka) h - Ka Kw.
    for (double logKa : {-2.0, -4.76, -7.0, -9.24}) {
        for (double C : {1e-6, 1e-3, 0.1, 1.0}) {
            const double Ka = std::pow(10.0, logKa);
            double lo = 1e-14, hi = 1.0; // bisection on the cubic, in log h
            for (int i = 0; i < 200; ++i) {
                const double h = std::sqrt(lo * hi);
                const double v = h * h * h + Ka * h * h - (1e-14 + C * Ka) * h - Ka * 1e-14;
                (v > 0 ? hi : lo) = h;
            }
            const double exactpH = -std::log10(std::sqrt(lo * hi));
            const AcidBaseSeries a = acid(C, {logKa});
            HydrogenProblem p;
            p.solutes = {&a, 1};
            const zorva::HydrogenAnswer answer = zorva::solveHydrogen(p);
            ASSERT_TRUE(answer.found);
            EXPECT_NEAR(answer.pH, exactpH, 0.001) << logKa << " " << C;
        }
    }
}

TEST(HydrogenSolver, EqualResidualsKeepTheLowerPH)
{
    // A base so concentrated that [H+] and [OH-] vanish in its rounding: every
    // grid point has the same residual, and both searches keep pH 0.
    const AcidBaseSeries base = acid(1e30, {}, 0, 1);
    HydrogenProblem p;
    p.Kw = 0.0;
    p.solutes = {&base, 1};
    EXPECT_EQ(zorva::scanHydrogen(p).step, 0);
    EXPECT_EQ(zorva::solveHydrogen(p).step, 0);
    EXPECT_FALSE(zorva::solveHydrogen(p).found);
}

TEST(HydrogenSolver, BracketingSearchMatchesThePlainScanOnRandomMixtures)
{
    std::mt19937 random(20200426);
    std::uniform_real_distribution<double> logK(-14.0, 3.0);
    std::uniform_real_distribution<double> logC(-7.0, 0.3);
    std::uniform_int_distribution<int> charge(-3, 3);
    std::uniform_int_distribution<int> count(1, 20);
    std::uniform_int_distribution<int> constants(0, 6);
    std::uniform_int_distribution<int> coin(0, 3);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<AcidBaseSeries> solutes(static_cast<std::size_t>(count(random)));
        for (AcidBaseSeries &s : solutes) {
            std::vector<double> logs(static_cast<std::size_t>(constants(random)));
            for (double &l : logs) {
                l = coin(random) == 0 ? std::nan("") : logK(random);
            }
            s = acid(coin(random) == 0 ? 0.0 : std::pow(10.0, logC(random)), logs, charge(random),
                     charge(random));
        }
        Case c {"random", solutes, coin(random) == 0 ? 0.3 * (trial % 4) : 0.0, true, 0};
        HydrogenProblem p = problemOf(c);
        p.Kw = trial % 7 == 0 ? 1e-13 : 1e-14;
        const zorva::HydrogenAnswer fast = zorva::solveHydrogen(p);
        const zorva::HydrogenAnswer scan = zorva::scanHydrogen(p);
        EXPECT_EQ(fast.step, scan.step) << "trial " << trial;
        EXPECT_EQ(fast.found, scan.found) << "trial " << trial;
        EXPECT_LE(fast.evaluations, 40) << "trial " << trial;
    }
}

TEST(HydrogenSolver, NegativeTotalsFallBackToTheScan)
{
    // A negative concentration makes the residual non-monotonic; the answer is
    // still the scan's, never a different grid point.
    const std::vector<AcidBaseSeries> solutes = {acid(-0.1, {-4.76}), acid(0.05, {-9.2}, 1, -1)};
    HydrogenProblem p;
    p.solutes = solutes;
    const zorva::HydrogenAnswer fast = zorva::solveHydrogen(p);
    const zorva::HydrogenAnswer scan = zorva::scanHydrogen(p);
    EXPECT_EQ(fast.step, scan.step);
    EXPECT_EQ(fast.found, scan.found);
}

TEST(HydrogenSolver, CorrectionsNeedChargesWithinTen)
{
    EXPECT_TRUE(correctionsFit(acid(0.1, {-2, -3, -4}, 10, 0)));
    EXPECT_FALSE(correctionsFit(acid(0.1, {-2, -3, -4}, 11, 0)));
    EXPECT_FALSE(correctionsFit(acid(0.1, {-2, -3, -4, -5, -6, -7}, -5, 0)));
    EXPECT_TRUE(correctionsFit(acid(0.1, {}, 50, 0))); // no species charge is needed
    // A solute whose charges do not fit is balanced without corrections.
    AcidBaseSeries big = acid(0.1, {-4.76}, 12, 0);
    AcidBaseSeries plain = big;
    big.corrected = true;
    HydrogenProblem p;
    p.f = davies(0.1);
    p.solutes = {&big, 1};
    const int corrected = zorva::solveHydrogen(p).step;
    p.solutes = {&plain, 1};
    EXPECT_EQ(corrected, zorva::solveHydrogen(p).step);
}
