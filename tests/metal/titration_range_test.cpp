// The pM range of the metal-ligand titrations: grown in steps of 5 to hold
// the end point with 2 pM units to spare, never shrunk, never made infinite;
// and the free metal estimated at the end of the range, which for a strong
// 1:1 complex lies past the end point's pM = log K.

#include "metal/core/metal_curves.h"
#include "metal/metal_series_builder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(TitrationPMRange, GrowsInStepsOfFiveToHoldTheEndPoint)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        float maxy;
        double M; // free metal at the end, mol/L
        float grown;
    } table[] = {
        {10.0f, std::pow(10.0, -10.49), 10.0f}, // pM below 10.5 keeps 0..10
        {10.0f, std::pow(10.0, -10.51), 15.0f},
        {10.0f, 1e-14, 15.0f}, // 5·N(16/5)
        {10.0f, std::pow(10.0, -17.05), 20.0f}, // Co-EDTA's estimate
        {5.0f, 1e-4, 5.0f},
        {5.0f, 1e-6, 10.0f},
        {20.0f, 1e-6, 20.0f}, // never shrinks
        {10.0f, 1e-300, 300.0f}, // 5·N(302/5)
        {10.0f, 2.0, 10.0f}, // more than 1 mol/L: no pM to hold
        {10.0f, 0.0, 10.0f}, // no free metal: pM infinite
        {10.0f, -1e-5, 10.0f}, // no logarithm
        {10.0f, nan, 10.0f},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.M);
        EXPECT_EQ(zorva::titrationPMRange(c.maxy, c.M), c.grown);
    }
}

TEST(TitrationEndMetal, LiesPastTheEndPointAndNeedsConcentrations)
{
    // Co-EDTA (log K 16.45), 0.1 M each, two equivalents: the estimate takes
    // no ligand as bound, so it overshoots to more ligand than phi 2 and a
    // pM above log K (the plots then show 0..20).
    const zorva::MetalLigandSeries s = metal({16.45}, 0.1, 0.1);
    const double pM = -std::log10(zorva::ligandTitrationEndMetal(s, 2.0f));
    EXPECT_GT(pM, 16.45);
    EXPECT_LT(pM, 18.0);
    for (const auto &[CM, CL] : {std::pair {0.0, 0.1}, {0.1, 0.0}, {0.1, -0.1}}) {
        SCOPED_TRACE(CM);
        EXPECT_TRUE(std::isnan(zorva::ligandTitrationEndMetal(metal({16.45}, CM, CL), 2.0f)));
    }
}

} // namespace
