// Reduction sets on plain values and their curves: fractions and log concentrations against E, the
// Frost diagram.

#include "redox/core/redox_curves.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace zorva {

namespace {

// Potentials beyond this (volts) are held here for the plot range, and Frost
// values and oxidation states likewise, so an absurd entry gives a bounded
// frame instead of an endless grid.
constexpr double kPotentialLimit = 100.0;
constexpr double kFrostLimit = 1000.0;

double held(double v, double limit)
{
    return std::isfinite(v) ? std::clamp(v, -limit, limit) : 0.0;
}

int cutRows(int nK)
{
    return std::clamp(nK, 0, kMaxHalfReactions);
}

// Dissolved fractions of s at E into p (zeros past the dissolved species).
void dissolvedFractions(const RedoxSeries &s, float E, std::array<double, kMaxRedoxSpecies> &p)
{
    p.fill(0.0);
    const int species = s.dissolvedCount();
    if (species > 0) {
        redoxFractions(E, s.pH, s.dissolvedRows(),
                       std::span(p.data(), static_cast<std::size_t>(species)));
    }
}

// Whether the solid of s can limit the dissolved total: a solid species 1
// with a half reaction of nonzero electrons and a positive total.
bool solidCanLimit(const RedoxSeries &s)
{
    return s.solid && cutRows(s.nK) >= 1 && s.rows[0].n != 0.0f && s.C > 0.0f;
}

// log10(S/p(0)) - log10 C, with logp0 = log10 p(0) and logC = log10 C:
// negative where the solid is present. NaN when it is not defined.
double solidMargin(const RedoxSeries &s, float E, double logp0, double logC)
{
    const double logS = nernstExponent(s.rows[0], E, s.pH);
    return logS - logp0 - logC;
}

double solidMargin(const RedoxSeries &s, float E, double p0)
{
    return solidMargin(s, E, std::log10(p0), std::log10(static_cast<double>(s.C)));
}

// log10 of the dissolved fractions of s at E into logp: the Nernst
// exponents summed from the lowest species, less the largest and the log of
// the sum of the powers. Terms more than 20 decades below the largest add
// nothing a double holds to that sum and are left out of it.
void logFractions(const RedoxSeries &s, float E, std::array<double, kMaxRedoxSpecies> &logp)
{
    const auto species = static_cast<std::size_t>(s.dissolvedCount());
    const std::span<const HalfReaction> rows = s.dissolvedRows();
    logp[0] = 0.0;
    double top = 0.0;
    for (std::size_t i = 1; i < species; ++i) {
        logp[i] = logp[i - 1] + nernstExponent(rows[i - 1], E, s.pH);
        top = logp[i] <= top ? top : logp[i]; // NaN carries on
    }
    double sum = 0.0;
    for (std::size_t i = 0; i < species; ++i) {
        const double x = logp[i] - top;
        if (!(x < -20.0)) {
            sum += std::pow(10.0, x);
        }
    }
    const double shift = top + std::log10(sum);
    for (std::size_t i = 0; i < species; ++i) {
        logp[i] -= shift;
    }
}

// The dissolved total in log10 (logDissolvedTotal) from log p(0) and log C.
double logTotal(const RedoxSeries &s, float E, double logp0, double logC)
{
    if (!solidCanLimit(s)) {
        return logC;
    }
    const double margin = solidMargin(s, E, logp0, logC);
    return margin < 0.0 ? logC + margin : logC;
}

} // namespace

std::span<const HalfReaction> RedoxSeries::halfReactions() const
{
    return {rows.data(), static_cast<std::size_t>(cutRows(nK))};
}

std::span<const HalfReaction> RedoxSeries::dissolvedRows() const
{
    const int n = cutRows(nK);
    if (solid) {
        return n < 1
            ? std::span<const HalfReaction>(rows.data(), 0)
            : std::span<const HalfReaction>(rows.data() + 1, static_cast<std::size_t>(n - 1));
    }
    return {rows.data(), static_cast<std::size_t>(n)};
}

int RedoxSeries::dissolvedCount() const
{
    return cutRows(nK) + 1 - (solid ? 1 : 0);
}

// ---- Potential range and grid ---------------------------------------------------

PotentialRange potentialRange(std::span<const RedoxSeries> series)
{
    double lo = 0.0;
    double hi = 0.0;
    for (const RedoxSeries &s : series) {
        const auto widen = [&](double E0) {
            hi = std::max(hi, std::ceil(E0 + 0.5));
            lo = std::min(lo, std::floor(E0 - 0.5));
        };
        if (cutRows(s.nK) == 0) {
            widen(0.0);
        }
        for (const HalfReaction &r : s.halfReactions()) {
            widen(held(static_cast<double>(r.E0), kPotentialLimit));
        }
    }
    return {static_cast<float>(lo), static_cast<float>(hi)};
}

int redoxGridDensity(std::int64_t ires)
{
    return 100 * static_cast<int>(std::clamp<std::int64_t>(ires, 0, 4)) + 100;
}

