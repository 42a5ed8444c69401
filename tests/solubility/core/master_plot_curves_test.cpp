// Master-ion plot curves against closed forms: shares of the master ion of the
// silver chloride example (crossings where two terms are equal), terms far
// beyond single range, series and rows that have no share, and the Log C lines
// moved to the edges of the frame.

#include "solubility/core/master_plot_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

using zorva::MasterFractionGrid;
using zorva::MasterPlotSeries;
using zorva::MasterRow;

namespace {

// The window's example "AgCl(s) with 0.01 M K+": Ag+, AgCl(aq), AgCl2-,
// AgCl3-2, AgCl4-3 against Cl- (log K and exponent of Cl-), and K+ at a
// fixed 0.01 M with weight 0.
MasterPlotSeries silverChloride()
{
    MasterPlotSeries s;
    const double logK[] = {-9.7, -6.4, -4.4, -3.4, -3.7, -2.0};
    const double x[] = {-1, 0, 1, 2, 3, 0};
    for (std::size_t k = 0; k < 6; ++k) {
        s.rows[k] = {k == 5 ? 0.0 : 1.0, std::pow(10.0, logK[k]), x[k], 0.0};
    }
    s.nK = 5;
    return s;
}

// Share of row k at pX straight from the definition, in long double.
double share(const MasterPlotSeries &s, int k, double pX)
{
    long double sum = 0.0L;
    long double mine = 0.0L;
    for (int j = 0; j <= s.nK; ++j) {
        const MasterRow &r = s.rows[static_cast<std::size_t>(j)];
        const long double t = static_cast<long double>(r.w) * r.K * std::pow(10.0L, -r.x * pX)
            * (r.c != 0.0 ? std::pow(static_cast<long double>(s.V), r.c) : 1.0L);
        sum += t;
        if (j == k) {
            mine = t;
        }
    }
    return static_cast<double>(mine / sum);
}

TEST(MasterFractionGrid, SilverChlorideSharesAndCrossings)
{
    const MasterPlotSeries s = silverChloride();
    MasterFractionGrid grid;
    zorva::fillMasterFractionGrid(s, 20, 14.0f, grid);
    ASSERT_EQ(grid.size(), 281);
    ASSERT_EQ(grid.nK, 5);
    for (int m = 0; m < grid.size(); ++m) {
        double sum = 0.0;
        for (int k = 0; k <= 5; ++k) {
            const double f = grid.share[static_cast<std::size_t>(m)][static_cast<std::size_t>(k)];
            EXPECT_NEAR(f, share(s, k, static_cast<double>(grid.pX[static_cast<std::size_t>(m)])),
                        1e-12);
            sum += f;
        }
        EXPECT_NEAR(sum, 1.0, 1e-12);
        EXPECT_EQ(grid.share[static_cast<std::size_t>(m)][5], 0.0); // K+, weight 0
    }
    // Ag+ = AgCl(aq) at pCl 3.3 (share 0.488), AgCl(aq) = AgCl2- at pCl 2.0
    // (0.465): the grid points 66 and 40 of 20 per unit.
    struct Case
    {
        int m, k1, k2;
        double share;
    } table[] = {{66, 0, 1, 0.488}, {40, 1, 2, 0.465}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.m);
        const auto &f = grid.share[static_cast<std::size_t>(c.m)];
        EXPECT_NEAR(f[static_cast<std::size_t>(c.k1)], c.share, 0.0005);
        EXPECT_NEAR(f[static_cast<std::size_t>(c.k2)], c.share, 0.0005);
    }
}

TEST(MasterFractionGrid, TermsBeyondSingleRangeKeepTheDominantSpecies)
{
    // Exponents and constants whose terms overflow or underflow a float (and
    // some a double) at parts of the range: each share still follows the
    // definition, and the species that dominates holds the whole master ion.
    struct Case
    {
        const char *name;
        std::vector<MasterRow> rows;
        double V;
        double pX;
        int dominant;
    } table[] = {
        {"high power of X", {{1, 1.0, 0, 0}, {1, 1e30, 10, 0}}, 0.0, 1.0, 1},
        {"high power of X at pX 14", {{1, 1.0, 0, 0}, {1, 1e30, 10, 0}}, 0.0, 14.0, 0},
        {"constants beyond a float", {{1, 1e-30, -6, 0}, {1, 3e38, 0, 0}}, 0.0, 14.0, 0},
        {"huge negative exponent", {{1, 1e-30, -40, 0}, {2, 1.0, 0, 0}}, 0.0, 13.0, 0},
        {"constant species power", {{1, 1.0, 0, 30}, {1, 1e-200, 0, 0}}, 1e-20, 7.0, 1},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        MasterPlotSeries s;
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            s.rows[k] = c.rows[k];
        }
        s.nK = static_cast<int>(c.rows.size()) - 1;
        s.V = c.V;
        MasterFractionGrid grid;
        zorva::fillMasterFractionGrid(s, 4, 14.0f, grid);
        const auto m = static_cast<std::size_t>(std::lround(c.pX * 4.0));
        ASSERT_EQ(static_cast<double>(grid.pX[m]), c.pX);
        const auto &f = grid.share[m];
        EXPECT_NEAR(f[static_cast<std::size_t>(c.dominant)], 1.0, 1e-9);
        double sum = 0.0;
        for (int k = 0; k <= s.nK; ++k) {
            ASSERT_FALSE(std::isnan(f[static_cast<std::size_t>(k)]));
            sum += f[static_cast<std::size_t>(k)];
        }
        EXPECT_NEAR(sum, 1.0, 1e-12);
    }
}

