// Metal-ligand curves against closed forms: fractions cross where pL equals a
// stepwise log K, the side reaction takes its share, and the titration passes
// the pM values of the half, equivalence and double-ligand points.

#include "metal/core/metal_curves.h"
#include "metal/metal_series_builder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

using zorva::Curve;
using zorva::MetalLigandSeries;

namespace {

MetalLigandSeries cobaltEDTA(double C, double aN = 1.0, bool corrected = true)
{
    MetalLigandSeries s = metal({16.45}, C, C, aN);
    s.chargeM = 2;
    s.chargeL = -4;
    s.corrected = corrected;
    s.f = zorva::daviesCoefficients(0.1f);
    return s;
}

// pM where the titration passes fraction titrated phi, between the points
// of a 0.001 pL grid, with phi and [M] in double: the Single x of the curve
// points cannot resolve phi near an equivalence point. The curve points are
// checked against the same values.
double pMAt(const MetalLigandSeries &s, double phi)
{
    Curve curve;
    zorva::ligandTitrationPoints(s, 1000, 40.0f, false, curve);
    double px = std::numeric_limits<double>::quiet_NaN();
    double ppM = px;
    double found = px;
    for (int i = 0; i <= 40000; ++i) {
        const float L = zorva::gridH(i, 1000);
        std::array<double, zorva::kMaxSpecies> d {};
        zorva::deltaFractions(L, s.constants(), s.F0prime, s.chargeM, s.chargeL, s.coefficients(),
                              d);
        const double x = zorva::ligandTitratedFraction(s, L, d[1]);
        const double pM = -std::log10(zorva::dilutedFreeMetal(s, d[0], x));
        const zorva::XY &p = curve[static_cast<std::size_t>(i)];
        if (std::isfinite(pM) && std::abs(x) < 1e20) {
            EXPECT_FLOAT_EQ(p.x, static_cast<float>(x));
            EXPECT_NEAR(p.y, pM, 1e-5 * pM);
        }
        // The physical branch runs from high to low phi as pL rises.
        if (std::isnan(found) && px >= phi && x <= phi && px < 100.0 && x >= 0.0 && px > x) {
            found = ppM + (px - phi) / (px - x) * (pM - ppM);
        }
        px = x;
        ppM = pM;
    }
    return found;
}

TEST(MetalCurves, NeighbouringComplexesAreEqualAtPLOfTheirStepConstant)
{
    const std::vector<double> logK {3.99, 3.34, 2.73, 1.97};
    for (const double F0prime : {1.0, 10.0, 1e4}) {
        zorva::DeltaGrid g;
        zorva::fillDeltaGrid(metal(logK, 0.1, 0.1, 1.0, F0prime), 100, 10.0f, g);
        ASSERT_EQ(g.size(), 1001);
        Curve other;
        zorva::otherLigandCurve(g, F0prime, other);
        for (std::size_t j = 1; j <= logK.size(); ++j) {
            const auto m = static_cast<std::size_t>(std::lround(logK[j - 1] * 100.0));
            EXPECT_NEAR(g.d[m][j] / g.d[m][j - 1], 1.0, 1e-5) << "F0' " << F0prime << " j " << j;
        }
        // Metal species and the metal held by the other ligand add up to all of it.
        for (int m = 0; m < g.size(); m += 37) {
            double sum = other.empty() ? 0.0 : other[static_cast<std::size_t>(m)].y;
            for (int j = 0; j <= g.nK; ++j) {
                sum += g.d[static_cast<std::size_t>(m)][static_cast<std::size_t>(j)];
            }
            EXPECT_NEAR(sum, 1.0, 1e-6) << "F0' " << F0prime << " m " << m;
        }
        EXPECT_EQ(other.empty(), F0prime == 1.0);
    }
}

TEST(MetalCurves, CorrectedConstantSetsTheCrossing)
{
    // Davies at I = 0.1: log f(4) = -16·0.1075, so log K' = 16.45 - 1.72 = 14.73.
    zorva::DeltaGrid g;
    zorva::fillDeltaGrid(cobaltEDTA(0.1), 1000, 20.0f, g);
    Curve d0;
    Curve d1;
    zorva::deltaCurve(g, 0, d0);
    zorva::deltaCurve(g, 1, d1);
    std::size_t cross = 0;
    while (cross + 1 < d0.size() && d0[cross].y < d1[cross].y) {
        ++cross;
    }
    EXPECT_NEAR(d0[cross].x, 14.730, 0.0015);
}

TEST(MetalCurves, LogConcentrationsFollowTheFractions)
{
    const MetalLigandSeries s = metal({5.0, 3.0}, 0.01, 0.0, 1.0, 3.0);
    zorva::DeltaGrid g;
    zorva::fillDeltaGrid(s, 8, 10.0f, g);
    Curve c;
    Curve other;
    for (int j = 0; j <= 2; ++j) {
        zorva::metalLogConcentrationCurve(g, j, s.CM, c);
        ASSERT_EQ(c.size(), g.d.size());
        for (std::size_t m = 0; m < c.size(); m += 5) {
            EXPECT_NEAR(c[m].y, std::log10(0.01 * g.d[m][static_cast<std::size_t>(j)]), 1e-5);
        }
    }
    // High pL: the metal is free or held by the other ligand, 1 : 2.
    zorva::otherLigandLogCurve(g, s.F0prime, s.CM, other);
    EXPECT_NEAR(other.back().y, std::log10(0.01 * 2.0 / 3.0), 1e-5);
    zorva::otherLigandLogCurve(g, 1.0, s.CM, other);
    EXPECT_TRUE(other.empty());
}

TEST(MetalCurves, TitrationPassesTheClosedFormPM)
{
    // CM = CL = 0.1 mol/L. Half way the unreacted metal is 0.05/1.5 mol/L; at
    // the equivalence point [M]² = 0.05/K'; with twice the ligand [ML] equals
    // the free ligand and [M] = 1/K'. K' = K·aN, and with corrections on
    // (I = 0.1) also times f(4): log K' = 16.45 - 1.72 = 14.73.
    struct Case
    {
        double aN;
        bool corrected;
        double phi;
        double pM;
    } cases[] = {
        {1.0, false, 0.5, 1.477},     {1.0, false, 1.0, 8.876},      {1.0, false, 2.0, 16.450},
        {0.05434, false, 1.0, 8.243}, {0.05434, false, 2.0, 15.185}, {1.0, true, 0.5, 1.477},
        {1.0, true, 1.0, 8.016},      {1.0, true, 2.0, 14.730},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(pMAt(cobaltEDTA(0.1, c.aN, c.corrected), c.phi), c.pM, 0.003)
            << "aN " << c.aN << " corrected " << c.corrected << " phi " << c.phi;
    }
}

TEST(MetalCurves, TitrationVolumeAxisAndExtent)
{
    MetalLigandSeries s = metal({8.0, 4.0}, 0.01, 0.05);
    s.mL = 50.0f;
    Curve phi;
    Curve mL;
    zorva::ligandTitrationPoints(s, 4, 40.0f, false, phi);
    zorva::ligandTitrationPoints(s, 4, 40.0f, true, mL);
    ASSERT_EQ(phi.size(), 161u);
    ASSERT_EQ(mL.size(), phi.size());
    for (std::size_t i = 0; i < phi.size(); ++i) {
        // pM has no value where the titrant would be negative beyond the
        // metal's own balance (CL + CM·phi < 0).
        EXPECT_EQ(std::isnan(mL[i].y), std::isnan(phi[i].y));
        if (!std::isnan(phi[i].y)) {
            EXPECT_FLOAT_EQ(mL[i].y, phi[i].y);
        }
        if (std::abs(phi[i].x) < 1e20f) {
            EXPECT_NEAR(mL[i].x, phi[i].x * 10.0f, 1e-4f * std::abs(mL[i].x) + 1e-6f);
        }
        EXPECT_TRUE(std::isfinite(phi[i].x));
    }
    EXPECT_EQ(zorva::ligandTitrationExtent(s, false), 3.0f);
    EXPECT_FLOAT_EQ(zorva::ligandTitrationExtent(s, true), 30.0f);
    s.CL = 0.0f;
    EXPECT_EQ(zorva::ligandTitrationExtent(s, true), 0.0f); // not infinite
    EXPECT_FALSE(zorva::ligandTitratable(s));

    // The clipping of the acid-base titrations draws the curve inside 0..3.
    s.CL = 0.05f;
    std::vector<zorva::TitrationSegment> segments;
    zorva::clipTitration(phi, 3.0f, segments);
    ASSERT_FALSE(segments.empty());
    for (const zorva::TitrationSegment &seg : segments) {
        EXPECT_GE(std::min(seg.x0, seg.x1), 0.0f);
        EXPECT_LE(std::max(seg.x0, seg.x1), 3.0f);
    }
}

} // namespace
