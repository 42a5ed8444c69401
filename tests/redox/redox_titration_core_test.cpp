// The redox titration numerics on plain values: the curve against an
// independent forward solve of the electron balance, the equivalence points
// and potentials of textbook titrations, the ranges, and the series that
// cannot be drawn.

#include "plot/core/curves.h"
#include "redox/core/redox_titration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

namespace {

using zorva::HalfReaction;
using zorva::RedoxTitrationSeries;

constexpr double kSlope = 0.05916;

RedoxTitrationSeries makeSeries(const std::vector<HalfReaction> &reductant,
                                const std::vector<HalfReaction> &oxidant, float pH = 0.0f)
{
    RedoxTitrationSeries s;
    std::copy(reductant.begin(), reductant.end(), s.reductant.begin());
    std::copy(oxidant.begin(), oxidant.end(), s.oxidant.begin());
    s.nK = static_cast<int>(reductant.size());
    s.nK2 = static_cast<int>(oxidant.size());
    s.pH = pH;
    return s;
}

// Fractions of a chain, lowest state first, worked out here on their own:
// log10 ratios summed along the chain, shifted by the largest, normalised.
std::vector<double> chainFractions(const HalfReaction *rows, int count, double E, double pH)
{
    std::vector<double> logs(static_cast<std::size_t>(count) + 1, 0.0);
    for (int k = 1; k <= count; ++k) {
        const HalfReaction &r = rows[k - 1];
        logs[static_cast<std::size_t>(k)] = logs[static_cast<std::size_t>(k - 1)]
            + static_cast<double>(r.n) * (E - static_cast<double>(r.E0)) / kSlope
            + static_cast<double>(r.h) * pH;
    }
    const double top = *std::max_element(logs.begin(), logs.end());
    double sum = 0.0;
    for (double &l : logs) {
        l = std::pow(10.0, l - top);
        sum += l;
    }
    for (double &l : logs) {
        l /= sum;
    }
    return logs;
}

// Electrons the reductant has given per mole, counted from the form added
// (species 0): species k has given n_1 + ... + n_k.
double given(const RedoxTitrationSeries &s, double E)
{
    const std::vector<double> p = chainFractions(s.reductant.data(), s.nK, E, s.pH);
    double electrons = 0.0;
    double total = 0.0;
    for (int k = 1; k <= s.nK; ++k) {
        electrons += static_cast<double>(s.reductant[static_cast<std::size_t>(k - 1)].n);
        total += electrons * p[static_cast<std::size_t>(k)];
    }
    return total;
}

// Electrons the oxidant has taken per mole, counted from the form added (the
// top species): species k has taken the n of every couple above it.
double taken(const RedoxTitrationSeries &s, double E)
{
    const std::vector<double> p = chainFractions(s.oxidant.data(), s.nK2, E, s.pH);
    double total = 0.0;
    for (int k = 0; k < s.nK2; ++k) {
        double electrons = 0.0;
        for (int j = k; j < s.nK2; ++j) {
            electrons += static_cast<double>(s.oxidant[static_cast<std::size_t>(j)].n);
        }
        total += electrons * p[static_cast<std::size_t>(k)];
    }
    return total;
}

// The potential after adding V mL of titrant to the flask (mL mode values of
// s), by bisection on the electron balance given - taken, which rises with E.
double forwardPotential(const RedoxTitrationSeries &s, double V)
{
    const double V0 = s.mL;
    const double nRed = s.oxidantInFlask ? s.C * V : s.C * V0; // mmol reductant
    const double nOx = s.oxidantInFlask ? s.B * V0 : s.B * V; // mmol oxidant
    double lo = -20.0;
    double hi = 20.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (nRed * given(s, mid) - nOx * taken(s, mid) > 0.0) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return 0.5 * (lo + hi);
}

// x of the drawn curve at potential E.
double xAt(const RedoxTitrationSeries &s, bool mLmode, double E)
{
    zorva::TitrationFractions p;
    zorva::titrationFractions(s, static_cast<float>(E), p);
    return zorva::titrationX(s, zorva::equivalenceVolume(s, mLmode), p);
}

// The potential at which the drawn curve reaches x, by bisection on x(E)
// (rising with E with the reductant in the flask, falling with the oxidant).
double potentialAt(const RedoxTitrationSeries &s, bool mLmode, double x)
{
    double lo = -5.0;
    double hi = 5.0;
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        const bool past = xAt(s, mLmode, mid) > x;
        if (past != s.oxidantInFlask) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return 0.5 * (lo + hi);
}

// Couples of unequal n, lowest first.
const std::vector<std::vector<HalfReaction>> reductants {
    {{-0.255f, 1.0f, 0.0f}},
    {{-0.255f, 1.0f, 0.0f}, {0.337f, 2.0f, 2.0f}},
    {{-0.41f, 1.0f, 0.0f}, {0.10f, 2.0f, 0.0f}, {0.60f, 3.0f, 1.0f}},
};
const std::vector<std::vector<HalfReaction>> oxidants {
    {{1.507f, 5.0f, 8.0f}},
    {{1.23f, 2.0f, 4.0f}, {1.695f, 3.0f, 4.0f}},
    {{0.90f, 1.0f, 0.0f}, {1.23f, 2.0f, 4.0f}, {1.695f, 3.0f, 4.0f}},
};

TEST(RedoxTitrationCore, CurveMatchesForwardSolveOfElectronBalance)
{
    for (const bool oxidantInFlask : {false, true}) {
        for (const bool mLmode : {false, true}) {
            for (const auto &red : reductants) {
                for (const auto &ox : oxidants) {
                    for (const float pH : {0.0f, 1.0f}) {
                        RedoxTitrationSeries s = makeSeries(red, ox, pH);
                        s.oxidantInFlask = oxidantInFlask;
                        s.C = 0.1f;
                        s.B = 0.02f;
                        s.mL = 50.0f;
                        const std::string what = "ior " + std::to_string(oxidantInFlask) + " mL "
                            + std::to_string(mLmode) + " nK " + std::to_string(s.nK) + " nK2 "
                            + std::to_string(s.nK2) + " pH " + std::to_string(pH);
                        ASSERT_TRUE(zorva::titratable(s, mLmode)) << what;
                        const double e = zorva::equivalenceVolume(s, mLmode);
                        const double mLperX = zorva::equivalenceVolume(s, true) / e;
                        const double maxx = zorva::titrationExtent(s, mLmode);
                        for (double share = 0.03; share < 0.98; share += 0.0475) {
                            const double x = share * maxx;
                            const double E = forwardPotential(s, x * mLperX);
                            EXPECT_NEAR(xAt(s, mLmode, E), x, 1e-4 * x) << what << " x " << x;
                        }
                    }
                }
            }
        }
    }
}

TEST(RedoxTitrationCore, DrawnPointsLieOnTheForwardSolve)
{
    // The point list itself, oxidant in the flask, mL axis, uneven couples.
    RedoxTitrationSeries s = makeSeries(reductants[2], oxidants[1], 0.5f);
    s.oxidantInFlask = true;
    s.C = 0.1f;
    s.B = 0.02f;
    s.mL = 50.0f;
    const auto range = zorva::titrationPotentialRange(std::span(&s, 1), true);
    zorva::RedoxTitrationPoints points;
    zorva::redoxTitrationPoints(s, true, range.miny, range.maxy, 600, points);
    const float maxx = zorva::titrationExtent(s, true);
    ASSERT_GT(points.points.size(), 100u);
    EXPECT_TRUE(zorva::isBreak(points.points.front()));
    int checked = 0;
    for (std::size_t i = 1; i < points.points.size(); i += 7) {
        const zorva::XY &p = points.points[i];
        if (!(p.x > 0.01f * maxx && p.x < maxx)) {
            continue;
        }
        ++checked;
        const double E = forwardPotential(s, p.x);
        EXPECT_NEAR(xAt(s, true, E), p.x, 1e-4 * p.x) << "E " << p.y;
    }
    EXPECT_GT(checked, 20);
}

// V+2/V+3 (n 1) titrated with MnO4-/Mn+2 (n 5, 8 H+).
RedoxTitrationSeries vanadiumPermanganate(float pH = 0.0f)
{
    return makeSeries({{-0.255f, 1.0f, 0.0f}}, {{1.507f, 5.0f, 8.0f}}, pH);
}

// At an equivalence point the curve rises through the jump while x stays 1
// to double precision, so the equivalence potential is checked as the
// potential where x is 1 and which the curve passes between x = 1 - 1e-3
// and 1 + 1e-3.
void expectEquivalenceAt(const RedoxTitrationSeries &s, bool mLmode, double x, double E,
                         const std::string &what)
{
    EXPECT_NEAR(xAt(s, mLmode, E), x, 1e-4 * x) << what;
    const double below = potentialAt(s, mLmode, x * (1.0 - 1e-3));
    const double above = potentialAt(s, mLmode, x * (1.0 + 1e-3));
    EXPECT_LT(std::min(below, above), E) << what;
    EXPECT_GT(std::max(below, above), E) << what;
}

TEST(RedoxTitrationCore, EquivalencePotentialOfUnequalElectrons)
{
    for (const float pH : {0.0f, 1.0f}) {
        const RedoxTitrationSeries s = vanadiumPermanganate(pH);
        const double expected = (1.0 * -0.255 + 5.0 * 1.507 - kSlope * 8.0 * pH) / 6.0;
        expectEquivalenceAt(s, false, 1.0, expected, "pH " + std::to_string(pH));
        EXPECT_NEAR(potentialAt(s, false, 0.5), -0.255, 1e-4) << pH;
    }
    expectEquivalenceAt(vanadiumPermanganate(0.0f), false, 1.0, 1.2133, "pH 0");
    expectEquivalenceAt(vanadiumPermanganate(1.0f), false, 1.0, 1.1345, "pH 1");
}

TEST(RedoxTitrationCore, TinAndVanadylInBothRoles)
{
    RedoxTitrationSeries s = makeSeries({{0.154f, 2.0f, 0.0f}}, {{1.001f, 1.0f, 2.0f}});
    s.C = 0.05f;
    s.B = 0.1f;
    s.mL = 50.0f;
    struct Case
    {
        bool oxidantInFlask;
        float pH;
        double mL, E;
    };
    const Case cases[] = {
        {false, 0.0f, 50.0, 0.4363}, {false, 1.0f, 50.0, 0.3969}, {false, 0.0f, 25.0, 0.154},
        {false, 1.0f, 25.0, 0.154},  {true, 0.0f, 25.0, 1.001},   {true, 0.0f, 50.0, 0.4363},
        {true, 1.0f, 50.0, 0.3969},
    };
    for (const Case &c : cases) {
        s.oxidantInFlask = c.oxidantInFlask;
        s.pH = c.pH;
        if (c.oxidantInFlask) {
            // VO2+ 0.1 M, 50 mL in the flask; Sn+2 0.05 M in the buret.
            s.B = 0.1f;
            s.C = 0.05f;
        }
        EXPECT_NEAR(zorva::equivalenceVolume(s, true), 50.0, 1e-4);
        const std::string what = std::to_string(c.oxidantInFlask) + " pH " + std::to_string(c.pH)
            + " " + std::to_string(c.mL) + " mL";
        if (c.mL == 50.0) {
            expectEquivalenceAt(s, true, c.mL, c.E, what);
        } else {
            EXPECT_NEAR(potentialAt(s, true, c.mL), c.E, 1e-4) << what;
        }
    }
}

TEST(RedoxTitrationCore, TwoOxidantCouplesReactTopFirst)
{
    // V+2 0.1 M, 50 mL, with MnO4- 0.02 M: Mn+2/MnO2 (n 2) below MnO2/MnO4- (n 3).
    RedoxTitrationSeries s
        = makeSeries({{-0.255f, 1.0f, 0.0f}}, {{1.23f, 2.0f, 4.0f}, {1.695f, 3.0f, 4.0f}});
    s.C = 0.1f;
    s.B = 0.02f;
    s.mL = 50.0f;
    EXPECT_NEAR(zorva::titrationExtent(s, true), 166.667, 1e-3);
    EXPECT_NEAR(xAt(s, true, 1.23), 62.5, 1e-3);
    EXPECT_NEAR(xAt(s, true, 1.40), 83.33, 0.01);
    // The first jump (V+2 gone, Mn all Mn+2): the largest rise of E between
    // neighbouring grid points short of the second jump at 83.3 mL.
    const auto range = zorva::titrationPotentialRange(std::span(&s, 1), true);
    zorva::RedoxTitrationPoints points;
    zorva::redoxTitrationPoints(s, true, range.miny, range.maxy, 600, points);
    double steepest = 0.0;
    double at = 0.0;
    for (std::size_t i = 2; i < points.points.size(); ++i) {
        const zorva::XY &a = points.points[i - 1];
        const zorva::XY &b = points.points[i];
        const double slope = (b.y - a.y) / std::max(1e-12, static_cast<double>(b.x - a.x));
        if (a.x > 1.0f && b.x < 70.0f && slope > steepest) {
            steepest = slope;
            at = b.x;
        }
    }
    EXPECT_NEAR(at, 50.0, 0.05);
}

TEST(RedoxTitrationCore, RangesOfTheVanadiumPermanganateTitration)
{
    struct Case
    {
        bool mLmode, oxidantInFlask;
        float ref;
        double e, maxx, miny, maxy;
    };
    const Case cases[] = {
        {false, false, 0.0f, 1.0, 2.0, -1.0, 2.0},   {true, false, 0.0f, 10.0, 20.0, -1.0, 2.0},
        {true, true, 0.0f, 250.0, 500.0, -1.0, 2.0}, {false, true, 0.0f, 1.0, 2.0, -1.0, 2.0},
        {false, false, 0.241f, 1.0, 2.0, -1.0, 2.0}, {false, false, -0.5f, 1.0, 2.0, 0.0, 3.0},
        {false, false, 1.0f, 1.0, 2.0, -2.0, 1.0},
    };
    for (const Case &c : cases) {
        RedoxTitrationSeries s = vanadiumPermanganate();
        s.C = 0.1f;
        s.B = 0.1f;
        s.mL = 50.0f;
        s.oxidantInFlask = c.oxidantInFlask;
        s.ref = c.ref;
        EXPECT_NEAR(zorva::equivalenceVolume(s, c.mLmode), c.e, 1e-4);
        EXPECT_NEAR(zorva::titrationExtent(s, c.mLmode), c.maxx, 1e-3);
        const auto r = zorva::titrationPotentialRange(std::span(&s, 1), c.mLmode);
        EXPECT_EQ(r.miny, c.miny) << c.ref;
        EXPECT_EQ(r.maxy, c.maxy) << c.ref;
    }
    // Grid points per volt: 100·ires + 200, the preference cut to 0..4.
    EXPECT_EQ(zorva::titrationGridDensity(0), 200);
    EXPECT_EQ(zorva::titrationGridDensity(4), 600);
    EXPECT_EQ(zorva::titrationGridDensity(9), 600);
}

TEST(RedoxTitrationCore, ReferenceShiftsThePointsNotTheCurve)
{
    // With ref the grid runs over ref + miny .. ref + maxy: the same
    // potentials give the same x, so the drawn E - ref is lowered by ref.
    RedoxTitrationSeries s = vanadiumPermanganate();
    zorva::RedoxTitrationPoints plain;
    zorva::redoxTitrationPoints(s, false, -1.0f, 2.0f, 600, plain);
    s.ref = 0.241f;
    zorva::RedoxTitrationPoints shifted;
    zorva::redoxTitrationPoints(s, false, -1.0f, 2.0f, 600, shifted);
    ASSERT_GT(shifted.points.size(), 2u);
    // First grid point: trunc((0.241 - 1)·600) = -455.
    EXPECT_FLOAT_EQ(shifted.points[1].y, -455.0f / 600.0f);
    EXPECT_FLOAT_EQ(shifted.points.back().y, 1344.0f / 600.0f);
    EXPECT_FLOAT_EQ(plain.points[1].y, -1.0f);
    for (std::size_t i = 1; i < shifted.points.size(); ++i) {
        const double x = xAt(s, false, shifted.points[i].y);
        EXPECT_NEAR(shifted.points[i].x, x, 1e-4 * x);
    }
}

// A reference electrode typed as some 1e13 V or more: the grid index g + 1
// equals g in a double, and a grid that stepped g by 1 never ended. The
// points stay within the grid's largest count, every one finite.
TEST(RedoxTitrationCore, HugeReferenceEnds)
{
    for (const float ref : {1e13f, 1e20f, -3e38f}) {
        RedoxTitrationSeries s = vanadiumPermanganate();
        s.ref = ref;
        zorva::RedoxTitrationPoints grid;
        zorva::redoxTitrationPoints(s, false, -1.0f, 2.0f, 600, grid);
        EXPECT_LE(grid.points.size(), 202u * 600u + 2u) << ref;
        for (const zorva::XY &p : grid.points) {
            EXPECT_TRUE(zorva::isBreak(p) || (std::isfinite(p.x) && std::isfinite(p.y))) << ref;
        }
    }
}

// The grid steps the fractions from point to point (a constant ratio per
// step) and takes them exactly every few points: every point must agree with
// the fractions and x worked out on their own at its potential.
TEST(RedoxTitrationCore, SteppedGridAgreesWithEveryPointOnItsOwn)
{
    struct Case
    {
        const char *what;
        RedoxTitrationSeries s;
        float miny, maxy;
        int N;
    };
    RedoxTitrationSeries solid
        = makeSeries({{-0.9f, 2.0f, 0.0f}, {-0.255f, 1.0f, 0.0f}, {0.337f, 1.0f, 2.0f}},
                     {{1.23f, 2.0f, 4.0f}, {1.695f, 3.0f, 4.0f}}, 1.0f);
    solid.solid = true;
    RedoxTitrationSeries reversed = vanadiumPermanganate(2.0f);
    reversed.oxidantInFlask = true;
    const Case cases[] = {
        {"one couple each", vanadiumPermanganate(), -1.0f, 2.0f, 600},
        {"oxidant in the flask, pH 2", reversed, -1.0f, 2.0f, 600},
        {"three and two couples, solid first", solid, -2.0f, 3.0f, 200},
        {"ten electrons over a wide range",
         makeSeries({{-0.5f, 10.0f, 0.0f}}, {{0.5f, 10.0f, 3.0f}}), -4.0f, 4.0f, 600},
        {"coarse grid", makeSeries({{0.0f, 2.0f, 0.0f}}, {{0.8f, 1.0f, 1.0f}}), -1.0f, 2.0f, 7},
    };
    for (const Case &c : cases) {
        zorva::RedoxTitrationPoints grid;
        zorva::redoxTitrationPoints(c.s, false, c.miny, c.maxy, c.N, grid);
        ASSERT_GT(grid.points.size(), 2u) << c.what;
        double worst = 0.0;
        double worstX = 0.0;
        for (std::size_t i = 1; i < grid.points.size(); ++i) {
            zorva::TitrationFractions exact;
            zorva::titrationFractions(c.s, grid.points[i].y, exact);
            for (std::size_t k = 0; k < exact.size(); ++k) {
                worst = std::max(worst, std::abs(grid.p[i][k] - exact[k]));
            }
            const double x = xAt(c.s, false, grid.points[i].y);
            worstX = std::max(worstX, std::abs(grid.points[i].x - x) / std::abs(x));
        }
        // Both are within the rounding of the single-precision products of
        // the fractions taken on their own (2e-5 of an exponent near 45).
        EXPECT_LT(worst, 1e-5) << c.what;
        EXPECT_LT(worstX, 1e-4) << c.what;
    }
}

TEST(RedoxTitrationCore, BrokenSeriesAreNotDrawn)
{
    struct Case
    {
        const char *what;
        bool mLmode;
        void (*spoil)(RedoxTitrationSeries &);
    };
    const Case cases[] = {
        {"no reductant couple", false, [](RedoxTitrationSeries &s) { s.nK = 0; }},
        {"no oxidant couple", false, [](RedoxTitrationSeries &s) { s.nK2 = 0; }},
        {"blank n of the first reductant row", false,
         [](RedoxTitrationSeries &s) { s.reductant[0].n = 0.0f; }},
        {"blank n of a middle reductant row", false,
         [](RedoxTitrationSeries &s) { s.reductant[1].n = 0.0f; }},
        {"blank n of the top oxidant row", false,
         [](RedoxTitrationSeries &s) { s.oxidant[1].n = 0.0f; }},
        {"blank n of the lowest oxidant row", false,
         [](RedoxTitrationSeries &s) { s.oxidant[0].n = 0.0f; }},
        {"oxidant molarity 0 in mL mode", true, [](RedoxTitrationSeries &s) { s.B = 0.0f; }},
        {"reductant molarity 0 in mL mode", true, [](RedoxTitrationSeries &s) { s.C = 0.0f; }},
        {"volume 0 in mL mode", true, [](RedoxTitrationSeries &s) { s.mL = 0.0f; }},
        {"negative volume in mL mode", true, [](RedoxTitrationSeries &s) { s.mL = -5.0f; }},
        {"infinite E°", false, [](RedoxTitrationSeries &s) { s.oxidant[0].E0 = HUGE_VALF; }},
        {"infinite pH", false, [](RedoxTitrationSeries &s) { s.pH = HUGE_VALF; }},
        {"tiny oxidant molarity", true, [](RedoxTitrationSeries &s) { s.B = 1e-45f; }},
    };
    for (const Case &c : cases) {
        RedoxTitrationSeries s = makeSeries(reductants[1], oxidants[1]);
        s.C = 0.1f;
        s.B = 0.02f;
        s.mL = 50.0f;
        ASSERT_TRUE(zorva::titratable(s, c.mLmode));
        c.spoil(s);
        EXPECT_FALSE(zorva::titratable(s, c.mLmode)) << c.what;
        EXPECT_EQ(zorva::equivalenceVolume(s, c.mLmode), 0.0) << c.what;
        EXPECT_EQ(zorva::titrationExtent(s, c.mLmode), 0.0f) << c.what;
        zorva::RedoxTitrationPoints points;
        zorva::redoxTitrationPoints(s, c.mLmode, -1.0f, 2.0f, 600, points);
        EXPECT_TRUE(points.points.empty()) << c.what;
        const auto r = zorva::titrationPotentialRange(std::span(&s, 1), c.mLmode);
        EXPECT_EQ(r.miny, -1.5f) << c.what;
        EXPECT_EQ(r.maxy, 1.5f) << c.what;
    }
    // The molarities and volume are not needed on the fraction axis.
    RedoxTitrationSeries s = makeSeries(reductants[0], oxidants[0]);
    EXPECT_TRUE(zorva::titratable(s, false));
    EXPECT_FALSE(zorva::titratable(s, true));
}

TEST(RedoxTitrationCore, PointsStayFiniteAtExtremePotentials)
{
    // Steep couples over a wide range: fractions underflow at the ends, yet
    // every point is finite or a break, and x is held within the Single range.
    RedoxTitrationSeries s = makeSeries({{-60.0f, 6.0f, 0.0f}}, {{60.0f, 6.0f, 14.0f}}, 14.0f);
    s.oxidantInFlask = true;
    const auto range = zorva::titrationPotentialRange(std::span(&s, 1), false);
    zorva::RedoxTitrationPoints points;
    zorva::redoxTitrationPoints(s, false, range.miny, range.maxy, 200, points);
    ASSERT_GT(points.points.size(), 1000u);
    for (std::size_t i = 1; i < points.points.size(); ++i) {
        const zorva::XY &p = points.points[i];
        EXPECT_TRUE(zorva::isBreak(p) || (std::isfinite(p.x) && std::isfinite(p.y))) << i;
    }
    std::vector<zorva::TitrationSegment> segments;
    zorva::clipTitration(points.points, zorva::titrationExtent(s, false), segments);
    EXPECT_FALSE(segments.empty());
    for (const zorva::TitrationSegment &t : segments) {
        EXPECT_TRUE(std::isfinite(t.x0) && std::isfinite(t.x1) && std::isfinite(t.pH0)
                    && std::isfinite(t.pH1));
    }
}

} // namespace
