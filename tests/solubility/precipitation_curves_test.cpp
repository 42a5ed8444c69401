// Precipitation titration curves of a 1:1 solid against the mass balances of
// both ions, worked forward from the volume of titrant added (a quadratic in
// the free titrant), and against textbook values of the silver bromide
// titration; the x and y ranges, the stacked molarities and the cut of both
// curves to the frame.

#include "solubility/core/precipitation_curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

using zorva::PrecipitationPoints;
using zorva::PrecipitationSegment;
using zorva::PrecipitationSeries;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// pTitr of the solution made of one volume of analyte (C mol/L) and r
// volumes of titrant (B mol/L) with the solid present: the free titrant M
// and analyte A obey M·A = Ks and M - A = (B·r - C)/(1 + r) (what precipitates
// takes one of each). nullopt where the ions stay in solution (no solid).
std::optional<double> referencePTitr(double C, double B, double Ks, double r)
{
    const double analyte = C / (1.0 + r);
    const double titrant = B * r / (1.0 + r);
    if (analyte * titrant <= Ks) {
        return std::nullopt;
    }
    const double d = titrant - analyte;
    const double root = std::sqrt(d * d + 4.0 * Ks);
    const double M = d >= 0.0 ? (d + root) / 2.0 : 2.0 * Ks / (root - d);
    return -std::log10(M);
}

// pTitr on the curve at x, joining the grid points on either side within
// 0..maxx; nullopt where the curve does not pass.
std::optional<double> curvePTitr(const PrecipitationPoints &p, float maxx, double x)
{
    for (std::size_t i = 1; i < p.titrant.size(); ++i) {
        const zorva::XY a = p.titrant[i - 1];
        const zorva::XY b = p.titrant[i];
        if (zorva::isBreak(a) || zorva::isBreak(b) || a.x < 0.0f || b.x < 0.0f || a.x > maxx
            || b.x > maxx) {
            continue;
        }
        if ((a.x - x) * (b.x - x) <= 0.0 && a.x != b.x) {
            const double t = (x - a.x) / (b.x - a.x);
            return a.y + t * (b.y - a.y);
        }
    }
    return std::nullopt;
}

// 40.00 mL of 0.0500 M Ag+ titrated with 0.1000 M Br-, Ks(AgBr) 5.0e-13.
const PrecipitationSeries kSilverBromide {5.0e-13f, 0.05f, 0.1f, 40.0f};
const double kPKsAgBr = -std::log10(5.0e-13);

TEST(PrecipitationCurves, SilverBromideTitrationFollowsTheMassBalances)
{
    // Textbook values: the reference reproduces them, and so does the curve
    // (pAg the analyte, pBr the titrant) on the finest grid.
    struct Case
    {
        double mL, pAg, pBr;
    } cases[] = {
        {10.00, 1.699, 10.602}, {19.90, 3.777, 8.524},  {20.00, 6.151, 6.151},
        {20.10, 8.522, 3.779},  {30.00, 10.456, 1.845},
    };
    const PrecipitationSeries &s = kSilverBromide;
    const float maxy = zorva::precipitationMaxY(std::span(&s, 1));
    const float maxx = zorva::precipitationMaxX(std::span(&s, 1), true);
    EXPECT_EQ(maxx, 40.0f);
    EXPECT_EQ(maxy, 13.0f);
    PrecipitationPoints p;
    zorva::precipitationPoints(s, true, maxy, 20, p);
    ASSERT_EQ(p.titrant.size(), 13u * 20u + 1u);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mL);
        const std::optional<double> ref = referencePTitr(0.05, 0.1, 5.0e-13, c.mL / 40.0);
        ASSERT_TRUE(ref);
        EXPECT_NEAR(*ref, c.pBr, 0.002);
        EXPECT_NEAR(kPKsAgBr - *ref, c.pAg, 0.002);
        const std::optional<double> on = curvePTitr(p, maxx, c.mL);
        ASSERT_TRUE(on);
        EXPECT_NEAR(*on, c.pBr, 0.01);
    }
    // The solubility in water at equivalence, sqrt(Ks), and with the common
    // ion at 30 mL: Ks/[Br-].
    EXPECT_NEAR(std::pow(10.0, -*referencePTitr(0.05, 0.1, 5.0e-13, 0.5)), 7.07e-7, 0.01e-7);
    EXPECT_NEAR(std::pow(10.0, -(kPKsAgBr - *referencePTitr(0.05, 0.1, 5.0e-13, 0.75))), 3.50e-11,
                0.01e-11);

    // Every grid point inside the frame where the solid is present lies on
    // the mass balance, and pAnal + pTitr = pKs.
    int checked = 0;
    for (std::size_t l = 0; l < p.titrant.size(); ++l) {
        const zorva::XY t = p.titrant[l];
        EXPECT_NEAR(-p.logAnalyte[l] + t.y, kPKsAgBr, 1e-4);
        if (zorva::isBreak(t) || !(t.x > 0.0f && t.x < maxx)) {
            continue;
        }
        const std::optional<double> ref = referencePTitr(0.05, 0.1, 5.0e-13, t.x / 40.0);
        if (ref) {
            ++checked;
            EXPECT_NEAR(t.y, *ref, 0.01) << "at " << t.x << " mL";
        }
    }
    EXPECT_GT(checked, 100);
}

