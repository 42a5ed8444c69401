// Master-ion distribution and Log C curves, and the species table rows,
// against the example's crossings and closed-form concentrations.

#include "solubility/core/master_curves.h"
#include "solubility/master_series_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using zorva::Curve;
using zorva::MasterGrid;
using zorva::MasterSeries;
using zorva::XY;

namespace {

// First crossing of curves a and b sampled on the same grid, by linear
// interpolation between the points where a - b changes sign.
std::optional<XY> crossing(const Curve &a, const Curve &b)
{
    for (std::size_t i = 1; i < a.size() && i < b.size(); ++i) {
        const double d0 = a[i - 1].y - b[i - 1].y;
        const double d1 = a[i].y - b[i].y;
        if (d0 * d1 <= 0.0 && d0 != d1) {
            const double t = d0 / (d0 - d1);
            return XY {static_cast<float>(a[i - 1].x + t * (a[i].x - a[i - 1].x)),
                       static_cast<float>(a[i - 1].y + t * (a[i].y - a[i - 1].y))};
        }
    }
    return std::nullopt;
}

// Where the straight lines through two two-point curves meet.
XY meet(const Curve &a, const Curve &b)
{
    const double sa = (a[1].y - a[0].y) / (a[1].x - a[0].x);
    const double sb = (b[1].y - b[0].y) / (b[1].x - b[0].x);
    const double x = (b[0].y - a[0].y + sa * a[0].x - sb * b[0].x) / (sa - sb);
    return XY {static_cast<float>(x), static_cast<float>(a[0].y + sa * (x - a[0].x))};
}

TEST(MasterCurves, ExampleDistributionCrossings)
{
    MasterGrid g;
    zorva::fillMasterGrid(silverChloride(), 20, 14.0f, g); // the finest resolution
    ASSERT_EQ(g.size(), 281);
    Curve ag, agcl, agcl2;
    zorva::masterShareCurve(g, 0, ag);
    zorva::masterShareCurve(g, 1, agcl);
    zorva::masterShareCurve(g, 2, agcl2);
    struct Case
    {
        const Curve &a;
        const Curve &b;
        float pX;
        float share;
    } cases[] = {{agcl2, agcl, 2.0f, 0.465f}, {agcl, ag, 3.3f, 0.488f}};
    for (const Case &c : cases) {
        const std::optional<XY> p = crossing(c.a, c.b);
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(p->x, c.pX, 0.01);
        EXPECT_NEAR(p->y, c.share, 0.005);
    }
}

TEST(MasterCurves, SharesSumToOneAndWeightZeroRunsAlongZero)
{
    MasterGrid g;
    zorva::fillMasterGrid(silverChloride(), 8, 14.0f, g);
    for (int i = 0; i < g.size(); ++i) {
        double sum = 0.0;
        for (int k = 0; k <= g.nK; ++k) {
            sum += g.share[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)];
        }
        EXPECT_NEAR(sum, 1.0, 1e-12) << "pX " << g.pX[static_cast<std::size_t>(i)];
    }
    Curve k;
    zorva::masterShareCurve(g, 5, k); // K+, weight 0
    ASSERT_EQ(static_cast<int>(k.size()), g.size());
    for (const XY &p : k) {
        EXPECT_EQ(p.y, 0.0f);
    }
}

TEST(MasterCurves, LargeExponentsKeepTheDominantSpecies)
{
    // Terms of 10^(-38 + 40·pX) and 10^(-30 + 38·pX): far beyond the double
    // range at pX 14, yet the shares are those of their ratio, 10^(2·pX - 8).
    const MasterSeries s = masterSet(-1, {{1, -38.0, -40.0f}, {1, -30.0, -38.0f}});
    MasterGrid g;
    zorva::fillMasterGrid(s, 4, 14.0f, g);
    for (int i = 0; i < g.size(); ++i) {
        const auto &share = g.share[static_cast<std::size_t>(i)];
        const double r = std::pow(10.0, 2.0 * g.pX[static_cast<std::size_t>(i)] - 8.0 + 0.0);
        EXPECT_NEAR(share[0], r / (1.0 + r), 1e-6) << g.pX[static_cast<std::size_t>(i)];
    }
    EXPECT_NEAR(g.share.back()[0], 1.0, 1e-12);
}

TEST(MasterCurves, UndefinedSharesBreakTheCurveAndNonSpeciesDrawNothing)
{
    MasterSeries s = masterSet(-1, {{1, -3.0, -1.0f}, {-1, -3.0, 1.0f}});
    s.rows[1].weight = -1.0f; // a negative term: row 0 then exceeds the total
    s.nK = 2; // row 2 has no constant: no species
    MasterGrid g;
    zorva::fillMasterGrid(s, 4, 14.0f, g);
    Curve c;
    zorva::masterShareCurve(g, 0, c);
    // 10^(pX - 3) against -10^(-3 - pX): undefined until the negative term
    // is lost in the double sum (a ratio below about 1e-16, above pX 8).
    ASSERT_FALSE(c.empty());
    EXPECT_FALSE(zorva::isBreak(c.front()));
    EXPECT_GT(c.front().x, 7.5f);
    EXPECT_LT(c.front().x, 8.5f);
    EXPECT_EQ(c.back().y, 1.0f);
    zorva::masterShareCurve(g, 2, c);
    EXPECT_TRUE(c.empty());
}

