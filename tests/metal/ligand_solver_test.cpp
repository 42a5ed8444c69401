// The free-ligand solve against closed-form pL values, the plot range, and the
// bisection against the plain 0.001 pL scan.

#include "metal/core/ligand_solver.h"
#include "metal/metal_series_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using zorva::MetalLigandSeries;

namespace {

// The span covers just this one series, so the range comes from its constants alone. It points at
// the caller's object only for the length of the call, which lets the tests pass a temporary.
float rangeOf(const MetalLigandSeries &s)
{
    return zorva::ligandRange(std::span<const MetalLigandSeries>(&s, 1));
}

// Ten is the floor and a hundred the cap: log K1 of -3 still gives 10, 12 gives 15, 16.3 gives 20,
// and 300 stops at 100.
TEST(LigandRange, FirstConstantSetsTheRangeInStepsOfFive)
{
    struct Case
    {
        double logK1;
        float maxx;
    } cases[] = {{4.1, 10.0f},   {8.0, 10.0f},  {12.0, 15.0f},   {16.3, 20.0f},
                 {16.45, 20.0f}, {-3.0, 10.0f}, {300.0, 100.0f}, {400.0, 100.0f}};
    for (const Case &c : cases) {
        // Exact comparison works here because multiples of five are exact in a float.
        EXPECT_EQ(rangeOf(metal({c.logK1}, 0, 0)), c.maxx) << "log K1 " << c.logK1;
    }
    MetalLigandSeries none = metal({5.0}, 0, 0);
    none.Kf[0] = 0.0; // no first constant does not widen
    EXPECT_EQ(rangeOf(none), 10.0f);
    MetalLigandSeries inf = metal({5.0}, 0, 0);
    inf.Kf[0] = std::numeric_limits<double>::infinity();
    EXPECT_EQ(rangeOf(inf), 100.0f);
    // NaN falls back to the floor, unlike infinity, which goes to the cap.
    inf.Kf[0] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(rangeOf(inf), 10.0f);

    // Overlaid series: the widest wins.
    const std::vector<MetalLigandSeries> set {metal({8.0}, 0, 0), metal({12.0}, 0, 0)};
    EXPECT_EQ(zorva::ligandRange(set), 15.0f);
}

// One series with the outcome both solvers must report for it.
struct Known
{
    std::string what;
    MetalLigandSeries s;
    bool found;
    // Checked for refused cases too, where it is the end of the range at which the residual is
    // smallest: 10 with no ligand, 0 with too much.
    double pL;
};

// Expected pL from the mass balance solved by hand (closed forms where one
// exists: 1:1 complexes, equivalence, excess metal or ligand).
std::vector<Known> knownCases()
{
    const std::vector<double> cuNH3 {3.99, 3.34, 2.73, 1.97};
    // Two of the roots by hand: with K = 1e5 nearly all 0.001 metal is bound, leaving [L] = 0.009
    // and pL 2.046. With metal 0.01 over ligand 0.005 half the metal is bound, so [L] = 1/K and pL
    // = log K = 16.300.
    return {
        {"1:1, ligand in excess", metal({5.0}, 0.001, 0.01), true, 2.046},
        {"1:1, half the free ligand deprotonated", metal({5.0}, 0.001, 0.01, 0.5), true, 2.347},
        {"copper ammine, equal totals", metal(cuNH3, 0.1, 0.1), true, 3.709},
        {"copper ammine, ligand in excess", metal(cuNH3, 0.01, 0.1), true, 1.211},
        {"strong complex, metal in excess", metal({16.3}, 0.01, 0.005), true, 16.300},
        {"strong complex at equivalence", metal({16.3}, 0.01, 0.01), true, 9.150},
        {"root below pL 1 is inside the range", metal({5.0}, 0.001, 0.5), true, 0.302},
        {"no ligand: minimum at the end, refused", metal({5.0}, 0.001, 0.0), false, 10.0},
        {"more ligand than pL 0 holds, refused", metal({5.0}, 0.001, 5.0), false, 0.0},
        {"no free ligand fraction: refused at pL 0", metal({5.0}, 0.001, 0.01, 0.0), false, 0.0},
    };
}

TEST(LigandSolver, FindsTheGridPointOfTheMassBalance)
{
    for (const Known &c : knownCases()) {
        const float maxx = rangeOf(c.s);
        // The bisection and the scan face the same hand values, so an error shared by both still
        // shows up here.
        for (const auto &a : {zorva::solveLigand(c.s, maxx), zorva::scanLigand(c.s, maxx)}) {
            EXPECT_EQ(a.found, c.found) << c.what;
            // Half a grid step of 0.001, so only the grid point named by the three decimals
            // passes.
            EXPECT_NEAR(a.pL, c.pL, 0.0005) << c.what;
            EXPECT_FLOAT_EQ(a.L, static_cast<float>(std::pow(10.0, -a.pL))) << c.what;
        }
    }
}

TEST(LigandSolver, SideReactionAndCorrectionsMoveTheAnswer)
{
    // Half the metal held by another ligand at any [L] (F0prime 2) halves
    // the conditional constant: log K 5 - log 2 = 4.699; with ligand in
    // excess the free ligand is nearly unchanged, at equal totals of a strong
    // complex pL falls by log 2 / 2.
    MetalLigandSeries s = metal({16.3}, 0.01, 0.01, 1.0, 2.0);
    EXPECT_NEAR(zorva::solveLigand(s, rangeOf(s)).pL, 9.150 - 0.1505, 0.0015);

    // Corrections on: Co-EDTA at I = 0.1 has log K' = 16.45 - 16·0.1075 = 14.73.
    MetalLigandSeries co = metal({16.45}, 0.01, 0.01);
    co.chargeM = 2;
    co.chargeL = -4;
    co.corrected = true;
    co.f = zorva::daviesCoefficients(0.1f);
    // At equivalence of a strong complex [L]^2 = CM/K', hence pL = (log K' + 2)/2 = 8.365 for CM =
    // 0.01. Without the corrections it would be (16.45 + 2)/2 = 9.225.
    EXPECT_NEAR(zorva::solveLigand(co, rangeOf(co)).pL, (14.73 + 2.0) / 2.0, 0.002);
}

// The scan is the reference here, so inputs without a meaningful chemical answer can be tested as
// well: the two must agree on the grid point and on refusal.
TEST(LigandSolver, BisectionAgreesWithTheScan)
{
    std::vector<Known> cases = knownCases();
    const double big = std::numeric_limits<double>::max();
    const std::vector<std::pair<std::string, MetalLigandSeries>> hostile {
        {"no metal", metal({5.0}, 0.0, 0.01)},
        {"no metal, no ligand", metal({5.0}, 0.0, 0.0)},
        {"huge constants", metal({300.0, 300.0, 8.0}, 0.01, 0.02)},
        {"largest double constant",
         [&] {
             MetalLigandSeries m = metal({5.0}, 0.01, 0.02);
             // Written straight into Kf because the builder takes log K.
             m.Kf[0] = big;
             return m;
         }()},
        {"infinite constant",
         [&] {
             MetalLigandSeries m = metal({5.0}, 0.01, 0.02);
             m.Kf[0] = std::numeric_limits<double>::infinity();
             return m;
         }()},
        {"tiny fraction deprotonated", metal({8.0}, 0.01, 0.02, 1e-30)},
        {"denormal fraction deprotonated", metal({8.0}, 0.01, 0.02, 1e-44)},
        {"strong side reaction", metal({16.3, 3.0}, 0.01, 0.015, 1.0, 1e12)},
        {"negative metal", metal({5.0}, -0.01, 0.01)},
        {"negative ligand", metal({5.0}, 0.01, -0.01)},
        {"negative fraction deprotonated", metal({5.0}, 0.01, 0.01, -0.5)},
        {"negative constant",
         [&] {
             MetalLigandSeries m = metal({5.0, 3.0}, 0.01, 0.02);
             // A negative constant has no logarithm, so it too is set after building.
             m.Kf[1] = -1000.0;
             return m;
         }()},
        {"gap in the constants",
         [&] {
             MetalLigandSeries m = metal({5.0, 4.0, 3.0}, 0.01, 0.025);
             m.Kf[1] = 0.0;
             return m;
         }()},
        {"negative side reaction", metal({5.0}, 0.01, 0.01, 1.0, -3.0)},
        {"NaN metal", metal({5.0}, std::nan(""), 0.01)},
    };
    for (const auto &[what, s] : hostile) {
        // The false and 0.0 are fillers: the loop below compares the two solvers and reads
        // neither.
        cases.push_back({what, s, false, 0.0});
    }
    for (const Known &c : cases) {
        // The fixed ranges also put roots outside the plot: metal in excess at log K 16.3 has its
        // root at pL 16.3, beyond 10 but within its own 20 and within 40.
        for (const float maxx : {rangeOf(c.s), 10.0f, 40.0f}) {
            const zorva::LigandAnswer fast = zorva::solveLigand(c.s, maxx);
            const zorva::LigandAnswer slow = zorva::scanLigand(c.s, maxx);
            // No tolerance: on a flat or infinite residual the bisection must settle on the same
            // step as the scan.
            EXPECT_EQ(fast.step, slow.step) << c.what << " maxx " << maxx;
            EXPECT_EQ(fast.found, slow.found) << c.what << " maxx " << maxx;
        }
    }
}

TEST(LigandSolver, BisectionNeedsFewEvaluations)
{
    const MetalLigandSeries s = metal({16.3}, 0.01, 0.01);
    const zorva::LigandAnswer a = zorva::solveLigand(s, 20.0f);
    // 20 pL units in steps of 0.001, both ends included.
    EXPECT_EQ(zorva::scanLigand(s, 20.0f).evaluations, 20001);
    // Halving 20001 points takes about 15 rounds, since 2^15 = 32768. Forty leaves room for two
    // evaluations a round and a few extra, yet fails if the solver falls back to scanning.
    EXPECT_LE(a.evaluations, 40);
}

} // namespace