TEST(PrecipitationCurves, WindowExampleOnBothAxes)
{
    // log Ks -9.7, 0.1 M analyte and titrant: equivalence at pTitr = pAnal
    // = 4.85; at pTitr 2 an excess of titrant, phi 1.2222 and pAnal 7.70.
    const PrecipitationSeries s {std::pow(10.0f, -9.7f), 0.1f, 0.1f, 50.0f};
    EXPECT_EQ(zorva::precipitationMaxY(std::span(&s, 1)), 10.0f);
    EXPECT_EQ(zorva::precipitationMaxX(std::span(&s, 1), false), 2.0f);
    EXPECT_EQ(zorva::precipitationMaxX(std::span(&s, 1), true), 100.0f);
    struct Case
    {
        bool mL;
        float scale; // x at phi 1
    } cases[] = {{false, 1.0f}, {true, 50.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mL);
        PrecipitationPoints p;
        zorva::precipitationPoints(s, c.mL, 10.0f, 20, p);
        ASSERT_EQ(p.titrant.size(), 201u);
        const zorva::XY eq = p.titrant[97]; // pTitr 4.85
        EXPECT_FLOAT_EQ(eq.y, 4.85f);
        EXPECT_NEAR(eq.x, c.scale, 0.0002 * c.scale);
        EXPECT_NEAR(-p.logAnalyte[97], 4.85, 0.001);
        const zorva::XY excess = p.titrant[40]; // pTitr 2
        EXPECT_NEAR(excess.x / c.scale, 1.2222, 0.0001);
        EXPECT_NEAR(-p.logAnalyte[40], 7.70, 0.001);
        const std::optional<double> ref = referencePTitr(0.1, 0.1, std::pow(10.0, -9.7), 1.2222);
        ASSERT_TRUE(ref);
        EXPECT_NEAR(*ref, 2.0, 0.001);
    }
}

TEST(PrecipitationCurves, EquivalenceWhereTheFreeIonsAreEqual)
{
    // phi = 1 exactly where M = sqrt(Ks), whatever C and B; each Ks puts
    // sqrt(Ks) on a grid point of 8 per unit.
    struct Case
    {
        float C, B;
        double pKs;
    } cases[] = {
        {0.1f, 0.1f, 9.75}, {0.05f, 0.1f, 12.5}, {1e-3f, 0.5f, 16.0},
        {2.0f, 0.01f, 4.0}, {1e-3f, 1e-3f, 4.0}, {1.0f, 1.0f, 34.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.C << " " << c.B << " " << c.pKs);
        const PrecipitationSeries s {static_cast<float>(std::pow(10.0, -c.pKs)), c.C, c.B, 10.0f};
        for (bool mL : {false, true}) {
            PrecipitationPoints p;
            zorva::precipitationPoints(s, mL, 40.0f, 8, p);
            const auto l = static_cast<std::size_t>(std::lround(c.pKs / 2.0 * 8.0));
            const double phi = mL ? p.titrant[l].x / (10.0 * c.C / c.B) : p.titrant[l].x;
            EXPECT_NEAR(phi, 1.0, 1e-4);
        }
    }
}

