// Equilibrium fractions on plain values: Davies coefficients and the alpha, delta and redox
// fractions.

#include "plot/core/fractions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace zorva {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

bool chargeTooLarge(std::int64_t z)
{
    return z > kMaxCharge || z < -kMaxCharge;
}

// Index of a charge into the coefficient table; only called for |z| <= 10.
std::size_t chargeIndex(std::int64_t z)
{
    return static_cast<std::size_t>(z < 0 ? -z : z);
}

// a + b and a * b without overflow: charges come from typed integers, and a
// nonsense value must still be reported as too large, never wrap around.
std::int64_t saturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return r;
}

std::int64_t saturatingSub(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) {
        return b < 0 ? std::numeric_limits<std::int64_t>::max()
                     : std::numeric_limits<std::int64_t>::min();
    }
    return r;
}

std::int64_t saturatingMul(std::int64_t a, std::int64_t b)
{
    std::int64_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                                  : std::numeric_limits<std::int64_t>::max();
    }
    return r;
}

// Number of constants that fit both the constants given and the output.
int stepCount(std::size_t constants, std::size_t outputs)
{
    if (outputs == 0) {
        return -1;
    }
    const std::size_t n = std::min({constants, outputs - 1, static_cast<std::size_t>(kMaxSteps)});
    return static_cast<int>(n);
}

// Logarithm of a constant for the log-space sums: an infinite constant (a
// typed value beyond the storage type) counts as the largest finite one.
template<class T> double logConstant(T k)
{
    if (std::isinf(k) && k > 0) {
        return std::log10(static_cast<double>(std::numeric_limits<T>::max()));
    }
    return std::log10(static_cast<double>(k));
}

// Highest i whose cumulative product of constants 1..i is not zero: the term
// that wins when the concentration factor grows without bound.
template<class T> int highestReachedTerm(std::span<const T> k, int n)
{
    int top = 0;
    while (top < n && k[static_cast<std::size_t>(top)] != T(0)) {
        ++top;
    }
    return top;
}

// Largest value, NaN winning so that it spreads to the result.
double maxOrNaN(double m, double x)
{
    return (x <= m) ? m : x;
}

} // namespace

float singleLog10(double x)
{
    return static_cast<float>(std::log(x) / std::log(10.0));
}

float clampToSingle(double v)
{
    constexpr double top = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(v, -top, top));
}

ActivityCoefficients daviesCoefficients(float ionicStrength)
{
    ActivityCoefficients f = unitCoefficients();
    const double I = ionicStrength;
    if (!(I >= 0.0)) {
        return f; // negative or NaN: no meaningful strength
    }
    const double s = std::sqrt(I);
    const double debye = std::isinf(s) ? kDaviesA : kDaviesA * s / (1.0 + s);
    const double g = debye - kDaviesB * I;
    for (int z = 1; z <= kMaxCharge; ++z) {
        f[static_cast<std::size_t>(z)] = static_cast<float>(std::pow(10.0, -double(z * z) * g));
    }
    return f;
}

ActivityCoefficients unitCoefficients()
{
    ActivityCoefficients f;
    f.fill(1.0f);
    return f;
}

// ---- Acid fractions ---------------------------------------------------------------------

