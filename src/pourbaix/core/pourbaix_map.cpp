// The predominance map of a Pourbaix diagram on plain values: the winning species at each
// potential and pX.

#include "pourbaix/core/pourbaix_map.h"

#include <algorithm>
#include <cmath>

namespace zorva {

namespace {

// The range drawn when Emax equals Emin (both blank included), volts.
constexpr float kDefaultTop = 1.5f;
constexpr float kDefaultBottom = -1.5f;

// A single steps by one only below 2^24.
constexpr double kSingleCounts = 16777216.0;

// More rows than any range gives (about 10 per unit of grid density, a few
// more where a start beyond 2^24 is rounded): a bound that no loop passes.
constexpr std::size_t kMostRows = 4096;

} // namespace

float pourbaixScore(const PourbaixReaction &r, float pX, float E)
{
    const double score = (static_cast<double>(r.E0) - static_cast<double>(E))
            * static_cast<double>(r.n) / kPourbaixSlope
        - static_cast<double>(pX) * static_cast<double>(r.h);
    return static_cast<float>(score);
}

bool takesPart(const PourbaixSet &set, int row)
{
    if (row == 0) {
        return true;
    }
    if (row < 0 || row > set.last || row >= kPourbaixRows) {
        return false;
    }
    const PourbaixReaction &r = set.rows[static_cast<std::size_t>(row)];
    return r.n != 0.0f || r.h != 0.0f;
}

int pourbaixWinner(const PourbaixSet &set, float pX, float E)
{
    float best = 0.0f; // the element's score
    int winner = 0;
    for (int k = 1; k <= set.last && k < kPourbaixRows; ++k) {
        if (!takesPart(set, k)) {
            continue;
        }
        const float score = pourbaixScore(set.rows[static_cast<std::size_t>(k)], pX, E);
        if (score >= best) {
            best = score;
            winner = k;
        }
    }
    return winner;
}

float PourbaixGrid::pX(std::int64_t i) const
{
    return (static_cast<float>(i) + 0.5f) / static_cast<float>(cx);
}

float PourbaixGrid::left(std::int64_t i) const
{
    return static_cast<float>(i) / static_cast<float>(cx) / (maxx - minx);
}

float PourbaixGrid::E(std::int64_t k) const
{
    const double jd = j(k);
    if (single) {
        return (static_cast<float>(jd) - 0.5f) / cy;
    }
    return static_cast<float>((jd - 0.5) / static_cast<double>(cy));
}

float PourbaixGrid::top(std::int64_t k) const
{
    const double jd = j(k);
    if (single) {
        return 1.0f - (static_cast<float>(jd) / cy - miny) / (maxy - miny);
    }
    const double bottom = static_cast<double>(miny);
    return static_cast<float>(
        1.0 - (jd / static_cast<double>(cy) - bottom) / (static_cast<double>(maxy) - bottom));
}

PourbaixGrid pourbaixGrid(float maxy, float miny, int density)
{
    PourbaixGrid g;
    if (maxy == miny) {
        maxy = kDefaultTop;
        miny = kDefaultBottom;
    }
    g.maxy = maxy;
    g.miny = miny;
    const int cells = 10 * density; // cells along each axis, about
    g.cx = cells / 14;
    g.columns = static_cast<std::int64_t>(g.maxx - g.minx) * g.cx;

    const float width = maxy - miny;
    if (!std::isfinite(width)) {
        return g; // no rows
    }
    const double quotient = static_cast<double>(cells) / static_cast<double>(width);
    const double whole = std::trunc(quotient);
    g.cy = static_cast<float>(whole != 0.0 ? whole : quotient);
    if (!std::isfinite(g.cy) || g.cy == 0.0f) {
        g.cy = 0.0f;
        return g;
    }
    const auto start
        = static_cast<float>(static_cast<double>(miny) * static_cast<double>(g.cy) + 1.0);
    const float end = maxy * g.cy;
    if (std::fabs(start) < kSingleCounts && std::fabs(end) < kSingleCounts) {
        for (float j = start; j <= end && g.counters.size() < kMostRows; j += 1.0f) {
            g.counters.push_back(static_cast<double>(j));
        }
    } else {
        g.single = false;
        const double last = static_cast<double>(maxy) * static_cast<double>(g.cy);
        // Not rounded to a single: the rows then fill the range exactly.
        const double first = static_cast<double>(miny) * static_cast<double>(g.cy) + 1.0;
        if (std::isfinite(first) && std::isfinite(last) && last >= first) {
            const double count
                = std::min(std::floor(last - first) + 1.0, static_cast<double>(kMostRows));
            for (std::size_t k = 0; static_cast<double>(k) < count; ++k) {
                g.counters.push_back(first + static_cast<double>(k));
            }
        }
    }
    g.rows = static_cast<std::int64_t>(g.counters.size());
    return g;
}

void pourbaixColumn(const PourbaixSet &set, const PourbaixGrid &grid, std::int64_t i,
                    std::vector<PourbaixRun> &runs)
{
    runs.clear();
    const float pX = grid.pX(i);
    for (std::int64_t k = 0; k < grid.rows; ++k) {
        const int winner = pourbaixWinner(set, pX, grid.E(k));
        if (!runs.empty() && runs.back().winner == winner) {
            ++runs.back().count;
        } else {
            runs.push_back({k, 1, winner});
        }
    }
}

} // namespace zorva
