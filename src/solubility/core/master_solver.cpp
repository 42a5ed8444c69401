// The free master ion of a master-ion series from its charge balance.

#include "solubility/core/master_solver.h"

#include "plot/core/grid_search.h"

#include <cmath>

namespace zorva {

namespace {

int signOf(double v)
{
    return (v > 0.0) - (v < 0.0);
}

bool oppositeSigns(double a, double b)
{
    return (a < 0.0 && b > 0.0) || (a > 0.0 && b < 0.0);
}

// A scan treats a residual that is not a number as worse than any other.
double badness(double r)
{
    return std::isnan(r) ? HUGE_VAL : std::abs(r);
}

// The answer at `step`, given R there: found when inside the range with a
// root of R at it or between it and a neighbour.
MasterAnswer finish(const MasterBalance &b, MasterAnswer a, int last, double r)
{
    a.pX = static_cast<double>(a.step) / 1000.0;
    a.x = masterAt(a.step);
    a.residual = r;
    if (a.step <= 0 || a.step >= last) {
        return a; // refused at either end of the range
    }
    if (r == 0.0) {
        a.found = true;
        return a;
    }
    a.evaluations += 2;
    a.found = oppositeSigns(r, masterResidual(b, masterAt(a.step - 1)))
        || oppositeSigns(r, masterResidual(b, masterAt(a.step + 1)));
    return a;
}

MasterAnswer scanBalance(const MasterBalance &b, int last)
{
    MasterAnswer a;
    double bestR = masterResidual(b, masterAt(0));
    double best = badness(bestR);
    a.evaluations = 1;
    for (int k = 1; k <= last; ++k) {
        const double r = masterResidual(b, masterAt(k));
        ++a.evaluations;
        if (badness(r) < best) {
            best = badness(r);
            bestR = r;
            a.step = k;
        }
    }
    return finish(b, a, last, bestR);
}

} // namespace

MasterBalance masterBalance(const MasterSeries &s)
{
    MasterBalance b;
    b.zX = static_cast<double>(s.chargeX);
    bool finite = true;
    int direction = signOf(b.zX); // sign of dR/dx shared by every term so far
    bool monotone = true;
    for (const MasterRow &row : s.used()) {
        if (!row.species || row.charge == 0 || row.K == 0.0f) {
            continue; // adds nothing, whatever x^n would be
        }
        MasterRow magnitude = row;
        magnitude.K = std::abs(row.K);
        const double g = logEffectiveConstant(magnitude, s.C);
        if (g == -HUGE_VAL) {
            continue; // K* = 0
        }
        MasterBalance::Term &t = b.terms[static_cast<std::size_t>(b.count++)];
        t.sign = (row.K < 0.0f) != (row.charge < 0) ? -1.0 : 1.0;
        t.logMagnitude = g + std::log10(std::abs(static_cast<double>(row.charge)));
        t.n = static_cast<double>(row.n);
        if (!std::isfinite(t.logMagnitude) || !std::isfinite(t.n)) {
            finite = false;
        }
        // d/dx of sign·M·x^n has the sign of sign·n.
        const int d = signOf(t.sign * t.n);
        if (d != 0) {
            if (direction == 0) {
                direction = d;
            } else if (d != direction) {
                monotone = false;
            }
        }
    }
    b.monotone = finite && monotone;
    return b;
}

float masterAt(int k)
{
    if (k <= 0) {
        return 1.0f;
    }
    return static_cast<float>(std::pow(10.0, -static_cast<double>(k) / 1000.0));
}

double masterResidual(const MasterBalance &b, float x)
{
    const double xd = static_cast<double>(x);
    const double lx = std::log10(xd);
    double r = b.zX * xd;
    for (int j = 0; j < b.count; ++j) {
        const MasterBalance::Term &t = b.terms[static_cast<std::size_t>(j)];
        r += t.sign * std::pow(10.0, t.logMagnitude + t.n * lx);
    }
    return r;
}

int masterLastStep(float maxx)
{
    if (!(maxx > 0.0f)) {
        return 0;
    }
    return static_cast<int>(std::floor(static_cast<double>(maxx) * 1000.0 + 1e-9));
}

MasterAnswer scanMaster(const MasterSeries &s, float maxx)
{
    return scanBalance(masterBalance(s), masterLastStep(maxx));
}

MasterAnswer solveMaster(const MasterSeries &s, float maxx)
{
    const MasterBalance b = masterBalance(s);
    const int N = masterLastStep(maxx);
    if (!b.monotone) {
        return scanBalance(b, N);
    }
    MasterAnswer a;
    // Along the grid x falls, so R rises along it when dR/dx <= 0; otherwise
    // its negative does. The bisection wants a residual that does not fall.
    double flip = 1.0;
    const double R0 = masterResidual(b, masterAt(0));
    const double RN = masterResidual(b, masterAt(N));
    a.evaluations = 2;
    if (!std::isfinite(R0) || !std::isfinite(RN)) {
        return scanBalance(b, N);
    }
    if (RN < R0) {
        flip = -1.0;
    }
    auto r = [&](int k) {
        ++a.evaluations;
        return flip * masterResidual(b, masterAt(k));
    };
    a.step = smallestResidualStep(r, N, flip * R0, flip * RN);
    const double R = a.step == 0 ? R0 : (a.step == N ? RN : masterResidual(b, masterAt(a.step)));
    return finish(b, a, N, R);
}

} // namespace zorva
