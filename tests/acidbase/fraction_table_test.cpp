// The fraction table on plain values: alpha fractions against textbook values
// and closed forms, delta fractions against hand-computed cumulative
// constants, conservation, and the cells that must show a dash instead of a
// meaningless or non-finite number.

#include "acidbase/core/fraction_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using zorva::TableCell;
using Kind = TableCell::Kind;

constexpr std::array<float, 3> tricarboxylic = {1.32e-3f, 1.78e-5f, 7.4e-8f};

// Copper(II) with ammonia, stepwise log K.
std::array<double, 4> copperAmmonia()
{
    return {std::pow(10.0, 3.99), std::pow(10.0, 3.34), std::pow(10.0, 2.73), std::pow(10.0, 1.97)};
}

zorva::AcidBaseSeries acid(std::span<const float> Ka, float C = 0.1f)
{
    zorva::AcidBaseSeries s;
    std::copy(Ka.begin(), Ka.end(), s.Ka.begin());
    s.nK = static_cast<int>(Ka.size());
    s.C = C;
    return s;
}

zorva::AlphaTable alphaAt(double pH, const zorva::AcidBaseSeries &s)
{
    return zorva::alphaTable(s, false, pH);
}

// Corrections on with the coefficients f.
zorva::AcidBaseSeries corrected(zorva::AcidBaseSeries s, const zorva::ActivityCoefficients &f)
{
    s.corrected = true;
    s.f = f;
    return s;
}

zorva::DeltaTableInput metalAt(double pL, std::span<const double> Kf, double F0prime = 1.0,
                               float aN = 1.0f)
{
    zorva::DeltaTableInput in;
    in.chosenBlank = false;
    in.chosen = pL;
    in.totalMetal = 0.1f;
    in.Kf = Kf;
    in.F0prime = F0prime;
    in.aN = aN;
    return in;
}

// Every cell is empty, a dash or a finite number.
template<class Table> void expectNoNonFinite(const Table &t)
{
    auto check = [](const TableCell &c) {
        if (c.kind == Kind::Number) {
            EXPECT_TRUE(std::isfinite(c.value));
        }
    };
    for (int k = 0; k < zorva::kTableRows; ++k) {
        check(t.fraction[static_cast<std::size_t>(k)]);
        check(t.concentration[static_cast<std::size_t>(k)]);
    }
    check(t.function);
    check(t.gained);
}

// Sum of the fraction column (numbers only) and how many numbers it holds.
template<class Table> std::pair<double, int> fractionSum(const Table &t)
{
    double sum = 0.0;
    int count = 0;
    for (const TableCell &c : t.fraction) {
        if (c.kind == Kind::Number) {
            sum += c.value;
            ++count;
        }
    }
    return {sum, count};
}

} // namespace

TEST(FractionTableTest, TricarboxylicAcidAtPH6)
{
    const zorva::AlphaTable t = alphaAt(6.0, acid(tricarboxylic));
    const double expected[] = {3.7657e-5, 0.049707, 0.88478, 0.065474};
    double concentrations = 0.0;
    for (int j = 0; j <= 3; ++j) {
        const auto i = static_cast<std::size_t>(j);
        ASSERT_EQ(t.fraction[i].kind, Kind::Number);
        EXPECT_NEAR(t.fraction[i].value, expected[j], expected[j] * 2e-4) << "row " << j;
        EXPECT_FALSE(t.fraction[i].single);
        EXPECT_NEAR(t.concentration[i].value, 0.1 * expected[j], 0.1 * expected[j] * 2e-4);
        concentrations += t.concentration[i].value;
    }
    for (int k = 4; k < zorva::kTableRows; ++k) {
        EXPECT_EQ(t.fraction[static_cast<std::size_t>(k)].kind, Kind::Empty);
        EXPECT_EQ(t.concentration[static_cast<std::size_t>(k)].kind, Kind::Empty);
    }
    EXPECT_NEAR(concentrations, static_cast<double>(0.1f), 1e-12);
    EXPECT_NEAR(t.function.value, 26555.7, 0.5);
    EXPECT_NEAR(t.gained.value, 2.0157, 1e-4);
    EXPECT_TRUE(t.gained.single);
    EXPECT_DOUBLE_EQ(t.H, 1e-6);
    EXPECT_EQ(t.activityPH.kind, Kind::Empty); // corrections off
}

