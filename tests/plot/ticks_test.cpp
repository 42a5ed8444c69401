// Tick rules of the plot axes: the x-axis scale and step table on the ranges of
// typical plots, the y-axis rules of each kind, and the guards that keep
// non-finite, empty and huge ranges from hanging or dividing by zero.

#include "plot/core/ticks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

using namespace zorva;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr std::int64_t kMaxTicks = static_cast<std::int64_t>(kMaxTickIntervals) + 1;

struct XCase
{
    const char *what;
    float xmin, xmax;
    std::int64_t width, itype;
    double a, n, step;
    std::int64_t count;
    double firstLabel, lastLabel; // Plain labels of the first and last main tick
};

} // namespace

TEST(TicksX, ScaleStepAndLabelsOfTypicalRanges)
{
    const XCase cases[] = {
        {"pH 0-14", 0, 14, 1024, 2, 1, 14, 1, 15, 0, 14},
        {"pH 0-14 narrow", 0, 14, 499, 2, 0.5, 7, 1, 8, 0, 14},
        {"pH 0-14 at 500 px", 0, 14, 500, 2, 1, 14, 1, 15, 0, 14},
        {"split titration code 10", 0, 14, 1024, 10, 1, 14, 2, 8, 0, 14},
        {"pL 0-10", 0, 10, 1024, 11, 1, 10, 1, 11, 0, 10},
        {"Volts -1.5..1.5", -1.5f, 1.5f, 1024, 31, 20, 60, 5, 13, -1.5, 1.5},
        {"Volts -0.2..1.2", -0.2f, 1.2f, 1024, 31, 50, 70, 5, 15, -0.2, 1.2},
        {"mL 0-60", 0, 60, 1024, 3, 1, 60, 5, 13, 0, 60},
        {"fraction 0-2", 0, 2, 1024, 3, 20, 40, 2, 21, 0, 2},
        {"Frost 0-7 code 35", 0, 7, 1024, 35, 10, 70, 10, 8, 0, 7},
        {"0-9.99: labels 0-10, the last off the frame", 0, 9.99f, 1024, 3, 10, 100, 10, 11, 0, 10},
        {"Log C 0-9 (rotated half)", 0, 9, 512, 10, 10, 90, 10, 10, 0, 9},
        {"tiny 0-0.0003", 0, 0.0003f, 1024, 3, 10000, 3, 1, 4, 0, 0.0003},
        {"width 0.02 as a Single", 0, 0.02f, 1024, 3, 10000, 200, 20, 11, 0, 0.02},
        {"width 0.1 as a Single", 0, 0.1f, 1024, 3, 500, 50, 5, 11, 0, 0.1},
        {"seconds 0-2000", 0, 2000, 1024, 36, 1, 2000, 500, 5, 0, 2000},
        {"huge 0-1e6: step widened", 0, 1e6f, 1024, 3, 1, 1e6, 50000, 21, 0, 1e6},
    };
    for (const XCase &c : cases) {
        SCOPED_TRACE(c.what);
        const XAxisTicks t = xAxisTicks(c.xmin, c.xmax, c.width, c.itype);
        EXPECT_DOUBLE_EQ(t.a, c.a);
        EXPECT_DOUBLE_EQ(t.n, c.n);
        EXPECT_DOUBLE_EQ(t.step, c.step);
        ASSERT_EQ(t.count, c.count);
        EXPECT_NEAR(t.value(0, XLabelStyle::Plain), c.firstLabel, 1e-9);
        EXPECT_NEAR(t.value(t.count - 1, XLabelStyle::Plain), c.lastLabel, 1e-9);
        // Every tick stands where its value lies on the caller's range, evenly
        // spaced.
        const double width = static_cast<double>(c.xmax) - static_cast<double>(c.xmin);
        for (std::int64_t i = 0; i < t.count; ++i) {
            const double v = t.value(i, XLabelStyle::Plain);
            EXPECT_NEAR(t.u(i, XLabelStyle::Plain), (v - static_cast<double>(c.xmin)) / width,
                        1e-6);
            if (i > 0) {
                EXPECT_NEAR(t.u(i, XLabelStyle::Plain) - t.u(i - 1, XLabelStyle::Plain),
                            c.step / c.a / width, 1e-6);
            }
        }
        EXPECT_EQ(t.minor, c.n < 5);
    }
}

