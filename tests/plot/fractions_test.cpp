// The fraction routines of Module1: what they read from a series, what they
// write into the shared work arrays, the switching off of activity
// corrections with its queued message, and counts that lie outside the arrays.

#include "plot/core/fractions.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

class FractionsTest : public GuiTest
{
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        fake.messages.clear();
    }

    // Phosphoric acid in series s.
    static void phosphoric(Integer s)
    {
        Module1.nK(s) = 3;
        Module1.Ka(1, s) = std::pow(10.0f, -2.15f);
        Module1.Ka(2, s) = std::pow(10.0f, -7.20f);
        Module1.Ka(3, s) = std::pow(10.0f, -12.35f);
    }

    // Cu2+ with NH3 in series s.
    static void copperAmmine(Integer s)
    {
        Module1.nK(s) = 4;
        Module1.Kf(1, s) = std::pow(10.0, 3.99);
        Module1.Kf(2, s) = std::pow(10.0, 3.34);
        Module1.Kf(3, s) = std::pow(10.0, 2.73);
        Module1.Kf(4, s) = std::pow(10.0, 1.97);
        Module1.chargeM(s) = 2;
        Module1.chargeL(s) = 0;
        Module1.F0prime(s) = 1.0;
    }

    static void halfReaction(Integer row, Integer s, float E0, float n, float h, bool titration)
    {
        if (titration) {
            Module1.ER(0, row, s) = E0;
            Module1.ER(1, row, s) = n;
            Module1.ER(2, row, s) = h;
        } else {
            Module1.EE(0, row, s) = E0;
            Module1.EE(1, row, s) = n;
            Module1.EE(2, row, s) = h;
        }
    }
};

constexpr const char *kIonMessage = "Ion charges are too large for activity corrections!";

TEST_F(FractionsTest, DaviesFillsTheSharedCoefficientsWhenCorrectionsApply)
{
    struct Case
    {
        Integer iDavies, itype;
        float I;
        bool corrected;
    };
    const Case cases[] = {
        {1, 0, 0.1f, true},
        {0, 0, 0.1f, false},
        {0, 29, 0.1f, true}, // the activity-corrections window computing its table
        {1, 0, 0.0f, false}, // zero strength: every coefficient exactly 1
    };
    for (const Case &c : cases) {
        Module1.f.fill(-1.0f);
        Module1.iDavies(3) = c.iDavies;
        Module1.itype = c.itype;
        Module1.ionicstrength(3) = c.I;
        Module1.ionicstrength(1) = 0.5f; // another series: not read
        Module1.davies(3);
        EXPECT_EQ(Module1.f(0), 1.0f);
        for (int z = 1; z <= 10; ++z) {
            if (c.corrected) {
                const double expected = std::pow(
                    10.0, -z * z * (0.51 * std::sqrt(0.1) / (1 + std::sqrt(0.1)) - 0.015));
                EXPECT_NEAR(Module1.f(z), expected, 1e-6 * expected) << z;
            } else {
                EXPECT_EQ(Module1.f(z), 1.0f) << z;
            }
        }
    }
}

TEST_F(FractionsTest, AlphaWritesFractionsDissociationFunctionAndProtonsLost)
{
    phosphoric(2);
    Module1.chargeH(2) = 0;
    Module1.counter(2) = 0;
    Module1.iDavies(2) = 1;
    Module1.ionicstrength(2) = 0.1f;
    for (Integer j = 0; j <= 6; ++j) {
        Module1.a(j) = -1.0;
    }
    Module1.davies(2);
    // At [H+] = K1' = K1 / f1^2 the acid and its first base are equal.
    const double f1 = Module1.f(1);
    const float H = static_cast<float>(Module1.Ka(1, 2) / (f1 * f1));
    Module1.alpha(H, 2);
    EXPECT_NEAR(Module1.a(0), Module1.a(1), 1e-6);
    EXPECT_NEAR(Module1.a(0) + Module1.a(1) + Module1.a(2) + Module1.a(3), 1.0, 1e-15);
    EXPECT_NEAR(Module1.D0, 1.0 / Module1.a(0), 1e-9);
    EXPECT_NEAR(Module1.nH(2), Module1.a(1) + 2 * Module1.a(2) + 3 * Module1.a(3), 1e-6);
    EXPECT_EQ(Module1.a(4), -1.0); // beyond nK: untouched
    EXPECT_EQ(Module1.iDavies(2), 1);
    processEvents();
    EXPECT_TRUE(fake.messages.isEmpty());
}

