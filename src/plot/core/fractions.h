#pragma once

// Equilibrium fractions on plain values: Davies activity coefficients, acid
// fractions (alpha), metal-ligand fractions (delta) and redox fractions of a
// chain of half reactions. Every function works on caller storage and
// allocates nothing, so the plot routines can call them at every curve point.
//
// Units: concentrations in mol/L, potentials in volts, ionic strength in mol/L.
// Precision: the arguments keep the storage types of the shared state (Single
// concentrations, potentials, acid constants and coefficients; Double
// formation constants and fractions); every product and sum of fractions is
// formed in double precision after widening the Single operands.

#include <array>
#include <cstdint>
#include <span>

namespace zorva {

// Highest absolute charge the coefficient table holds.
inline constexpr int kMaxCharge = 10;
// Most constants of an acid or metal-ligand set.
inline constexpr int kMaxSteps = 6;
// Most species of such a set: the free acid or metal and one per constant.
inline constexpr int kMaxSpecies = kMaxSteps + 1;
// Davies equation: log f = -z^2 (A sqrt(I) / (1 + sqrt(I)) - B I).
inline constexpr double kDaviesA = 0.51;
inline constexpr double kDaviesB = 0.15;
// Nernst slope in volts per decade (fixed, no temperature setting).
inline constexpr double kNernstSlope = 0.05916;

// Activity coefficients by absolute charge 0..10; f[0] = 1.
using ActivityCoefficients = std::array<float, kMaxCharge + 1>;

// Base-10 logarithm as the program uses it everywhere: ln(x) / ln(10) in
// double precision, rounded to Single. log(0) = -inf, log(negative) = NaN.
float singleLog10(double x);

// A Double stored as a Single: beyond the single range the largest Single of
// the same sign instead of an infinity (or the undefined conversion of a
// finite value too large for it); NaN stays NaN.
float clampToSingle(double v);

// Davies coefficients for ionic strength I (mol/L), each computed in double
// precision and stored as Single. I = 0 gives exactly 1 for every charge.
// A negative or NaN strength has no meaning and gives all 1 (as I = 0).
// The equation holds to about 0.5 mol/L; far above (I > ~5 mol/L) the
// coefficients of the highest charges overflow a Single and are +inf.
ActivityCoefficients daviesCoefficients(float ionicStrength);

// Every coefficient 1: corrections off.
ActivityCoefficients unitCoefficients();

// ---- Ionic strength ----------------------------------------------------------------

// The Davies equation is used up to this ionic strength (mol/L); above it the
// coefficients are only a rough guide.
inline constexpr double daviesLimit = 0.5;

enum class IonicStrengthCheck {
    Ok, // stored and used
    AboveLimit, // stored and used, with a warning: beyond the equation's range
    Negative, // refused: no square root of a negative strength
    TooLarge, // refused: a coefficient (charge up to 10) would not be a finite single
};

// How every field that holds an ionic strength I (mol/L) treats it.
IonicStrengthCheck checkIonicStrength(float I);

// Water constant corrected with the coefficient f1 of singly charged ions:
// 1e-14 / f1^2, f1 widened to double before it is squared.
double correctedKw(float f1);

// ---- Acid fractions -----------------------------------------------------------

struct AlphaResult
{
    double D0 = 1.0; // sum of the unnormalised terms (dissociation function)
    float nH = 0.0f; // protons lost per formula net of the spectator charge
    // 0 when every needed charge was within the table; otherwise the step j at
    // which a charge was found too large: that step and all later steps of the
    // call stayed uncorrected, and the caller switches the corrections off.
    int tooLargeAtStep = 0;
};

// Alpha fractions of an acid with constants Ka[0..nK-1] (= Ka(1..nK)) at
// [H+] = H, written into a[0..nK] (a must hold at least nK + 1 values; nK is
// cut to kMaxSteps and to a.size() - 1). chargeH is the charge of the fully
// protonated species, counter the spectator ion charge. f = nullptr means no
// activity corrections; otherwise the conditional constants
// Ka(j) f(|zH - j + 1|) / (f(1) f(|zH - j|)) are used, step by step, until a
// charge beyond 10 is met (see AlphaResult::tooLargeAtStep).
//
// Robustness: H <= 0 (an underflowed 10^-pH) gives the H -> 0 limit, the most
// deprotonated species that the constants reach holding everything; sums that
// overflow a double (huge constants, tiny H) are evaluated in log space, so
// the fractions stay finite wherever they are defined. A NaN H or constant
// gives NaN fractions.
AlphaResult alphaFractions(float H, std::span<const float> Ka, std::int64_t chargeH,
                           std::int64_t counter, const ActivityCoefficients *f,
                           std::span<double> a);

// ---- Metal-ligand fractions -------------------------------------------------------

enum class ChargeFault {
    None,
    Complex, // the charge of complex tooLargeAtStep is beyond the table
    MetalOrLigand, // the metal or the ligand charge itself is beyond the table
};

struct DeltaResult
{
    double F0 = 1.0; // F0prime plus the unnormalised complex terms
    float nL = 0.0f; // mean number of ligands per metal
    ChargeFault fault = ChargeFault::None;
    int tooLargeAtStep = 0; // complex ML_i at which the fault was met (0 = none)
    std::int64_t complexCharge = 0; // charge zM + i zL of that complex
};

// Delta fractions of a metal with stepwise formation constants Kf[0..nK-1]
// (= Kf(1..nK)) at free ligand L, written into d[0..nK] (nK cut as for alpha).
// F0prime is the side-reaction term of the metal (1 = none); the fractions
// then add up to (1 + F0 - F0prime) / F0, the rest being the side-reaction
// share. With f given, each cumulative term is multiplied by
// f(|zM|) f(|zL|)^i / f(|zM + i zL|) until a charge beyond 10 is met: a
// complex charge, or (checked after it) the metal or ligand charge itself.
//
// Robustness: L < 0 is taken as 0; L = +inf gives the limit in which the
// highest complex that the constants reach holds everything; overflowing sums
// are evaluated in log space. A NaN L or constant gives NaN fractions.
DeltaResult deltaFractions(float L, std::span<const double> Kf, double F0prime,
                           std::int64_t chargeM, std::int64_t chargeL,
                           const ActivityCoefficients *f, std::span<double> d);

// ---- Redox fractions ----------------------------------------------------------------

// One half reaction Ox + n e- + h H+ = Red, linking a species to the next
// higher oxidation state.
struct HalfReaction
{
    float E0 = 0.0f; // standard potential, V
    float n = 0.0f; // electrons
    float h = 0.0f; // H+ coefficient
};

// log10 of the Nernst ratio [Ox]/[Red] of one half reaction at potential E
// and pH: pH h + (E - E0) n / 0.05916, the products pH h and (E - E0) n formed
// in Single, the division and the sum in double.
double nernstExponent(const HalfReaction &r, float E, float pH);

// Fractions of a chain of species, lowest oxidation state first, linked by
// rows[0..m-1] (row k links species k to k + 1), written into p[0..m]
// (p must hold at least m + 1 values; m is cut to p.size() - 1). The ratios
// p(i)/p(i-1) = 10^x(i) are accumulated as logarithms, the largest is
// subtracted and only then exponentiated, so any potential and pH with finite
// exponents gives finite fractions that add up to 1. An empty chain gives
// p[0] = 1.
void redoxFractions(float E, float pH, std::span<const HalfReaction> rows, std::span<double> p);

} // namespace zorva
