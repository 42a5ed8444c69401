// The curves of the metal-ligand plots on plain values: fractions and log concentrations against
// pL, and pMetal titration curves.

#include "metal/core/metal_curves.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace zorva {

namespace {

// Beyond this any x lies far off the frame; the clipping needs finite values.
constexpr double kFarAway = 1e30;

// NaN needs its own branch because std::clamp would pass it through. Infinities become ±1e30,
// which still fits a Single.
float heldFinite(double x)
{
    if (std::isnan(x)) {
        return static_cast<float>(kFarAway);
    }
    return static_cast<float>(std::clamp(x, -kFarAway, kFarAway));
}

} // namespace

void fillDeltaGrid(const MetalLigandSeries &s, int n, float maxpL, DeltaGrid &out)
{
    // The last index is itself a grid point, hence one more element than its value.
    const int last = gridLast(maxpL, n);
    const auto count = toIndex(last + 1);
    const std::span<const double> K = s.constants();
    out.n = n;
    out.nK = static_cast<int>(K.size());
    out.pL.resize(count);
    out.L.resize(count);
    out.d.resize(count);
    out.F0.resize(count);
    out.nbar.resize(count);
    for (int m = 0; m <= last; ++m) {
        const float L = gridH(m, n);
        std::array<double, kMaxSpecies> &d = out.d[toIndex(m)];
        // A reused grid keeps its old elements through resize(), so fractions of an earlier series
        // with more species could remain above nK without this.
        d.fill(0.0);
        const DeltaResult r
            = deltaFractions(L, K, s.F0prime, s.chargeM, s.chargeL, s.coefficients(), d);
        // The same sum as meanLigandNumber(), taken from the fractions at hand so that they are
        // not computed a second time.
        double nbar = 0.0;
        for (std::size_t j = 1; j <= K.size(); ++j) {
            nbar += static_cast<double>(j) * d[j];
        }
        out.pL[toIndex(m)] = static_cast<float>(m) / static_cast<float>(n);
        out.L[toIndex(m)] = L;
        out.F0[toIndex(m)] = r.F0;
        out.nbar[toIndex(m)] = nbar;
    }
}

void deltaCurve(const DeltaGrid &g, int j, Curve &out)
{
    out.clear();
    // Species beyond nK do not exist in this series; the curve stays empty instead of drawing a
    // line at zero.
    if (j < 0 || j > g.nK) {
        return;
    }
    for (int m = 0; m < g.size(); ++m) {
        out.push_back({g.pL[toIndex(m)], static_cast<float>(g.d[toIndex(m)][toIndex(j)])});
    }
}

void metalLogConcentrationCurve(const DeltaGrid &g, int j, float CM, Curve &out)
{
    out.clear();
    if (j < 0 || j > g.nK) {
        return;
    }
    for (int m = 0; m < g.size(); ++m) {
        const double c = static_cast<double>(CM) * g.d[toIndex(m)][toIndex(j)];
        out.push_back({g.pL[toIndex(m)], singleLog10(c)});
    }
}

void otherLigandCurve(const DeltaGrid &g, double F0prime, Curve &out)
{
    out.clear();
    // Written as a negation so that a NaN F0prime also leaves the curve empty.
    if (!(F0prime > 1.0)) {
        return;
    }
    for (int m = 0; m < g.size(); ++m) {
        // F0prime - 1 is the other ligand's part of the formation function: with F0prime 3 and F0
        // 5, it holds 2/5 = 0.4 of the metal.
        out.push_back({g.pL[toIndex(m)], static_cast<float>((F0prime - 1.0) / g.F0[toIndex(m)])});
    }
}

void otherLigandLogCurve(const DeltaGrid &g, double F0prime, float CM, Curve &out)
{
    out.clear();
    if (!(F0prime > 1.0)) {
        return;
    }
    for (int m = 0; m < g.size(); ++m) {
        const double c = static_cast<double>(CM) * (F0prime - 1.0) / g.F0[toIndex(m)];
        out.push_back({g.pL[toIndex(m)], singleLog10(c)});
    }
}

bool ligandTitratable(const MetalLigandSeries &s)
{
    return s.CM > 0.0f && s.CL > 0.0f;
}

float ligandTitrationExtent(const MetalLigandSeries &s, bool mLmode)
{
    // One equivalent more than the number of steps, so the axis runs past the last one: nK 4 gives
    // 5.
    const auto equivalents = static_cast<double>(std::clamp(s.nK, 0, kMaxSteps) + 1);
    if (!mLmode) {
        return static_cast<float>(equivalents);
    }
    if (!(s.CL > 0.0f)) {
        return 0.0f;
    }
    // With 5 equivalents, mL 50, CM 0.01 and CL 0.1 this is 5·50·0.01/0.1 = 25 mL.
    const double v = equivalents * static_cast<double>(s.mL) * static_cast<double>(s.CM)
        / static_cast<double>(s.CL);
    // A volume beyond the single range is asked for by no series: the axis
    // keeps the other series' range (as the acid-base and precipitation
    // titrations do) rather than run to the largest single.
    return std::isfinite(v) && v <= static_cast<double>(std::numeric_limits<float>::max())
        ? static_cast<float>(v)
        : 0.0f;
}

