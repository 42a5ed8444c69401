// The formation function of a metal with an other ligand or buffer base, and
// the buffer pH, against hand-computed values.

#include "metal/core/buffer_formation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Feeds bufferFormation hand-made inputs and compares its results with expected numbers; this
// helper turns log10 constants into the plain ones the inputs take. A table of cases covers the
// formation function, the pH and the quotient H, with activity corrections on and off, unusable
// buffer data and charges at and past the end of the coefficient table. A second test looks at the
// fractions that the call writes into the caller's array.
std::vector<double> fromLogs(std::initializer_list<double> logs)
{
    std::vector<double> k;
    for (double v : logs) {
        k.push_back(std::pow(10.0, v));
    }
    return k;
}

TEST(BufferFormation, FormationFunctionAndPH)
{
    const zorva::ActivityCoefficients at001 = zorva::daviesCoefficients(0.01f);
    const zorva::ActivityCoefficients at01 = zorva::daviesCoefficients(0.1f);
    const std::vector<double> nh3 = fromLogs({1.99, 1.51, 0.93, 0.64, 0.06, -0.74});
    const std::vector<double> nh3Plain {98, 32, 8.5, 4.4, 1.1, 0.18};
    const std::vector<double> cl = fromLogs({0.4});
    const std::vector<double> none;
    const auto ka = [](double logKa) { return static_cast<float>(std::pow(10.0, logKa)); };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // log10 f(1) at I = 0.1, for the acetate case.
    const double logF1 = std::log10(static_cast<double>(at01[1]));

    struct Case
    {
        std::string what;
        zorva::BufferInputs in;
        // The constants are stepwise, so each term uses the product of those so far. For NH3 at
        // 0.1 the log entry gives 1 + 10^1.99 * 0.1 + 10^3.50 * 0.01 + ... = 1 + 9.772 + 31.623 +
        // 26.915 + 11.749 + 1.349 + 0.025 = 82.433. Without constants only the 1 is left.
        double F0;
        // Uncorrected, this is -log10(Ka * acid / base): 1.0 of base to 0.1 of acid gives 9.244 +
        // 1 = 10.244. Corrections multiply the quotient by f(acid form) / (f(base form) * f(1)),
        // the acid form having one charge more than the base. For a base of -2 this leaves 1 /
        // f(2), for a neutral base 1.
        double pH; // NaN: no pH (the text reads 14), H = 0
        // Expected when corrections are on and either form needs a coefficient above index 10. A
        // base of +10 already does, through its acid form of +11.
        bool chargeTooLarge = false;
    };
    const Case cases[] = {
        {"Co+2 with NH3, log entry",
         {0.1f, 0.1, ka(-9.244), nh3, 1.0, 2, 0, nullptr},
         82.433,
         9.244},
        {"Co+2 with NH3, plain entry",
         {0.1f, 0.1, 5.70e-10f, nh3Plain, 1.0, 2, 0, nullptr},
         81.858,
         9.244},
        {"NH3 is neutral: corrections leave the pH",
         {0.1f, 0.1, ka(-9.244), nh3, 1.0, 2, 0, &at01},
         82.433,
         9.244},
        {"Cu+2 with Cl-, no buffer", {0.1f, 0.0, 0.0f, cl, 1.0, 2, -1, nullptr}, 1.2512, nan},
        {"Cu+2 with Cl-, corrected at I 0.1: the term times f(2)",
         {0.1f, 0.0, 0.0f, cl, 1.0, 2, -1, &at01},
         1.0933,
         nan},
        {"no constants", {0.1f, 0.1, ka(-9.244), none, 1.0, 2, 0, nullptr}, 1.0, 9.244},
        {"base ten times the acid", {1.0f, 0.1, ka(-9.244), none, 1.0, 2, 0, nullptr}, 1.0, 10.244},
        {"base of charge -2 at I 0.01: H / f(2)",
         {0.1f, 0.1, ka(-10.33), none, 1.0, 2, -2, &at001},
         1.0,
         10.151},
        {"base of charge -2 at I 0.1",
         {0.1f, 0.1, ka(-10.33), none, 1.0, 2, -2, &at01},
         1.0,
         9.900},
        {"acetate at I 0.1: H / f(1)^2",
         {0.1f, 0.1, ka(-4.76), none, 1.0, 2, -1, &at01},
         1.0,
         4.76 + 2.0 * logF1},
        {"no Ka", {0.1f, 0.1, 0.0f, none, 1.0, 2, 0, nullptr}, 1.0, nan},
        {"negative Ka", {0.1f, 0.1, -1e-9f, none, 1.0, 2, 0, nullptr}, 1.0, nan},
        {"empty base: infinite quotient",
         {0.0f, 0.1, ka(-9.244), none, 1.0, 2, 0, nullptr},
         1.0,
         nan},
        {"no base and no acid: undefined quotient",
         {0.0f, 0.0, ka(-9.244), none, 1.0, 2, 0, nullptr},
         1.0,
         nan},
        {"corrections off: a charge of 10 reads no coefficient",
         {0.1f, 0.1, ka(-9.244), none, 1.0, 0, 10, nullptr},
         1.0,
         9.244},
        {"corrections on, acid form +11: pH without the factors",
         {0.1f, 0.1, ka(-9.244), none, 1.0, 0, 10, &at01},
         1.0,
         9.244,
         true},
        {"corrections on, base form -11",
         {0.1f, 0.1, ka(-9.244), none, 1.0, 0, -11, &at01},
         1.0,
         9.244,
         true},
        {"corrections on, charge -10 is within the table",
         {0.1f, 0.1, ka(-9.244), none, 1.0, 0, -10, &at01},
         1.0,
         9.244 + std::log10(static_cast<double>(at01[10]) / static_cast<double>(at01[9])) + logF1,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::array<double, 7> d {};
        const zorva::BufferResult r = zorva::bufferFormation(c.in, d);
        // The tolerance is relative, matching expected values of about five digits: 82.433 may be
        // off by about 0.004.
        EXPECT_NEAR(r.formation.F0, c.F0, 5e-5 * c.F0);
        EXPECT_EQ(r.ligandChargeTooLarge, c.chargeTooLarge);
        // NaN never equals itself, so the marker has to be tested with isnan.
        if (std::isnan(c.pH)) {
            EXPECT_FALSE(r.hasPH);
            // H must be exactly 0 here, even where the quotient itself would be infinite,
            // undefined or negative.
            EXPECT_EQ(r.H, 0.0);
        } else {
            ASSERT_TRUE(r.hasPH);
            EXPECT_NEAR(r.pH, c.pH, 5e-4);
            // H keeps the quotient without the activity factors.
            EXPECT_NEAR(r.H,
                        static_cast<double>(c.in.Ka) * c.in.acid / static_cast<double>(c.in.base),
                        1e-12 * r.H);
        }
    }
}

TEST(BufferFormation, FractionsOfTheOtherLigandAddUp)
{
    const std::vector<double> k = fromLogs({1.99, 1.51, 0.93, 0.64, 0.06, -0.74});
    // Six constants fill all seven places: one for the metal without this ligand and one for each
    // complex.
    std::array<double, 7> d {};
    const zorva::BufferResult r
        = zorva::bufferFormation({0.1f, 0.1, 5.7e-10f, k, 1.0, 2, 0, nullptr}, d);
    double sum = 0.0;
    for (double v : d) {
        sum += v;
    }
    EXPECT_NEAR(sum, 1.0, 1e-12);
    // Each fraction is one term of F0 divided by F0, and the first term is 1. With these constants
    // F0 is about 82.43, so d[0] is about 0.0121.
    EXPECT_NEAR(d[0], 1.0 / r.formation.F0, 1e-12);
}

} // namespace
