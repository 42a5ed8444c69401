// The numbers the input windows store from their fields: out-of-range values
// are held at the nearest value the array holds, and said to be limited.

#include "plot/field_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(FieldValues, SinglesAndCharges)
{
    constexpr float singleMax = std::numeric_limits<float>::max();
    EXPECT_EQ(toSingle(0.1), 0.1f);
    EXPECT_EQ(toSingle(1e40), singleMax);
    EXPECT_EQ(toSingle(-1e40), -singleMax);
    EXPECT_EQ(toSingle(nan), 0.0f);

    struct Row
    {
        double typed;
        Integer charge;
    };
    for (const Row r : {Row {2.9, 2}, Row {-1.5, -1}, Row {-0.5, 0}, Row {nan, 0},
                        Row {1e20, 1'000'000'000'000'000}, Row {-inf, -1'000'000'000'000'000}}) {
        EXPECT_EQ(toCharge(r.typed), r.charge) << r.typed;
    }
}

TEST(FieldValues, ConstantsHeldWithinTheirType)
{
    constexpr double doubleMax = std::numeric_limits<double>::max();
    constexpr double doubleTiny = std::numeric_limits<double>::denorm_min();
    struct Row
    {
        double v;
        bool zeroMeansNone;
        double expected;
        bool limited;
    };
    const Row rows[] = {
        {1e16, false, 1e16, false},          {inf, false, doubleMax, true},
        {-inf, false, -doubleMax, true},     {0.0, true, 0.0, false},
        {0.0, false, doubleTiny, true}, // 10^v of a log far below the range
        {doubleMax, true, doubleMax, false},
    };
    for (const Row &r : rows) {
        bool limited = !r.limited;
        EXPECT_EQ(toDoubleConstant(r.v, r.zeroMeansNone, limited), r.expected) << r.v;
        EXPECT_EQ(limited, r.limited) << r.v;
    }

    // The single variant: beyond the single range, or a non-zero value that
    // rounds to zero.
    bool limited = false;
    EXPECT_EQ(toConstant(1e39, true, limited), std::numeric_limits<float>::max());
    EXPECT_TRUE(limited);
    EXPECT_EQ(toConstant(1e-50, true, limited), std::numeric_limits<float>::denorm_min());
    EXPECT_TRUE(limited);
    EXPECT_EQ(toConstant(0.0, true, limited), 0.0f);
    EXPECT_FALSE(limited);
    EXPECT_EQ(toConstant(1.8e-5, true, limited), 1.8e-5f);
    EXPECT_FALSE(limited);
}

} // namespace