TEST_F(FractionsTest, AlphaSwitchesCorrectionsOffOnAChargeBeyondTen)
{
    Module1.nK(4) = 1;
    Module1.Ka(1, 4) = 1e-4f;
    Module1.iDavies(4) = 1;
    Module1.ionicstrength(4) = 0.1f;

    // Charge 10 (10 before, 9 after the step) is corrected.
    Module1.chargeH(4) = 10;
    Module1.davies(4);
    Module1.alpha(1e-4f, 4);
    EXPECT_EQ(Module1.iDavies(4), 1);
    EXPECT_GT(std::fabs(Module1.a(1) - 0.5), 1e-3);

    // Charge 11: uncorrected, switched off, one queued message.
    Module1.chargeH(4) = 11;
    Module1.alpha(1e-4f, 4);
    EXPECT_EQ(Module1.iDavies(4), 0);
    EXPECT_DOUBLE_EQ(Module1.a(1), 0.5);
    EXPECT_TRUE(fake.messages.isEmpty()); // never a modal box inside the computation
    Module1.alpha(1e-4f, 4); // later calls: uncorrected and silent
    EXPECT_DOUBLE_EQ(Module1.a(1), 0.5);
    processEvents();
    EXPECT_EQ(fake.messages, QStringList {QString::fromLatin1(kIonMessage)});
    // The cleared flag stays with the series: its coefficients are now 1.
    Module1.davies(4);
    EXPECT_EQ(Module1.f(2), 1.0f);
}

TEST_F(FractionsTest, DeltaWritesFractionsFormationFunctionAndMeanLigands)
{
    copperAmmine(5);
    Module1.F0prime(5) = 3.0;
    Module1.delta(1e-3f, 5);
    double total = 0.0, nL = 0.0;
    for (Integer j = 0; j <= 4; ++j) {
        total += Module1.d(j);
        nL += static_cast<double>(j) * Module1.d(j);
    }
    // The side reaction holds (F0prime - 1) / F0 of the metal.
    EXPECT_NEAR(total, (1.0 + Module1.F0 - 3.0) / Module1.F0, 1e-15);
    EXPECT_NEAR(Module1.d(0), 1.0 / Module1.F0, 1e-18);
    EXPECT_NEAR(Module1.nL(5), nL, 1e-6);
    // d(1) / d(0) = K1 [L].
    EXPECT_NEAR(Module1.d(1) / Module1.d(0), std::pow(10.0, 3.99) * double(1e-3f), 1e-9);

    // The auxiliary series 0 is evaluated the same way.
    copperAmmine(0);
    Module1.delta(1e-3f, 0);
    EXPECT_NEAR(Module1.d(0) + Module1.d(1) + Module1.d(2) + Module1.d(3) + Module1.d(4), 1.0,
                1e-15);
}

