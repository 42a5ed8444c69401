// Fraction arithmetic on plain values: Davies coefficients, alpha, delta and
// redox fractions, checked against closed forms written out here (cumulative
// constants over the polynomial in [H+] or [L], Nernst ratios), textbook
// coefficients and conservation.

#include "plot/core/fractions.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <span>
#include <string>
#include <vector>

namespace {

using zorva::ActivityCoefficients;
using zorva::HalfReaction;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr float finf = std::numeric_limits<float>::infinity();

// Relative closeness with a floor for values near zero.
::testing::AssertionResult near(double expected, double actual, double rel, double abs = 1e-300)
{
    if (std::fabs(expected - actual) <= std::max(abs, rel * std::fabs(expected))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
        << "expected " << expected << ", got " << actual << " (rel " << rel << ")";
}

double sum(std::span<const double> v)
{
    return std::accumulate(v.begin(), v.end(), 0.0);
}

bool allFinite(std::span<const double> v)
{
    for (double x : v) {
        if (!std::isfinite(x)) {
            return false;
        }
    }
    return true;
}

// Davies log10 f(z), written out from the equation.
double daviesLog(int z, double I)
{
    return -z * z * (0.51 * std::sqrt(I) / (1.0 + std::sqrt(I)) - 0.15 * I);
}

// Fractions from cumulative terms beta_i x^i: term_i / sum (x = 1/H or L).
std::vector<double> fromTerms(const std::vector<long double> &terms, long double extra = 0.0L)
{
    long double total = extra;
    for (long double t : terms) {
        total += t;
    }
    std::vector<double> out;
    for (long double t : terms) {
        out.push_back(static_cast<double>(t / total));
    }
    return out;
}

// Acid fractions from conditional constants K'(1..n) at [H+]: the terms
// K'1..K'i / H^i, in long double.
std::vector<double> acidClosedForm(const std::vector<double> &Kc, double H)
{
    std::vector<long double> terms {1.0L};
    for (double k : Kc) {
        terms.push_back(terms.back() * k / H);
    }
    return fromTerms(terms);
}

// ---- Base-10 logarithm -------------------------------------------------------------------

TEST(FractionsCoreLog, NaturalLogQuotientRoundedToSingle)
{
    EXPECT_EQ(zorva::singleLog10(100.0), 2.0f);
    EXPECT_EQ(zorva::singleLog10(1.0), 0.0f);
    EXPECT_EQ(zorva::singleLog10(1e-14), -14.0f);
    EXPECT_FLOAT_EQ(zorva::singleLog10(2.0), 0.30103f);
    EXPECT_EQ(zorva::singleLog10(0.0), -finf);
    EXPECT_TRUE(std::isnan(zorva::singleLog10(-1.0)));
}

TEST(FractionsCoreLog, DoublesBeyondTheSingleRangeKeepTheLargestSingle)
{
    const float top = std::numeric_limits<float>::max();
    const double dmax = std::numeric_limits<double>::max();
    const double dinf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(zorva::clampToSingle(0.1), 0.1f);
    EXPECT_EQ(zorva::clampToSingle(-1e-14), -1e-14f);
    EXPECT_EQ(zorva::clampToSingle(1e39), top);
    EXPECT_EQ(zorva::clampToSingle(-dmax), -top);
    EXPECT_EQ(zorva::clampToSingle(dinf), top);
    EXPECT_EQ(zorva::clampToSingle(-dinf), -top);
    EXPECT_TRUE(std::isnan(zorva::clampToSingle(std::nan(""))));
}

// ---- Davies coefficients -----------------------------------------------------------------

TEST(FractionsCoreDavies, MatchesTheEquationForEveryCharge)
{
    for (float I : {0.01f, 0.1f, 0.5f}) {
        const ActivityCoefficients f = zorva::daviesCoefficients(I);
        EXPECT_EQ(f[0], 1.0f);
        for (int z = 1; z <= 10; ++z) {
            const double expected = std::pow(10.0, daviesLog(z, I));
            // Single storage: 1e-6 relative.
            EXPECT_TRUE(near(expected, f[static_cast<std::size_t>(z)], 1e-6))
                << "I = " << I << ", z = " << z;
        }
    }
}

TEST(FractionsCoreDavies, TextbookValuesAndChargeSquaredScaling)
{
    const ActivityCoefficients f01 = zorva::daviesCoefficients(0.1f);
    EXPECT_NEAR(f01[1], 0.78, 0.005);
    EXPECT_NEAR(f01[2], 0.37, 0.005);
    EXPECT_NEAR(f01[3], 0.11, 0.005);
    const ActivityCoefficients f001 = zorva::daviesCoefficients(0.01f);
    EXPECT_NEAR(f001[1], 0.90, 0.005);
    EXPECT_NEAR(f001[2], 0.66, 0.005);
    // log f(z) = z^2 log f(1) whatever the constants: catches a wrong power.
    const ActivityCoefficients f05 = zorva::daviesCoefficients(0.5f);
    for (int z = 2; z <= 10; ++z) {
        EXPECT_NEAR(std::log10(f05[static_cast<std::size_t>(z)]), z * z * std::log10(f05[1]),
                    1e-5 * z * z);
    }
    // The linear term is 0.15 I: at I = 0.5, z = 10 a constant of 0.153 would
    // move log f by 0.15, far beyond this tolerance.
    EXPECT_NEAR(std::log10(f05[10]), daviesLog(10, 0.5), 1e-5);
}

TEST(FractionsCoreDavies, ZeroStrengthAndMeaninglessStrengthGiveExactlyOne)
{
    for (float I : {0.0f, -0.1f, std::numeric_limits<float>::quiet_NaN()}) {
        const ActivityCoefficients f = zorva::daviesCoefficients(I);
        for (float c : f) {
            EXPECT_EQ(c, 1.0f) << "I = " << I;
        }
    }
    for (float c : zorva::unitCoefficients()) {
        EXPECT_EQ(c, 1.0f);
    }
}

// ---- Alpha fractions ---------------------------------------------------------------------

TEST(FractionsCoreAlpha, MonoproticAtPHEqualToPKaSplitsHalfAndHalf)
{
    const std::array<float, 1> Ka = {1.75e-5f};
    std::array<double, 2> a {};
    const zorva::AlphaResult r = zorva::alphaFractions(Ka[0], Ka, 0, 0, nullptr, a);
    EXPECT_DOUBLE_EQ(a[0], 0.5);
    EXPECT_DOUBLE_EQ(a[1], 0.5);
    EXPECT_DOUBLE_EQ(r.D0, 2.0);
    EXPECT_FLOAT_EQ(r.nH, 0.5f);
    EXPECT_EQ(r.tooLargeAtStep, 0);
}

TEST(FractionsCoreAlpha, PhosphoricAcidAgainstTheClosedForm)
{
    const std::array<float, 3> Ka
        = {std::pow(10.0f, -2.15f), std::pow(10.0f, -7.20f), std::pow(10.0f, -12.35f)};
    for (float pH : {2.0f, 7.0f, 12.0f}) {
        const float H = std::pow(10.0f, -pH);
        std::array<double, 4> a {};
        const zorva::AlphaResult r = zorva::alphaFractions(H, Ka, 0, 0, nullptr, a);
        const std::vector<double> expected = acidClosedForm({Ka[0], Ka[1], Ka[2]}, H);
        for (int j = 0; j <= 3; ++j) {
            EXPECT_TRUE(
                near(expected[static_cast<std::size_t>(j)], a[static_cast<std::size_t>(j)], 1e-12))
                << "pH " << pH << ", alpha" << j;
        }
        EXPECT_NEAR(sum(a), 1.0, 1e-15);
        // D0 = 1 + K1/H + K1K2/H^2 + K1K2K3/H^3 = 1 / alpha0.
        EXPECT_TRUE(near(1.0 / expected[0], r.D0, 1e-12));
    }
    // Textbook points: H2PO4- and HPO4^2- equal at pH 7.20, H2PO4- near its
    // maximum (about 0.99) at pH 4.7.
    std::array<double, 4> a {};
    zorva::alphaFractions(Ka[1], Ka, 0, 0, nullptr, a);
    EXPECT_NEAR(a[1], a[2], 1e-6);
    zorva::alphaFractions(std::pow(10.0f, -4.7f), Ka, 0, 0, nullptr, a);
    EXPECT_NEAR(a[1], 0.99, 0.01);
}

TEST(FractionsCoreAlpha, ProtonsLostNetOfTheSpectatorCharge)
{
    const std::array<float, 3> Ka
        = {std::pow(10.0f, -2.15f), std::pow(10.0f, -7.20f), std::pow(10.0f, -12.35f)};
    struct Case
    {
        std::int64_t chargeH, counter;
    };
    // Neutral acid, a cationic acid with its anion, a salt with a cation.
    for (const Case c : {Case {0, 0}, Case {1, -1}, Case {-1, 1}, Case {2, 0}}) {
        std::array<double, 4> a {};
        const zorva::AlphaResult r
            = zorva::alphaFractions(1e-7f, Ka, c.chargeH, c.counter, nullptr, a);
        const double meanLost = a[1] + 2 * a[2] + 3 * a[3];
        EXPECT_NEAR(r.nH, meanLost - static_cast<double>(c.chargeH + c.counter), 1e-6)
            << c.chargeH << " " << c.counter;
    }
}

TEST(FractionsCoreAlpha, NoConstantsLeavesTheAcidWhole)
{
    std::array<double, 7> a {};
    a.fill(-1.0);
    const zorva::AlphaResult r
        = zorva::alphaFractions(1e-7f, std::span<const float>(), 1, 2, nullptr, a);
    EXPECT_EQ(a[0], 1.0);
    EXPECT_EQ(a[1], -1.0); // only a(0..nK) is written
    EXPECT_EQ(r.D0, 1.0);
    EXPECT_EQ(r.nH, -3.0f); // -counter - zH
}

TEST(FractionsCoreAlpha, ConditionalConstantsFromTheCoefficients)
{
    const ActivityCoefficients f = zorva::daviesCoefficients(0.1f);
    const double f1 = f[1], f2 = f[2], f3 = f[3];
    // Acetic acid (HA -> A-): K' = K / f1^2, so pH = pK' halves it.
    const std::array<float, 1> acetic = {1.75e-5f};
    std::array<double, 2> a2 {};
    zorva::alphaFractions(static_cast<float>(1.75e-5 / (f1 * f1)), acetic, 0, 0, &f, a2);
    EXPECT_NEAR(a2[0], 0.5, 1e-6);
    // Phosphoric acid: H3PO4 -> H2PO4- (0 -> -1), -> HPO4^2- (-1 -> -2), -> PO4^3-.
    const std::array<float, 3> Ka
        = {std::pow(10.0f, -2.15f), std::pow(10.0f, -7.20f), std::pow(10.0f, -12.35f)};
    const std::vector<double> Kc
        = {Ka[0] / (f1 * f1), Ka[1] * f1 / (f1 * f2), Ka[2] * f2 / (f1 * f3)};
    for (float pH : {2.0f, 7.0f, 12.0f}) {
        const float H = std::pow(10.0f, -pH);
        std::array<double, 4> a {};
        const zorva::AlphaResult r = zorva::alphaFractions(H, Ka, 0, 0, &f, a);
        const std::vector<double> expected = acidClosedForm(Kc, H);
        for (std::size_t j = 0; j < 4; ++j) {
            EXPECT_TRUE(near(expected[j], a[j], 1e-12)) << "pH " << pH << ", alpha" << j;
        }
        EXPECT_EQ(r.tooLargeAtStep, 0);
    }
}

TEST(FractionsCoreAlpha, ChargeTenIsCorrectedAndElevenIsNot)
{
    const ActivityCoefficients f = zorva::daviesCoefficients(0.1f);
    const std::array<float, 1> Ka = {1e-4f};
    const float H = 1e-4f;
    std::array<double, 2> a {};
    // zH = 10: charges 10 before and 9 after the step, both in the table.
    zorva::AlphaResult r = zorva::alphaFractions(H, Ka, 10, 0, &f, a);
    EXPECT_EQ(r.tooLargeAtStep, 0);
    const double corrected = double(f[10]) / (double(f[1]) * double(f[9]));
    EXPECT_TRUE(near(acidClosedForm({1e-4f * corrected}, H)[1], a[1], 1e-12));
    // zH = -9: -9 before, -10 after.
    r = zorva::alphaFractions(H, Ka, -9, 0, &f, a);
    EXPECT_EQ(r.tooLargeAtStep, 0);
    // zH = 11 and zH = -10 (-11 after the step): uncorrected, reported at step 1.
    for (std::int64_t zH : {11, -10, 1000}) {
        r = zorva::alphaFractions(H, Ka, zH, 0, &f, a);
        EXPECT_EQ(r.tooLargeAtStep, 1) << zH;
        EXPECT_DOUBLE_EQ(a[1], 0.5) << zH;
    }
}

TEST(FractionsCoreAlpha, StepsAfterATooLargeChargeStayUncorrected)
{
    // zH = -8: steps 1 and 2 stay within -10, step 3 reaches -11. Terms 1 and
    // 2 are fully corrected, term 3 is corrected in steps 1 and 2 only, and
    // term 4, formed after the corrections went off, not at all.
    const ActivityCoefficients f = zorva::daviesCoefficients(0.3f);
    const std::array<float, 4> Ka = {1e-3f, 1e-5f, 1e-7f, 1e-9f};
    const float H = 1e-6f;
    std::array<double, 5> a {};
    const zorva::AlphaResult r = zorva::alphaFractions(H, Ka, -8, 0, &f, a);
    EXPECT_EQ(r.tooLargeAtStep, 3);
    auto c = [&](int zBefore, int zAfter) {
        return double(f[static_cast<std::size_t>(std::abs(zBefore))])
            / (double(f[1]) * double(f[static_cast<std::size_t>(std::abs(zAfter))]));
    };
    const double k1 = double(Ka[0]) * c(-8, -9), k2 = double(Ka[1]) * c(-9, -10);
    const double h = H;
    const std::array<double, 5> terms
        = {1.0, k1 / h, k1 * k2 / (h * h), k1 * k2 * double(Ka[2]) / (h * h * h),
           double(Ka[0]) * Ka[1] * Ka[2] * Ka[3] / (h * h * h * h)};
    const double D0 = sum(terms);
    EXPECT_TRUE(near(D0, r.D0, 1e-12));
    for (std::size_t j = 0; j < 5; ++j) {
        EXPECT_TRUE(near(terms[j] / D0, a[j], 1e-12)) << j;
    }
}

TEST(FractionsCoreAlpha, LimitsAndOverflowGiveFiniteFractions)
{
    const std::array<float, 3> Ka = {1e-2f, 1e-7f, 1e-12f};
    std::array<double, 4> a {};
    // [H+] -> 0 (an underflowed 10^-pH, or nonsense below it): fully deprotonated.
    for (float H : {0.0f, -0.0f, -1e-3f, -finf}) {
        const zorva::AlphaResult r = zorva::alphaFractions(H, Ka, 0, 0, nullptr, a);
        EXPECT_EQ(a, (std::array<double, 4> {0, 0, 0, 1})) << H;
        EXPECT_EQ(r.D0, inf);
        EXPECT_FLOAT_EQ(r.nH, 3.0f);
    }
    // A zero constant stops the chain: the limit is the last species reached.
    const std::array<float, 3> gap = {1e-2f, 0.0f, 1e-12f};
    zorva::alphaFractions(0.0f, gap, 0, 0, nullptr, a);
    EXPECT_EQ(a, (std::array<double, 4> {0, 1, 0, 0}));
    // [H+] = +inf: fully protonated.
    zorva::alphaFractions(finf, Ka, 0, 0, nullptr, a);
    EXPECT_EQ(a, (std::array<double, 4> {1, 0, 0, 0}));

    // Terms beyond a double: (1e30 / 1.4e-45)^6. The ratios of neighbours
    // are still K/H; the last two species share almost everything.
    const std::array<float, 6> big = {1e30f, 1e30f, 1e30f, 1e30f, 1e30f, 1e-40f};
    const float tiny = std::numeric_limits<float>::denorm_min();
    std::array<double, 7> a6 {};
    const zorva::AlphaResult r = zorva::alphaFractions(tiny, big, 0, 0, nullptr, a6);
    EXPECT_TRUE(allFinite(a6));
    EXPECT_NEAR(sum(a6), 1.0, 1e-14);
    EXPECT_EQ(r.D0, inf);
    const double ratio = double(big[5]) / double(tiny); // a6/a5
    EXPECT_TRUE(near(1.0 / (1.0 + ratio), a6[5], 1e-12));
    EXPECT_TRUE(near(ratio / (1.0 + ratio), a6[6], 1e-12));
    EXPECT_TRUE(near(double(tiny) / double(big[4]), a6[4] / a6[5], 1e-10));
    EXPECT_NEAR(r.nH, 5.0 * a6[5] + 6.0 * a6[6], 1e-6);

    // A constant typed beyond a Single (stored as +inf), then a zero one:
    // the literal product would be inf * 0.
    const std::array<float, 2> infinite = {finf, 0.0f};
    std::array<double, 3> a2 {};
    zorva::alphaFractions(1e-7f, infinite, 0, 0, nullptr, a2);
    EXPECT_LT(a2[0], 1e-40);
    EXPECT_NEAR(a2[1], 1.0, 1e-15);
    EXPECT_EQ(a2[2], 0.0);
}

TEST(FractionsCoreAlpha, CountIsCutToTheOutputAndToSixSteps)
{
    const std::array<float, 8> Ka = {1e-2f, 1e-3f, 1e-4f, 1e-5f, 1e-6f, 1e-7f, 1e-8f, 1e-9f};
    std::array<double, 3> small {};
    zorva::alphaFractions(1e-3f, Ka, 0, 0, nullptr, small); // two steps fit
    EXPECT_TRUE(near(acidClosedForm({1e-2f, 1e-3f}, 1e-3f)[2], small[2], 1e-12));
    std::array<double, 9> wide {};
    wide.fill(-1.0);
    zorva::alphaFractions(1e-3f, Ka, 0, 0, nullptr, wide); // six steps at most
    EXPECT_NEAR(sum(std::span(wide).first(7)), 1.0, 1e-15);
    EXPECT_EQ(wide[7], -1.0);
    EXPECT_EQ(wide[8], -1.0);
}

// ---- Delta fractions ---------------------------------------------------------------------

// Cu2+ with NH3: stepwise log K 3.99, 3.34, 2.73, 1.97.
const std::array<double, 4> cuNH3
    = {std::pow(10.0, 3.99), std::pow(10.0, 3.34), std::pow(10.0, 2.73), std::pow(10.0, 1.97)};

// beta_i [L]^i terms from cumulative log beta, independent of the stepwise loop.
std::vector<long double> complexTerms(const std::vector<double> &logK, long double L)
{
    std::vector<long double> terms {1.0L};
    long double logBeta = 0.0L;
    for (std::size_t i = 0; i < logK.size(); ++i) {
        logBeta += logK[i];
        terms.push_back(std::pow(10.0L, logBeta) * std::pow(L, static_cast<long double>(i + 1)));
    }
    return terms;
}

TEST(FractionsCoreDelta, CopperAmmineAgainstCumulativeConstants)
{
    for (float pL : {2.0f, 3.0f, 4.0f}) {
        const float L = std::pow(10.0f, -pL);
        std::array<double, 5> d {};
        const zorva::DeltaResult r = zorva::deltaFractions(L, cuNH3, 1.0, 2, 0, nullptr, d);
        const std::vector<long double> terms = complexTerms({3.99, 3.34, 2.73, 1.97}, L);
        const std::vector<double> expected = fromTerms(terms);
        double nL = 0.0;
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_TRUE(near(expected[i], d[i], 1e-12)) << "pL " << pL << ", delta" << i;
            nL += static_cast<double>(i) * expected[i];
        }
        EXPECT_NEAR(sum(d), 1.0, 1e-15);
        EXPECT_NEAR(r.nL, nL, 1e-6);
        EXPECT_TRUE(near(1.0 / expected[0], r.F0, 1e-12));
    }
    // At pL 4 the free ion and the mono-ammine are nearly equal (beta1 [L] =
    // 0.98) and both exceed the diammine (beta2 [L]^2 = 0.21).
    std::array<double, 5> d {};
    zorva::deltaFractions(1e-4f, cuNH3, 1.0, 2, 0, nullptr, d);
    EXPECT_GT(d[1], d[0] * 0.9);
    EXPECT_GT(d[1], d[2]);
}

TEST(FractionsCoreDelta, SideReactionTakesItsShare)
{
    // F0prime = 4: the metal's side reaction holds (F0prime - 1) / F0.
    const float L = 1e-3f;
    const double F0prime = 4.0;
    std::array<double, 5> d {};
    const zorva::DeltaResult r = zorva::deltaFractions(L, cuNH3, F0prime, 2, 0, nullptr, d);
    const std::vector<long double> terms = complexTerms({3.99, 3.34, 2.73, 1.97}, L);
    const std::vector<double> expected = fromTerms(terms, static_cast<long double>(F0prime - 1));
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_TRUE(near(expected[i], d[i], 1e-12)) << i;
    }
    EXPECT_NEAR(sum(d), (1.0 + r.F0 - F0prime) / r.F0, 1e-15);
    EXPECT_NEAR(sum(d) + (F0prime - 1.0) / r.F0, 1.0, 1e-15);
    // No constants: d(0) = 1 / F0prime, nL = 0.
    const zorva::DeltaResult none
        = zorva::deltaFractions(L, std::span<const double>(), F0prime, 2, 0, nullptr, d);
    EXPECT_EQ(d[0], 0.25);
    EXPECT_EQ(none.nL, 0.0f);
    EXPECT_EQ(none.F0, 4.0);
}