TEST(MasterFractionGrid, RowsWithoutAShareAreBreaks)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Which rows have a share at pX 1 (NaN: drawn nowhere): a series whose
    // every term is 0 has none; a negative weight or constant gives a negative
    // share (and shrinks the sum, so that a lone positive term would exceed 1); a constant species
    // of concentration 0 with a positive exponent is a zero term, with a negative one no term; NaN
    // and infinite inputs drop their row only.
    struct Case
    {
        const char *name;
        std::vector<MasterRow> rows;
        double V;
        std::vector<bool> drawn;
    } table[] = {
        {"all weights 0", {{0, 1, 0, 0}, {0, 1, 1, 0}}, 0.0, {false, false}},
        {"all constants 0", {{1, 0, 0, 0}, {1, 0, 1, 0}}, 0.0, {false, false}},
        {"negative weight",
         {{-1, 1, 0, 0}, {1, 10, 0, 0}, {1, 10, 0, 0}},
         0.0,
         {false, true, true}},
        {"negative constant",
         {{1, 10, 0, 0}, {1, -1, 0, 0}, {1, 10, 0, 0}},
         0.0,
         {true, false, true}},
        {"V 0, positive power", {{1, 1, 0, 0}, {1, 1, 0, 2}}, 0.0, {true, true}},
        {"V 0, negative power", {{1, 1, 0, 0}, {1, 1, 0, -2}}, 0.0, {true, true}},
        {"infinite constant", {{1, 1, 0, 0}, {1, inf, 0, 0}}, 0.0, {true, true}},
        {"NaN constant", {{1, 1, 0, 0}, {1, nan, 0, 0}}, 0.0, {true, true}},
        {"NaN exponent", {{1, 1, 0, 0}, {1, 1, nan, 0}}, 0.0, {true, true}},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        MasterPlotSeries s;
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            s.rows[k] = c.rows[k];
        }
        s.nK = static_cast<int>(c.rows.size()) - 1;
        s.V = c.V;
        MasterFractionGrid grid;
        zorva::fillMasterFractionGrid(s, 8, 14.0f, grid);
        zorva::Curve curve;
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            SCOPED_TRACE(k);
            zorva::masterFractionCurve(grid, static_cast<int>(k), curve);
            ASSERT_EQ(curve.size(), 113u);
            EXPECT_EQ(!zorva::isBreak(curve[8]), c.drawn[k]);
            if (c.drawn[k]) {
                EXPECT_EQ(curve[8].x, 1.0f);
                EXPECT_GE(curve[8].y, 0.0f);
                EXPECT_LE(curve[8].y, 1.0f);
            }
        }
    }
}

TEST(MasterLogLine, EndsMoveToTheEdgesOfTheFrame)
{
    // log[S] = log10(K·V^c) - x·pX over pX 0..14 in a frame log C 0..-9.
    struct Case
    {
        const char *name;
        MasterRow row;
        double V;
        bool drawn;
        zorva::XY a, b;
    } table[] = {
        // Ag+: -9.7 + pCl, below the bottom at pCl 0, above the top at 14.
        {"Ag+", {1, std::pow(10.0, -9.7), -1, 0}, 0.0, true, {0.7f, -9.0f}, {9.7f, 0.0f}},
        {"AgCl2-", {1, std::pow(10.0, -4.4), 1, 0}, 0.0, true, {0.0f, -4.4f}, {4.6f, -9.0f}},
        {"K+ level", {0, 0.01, 0, 0}, 0.0, true, {0.0f, -2.0f}, {14.0f, -2.0f}},
        {"constant species", {1, 1e-3, 0, 1}, 0.01, true, {0.0f, -5.0f}, {14.0f, -5.0f}},
        {"V ignored without its exponent",
         {1, 1e-3, 0, 0},
         0.01,
         true,
         {0.0f, -3.0f},
         {14.0f, -3.0f}},
        {"level above the top", {1, 10.0, 0, 0}, 0.0, false, {}, {}},
        {"level below the bottom", {1, 1e-12, 0, 0}, 0.0, false, {}, {}},
        {"wholly above the top", {1, 1e20, -1, 0}, 0.0, false, {}, {}},
        {"wholly below the bottom", {1, 1e-20, 0.5, 0}, 0.0, false, {}, {}},
        {"constant 0", {1, 0.0, 1, 0}, 0.0, false, {}, {}},
        {"negative constant", {1, -1.0, 1, 0}, 0.0, false, {}, {}},
        {"constant species at 0", {1, 1.0, 1, 1}, 0.0, false, {}, {}},
        {"NaN exponent", {1, 1.0, std::numeric_limits<double>::quiet_NaN(), 0}, 0.0, false, {}, {}},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        zorva::Segment line;
        ASSERT_EQ(zorva::masterLogLine(c.row, c.V, 14.0f, 9.0f, line), c.drawn);
        if (c.drawn) {
            EXPECT_NEAR(line.a.x, c.a.x, 1e-5);
            EXPECT_NEAR(line.a.y, c.a.y, 1e-5);
            EXPECT_NEAR(line.b.x, c.b.x, 1e-5);
            EXPECT_NEAR(line.b.y, c.b.y, 1e-5);
        }
    }
}

} // namespace
