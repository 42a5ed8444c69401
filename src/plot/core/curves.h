#pragma once

// Curves of the plots as lists of points, and the grid they are computed on.
//
// A curve is a list of points in plot units. Consecutive points are joined by
// straight segments; a break point (both coordinates NaN) lifts the pen. The
// output containers are cleared and refilled: once their capacity is reached
// no further allocation takes place, so a plot can reuse them for every
// series of every paint.
//
// Grid: n points per unit of the p scale (pH, pL; n = 4·ires + 4); point m
// stands for p = m/n and the concentration 10^(-m/n) in single precision,
// exactly 1 at m = 0.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace zorva {

struct XY
{
    float x = 0.0f;
    float y = 0.0f;
};
using Curve = std::vector<XY>;
inline constexpr XY kBreak {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::quiet_NaN()};
bool isBreak(const XY &p);

// An index of the curve and fraction arrays from the int counters of the
// loops over grid points and species.
inline std::size_t toIndex(int i)
{
    return static_cast<std::size_t>(i);
}

struct Segment
{
    XY a;
    XY b;
};

// ---- Grid ---------------------------------------------------------------------

// Grid points per unit for the resolution preference 0..4 (cut to that range).
int gridDensity(std::int64_t ires);
// Concentration of grid point m ([H+], [L]): 10^(-m/n) as a Single, exactly 1 at m = 0.
float gridH(int m, int n);
// Last grid point m with m <= range·n (range >= 0).
int gridLast(float range, int n);

// Curve in cut where it falls below floor (the bottom edge of a Log C frame):
// a segment with one end below ends where it crosses y = floor (an end at
// -inf, a zero concentration, meets it right below the other end), points
// below are left out and the pen is lifted there. NaN points are breaks.
void cutCurveBelow(const Curve &in, float floor, Curve &out);
// Where the segment prev-p meets the bottom edge y = floor; an end at -inf
// (a zero concentration) meets it right below the other end.
XY edgeCrossing(const XY &prev, const XY &p, float floor);

// ---- Titrations ----------------------------------------------------------------

// One drawn segment of a titration, clipped to 0 <= x <= maxx; index is the
// grid point of its end (its start belongs to grid point index - 1, or to the
// pen's start at (0, pH 0) when index = 0). t0 and t1 tell where the clipped
// ends lie along the unclipped segment (0 at its start, 1 at its end), so that
// values kept per grid point (species fractions) can be taken at the ends.
struct TitrationSegment
{
    float x0 = 0.0f;
    float pH0 = 0.0f;
    float x1 = 0.0f;
    float pH1 = 0.0f;
    int index = 0;
    float t0 = 0.0f;
    float t1 = 1.0f;
};

// Segments of a titration curve whose points are given, starting from the pen
// at (0, 0): a segment is kept when one of its ends lies strictly inside
// 0 < x < maxx, and its outer end is moved along it to the edge it crosses.
void clipTitration(const Curve &points, float maxx, std::vector<TitrationSegment> &out);

} // namespace zorva