TEST(TicksX, LabelStylesAndMinorTicks)
{
    // Rotated Log C half of the split layout: 0, -1, ..., -9 along the axis.
    const XAxisTicks logc = xAxisTicks(0, 9, 1024, 10);
    EXPECT_DOUBLE_EQ(logc.value(0, XLabelStyle::NegatedLog), 0.0);
    EXPECT_DOUBLE_EQ(logc.value(1, XLabelStyle::NegatedLog), -1.0);
    EXPECT_DOUBLE_EQ(logc.value(logc.count - 1, XLabelStyle::NegatedLog), -9.0);

    // Voltammogram, polarographic convention: 1 at the left edge, 0 at the right.
    const XAxisTicks cv = xAxisTicks(0, 1, 1024, 36);
    EXPECT_DOUBLE_EQ(cv.value(0, XLabelStyle::Reversed), 1.0);
    EXPECT_DOUBLE_EQ(cv.value(cv.count - 1, XLabelStyle::Reversed), 0.0);
    EXPECT_FLOAT_EQ(cv.u(0, XLabelStyle::Reversed), 0.0f);
    EXPECT_FLOAT_EQ(cv.u(cv.count - 1, XLabelStyle::Reversed), 1.0f);

    // A range below five scaled units gets a minor tick half a unit after each
    // main tick; the last lies right of the frame and is not drawn.
    const XAxisTicks tiny = xAxisTicks(0, 0.0003f, 1024, 3);
    ASSERT_TRUE(tiny.minor);
    const double minors[] = {0.00005, 0.00015, 0.00025, 0.00035};
    for (std::int64_t i = 0; i < tiny.count; ++i) {
        EXPECT_NEAR(tiny.minorValue(i, XLabelStyle::Plain), minors[i], 1e-12);
        EXPECT_NEAR(tiny.minorU(i, XLabelStyle::Plain), minors[i] / 0.0003, 1e-5);
    }
    EXPECT_FALSE(XAxisTicks::onFrame(tiny.minorU(tiny.count - 1, XLabelStyle::Plain)));
    // On the rotated Log C axis the minor labels read downwards like the main ones.
    const XAxisTicks shortLog = xAxisTicks(0, 0.0003f, 1024, 10);
    ASSERT_TRUE(shortLog.minor);
    EXPECT_DOUBLE_EQ(shortLog.minorValue(0, XLabelStyle::NegatedLog), -0.00005);
}

