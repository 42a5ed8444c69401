// The curves of the master-ion plots and the rows of its species table, on plain values.

#include "solubility/core/master_curves.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zorva {

namespace {

// Turns a MasterSeries into plottable points and table values along three paths. For distribution
// curves, fillMasterGrid computes the shares of all rows at once and masterShareCurve then
// extracts one row, so the grid must be filled first. The straight lines all go through cutLine,
// which clips them to the frame. The table evaluates the same effective constants at a single pX,
// and NaN or an empty result marks what cannot be shown.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

XY point(double x, double y)
{
    return XY {static_cast<float>(x), static_cast<float>(y)};
}

// The part of the line y = g - n·p over 0 <= p <= maxp that lies within
// -maxy <= y <= 0, as two points; empty when none does.
void cutLine(double g, double n, double maxp, double maxy, Curve &out)
{
    out.clear();
    // The negated comparisons also reject a NaN limit, and a finite g here is what turns away rows
    // whose constant has no logarithm.
    if (!std::isfinite(g) || !std::isfinite(n) || !(maxp >= 0.0) || !(maxy >= 0.0)) {
        return;
    }
    double lo = 0.0;
    double hi = maxp;
    // A level line never crosses the frame's edges, so it is kept or dropped whole, which also
    // avoids dividing by n = 0.
    if (n == 0.0) {
        if (g > 0.0 || g < -maxy) {
            return;
        }
    } else {
        // A negative n swaps the two crossings, hence the min and max below. With g = -2, n = 2,
        // maxp = 14 and maxy = 10 they are -1 and 4, so the line runs from (0, -2) to (4, -10).
        const double atTop = g / n; // y = 0
        const double atBottom = (g + maxy) / n; // y = -maxy
        lo = std::max(lo, std::min(atTop, atBottom));
        hi = std::min(hi, std::max(atTop, atBottom));
        if (!(lo <= hi)) {
            return;
        }
    }
    // The clamp removes rounding that would put an end just outside the frame.
    const auto y = [&](double p) { return std::clamp(g - n * p, -maxy, 0.0); };
    out.push_back(point(lo, y(lo)));
    out.push_back(point(hi, y(hi)));
}

} // namespace

void fillMasterGrid(const MasterSeries &s, int n, float maxpX, MasterGrid &out)
{
    const std::span<const MasterRow> rows = s.used();
    const int last = gridLast(maxpX, n);
    out.n = n;
    out.nK = static_cast<int>(rows.size()) - 1;
    out.pX.resize(static_cast<std::size_t>(last) + 1);
    out.share.resize(static_cast<std::size_t>(last) + 1);

    // log10 |w·K*| and the sign of w·K* of each row; -inf for no term.
    std::array<double, kMaxMasterRows> logTerm {};
    std::array<double, kMaxMasterRows> sign {};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const MasterRow &row = rows[k];
        logTerm[k] = -HUGE_VAL;
        sign[k] = 0.0;
        if (!row.species || row.weight == 0.0f || row.K == 0.0f) {
            continue;
        }
        // The logarithm needs a positive constant, so the sign is kept apart and put back when the
        // terms are summed.
        MasterRow magnitude = row;
        magnitude.K = std::abs(row.K);
        logTerm[k] = std::log10(std::abs(static_cast<double>(row.weight)))
            + logEffectiveConstant(magnitude, s.C);
        sign[k] = (row.weight < 0.0f) != (row.K < 0.0f) ? -1.0 : 1.0;
    }

    std::array<double, kMaxMasterRows> lg {};
    for (int g = 0; g <= last; ++g) {
        const float pX = static_cast<float>(g) / static_cast<float>(n);
        out.pX[static_cast<std::size_t>(g)] = pX;
        std::array<double, kMaxMasterRows> &share = out.share[static_cast<std::size_t>(g)];
        // Resizing keeps values from an earlier fill, and the early exits below rely on every
        // share already being NaN.
        share.fill(kNaN);

        // Terms scaled by the largest, so that none overflows or is lost.
        double top = -HUGE_VAL;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            lg[k] = rows[k].n == 0.0f
                ? logTerm[k]
                : logTerm[k] - static_cast<double>(rows[k].n) * static_cast<double>(pX);
            if (lg[k] > top) {
                top = lg[k];
            }
        }
        if (!std::isfinite(top)) {
            continue; // no term, or an infinite one: no shares
        }
        double sum = 0.0;
        std::array<double, kMaxMasterRows> t {};
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // Logs of 3 and 1 become terms 1 and 0.01, giving shares of about 0.99 and 0.01. A NaN
            // term makes the sum NaN, and the test below then leaves the whole point without
            // shares.
            t[k] = sign[k] == 0.0 ? 0.0 : sign[k] * std::pow(10.0, lg[k] - top);
            sum += t[k];
        }
        if (!(sum > 0.0)) {
            continue;
        }
        for (std::size_t k = 0; k < rows.size(); ++k) {
            // Terms 1 and -0.2 sum to 0.8: the first exceeds the sum and the second is negative,
            // so both rows break here.
            if (rows[k].species && t[k] >= 0.0 && t[k] <= sum) {
                share[k] = t[k] / sum;
            }
        }
    }
}