TEST_F(FractionsTest, DeltaMessagesForChargesBeyondTen)
{
    struct Case
    {
        Integer zM, zL, nK;
        const char *message; // nullptr: corrected, no message
    };
    const Case cases[] = {
        {2, -3, 4, nullptr}, // complexes -1, -4, -7, -10
        {4, -3, 6, "ML5 complex charge of -11  is too large for activity corrections!"},
        {2, 3, 4, "ML3 complex charge of 11  is too large for activity corrections!"},
        {11, -1, 2, kIonMessage}, // ML1 is +10, but the metal's own charge is 11
    };
    for (const Case &c : cases) {
        fake.messages.clear();
        const Integer s = 7;
        Module1.nK(s) = c.nK;
        for (Integer j = 1; j <= 6; ++j) {
            Module1.Kf(j, s) = 10.0;
        }
        Module1.chargeM(s) = c.zM;
        Module1.chargeL(s) = c.zL;
        Module1.F0prime(s) = 1.0;
        Module1.iDavies(s) = 1;
        Module1.ionicstrength(s) = 0.1f;
        Module1.davies(s);
        EXPECT_NO_THROW(Module1.delta(0.1f, s));
        processEvents();
        if (c.message == nullptr) {
            EXPECT_EQ(Module1.iDavies(s), 1) << c.zM << " " << c.zL;
            EXPECT_TRUE(fake.messages.isEmpty());
        } else {
            EXPECT_EQ(Module1.iDavies(s), 0) << c.zM << " " << c.zL;
            EXPECT_EQ(fake.messages, QStringList {QString::fromLatin1(c.message)});
        }
    }
    // A ligand charge beyond 10 whose first complex stays within it.
    fake.messages.clear();
    Module1.nK(8) = 1;
    Module1.Kf(1, 8) = 10.0;
    Module1.chargeM(8) = 3;
    Module1.chargeL(8) = -12;
    Module1.F0prime(8) = 1.0;
    Module1.iDavies(8) = 1;
    Module1.ionicstrength(8) = 0.1f;
    Module1.davies(8);
    Module1.delta(0.1f, 8);
    EXPECT_EQ(Module1.iDavies(8), 0);
    const double KL = 10.0 * double(0.1f); // uncorrected K [L]
    EXPECT_DOUBLE_EQ(Module1.d(1), KL / (1.0 + KL));
    processEvents();
    EXPECT_EQ(fake.messages, QStringList {QString::fromLatin1(kIonMessage)});
}

TEST_F(FractionsTest, CountsOutsideTheArraysAreCut)
{
    const Integer s = 6;
    for (Integer j = 1; j <= 6; ++j) {
        Module1.Ka(j, s) = std::pow(10.0f, -2.0f * static_cast<float>(j));
        Module1.Kf(j, s) = 10.0;
    }
    Module1.F0prime(s) = 1.0;
    for (Integer j = 1; j <= 7; ++j) {
        halfReaction(j, s, 0.1f * static_cast<float>(j), 1.0f, 0.0f, false);
    }
    for (Integer j = 1; j <= 6; ++j) {
        halfReaction(j, s, 0.1f * static_cast<float>(j), 1.0f, 0.0f, true);
    }
    for (Integer n : {Integer {-3}, Integer {7}, Integer {100}}) {
        Module1.nK(s) = n;
        Module1.nK2(s) = n;
        Module1.iMs(s) = n; // a flag: anything above 1 counts as 1
        EXPECT_NO_THROW(Module1.alpha(1e-7f, s)) << n;
        EXPECT_NO_THROW(Module1.delta(0.1f, s)) << n;
        EXPECT_NO_THROW(Module1.rhoE(0.3f, s)) << n;
        EXPECT_NO_THROW(Module1.rhoR(0.3f, s)) << n;
    }
    // nK = 100 is read as 6 constants.
    Module1.nK(s) = 100;
    Module1.alpha(1e-7f, s);
    double total = 0.0;
    for (Integer j = 0; j <= 6; ++j) {
        total += Module1.a(j);
    }
    EXPECT_NEAR(total, 1.0, 1e-15);
}

TEST_F(FractionsTest, ReductionSetWithAndWithoutASolid)
{
    const Integer s = 12; // a series above 10 keeps its own solid flag
    // Mn(s) | Mn2+ | MnO2 | MnO4-: row 1 forms the solid metal.
    halfReaction(1, s, -1.18f, 2.0f, 0.0f, false);
    halfReaction(2, s, 1.23f, 2.0f, 4.0f, false);
    halfReaction(3, s, 1.70f, 3.0f, 4.0f, false);
    Module1.pH(s) = 1.0f;
    Module1.nK(s) = 3;
    Module1.iMs(s) = 1;
    for (Integer j = 0; j <= 7; ++j) {
        Module1.p(j) = -1.0;
    }
    // At the pH-shifted E of row 2 the two dissolved neighbours are equal.
    const float E = 1.23f - 0.05916f * 4.0f / 2.0f * 1.0f;
    Module1.rhoE(E, s);
    EXPECT_NEAR(Module1.p(0), Module1.p(1), 1e-4);
    EXPECT_NEAR(Module1.p(0) + Module1.p(1) + Module1.p(2), 1.0, 1e-15);
    EXPECT_EQ(Module1.p(3), -1.0); // the solid has no fraction
    // Without the solid flag row 1 links species 1 and 2.
    Module1.iMs(s) = 0;
    Module1.rhoE(-1.18f, s);
    EXPECT_NEAR(Module1.p(0), Module1.p(1), 1e-6);
    EXPECT_NEAR(Module1.p(0) + Module1.p(1) + Module1.p(2) + Module1.p(3), 1.0, 1e-15);
    // A solid and one half reaction leave one dissolved species.
    Module1.nK(s) = 1;
    Module1.iMs(s) = 1;
    Module1.rhoE(0.5f, s);
    EXPECT_EQ(Module1.p(0), 1.0);
}

