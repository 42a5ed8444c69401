// Cutting a curve at the bottom edge of a Log C frame: segments that cross
// the edge end on it, stretches below it are left out with the pen lifted,
// and an end at -inf (a zero concentration) meets the edge right below the
// other end.

#include "plot/core/curves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using zorva::Curve;
using zorva::XY;

constexpr float inf = std::numeric_limits<float>::infinity();
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST(CutCurveBelow, CrossingsEndOnTheEdgeAndStretchesBelowAreLeftOut)
{
    const XY gap = zorva::kBreak;
    struct Case
    {
        const char *what;
        Curve in;
        Curve out;
    } table[] = {
        {"inside", {{0, -1}, {1, -2}, {2, -1.5f}}, {{0, -1}, {1, -2}, {2, -1.5f}}},
        {"leaving", {{0, -1}, {1, -3}, {2, -4}}, {{0, -1}, {0.5f, -2}, gap}},
        {"coming up", {{0, -4}, {1, -3}, {2, -1}}, {{1.5f, -2}, {2, -1}}},
        {"dip", {{0, -1}, {1, -3}, {2, -1}}, {{0, -1}, {0.5f, -2}, gap, {1.5f, -2}, {2, -1}}},
        {"to -inf", {{0, -1}, {1, -inf}}, {{0, -1}, {0, -2}, gap}},
        {"from -inf", {{0, -inf}, {1, -1}}, {{1, -2}, {1, -1}}},
        {"NaN point", {{0, -1}, {nan, nan}, {2, -1}}, {{0, -1}, gap, {2, -1}}},
        {"negative concentration", {{0, -1}, {1, nan}, {2, -1}}, {{0, -1}, gap, {2, -1}}},
        {"all below", {{0, -3}, {1, -inf}, {2, -5}}, {}},
        {"empty", {}, {}},
    };
    Curve out {{9, 9}}; // refilled, not appended to
    for (const Case &c : table) {
        SCOPED_TRACE(c.what);
        zorva::cutCurveBelow(c.in, -2.0f, out);
        ASSERT_EQ(out.size(), c.out.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            SCOPED_TRACE(i);
            if (zorva::isBreak(c.out[i])) {
                EXPECT_TRUE(zorva::isBreak(out[i]));
            } else {
                EXPECT_FLOAT_EQ(out[i].x, c.out[i].x);
                EXPECT_FLOAT_EQ(out[i].y, c.out[i].y);
            }
        }
    }
}

} // namespace
