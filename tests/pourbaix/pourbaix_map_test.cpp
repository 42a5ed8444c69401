// The predominance map on plain values: scores, winners on both sides of the
// boundaries that the examples' constants put in closed form, the grid of
// cells for ordinary and absurd ranges, and a column's winners as runs.

#include "pourbaix/core/pourbaix_map.h"
#include "pourbaix/pourbaix_examples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

using pourbaix_test::iron;
using pourbaix_test::setOf;
using pourbaix_test::sulfur;
using zorva::PourbaixGrid;
using zorva::pourbaixGrid;
using zorva::PourbaixSet;
using zorva::pourbaixWinner;

constexpr double kSlope = 0.05916;

// Row numbers of the examples.
enum Sulfur { S = 0, HSO4 = 1, SO4 = 2, H2S = 3, HS = 4, S2 = 5 };
enum Iron { Fe = 0, Fe2 = 1, Fe3 = 2, FeOH2 = 3, FeOH3 = 4, FeO4 = 5 };

TEST(PourbaixScore, IsTheLogRatioOfTheSpeciesToTheElement)
{
    // Fe(s) -> Fe+2 + 2 e-, E° = -0.440 V: at E = E° the ratio is 1; 0.05916 V
    // higher it is 100 (two electrons released).
    const zorva::PourbaixReaction fe2 {-0.440f, -2.0f, 0.0f};
    EXPECT_NEAR(zorva::pourbaixScore(fe2, 3.0f, -0.440f), 0.0, 1e-6);
    EXPECT_NEAR(zorva::pourbaixScore(fe2, 3.0f, -0.440f + 0.05916f), 2.0, 1e-5);
    // S(s) + 2 H+ + 2 e- -> H2S: one pH unit up costs two decades.
    const zorva::PourbaixReaction h2s {0.144f, 2.0f, 2.0f};
    EXPECT_NEAR(zorva::pourbaixScore(h2s, 1.0f, 0.144f), -2.0, 1e-6);
}

TEST(PourbaixWinner, EitherSideOfEachBoundary)
{
    // Boundaries in closed form from the examples' constants: a vertical one
    // (at pH x, checked at potential E) or a sloping one (E along a line at
    // pH x). Each point lies 0.05 pH or 0.02 V off the line.
    const double feVertical = (0.440 - 0.049) / kSlope; // Fe+2 | Fe(OH)2(s), 6.609
    const double sVertical = 2.0 * (0.444 - 0.062) / kSlope; // HS- | S-2, 12.914
    const auto feLine = [](double pH) { return -0.049 - kSlope * pH; }; // Fe(OH)2(s) | Fe(s)
    const auto sLine = [](double pH) { return 0.144 - kSlope * pH; }; // S(s) | H2S
    const struct
    {
        const char *what;
        const pourbaix_test::Example &set;
        double pH, E;
        int winner;
    } cases[] = {
        {"Fe+2 left of 6.609", iron, feVertical - 0.05, -0.40, Fe2},
        {"Fe(OH)2 right of 6.609", iron, feVertical + 0.05, -0.40, FeOH2},
        {"Fe+2 left of 6.609, upper end", iron, feVertical - 0.05, -0.16, Fe2},
        {"Fe(OH)2 right of 6.609, upper end", iron, feVertical + 0.05, -0.16, FeOH2},
        {"Fe(OH)2 above its line at pH 8", iron, 8.0, feLine(8.0) + 0.02, FeOH2},
        {"Fe below it at pH 8", iron, 8.0, feLine(8.0) - 0.02, Fe},
        {"Fe(OH)2 above its line at pH 12", iron, 12.0, feLine(12.0) + 0.02, FeOH2},
        {"Fe below it at pH 12", iron, 12.0, feLine(12.0) - 0.02, Fe},
        {"S above the H2S line at pH 0.5", sulfur, 0.5, sLine(0.5) + 0.02, S},
        {"H2S below it at pH 0.5", sulfur, 0.5, sLine(0.5) - 0.02, H2S},
        {"S above the H2S line at pH 3", sulfur, 3.0, sLine(3.0) + 0.02, S},
        {"H2S below it at pH 3", sulfur, 3.0, sLine(3.0) - 0.02, H2S},
        {"S above the H2S line at pH 5.5", sulfur, 5.5, sLine(5.5) + 0.02, S},
        {"H2S below it at pH 5.5", sulfur, 5.5, sLine(5.5) - 0.02, H2S},
        {"HS- left of 12.914", sulfur, sVertical - 0.05, -0.70, HS},
        {"S-2 right of 12.914", sulfur, sVertical + 0.05, -0.70, S2},
        {"HS- left of 12.914, low", sulfur, sVertical - 0.05, -1.50, HS},
        {"S-2 right of 12.914, low", sulfur, sVertical + 0.05, -1.50, S2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pourbaixWinner(setOf(c.set), static_cast<float>(c.pH), static_cast<float>(c.E)),
                  c.winner);
    }
}

