#include "solubility/core/master_plot_curves.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace zorva {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Sign and log10 of the magnitude of w·K·V^c, the factor of a row's term
// that does not depend on pX; sign 0 for a zero term (or one that is not a
// number).
struct LogTerm
{
    int sign = 0;
    double log = 0.0;
};

LogTerm logTerm(const MasterRow &row, double V)
{
    // A zero, an infinite or a NaN factor gives no term; an infinite power of
    // V (V = 0 with a negative exponent) neither.
    const auto usable = [](double v) { return std::isfinite(v) && v != 0.0; };
    if (!usable(row.w) || !usable(row.K)) {
        return {};
    }
    double logV = 0.0;
    if (row.c != 0.0) {
        if (!(V > 0.0)) {
            return {};
        }
        logV = row.c * std::log10(V);
    }
    const double log = std::log10(std::fabs(row.w)) + std::log10(std::fabs(row.K)) + logV;
    if (!std::isfinite(log)) {
        return {};
    }
    return {(row.w > 0.0) == (row.K > 0.0) ? 1 : -1, log};
}

} // namespace

void fillMasterFractionGrid(const MasterPlotSeries &series, int n, float range,
                            MasterFractionGrid &grid)
{
    grid.nK = std::min(series.nK, MasterPlotSeries::kRows - 1);
    const int last = gridLast(range, n);
    grid.pX.clear();
    grid.share.clear();
    std::array<LogTerm, MasterPlotSeries::kRows> terms {};
    for (int k = 0; k <= grid.nK; ++k) {
        terms[static_cast<std::size_t>(k)]
            = logTerm(series.rows[static_cast<std::size_t>(k)], series.V);
    }
    std::array<double, MasterPlotSeries::kRows> logs {};
    for (int m = 0; m <= last; ++m) {
        const float pX = static_cast<float>(m) / static_cast<float>(n);
        const double p = static_cast<double>(pX);
        // The largest term scales every term to at most 1, so the sum never
        // overflows and the dominant species keeps its full precision.
        double top = -std::numeric_limits<double>::infinity();
        for (int k = 0; k <= grid.nK; ++k) {
            const auto kk = static_cast<std::size_t>(k);
            const MasterRow &row = series.rows[kk];
            logs[kk] = terms[kk].log - (m == 0 || row.x == 0.0 ? 0.0 : row.x * p);
            // An exponent that is not a number drops its row here.
            if (terms[kk].sign != 0 && !std::isnan(logs[kk])) {
                top = std::max(top, logs[kk]);
            }
        }
        std::array<double, MasterPlotSeries::kRows> share {};
        share.fill(kNaN);
        if (std::isfinite(top)) {
            double sum = 0.0;
            for (int k = 0; k <= grid.nK; ++k) {
                const auto kk = static_cast<std::size_t>(k);
                share[kk] = terms[kk].sign == 0 || std::isnan(logs[kk])
                    ? 0.0
                    : static_cast<double>(terms[kk].sign) * std::pow(10.0, logs[kk] - top);
                sum += share[kk];
            }
            for (int k = 0; k <= grid.nK; ++k) {
                const auto kk = static_cast<std::size_t>(k);
                const double f = share[kk] / sum;
                share[kk] = f >= 0.0 && f <= 1.0 ? f : kNaN;
            }
        }
        grid.pX.push_back(pX);
        grid.share.push_back(share);
    }
}

void masterFractionCurve(const MasterFractionGrid &grid, int k, Curve &out)
{
    out.clear();
    const auto kk = static_cast<std::size_t>(k);
    for (std::size_t m = 0; m < grid.pX.size(); ++m) {
        const double f = grid.share[m][kk];
        out.push_back(std::isnan(f) ? kBreak : XY {grid.pX[m], static_cast<float>(f)});
    }
}

double masterLogTerm(const MasterRow &row, double V)
{
    const MasterRow plain {1.0, row.K, row.x, row.c};
    const LogTerm t = logTerm(plain, V);
    return t.sign > 0 ? t.log : kNaN;
}

bool masterLogLine(const MasterRow &row, double V, float range, float depth, Segment &out)
{
    const double g = masterLogTerm(row, V);
    if (std::isnan(g)) {
        return false;
    }
    const double r = static_cast<double>(range);
    const double d = static_cast<double>(depth);
    const auto end = [&](double pX) -> XY {
        double y = pX == 0.0 ? g : g - row.x * pX;
        if (y > 0.0) {
            pX = g / row.x; // up to the top edge, log C = 0
            y = 0.0;
        } else if (y < -d) {
            pX = (g + d) / row.x; // down to the bottom edge
            y = -d;
        }
        return {static_cast<float>(pX), static_cast<float>(y)};
    };
    const XY a = end(0.0);
    const XY b = end(r);
    // A line of slope 0 outside the range moves its ends to an infinite pX,
    // one that stays on one side of the range collapses to a point, and an
    // exponent that is not a finite number gives no line.
    const auto finite = [](const XY &p) { return std::isfinite(p.x) && std::isfinite(p.y); };
    if (!finite(a) || !finite(b) || (a.x == b.x && a.y == b.y)) {
        return false;
    }
    out = {a, b};
    return true;
}

} // namespace zorva