TEST(PrecipitationCurves, RangesAndTheirEmptyCases)
{
    const float pKs10 = 1e-10f;
    struct Case
    {
        const char *name;
        std::vector<PrecipitationSeries> series;
        bool mL;
        float maxx, maxy;
    } cases[] = {
        {"none", {}, false, 2.0f, 1.0f},
        {"none in mL", {}, true, 1.0f, 1.0f},
        {"no titrant in mL", {{pKs10, 0.1f, 0.0f, 50.0f}}, true, 1.0f, 10.0f},
        {"no volume in mL", {{pKs10, 0.1f, 0.1f, 0.0f}}, true, 1.0f, 10.0f},
        {"Ks 0 and 1 or more",
         {{0.0f, 0.1f, 0.1f, 1.0f}, {3.0f, 0.1f, 0.1f, 1.0f}},
         false,
         2.0f,
         1.0f},
        {"negative and infinite Ks",
         {{-1e-5f, 0.1f, 0.1f, 1.0f}, {INFINITY, 0.1f, 0.1f, 1.0f}},
         false,
         2.0f,
         1.0f},
        {"largest over series",
         {{1e-4f, 0.1f, 0.2f, 10.0f}, {5e-13f, 0.05f, 0.1f, 40.0f}, {2e-7f, 1.0f, 0.5f, 3.0f}},
         true,
         40.0f,
         13.0f},
        {"series without titrant ignored",
         {{1e-4f, 5.0f, 0.0f, 10.0f}, {1e-4f, 0.1f, 0.1f, 2.0f}},
         true,
         4.0f,
         4.0f},
        {"overflowing volume left out",
         {{1e-4f, 1e30f, 1e-30f, 1e30f}, {1e-4f, 0.1f, 0.1f, 2.0f}},
         true,
         4.0f,
         4.0f},
        {"smallest Ks", {{1e-45f, 0.1f, 0.1f, 1.0f}}, false, 2.0f, 45.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(zorva::precipitationMaxX(c.series, c.mL), c.maxx);
        EXPECT_EQ(zorva::precipitationMaxY(c.series), c.maxy);
    }
}

TEST(PrecipitationCurves, StackedMolaritiesFallByHalfDecades)
{
    EXPECT_EQ(zorva::stackedPrecipitationMolarity(1), 1.0f);
    for (int k = 2; k <= 15; ++k) {
        EXPECT_NEAR(std::log10(zorva::stackedPrecipitationMolarity(k)), (1 - k) * 0.5, 1e-6) << k;
    }
    EXPECT_NEAR(zorva::stackedPrecipitationMolarity(2), 0.316228f, 1e-6f);
    EXPECT_NEAR(zorva::stackedPrecipitationMolarity(15), 1e-7f, 1e-13f);
}

TEST(PrecipitationCurves, CutToTheFrameKeepsThePKsOnBothCurves)
{
    // Every drawn end lies in the frame, and the analyte end follows its
    // titrant end (pAnal + pTitr = pKs), also where an end was moved to an
    // edge; the silver bromide curve is drawn right to left.
    for (bool mL : {false, true}) {
        SCOPED_TRACE(mL);
        const PrecipitationSeries &s = kSilverBromide;
        const float maxx = zorva::precipitationMaxX(std::span(&s, 1), mL);
        PrecipitationPoints p;
        zorva::precipitationPoints(s, mL, 13.0f, 8, p);
        std::vector<zorva::TitrationSegment> clipped;
        std::vector<PrecipitationSegment> out;
        zorva::clipPrecipitation(p, maxx, clipped, out);
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.front().x0, maxx); // comes in at the right edge
        EXPECT_EQ(out.back().x1, 0.0f); // and leaves at the left
        for (const PrecipitationSegment &t : out) {
            for (float x : {t.x0, t.x1}) {
                EXPECT_GE(x, 0.0f);
                EXPECT_LE(x, maxx);
            }
            EXPECT_LE(t.x1, t.x0);
            EXPECT_NEAR(t.pTitr0 - t.logAnalyte0, kPKsAgBr, 1e-3);
            EXPECT_NEAR(t.pTitr1 - t.logAnalyte1, kPKsAgBr, 1e-3);
        }
    }
}