float PotentialGrid::E(int g) const
{
    if (g >= count - 1) {
        return maxx;
    }
    return static_cast<float>(static_cast<double>(minx) + g * step);
}

PotentialGrid potentialGrid(const PotentialRange &r, int N)
{
    PotentialGrid grid;
    grid.minx = r.minx;
    grid.maxx = r.maxx;
    const double range = static_cast<double>(r.maxx) - static_cast<double>(r.minx);
    const double n = std::max(N, 1);
    if (!(range > 0.0) || !std::isfinite(range)) {
        grid.step = 1.0 / n;
        grid.maxx = r.minx;
        grid.count = 1;
        return grid;
    }
    const double steps = std::min(std::round(range * n), static_cast<double>(kMaxRedoxGridSteps));
    grid.count = static_cast<int>(std::max(steps, 1.0)) + 1;
    grid.step = range / (grid.count - 1);
    return grid;
}

// ---- Fractions and log concentrations against E -----------------------------------

void fillRedoxGrid(const RedoxSeries &s, const PotentialGrid &grid, GridValues values,
                   RedoxGrid &out)
{
    out.species = std::max(s.dissolvedCount(), 0);
    const auto n = static_cast<std::size_t>(std::max(grid.count, 0));
    const bool logs = values == GridValues::Logs;
    out.E.resize(n);
    out.p.resize(logs ? 0 : n);
    out.logp.resize(logs ? n : 0);
    out.margin.resize(logs ? n : 0);
    const bool limited = solidCanLimit(s) && out.species > 0;
    const double logC = std::log10(static_cast<double>(s.C));
    for (std::size_t g = 0; g < n; ++g) {
        out.E[g] = grid.E(static_cast<int>(g));
        if (!logs) {
            dissolvedFractions(s, out.E[g], out.p[g]);
            continue;
        }
        out.logp[g].fill(0.0);
        if (out.species > 0) {
            logFractions(s, out.E[g], out.logp[g]);
        }
        out.margin[g] = limited ? solidMargin(s, out.E[g], out.logp[g][0], logC)
                                : std::numeric_limits<double>::quiet_NaN();
    }
}

void fractionCurve(const RedoxGrid &g, int k, Curve &out)
{
    out.clear();
    if (k < 0 || k >= g.species || g.p.size() != g.E.size()) {
        return;
    }
    const auto kk = static_cast<std::size_t>(k);
    for (int i = 0; i < g.size(); ++i) {
        const auto ii = static_cast<std::size_t>(i);
        const double v = g.p[ii][kk];
        out.push_back(std::isfinite(v) ? XY {g.E[ii], static_cast<float>(v)} : kBreak);
    }
}

double logDissolvedTotal(const RedoxSeries &s, float E,
                         const std::array<double, kMaxRedoxSpecies> &p)
{
    if (!(s.C > 0.0f)) {
        return -std::numeric_limits<double>::infinity();
    }
    // S/p(0) < C: the solid holds the dissolved total below C.
    return logTotal(s, E, std::log10(p[0]), std::log10(static_cast<double>(s.C)));
}

bool solidPresent(const RedoxSeries &s, float E, const std::array<double, kMaxRedoxSpecies> &p)
{
    return solidCanLimit(s) && solidMargin(s, E, p[0]) < 0.0;
}

void logConcentrationCurve(const RedoxSeries &s, const RedoxGrid &g, int k, float maxy, Curve &out)
{
    out.clear();
    if (k < 0 || k >= g.species) {
        return;
    }
    if (!(s.C > 0.0f) || g.margin.size() != g.E.size()) {
        out.assign(static_cast<std::size_t>(g.size()), kBreak);
        return;
    }
    const auto kk = static_cast<std::size_t>(k);
    const auto floor = -maxy;
    const double logC = std::log10(static_cast<double>(s.C));
    XY prev = kBreak;
    bool prevInside = false;
    for (int i = 0; i < g.size(); ++i) {
        const auto ii = static_cast<std::size_t>(i);
        // S/p(0) < C: the solid holds the dissolved total below C.
        const double margin = g.margin[ii];
        const double v = (margin < 0.0 ? logC + margin : logC) + g.logp[ii][kk];
        // -inf (a zero concentration) lies below the edge; NaN and +inf break.
        const XY p = std::isnan(v) || v == std::numeric_limits<double>::infinity()
            ? kBreak
            : XY {g.E[ii], static_cast<float>(v)};
        // Not tested against the top: the frame's clip takes care of that.
        const bool inside = !isBreak(p) && p.y >= floor;
        const bool crosses = inside != prevInside && !isBreak(p) && !isBreak(prev);
        if (inside) {
            if (crosses) {
                out.push_back(edgeCrossing(prev, p, floor)); // coming up through the edge
            }
            out.push_back(p);
        } else if (crosses) {
            out.push_back(edgeCrossing(prev, p, floor)); // leaving through the edge
            out.push_back(kBreak);
        } else {
            out.push_back(kBreak);
        }
        prev = p;
        prevInside = inside;
    }
}