AlphaResult alphaFractions(float H, std::span<const float> Ka, std::int64_t chargeH,
                           std::int64_t counter, const ActivityCoefficients *f, std::span<double> a)
{
    AlphaResult r;
    const int nK = stepCount(Ka.size(), a.size());
    if (nK < 0) {
        return r;
    }
    auto K = [&](int j) { return Ka[static_cast<std::size_t>(j - 1)]; };

    // Conditional factor of each step j and the first step whose charges
    // (zH - j + 1 before, zH - j after losing the proton) lie beyond the table.
    std::array<double, kMaxSteps + 1> corr {};
    int firstTooLarge = 0;
    if (f != nullptr) {
        const ActivityCoefficients &c = *f;
        for (int j = 1; j <= nK; ++j) {
            const std::int64_t zAfter = saturatingSub(chargeH, j);
            const std::int64_t zBefore = saturatingAdd(zAfter, 1);
            if (chargeTooLarge(zAfter) || chargeTooLarge(zBefore)) {
                firstTooLarge = j;
                break;
            }
            corr[static_cast<std::size_t>(j)]
                = double(c[chargeIndex(zBefore)]) / (double(c[1]) * double(c[chargeIndex(zAfter)]));
        }
    }
    r.tooLargeAtStep = firstTooLarge;
    // Step j of term i is corrected while the corrections are still on: every
    // step of the terms before the failing step, and the steps before it of the
    // term where it fails; later terms stay uncorrected.
    auto corrected = [&](int i, int j) {
        return f != nullptr && (firstTooLarge == 0 || (i <= firstTooLarge && j < firstTooLarge));
    };

    const double h = H;
    if (h <= 0.0) {
        // [H+] -> 0: the most deprotonated species reached holds everything.
        const int top = highestReachedTerm(Ka, nK);
        for (int i = 0; i <= nK; ++i) {
            a[static_cast<std::size_t>(i)] = (i == top) ? 1.0 : 0.0;
        }
        r.D0 = top > 0 ? kInf : 1.0;
    } else {
        a[0] = 1.0;
        double D0 = 1.0;
        for (int i = 1; i <= nK; ++i) {
            double t = 1.0;
            for (int j = 1; j <= i; ++j) {
                t = double(K(j)) * t / h;
                if (corrected(i, j)) {
                    t *= corr[static_cast<std::size_t>(j)];
                }
            }
            a[static_cast<std::size_t>(i)] = t;
            D0 += t;
        }
        if (std::isfinite(D0)) {
            for (int j = 0; j <= nK; ++j) {
                a[static_cast<std::size_t>(j)] /= D0;
            }
        } else {
            // A term overflowed: add the logarithms instead, subtract the
            // largest, and only then exponentiate and normalise.
            const double logH = std::log10(h);
            double top = 0.0;
            a[0] = 0.0;
            for (int i = 1; i <= nK; ++i) {
                double s = 0.0;
                for (int j = 1; j <= i && s != -kInf; ++j) {
                    if (K(j) == 0.0f) {
                        s = -kInf;
                        break;
                    }
                    s += logConstant(K(j)) - logH;
                    if (corrected(i, j)) {
                        s += std::log10(corr[static_cast<std::size_t>(j)]);
                    }
                }
                a[static_cast<std::size_t>(i)] = s;
                top = maxOrNaN(top, s);
            }
            double sum = 0.0;
            for (int i = 0; i <= nK; ++i) {
                double &x = a[static_cast<std::size_t>(i)];
                x = std::pow(10.0, x - top);
                sum += x;
            }
            for (int i = 0; i <= nK; ++i) {
                a[static_cast<std::size_t>(i)] /= sum;
            }
            D0 = std::pow(10.0, top) * sum;
        }
        r.D0 = D0;
    }

    // nH is a Single: each partial sum is rounded to it.
    float nH = static_cast<float>(-static_cast<double>(counter));
    for (int j = 0; j <= nK; ++j) {
        nH = static_cast<float>(double(nH)
                                + a[static_cast<std::size_t>(j)]
                                    * static_cast<double>(saturatingSub(j, chargeH)));
    }
    r.nH = nH;
    return r;
}

// ---- Metal-ligand fractions ---------------------------------------------------------------

