// One metal-ligand series on plain values: its formation constants checked and its side reactions
// applied.

#include "metal/core/metal_series.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace zorva {

namespace {

// A range beyond 100 pL units is no plot anyone can read.
constexpr float kLargestRange = 100.0f;

} // namespace

std::span<const double> MetalLigandSeries::constants() const
{
    return std::span<const double>(Kf.data(),
                                   static_cast<std::size_t>(std::clamp(nK, 0, kMaxSteps)));
}

float ligandRange(std::span<const MetalLigandSeries> series)
{
    float maxx = 10.0f;
    for (const MetalLigandSeries &s : series) {
        const double K1 = s.Kf[0];
        if (!(K1 > 0.0)) {
            continue; // no first constant (or NaN): does not widen the range
        }
        const double v = (static_cast<double>(singleLog10(K1)) + 4.0) / 5.0;
        if (!(v < kLargestRange)) {
            return kLargestRange; // also +inf (a log K of 309 or more)
        }
        maxx = std::max(maxx, 5.0f * static_cast<float>(std::round(v)));
    }
    return std::min(maxx, kLargestRange);
}

} // namespace zorva
