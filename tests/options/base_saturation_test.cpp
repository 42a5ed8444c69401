// The exchanger of the base-saturation calculator: the fractions of the sites
// held as HX and AlX3 and the exponent x of [Ca+2] = 10^x [H+]^2, checked
// against the worked examples and against the three equilibria themselves,
// solved here another way, over the whole range of constants.

#include "options/core/base_saturation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace zorva;

namespace {

const double infinity = std::numeric_limits<double>::infinity();

double p10(double v)
{
    return std::pow(10.0, v);
}

// The exchanger from the equilibria directly, with the solution ratio
// y = log10([Ca+2]/[H+]^2) as the unknown: the H/Ca exchange gives
// fH = sqrt(K3 fCa / 10^y), the Al/Ca exchange with [Al+3] = K1 [H+]^3 gives
// fAl = sqrt(K2 K1^2 fCa^3 / 10^(3y)); the site balance fCa + fH + fAl = 1
// falls as y rises and is solved by halving in long double.
struct Reference
{
    long double fH, fAl, x;
};

Reference reference(double fCa, double K1, double K2, double K3)
{
    const long double c = fCa;
    const auto hydrogen = [&](long double y) { return std::sqrt(K3 * c / std::pow(10.0L, y)); };
    const auto aluminium = [&](long double y) {
        return std::sqrt(static_cast<long double>(K2) * K1 * K1 * c * c * c
                         / std::pow(10.0L, 3 * y));
    };
    long double lo = -200.0L;
    long double hi = 200.0L;
    for (int i = 0; i < 300; ++i) {
        const long double y = 0.5L * (lo + hi);
        if (c + hydrogen(y) + aluminium(y) > 1.0L) {
            lo = y;
        } else {
            hi = y;
        }
    }
    const long double y = 0.5L * (lo + hi);
    return {hydrogen(y), aluminium(y), y};
}

} // namespace

TEST(BaseSaturation, WorkedExamples)
{
    struct Case
    {
        const char *what;
        double fCa, K1, K2, K3;
        double hx, alx3, x; // to the three decimals the window shows
    };
    const Case cases[] = {
        {"log K example", 0.5, p10(6.5), p10(1.0), p10(4.62), 0.416, 0.084, 5.082},
        {"K example", 0.5, 1e9, 10, 3.2e6, 0.450, 0.050, 6.898},
        {"log K example without K H/Ca", 0.5, p10(6.5), 10, noValue, 0.0, 0.5, 4.566},
        {"log K texts read as K", 0.5, 6.5, 1.0, 4.62, 0.443, 0.057, 1.071},
        {"base saturation typed in %", 50, p10(6.5), p10(1.0), p10(4.62), -3.386, -45.614, 5.260},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ExchangeResult r = baseSaturation(c.fCa, {c.K1, c.K2, c.K3});
        EXPECT_NEAR(r.hx, c.hx, 5e-4);
        EXPECT_NEAR(r.alx3, c.alx3, 5e-4);
        EXPECT_NEAR(r.x, c.x, 5e-4);
    }
}

TEST(BaseSaturation, HydrogenSelectiveSitesAgreeWithTheEquilibria)
{
    // log K H/Ca from 0 (aluminium holds most sites) to 16 (hydrogen holds
    // all but a trace), at low, middle and high base saturation.
    const double K1 = p10(6.5);
    const double K2 = 10.0;
    for (double fCa : {0.02, 0.5, 0.97}) {
        for (int step = 0; step <= 64; ++step) {
            const double logK3 = 0.25 * step;
            SCOPED_TRACE(testing::Message() << "fCa " << fCa << ", log K3 " << logK3);
            const double K3 = p10(logK3);
            const ExchangeResult r = baseSaturation(fCa, {K1, K2, K3});
            ASSERT_TRUE(std::isfinite(r.hx) && std::isfinite(r.alx3) && std::isfinite(r.x));
            // Strictly inside the sites calcium leaves.
            EXPECT_GT(r.hx, 0.0);
            EXPECT_GT(r.alx3, 0.0);
            EXPECT_LE(r.hx, 1.0 - fCa); // equal within rounding once K3 is large
            EXPECT_NEAR(fCa + r.hx + r.alx3, 1.0, 2e-15);

            const Reference ref = reference(fCa, K1, K2, K3);
            EXPECT_NEAR(r.hx, double(ref.fH), 1e-12 * double(ref.fH));
            EXPECT_NEAR(r.alx3, double(ref.fAl), 1e-9 * double(ref.fAl));
            EXPECT_NEAR(r.x, double(ref.x), 1e-9);
        }
    }
}