double ligandTitratedFraction(const MetalLigandSeries &s, float L, double nbar)
{
    const auto CM = static_cast<double>(s.CM);
    const auto CL = static_cast<double>(s.CL);
    const double free = static_cast<double>(L) / static_cast<double>(s.aN);
    // With CM 0.01, CL 0.1, free ligand 0.001 and nbar 1 this is (0.1 + 1)/(1 - 0.01), about 1.11.
    // The denominator reaches zero when the free ligand equals CL.
    return (free / CM + nbar) / (1.0 - free / CL);
}

double dilutedFreeMetal(const MetalLigandSeries &s, double d0, double phi)
{
    const auto CM = static_cast<double>(s.CM);
    const auto CL = static_cast<double>(s.CL);
    // At phi 1 with CM 0.01 and CL 0.1 the total metal falls from 0.01 to 0.001/0.11, about
    // 0.0091, and d0 is the free share of that.
    return d0 * CM * CL / (CL + CM * phi);
}

XY ligandTitrationPoint(const MetalLigandSeries &s, float L, double d0, double nbar, bool mLmode)
{
    const double phi = ligandTitratedFraction(s, L, nbar);
    const float pM = -singleLog10(dilutedFreeMetal(s, d0, phi));
    double x = phi;
    if (mLmode) {
        // Only x changes with the mode; pM above is already formed from phi.
        x = static_cast<double>(s.mL) * phi * static_cast<double>(s.CM) / static_cast<double>(s.CL);
    }
    return {heldFinite(x), pM};
}

void ligandTitrationPoints(const MetalLigandSeries &s, int n, float maxpL, bool mLmode, Curve &out)
{
    out.clear();
    const int last = gridLast(maxpL, n);
    const std::span<const double> K = s.constants();
    std::array<double, kMaxSpecies> d {};
    for (int i = 0; i <= last; ++i) {
        const float L = gridH(i, n);
        d.fill(0.0);
        deltaFractions(L, K, s.F0prime, s.chargeM, s.chargeL, s.coefficients(), d);
        double nbar = 0.0;
        for (std::size_t j = 1; j <= K.size(); ++j) {
            nbar += static_cast<double>(j) * d[j];
        }
        out.push_back(ligandTitrationPoint(s, L, d[0], nbar, mLmode));
    }
}

double ligandTitrationEndMetal(const MetalLigandSeries &s, float phiEnd)
{
    // Both concentrations are divisors below, so they must be positive before going on.
    if (!ligandTitratable(s)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const auto phi = static_cast<double>(phiEnd);
    // This is the fraction titrated solved for L with nbar 0: phi 2, aN 1, CL 0.1 and CM 0.01 give
    // 2/(20 + 100), about 0.017.
    const double estimate = phi * static_cast<double>(s.aN)
        / (phi / static_cast<double>(s.CL) + 1.0 / static_cast<double>(s.CM));
    const float L = static_cast<float>(estimate);
    const std::span<const double> K = s.constants();
    std::array<double, kMaxSpecies> d {};
    deltaFractions(L, K, s.F0prime, s.chargeM, s.chargeL, s.coefficients(), d);
    double nbar = 0.0;
    for (std::size_t j = 1; j <= K.size(); ++j) {
        nbar += static_cast<double>(j) * d[j];
    }
    // The fraction is computed again at this L with the bound ligand included, so for a positive
    // phiEnd it comes out above phiEnd whenever nbar is above 0.
    return dilutedFreeMetal(s, d[0], ligandTitratedFraction(s, L, nbar));
}

float titrationPMRange(float maxy, double M)
{
    const float logM = singleLog10(M);
    // A NaN, as ligandTitrationEndMetal() returns for a series that cannot be titrated, leaves the
    // range as it was.
    if (!std::isfinite(logM) || !(logM < 0.0f)) {
        return maxy;
    }
    // The range moves in steps of 5: pM 9 gives 11/5, rounded to 2, so 10; pM 11 gives 13/5,
    // rounded to 3, so 15. The maximum below keeps a wider maxy from shrinking.
    const double top = 5.0 * std::round((-static_cast<double>(logM) + 2.0) / 5.0);
    return std::max(maxy, clampToSingle(top));
}

} // namespace zorva
