// The metal-ligand bridge between the shared state and the family's core: the
// free-ligand solve writes what the ligand balance gives (closed forms for one
// constant) into the marker, the series text and L, refuses clearly, and the
// chosen-[L] marker never holds an infinite or undefined pL.

#include "metal/metal_series.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <cmath>

namespace {

class MetalBridgeTest : public GuiTest
{
protected:
    // One series of a Solve ligand type: one constant, no side reactions.
    void oneConstant(double logK, Single CM, Single CL, Single aN = 1.0f)
    {
        Module1.itype = 15;
        Module1.no = 1;
        Module1.no2 = 1;
        Module1.nK(1) = 1;
        Module1.Kf(1, 1) = std::pow(10.0, logK);
        Module1.CM(1) = CM;
        Module1.CL(1) = CL;
        Module1.aN(1) = aN;
        Module1.F0prime(1) = 1.0;
        Module1.iDavies(1) = 0;
        Module1.L(1) = 0.0f;
    }

    // Free ligand of the 1:1 balance CL = CM·KL/(1 + KL) + L/aN, solved exactly.
    static double exactPL(double logK, double CM, double CL, double aN)
    {
        const double K = std::pow(10.0, logK);
        // (K/aN)·L² + (1/aN + K·(CM - CL))·L - CL = 0
        const double a = K / aN;
        const double b = 1.0 / aN + K * (CM - CL);
        const double L = (-b + std::sqrt(b * b + 4.0 * a * CL)) / (2.0 * a);
        return -std::log10(L);
    }
};

TEST_F(MetalBridgeTest, SolveFindsTheGridPointNearestTheBalance)
{
    struct Case
    {
        double logK;
        Single CM, CL, aN;
        float maxx;
    };
    const Case cases[] = {
        {5.0, 0.001f, 0.01f, 1.0f, 10.0f},
        {5.0, 0.001f, 0.01f, 0.5f, 10.0f},
        {16.3, 0.01f, 0.005f, 1.0f, 20.0f},
        {16.3, 0.01f, 0.01f, 1.0f, 20.0f},
        // The balance is met at pL 0.302: inside the range, so accepted.
        {5.0, 0.001f, 0.5f, 1.0f, 10.0f},
    };
    for (const Case &c : cases) {
        oneConstant(c.logK, c.CM, c.CL, c.aN);
        metal::solveFreeLigand(Module1);
        const double exact = exactPL(c.logK, c.CM, c.CL, c.aN);
        SCOPED_TRACE(exact);
        EXPECT_FLOAT_EQ(Module1.maxx, c.maxx);
        ASSERT_EQ(Module1.icursor, 1);
        const double pL = Val(Module1.cursor_pos);
        EXPECT_NEAR(pL, exact, 0.0006);
        EXPECT_EQ(Module1.Kftext(13, 1), Module1.cursor_pos);
        EXPECT_NEAR(-std::log10(Module1.L(1)), pL, 1e-5);
    }
}

TEST_F(MetalBridgeTest, SolveRefusesWhatHasNoAnswerInRange)
{
    const QString message
        = QStringLiteral(" No answer was found in plot range. Please check entered values.");
    // No ligand at all: the residual falls to the end of the range.
    oneConstant(5.0, 0.001f, 0.0f);
    Module1.Kftext(13, 1) = QStringLiteral("3");
    metal::solveFreeLigand(Module1);
    EXPECT_EQ(Module1.icursor, 2);
    EXPECT_EQ(Module1.cursor_pos, message);
    EXPECT_EQ(Module1.Kftext(13, 1), QStringLiteral("3"));

    // No fraction deprotonated: every residual is infinite.
    oneConstant(5.0, 0.001f, 0.01f, 0.0f);
    metal::solveFreeLigand(Module1);
    EXPECT_EQ(Module1.icursor, 2);
}

TEST_F(MetalBridgeTest, SolveWorksOnTheLastSeriesAndRangesOverAll)
{
    oneConstant(5.0, 0.001f, 0.01f);
    Module1.no = 3;
    for (Integer s = 2; s <= 3; ++s) {
        Module1.nK(s) = 1;
        Module1.CM(s) = 0.001f;
        Module1.CL(s) = 0.01f;
        Module1.aN(s) = 1.0f;
        Module1.F0prime(s) = 1.0;
    }
    Module1.Kf(1, 2) = std::pow(10.0, 16.45); // widens the range to 20
    Module1.Kf(1, 3) = std::pow(10.0, 5.0);
    metal::solveFreeLigand(Module1);
    EXPECT_FLOAT_EQ(Module1.maxx, 20.0f);
    EXPECT_NEAR(Val(Module1.Kftext(13, 3)), 2.046, 1e-9);
    EXPECT_TRUE(Module1.Kftext(13, 1).isEmpty());

    // A log K of 400 is +inf: the range stays finite.
    Module1.Kf(1, 2) = std::pow(10.0, 400.0);
    EXPECT_FLOAT_EQ(metal::ligandRange(Module1), 100.0f);
}

TEST_F(MetalBridgeTest, ChosenFreeLigandMarker)
{
    struct Case
    {
        Integer pLog;
        const char *typed;
        Integer icursor;
        double pL; // NaN: the marker text is the typed text
    };
    const double asTyped = std::nan("");
    const Case cases[] = {
        {1, "5.5", 1, asTyped}, {0, "1e-5", 1, 5.0}, {0, "0.01", 1, 2.0},
        {0, "0", 2, asTyped},   {0, "", 2, asTyped}, {0, "-1e-3", 2, asTyped},
        {0, "abc", 2, asTyped},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        Module1.no2 = 1;
        Module1.pLog(1) = c.pLog;
        metal::chooseFreeLigand(Module1, QString::fromLatin1(c.typed));
        EXPECT_EQ(Module1.icursor, c.icursor);
        if (c.icursor == 1 && std::isnan(c.pL)) {
            EXPECT_EQ(Module1.cursor_pos, QString::fromLatin1(c.typed));
        } else if (c.icursor == 1) {
            EXPECT_NEAR(Val(Module1.cursor_pos), c.pL, 1e-9);
        } else {
            EXPECT_TRUE(Module1.cursor_pos.startsWith(QStringLiteral(" No answer")));
        }
    }
}

TEST_F(MetalBridgeTest, ChargesBeyondTheTableSwitchCorrectionsOff)
{
    oneConstant(16.45, 0.1f, 0.1f);
    Module1.iDavies(1) = 1;
    Module1.ionicstrength(1) = 0.1f;
    Module1.chargeM(1) = 2;
    Module1.chargeL(1) = -4;
    Module1.davies(1);
    zorva::MetalLigandSeries s = metal::checkedMetalSeries(Module1, 1);
    EXPECT_TRUE(s.corrected);
    // Co-EDTA at I 0.1: the metal-ligand constant K·f(2)·f(4)/f(2) = K·f(4).
    EXPECT_NEAR(s.f[4], 0.019034, 5e-6);

    Module1.chargeM(1) = 3;
    Module1.chargeL(1) = -14; // beyond the table
    s = metal::checkedMetalSeries(Module1, 1);
    processEvents();
    EXPECT_FALSE(s.corrected);
    EXPECT_EQ(Module1.iDavies(1), 0);
    EXPECT_FALSE(fake.messages.isEmpty());
}

} // namespace