TEST(PourbaixWinner, TiesBlankRowsAndTheElement)
{
    PourbaixSet set;
    // One species, E° = 0.5 V, n = 2, h = 0: the element above 0.5 V, the
    // species below; with h = 2 the boundary falls 0.05916 V per pH unit.
    set.last = 1;
    set.rows[1] = {0.5f, 2.0f, 0.0f};
    EXPECT_EQ(pourbaixWinner(set, 7.0f, 0.52f), 0);
    EXPECT_EQ(pourbaixWinner(set, 7.0f, 0.48f), 1);
    set.rows[1].h = 2.0f;
    EXPECT_EQ(pourbaixWinner(set, 7.0f, 0.5f - 7.0f * 0.05916f + 0.01f), 0);
    EXPECT_EQ(pourbaixWinner(set, 7.0f, 0.5f - 7.0f * 0.05916f - 0.01f), 1);

    // Two species with equal scores: the later one.
    set.last = 2;
    set.rows[2] = set.rows[1];
    EXPECT_EQ(pourbaixWinner(set, 7.0f, 0.0f), 2);

    // Rows with neither electrons nor master ions take no part, wherever they
    // stand: species 1 and 5 typed, 2..4 blank. The element keeps its domain.
    PourbaixSet gaps;
    gaps.last = 5;
    gaps.rows[1] = {0.333f, -6.0f, -7.0f};
    gaps.rows[3] = {0.7f, 0.0f, 0.0f}; // an E° typed before the coefficients
    gaps.rows[5] = {-0.444f, 2.0f, 0.0f};
    for (int row : {2, 3, 4}) {
        EXPECT_FALSE(zorva::takesPart(gaps, row)) << row;
    }
    EXPECT_TRUE(zorva::takesPart(gaps, 0));
    EXPECT_TRUE(zorva::takesPart(gaps, 1));
    EXPECT_TRUE(zorva::takesPart(gaps, 5));
    EXPECT_FALSE(zorva::takesPart(gaps, 6)); // past the last row
    EXPECT_EQ(pourbaixWinner(gaps, 3.0f, 0.0f), 0);
    EXPECT_EQ(pourbaixWinner(gaps, 3.0f, 1.0f), 1);
    EXPECT_EQ(pourbaixWinner(gaps, 3.0f, -1.0f), 5);

    // Only the element: it wins everywhere; rows past the last never do.
    PourbaixSet alone = gaps;
    alone.last = 0;
    EXPECT_EQ(pourbaixWinner(alone, 3.0f, -1.0f), 0);
}

TEST(PourbaixGrid, ColumnsAndRows)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct
    {
        const char *what;
        float emax, emin;
        int ires;
        std::int64_t columns, rows;
    } cases[] = {
        {"3 V at ires 0", 1.5f, -1.5f, 0, 28, 39},
        {"3 V at ires 4", 1.5f, -1.5f, 4, 196, 198},
        {"the examples at ires 4", 2.0f, -2.0f, 4, 196, 200},
        {"the examples at ires 1", 2.0f, -2.0f, 1, 70, 80},
        {"equal ends: -1.5..1.5", 0.0f, 0.0f, 0, 28, 39},
        {"equal ends at ires 4", 0.7f, 0.7f, 4, 196, 198},
        {"300 V at ires 0 (whole part 0)", 150.0f, -150.0f, 0, 28, 40},
        {"2000 V at ires 4", 1000.0f, -1000.0f, 4, 196, 200},
        {"a not-a-number end", nan, -2.0f, 4, 196, 0},
        {"an infinite end", inf, -2.0f, 4, 196, 0},
        {"an infinite width", 3e38f, -3e38f, 4, 196, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const PourbaixGrid g = pourbaixGrid(c.emax, c.emin, 4 * c.ires + 4);
        EXPECT_EQ(g.columns, c.columns);
        EXPECT_EQ(g.rows, c.rows);
    }
    const PourbaixGrid empty = pourbaixGrid(0.0f, 0.0f, 4);
    EXPECT_EQ(empty.maxy, 1.5f);
    EXPECT_EQ(empty.miny, -1.5f);
}