TEST(BaseSaturation, TheTwoFormsOfTheExponentAgree)
{
    // 10^x = K3 fCa / fH^2 = (K1^2 K2 fCa^3 / fAl^2)^(1/3): the second form
    // reads fAl, which for strongly hydrogen-selective sites is many orders
    // below the rounding of 1 - fCa - fH.
    const double K1 = p10(6.5);
    const double K2 = 10.0;
    for (int step = 0; step <= 160; ++step) {
        const double logK3 = 0.1 * step;
        SCOPED_TRACE(logK3);
        const ExchangeResult r = baseSaturation(0.5, {K1, K2, p10(logK3)});
        EXPECT_NEAR(exponentFromAluminium(K1, K2, 0.5, r.alx3), r.x, 1e-9);
    }
    // Where fAl is below the rounding of 1 - fCa - fH: 10^x approaches
    // K3 fCa / (1 - fCa)^2 = 2 K3 as fAl vanishes.
    EXPECT_NEAR(baseSaturation(0.5, {K1, K2, p10(8)}).x, 8 + std::log10(2.0), 1e-5);
    EXPECT_NEAR(baseSaturation(0.5, {K1, K2, p10(10)}).x, 10 + std::log10(2.0), 1e-6);
    EXPECT_GT(baseSaturation(0.5, {K1, K2, p10(16)}).hx, 0.0);
}

TEST(BaseSaturation, RootOfTheCubicLiesInItsBracket)
{
    for (double A : {1e-200, 1e-30, 1e-7, 0.85, 1.0, 1e7, 1e30, 1e200}) {
        for (double r : {1e-12, 0.03, 0.5, 1.0, -0.5, -49.0}) {
            SCOPED_TRACE(testing::Message() << "A " << A << ", r " << r);
            const double h = exchangeHydrogen(A, r);
            ASSERT_TRUE(std::isfinite(h));
            EXPECT_TRUE(r > 0 ? (h > 0 && h <= r) : (h < 0 && h >= r)) << h;
            // h^3 + A (h - r) = 0 to the rounding of its largest term.
            const long double hl = h;
            const long double g = hl * hl * hl + static_cast<long double>(A) * (hl - r);
            const long double scale = std::fabs(hl * hl * hl)
                + static_cast<long double>(A) * std::fabs(static_cast<long double>(r));
            EXPECT_LE(std::fabs(g), 1e-15L * scale) << h;
        }
    }
    EXPECT_EQ(exchangeHydrogen(1.0, 0.0), 0.0);
    for (double A : {0.0, -1.0, infinity, noValue}) {
        EXPECT_TRUE(std::isnan(exchangeHydrogen(A, 0.5))) << A;
    }
    EXPECT_TRUE(std::isnan(exchangeHydrogen(1.0, noValue)));
    EXPECT_TRUE(std::isnan(exchangeHydrogen(1.0, infinity)));
}

TEST(BaseSaturation, ResultsWithoutAValueAreNaN)
{
    const double K1 = p10(6.5);
    const double K2 = 10.0;
    const double K3 = p10(4.62);
    struct Case
    {
        const char *what;
        double fCa, K1, K2, K3;
        bool hx, alx3, x; // which results have a value
    };
    const Case cases[] = {
        {"all given", 0.5, K1, K2, K3, true, true, true},
        {"base saturation blank", noValue, K1, K2, K3, false, false, false},
        {"K H/Al blank", 0.5, noValue, K2, K3, false, false, false},
        {"K Al/Ca blank", 0.5, K1, noValue, K3, false, false, false},
        {"K H/Ca blank", 0.5, K1, K2, noValue, true, true, true},
        {"K H/Ca and K H/Al blank", 0.5, noValue, K2, noValue, true, true, false},
        {"all constants blank", 0.5, noValue, noValue, noValue, true, true, false},
        {"base saturation 0", 0.0, K1, K2, K3, true, true, false},
        {"base saturation 1", 1.0, K1, K2, K3, true, true, false},
        {"base saturation 1 without K H/Ca", 1.0, K1, K2, noValue, true, true, false},
        {"negative base saturation", -0.2, K1, K2, K3, true, true, false},
        {"K H/Al of 0", 0.5, 0.0, K2, K3, false, false, false},
        {"negative K Al/Ca", 0.5, K1, -10.0, K3, false, false, false},
        {"K H/Ca of 0", 0.5, K1, K2, 0.0, false, false, false},
        {"K H/Ca beyond range", 0.5, K1, K2, infinity, false, false, false},
        {"K H/Al of 0 without K H/Ca", 0.5, 0.0, K2, noValue, true, true, false},
        {"all sites calcium", 1.0, noValue, noValue, noValue, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ExchangeResult r = baseSaturation(c.fCa, {c.K1, c.K2, c.K3});
        EXPECT_EQ(std::isfinite(r.hx), c.hx) << r.hx;
        EXPECT_EQ(std::isfinite(r.alx3), c.alx3) << r.alx3;
        EXPECT_EQ(std::isfinite(r.x), c.x) << r.x;
        // A result is a number or NaN, never an infinity.
        EXPECT_FALSE(std::isinf(r.hx) || std::isinf(r.alx3) || std::isinf(r.x));
    }
    // Hydrogen off the exchanger when K H/Ca is blank.
    const ExchangeResult off = baseSaturation(0.3, {K1, K2, noValue});
    EXPECT_EQ(off.hx, 0.0);
    EXPECT_DOUBLE_EQ(off.alx3, 0.7);
}