TEST(MasterCurves, LogLinesAreCutToTheFrame)
{
    const MasterSeries ex = silverChloride();
    Curve ag, ion;
    zorva::masterLogLine(ex, 0, 14.0f, 9.0f, ag);
    zorva::masterIonLine(14.0f, 9.0f, ion);
    // log[Ag+] = -9.7 + pCl enters at the bottom (pCl 0.7) and leaves at the top (9.7).
    ASSERT_EQ(ag.size(), 2U);
    EXPECT_NEAR(ag[0].x, 0.7f, 1e-5);
    EXPECT_EQ(ag[0].y, -9.0f);
    EXPECT_NEAR(ag[1].x, 9.7f, 1e-5);
    EXPECT_EQ(ag[1].y, 0.0f);
    ASSERT_EQ(ion.size(), 2U);
    EXPECT_EQ(ion[1].x, 9.0f);
    EXPECT_EQ(ion[1].y, -9.0f);
    const XY p = meet(ag, ion);
    EXPECT_NEAR(p.x, 4.85f, 1e-4);

    struct Case
    {
        const char *name;
        MasterSeries s;
        int row;
        float maxy;
        std::size_t points;
        float y0; // y of the first point
    } cases[] = {
        {"n 0 inside", masterSet(-1, {{1, -2.0, 0.0f}}), 0, 9.0f, 2, -2.0f},
        {"n 0 below the frame", masterSet(-1, {{1, -6.0, 0.0f}}), 0, 5.0f, 0, 0.0f},
        {"n 0 above the frame", masterSet(-1, {{1, 1.0, 0.0f}}), 0, 9.0f, 0, 0.0f},
        {"steep, wholly below", masterSet(-1, {{-1, -40.0, 1.0f}}), 0, 9.0f, 0, 0.0f},
        {"constant species folded in", carbonDioxide(), 3, 9.0f, 2, -1.47f - 3.5f},
        {"no species", masterSet(-1, {}), 0, 9.0f, 0, 0.0f},
    };
    for (const Case &c : cases) {
        Curve out;
        zorva::masterLogLine(c.s, c.row, 14.0f, c.maxy, out);
        ASSERT_EQ(out.size(), c.points) << c.name;
        if (c.points > 0) {
            EXPECT_NEAR(out[0].y, c.y0, 1e-3) << c.name;
        }
    }
    MasterSeries zeroK = ex;
    zeroK.rows[0].K = 0.0f;
    zorva::masterLogLine(zeroK, 0, 14.0f, 9.0f, ag);
    EXPECT_TRUE(ag.empty());

    Curve level;
    zorva::constantSpeciesLine(carbonDioxide(), 14.0f, 9.0f, level);
    ASSERT_EQ(level.size(), 2U);
    EXPECT_NEAR(level[0].y, -3.5f, 1e-4);
    EXPECT_EQ(level[1].x, 14.0f);
    zorva::constantSpeciesLine(ex, 14.0f, 9.0f, level);
    EXPECT_TRUE(level.empty());
}

TEST(MasterCurves, TableRows)
{
    zorva::MasterTable t;
    zorva::masterTable(silverChloride(), 2.0, t);
    EXPECT_EQ(t.count, 7);
    ASSERT_TRUE(t.rows[0] && t.rows[2] && t.rows[6]);
    EXPECT_NEAR(*t.rows[0], 1.995e-8, 0.001e-8); // Ag+
    EXPECT_NEAR(*t.rows[2], 3.981e-7, 0.001e-7); // AgCl2-
    EXPECT_NEAR(*t.rows[5], 0.01, 1e-9); // K+
    EXPECT_NEAR(*t.rows[6], 0.01, 1e-15); // Cl-, the master ion
    EXPECT_FALSE(t.rows[7]);

    zorva::masterTable(carbonDioxide(), 5.660, t);
    EXPECT_NEAR(*t.rows[1], 2.19e-6, 0.01e-6); // HCO3-
    EXPECT_NEAR(*t.rows[3], 1.07e-5, 0.01e-5); // H2CO3

    struct Case
    {
        const char *name;
        MasterSeries s;
        double pX;
        std::optional<double> row0;
    } cases[] = {
        {"n 1, K 100 at pX 3", masterSet(-1, {{-1, 2.0, 1.0f}}), 3.0, 0.1},
        {"C = 0 with m = 0 is ignored", masterSet(-1, {{-1, 2.0, 1.0f, 0.0f}}, 0.0f), 3.0, 0.1},
        {"beyond the double range", masterSet(-1, {{1, 38.0, -30.0f}}), 14.0, std::nullopt},
        {"no species", masterSet(-1, {}), 3.0, std::nullopt},
    };
    for (const Case &c : cases) {
        zorva::masterTable(c.s, c.pX, t);
        EXPECT_EQ(t.count, 2) << c.name;
        ASSERT_EQ(t.rows[0].has_value(), c.row0.has_value()) << c.name;
        if (c.row0) {
            EXPECT_NEAR(*t.rows[0], *c.row0, 1e-9) << c.name;
        }
        EXPECT_NEAR(*t.rows[1], std::pow(10.0, -c.pX), 1e-18) << c.name;
        EXPECT_FALSE(t.rows[2]) << c.name;
    }
    MasterSeries zero = masterSet(-1, {{1, 0.0, -1.0f}});
    zero.rows[0].K = 0.0f;
    zorva::masterTable(zero, 3.0, t);
    EXPECT_EQ(t.rows[0], std::optional<double>(0.0)); // a constant of 0 gives 0
}

} // namespace