TEST(FractionsCoreDelta, DaviesCorrectionOfTheCumulativeConstants)
{
    // Fe3+ with SCN-: beta_i' = beta_i f3 f1^i / f(|3 - i|).
    const ActivityCoefficients f = zorva::daviesCoefficients(0.1f);
    const std::array<double, 3> Kf
        = {std::pow(10.0, 2.1), std::pow(10.0, 1.3), std::pow(10.0, 0.5)};
    const float L = 1e-2f;
    std::array<double, 4> d {};
    const zorva::DeltaResult r = zorva::deltaFractions(L, Kf, 1.0, 3, -1, &f, d);
    EXPECT_EQ(r.fault, zorva::ChargeFault::None);
    std::vector<long double> terms = complexTerms({2.1, 1.3, 0.5}, L);
    for (std::size_t i = 1; i < terms.size(); ++i) {
        terms[i] *= static_cast<long double>(f[3]) * std::pow(static_cast<long double>(f[1]), i)
            / static_cast<long double>(f[3 - i]);
    }
    const std::vector<double> expected = fromTerms(terms);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(near(expected[i], d[i], 1e-12)) << i;
    }
}

TEST(FractionsCoreDelta, ChargesBeyondTheTable)
{
    const ActivityCoefficients f = zorva::daviesCoefficients(0.2f);
    const std::array<double, 6> Kf = {1e3, 1e2, 1e1, 1e1, 1e1, 1e1};
    const float L = 0.1f;
    struct Case
    {
        std::int64_t zM, zL;
        int nK;
        zorva::ChargeFault fault;
        int step;
        std::int64_t complexCharge;
    };
    using zorva::ChargeFault;
    const Case cases[] = {
        // complexes at -1, -4, -7, -10: all corrected
        {2, -3, 4, ChargeFault::None, 0, 0},
        {-2, 3, 4, ChargeFault::None, 0, 0},
        // the fifth complex reaches -13
        {2, -3, 5, ChargeFault::Complex, 5, -13},
        // complexes 1, -2, -5, -8, then -11 at the fifth
        {4, -3, 6, ChargeFault::Complex, 5, -11},
        // the metal itself is beyond 10 though ML1 (+10) is not
        {11, -1, 2, ChargeFault::MetalOrLigand, 1, 10},
        {2, -11, 1, ChargeFault::MetalOrLigand, 1, -9},
        // both: the complex is named
        {12, -1, 2, ChargeFault::Complex, 1, 11},
        // nonsense charges: reported, no overflow of the arithmetic
        {std::numeric_limits<std::int64_t>::max(), 1, 2, ChargeFault::Complex, 1,
         std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case &c : cases) {
        std::array<double, 7> d {};
        const auto constants = std::span(Kf).first(static_cast<std::size_t>(c.nK));
        const zorva::DeltaResult r = zorva::deltaFractions(L, constants, 1.0, c.zM, c.zL, &f, d);
        EXPECT_EQ(r.fault, c.fault) << c.zM << " " << c.zL;
        EXPECT_EQ(r.tooLargeAtStep, c.step) << c.zM << " " << c.zL;
        if (c.fault != ChargeFault::None) {
            EXPECT_EQ(r.complexCharge, c.complexCharge) << c.zM << " " << c.zL;
        }
        // Terms before the failing complex corrected, from it on not.
        std::vector<long double> terms {1.0L};
        long double beta = 1.0L;
        for (int i = 1; i <= c.nK; ++i) {
            beta *= Kf[static_cast<std::size_t>(i - 1)] * static_cast<long double>(L);
            long double t = beta;
            if (c.step == 0 || i < c.step) {
                const std::int64_t zc = c.zM + i * c.zL;
                t *= static_cast<long double>(f[static_cast<std::size_t>(std::abs(c.zM))])
                    * std::pow(
                         static_cast<long double>(f[static_cast<std::size_t>(std::abs(c.zL))]), i)
                    / static_cast<long double>(f[static_cast<std::size_t>(std::abs(zc))]);
            }
            terms.push_back(t);
        }
        const std::vector<double> expected = fromTerms(terms);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_TRUE(near(expected[i], d[i], 1e-12)) << c.zM << " " << c.zL << " delta" << i;
        }
    }
}