void masterShareCurve(const MasterGrid &g, int l, Curve &out)
{
    out.clear();
    if (l < 0 || l > g.nK) {
        return;
    }
    const auto row = static_cast<std::size_t>(l);
    bool penDown = false;
    bool any = false;
    for (int i = 0; i < g.size(); ++i) {
        const double v = g.share[static_cast<std::size_t>(i)][row];
        if (std::isnan(v)) {
            // Only the first undefined point after a drawn one adds a break, so a gap of any
            // length gives one and a leading gap none.
            if (penDown) {
                out.push_back(kBreak);
                penDown = false;
            }
            continue;
        }
        out.push_back(XY {g.pX[static_cast<std::size_t>(i)], static_cast<float>(v)});
        penDown = true;
        any = true;
    }
    if (!any) {
        out.clear();
    }
}

void masterLogLine(const MasterSeries &s, int j, float maxpX, float maxy, Curve &out)
{
    out.clear();
    if (j < 0 || j > s.nK || j >= kMaxMasterRows) {
        return;
    }
    const MasterRow &row = s.rows[static_cast<std::size_t>(j)];
    cutLine(logEffectiveConstant(row, s.C), static_cast<double>(row.n), maxpX, maxy, out);
}

void constantSpeciesLine(const MasterSeries &s, float maxpX, float maxy, Curve &out)
{
    out.clear();
    if (!(s.C > 0.0f)) {
        return;
    }
    // Slope 0 makes this a level: C = 0.01 lies at -2, while C above 1 lies above the frame and
    // gives nothing.
    cutLine(std::log10(static_cast<double>(s.C)), 0.0, maxpX, maxy, out);
}

void masterIonLine(float maxpX, float maxy, Curve &out)
{
    // With g = 0 and n = 1 the line leaves the origin and ends at pX = maxpX or maxy, whichever is
    // smaller.
    cutLine(0.0, 1.0, maxpX, maxy, out);
}

std::optional<double> speciesConcentration(const MasterSeries &s, int k, double pX)
{
    if (k < 0 || k > s.nK || k >= kMaxMasterRows) {
        return std::nullopt;
    }
    const MasterRow &row = s.rows[static_cast<std::size_t>(k)];
    if (!row.species) {
        return std::nullopt;
    }
    const double g = logEffectiveConstant(row, s.C);
    if (g == -HUGE_VAL) {
        return 0.0; // a constant of 0: nothing of the species
    }
    // K = 1e5, n = 2 and pX = 3 with no constant species give 10^(5 - 6) = 0.1 mol/L. A NaN
    // logarithm from a negative constant and an overflowing power both end as nullopt.
    const double v = std::pow(10.0, g - static_cast<double>(row.n) * pX);
    if (!std::isfinite(v)) {
        return std::nullopt;
    }
    return v;
}

void masterTable(const MasterSeries &s, double pX, MasterTable &out)
{
    out.rows.fill(std::nullopt);
    // used() limits the last row to 0..9, so the master ion's row, nK + 1, stays inside the 11-row
    // array.
    const int nK = static_cast<int>(s.used().size()) - 1;
    out.count = nK + 2;
    if (!std::isfinite(pX)) {
        return;
    }
    for (int k = 0; k <= nK; ++k) {
        out.rows[static_cast<std::size_t>(k)] = speciesConcentration(s, k, pX);
    }
    const double x = std::pow(10.0, -pX);
    if (std::isfinite(x)) {
        out.rows[static_cast<std::size_t>(nK) + 1] = x;
    }
}

} // namespace zorva