TEST_F(FractionsTest, ReductionSetStaysFiniteAtHighPHAndWidePotentials)
{
    // Mn2+ -> MnO2 -> MnO4^2- -> MnO4- at pH 14 over -6..6 V: the running
    // products of 10^x exceed a double at the high end.
    const Integer s = 1;
    halfReaction(1, s, 1.23f, 2.0f, 4.0f, false);
    halfReaction(2, s, 2.26f, 2.0f, 4.0f, false);
    halfReaction(3, s, 0.56f, 1.0f, 0.0f, false);
    Module1.nK(s) = 3;
    Module1.pH(s) = 14.0f;
    for (float E = -6.0f; E <= 6.0f; E += 0.5f) {
        Module1.rhoE(E, s);
        double total = 0.0;
        for (Integer j = 0; j <= 3; ++j) {
            ASSERT_TRUE(std::isfinite(Module1.p(j))) << "E " << E;
            total += Module1.p(j);
        }
        EXPECT_NEAR(total, 1.0, 1e-14) << "E " << E;
    }
    Module1.rhoE(6.0f, s);
    EXPECT_NEAR(Module1.p(3), 1.0, 1e-12); // MnO4- at +6 V
}

TEST_F(FractionsTest, TitrationCouplesFillTheReductantAndOxidantGroups)
{
    // Fe2+ titrated with Ce4+: Fe3+/Fe2+ in row 1, Ce4+/Ce3+ in row 4.
    const Integer s = 2;
    halfReaction(1, s, 0.771f, 1.0f, 0.0f, true);
    halfReaction(4, s, 1.70f, 1.0f, 0.0f, true);
    Module1.nK(s) = 1;
    Module1.nK2(s) = 0;
    for (Integer j = 0; j <= 7; ++j) {
        Module1.p(j) = -1.0;
    }
    Module1.rhoR(0.771f, s);
    EXPECT_EQ(Module1.p(0), 0.5);
    EXPECT_EQ(Module1.p(1), 0.5);
    for (Integer j = 4; j <= 7; ++j) {
        EXPECT_EQ(Module1.p(j), -1.0) << j; // no oxidant: untouched
    }
    Module1.nK2(s) = 1;
    Module1.rhoR(1.70f, s);
    EXPECT_EQ(Module1.p(4), 0.5);
    EXPECT_EQ(Module1.p(5), 0.5);
    EXPECT_NEAR(Module1.p(1), 1.0, 1e-15); // iron fully oxidised at 1.70 V
    EXPECT_EQ(Module1.p(6), -1.0);
    // The solid flag shifts the reductant rows only.
    halfReaction(2, s, 0.2f, 1.0f, 0.0f, true);
    Module1.nK(s) = 2;
    Module1.iMs(s) = 1;
    Module1.rhoR(0.2f, s);
    EXPECT_EQ(Module1.p(0), 0.5); // row 2 links the two dissolved species
    EXPECT_EQ(Module1.p(1), 0.5);
    EXPECT_NEAR(Module1.p(4), 1.0, 1e-15);
}

TEST_F(FractionsTest, Log10IsTheSingleRoundedQuotient)
{
    EXPECT_EQ(Module1.log10(1000.0), 3.0f);
    EXPECT_EQ(Module1.log10(1e-7), -7.0f);
    EXPECT_EQ(Module1.log10(0.0), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(Module1.log10(-2.0)));
}

} // namespace
