// The redox core against numbers worked out independently: the Nernst
// crossing of one couple, log concentrations with and without a solid lowest
// species (the dissolved total held by the solid), the whole-volt potential
// range, the Frost points with their pH term, and the fractions at one
// potential. Sets: one couple Ox + 2 e- + 4 H+ = Red (E° 0.40 V), the
// vanadium and manganese sets, and Au(s), Au+, Au+3.

#include "redox/core/redox_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>
#include <vector>

namespace {

using zorva::Curve;
using zorva::HalfReaction;
using zorva::RedoxSeries;

constexpr double kSlope = 0.05916;

RedoxSeries makeSet(std::vector<HalfReaction> rows, bool solid, float pH, float C)
{
    RedoxSeries s;
    for (std::size_t j = 0; j < rows.size(); ++j) {
        s.rows[j] = rows[j];
    }
    s.nK = static_cast<int>(rows.size());
    s.solid = solid;
    s.pH = pH;
    s.C = C;
    return s;
}

RedoxSeries oneCouple()
{
    return makeSet({{0.40f, 2.0f, 4.0f}}, false, 3.0f, 0.01f);
}

// V(s), V+2, V+3, VO+2, VO2+.
RedoxSeries vanadium(float pH = 0.0f, float C = 0.1f)
{
    return makeSet({{-1.125f, 2, 0}, {-0.255f, 1, 0}, {0.337f, 1, 2}, {1.001f, 1, 2}}, true, pH, C);
}

// Mn(s), Mn+2, Mn+3, MnO2, MnO4-2, MnO4-.
RedoxSeries manganese(float pH = 0.0f)
{
    return makeSet({{-1.182f, 2, 0}, {1.56f, 1, 0}, {0.90f, 1, 4}, {2.258f, 2, 4}, {0.56f, 1, 0}},
                   true, pH, 0.1f);
}

// Au(s), Au+, Au+3.
RedoxSeries gold()
{
    return makeSet({{1.69f, 1, 0}, {1.40f, 2, 0}}, true, 0.0f, 0.01f);
}

// The grid of a set's own range at ires (N = 100 ires + 100 per volt).
zorva::RedoxGrid gridOf(const RedoxSeries &s, int ires = 4,
                        zorva::GridValues values = zorva::GridValues::Logs)
{
    const zorva::PotentialRange r = zorva::potentialRange(std::span(&s, 1));
    zorva::RedoxGrid g;
    zorva::fillRedoxGrid(s, zorva::potentialGrid(r, zorva::redoxGridDensity(ires)), values, g);
    return g;
}

// The y of the curve point at potential E (a grid point), NaN when that point
// is a break or not on the grid.
double yAt(const Curve &c, double E)
{
    for (const zorva::XY &p : c) {
        if (!zorva::isBreak(p) && std::fabs(static_cast<double>(p.x) - E) < 1e-5) {
            return static_cast<double>(p.y);
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

// Every point is a break or finite in both coordinates.
bool finiteOrBreaks(const Curve &c)
{
    for (const zorva::XY &p : c) {
        if (!zorva::isBreak(p) && !(std::isfinite(p.x) && std::isfinite(p.y))) {
            return false;
        }
    }
    return true;
}

// The end of the last stretch of a curve (its largest x that is no break).
double lastX(const Curve &c)
{
    double x = -std::numeric_limits<double>::infinity();
    for (const zorva::XY &p : c) {
        if (!zorva::isBreak(p)) {
            x = std::max(x, static_cast<double>(p.x));
        }
    }
    return x;
}

TEST(RedoxCurves, OneCoupleCrossesAtItsFormalPotential)
{
    // E°' = 0.40 - 0.05916·4·3/2 = 0.0450 V: Red = Ox; at E°' + 0.05916/2
    // (0.0746 V) Ox is 10/11. Log C with C = 0.01: both at log(0.005) =
    // -2.301 at E°'; 0.1 V above, Red is 0.1·2/0.05916 = 3.38 decades lower.
    const RedoxSeries s = oneCouple();
    const double formal = 0.40 - kSlope * 4 * 3 / 2;
    EXPECT_NEAR(formal, 0.0450, 5e-5);
    zorva::RedoxTable t;
    zorva::redoxTable(s, static_cast<float>(formal), t);
    ASSERT_TRUE(t.fraction[0] && t.fraction[1]);
    EXPECT_NEAR(*t.fraction[0], 0.5, 1e-4);
    EXPECT_NEAR(*t.fraction[1], 0.5, 1e-4);
    zorva::redoxTable(s, 0.0746f, t);
    EXPECT_NEAR(*t.fraction[1], 10.0 / 11.0, 1e-3);

    const zorva::RedoxGrid g = gridOf(s, 1); // 200 points per volt: 0.045 and 0.145 on it
    Curve red, ox;
    zorva::logConcentrationCurve(s, g, 0, 9.0f, red);
    zorva::logConcentrationCurve(s, g, 1, 9.0f, ox);
    EXPECT_NEAR(yAt(red, 0.045), -2.301, 2e-3);
    EXPECT_NEAR(yAt(ox, 0.045), -2.301, 2e-3);
    EXPECT_NEAR(yAt(red, 0.145), -5.381, 2e-3);
    // Slope well above E°': n/0.05916 = 33.8 decades per volt.
    EXPECT_NEAR((yAt(red, 0.15) - yAt(red, 0.25)) / 0.1, 2 / kSlope, 0.01);
    zorva::fractionCurve(gridOf(s, 1, zorva::GridValues::Fractions), 1, ox);
    EXPECT_NEAR(yAt(ox, 0.045), 0.5, 1e-3);
}

TEST(RedoxCurves, PotentialRangeCoversEveryRowOfEverySeries)
{
    struct Case
    {
        const char *name;
        std::vector<RedoxSeries> set;
        float minx, maxx;
    } table[] = {
        {"one couple at 0.77", {makeSet({{0.77f, 1, 0}}, false, 0, 1)}, 0, 2},
        {"first E° -0.255", {makeSet({{-0.255f, 1, 0}, {0.337f, 1, 2}}, false, 0, 1)}, -1, 1},
        {"manganese, 2.258 V inside", {manganese()}, -2, 3},
        {"vanadium", {vanadium()}, -2, 2},
        {"rows out of order", {makeSet({{1.6f, 1, 0}, {-0.8f, 1, 0}}, false, 0, 1)}, -2, 3},
        {"no rows counts as 0", {makeSet({}, false, 0, 1)}, -1, 1},
        {"two series", {makeSet({{0.77f, 1, 0}}, false, 0, 1), vanadium()}, -2, 2},
        {"not a number counts as 0",
         {makeSet({{std::numeric_limits<float>::quiet_NaN(), 1, 0}}, false, 0, 1)},
         -1,
         1},
        {"absurd potentials held",
         {makeSet({{1e30f, 1, 0}, {-1e30f, 1, 0}}, false, 0, 1)},
         -101,
         101},
        {"no series", {}, 0, 0},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        const zorva::PotentialRange r = zorva::potentialRange(c.set);
        EXPECT_EQ(r.minx, c.minx);
        EXPECT_EQ(r.maxx, c.maxx);
    }
}

TEST(RedoxCurves, GridStepsThroughTheRangeAtTheChosenDensity)
{
    EXPECT_EQ(zorva::redoxGridDensity(0), 100);
    EXPECT_EQ(zorva::redoxGridDensity(4), 500);
    EXPECT_EQ(zorva::redoxGridDensity(9), 500);
    EXPECT_EQ(zorva::redoxGridDensity(-3), 100);

    // Manganese at ires 4: 500 points per volt over -2..3 V, both ends on it.
    zorva::PotentialGrid g = zorva::potentialGrid({-2.0f, 3.0f}, 500);
    EXPECT_EQ(g.count, 2501);
    EXPECT_EQ(g.E(0), -2.0f);
    EXPECT_EQ(g.E(2500), 3.0f);
    EXPECT_NEAR(g.E(1000), 0.0f, 1e-6);
    EXPECT_NEAR(g.E(1225), 0.45f, 1e-6);
    // An absurd range is stepped coarser, never endlessly.
    g = zorva::potentialGrid({-101.0f, 101.0f}, 500);
    EXPECT_EQ(g.count, zorva::kMaxRedoxGridSteps + 1);
    EXPECT_EQ(g.E(g.count - 1), 101.0f);
    // An empty range is one point.
    EXPECT_EQ(zorva::potentialGrid({0.0f, 0.0f}, 500).count, 1);
}

TEST(RedoxCurves, FractionsAddUpToOneAndMatchTheNernstRatios)
{
    struct Case
    {
        const char *name;
        RedoxSeries s;
    } table[] = {{"manganese pH 0", manganese(0)},
                 {"manganese pH 7", manganese(7)},
                 {"vanadium", vanadium()},
                 {"one couple", oneCouple()},
                 {"gold", gold()}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        const zorva::RedoxGrid g = gridOf(c.s, 0, zorva::GridValues::Fractions);
        ASSERT_EQ(g.species, c.s.nK + 1 - (c.s.solid ? 1 : 0));
        for (int i = 0; i < g.size(); i += 7) {
            const auto &p = g.p[static_cast<std::size_t>(i)];
            const double sum = std::accumulate(p.begin(), p.begin() + g.species, 0.0);
            EXPECT_NEAR(sum, 1.0, 1e-12);
            for (int k = 1; k < g.species; ++k) {
                const double a = p[static_cast<std::size_t>(k - 1)];
                const double b = p[static_cast<std::size_t>(k)];
                if (a > 1e-250 && b > 1e-250) {
                    const HalfReaction &r
                        = c.s.rows[static_cast<std::size_t>(k + (c.s.solid ? 1 : 0) - 1)];
                    const double x
                        = r.h * c.s.pH + (g.E[static_cast<std::size_t>(i)] - r.E0) * r.n / kSlope;
                    EXPECT_NEAR(std::log10(b / a), x, 1e-6 * std::max(1.0, std::fabs(x)));
                }
            }
        }
    }
}

TEST(RedoxCurves, SolidHoldsTheDissolvedTotalBelowItsDissolutionPotential)
{
    // Vanadium, pH 0, C 0.1: V+2 dominates near V(s), so the solid stays to
    // Ed = -1.125 + 0.02958·log 0.1 = -1.1546 V; below Ed V+2 follows the
    // solid, 2/0.05916 decades per volt, above it the total is C.
    const RedoxSeries v = vanadium();
    const double Ed = -1.125 + kSlope / 2 * std::log10(0.1);
    const zorva::RedoxGrid g = gridOf(v);
    Curve line, v2;
    zorva::solidLine(v, g, line);
    ASSERT_FALSE(line.empty());
    EXPECT_NEAR(lastX(line), Ed, 1e-4);
    EXPECT_EQ(line.front().x, -2.0f);
    for (const zorva::XY &p : line) {
        EXPECT_TRUE(zorva::isBreak(p) || p.y == 0.0f);
    }
    zorva::logConcentrationCurve(v, g, 0, 9.0f, v2);
    EXPECT_NEAR(yAt(v2, -1.25), -1.0 - 2 * (Ed + 1.25) / kSlope, 1e-3);
    EXPECT_NEAR(yAt(v2, -1.0), -1.0, 1e-3);

    // Au(s), Au+, Au+3 (C 0.01, pH 0): Au+ disproportionates, so Au+3 holds
    // most of what dissolves. The solid goes where Au+ + Au+3 in equilibrium
    // with it reach 0.01, at 1.457 V; at 1.40 V both lie at log -4.90.
    const RedoxSeries au = gold();
    const zorva::RedoxGrid ga = gridOf(au);
    zorva::solidLine(au, ga, line);
    const auto dissolvedWithSolid = [](double E) {
        return std::pow(10.0, (E - 1.69) / kSlope)
            * (1.0 + std::pow(10.0, 2 * (E - 1.40) / kSlope));
    };
    EXPECT_NEAR(dissolvedWithSolid(lastX(line)), 0.01, 1e-4);
    EXPECT_NEAR(lastX(line), 1.457, 1e-3);
    Curve aup, au3;
    zorva::logConcentrationCurve(au, ga, 0, 9.0f, aup);
    zorva::logConcentrationCurve(au, ga, 1, 9.0f, au3);
    EXPECT_NEAR(yAt(aup, 1.40), -4.90, 5e-3);
    EXPECT_NEAR(yAt(au3, 1.40), -4.90, 5e-3);
    EXPECT_NEAR(yAt(au3, 1.8), -2.0, 1e-3);
    std::array<double, zorva::kMaxRedoxSpecies> p {};
    p[0] = 1.0 / (1.0 + std::pow(10.0, 2 * (1.40 - 1.40) / kSlope));
    EXPECT_TRUE(zorva::solidPresent(au, 1.40f, p));
}

TEST(RedoxCurves, NoSolidLimitWithoutConcentrationOrElectrons)
{
    // C <= 0: no solid line and no log concentration at all; n1 = 0: no solid
    // limit, the total stays C. Never a coordinate that is not finite.
    struct Case
    {
        const char *name;
        RedoxSeries s;
        bool logs;
    } table[] = {{"C = 0", vanadium(0, 0.0f), false},
                 {"C < 0", vanadium(0, -1.0f), false},
                 {"n1 = 0", makeSet({{-1.125f, 0, 0}, {-0.255f, 1, 0}}, true, 0, 0.1f), true}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        const zorva::RedoxGrid g = gridOf(c.s);
        Curve curve;
        zorva::solidLine(c.s, g, curve);
        EXPECT_TRUE(curve.empty());
        for (int k = 0; k < g.species; ++k) {
            zorva::logConcentrationCurve(c.s, g, k, 9.0f, curve);
            EXPECT_TRUE(finiteOrBreaks(curve));
            const bool any = std::any_of(curve.begin(), curve.end(),
                                         [](const zorva::XY &p) { return !zorva::isBreak(p); });
            EXPECT_EQ(any, c.logs);
        }
        EXPECT_FALSE(zorva::solidPresent(c.s, -2.0f, {1.0}));
    }
    // n1 = 0: the lowest dissolved species holds C where it dominates.
    const RedoxSeries s = table[2].s;
    const zorva::RedoxGrid g = gridOf(s);
    Curve c;
    zorva::logConcentrationCurve(s, g, 0, 9.0f, c);
    EXPECT_NEAR(yAt(c, -1.0), -1.0, 1e-3);
}

TEST(RedoxCurves, LogCPointsBelowTheBottomEdgeAreBreaks)
{
    // One couple, 5 decades shown: Red leaves the frame at log C = -5, and a
    // point below it lifts the pen rather than being cut at the edge.
    const RedoxSeries s = oneCouple();
    const zorva::RedoxGrid g = gridOf(s, 1);
    Curve red;
    zorva::logConcentrationCurve(s, g, 0, 5.0f, red);
    EXPECT_TRUE(std::isnan(yAt(red, 0.145))); // -5.38
    const double formal = 0.40 - kSlope * 4 * 3 / 2;
    EXPECT_NEAR(yAt(red, 0.13),
                -2.0 - std::log10(1.0 + std::pow(10.0, 2 * (0.13 - formal) / kSlope)), 2e-3);
    for (const zorva::XY &p : red) {
        EXPECT_TRUE(zorva::isBreak(p) || p.y >= -5.0f);
    }
}

TEST(RedoxCurves, FrostPointsCarryThePHTermOncePerProton)
{
    // nE(m) = nE(m-1) + n_m·E°_m - 0.05916·h_m·pH.
    struct Case
    {
        const char *name;
        RedoxSeries s;
        std::vector<zorva::XY> points;
    } table[] = {
        {"vanadium pH 0",
         vanadium(0),
         {{0, 0}, {2, -2.250f}, {3, -2.505f}, {4, -2.168f}, {5, -1.167f}}},
        {"manganese pH 7",
         manganese(7),
         {{0, 0}, {2, -2.364f}, {3, -0.804f}, {4, -1.5605f}, {6, 1.2990f}, {7, 1.8590f}}},
        {"MnO2, MnO4- pH 7", makeSet({{1.695f, 3, 4}}, false, 7, 1), {{0, 0}, {3, 3.4285f}}},
        {"no rows", makeSet({}, false, 7, 1), {{0, 0}}},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        zorva::FrostPoints f;
        zorva::frostPoints(c.s, f);
        ASSERT_EQ(f.count, static_cast<int>(c.points.size()));
        for (std::size_t m = 0; m < c.points.size(); ++m) {
            SCOPED_TRACE(m);
            EXPECT_EQ(f.points[m].x, c.points[m].x);
            EXPECT_NEAR(f.points[m].y, c.points[m].y, 6e-4);
        }
    }
}

TEST(RedoxCurves, FrostRangeWidensToWholeNumbers)
{
    struct Case
    {
        const char *name;
        std::vector<RedoxSeries> set;
        zorva::FrostRange r;
    } table[] = {
        {"vanadium", {vanadium()}, {0, 5, -3, 0}},
        {"manganese pH 7", {manganese(7)}, {0, 7, -3, 3}},
        {"both", {vanadium(), manganese(7)}, {0, 7, -3, 3}},
        {"all nE 0", {makeSet({{0, 1, 0}, {0, 1, 0}}, false, 0, 1)}, {0, 2, -1.5f, 1.5f}},
        {"no rows", {makeSet({}, false, 0, 1)}, {0, 4, -1.5f, 1.5f}},
        {"absurd", {makeSet({{1e30f, 1e30f, 0}}, false, 0, 1)}, {0, 1000, -1.5f, 1.5f}},
        {"huge", {makeSet({{1e3f, 10, 0}}, false, 0, 1)}, {0, 10, 0, 1001}},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        const zorva::FrostRange r = zorva::frostRange(c.set);
        EXPECT_EQ(r.minx, c.r.minx);
        EXPECT_EQ(r.maxx, c.r.maxx);
        EXPECT_EQ(r.miny, c.r.miny);
        EXPECT_EQ(r.maxy, c.r.maxy);
    }
}

TEST(RedoxCurves, TableShowsTheSolidAndTheDissolvedFractions)
{
    // Vanadium at 0.5 V, pH 0: solid, 3.03e-16, 1.754e-3, 0.9982, 3.39e-9.
    zorva::RedoxTable t;
    zorva::redoxTable(vanadium(), 0.5f, t);
    EXPECT_TRUE(t.solidRow);
    EXPECT_EQ(t.count, 5);
    EXPECT_FALSE(t.fraction[0]);
    const double expected[] = {3.03e-16, 1.754e-3, 0.9982, 3.39e-9};
    double sum = 0.0;
    for (std::size_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(t.fraction[i + 1]);
        EXPECT_NEAR(*t.fraction[i + 1] / expected[i], 1.0, 3e-3);
        sum += *t.fraction[i + 1];
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
    EXPECT_FALSE(t.fraction[5]);
    EXPECT_FALSE(t.fraction[6]);

    // Without a solid every row is a fraction; a lone solid has none.
    zorva::redoxTable(oneCouple(), 0.045f, t);
    EXPECT_FALSE(t.solidRow);
    EXPECT_EQ(t.count, 2);
    EXPECT_TRUE(t.fraction[0] && t.fraction[1] && !t.fraction[2]);
    zorva::redoxTable(makeSet({}, true, 0, 1), 0.0f, t);
    EXPECT_TRUE(t.solidRow);
    EXPECT_EQ(t.count, 1);
    EXPECT_FALSE(t.fraction[0]);
}

TEST(RedoxCurves, AbsurdSetsGiveFiniteCurvesOrBreaks)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const RedoxSeries table[] = {
        makeSet({{1e30f, 1e30f, 1e30f}, {-1e30f, -5, 3}}, true, 1e20f, 1e30f),
        makeSet({{nan, nan, nan}, {0.5f, inf, 0}}, true, nan, 0.1f),
        makeSet({{0.5f, 1, 0}, {0.6f, 1, 0}}, false, inf, 1e-40f),
        makeSet({{0.5f, 1e-30f, 0}, {0.6f, -1, 0}}, true, 0, 1),
    };
    for (const RedoxSeries &s : table) {
        const zorva::RedoxGrid g = gridOf(s);
        EXPECT_LE(g.size(), zorva::kMaxRedoxGridSteps + 1);
        Curve c;
        zorva::solidLine(s, g, c);
        EXPECT_TRUE(finiteOrBreaks(c));
        for (int k = 0; k < g.species; ++k) {
            zorva::fractionCurve(gridOf(s, 4, zorva::GridValues::Fractions), k, c);
            EXPECT_TRUE(finiteOrBreaks(c));
            zorva::logConcentrationCurve(s, g, k, 9.0f, c);
            EXPECT_TRUE(finiteOrBreaks(c));
        }
        zorva::FrostPoints f;
        zorva::frostPoints(s, f);
        const zorva::FrostRange r = zorva::frostRange(std::span(&s, 1));
        EXPECT_TRUE(std::isfinite(r.miny) && std::isfinite(r.maxy) && r.maxy > r.miny);
    }
}

} // namespace

namespace {

TEST(RedoxCurves, LogFractionsReachWhereFractionsUnderflow)
{
    // Wherever the fraction is a normal double the two agree; where it
    // underflows the log fraction is still there (the exponents summed).
    const RedoxSeries s = manganese(0);
    const zorva::RedoxGrid g = gridOf(s, 0);
    const zorva::RedoxGrid f = gridOf(s, 0, zorva::GridValues::Fractions);
    ASSERT_EQ(f.size(), g.size());
    for (int i = 0; i < g.size(); ++i) {
        const auto ii = static_cast<std::size_t>(i);
        for (int k = 0; k < g.species; ++k) {
            const auto kk = static_cast<std::size_t>(k);
            ASSERT_TRUE(std::isfinite(g.logp[ii][kk]));
            if (f.p[ii][kk] > 1e-300) {
                EXPECT_NEAR(g.logp[ii][kk], std::log10(f.p[ii][kk]), 1e-9);
            }
        }
    }
    // Mn+2 to MnO4-: 1.56 + 0.90 + 2·2.258 + 0.56 = 7.536 V·e over 5
    // electrons, so at -2 V log(MnO4-/Mn+2) = (5·(-2) - 7.536)/0.05916.
    EXPECT_NEAR(g.logp.front()[4] - g.logp.front()[0], (5 * -2.0 - 7.536) / kSlope, 1e-3);

    // Ox + 12 e- = Red at E° 2 V: at 0 V Ox lies 12·2/0.05916 = 405.7
    // decades below Red, beyond a double.
    const RedoxSeries twelve = makeSet({{2.0f, 12, 0}}, false, 0, 1);
    const zorva::RedoxGrid g12 = gridOf(twelve, 0);
    EXPECT_EQ(g12.E.front(), 0.0f);
    EXPECT_EQ(gridOf(twelve, 0, zorva::GridValues::Fractions).p.front()[1], 0.0);
    EXPECT_NEAR(g12.logp.front()[1], -12 * 2.0 / kSlope, 1e-3);
    EXPECT_EQ(g12.logp.front()[0], 0.0);
}

TEST(RedoxCurves, FlatRunsKeepTheirEnds)
{
    const float b = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char *name;
        Curve in;
        Curve out;
    } table[] = {
        {"empty", {}, {}},
        {"one point", {{0, 1}}, {{0, 1}}},
        {"flat run", {{0, 1}, {1, 1}, {2, 1.00005f}, {3, 1}}, {{0, 1}, {3, 1}}},
        {"slope kept", {{0, 0}, {1, 0.1f}, {2, 0.2f}}, {{0, 0}, {1, 0.1f}, {2, 0.2f}}},
        {"flat, rise, flat",
         {{0, 0}, {1, 0}, {2, 0}, {3, 0.5f}, {4, 1}, {5, 1}, {6, 1}},
         {{0, 0}, {2, 0}, {3, 0.5f}, {4, 1}, {6, 1}}},
        {"slow drift splits runs",
         {{0, 0}, {1, 6e-5f}, {2, 1.2e-4f}, {3, 1.8e-4f}, {4, 2.4e-4f}},
         {{0, 0}, {1, 6e-5f}, {2, 1.2e-4f}, {3, 1.8e-4f}, {4, 2.4e-4f}}},
        {"breaks kept",
         {{0, 0}, {1, 0}, {2, 0}, {b, b}, {4, 0}, {5, 0}, {6, 0}},
         {{0, 0}, {2, 0}, {b, b}, {4, 0}, {6, 0}}},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        Curve out;
        zorva::dropFlatRuns(c.in, 1e-4f, out);
        ASSERT_EQ(out.size(), c.out.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(zorva::isBreak(out[i]), zorva::isBreak(c.out[i]));
            if (!zorva::isBreak(out[i])) {
                EXPECT_EQ(out[i].x, c.out[i].x);
                EXPECT_EQ(out[i].y, c.out[i].y);
            }
        }
    }
}

} // namespace