TEST(PourbaixGrid, CellCentresAndEdges)
{
    // ires 0 over -1.5..1.5 V: 2 columns per pH unit, 13 rows per volt, the
    // rows counted from j = -18.5 (-1.5·13 + 1).
    const PourbaixGrid g = pourbaixGrid(1.5f, -1.5f, 4);
    EXPECT_EQ(g.cx, 2);
    EXPECT_EQ(g.cy, 13.0f);
    EXPECT_FLOAT_EQ(g.pX(0), 0.25f);
    EXPECT_FLOAT_EQ(g.pX(27), 13.75f);
    EXPECT_FLOAT_EQ(g.left(0), 0.0f);
    EXPECT_FLOAT_EQ(g.left(14), 0.5f);
    EXPECT_FLOAT_EQ(g.E(0), -19.0f / 13.0f);
    EXPECT_FLOAT_EQ(g.top(0), 1.0f - (-18.5f / 13.0f + 1.5f) / 3.0f);
    EXPECT_NEAR(g.top(38), 0.0, 1e-6); // the last row ends at the top edge, 1.5 V
    EXPECT_NEAR(g.E(38), 1.5 - 0.5 / 13.0, 1e-6);

    // A range typed upside down keeps its arithmetic: the rows run from Emin
    // (here the higher potential) at the bottom of the frame.
    const PourbaixGrid r = pourbaixGrid(-2.0f, 2.0f, 20);
    EXPECT_EQ(r.cy, -50.0f);
    EXPECT_EQ(r.rows, 200);
    EXPECT_NEAR(r.E(0), 1.99, 1e-6);
    EXPECT_NEAR(r.E(199), -1.99, 1e-6);
    EXPECT_GT(r.top(0), r.top(199));
}

// The rows of the diagram's own loop, its counter a single: for ranges where
// that loop ends, the grid gives the same rows, centres and edges to the last
// bit; where it would never end, the grid still has a few hundred rows.
TEST(PourbaixGrid, RowsMatchASingleCounterWhereverItEnds)
{
    const struct
    {
        float emax, emin;
        int ires;
    } ranges[] = {{1.5f, -1.5f, 0},  {1.5f, -1.5f, 4}, {2.0f, -2.0f, 1},
                  {1.4f, -1.3f, 4},  {0.7f, -0.2f, 2}, {5.0f, -5.0f, 3},
                  {1.229f, 0.0f, 4}, {0.3f, 0.1f, 0},  {-2.0f, 2.0f, 4}};
    for (const auto &c : ranges) {
        SCOPED_TRACE(testing::Message() << c.emin << ".." << c.emax << " ires " << c.ires);
        const int density = 4 * c.ires + 4;
        const PourbaixGrid g = pourbaixGrid(c.emax, c.emin, density);
        const float width = c.emax - c.emin;
        const auto cy = static_cast<float>(
            std::trunc(static_cast<double>(10 * density) / static_cast<double>(width)));
        std::vector<float> E, top;
        for (float j = static_cast<float>(static_cast<double>(c.emin) * cy + 1.0);
             j <= c.emax * cy && E.size() < 100000; j += 1.0f) {
            E.push_back((j - 0.5f) / cy);
            top.push_back(1.0f - (j / cy - c.emin) / (c.emax - c.emin));
        }
        ASSERT_EQ(g.rows, static_cast<std::int64_t>(E.size()));
        for (std::int64_t k = 0; k < g.rows; ++k) {
            const auto i = static_cast<std::size_t>(k);
            ASSERT_EQ(g.E(k), E[i]) << "row " << k;
            ASSERT_EQ(g.top(k), top[i]) << "row " << k;
        }
    }

    // Emin 100, Emax 100.0001: about 400 000 rows per volt, the counter
    // starting past 2^24 where a single no longer counts on. The grid ends,
    // its rows keep apart and run up the frame.
    const PourbaixGrid narrow = pourbaixGrid(100.0001f, 100.0f, 4);
    EXPECT_GT(narrow.rows, 0);
    EXPECT_LT(narrow.rows, 400);
    for (std::int64_t k = 1; k < narrow.rows; ++k) {
        ASSERT_GE(narrow.E(k), narrow.E(k - 1)) << k; // a single holds 100 V to 8 µV
        ASSERT_LT(narrow.top(k), narrow.top(k - 1)) << k;
    }
}

TEST(PourbaixColumn, RunsAreTheCellsWinnersInRowOrder)
{
    std::vector<zorva::PourbaixRun> runs;
    for (const auto *example : {&sulfur, &iron}) {
        const PourbaixSet set = setOf(*example);
        const PourbaixGrid g = pourbaixGrid(2.0f, -2.0f, 20);
        for (std::int64_t i = 0; i < g.columns; ++i) {
            zorva::pourbaixColumn(set, g, i, runs);
            std::int64_t next = 0;
            for (std::size_t r = 0; r < runs.size(); ++r) {
                ASSERT_EQ(runs[r].first, next);
                ASSERT_GT(runs[r].count, 0);
                if (r > 0) {
                    ASSERT_NE(runs[r].winner, runs[r - 1].winner); // runs are maximal
                }
                for (std::int64_t k = next; k < next + runs[r].count; ++k) {
                    ASSERT_EQ(runs[r].winner, pourbaixWinner(set, g.pX(i), g.E(k)))
                        << "column " << i << " row " << k;
                }
                next += runs[r].count;
            }
            ASSERT_EQ(next, g.rows);
        }
    }
    // A grid without rows gives no runs.
    zorva::pourbaixColumn(setOf(iron), pourbaixGrid(std::nanf(""), 0.0f, 20), 0, runs);
    EXPECT_TRUE(runs.empty());
}

} // namespace