TEST(FractionTableTest, AlphaClosedForms)
{
    // A monoprotic acid at pH = pKa is half dissociated.
    const std::array<float, 1> acetic = {1e-5f};
    zorva::AlphaTable t = alphaAt(5.0, acid(acetic));
    EXPECT_NEAR(t.fraction[0].value, 0.5, 1e-6);
    EXPECT_NEAR(t.fraction[1].value, 0.5, 1e-6);
    EXPECT_NEAR(t.gained.value, 0.5, 1e-6);

    // No constants: one species holds everything; a blank pH means [H+] = 1.
    t = zorva::alphaTable(acid({}), true, 123.0); // the value is ignored when blank
    EXPECT_EQ(t.nK, 0);
    EXPECT_DOUBLE_EQ(t.H, 1.0);
    EXPECT_DOUBLE_EQ(t.fraction[0].value, 1.0);
    EXPECT_EQ(t.fraction[1].kind, Kind::Empty);
    EXPECT_DOUBLE_EQ(t.function.value, 1.0);

    // The spectator charge and the charge of the fully protonated species
    // shift the protons lost: NH4+ (chargeH 1) at pH = pKa loses 0.5 - 1.
    const std::array<float, 1> ammonium = {5.702e-10f};
    zorva::AcidBaseSeries nh4 = acid(ammonium);
    nh4.chargeH = 1;
    nh4.counter = -1;
    t = alphaAt(-std::log10(5.702e-10), nh4);
    EXPECT_NEAR(t.gained.value, 0.5 - 1.0 + 1.0, 1e-5);
}

TEST(FractionTableTest, ActivityPH)
{
    // -log10(f(1) [H+]): with I = 0 the chosen pH itself, with I > 0 higher
    // by -log10 f(1) from the Davies equation.
    const std::array<float, 1> acetic = {1.75e-5f};
    struct Row
    {
        float I;
        double expected;
    };
    const double sqrtI = std::sqrt(0.1);
    const Row rows[] = {
        {0.0f, 4.5},
        {0.1f, 4.5 + (0.51 * sqrtI / (1.0 + sqrtI) - 0.15 * 0.1)},
    };
    for (const Row &r : rows) {
        const zorva::ActivityCoefficients f = zorva::daviesCoefficients(r.I);
        const zorva::AlphaTable t = alphaAt(4.5, corrected(acid(acetic), f));
        ASSERT_EQ(t.activityPH.kind, Kind::Number);
        EXPECT_TRUE(t.activityPH.single);
        EXPECT_NEAR(t.activityPH.value, r.expected, 2e-6) << "I = " << r.I;
    }

    // A charge beyond the coefficient table switches the corrections off for
    // the call: no activity pH then.
    const std::array<float, 2> two = {1e-3f, 1e-6f};
    const zorva::ActivityCoefficients f = zorva::daviesCoefficients(0.1f);
    zorva::AcidBaseSeries s = corrected(acid(two), f);
    s.chargeH = -10;
    const zorva::AlphaTable t = alphaAt(4.0, s);
    EXPECT_GT(t.fractions.tooLargeAtStep, 0);
    EXPECT_EQ(t.activityPH.kind, Kind::Empty);
}

TEST(FractionTableTest, CopperAmmoniaAtPL3)
{
    const std::array<double, 4> Kf = copperAmmonia();
    const zorva::DeltaTable t = zorva::deltaTable(metalAt(3.0, Kf));
    const double expected[] = {0.022369, 0.21860, 0.47824, 0.25683, 0.023969};
    for (int j = 0; j <= 4; ++j) {
        const auto i = static_cast<std::size_t>(j);
        EXPECT_NEAR(t.fraction[i].value, expected[j], expected[j] * 2e-4) << "row " << j;
        EXPECT_NEAR(t.concentration[i].value, static_cast<double>(0.1f) * t.fraction[i].value,
                    1e-15);
    }
    EXPECT_EQ(t.fraction[5].kind, Kind::Empty); // no side reaction: no buffer row
    EXPECT_NEAR(fractionSum(t).first, 1.0, 1e-12);
    EXPECT_NEAR(t.function.value, 44.705, 1e-3);
    EXPECT_NEAR(t.gained.value, 2.0414, 1e-4);
    EXPECT_NEAR(t.totalLigand.value, 0.20514, 1e-5);
    EXPECT_NEAR(t.uncomplexedLigand.value, 1e-3, 1e-10);
    EXPECT_FLOAT_EQ(static_cast<float>(t.freeLigand.value), 1e-3f);
    EXPECT_TRUE(t.freeLigand.single);
    EXPECT_TRUE(t.ligandFractionIsOne);
    EXPECT_FALSE(t.sideReactionBelowOne);
    EXPECT_FALSE(t.noDeprotonatedLigand);

    // A protonated ligand: the uncomplexed ligand is [L] / aN.
    const zorva::DeltaTable p = zorva::deltaTable(metalAt(3.0, Kf, 1.0, 0.25f));
    EXPECT_NEAR(p.uncomplexedLigand.value, 4e-3, 1e-9);
    EXPECT_NEAR(p.totalLigand.value, 4e-3 + 0.1 * 2.0414, 2e-5);
    EXPECT_FALSE(p.ligandFractionIsOne);
}

