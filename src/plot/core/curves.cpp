// Curves as point lists and the grid they are computed on, and the titration clip.

#include "plot/core/curves.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace zorva {

bool isBreak(const XY &p)
{
    return std::isnan(p.x) || std::isnan(p.y);
}

// ---- Grid -------------------------------------------------------------------------------

int gridDensity(std::int64_t ires)
{
    return 4 * static_cast<int>(std::clamp<std::int64_t>(ires, 0, 4)) + 4;
}

namespace {

float computedGridH(int m, int n)
{
    if (m == 0) {
        return 1.0f;
    }
    return static_cast<float>(std::pow(10.0, -static_cast<double>(m) / static_cast<double>(n)));
}

// [H+] or [L] of every grid point over p 0..40 (pH 0..14, pL of the metal
// titrations 0..40) at each density of the resolution preference (n = 4, 8,
// 12, 16, 20), worked out once: every curve of every series of a paint walks
// the same grid.
constexpr int kDensities = 5;
constexpr int kTableRange = 40;
constexpr int kMostPoints = kTableRange * 20 + 1;
using GridTable = std::array<std::array<float, kMostPoints>, kDensities>;

const GridTable &gridTable()
{
    static const GridTable table = [] {
        GridTable t {};
        for (int k = 0; k < kDensities; ++k) {
            const int n = 4 * k + 4;
            for (int m = 0; m <= kTableRange * n; ++m) {
                t[toIndex(k)][toIndex(m)] = computedGridH(m, n);
            }
        }
        return t;
    }();
    return table;
}

} // namespace

float gridH(int m, int n)
{
    if (n % 4 == 0 && n >= 4 && n <= 20 && m >= 0 && m <= kTableRange * n) {
        return gridTable()[toIndex(n / 4 - 1)][toIndex(m)];
    }
    return computedGridH(m, n);
}

int gridLast(float range, int n)
{
    if (!(range > 0.0f) || n <= 0) {
        return 0;
    }
    // m <= range·n, with the product in single precision as the loops compare it.
    const float top = range * static_cast<float>(n);
    int m = static_cast<int>(std::floor(top));
    while (static_cast<float>(m + 1) <= top) {
        ++m;
    }
    return m;
}

XY edgeCrossing(const XY &prev, const XY &p, float floor)
{
    if (std::isinf(prev.y)) {
        return {p.x, floor};
    }
    if (std::isinf(p.y)) {
        return {prev.x, floor};
    }
    return {prev.x + (p.x - prev.x) * (floor - prev.y) / (p.y - prev.y), floor};
}

void cutCurveBelow(const Curve &in, float floor, Curve &out)
{
    out.clear();
    XY prev = kBreak;
    bool prevInside = false;
    for (const XY &p : in) {
        // NaN is never inside and never crosses.
        const bool inside = !isBreak(p) && p.y >= floor;
        const bool crosses = inside != prevInside && !isBreak(p) && !isBreak(prev);
        if (inside) {
            if (crosses) {
                out.push_back(edgeCrossing(prev, p, floor)); // coming up through the edge
            }
            out.push_back(p);
        } else if (prevInside) {
            if (crosses) {
                out.push_back(edgeCrossing(prev, p, floor)); // leaving through the edge
            }
            out.push_back(kBreak);
        }
        prev = p;
        prevInside = inside;
    }
}

// ---- Titrations ----------------------------------------------------------------

void clipTitration(const Curve &points, float maxx, std::vector<TitrationSegment> &out)
{
    out.clear();
    float px = 0.0f;
    float ppH = 0.0f;
    bool pen = true; // the pen starts at (0, pH 0)
    for (int l = 0; l < static_cast<int>(points.size()); ++l) {
        const XY &p = points[toIndex(l)];
        if (isBreak(p)) {
            pen = false;
            continue;
        }
        float x = p.x;
        float pH = p.y;
        const bool prevInside = pen && px > 0.0f && px < maxx;
        const bool inside = x > 0.0f && x < maxx;
        if (pen && (prevInside || inside)) {
            // The cut point is placed by its fraction t along the segment
            // (0..1, as the edge lies between the ends), never by the slope
            // dpH/dx: on a tiny volume axis (mL of 1e-44) dx is a denormal and
            // the slope overflows to an infinite pH at the edge.
            const float dx = x - px;
            const float dpH = pH - ppH;
            float t0 = 0.0f;
            float t1 = 1.0f;
            if (px < 0.0f && x < maxx) {
                t0 = (0.0f - px) / dx;
                ppH += t0 * dpH;
                px = 0.0f;
            } else if (px > 0.0f && x > maxx) {
                t1 = (maxx - px) / dx;
                pH = ppH + t1 * dpH;
                x = maxx;
            } else if (x < 0.0f && px < maxx) {
                // The end is moved to x = 0 (the curve runs back out to the
                // left).
                t1 = (0.0f - px) / dx;
                pH = ppH + t1 * dpH;
                x = 0.0f;
            } else if (x > 0.0f && px > maxx) {
                t0 = (maxx - px) / dx;
                ppH += t0 * dpH;
                px = maxx;
            }
            out.push_back({px, ppH, x, pH, l, t0, t1});
        }
        px = x;
        ppH = pH;
        pen = true;
    }
}

} // namespace zorva