// Where the ends are not whole scaled units, each tick stands at its own value
// on the caller's range (u = (v - xmin) / (xmax - xmin), reversed:
// (xmax - v) / (xmax - xmin)), and the ticks whose value lies beyond an end are
// not drawn.
TEST(TicksX, TicksStandAtTheirValuesOnRangesWithFractionalEnds)
{
    struct Spot
    {
        double value, u;
    };
    struct Case
    {
        const char *what;
        float xmin, xmax;
        std::int64_t itype;
        XLabelStyle style;
        std::vector<Spot> drawn; // some ticks on the frame
        std::vector<double> off; // values of ticks not drawn
    };
    const Case cases[] = {
        {"mL 0-20.6",
         0,
         20.6f,
         3,
         XLabelStyle::Plain,
         {{0, 0}, {10, 10 / 20.6}, {20, 20 / 20.6}},
         {}},
        {"mL 0-37.5",
         0,
         37.5f,
         3,
         XLabelStyle::Plain,
         {{12, 12 / 37.5}, {24, 24 / 37.5}, {36, 36 / 37.5}},
         {38}},
        {"mL 0-10.3", 0, 10.3f, 3, XLabelStyle::Plain, {{5, 5 / 10.3}, {10, 10 / 10.3}}, {}},
        {"0-9.99", 0, 9.99f, 3, XLabelStyle::Plain, {{1, 1 / 9.99}, {9, 9 / 9.99}}, {10}},
        {"pH 0-14", 0, 14, 2, XLabelStyle::Plain, {{0, 0}, {7, 0.5}, {14, 1}}, {}},
        {"Volts -0.2..1.2",
         -0.2f,
         1.2f,
         31,
         XLabelStyle::Plain,
         {{-0.2, 0}, {0, 0.2 / 1.4}, {1.2, 1}},
         {}},
        // Typed limits of a voltammogram, potentials falling to the right.
        {"reversed 0.137..0.868",
         0.137f,
         0.868f,
         36,
         XLabelStyle::Reversed,
         {{0.82, (0.868 - 0.82) / 0.731},
          {0.52, (0.868 - 0.52) / 0.731},
          {0.17, (0.868 - 0.17) / 0.731}},
         {0.87}},
        {"below 5 scaled units 0-0.00037",
         0,
         0.00037f,
         3,
         XLabelStyle::Plain,
         {{0.0001, 0.0001 / 0.00037}, {0.0003, 0.0003 / 0.00037}},
         {0.0004}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const XAxisTicks t = xAxisTicks(c.xmin, c.xmax, 1024, c.itype);
        ASSERT_GT(t.count, 0);
        const auto find = [&](double v, float &u) {
            for (std::int64_t i = 0; i < t.count; ++i) {
                if (std::fabs(t.value(i, c.style) - v) < 1e-9) {
                    u = t.u(i, c.style);
                    return true;
                }
                if (t.minor && std::fabs(t.minorValue(i, c.style) - v) < 1e-9) {
                    u = t.minorU(i, c.style);
                    return true;
                }
            }
            return false;
        };
        for (const Spot &s : c.drawn) {
            SCOPED_TRACE(s.value);
            float u = -1;
            ASSERT_TRUE(find(s.value, u));
            EXPECT_NEAR(u, s.u, 1e-5); // under a hundredth of a pixel on a 1000 px frame
            EXPECT_TRUE(XAxisTicks::onFrame(u));
        }
        for (const double v : c.off) {
            SCOPED_TRACE(v);
            float u = 0.5f;
            ASSERT_TRUE(find(v, u));
            EXPECT_FALSE(XAxisTicks::onFrame(u));
        }
    }
}

// Ranges the axis cannot label give no ticks; every usable one, however
// huge or with ends between ticks, draws at least one tick, each standing at
// its value's place on xmin..xmax, and draws none that lies off the frame.
TEST(TicksX, UnusableRangesDrawNoTicksAndNeverRunAway)
{
    struct Case
    {
        const char *what;
        float xmin, xmax;
        bool ticks;
    };
    const Case cases[] = {
        {"NaN maximum", 0, kNaN, false},
        {"NaN minimum", kNaN, 14, false},
        {"infinite maximum", 0, kInf, false},
        {"infinite minimum", -kInf, 14, false},
        {"equal limits", 3, 3, false},
        {"reversed limits", 14, 0, false},
        {"equal near the Single limit", 3e38f, 3e38f, false},
        {"huge 0-1e30", 0, 1e30f, true},
        {"whole Single range", -3.4e38f, 3.4e38f, true},
        {"sub-unit after rounding", 0, 1e-9f, false},
        // Ends between ticks: the rounded first and last ticks lie beyond
        // the frame and are not drawn.
        {"ends between ticks", 0.4f, 13.6f, true},
        {"negative ends between ticks", -2.6f, 3.4f, true},
        {"narrow range between ticks", 2.3f, 2.7f, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (std::int64_t width : {1024, 300}) {
            SCOPED_TRACE(width);
            const XAxisTicks t = xAxisTicks(c.xmin, c.xmax, width, 35);
            EXPECT_LE(t.count, kMaxTicks);
            if (!c.ticks) {
                EXPECT_EQ(t.count, 0);
                continue;
            }
            const double xmin = c.xmin;
            const double span = static_cast<double>(c.xmax) - xmin;
            int drawn = 0;
            for (std::int64_t i = 0; i < t.count; ++i) {
                const double value = t.value(i, XLabelStyle::Plain);
                const float u = t.u(i, XLabelStyle::Plain);
                ASSERT_TRUE(std::isfinite(value));
                ASSERT_TRUE(std::isfinite(u));
                // The tick stands where its label's value lies on the range.
                const double place = (value - xmin) / span;
                EXPECT_NEAR(u, place, 1e-4) << "tick " << i << " of value " << value;
                if (XAxisTicks::onFrame(u)) {
                    ++drawn;
                    // A drawn tick's value lies on the range (two ten-thousandths
                    // of the width either side for the Single ends' rounding).
                    EXPECT_GE(place, -2e-4) << "tick " << i << " of value " << value;
                    EXPECT_LE(place, 1.0 + 2e-4) << "tick " << i << " of value " << value;
                }
            }
            EXPECT_GE(drawn, 1);
        }
    }
}

TEST(TicksX, StepTableBoundaries)
{
    const struct
    {
        double n, step;
    } rows[] = {{1, 1},     {19, 1},    {20, 2},     {49, 2},     {50, 5},     {99, 5},
                {100, 10},  {199, 10},  {200, 20},   {499, 20},   {500, 50},   {749, 50},
                {750, 100}, {999, 100}, {1000, 200}, {1999, 200}, {2000, 500}, {1e9, 500}};
    for (const auto &r : rows) {
        EXPECT_EQ(xTickStep(r.n), r.step) << "n = " << r.n;
    }
    // The widened step keeps every tick of the plain rule (a decade multiple)
    // and at most kMaxTickIntervals intervals.
    EXPECT_EQ(widenStepByDecades(12500, 500), 500);
    EXPECT_EQ(widenStepByDecades(25000, 500), 500);
    EXPECT_EQ(widenStepByDecades(25001, 500), 5000);
    EXPECT_EQ(widenStepByDecades(1e12, 1), 1e11);
}

TEST(TicksY, PScaleAndLogCAxes)
{
    const struct
    {
        float ymax;
        double step;
        std::int64_t count;
        float secondLabel;
    } pRows[] = {
        {14, 1, 15, 13},       {30, 1, 31, 29},    {31, 5, 7, 26},
        {45, 5, 10, 40},       {60, 5, 13, 55},    {70, 10, 8, 60},
        {14.5f, 1, 15, 13.5f}, {500, 10, 51, 490}, {501, 100, 6, 401},
    };
    for (const auto &r : pRows) {
        SCOPED_TRACE("ymax " + std::to_string(r.ymax));
        const YScaleTicks t = pScaleTicks(r.ymax);
        EXPECT_EQ(t.step, r.step);
        ASSERT_EQ(t.count, r.count);
        EXPECT_FLOAT_EQ(pScaleLabel(t, 0), r.ymax); // ymax at the top
        EXPECT_FLOAT_EQ(pScaleLabel(t, 1), r.secondLabel);
        EXPECT_FLOAT_EQ(t.v(1), static_cast<float>(r.step / r.ymax));
        EXPECT_LE(t.v(t.count - 1), 1.0f);
    }
    // Ticks sit where the plot maps a p value: v = 1 - P / ymax.
    const YScaleTicks ph = pScaleTicks(14);
    EXPECT_FLOAT_EQ(ph.v(7), 1.0f - (14.0f - 7.0f) / 14.0f);
    EXPECT_FLOAT_EQ(pScaleLabel(ph, 14), 0.0f);

    const YScaleTicks logc = logCTicks(9);
    ASSERT_EQ(logc.count, 10);
    EXPECT_DOUBLE_EQ(logc.j(9), 9.0); // label -9 at the bottom
    EXPECT_FLOAT_EQ(logc.v(9), 1.0f);
    EXPECT_FLOAT_EQ(logc.v(3), 3.0f / 9.0f); // log C = -3 at v = 3/9
    EXPECT_EQ(logCTicks(5).count, 6);
}

TEST(TicksY, PScaleAndLogCGuards)
{
    for (float bad : {0.0f, -3.0f, kNaN, kInf, -kInf}) {
        SCOPED_TRACE(bad);
        for (const YScaleTicks &t : {pScaleTicks(bad), logCTicks(bad)}) {
            EXPECT_EQ(t.top, 1.0);
            EXPECT_EQ(t.count, 2);
            EXPECT_FLOAT_EQ(t.v(1), 1.0f);
        }
    }
    for (float huge : {1e9f, 3.4e38f}) {
        for (const YScaleTicks &t : {pScaleTicks(huge), logCTicks(huge)}) {
            EXPECT_GE(t.count, 2);
            EXPECT_LE(t.count, kMaxTicks);
            EXPECT_TRUE(std::isfinite(t.v(t.count - 1)));
            EXPECT_LE(t.v(t.count - 1), 1.0f);
        }
    }
}

TEST(TicksY, VoltsAxisKinds)
{
    // Redox titration -0.5..1.0 V: 15 intervals, 1, 0.9, ..., -0.5 from the top.
    const VoltsTicks redox = voltsTicks(-0.5f, 1.0f, VoltsAxisKind::Fixed15);
    ASSERT_EQ(redox.count, 16);
    for (std::int64_t i = 0; i < redox.count; ++i) {
        EXPECT_DOUBLE_EQ(redox.label(i),
                         std::round((1.0 - 0.1 * static_cast<double>(i)) * 1000) / 1000);
        EXPECT_FLOAT_EQ(redox.v(i), static_cast<float>(static_cast<double>(i) / 15.0));
    }

    // Frost -2..6: one tick per half unit.
    const VoltsTicks frost = voltsTicks(-2, 6, VoltsAxisKind::HalfUnit);
    EXPECT_EQ(frost.n, 16);
    EXPECT_EQ(frost.count, 17);
    EXPECT_DOUBLE_EQ(frost.label(1), 5.5);
    EXPECT_DOUBLE_EQ(frost.label(16), -2.0);

    // Voltammetry views other than the current: 10 intervals.
    const VoltsTicks profile = voltsTicks(0, 2, VoltsAxisKind::Fixed10);
    EXPECT_EQ(profile.count, 11);
    EXPECT_DOUBLE_EQ(profile.label(3), 1.4);

    // Labels at 0.001: a value between rounds half away from zero.
    const VoltsTicks fine = voltsTicks(0, 0.0225f, VoltsAxisKind::Fixed15);
    EXPECT_DOUBLE_EQ(fine.label(0), 0.023);
}

TEST(TicksY, CurrentAxisIntervals)
{
    const struct
    {
        double d, n;
    } rows[] = {
        {0.000123, 12}, // 123 -> 12
        {0.0000035, 6}, // 3 -> twice 3
        {0.0000255, 25}, // 25 stays
        {0.0000261, 4}, // 26 -> 2 -> twice 2
        {0.123, 12}, // 123000 -> 12300 -> 1230 -> 123 -> 12
        {0.0000051, 10}, // 5 -> twice 5
        {0.0000006, 1}, // 0 intervals would divide by zero: at least 1
        {0.0, 1},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(currentAxisIntervals(r.d), r.n) << "d = " << r.d;
    }
    for (double huge : {1e30, 3.4e38, 1e300}) {
        const double n = currentAxisIntervals(huge);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 25);
    }
    const VoltsTicks cv = voltsTicks(-0.0000615f, 0.0000615f, VoltsAxisKind::Current);
    EXPECT_EQ(cv.n, 12);
}

TEST(TicksY, VoltsAxisGuards)
{
    struct Case
    {
        const char *what;
        float ymin, ymax;
        double top, bottom; // labels at the top and bottom tick
    };
    const Case cases[] = {
        {"NaN maximum", 0, kNaN, 1, 0},
        {"infinite minimum", -kInf, 2, 1, 0},
        {"equal limits", 0.5f, 0.5f, 1, 0},
        {"range below half a unit", 0.1f, 0.3f, 0.3, 0.1},
        {"reversed keeps its orientation", 6, -2, -2, 6},
        {"huge", -1e30f, 1e30f, 1e30, -1e30},
        {"equal near the Single limit", 3.4e38f, 3.4e38f, 3.4034e38, 3.3966e38},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (VoltsAxisKind kind : {VoltsAxisKind::Fixed15, VoltsAxisKind::HalfUnit,
                                   VoltsAxisKind::Current, VoltsAxisKind::Fixed10}) {
            const VoltsTicks t = voltsTicks(c.ymin, c.ymax, kind);
            ASSERT_GE(t.count, 2);
            ASSERT_LE(t.count, kMaxTicks);
            EXPECT_NEAR(t.label(0), c.top, std::fabs(c.top) * 1e-6 + 1e-9);
            // With a widened step the last tick may stop short of the bottom.
            if (t.step == 1.0) {
                EXPECT_NEAR(t.label(t.count - 1), c.bottom, std::fabs(c.bottom) * 1e-6 + 1e-9);
                EXPECT_FLOAT_EQ(t.v(t.count - 1), 1.0f);
            }
            for (std::int64_t i = 0; i < t.count; ++i) {
                EXPECT_TRUE(std::isfinite(t.v(i)));
                EXPECT_TRUE(std::isfinite(t.label(i)));
            }
        }
    }
}
