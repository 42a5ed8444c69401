// The free ligand of a metal-ligand solution from its ligand mass balance.

#include "metal/core/ligand_solver.h"

#include "plot/core/grid_search.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace zorva {

namespace {

// Turns the range into the index of its last grid point, at 1000 points per pL unit: maxx 10 gives
// 10000.
int lastStep(float maxx)
{
    // The negated test also catches NaN. With last 0 the grid is the single point j = 0, and
    // finish() can then never report found.
    if (!(maxx > 0.0f)) {
        return 0;
    }
    // j <= 1000·maxx with the product in double: maxx is 10, 15, 20, ... .
    return static_cast<int>(std::floor(static_cast<double>(maxx) * 1000.0 + 1e-9));
}

// A best point on either end is not accepted, since the true minimum may lie outside the range:
// with last 10000, steps 0 and 10000 both give found = false.
LigandAnswer finish(LigandAnswer a, int last)
{
    a.found = a.step > 0 && a.step < last;
    a.pL = static_cast<double>(a.step) / 1000.0;
    a.L = ligandAt(a.step);
    return a;
}

// Inputs for which r need not be monotonic or finite along the grid.
bool needsScan(const MetalLigandSeries &s)
{
    // The negated comparisons are true for NaN as well. The sign of CL is not tested because CL
    // only shifts r by a constant.
    if (!(s.CM >= 0.0f) || !std::isfinite(s.CM) || !std::isfinite(s.CL) || !(s.aN > 0.0f)
        || !std::isfinite(s.aN) || !(s.F0prime >= 0.0) || !std::isfinite(s.F0prime)) {
        return true;
    }
    for (const double K : s.constants()) {
        if (!(K >= 0.0) || !std::isfinite(K)) {
            return true;
        }
    }
    return false;
}

} // namespace

float ligandAt(int j)
{
    if (j <= 0) {
        return 1.0f;
    }
    return static_cast<float>(std::pow(10.0, -static_cast<double>(j) / 1000.0));
}

double meanLigandNumber(const MetalLigandSeries &s, float L)
{
    std::array<double, kMaxSteps + 1> d {};
    const std::span<const double> K = s.constants();
    deltaFractions(L, K, s.F0prime, s.chargeM, s.chargeL, s.coefficients(), d);
    double nbar = 0.0;
    for (std::size_t j = 1; j <= K.size(); ++j) {
        nbar += static_cast<double>(j) * d[j];
    }
    return nbar;
}

double ligandResidual(const MetalLigandSeries &s, int j)
{
    // Both terms use the same rounded Single, so bound and free ligand belong to one
    // concentration.
    const float L = ligandAt(j);
    return static_cast<double>(s.CL) - static_cast<double>(s.CM) * meanLigandNumber(s, L)
        - static_cast<double>(L) / static_cast<double>(s.aN);
}

LigandAnswer scanLigand(const MetalLigandSeries &s, float maxx)
{
    const int last = lastStep(maxx);
    LigandAnswer a;
    double best = std::abs(ligandResidual(s, 0));
    a.evaluations = 1;
    for (int j = 1; j <= last; ++j) {
        const double r = std::abs(ligandResidual(s, j));
        ++a.evaluations;
        // The strict comparison keeps the earlier step, the lower pL, on equal residuals.
        if (r < best) {
            best = r;
            a.step = j;
        }
    }
    return finish(a, last);
}

LigandAnswer solveLigand(const MetalLigandSeries &s, float maxx)
{
    if (needsScan(s)) {
        return scanLigand(s, maxx);
    }
    const int N = lastStep(maxx);
    LigandAnswer a;
    const double r0 = ligandResidual(s, 0);
    const double rN = ligandResidual(s, N);
    a.evaluations = 2;
    // The scan starts an answer of its own, so the two evaluations made here are not in its count.
    if (!std::isfinite(r0) || !std::isfinite(rN)) {
        return scanLigand(s, maxx);
    }
    // Counts the residuals the search asks for, on top of the two ends.
    auto r = [&](int j) {
        ++a.evaluations;
        return ligandResidual(s, j);
    };
    a.step = smallestResidualStep(r, N, r0, rN);
    return finish(a, N);
}

} // namespace zorva
