#pragma once

// Hand calculations of master-ion systems for the tests, written from the
// textbook equilibria and balances without the program's code: the Davies
// coefficients, and the free master ion of two salts with a common or
// counter ion, by bisection.

#include <cmath>
#include <functional>

// Davies coefficient of charge z at ionic strength I (mol/L), written out:
// log10 f = -z^2 (0.51 sqrt(I) / (1 + sqrt(I)) - 0.15 I), the textbook
// A (sqrt(I) / (1 + sqrt(I)) - 0.3 I) with A = 0.51 and its linear term
// rounded to 0.15 I.
inline double daviesF(int z, double I)
{
    const double r = std::sqrt(I);
    return std::pow(10.0, -double(z * z) * (0.51 * r / (1.0 + r) - 0.15 * I));
}

// The root of g, which falls as c rises, for c within 1e-14..1 mol/L, by
// bisection on log10 c.
inline double fallingRoot(const std::function<double(double)> &g)
{
    double lo = -14.0;
    double hi = 0.0;
    for (int k = 0; k < 200; ++k) {
        const double mid = 0.5 * (lo + hi);
        (g(std::pow(10.0, mid)) > 0.0 ? lo : hi) = mid;
    }
    return std::pow(10.0, 0.5 * (lo + hi));
}

// SrF2(s) in NaF of cNaF mol/L at ionic strength I, from the mass balance:
// s = [Sr2+] = Ksp / (f2 (f1 [F-])^2), [F-] = cNaF + 2 s. Returns [F-].
inline double strontiumFluorideF(double cNaF, double I)
{
    const double Ksp = std::pow(10.0, -8.3635);
    const double f1 = daviesF(1, I);
    const double f2 = daviesF(2, I);
    return fallingRoot([&](double F) { return cNaF + 2.0 * Ksp / (f2 * f1 * f1 * F * F) - F; });
}

// AgCl(s) with cK mol/L K+ at ionic strength I, from the charge balance
// [K+] + [Ag+] = [Cl-] + [AgCl2-] + 2 [AgCl3-2] + 3 [AgCl4-3], each complex
// from the activity form of its constant (a = f c). Returns [Cl-].
inline double silverChlorideCl(double cK, double I)
{
    const double f1 = daviesF(1, I);
    const double f2 = daviesF(2, I);
    const double f3 = daviesF(3, I);
    return fallingRoot([&](double Cl) {
        const double Ag = std::pow(10.0, -9.7) / (f1 * f1 * Cl); // Ksp = f1[Ag+] f1[Cl-]
        const double AgCl2 = std::pow(10.0, -4.4) * f1 * Cl / f1;
        const double AgCl3 = std::pow(10.0, -3.4) * (f1 * Cl) * (f1 * Cl) / f2;
        const double AgCl4 = std::pow(10.0, -3.7) * std::pow(f1 * Cl, 3) / f3;
        return cK + Ag - Cl - AgCl2 - 2.0 * AgCl3 - 3.0 * AgCl4;
    });
}
