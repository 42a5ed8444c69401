#pragma once

// Tick rules of the plot axes as pure functions of plain values.
//
// Every rule works on a range that the plot routine hands over and gives a
// small plan: where the ticks go (in frame coordinates 0..1) and which value
// each tick carries. The plans are guarded: a limit that is not finite, an empty
// range or a range so wide that it would give thousands of ticks never makes a
// loop run away, never divides by zero and never turns a non-finite value into
// an integer. The number of tick intervals is capped at kMaxTickIntervals by
// widening the step by decades, so the ticks kept are a subset of the ticks the
// plain rule would draw.

#include <cstdint>

namespace zorva {

// Most tick intervals an axis draws (a few dozen).
inline constexpr double kMaxTickIntervals = 50.0;

// Step multiplied by 10 until range / step is at most kMaxTickIntervals.
// range and step must be finite and positive.
double widenStepByDecades(double range, double step);

// ---- x axis ---------------------------------------------------------------

// Scale factor a of an x range of width xmax - xmin (a Single difference): 10000
// below 0.02, 5000 below 0.05, 1000 below 0.1, 500 below 0.2, 200 below 0.5, 100
// below 1, 50 below 2, 20 below 5, 10 below 10, else 1; halved on a surface at
// most 499 pixels wide. A width that is not finite (only possible when a limit
// is not finite) gives 1.
double xScaleFactor(float xmin, float xmax, std::int64_t canvasWidth);

// Tick step in scaled units for n scaled units: 1, 2, 5, 10, 20, 50, 100, 200, 500.
double xTickStep(double n);

// How the labels of the x axis read.
enum class XLabelStyle {
    Plain, // (xmin' + k) / a
    NegatedLog, // -(xmin' + k) / a: the rotated Log C axis reads 0, -1, -2, ...
    Reversed, // (xmin' + n - k) / a: potentials decreasing to the right
};

// The ticks of an x axis. The ends are rounded to whole scaled units to choose
// the labels and their step, but every tick stands where its own value lies on
// the caller's range xmin..xmax, the range the plot maps its curves over: a
// titration to 20.6 mL has its label 20 at 20/20.6 of the frame, not at its
// right edge. A tick whose value lies outside xmin..xmax (21 on that axis) is
// not drawn.
struct XAxisTicks
{
    double a = 1.0; // scale factor
    double lo = 0.0; // xmin' = round(xmin * a), a whole number (0 when not finite)
    double hi = 0.0; // xmax' = round(xmax * a)
    double n = 0.0; // hi - lo, scaled units
    double step = 1.0; // scaled units between main ticks
    std::int64_t count = 0; // main ticks; 0 when the range is empty, reversed or not finite
    bool minor = false; // n < 5: a minor tick half a unit after every main tick
    // The caller's ends in scaled units, as Single products xmin * a and
    // xmax * a: whole where the range ends are whole, so such an axis puts
    // tick k exactly at k / n.
    double from = 0.0;
    double to = 0.0;

    // Scaled offset k of main tick i (0 <= i < count) from lo.
    double k(std::int64_t i) const { return static_cast<double>(i) * step; }
    double value(std::int64_t i, XLabelStyle style) const;
    // Frame coordinate (0 at the left edge, 1 at the right) of main tick i: where
    // its label's value lies on xmin..xmax (on the reversed axis, xmax at the left).
    float u(std::int64_t i, XLabelStyle style) const;
    // Value and frame coordinate of the minor tick half a unit on from main tick i.
    double minorValue(std::int64_t i, XLabelStyle style) const;
    float minorU(std::int64_t i, XLabelStyle style) const;
    // Whether a tick at frame coordinate u lies on the frame; a ten-thousandth
    // of the width either side takes in a value that rounding of the Single
    // ends puts a hair outside.
    static bool onFrame(float u) { return u >= -1.0e-4f && u <= 1.0f + 1.0e-4f; }

private:
    // Frame coordinate of scaled position p (lo + k for a main tick), reversed
    // or not.
    float place(double p, XLabelStyle style) const;
};

// The x-axis ticks of the range xmin..xmax on a surface canvasWidth pixels wide.
// Plot type code 10 (split titration layout) and 35 (Frost diagram) double the
// step. Limits whose scaled products are not finite give no ticks.
XAxisTicks xAxisTicks(float xmin, float xmax, std::int64_t canvasWidth, std::int64_t itype);

// ---- y axes ---------------------------------------------------------------

// Ticks j = 0, step, 2 step, ... while j <= top, placed at v = j / top.
struct YScaleTicks
{
    double top = 1.0; // the axis maximum (1 when the given one was unusable)
    double step = 1.0;
    std::int64_t count = 0;

    double j(std::int64_t i) const { return static_cast<double>(i) * step; }
    float v(std::int64_t i) const { return static_cast<float>(j(i) / top); }
};

// p-scale axis (pH, pM, pTitr, pAnal) from ymax at the top to 0 at the bottom:
// step 1 up to 30, 5 up to 60, 10 above. Label of tick i: ymax - j.
// A ymax that is not finite and positive is replaced by 1.
YScaleTicks pScaleTicks(float ymax);
// The p-scale label of tick i, ymax - j, as the Single the axis reads.
float pScaleLabel(const YScaleTicks &t, std::int64_t i);

// Log C axis: decades 0 at the top to -ymax at the bottom, one tick per decade.
// Label of tick i: -j. A ymax that is not finite and positive is replaced by 1.
YScaleTicks logCTicks(float ymax);

// Kind of linear axis between ymin and ymax drawn by the volts axis routine.
enum class VoltsAxisKind {
    Fixed15, // redox titrations (codes 33, 34): 15 intervals
    HalfUnit, // Frost and Pourbaix (codes 35, 39): one interval per half unit
    Current, // voltammogram current (code 36, title "i...")
    Fixed10, // other voltammetry views (code 36): 10 intervals
};

// Intervals of the current axis for a range d: whole part of d * 1e6, divided
// by 10 (whole part) while it is 26 or more; that value when above 5, twice it
// otherwise. At least 1. d must be finite.
double currentAxisIntervals(double d);

struct VoltsTicks
{
    double ymin = 0.0;
    double ymax = 1.0;
    double d = 1.0; // ymax - ymin (negative for a reversed range, never 0)
    double n = 1.0; // intervals, at least 1
    double step = 1.0; // intervals between drawn ticks (1 unless widened)
    std::int64_t count = 0;

    double k(std::int64_t i) const { return static_cast<double>(i) * step; }
    float v(std::int64_t i) const { return static_cast<float>(k(i) / n); }
    // Value at tick i rounded to 0.001: round((ymax - k d / n) * 1000) / 1000.
    double label(std::int64_t i) const;
};

// Ticks of the volts (current, concentration) axis from ymax at the top to ymin
// at the bottom. A limit that is not finite gives the range 0..1. Equal limits
// give a range of one unit centred on them (a thousandth of the value for very
// large values), since the axis needs at least one interval. A reversed range
// keeps its orientation, so the labels stay where the caller's mapping
// v = (ymax - E) / (ymax - ymin) puts those values.
VoltsTicks voltsTicks(float ymin, float ymax, VoltsAxisKind kind);

} // namespace zorva