DeltaResult deltaFractions(float L, std::span<const double> Kf, double F0prime,
                           std::int64_t chargeM, std::int64_t chargeL,
                           const ActivityCoefficients *f, std::span<double> d)
{
    DeltaResult r;
    const int nK = stepCount(Kf.size(), d.size());
    if (nK < 0) {
        return r;
    }
    auto K = [&](int j) { return Kf[static_cast<std::size_t>(j - 1)]; };
    auto complexCharge = [&](int i) { return saturatingAdd(chargeM, saturatingMul(i, chargeL)); };

    // First complex whose correction needs a coefficient beyond the table: its
    // own charge, or the metal or ligand charge that every step reads.
    int firstTooLarge = 0;
    if (f != nullptr) {
        for (int i = 1; i <= nK; ++i) {
            const std::int64_t zc = complexCharge(i);
            if (chargeTooLarge(zc)) {
                r.fault = ChargeFault::Complex;
            } else if (chargeTooLarge(chargeM) || chargeTooLarge(chargeL)) {
                r.fault = ChargeFault::MetalOrLigand;
            } else {
                continue;
            }
            firstTooLarge = i;
            r.tooLargeAtStep = i;
            r.complexCharge = zc;
            break;
        }
    }
    auto corrected
        = [&](int i) { return f != nullptr && (firstTooLarge == 0 || i < firstTooLarge); };
    // Only called for corrected terms, whose charges are all within the table.
    auto fM = [&] { return double((*f)[chargeIndex(chargeM)]); };
    auto fL = [&] { return double((*f)[chargeIndex(chargeL)]); };
    auto fc = [&](int i) { return double((*f)[chargeIndex(complexCharge(i))]); };

    const double l = L > 0.0f ? double(L) : 0.0; // a negative [L] has no meaning
    double F0 = F0prime;
    d[0] = 1.0;
    if (std::isinf(l)) {
        // [L] -> infinity: the highest complex reached holds everything.
        const int top = highestReachedTerm(Kf, nK);
        for (int i = 1; i <= nK; ++i) {
            d[static_cast<std::size_t>(i)] = (i == top) ? 1.0 : 0.0;
        }
        if (top > 0) {
            d[0] = 0.0;
            F0 = kInf;
        } else {
            d[0] = 1.0 / F0prime;
        }
    } else {
        for (int i = 1; i <= nK; ++i) {
            double t = 1.0;
            for (int j = 1; j <= i; ++j) {
                t = K(j) * t * l;
            }
            if (corrected(i)) {
                t = t * fM() * std::pow(fL(), double(i)) / fc(i);
            }
            d[static_cast<std::size_t>(i)] = t;
            F0 += t;
        }
        if (std::isfinite(F0)) {
            for (int j = 0; j <= nK; ++j) {
                d[static_cast<std::size_t>(j)] /= F0;
            }
        } else {
            // A term overflowed: log-space sum, largest term subtracted first.
            const double logL = std::log10(l);
            double top = std::log10(F0prime);
            d[0] = 0.0;
            for (int i = 1; i <= nK; ++i) {
                double s = 0.0;
                for (int j = 1; j <= i; ++j) {
                    if (K(j) == 0.0) {
                        s = -kInf;
                        break;
                    }
                    s += logConstant(K(j)) + logL;
                }
                if (corrected(i) && s != -kInf) {
                    s += std::log10(fM()) + double(i) * std::log10(fL()) - std::log10(fc(i));
                }
                d[static_cast<std::size_t>(i)] = s;
                top = maxOrNaN(top, s);
            }
            double sum = std::pow(10.0, std::log10(F0prime) - top);
            for (int i = 1; i <= nK; ++i) {
                sum += std::pow(10.0, d[static_cast<std::size_t>(i)] - top);
            }
            const double logF0 = top + std::log10(sum);
            for (int i = 0; i <= nK; ++i) {
                double &x = d[static_cast<std::size_t>(i)];
                x = std::pow(10.0, x - logF0);
            }
            F0 = std::pow(10.0, logF0);
        }
    }
    r.F0 = F0;

    float nL = 0.0f;
    for (int j = 0; j <= nK; ++j) {
        nL = static_cast<float>(double(nL) + double(j) * d[static_cast<std::size_t>(j)]);
    }
    r.nL = nL;
    return r;
}

// ---- Redox fractions ------------------------------------------------------------------------

double nernstExponent(const HalfReaction &r, float E, float pH)
{
    const float protons = pH * r.h;
    const float electrons = (E - r.E0) * r.n;
    return double(protons) + double(electrons) / kNernstSlope;
}

// ln 10: a power of ten taken as exp(x ln 10), about twice as fast as pow
// and equal to it within a few units in the last place for the exponents
// here (at most some hundreds).
constexpr double kLn10 = 2.302585092994045684;

void redoxFractions(float E, float pH, std::span<const HalfReaction> rows, std::span<double> p)
{
    if (p.empty()) {
        return;
    }
    const std::size_t m = std::min(rows.size(), p.size() - 1);
    // p holds log10 of the unnormalised fractions first: p(0) = 0 and
    // p(i) = p(i - 1) + x(i).
    p[0] = 0.0;
    double top = 0.0;
    for (std::size_t i = 1; i <= m; ++i) {
        p[i] = p[i - 1] + nernstExponent(rows[i - 1], E, pH);
        top = maxOrNaN(top, p[i]);
    }
    double sum = 0.0;
    for (std::size_t i = 0; i <= m; ++i) {
        p[i] = std::exp((p[i] - top) * kLn10);
        sum += p[i];
    }
    for (std::size_t i = 0; i <= m; ++i) {
        p[i] /= sum;
    }
}

IonicStrengthCheck checkIonicStrength(float I)
{
    if (std::isnan(I) || I < 0.0f) {
        return IonicStrengthCheck::Negative;
    }
    if (!std::isfinite(I)) {
        return IonicStrengthCheck::TooLarge;
    }
    const ActivityCoefficients f = daviesCoefficients(I);
    for (const float c : f) {
        if (!std::isfinite(c)) {
            return IonicStrengthCheck::TooLarge;
        }
    }
    if (!std::isfinite(correctedKw(f[1]))) {
        return IonicStrengthCheck::TooLarge;
    }
    return static_cast<double>(I) > daviesLimit ? IonicStrengthCheck::AboveLimit
                                                : IonicStrengthCheck::Ok;
}

double correctedKw(float f1)
{
    const double f = f1;
    return 1e-14 / (f * f);
}

} // namespace zorva