TEST(FractionTableTest, SideReactionRowCompletesTheMetal)
{
    const std::array<double, 4> Kf = copperAmmonia();
    const zorva::DeltaTable t = zorva::deltaTable(metalAt(3.0, Kf, 3.0));
    // F0 = F0prime + the complex terms = 3 + (44.705 - 1).
    EXPECT_NEAR(t.function.value, 46.705, 1e-3);
    ASSERT_EQ(t.fraction[5].kind, Kind::Number);
    EXPECT_NEAR(t.fraction[5].value, 2.0 / t.function.value, 1e-12);
    EXPECT_NEAR(t.concentration[5].value, static_cast<double>(0.1f) * 2.0 / t.function.value,
                1e-12);
    const auto [sum, count] = fractionSum(t);
    EXPECT_EQ(count, 6);
    EXPECT_NEAR(sum, 1.0, 1e-12);
    EXPECT_EQ(t.fraction[6].kind, Kind::Empty);

    // Six complexes and a side reaction fill all eight rows.
    const std::array<double, 6> six = {1e2, 1e2, 1e2, 1e2, 1e2, 1e2};
    const zorva::DeltaTable full = zorva::deltaTable(metalAt(2.0, six, 2.0));
    EXPECT_EQ(fractionSum(full).second, 8);
    EXPECT_NEAR(fractionSum(full).first, 1.0, 1e-12);
}

TEST(FractionTableTest, MeaninglessInputsGiveDashes)
{
    const std::array<double, 4> Kf = copperAmmonia();
    struct Row
    {
        const char *what;
        double F0prime;
        float aN;
        bool sideBad, ligandBad;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Row rows[] = {
        {"side-reaction field blank", 0.0, 1.0f, true, false},
        {"side-reaction function 0.5", 0.5, 1.0f, true, false},
        {"side-reaction function negative", -2.0, 1.0f, true, false},
        {"side-reaction function NaN", nan, 1.0f, true, false},
        {"ligand fraction 0", 1.0, 0.0f, false, true},
        {"ligand fraction negative", 1.0, -0.5f, false, true},
        {"ligand fraction NaN", 1.0, std::numeric_limits<float>::quiet_NaN(), false, true},
        {"both", 0.5, 0.0f, true, true},
        {"side-reaction function exactly 1", 1.0, 1.0f, false, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        const zorva::DeltaTable t = zorva::deltaTable(metalAt(3.0, Kf, r.F0prime, r.aN));
        EXPECT_EQ(t.sideReactionBelowOne, r.sideBad);
        EXPECT_EQ(t.noDeprotonatedLigand, r.ligandBad);
        const Kind side = r.sideBad ? Kind::Undefined : Kind::Number;
        const Kind ligand = r.ligandBad ? Kind::Undefined : Kind::Number;
        for (int j = 0; j <= 4; ++j) {
            EXPECT_EQ(t.fraction[static_cast<std::size_t>(j)].kind, side);
            EXPECT_EQ(t.concentration[static_cast<std::size_t>(j)].kind, side);
        }
        EXPECT_EQ(t.fraction[5].kind, Kind::Empty); // never a side row below 1
        EXPECT_EQ(t.function.kind, side);
        EXPECT_EQ(t.gained.kind, side);
        EXPECT_EQ(t.uncomplexedLigand.kind, ligand);
        EXPECT_EQ(t.totalLigand.kind, r.sideBad || r.ligandBad ? Kind::Undefined : Kind::Number);
        EXPECT_EQ(t.freeLigand.kind, Kind::Number); // [L] rests on neither
        EXPECT_LE(fractionSum(t).first, 1.0 + 1e-12);
        expectNoNonFinite(t);
    }
}

TEST(FractionTableTest, ExtremeChosenValuesStayFinite)
{
    // pH or pL far outside the usual range: [H+] or [L] underflows to 0 or
    // overflows a single. Every cell is a finite number or a dash, and the
    // defined fractions add up to 1.
    const std::array<double, 4> Kf = copperAmmonia();
    const double values[] = {-400.0,
                             -60.0,
                             -38.5,
                             0.0,
                             45.0,
                             400.0,
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::max()};
    for (double v : values) {
        SCOPED_TRACE(v);
        const zorva::ActivityCoefficients f = zorva::daviesCoefficients(0.1f);
        const zorva::AlphaTable a = alphaAt(v, corrected(acid(tricarboxylic), f));
        expectNoNonFinite(a);
        EXPECT_TRUE(a.activityPH.kind == Kind::Undefined || std::isfinite(a.activityPH.value));
        const auto [sumA, countA] = fractionSum(a);
        EXPECT_EQ(countA, 4);
        EXPECT_NEAR(sumA, 1.0, 1e-12);

        const zorva::DeltaTable d = zorva::deltaTable(metalAt(v, Kf, 2.0));
        expectNoNonFinite(d);
        const auto [sumD, countD] = fractionSum(d);
        EXPECT_EQ(countD, 6);
        EXPECT_NEAR(sumD, 1.0, 1e-12);
        for (const TableCell *c : {&d.totalLigand, &d.uncomplexedLigand, &d.freeLigand}) {
            EXPECT_TRUE(c->kind == Kind::Undefined || std::isfinite(c->value));
        }
    }
}
