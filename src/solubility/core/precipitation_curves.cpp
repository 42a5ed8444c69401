// The precipitation titrations of a 1:1 solid on plain values.

#include "solubility/core/precipitation_curves.h"

#include "plot/core/fractions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zorva {

namespace {

// An x beyond any frame: where M meets the pole of phi.
constexpr double kHugeX = 1e30;

} // namespace

bool precipitationDrawable(const PrecipitationSeries &s, bool mLmode)
{
    const bool molarities = s.C > 0.0f && s.B > 0.0f && std::isfinite(s.C) && std::isfinite(s.B);
    return molarities && (!mLmode || (s.mL > 0.0f && std::isfinite(s.mL)));
}

float precipitationMaxX(std::span<const PrecipitationSeries> series, bool mLmode)
{
    float maxx = 0.0f;
    if (!mLmode) {
        maxx = 2.0f;
    }
    for (const PrecipitationSeries &s : series) {
        if (!mLmode || !(s.B > 0.0f)) {
            continue;
        }
        const float x = 2.0f * s.mL * s.C / s.B;
        if (std::isfinite(x)) {
            maxx = std::max(maxx, x);
        }
    }
    return maxx > 0.0f ? maxx : 1.0f;
}

float precipitationMaxY(std::span<const PrecipitationSeries> series)
{
    // The logarithm as a Single, as the program takes it everywhere: a Ks
    // typed as log Ks -4 (1e-4 rounded to a Single) gives 4, not 5.
    float maxy = 0.0f;
    for (const PrecipitationSeries &s : series) {
        if (s.Ks > 0.0f && std::isfinite(s.Ks)) {
            maxy = std::max(maxy, -singleLog10(static_cast<double>(s.Ks)));
        }
    }
    maxy = std::ceil(maxy);
    return maxy > 0.0f ? maxy : 1.0f;
}

float stackedPrecipitationMolarity(int k)
{
    if (k == 1) {
        return 1.0f;
    }
    return static_cast<float>(std::pow(10.0, static_cast<double>(1 - k) * 0.5));
}

void precipitationPoints(const PrecipitationSeries &s, bool mLmode, float maxy, int n,
                         PrecipitationPoints &out)
{
    out.titrant.clear();
    out.logAnalyte.clear();
    const int last = gridLast(maxy, n);
    const double ratio = static_cast<double>(s.B) / static_cast<double>(s.C);
    const double volume
        = static_cast<double>(s.mL) * static_cast<double>(s.C) / static_cast<double>(s.B);
    const double logKs = s.Ks > 0.0f ? std::log10(static_cast<double>(s.Ks)) : std::nan("");
    for (int l = 0; l <= last; ++l) {
        const float pTitr = static_cast<float>(l) / static_cast<float>(n);
        const float M = gridH(l, n);
        // Both brackets in single precision.
        const float above = s.Ks - s.C * M - M * M;
        const float below = M * M - s.B * M - s.Ks;
        const double phi = ratio * static_cast<double>(above) / static_cast<double>(below);
        double x = mLmode ? volume * phi : phi;
        // Free analyte Ks/M, as a logarithm so that neither Ks/M nor its
        // log overflows a Single.
        out.logAnalyte.push_back(static_cast<float>(logKs + static_cast<double>(pTitr)));
        if (std::isnan(x)) {
            out.titrant.push_back(kBreak);
            continue;
        }
        x = std::clamp(x, -kHugeX, kHugeX);
        out.titrant.push_back({static_cast<float>(x), pTitr});
    }
}

void clipPrecipitation(const PrecipitationPoints &points, float maxx,
                       std::vector<TitrationSegment> &clipped,
                       std::vector<PrecipitationSegment> &out)
{
    out.clear();
    clipTitration(points.titrant, maxx, clipped);
    const TitrationSegment *before = nullptr;
    float end = 0.0f; // log analyte at the end of the segment before
    for (const TitrationSegment &t : clipped) {
        // The segment starts at the point before it: the pen's start (log
        // analyte 0) at the first grid point, the end of the segment drawn
        // before when it ends there (moved to the edge, maybe), else the grid
        // point before.
        float start = 0.0f;
        if (before != nullptr && before->index == t.index - 1) {
            start = end;
        } else if (t.index > 0) {
            start = points.logAnalyte[toIndex(t.index - 1)];
        }
        const float a = points.logAnalyte[toIndex(t.index)];
        const float a0 = start + t.t0 * (a - start);
        const float a1 = start + t.t1 * (a - start);
        out.push_back({t.x0, t.pH0, a0, t.x1, t.pH1, a1});
        before = &t;
        end = a1;
    }
}

} // namespace zorva