TEST(FractionsCoreDelta, LimitsAndOverflowGiveFiniteFractions)
{
    std::array<double, 5> d {};
    // A negative [L] counts as none.
    zorva::deltaFractions(-1e-3f, cuNH3, 2.0, 2, 0, nullptr, d);
    EXPECT_EQ(d, (std::array<double, 5> {0.5, 0, 0, 0, 0}));
    // [L] = +inf: the highest complex reached holds everything.
    zorva::DeltaResult r = zorva::deltaFractions(finf, cuNH3, 1.0, 2, 0, nullptr, d);
    EXPECT_EQ(d, (std::array<double, 5> {0, 0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(r.nL, 4.0f);
    const std::array<double, 3> gap = {1e4, 0.0, 1e3};
    std::array<double, 4> d3 {};
    zorva::deltaFractions(finf, gap, 1.0, 2, 0, nullptr, d3);
    EXPECT_EQ(d3, (std::array<double, 4> {0, 1, 0, 0}));
    zorva::deltaFractions(finf, std::span<const double>(), 2.0, 2, 0, nullptr, d3);
    EXPECT_EQ(d3[0], 0.5);

    // Cumulative terms beyond a double ((1e200 * 1e30)^2 = 1e460) with a side
    // reaction; neighbour ratios stay Kf [L].
    const std::array<double, 4> huge = {1e200, 1e200, 1e-100, 1e-100};
    const float L = 1e30f;
    r = zorva::deltaFractions(L, huge, 3.0, 2, 0, nullptr, d);
    EXPECT_TRUE(allFinite(d));
    EXPECT_EQ(r.F0, inf);
    EXPECT_NEAR(sum(d), 1.0, 1e-14);
    EXPECT_TRUE(near(1e-100 * double(L), d[3] / d[2], 1e-10));
    EXPECT_TRUE(near(1e-100 * double(L), d[4] / d[3], 1e-10));
    // Constant typed beyond a double, then zero.
    const std::array<double, 2> infinite = {inf, 0.0};
    std::array<double, 3> d2 {};
    zorva::deltaFractions(1e-3f, infinite, 1.0, 2, 0, nullptr, d2);
    EXPECT_LT(d2[0], 1e-300);
    EXPECT_NEAR(d2[1], 1.0, 1e-15);
    EXPECT_EQ(d2[2], 0.0);
}

// ---- Redox fractions ---------------------------------------------------------------------

// The literal form: running products of 10^x, then normalised.
std::vector<double> literalRedox(float E, float pH, std::span<const HalfReaction> rows)
{
    std::vector<double> p {1.0};
    double total = 1.0;
    for (const HalfReaction &r : rows) {
        const float protons = pH * r.h;
        const float electrons = (E - r.E0) * r.n;
        const double x = double(protons) + double(electrons) / 0.05916;
        p.push_back(p.back() * std::pow(10.0, x));
        total += p.back();
    }
    for (double &v : p) {
        v /= total;
    }
    return p;
}

TEST(FractionsCoreRedox, OneCoupleAtItsStandardPotential)
{
    const std::array<HalfReaction, 1> fe = {{{0.771f, 1.0f, 0.0f}}};
    std::array<double, 2> p {};
    zorva::redoxFractions(0.771f, 7.0f, fe, p);
    EXPECT_EQ(p[0], 0.5);
    EXPECT_EQ(p[1], 0.5);
    // One slope (0.05916 V) above E°: [Ox]/[Red] = 10.
    zorva::redoxFractions(0.771f + 0.05916f, 7.0f, fe, p);
    EXPECT_NEAR(p[1] / p[0], 10.0, 1e-4);
    // Two electrons: the same step gives 100.
    const std::array<HalfReaction, 1> two = {{{0.2f, 2.0f, 0.0f}}};
    zorva::redoxFractions(0.2f + 0.05916f, 0.0f, two, p);
    EXPECT_NEAR(p[1] / p[0], 100.0, 1e-3);
    // No couples: one species.
    std::array<double, 1> one {};
    zorva::redoxFractions(0.5f, 7.0f, std::span<const HalfReaction>(), one);
    EXPECT_EQ(one[0], 1.0);
}

TEST(FractionsCoreRedox, HydrogenIonsInTheHalfReactionFollowThePH)
{
    // MnO4- + 8 H+ + 5 e- = Mn2+ + 4 H2O: the half-and-half potential falls
    // by 0.05916 * 8 / 5 V per pH unit.
    const std::array<HalfReaction, 1> mn = {{{1.51f, 5.0f, 8.0f}}};
    for (float pH : {0.0f, 3.0f, 7.0f, 14.0f}) {
        const float E = 1.51f - 0.05916f * 8.0f / 5.0f * pH;
        std::array<double, 2> p {};
        zorva::redoxFractions(E, pH, mn, p);
        EXPECT_NEAR(p[0], 0.5, 1e-4) << pH;
        EXPECT_NEAR(p[1], 0.5, 1e-4) << pH;
    }
}

TEST(FractionsCoreRedox, LogFormMatchesTheLiteralFormAndStaysFiniteBeyondIt)
{
    // Mn2+ -> MnO2 -> MnO4^2- -> MnO4-, and a chain with large exponents.
    const std::array<HalfReaction, 3> mn
        = {{{1.23f, 2.0f, 4.0f}, {2.26f, 2.0f, 4.0f}, {0.56f, 1.0f, 0.0f}}};
    const std::array<HalfReaction, 4> steep
        = {{{1.51f, 5.0f, 8.0f}, {1.0f, 5.0f, 8.0f}, {0.5f, 3.0f, 8.0f}, {-0.5f, 2.0f, -4.0f}}};
    int literalFinite = 0, literalOverflowed = 0;
    for (const std::span<const HalfReaction> rows :
         {std::span<const HalfReaction>(mn), std::span<const HalfReaction>(steep)}) {
        for (float pH : {-2.0f, 0.0f, 7.0f, 14.0f}) {
            for (float E = -6.0f; E <= 6.0f; E += 0.25f) {
                std::vector<double> p(rows.size() + 1);
                zorva::redoxFractions(E, pH, rows, p);
                ASSERT_TRUE(allFinite(p)) << "E " << E << ", pH " << pH;
                EXPECT_NEAR(sum(p), 1.0, 1e-14);
                const std::vector<double> literal = literalRedox(E, pH, rows);
                if (allFinite(literal)) {
                    ++literalFinite;
                    for (std::size_t i = 0; i < p.size(); ++i) {
                        EXPECT_TRUE(near(literal[i], p[i], 1e-12, 1e-300))
                            << "E " << E << ", pH " << pH << ", p" << i;
                    }
                } else {
                    ++literalOverflowed;
                    // The Nernst ratios still hold between neighbours that are
                    // representable.
                    for (std::size_t i = 1; i < p.size(); ++i) {
                        if (p[i] > 1e-290 && p[i - 1] > 1e-290) {
                            const double x = zorva::nernstExponent(rows[i - 1], E, pH);
                            EXPECT_NEAR(std::log10(p[i] / p[i - 1]), x, 1e-9 * std::fabs(x) + 1e-9);
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(literalFinite, 100);
    EXPECT_GT(literalOverflowed, 10); // the grid does reach the overflow
}

TEST(FractionsCoreRedox, CountIsCutToTheOutput)
{
    const std::array<HalfReaction, 3> rows = {{{0.1f, 1, 0}, {0.2f, 1, 0}, {0.3f, 1, 0}}};
    std::array<double, 2> p {};
    zorva::redoxFractions(0.1f, 0.0f, rows, p); // only the first couple fits
    EXPECT_EQ(p[0], 0.5);
    EXPECT_EQ(p[1], 0.5);
}

} // namespace
