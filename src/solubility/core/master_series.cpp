// One master-ion series on plain values: the master ion, the held species and up to ten species.

#include "solubility/core/master_series.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zorva {

std::span<const MasterRow> MasterSeries::used() const
{
    const int last = std::clamp(nK, 0, kMaxMasterRows - 1);
    return std::span<const MasterRow>(rows.data(), static_cast<std::size_t>(last) + 1);
}

double logEffectiveConstant(const MasterRow &row, float C)
{
    if (!row.species) {
        return -HUGE_VAL;
    }
    // log10 K + m·log10 C: the power C^m never forms, so a large exponent
    // cannot overflow it. log10(0) = -inf, log10(negative) = NaN.
    double g = std::log10(static_cast<double>(row.K));
    if (row.m != 0.0f) {
        const double logC = std::log10(static_cast<double>(C));
        if (row.K == 0.0f) {
            return -HUGE_VAL; // nothing of a species without a constant
        }
        g += static_cast<double>(row.m) * logC;
    }
    return g;
}

bool holdsConcentration(const MasterRow &row)
{
    return row.n == 0.0f && row.m == 0.0f;
}

float conditionalConstant(const MasterRow &row, int zX, const ActivityCoefficients &f)
{
    if (holdsConcentration(row)) {
        return row.K; // a molarity as typed
    }
    const auto coefficient = [&f](int charge) {
        return static_cast<double>(f[static_cast<std::size_t>(std::abs(charge))]);
    };
    double k = static_cast<double>(row.K) / coefficient(row.charge);
    if (row.n != 0.0f) {
        k *= std::pow(coefficient(zX), static_cast<double>(row.n));
    }
    return clampToSingle(k);
}

bool chargesWithinTable(const MasterSeries &s)
{
    if (std::abs(s.chargeX) > kMaxCharge) {
        return false;
    }
    for (const MasterRow &row : s.used()) {
        if (row.species && std::abs(row.charge) > kMaxCharge) {
            return false;
        }
    }
    return true;
}

} // namespace zorva
