// The formation function of a metal with the other ligand or pH buffer, on plain values.

#include "metal/core/buffer_formation.h"

#include <cmath>
#include <cstdlib>

namespace zorva {

BufferResult bufferFormation(const BufferInputs &in, std::span<double> d)
{
    BufferResult r;
    r.formation = deltaFractions(clampToSingle(in.base), in.Kf, in.F0prime, in.chargeM, in.chargeL,
                                 in.f, d);

    const double quotient = static_cast<double>(in.Ka) * in.acid / in.base;
    if (!(quotient > 0.0) || !std::isfinite(quotient)) {
        return r; // H 0, pH 14: an empty or zero base, no acid or no Ka
    }
    r.H = quotient;

    double x = quotient;
    if (in.f != nullptr) {
        const std::int64_t base = std::abs(in.chargeL);
        const std::int64_t acid = std::abs(in.chargeL + 1);
        if (base > kMaxCharge || acid > kMaxCharge) {
            r.ligandChargeTooLarge = true;
        } else {
            const ActivityCoefficients &f = *in.f;
            x = quotient * static_cast<double>(f[static_cast<std::size_t>(acid)])
                / static_cast<double>(f[static_cast<std::size_t>(base)])
                / static_cast<double>(f[1]);
        }
    }
    if (x > 0.0 && std::isfinite(x)) {
        r.hasPH = true;
        r.pH = -singleLog10(x);
    }
    return r;
}

} // namespace zorva