void solidLine(const RedoxSeries &s, const RedoxGrid &g, Curve &out)
{
    out.clear();
    if (!solidCanLimit(s) || g.species < 1 || g.margin.size() != g.E.size()) {
        return;
    }
    double before = std::numeric_limits<double>::quiet_NaN();
    for (int i = 0; i < g.size(); ++i) {
        const auto ii = static_cast<std::size_t>(i);
        const double d = g.margin[ii];
        const bool was = before < 0.0;
        const bool is = d < 0.0;
        if (i > 0 && was != is && std::isfinite(before) && std::isfinite(d)) {
            // The margin runs nearly straight between neighbouring points.
            const double t = before / (before - d);
            const double E0 = static_cast<double>(g.E[ii - 1]);
            const auto Ec = static_cast<float>(E0 + t * (static_cast<double>(g.E[ii]) - E0));
            out.push_back({Ec, 0.0f});
            if (was) {
                out.push_back(kBreak);
            }
        } else if (was && !is) {
            out.push_back(kBreak);
        }
        if (is) {
            out.push_back({g.E[ii], 0.0f});
        }
        before = d;
    }
}

void dropFlatRuns(const Curve &in, float tolerance, Curve &out)
{
    out.clear();
    std::size_t first = 0; // first point of the current run
    for (std::size_t i = 0; i < in.size(); ++i) {
        const XY &p = in[i];
        if (isBreak(p)) {
            if (i > first) {
                out.push_back(in[i - 1]); // end of the run before the break
            }
            out.push_back(p);
            first = i + 1;
            continue;
        }
        if (i == first) {
            out.push_back(p);
            continue;
        }
        if (!(std::fabs(p.y - in[first].y) <= tolerance)) {
            // p leaves the run: its last point ends it, p starts the next.
            if (i - 1 > first) {
                out.push_back(in[i - 1]);
            }
            out.push_back(p);
            first = i;
        }
    }
    if (!in.empty() && in.size() - 1 > first && !isBreak(in.back())) {
        out.push_back(in.back());
    }
}

// ---- Frost diagram -------------------------------------------------------------------

void frostPoints(const RedoxSeries &s, FrostPoints &out)
{
    out.points.fill({});
    double state = 0.0;
    double nE = 0.0;
    const std::span<const HalfReaction> rows = s.halfReactions();
    for (std::size_t m = 0; m < rows.size(); ++m) {
        const HalfReaction &r = rows[m];
        const auto n = static_cast<double>(r.n);
        state += n;
        nE += n * static_cast<double>(r.E0)
            - kNernstSlope * static_cast<double>(r.h) * static_cast<double>(s.pH);
        out.points[m + 1] = {static_cast<float>(state), static_cast<float>(nE)};
    }
    out.count = static_cast<int>(rows.size()) + 1;
}

FrostRange frostRange(std::span<const RedoxSeries> series)
{
    FrostRange r;
    FrostPoints points;
    for (const RedoxSeries &s : series) {
        frostPoints(s, points);
        double lowest = 0.0;
        double highest = 0.0;
        double total = 0.0;
        for (int m = 1; m < points.count; ++m) {
            const XY &p = points.points[static_cast<std::size_t>(m)];
            const double nE = held(static_cast<double>(p.y), kFrostLimit);
            lowest = std::min(lowest, nE);
            highest = std::max(highest, nE);
            total = held(static_cast<double>(p.x), kFrostLimit);
        }
        if (lowest != 0.0) {
            lowest = std::floor(lowest - 0.4);
        }
        if (highest != 0.0) {
            highest = std::ceil(highest + 0.4);
        }
        r.miny = std::min(r.miny, static_cast<float>(lowest));
        r.maxy = std::max(r.maxy, static_cast<float>(highest));
        r.maxx = std::max(r.maxx, static_cast<float>(total));
    }
    if (r.maxy == r.miny) {
        r.maxy = 1.5f;
        r.miny = -1.5f;
    }
    if (r.maxx == r.minx) {
        r.maxx = 4.0f;
        r.minx = 0.0f;
    }
    return r;
}

// ---- Fractions at one chosen potential --------------------------------------------

void redoxTable(const RedoxSeries &s, float E, RedoxTable &out)
{
    out.fraction.fill(std::nullopt);
    out.count = cutRows(s.nK) + 1;
    out.solidRow = s.solid;
    std::array<double, kMaxRedoxSpecies> p {};
    dissolvedFractions(s, E, p);
    const int first = s.solid ? 1 : 0;
    for (int i = 0; i < s.dissolvedCount(); ++i) {
        const double v = p[static_cast<std::size_t>(i)];
        if (std::isfinite(v)) {
            out.fraction[static_cast<std::size_t>(i + first)] = v;
        }
    }
}

} // namespace zorva
