#pragma once

// The cation exchange sites of a soil, held by calcium (CaX2), hydrogen (HX)
// and aluminium (AlX3). With fCa, fH and fAl the fractions of the sites held
// by each cation (fCa is the base saturation) and the three constants
//
//   K1 = K H/Al   [Al+3] = K1 [H+]^3           (aluminium in solution)
//   K2 = K Al/Ca  K2 = fAl^2 [Ca+2]^3 / (fCa^3 [Al+3]^2)
//   K3 = K H/Ca   K3 = fH^2 [Ca+2] / (fCa [H+]^2)
//
// and the site balance fCa + fH + fAl = 1, eliminating the solution leaves
// fH^3 = A fAl with A = sqrt(K3^3 / (K1^2 K2)), that is the cubic
// fH^3 + A fH - A (1 - fCa) = 0, and the solution relation
// [Ca+2] = 10^x [H+]^2 with 10^x = K3 fCa / fH^2 = (K1^2 K2 fCa^3 / fAl^2)^(1/3).
//
// Concentrations are in mol/L; the fractions are plain numbers (0.5, not 50 %).
// A value that is not given is NaN; so is every result that needs it.

#include <limits>

namespace zorva {

inline constexpr double noValue = std::numeric_limits<double>::quiet_NaN();

// The three constants as plain K values; NaN where the field is blank.
struct ExchangeConstants
{
    double kHAl = noValue; // K1
    double kAlCa = noValue; // K2
    double kHCa = noValue; // K3
};

// The fractions of the sites held as HX and AlX3 and the exponent x of
// [Ca+2] = 10^x [H+]^2; NaN where there is no finite value.
struct ExchangeResult
{
    double hx = noValue;
    double alx3 = noValue;
    double x = noValue;
};

// A of the cubic, sqrt(K3^3 / (K1^2 K2)); NaN unless all three constants are
// positive and finite.
double exchangeCoefficient(double kHAl, double kAlCa, double kHCa);

// The one real root h of h^3 + A h - A r = 0 for A > 0: it lies between 0 and
// r (below 0 when r is), found by Newton steps kept inside that bracket, with
// a halving whenever a step would leave it. NaN when A is not positive and
// finite or r is not finite.
double exchangeHydrogen(double A, double r);

// x from the H/Ca exchange: log10(K3 fCa / fH^2), taken as a sum of
// logarithms so that no product overflows.
double exponentFromHydrogen(double kHCa, double fCa, double fH);
// x from the aluminium constants: log10((K1^2 K2 fCa^3 / fAl^2)^(1/3)).
double exponentFromAluminium(double kHAl, double kAlCa, double fCa, double fAl);

// The exchanger for base saturation fCa and the constants given. With K3
// blank, hydrogen is left off the exchanger (fH = 0, fAl = 1 - fCa) and x
// comes from K1 and K2. Results that are not finite (a base saturation of 0 or
// 1, a negative one, a constant of 0 or beyond range) are NaN.
ExchangeResult baseSaturation(double fCa, const ExchangeConstants &k);

} // namespace zorva
