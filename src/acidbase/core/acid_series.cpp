// One acid series on plain values: its constants checked and its charges and concentrations read
// as the plots and solves use them.

#include "acidbase/core/acid_series.h"

#include <algorithm>
#include <cstddef>

namespace zorva {

namespace {

bool chargeWithinTable(std::int64_t z)
{
    return z >= -kMaxCharge && z <= kMaxCharge;
}

} // namespace

std::span<const float> AcidBaseSeries::constants() const
{
    return std::span<const float>(Ka.data(),
                                  static_cast<std::size_t>(std::clamp(nK, 0, kMaxSteps)));
}

bool correctionsFit(const AcidBaseSeries &s)
{
    // Charges are typed integers; anything far out of range is simply too large.
    if (s.chargeH > 1000000 || s.chargeH < -1000000) {
        return s.nK <= 0;
    }
    for (int j = 1; j <= std::clamp(s.nK, 0, kMaxSteps); ++j) {
        if (!chargeWithinTable(s.chargeH - j) || !chargeWithinTable(s.chargeH - j + 1)) {
            return false;
        }
    }
    return true;
}

} // namespace zorva
