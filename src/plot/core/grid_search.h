#pragma once

// The smallest |r| over the grid points 0..N of a residual r that does not
// decrease along the grid (the charge balance of the hydrogen-ion solve, the
// ligand balance of the free-ligand solve), found by bisection in a few dozen
// evaluations. It gives the point a scan of every grid point would keep: the
// smallest |r|, the lower point on equal residuals.

#include <cmath>

namespace zorva {

// r(j) is called for points other than 0 and N; r0 = r(0) and rN = r(N) are
// given, finite.
template<class Residual> int smallestResidualStep(Residual r, int N, double r0, double rN)
{
    // First grid point in [lo + 1, hi] whose residual is at least v, given
    // r(lo) < v <= r(hi).
    auto firstAtLeast = [&](double v, int lo, int hi) {
        while (hi - lo > 1) {
            const int mid = lo + (hi - lo) / 2;
            if (r(mid) >= v) {
                hi = mid;
            } else {
                lo = mid;
            }
        }
        return hi;
    };
    // The scan keeps the first of equal residuals: the start of the run of
    // points that all hold the value found at j.
    auto startOfRun = [&](int j, double value) {
        if (j == 0 || r(j - 1) < value) {
            return j;
        }
        return r0 >= value ? 0 : firstAtLeast(value, 0, j - 1);
    };

    if (r0 >= 0.0 || N == 0) {
        return 0; // every later residual is at least as large
    }
    if (rN < 0.0) {
        return startOfRun(N, rN); // |r| falls all the way to the end
    }
    // r(0) < 0 <= r(N): the sign changes between lo and hi.
    int lo = 0;
    int hi = N;
    double rlo = r0;
    double rhi = rN;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        const double rm = r(mid);
        if (rm >= 0.0) {
            hi = mid;
            rhi = rm;
        } else {
            lo = mid;
            rlo = rm;
        }
    }
    return std::abs(rhi) < std::abs(rlo) ? hi : startOfRun(lo, rlo);
}

} // namespace zorva