TEST(PrecipitationCurves, AnalyteEndsFollowTheMovedPreviousPoint)
{
    // Hand-made points over a frame 0..2: a moved end becomes the start of
    // the next segment on both curves; after a break the next segment starts
    // at its own grid point; the pen starts at (0, 0, 0).
    PrecipitationPoints p;
    p.titrant = {{1.5f, 1.0f}, {3.0f, 2.0f}, {1.0f, 3.0f}, {-1.0f, 4.0f},
                 {kNaN, kNaN}, {4.0f, 6.0f}, {1.0f, 7.0f}};
    p.logAnalyte = {10.0f, 20.0f, 40.0f, 60.0f, 70.0f, 80.0f, 95.0f};
    std::vector<zorva::TitrationSegment> clipped;
    std::vector<PrecipitationSegment> out;
    zorva::clipPrecipitation(p, 2.0f, clipped, out);
    const std::vector<PrecipitationSegment> expected = {
        {0.0f, 0.0f, 0.0f, 1.5f, 1.0f, 10.0f}, // from the pen
        {1.5f, 1.0f, 10.0f, 2.0f, 4.0f / 3.0f, 40.0f / 3.0f}, // end moved to the right edge
        {2.0f, 4.0f / 3.0f, 40.0f / 3.0f, 1.0f, 3.0f, 40.0f}, // from the moved end
        {1.0f, 3.0f, 40.0f, 0.0f, 3.5f, 50.0f}, // end moved to the left edge
        {2.0f, 20.0f / 3.0f, 90.0f, 1.0f, 7.0f, 95.0f}, // start moved, after the break
    };
    ASSERT_EQ(out.size(), expected.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(out[i].x0, expected[i].x0);
        EXPECT_FLOAT_EQ(out[i].pTitr0, expected[i].pTitr0);
        EXPECT_FLOAT_EQ(out[i].logAnalyte0, expected[i].logAnalyte0);
        EXPECT_FLOAT_EQ(out[i].x1, expected[i].x1);
        EXPECT_FLOAT_EQ(out[i].pTitr1, expected[i].pTitr1);
        EXPECT_FLOAT_EQ(out[i].logAnalyte1, expected[i].logAnalyte1);
    }
}

TEST(PrecipitationCurves, AbsurdInputsGiveNoNumberOnlyAsBreaks)
{
    // Whatever the inputs, every point is finite or a break, and the analyte
    // of a series without Ks is no number (not drawn).
    const PrecipitationSeries cases[] = {
        {0.0f, 0.1f, 0.1f, 50.0f},      {-1e-10f, 0.1f, 0.1f, 50.0f},
        {1e38f, 0.1f, 0.1f, 50.0f},     {1e-10f, 1e-38f, 1e38f, 1e38f},
        {1e-45f, 1e38f, 1e-38f, 1e38f}, {1e-10f, 1.0f, 1.0f, 1e-44f},
    };
    for (const PrecipitationSeries &s : cases) {
        SCOPED_TRACE(testing::Message() << s.Ks << " " << s.C << " " << s.B << " " << s.mL);
        for (bool mL : {false, true}) {
            const float maxy = zorva::precipitationMaxY(std::span(&s, 1));
            const float maxx = zorva::precipitationMaxX(std::span(&s, 1), mL);
            ASSERT_TRUE(std::isfinite(maxx) && maxx > 0.0f);
            PrecipitationPoints p;
            zorva::precipitationPoints(s, mL, maxy, 20, p);
            for (std::size_t l = 0; l < p.titrant.size(); ++l) {
                const zorva::XY t = p.titrant[l];
                EXPECT_TRUE(zorva::isBreak(t) || (std::isfinite(t.x) && std::isfinite(t.y)));
                EXPECT_EQ(std::isfinite(p.logAnalyte[l]), s.Ks > 0.0f);
            }
            std::vector<zorva::TitrationSegment> clipped;
            std::vector<PrecipitationSegment> out;
            zorva::clipPrecipitation(p, maxx, clipped, out);
            for (const PrecipitationSegment &t : out) {
                EXPECT_TRUE(std::isfinite(t.x0) && std::isfinite(t.x1) && std::isfinite(t.pTitr0)
                            && std::isfinite(t.pTitr1));
            }
        }
    }
}

} // namespace
