// The tick rules of the plot axes on plain values: steps, positions and label values.

#include "plot/core/ticks.h"

#include "shell/core/plot_types.h"

#include <algorithm>
#include <cmath>

namespace zorva {

namespace {

// Number of ticks k = 0, step, 2 step, ... with k <= range; range / step is at
// most kMaxTickIntervals here, so the conversion is always in range.
std::int64_t tickCount(double range, double step)
{
    return static_cast<std::int64_t>(std::floor(range / step)) + 1;
}

// Ticks j = 0, step, ... <= top for a top that the caller has made finite and positive.
YScaleTicks scaleTicks(double top, double step)
{
    YScaleTicks t;
    t.top = top;
    t.step = widenStepByDecades(top, step);
    t.count = tickCount(top, t.step);
    return t;
}

// A p-scale or Log C maximum that cannot place a tick (j / ymax) becomes 1, the
// range the precipitation plots also use for an empty one.
double usableTop(float ymax)
{
    return std::isfinite(ymax) && ymax > 0.0f ? static_cast<double>(ymax) : 1.0;
}

} // namespace

double widenStepByDecades(double range, double step)
{
    while (range / step > kMaxTickIntervals) {
        step *= 10.0;
    }
    return step;
}

double xScaleFactor(float xmin, float xmax, std::int64_t canvasWidth)
{
    const float d = xmax - xmin; // the width as a Single
    double a = 1.0;
    if (!std::isfinite(d)) {
        a = 1.0;
    } else if (static_cast<double>(d) < 0.02) { // the first four limits in double precision:
        a = 10000.0; //                            a Single 0.02 (0.0199999995) is below 0.02
    } else if (static_cast<double>(d) < 0.05) {
        a = 5000.0;
    } else if (static_cast<double>(d) < 0.1) { // a Single 0.1 (0.1000000015) is not below 0.1
        a = 1000.0;
    } else if (static_cast<double>(d) < 0.2) {
        a = 500.0;
    } else if (d < 0.5f) {
        a = 200.0;
    } else if (d < 1.0f) {
        a = 100.0;
    } else if (d < 2.0f) {
        a = 50.0;
    } else if (d < 5.0f) {
        a = 20.0;
    } else if (d < 10.0f) {
        a = 10.0;
    }
    if (canvasWidth <= 499) {
        a *= 0.5; // narrow window or picture: half as many ticks
    }
    return a;
}

double xTickStep(double n)
{
    if (n >= 2000) {
        return 500;
    }
    if (n >= 1000) {
        return 200;
    }
    if (n >= 750) {
        return 100;
    }
    if (n >= 500) {
        return 50;
    }
    if (n >= 200) {
        return 20;
    }
    if (n >= 100) {
        return 10;
    }
    if (n >= 50) {
        return 5;
    }
    if (n >= 20) {
        return 2;
    }
    return 1;
}

double XAxisTicks::value(std::int64_t i, XLabelStyle style) const
{
    switch (style) {
    case XLabelStyle::NegatedLog:
        return -(lo + k(i)) / a;
    case XLabelStyle::Reversed:
        return (lo + n - k(i)) / a;
    case XLabelStyle::Plain:
        break;
    }
    return (lo + k(i)) / a;
}

float XAxisTicks::place(double p, XLabelStyle style) const
{
    const double width = to - from;
    if (!(width > 0.0)) {
        return -1.0f; // no range: off the frame
    }
    // The reversed axis has its ticks hi, hi - step, ... (the labels read
    // downwards from the left), and xmax at its left edge.
    const double u
        = style == XLabelStyle::Reversed ? (to - (lo + hi - p)) / width : (p - from) / width;
    return static_cast<float>(u);
}

float XAxisTicks::u(std::int64_t i, XLabelStyle style) const
{
    return place(lo + k(i), style);
}

double XAxisTicks::minorValue(std::int64_t i, XLabelStyle style) const
{
    const double p = lo + k(i) + 0.5;
    switch (style) {
    case XLabelStyle::NegatedLog:
        return -p / a;
    case XLabelStyle::Reversed:
        return (lo + hi - p) / a;
    case XLabelStyle::Plain:
        break;
    }
    return p / a;
}

float XAxisTicks::minorU(std::int64_t i, XLabelStyle style) const
{
    return place(lo + k(i) + 0.5, style);
}

XAxisTicks xAxisTicks(float xmin, float xmax, std::int64_t canvasWidth, std::int64_t itype)
{
    XAxisTicks t;
    t.a = xScaleFactor(xmin, xmax, canvasWidth);
    // Products in single precision, then rounded to whole scaled units (an exact
    // half away from zero).
    const float fa = static_cast<float>(t.a);
    const float pmin = xmin * fa;
    const float pmax = xmax * fa;
    if (!std::isfinite(pmin) || !std::isfinite(pmax)) {
        return t; // no ticks: nothing sensible to label
    }
    t.from = static_cast<double>(pmin);
    t.to = static_cast<double>(pmax);
    t.lo = std::round(t.from);
    t.hi = std::round(t.to);
    t.n = t.hi - t.lo;
    if (!(t.n > 0.0)) {
        return t; // empty or reversed: the frame without x ticks
    }
    t.step = xTickStep(t.n);
    if (widensXTicks(itype)) {
        t.step *= 2.0; // split titration layout; Frost states on whole labels
    }
    t.step = widenStepByDecades(t.n, t.step);
    t.count = tickCount(t.n, t.step);
    t.minor = t.n < 5.0;
    return t;
}

YScaleTicks pScaleTicks(float ymax)
{
    const double top = usableTop(ymax);
    const double step = top <= 30.0 ? 1.0 : (top <= 60.0 ? 5.0 : 10.0);
    return scaleTicks(top, step);
}

float pScaleLabel(const YScaleTicks &t, std::int64_t i)
{
    // The axis maximum is a Single; the label shows the Single it reads.
    return static_cast<float>(t.top - t.j(i));
}

YScaleTicks logCTicks(float ymax)
{
    return scaleTicks(usableTop(ymax), 1.0);
}

double currentAxisIntervals(double d)
{
    double m = std::floor(std::fabs(d) * 1000000.0);
    while (m >= 26.0) {
        m = std::floor(m / 10.0);
    }
    const double n = m > 5.0 ? m : 2.0 * m;
    return n >= 1.0 ? n : 1.0;
}

double VoltsTicks::label(std::int64_t i) const
{
    return std::round((ymax - k(i) * d / n) * 1000.0) / 1000.0;
}

VoltsTicks voltsTicks(float ymin, float ymax, VoltsAxisKind kind)
{
    VoltsTicks t;
    if (!std::isfinite(ymin) || !std::isfinite(ymax)) {
        t.ymin = 0.0;
        t.ymax = 1.0;
    } else if (ymin == ymax) {
        // One unit around the value (wider for values so large that a unit
        // would vanish in them).
        const double half = std::max(0.5, std::fabs(static_cast<double>(ymax)) * 0.001);
        t.ymin = static_cast<double>(ymin) - half;
        t.ymax = static_cast<double>(ymax) + half;
    } else {
        t.ymin = ymin;
        t.ymax = ymax;
    }
    // The difference as a Single, as the axis takes it; limits near the top of
    // the Single range overflow it, so fall back to the double difference then.
    const float df = static_cast<float>(t.ymax) - static_cast<float>(t.ymin);
    t.d = std::isfinite(df) && df != 0.0f ? static_cast<double>(df) : t.ymax - t.ymin;
    const double width = std::fabs(t.d);
    switch (kind) {
    case VoltsAxisKind::Fixed15:
        t.n = 15.0;
        break;
    case VoltsAxisKind::Fixed10:
        t.n = 10.0;
        break;
    case VoltsAxisKind::HalfUnit:
        t.n = std::floor(2.0 * width);
        break;
    case VoltsAxisKind::Current:
        t.n = currentAxisIntervals(width);
        break;
    }
    if (!(t.n >= 1.0)) {
        t.n = 1.0; // a range below one interval still gets its two ends
    }
    t.step = widenStepByDecades(t.n, 1.0);
    t.count = tickCount(t.n, t.step);
    return t;
}

} // namespace zorva
