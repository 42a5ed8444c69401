// The exchange sites of a soil held by calcium, hydrogen and aluminium: the fractions from the
// exchange constants and pH.

#include "options/core/base_saturation.h"

#include <algorithm>
#include <cmath>

namespace zorva {

namespace {

bool usable(double k)
{
    return std::isfinite(k) && k > 0.0;
}

double finiteOrNone(double v)
{
    return std::isfinite(v) ? v : noValue;
}

} // namespace

double exchangeCoefficient(double kHAl, double kAlCa, double kHCa)
{
    if (!usable(kHAl) || !usable(kAlCa) || !usable(kHCa)) {
        return noValue;
    }
    // Taken through logarithms: K3^3 alone overflows a double for K3 near
    // the top of the double range.
    const double logA = 1.5 * std::log(kHCa) - std::log(kHAl) - 0.5 * std::log(kAlCa);
    return finiteOrNone(std::exp(logA));
}

double exchangeHydrogen(double A, double r)
{
    if (!usable(A) || !std::isfinite(r)) {
        return noValue;
    }
    if (r == 0.0) {
        return 0.0;
    }
    // g(h) = h^3 + A (h - r) rises everywhere (g' = 3h^2 + A > 0), is
    // negative at the end 0 or r that lies lower and positive at the other.
    double lo = std::min(0.0, r);
    double hi = std::max(0.0, r);
    // Start where the larger of the two terms alone would put the root.
    double h = A >= r * r ? r * A / (A + r * r) : std::cbrt(A * r);
    if (!(h > lo && h < hi)) {
        h = 0.5 * (lo + hi);
    }
    for (int step = 0; step < 400; ++step) {
        const double g = h * h * h + A * (h - r);
        if (g == 0.0) {
            return h;
        }
        if (g < 0.0) {
            lo = h;
        } else {
            hi = h;
        }
        double next = h - g / (3.0 * h * h + A);
        // Converged once a step no longer moves h by more than rounding.
        if (next >= lo && next <= hi
            && std::fabs(next - h) <= 2.0 * std::numeric_limits<double>::epsilon() * std::fabs(h)) {
            return next;
        }
        if (!(next > lo && next < hi)) {
            next = lo + 0.5 * (hi - lo);
            if (next == lo || next == hi) {
                return h; // the bracket holds no other double
            }
        }
        h = next;
    }
    return h;
}

double exponentFromHydrogen(double kHCa, double fCa, double fH)
{
    return std::log10(kHCa) + std::log10(fCa) - 2.0 * std::log10(std::fabs(fH));
}

double exponentFromAluminium(double kHAl, double kAlCa, double fCa, double fAl)
{
    return (2.0 * std::log10(kHAl) + std::log10(kAlCa) + 3.0 * std::log10(fCa)
            - 2.0 * std::log10(std::fabs(fAl)))
        / 3.0;
}

ExchangeResult baseSaturation(double fCa, const ExchangeConstants &k)
{
    ExchangeResult out;
    if (!std::isfinite(fCa)) {
        return out;
    }
    const double r = 1.0 - fCa;
    if (std::isnan(k.kHCa)) {
        // No H/Ca constant: hydrogen stays off the exchanger.
        out.hx = 0.0;
        out.alx3 = r;
        if (usable(k.kHAl) && usable(k.kAlCa)) {
            out.x = finiteOrNone(exponentFromAluminium(k.kHAl, k.kAlCa, fCa, r));
        }
        return out;
    }
    const double A = exchangeCoefficient(k.kHAl, k.kAlCa, k.kHCa);
    const double fH = exchangeHydrogen(A, r);
    if (std::isnan(fH)) {
        return out;
    }
    out.hx = fH;
    // From the cubic itself, not 1 - fCa - fH: for hydrogen-selective sites
    // fAl is far below the rounding of 1 - fCa.
    out.alx3 = finiteOrNone(fH * fH * fH / A);
    out.x = finiteOrNone(exponentFromHydrogen(k.kHCa, fCa, fH));
    return out;
}

} // namespace zorva
