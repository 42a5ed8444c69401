// The acid-base curves on plain values, checked against chemistry computed
// independently here: textbook titration points, a forward charge balance
// solved by bisection, the crossings of the distribution and Log C diagrams
// at the pKa's, the buffer capacity as the derivative of the base added, and
// the clipping of the curves at the frame's edges.

#include "acidbase/core/acidbase_curves.h"
#include "acidbase/core/hydrogen_solver.h"
#include "support/acid_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace {

using zorva::AcidBaseSeries;
using zorva::Curve;
using zorva::XY;

AcidBaseSeries acid(std::vector<double> pKa, float C, float B, float mL, std::int64_t ab = 1)
{
    AcidBaseSeries s;
    s.nK = static_cast<int>(pKa.size());
    for (std::size_t j = 0; j < pKa.size(); ++j) {
        s.Ka[j] = static_cast<float>(std::pow(10.0, -pKa[j]));
    }
    s.C = C;
    s.B = B;
    s.mL = mL;
    s.ab = ab;
    return s;
}

// The titration as the plot computes it: every grid point at the finest
// resolution, (x, pH) with x in mL or fraction titrated.
Curve titration(const AcidBaseSeries &s, bool mLmode, int n = 20)
{
    zorva::AlphaGrid g;
    zorva::fillAlphaGrid(s, n, 14.0f, g);
    Curve c;
    zorva::titrationPoints(g, s, mLmode, c);
    return c;
}

// Linear interpolation along a point list: the y where the list passes x
// (first crossing), or the x where it passes y.
std::optional<double> yAt(const Curve &c, double x)
{
    for (std::size_t i = 1; i < c.size(); ++i) {
        const double x0 = c[i - 1].x;
        const double x1 = c[i].x;
        if ((x0 - x) * (x1 - x) <= 0.0 && x0 != x1) {
            return c[i - 1].y + (c[i].y - c[i - 1].y) * (x - x0) / (x1 - x0);
        }
    }
    return std::nullopt;
}

std::optional<double> xAt(const Curve &c, double y)
{
    for (std::size_t i = 1; i < c.size(); ++i) {
        const double y0 = c[i - 1].y;
        const double y1 = c[i].y;
        if ((y0 - y) * (y1 - y) <= 0.0 && y0 != y1) {
            return c[i - 1].x + (c[i].x - c[i - 1].x) * (y - y0) / (y1 - y0);
        }
    }
    return std::nullopt;
}

// ---- Titrations against textbook values --------------------------------------------

struct TextbookPoint
{
    const char *what;
    std::vector<double> pKa;
    float C, B, mL; // analyte and titrant mol/L, initial mL
    double mLAdded, pH; // a point of the curve
    bool steep; // read x at the pH (steep part) rather than pH at the x
};

TEST(AcidBaseCurves, TitrationPassesThroughTextbookPoints)
{
    const double pKaAcetic = -std::log10(1.8e-5);
    const TextbookPoint table[] = {
        // 50.00 mL of 0.02000 M HA (pKa 6.27) with 0.1000 M NaOH.
        {"half equivalence", {6.27}, 0.02f, 0.1f, 50.0f, 5.00, 6.27, false},
        // equivalence: 0.01667 M A-, [OH-] = sqrt(Kw/Ka * C) gives pH 9.25
        {"equivalence", {6.27}, 0.02f, 0.1f, 50.0f, 10.00, 9.246, true},
        // 100.0 mL of 0.100 M acetic acid with 0.100 M NaOH.
        {"acetic half", {pKaAcetic}, 0.1f, 0.1f, 100.0f, 50.0, 4.74, false},
        {"acetic equivalence", {pKaAcetic}, 0.1f, 0.1f, 100.0f, 100.0, 8.72, true},
        {"acetic excess", {pKaAcetic}, 0.1f, 0.1f, 100.0f, 120.0, 11.96, false},
    };
    for (const TextbookPoint &t : table) {
        SCOPED_TRACE(t.what);
        const Curve c = titration(acid(t.pKa, t.C, t.B, t.mL), true);
        if (t.steep) {
            const auto x = xAt(c, t.pH);
            ASSERT_TRUE(x.has_value());
            EXPECT_NEAR(*x, t.mLAdded, 0.02);
        } else {
            const auto pH = yAt(c, t.mLAdded);
            ASSERT_TRUE(pH.has_value());
            EXPECT_NEAR(*pH, t.pH, 0.01);
        }
    }
}

TEST(AcidBaseCurves, EquivalenceVolumeIsTheSteepestPointAndScalesFromFraction)
{
    // 50 mL of 0.02 M HA with 0.1 M NaOH: the steepest step of the curve
    // brackets 10.00 mL, and the mL curve is the fraction curve times
    // mL·C/B = 10 mL per equivalent.
    const AcidBaseSeries s = acid({6.27}, 0.02f, 0.1f, 50.0f);
    const Curve mL = titration(s, true);
    const Curve phi = titration(s, false);
    ASSERT_EQ(mL.size(), phi.size());
    std::size_t steepest = 1;
    double best = 0.0;
    for (std::size_t i = 1; i < mL.size(); ++i) {
        EXPECT_NEAR(mL[i].x, phi[i].x * 10.0,
                    1e-4 * std::max(1.0, std::fabs(static_cast<double>(mL[i].x))));
        const double dx = mL[i].x - mL[i - 1].x;
        if (dx > 0.0 && (mL[i].y - mL[i - 1].y) / dx > best) {
            best = (mL[i].y - mL[i - 1].y) / dx;
            steepest = i;
        }
    }
    EXPECT_LE(mL[steepest - 1].x, 10.0 + 1e-3);
    EXPECT_GE(mL[steepest].x, 10.0 - 1e-3);
}

// ---- The inverse formula against a forward charge balance ------------------------------

struct Titration
{
    const char *what;
    std::vector<double> Ka;
    int chargeH; // charge of the fully protonated species
    int counter; // spectator ion charge per formula
    double C, B, V0;
    int ab; // +1 NaOH titrant, -1 HCl titrant
};

// Charge balance after V mL of titrant: [H+] + titrant cation + spectator
// cation + charged species = [OH-] + ..., with every concentration diluted.
double chargeExcess(const Titration &t, double h, double V)
{
    const double dilution = t.V0 / (t.V0 + V);
    const double Ca = t.C * dilution;
    const double titrant = t.B * V / (t.V0 + V);
    const std::vector<double> a = alphas(t.Ka, h);
    double charge = h - 1e-14 / h + t.counter * Ca + (t.ab == 1 ? titrant : -titrant);
    for (std::size_t j = 0; j < a.size(); ++j) {
        charge += Ca * a[j] * (t.chargeH - static_cast<int>(j));
    }
    return charge;
}

// [H+] after V mL, by bisection on log h (the excess falls as h falls).
double solveForward(const Titration &t, double V)
{
    double lo = -16.0;
    double hi = 1.0;
    for (int i = 0; i < 200; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (chargeExcess(t, std::pow(10.0, mid), V) > 0.0) {
            hi = mid;
        } else {
            lo = mid;
        }
    }
    return std::pow(10.0, 0.5 * (lo + hi));
}

TEST(AcidBaseCurves, InverseFormulaAgreesWithForwardChargeBalance)
{
    const Titration table[] = {
        {"triprotic acid with NaOH", {1.32e-3, 1.78e-5, 7.4e-8}, 0, 0, 0.1, 0.1, 50.0, 1},
        {"ammonia with HCl", {5.70e-10}, 1, 0, 0.1, 0.1, 50.0, -1},
        {"sodium acetate with HCl", {1.75e-5}, 0, 1, 0.05, 0.1, 25.0, -1},
        {"ammonium chloride with NaOH", {5.70e-10}, 1, -1, 0.1, 0.2, 40.0, 1},
        {"diprotic carbonate salt with HCl", {4.45e-7, 4.69e-11}, 0, 2, 0.1, 0.1, 50.0, -1},
    };
    for (const Titration &t : table) {
        SCOPED_TRACE(t.what);
        const double Veq = t.V0 * t.C / t.B;
        for (double f : {0.1, 0.3, 0.5, 0.9, 1.0, 1.4, 2.2}) {
            const double V = f * Veq;
            const float h = static_cast<float>(solveForward(t, V));
            std::vector<float> K(t.Ka.begin(), t.Ka.end());
            std::vector<double> a(K.size() + 1);
            const zorva::AlphaResult r
                = zorva::alphaFractions(h, K, t.chargeH, t.counter, nullptr, a);
            const double phi = zorva::titratedFraction(r.nH, h, 1e-14, static_cast<float>(t.C),
                                                       static_cast<float>(t.B), t.ab);
            const double mL = zorva::titrantVolume(
                phi, static_cast<float>(t.V0), static_cast<float>(t.C), static_cast<float>(t.B));
            EXPECT_NEAR(mL, V, 1e-4 * Veq) << "at V = " << V;
        }
    }
}

TEST(AcidBaseCurves, BufferAlongTitrationSpansTheRangeAndFollowsTheClosedForm)
{
    // The capacity at every point of the curve is the closed form at the pH
    // the forward charge balance gives for that titrant volume, with the
    // analyte diluted; the curve runs from 0 to the end of the range in
    // pieces of about 1/400 of it, also where the pH is beyond 0..14
    // (3.16 M acetic acid passes pH 14 near phi = 1.93, 3.16 M acetate with
    // 3.16 M HCl falls below pH 0).
    const Titration table[] = {
        {"triprotic acid with NaOH", {1.32e-3, 1.78e-5, 7.4e-8}, 0, 0, 0.1, 0.1, 50.0, 1},
        {"3.16 M acetic acid with NaOH", {1.75e-5}, 0, 0, 3.16, 3.16, 50.0, 1},
        {"3.16 M sodium acetate with HCl", {1.75e-5}, 0, 1, 3.16, 3.16, 50.0, -1},
        {"ammonia with HCl", {5.70e-10}, 1, 0, 0.1, 0.1, 50.0, -1},
        {"diprotic carbonate salt with HCl", {4.45e-7, 4.69e-11}, 0, 2, 0.1, 0.1, 50.0, -1},
    };
    for (const Titration &t : table) {
        SCOPED_TRACE(t.what);
        AcidBaseSeries s;
        s.nK = static_cast<int>(t.Ka.size());
        for (std::size_t j = 0; j < t.Ka.size(); ++j) {
            s.Ka[j] = static_cast<float>(t.Ka[j]);
        }
        s.chargeH = t.chargeH;
        s.counter = t.counter;
        s.C = static_cast<float>(t.C);
        s.B = static_cast<float>(t.B);
        s.mL = static_cast<float>(t.V0);
        s.ab = t.ab;
        const float maxx = zorva::titrationExtent(s, true);
        const float top = s.C * 0.5f;
        Curve c;
        zorva::titrationBufferCurve(s, true, maxx, top, 8, c);
        ASSERT_GT(c.size(), 400u);
        // From x = 0 to maxx, or back for an acid titrant (the pH walks up).
        EXPECT_EQ(std::min(c.front().x, c.back().x), 0.0f);
        EXPECT_EQ(std::max(c.front().x, c.back().x), maxx);
        bool beyond = false;
        for (std::size_t i = 0; i < c.size(); ++i) {
            ASSERT_FALSE(zorva::isBreak(c[i])) << i;
            if (i > 0) {
                EXPECT_LE(std::abs(c[i].x - c[i - 1].x), maxx / 200.0f) << c[i].x;
            }
            const double h = solveForward(t, c[i].x);
            const double diluted = t.C * t.V0 / (t.V0 + c[i].x);
            double expected = 1e-14 / h + h;
            for (const double K : t.Ka) {
                expected += diluted * K * h / ((K + h) * (K + h));
            }
            EXPECT_NEAR(c[i].y, expected, 2e-3 * expected + 1e-5 * top) << "at " << c[i].x;
            beyond = beyond || h > 1.0 || h < 1e-14;
        }
        EXPECT_EQ(beyond, t.C > 1.0);
    }
}

// ---- Distribution and Log C diagrams ----------------------------------------------------

TEST(AcidBaseCurves, NeighbouringSpeciesCrossAtEachPKa)
{
    // Triprotic: alpha(j-1) = alpha(j) exactly where h = Ka(j), at any
    // resolution; monoprotic: there, at value 0.5.
    const std::vector<double> pKa = {2.88, 4.75, 7.13};
    for (int n : {4, 8, 20}) {
        zorva::AlphaGrid g;
        zorva::fillAlphaGrid(acid(pKa, 0.1f, 0.1f, 50.0f), n, 14.0f, g);
        ASSERT_EQ(g.size(), 14 * n + 1);
        for (int j = 1; j <= 3; ++j) {
            Curve lower, upper, diff;
            zorva::fractionCurve(g, j - 1, lower);
            zorva::fractionCurve(g, j, upper);
            for (std::size_t i = 0; i < lower.size(); ++i) {
                diff.push_back({lower[i].x, lower[i].y - upper[i].y});
            }
            const auto pH = xAt(diff, 0.0);
            ASSERT_TRUE(pH.has_value());
            EXPECT_NEAR(*pH, pKa[static_cast<std::size_t>(j - 1)], n >= 8 ? 0.01 : 0.03)
                << "n " << n << " j " << j;
        }
    }
    zorva::AlphaGrid g;
    zorva::fillAlphaGrid(acid({4.76}, 0.1f, 0.1f, 50.0f), 20, 14.0f, g);
    Curve a0, a1;
    zorva::fractionCurve(g, 0, a0);
    zorva::fractionCurve(g, 1, a1);
    EXPECT_NEAR(*yAt(a0, 4.76), 0.5, 0.005);
    EXPECT_NEAR(*yAt(a1, 4.76), 0.5, 0.005);
}

TEST(AcidBaseCurves, LogConcentrationsCrossLog2BelowTheTotal)
{
    // HA at 0.01 M, pKa 4.76: log[HA] = log[A-] = -2 - 0.301 at pH 4.76;
    // and the Log C curves are log10(C·alpha) of the fractions.
    zorva::AlphaGrid g;
    zorva::fillAlphaGrid(acid({4.76}, 0.01f, 0.1f, 50.0f), 20, 14.0f, g);
    Curve ha, a, frac;
    zorva::logConcentrationCurve(g, 0, 0.01f, -9.0f, ha);
    zorva::logConcentrationCurve(g, 1, 0.01f, -9.0f, a);
    EXPECT_NEAR(*yAt(ha, 4.76), -2.301, 0.005);
    EXPECT_NEAR(*yAt(a, 4.76), -2.301, 0.005);
    // Away from pKa the slopes are 0 and -1 (pH 2) and +1 and 0 (pH 8).
    EXPECT_NEAR(*yAt(ha, 8.0) - *yAt(ha, 7.0), -1.0, 0.01);
    EXPECT_NEAR(*yAt(a, 2.0) - *yAt(a, 1.0), 1.0, 0.01);
}

TEST(AcidBaseCurves, LogConcentrationIsCutAtTheBottomEdge)
{
    // A triprotic acid's fully protonated form falls below log C = -9 near
    // pH 7.6; the fully deprotonated form rises through it near pH 2.3.
    zorva::AlphaGrid g;
    zorva::fillAlphaGrid(acid({2.88, 4.75, 7.13}, 0.1f, 0.1f, 50.0f), 8, 14.0f, g);
    // Species 0 leaves through the edge, 1 leaves at high pH, 2 stays above
    // it, 3 comes up through it.
    const int crossings[] = {1, 1, 0, 1};
    for (int j = 0; j <= 3; ++j) {
        SCOPED_TRACE(j);
        Curve c;
        zorva::logConcentrationCurve(g, j, 0.1f, -9.0f, c);
        int onEdge = 0;
        for (std::size_t i = 0; i < c.size(); ++i) {
            if (zorva::isBreak(c[i])) {
                continue;
            }
            EXPECT_GE(c[i].y, -9.0f);
            if (c[i].y == -9.0f) {
                ++onEdge;
                // The edge point lies on the true curve's chord: its x sits
                // between two grid points.
                EXPECT_GT(c[i].x, 0.0f);
                EXPECT_LT(c[i].x, 14.0f);
            }
        }
        EXPECT_EQ(onEdge, crossings[j]);
    }
    // Zero concentration: nothing at all.
    Curve none;
    zorva::logConcentrationCurve(g, 0, 0.0f, -9.0f, none);
    for (const XY &p : none) {
        EXPECT_TRUE(zorva::isBreak(p));
    }
}

TEST(AcidBaseCurves, WaterLines)
{
    const auto h = zorva::hydrogenLine(9.0f);
    EXPECT_FLOAT_EQ(h.b.x, 9.0f);
    EXPECT_FLOAT_EQ(h.b.y, -9.0f);

    struct Case
    {
        double Kw;
        float f1;
        float maxy;
        std::optional<std::array<float, 4>> line; // x0, y0, x1, y1 (pH, log C)
    } table[] = {
        {1e-14, 1.0f, 9.0f, std::array<float, 4> {5, -9, 14, 0}},
        {1e-14, 1.0f, 5.0f, std::array<float, 4> {9, -5, 14, 0}},
        {1e-16, 1.0f, 9.0f, std::array<float, 4> {7, -9, 14, -2}}, // ends on the right edge
        {1e-12, 1.0f, 9.0f, std::array<float, 4> {3, -9, 12, 0}},
        {1e-4, 1.0f, 9.0f, std::nullopt}, // pKw <= maxy: left out
        {0.0, 1.0f, 9.0f, std::nullopt}, // series without Kw
        {-1e-14, 1.0f, 9.0f, std::nullopt},
        {1e-30, 1.0f, 9.0f, std::nullopt}, // wholly below the frame
        {std::nan(""), 1.0f, 9.0f, std::nullopt},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.Kw);
        const auto oh = zorva::hydroxideLine(c.Kw, c.f1, 14.0f, c.maxy);
        ASSERT_EQ(oh.has_value(), c.line.has_value());
        if (oh) {
            EXPECT_NEAR(oh->a.x, (*c.line)[0], 1e-4);
            EXPECT_NEAR(oh->a.y, (*c.line)[1], 1e-4);
            EXPECT_NEAR(oh->b.x, (*c.line)[2], 1e-4);
            EXPECT_NEAR(oh->b.y, (*c.line)[3], 1e-4);
        }
    }
    // With activity corrections pKw' = pKw + 2 log f1 (f1 = 0.78: 13.784).
    const auto corrected = zorva::hydroxideLine(1e-14, 0.78f, 14.0f, 9.0f);
    ASSERT_TRUE(corrected.has_value());
    EXPECT_NEAR(corrected->b.x, 14.0 + 2.0 * std::log10(0.78), 1e-4);
}

// ---- Buffer capacity ---------------------------------------------------------------------

TEST(AcidBaseCurves, BufferCapacityIsTheSlopeOfBaseAddedPerLn10)
{
    // Base needed to bring C mol/L of HA to [H+] = h (no dilution):
    // Cb = Kw/h - h + C·K/(K + h); dCb/dpH = ln 10 · beta.
    const double K = 1.8e-5;
    const double C = 0.1;
    const auto base = [&](double pH) {
        const double h = std::pow(10.0, -pH);
        return 1e-14 / h - h + C * K / (K + h);
    };
    const AcidBaseSeries s = acid({-std::log10(K)}, 0.1f, 0.1f, 50.0f);
    for (double pH : {2.0, 3.5, 4.74, 6.0, 9.0, 11.5}) {
        const double d = 1e-4;
        const double slope = (base(pH + d) - base(pH - d)) / (2 * d);
        const float h = static_cast<float>(std::pow(10.0, -pH));
        EXPECT_NEAR(zorva::bufferCapacity(s, h, 0.1f) * std::log(10.0), slope, 1e-3 * slope)
            << "pH " << pH;
    }
}

TEST(AcidBaseCurves, BufferCapacityAlongTitrationDilutesTheAnalyteAlike)
{
    // 50 mL of 0.1 M acetic acid with 0.1 M NaOH: at 25 mL (half way) and
    // 50 mL (equivalence) the acid is at 0.1·50/75 and 0.05 mol/L; the mL and
    // the fraction axes must give the same capacity at the same point.
    const AcidBaseSeries s = acid({4.757}, 0.1f, 0.1f, 50.0f);
    struct Point
    {
        float mL, phi, C;
    } table[] = {{0.0f, 0.0f, 0.1f}, {25.0f, 0.5f, 0.1f * 50 / 75}, {50.0f, 1.0f, 0.05f}};
    for (const Point &p : table) {
        SCOPED_TRACE(p.mL);
        EXPECT_NEAR(zorva::dilutedConcentration(s, p.mL, true), p.C, 1e-6);
        EXPECT_NEAR(zorva::dilutedConcentration(s, p.phi, false), p.C, 1e-6);
        for (float pH : {4.757f, 8.72f}) {
            const float inML = zorva::titrationBufferCapacity(s, p.mL, pH, true);
            const float inPhi = zorva::titrationBufferCapacity(s, p.phi, pH, false);
            const double h = std::pow(10.0, -pH);
            const double K = std::pow(10.0, -4.757);
            const double expected = 1e-14 / h + h + p.C * K * h / ((K + h) * (K + h));
            EXPECT_NEAR(inML, expected, 1e-4 * expected);
            EXPECT_NEAR(inPhi, expected, 1e-4 * expected);
        }
    }
}

TEST(AcidBaseCurves, BufferCurveRunsToTheTopOfTheFrameAndBreaksAboveIt)
{
    // The capacity of 0.1 M acid rises past 0.05 below pH ~1.4 and above
    // ~12.6: no grid point of those parts is kept, and the curve ends on the
    // top of the frame where it crosses it, once on each side.
    const AcidBaseSeries s = acid({2.88, 4.75, 7.13}, 0.1f, 0.1f, 50.0f);
    Curve c;
    zorva::bufferCurve(s, 8, 14.0f, 0.05f, c);
    ASSERT_EQ(c.size(), 14u * 8 + 1 + 2);
    EXPECT_TRUE(zorva::isBreak(c.front()));
    EXPECT_TRUE(zorva::isBreak(c.back()));
    int kept = 0;
    std::vector<float> crossings;
    for (const XY &p : c) {
        if (zorva::isBreak(p)) {
            continue;
        }
        EXPECT_LE(p.y, 0.05f);
        if (p.y == 0.05f) {
            crossings.push_back(p.x);
        } else {
            ++kept;
        }
    }
    EXPECT_GT(kept, 80);
    ASSERT_EQ(crossings.size(), 2u);
    for (const float pH : crossings) {
        SCOPED_TRACE(pH);
        // The capacity there is the top of the scale, to the few per cent the
        // straight line between grid points 1/8 pH apart allows.
        const float beta = zorva::bufferCapacity(s, std::pow(10.0f, -pH), s.C);
        EXPECT_NEAR(beta, 0.05f, 0.005f);
    }
    EXPECT_LT(crossings[0], 2.0f);
    EXPECT_GT(crossings[1], 12.0f);
}

TEST(AcidBaseCurves, BufferCapacityOfAnAbsurdConcentrationStaysFinite)
{
    // C = ±3.4e38 mol/L (the largest Single, what "1e400" is stored as) with
    // six equal constants: C·K·h overflows a Single and six terms of C/4 sum
    // past it. The capacity must stay finite with the sign of C and be
    // largest near pH = pKa, where each term is C/4.
    const float top = std::numeric_limits<float>::max();
    for (const float C : {top, -top}) {
        SCOPED_TRACE(C);
        AcidBaseSeries s = acid({-std::log10(39.0), -std::log10(39.0), -std::log10(39.0),
                                 -std::log10(39.0), -std::log10(39.0), -std::log10(39.0)},
                                C, 0.1f, 50.0f);
        for (const float h : {1.0f, 39.0f, 1e-7f, 1e-14f}) {
            const float beta = zorva::bufferCapacity(s, h, C);
            ASSERT_TRUE(std::isfinite(beta)) << "h " << h;
            EXPECT_EQ(std::signbit(beta), std::signbit(C)) << "h " << h;
        }
        EXPECT_EQ(std::abs(zorva::bufferCapacity(s, 39.0f, C)), top); // 1.5·C, held
        // A constant at the top of the Single range divided by a coefficient
        // below 1 is no longer a Single, and still counts.
        s = acid({-38.0}, 1.0f, 0.1f, 50.0f);
        s.Ka[0] = top;
        s.f[1] = 0.5f;
        s.corrected = true;
        EXPECT_TRUE(std::isfinite(zorva::bufferCapacity(s, 1.0f, C)));
    }
}

TEST(AcidBaseCurves, BufferHeightMapsEveryCapacityToAFinitePointOrNone)
{
    // v = 1 - 2·beta/C1 (0 at the top, 1 at the bottom edge), held within
    // ±1e6 frame heights; no scale when C1 is 0 or not finite.
    const float top = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        float beta, C1;
        double v; // NaN: nothing to draw
    } table[] = {
        {0.025f, 0.1f, 0.5}, {0.0f, 0.1f, 1.0},   {0.05f, 0.1f, 0.0}, {-top, 1e-45f, 1e6},
        {top, 1e-45f, -1e6}, {top, -1e-45f, 1e6}, {-top, top, 3.0},   {0.01f, 0.0f, NAN},
        {0.01f, inf, NAN},   {0.01f, NAN, NAN},   {NAN, 0.1f, NAN},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(::testing::Message() << "beta " << c.beta << ", C1 " << c.C1);
        const float v = zorva::bufferHeight(c.beta, c.C1);
        if (std::isnan(c.v)) {
            EXPECT_TRUE(std::isnan(v));
        } else {
            EXPECT_NEAR(v, c.v, 1e-6 * std::max(1.0, std::abs(c.v)));
        }
    }
}

// ---- Ranges, clipping, straight lines and the stack ----------------------------------------

TEST(AcidBaseCurves, TitrationExtent)
{
    AcidBaseSeries tri = acid({2.88, 4.75, 7.13}, 0.1f, 0.1f, 50.0f);
    EXPECT_FLOAT_EQ(zorva::titrationExtent(tri, false), 4.0f);
    EXPECT_FLOAT_EQ(zorva::titrationExtent(tri, true), 200.0f);
    AcidBaseSeries hcl = acid({}, 0.1f, 0.2f, 50.0f);
    hcl.counter = -1;
    EXPECT_FLOAT_EQ(zorva::titrationExtent(hcl, false), 2.0f);
    EXPECT_FLOAT_EQ(zorva::titrationExtent(hcl, true), 50.0f);
    // Without a titrant, an analyte or a volume the mL axis has no extent:
    // the series is left out, so that the range stays finite.
    for (auto change : std::vector<std::function<void(AcidBaseSeries &)>> {
             [](AcidBaseSeries &s) { s.B = 0.0f; },
             [](AcidBaseSeries &s) { s.C = 0.0f; },
             [](AcidBaseSeries &s) { s.B = -0.1f; },
             [](AcidBaseSeries &s) { s.mL = 0.0f; },
         }) {
        AcidBaseSeries s = tri;
        change(s);
        EXPECT_FALSE(zorva::titratable(s, true));
        EXPECT_EQ(zorva::titrationExtent(s, true), 0.0f);
        EXPECT_EQ(zorva::titrationExtent(s, false), 4.0f); // equivalents still count
    }
}

TEST(AcidBaseCurves, ClippingKeepsSegmentsInsideTheRange)
{
    struct Case
    {
        const char *what;
        Curve points;
        std::vector<std::array<float, 4>> segments; // x0, pH0, x1, pH1
    } table[] = {
        {"enters from the left", {{-1, 1}, {1, 3}, {2, 4}}, {{0, 2, 1, 3}, {1, 3, 2, 4}}},
        {"leaves at the right",
         {{-1, 1}, {3, 2}, {5, 4}, {6, 5}},
         {{0, 1.25f, 3, 2}, {3, 2, 4, 3}}},
        {"starts inside at pH 0: along pH 0 from x = 0",
         {{1, 0}, {2, 1}},
         {{0, 0, 1, 0}, {1, 0, 2, 1}}},
        {"runs back out to the left", {{-1, 0}, {1, 2}, {-1, 4}}, {{0, 1, 1, 2}, {1, 2, 0, 3}}},
        {"comes back from the right", {{6, 0}, {2, 4}}, {{4, 2, 2, 4}}},
        {"jumps over the range", {{-1, 0}, {5, 1}}, {}},
        {"a break lifts the pen",
         {{1, 1}, zorva::kBreak, {2, 2}, {3, 3}},
         {{0, 0, 1, 1}, {2, 2, 3, 3}}},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.what);
        std::vector<zorva::TitrationSegment> out;
        zorva::clipTitration(c.points, 4.0f, out);
        ASSERT_EQ(out.size(), c.segments.size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            EXPECT_NEAR(out[i].x0, c.segments[i][0], 1e-5);
            EXPECT_NEAR(out[i].pH0, c.segments[i][1], 1e-5);
            EXPECT_NEAR(out[i].x1, c.segments[i][2], 1e-5);
            EXPECT_NEAR(out[i].pH1, c.segments[i][3], 1e-5);
            // The clip points lie where the cut ends sit on the original
            // segment: t0, t1 reproduce x by interpolation.
            if (out[i].index > 0 && !zorva::isBreak(c.points[out[i].index - 1])) {
                const XY a = c.points[static_cast<std::size_t>(out[i].index - 1)];
                const XY b = c.points[static_cast<std::size_t>(out[i].index)];
                EXPECT_NEAR(a.x + (b.x - a.x) * out[i].t0, out[i].x0, 1e-5);
                EXPECT_NEAR(a.x + (b.x - a.x) * out[i].t1, out[i].x1, 1e-5);
            }
        }
    }
}

TEST(AcidBaseCurves, ClippingOnATinyAxisStaysFinite)
{
    // A volume axis of denormal size (an initial volume typed as 1e-44 mL):
    // the segments' dx are denormals and the slope dpH/dx overflows a Single.
    // The cut ends must still lie on the segments, at finite pH.
    const float d = std::numeric_limits<float>::denorm_min();
    const Curve points = {{-16 * d, 1}, {16 * d, 3}, {48 * d, 5}};
    std::vector<zorva::TitrationSegment> out;
    zorva::clipTitration(points, 32 * d, out);
    ASSERT_EQ(out.size(), 2u);
    const std::array<float, 4> expected[] = {{0, 2, 16 * d, 3}, {16 * d, 3, 32 * d, 4}};
    for (std::size_t i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out[i].x0, expected[i][0]);
        EXPECT_FLOAT_EQ(out[i].pH0, expected[i][1]);
        EXPECT_EQ(out[i].x1, expected[i][2]);
        EXPECT_FLOAT_EQ(out[i].pH1, expected[i][3]);
    }
}

// pH of Va of a strong acid (or base) of |counter|·C mol/L mixed with Vt of
// its own kind at B mol/L, ratio = Vt/Va, by hand: the excess ion
// e = (Va·|counter|·C + Vt·B)/(Va + Vt) with water's ions added
// (e - Kw'/e = that total), in long double so that no step overflows.
double mixtureByHand(const AcidBaseSeries &s, long double ratio)
{
    const long double z = std::abs(static_cast<long double>(s.counter));
    const long double A = (z * s.C + ratio * s.B) / (1.0L + ratio);
    const long double f1 = s.f[1];
    const long double Kw = static_cast<long double>(s.Kw) / (f1 * f1);
    const long double e = A / 2 + std::sqrt(A * A / 4 + Kw);
    return static_cast<double>(s.ab == -1 ? -std::log10(e) : std::log10(e) - std::log10(Kw));
}

TEST(AcidBaseCurves, OnlyStrongAcidsAndBasesWithTheirOwnKindMix)
{
    AcidBaseSeries naoh = acid({}, 0.1f, 0.1f, 50.0f, 1);
    naoh.counter = 1;
    EXPECT_TRUE(zorva::titratedWithOwnKind(naoh));
    AcidBaseSeries hcl = acid({}, 0.01f, 0.1f, 50.0f, -1);
    hcl.counter = -1;
    EXPECT_TRUE(zorva::titratedWithOwnKind(hcl));
    // HCl titrated with NaOH, NaOH with HCl, and any acid with constants, get
    // curves from the charge balance.
    hcl.ab = 1;
    EXPECT_FALSE(zorva::titratedWithOwnKind(hcl));
    naoh.ab = -1;
    EXPECT_FALSE(zorva::titratedWithOwnKind(naoh));
    AcidBaseSeries acetic = acid({4.76}, 0.1f, 0.1f, 50.0f, -1);
    acetic.counter = -1;
    EXPECT_FALSE(zorva::titratedWithOwnKind(acetic));
    zorva::Curve c {{1.0f, 2.0f}};
    zorva::ownKindTitration(acetic, 2.0f, false, 20, c);
    EXPECT_TRUE(c.empty());
}

TEST(AcidBaseCurves, TitrationWithItsOwnKindFollowsTheMixture)
{
    // The curve runs over the plot's whole x range; x is the fraction
    // titrated (Vt/Va = phi·C/B) or mL of titrant (Vt/Va = x/mL). Its ends and
    // every point between must hold the pH of the mixture by hand; the points
    // between lie on the pH grid, so the curve is not a straight line.
    const double f1 = zorva::daviesCoefficients(0.1f)[1];
    struct Case
    {
        const char *what;
        float C, B, mL;
        std::int64_t counter, ab;
        bool mLmode;
        bool corrected;
        double pHStart, pHEnd; // by hand, at x = 0 and x = maxx
    } table[] = {
        {"0.01 M HCl with 0.1 M HCl to phi = 2", 0.01f, 0.1f, 25.0f, -1, -1, false, false, 2.0,
         -std::log10((0.01 + 0.2 * 0.1) / 1.2)}, // Vt/Va = 0.2: pH 1.602
        {"the same on the mL axis (5 mL into 25 mL)", 0.01f, 0.1f, 25.0f, -1, -1, true, false, 2.0,
         -std::log10((0.01 + 0.2 * 0.1) / 1.2)},
        {"0.1 M H2X (counter -2) with 0.01 M HCl to phi = 3", 0.1f, 0.01f, 10.0f, -2, -1, false,
         false, -std::log10(0.2), -std::log10((0.2 + 30.0 * 0.01) / 31.0)},
        {"0.001 M NaOH with 0.05 M NaOH to phi = 2", 0.001f, 0.05f, 50.0f, 1, 1, false, false, 11.0,
         14.0 + std::log10((0.001 + 0.04 * 0.05) / 1.04)},
        {"0.02 M Ba(OH)2 with 0.1 M NaOH on the mL axis", 0.02f, 0.1f, 40.0f, 2, 1, true, false,
         14.0 + std::log10(0.04), 14.0 + std::log10((0.04 + 0.6 * 0.1) / 1.6)},
        {"0.001 M NaOH with 0.05 M NaOH, corrections on at I = 0.1", 0.001f, 0.05f, 50.0f, 1, 1,
         false, true, 11.0 + 2.0 * std::log10(f1),
         14.0 + 2.0 * std::log10(f1) + std::log10((0.001 + 0.04 * 0.05) / 1.04)},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.what);
        AcidBaseSeries s = acid({}, c.C, c.B, c.mL, c.ab);
        s.counter = c.counter;
        if (c.corrected) {
            s.corrected = true;
            s.f = zorva::daviesCoefficients(0.1f);
        }
        const float maxx = zorva::titrationExtent(s, c.mLmode);
        for (int n : {4, 20}) {
            SCOPED_TRACE(n);
            Curve curve;
            zorva::ownKindTitration(s, maxx, c.mLmode, n, curve);
            ASSERT_GE(curve.size(), 2u);
            EXPECT_EQ(curve.front().x, 0.0f);
            EXPECT_NEAR(curve.front().y, c.pHStart, 1e-4);
            EXPECT_EQ(curve.back().x, maxx);
            EXPECT_NEAR(curve.back().y, c.pHEnd, 1e-4);
            // Every grid pH strictly between the ends is met once, in order.
            const double low = std::min(c.pHStart, c.pHEnd);
            const double high = std::max(c.pHStart, c.pHEnd);
            std::size_t between = 0;
            for (int l = 0; l <= 14 * n; ++l) {
                const double pH = static_cast<double>(l) / n;
                between += pH > low + 1e-6 && pH < high - 1e-6 ? 1 : 0;
            }
            EXPECT_EQ(curve.size(), between + 2);
            for (std::size_t i = 1; i < curve.size(); ++i) {
                const XY &p = curve[i];
                SCOPED_TRACE(i);
                EXPECT_GT(p.x, curve[i - 1].x);
                const double ratio = zorva::volumeRatio(s, p.x, c.mLmode);
                EXPECT_NEAR(p.y, mixtureByHand(s, ratio), 2e-4);
                if (i + 1 < curve.size()) {
                    EXPECT_NEAR(p.y * n, std::round(p.y * n), 1e-3);
                }
            }
            // The middle of the range, read off the drawn polyline.
            const double mid = 0.5 * maxx;
            EXPECT_NEAR(*yAt(curve, mid), mixtureByHand(s, zorva::volumeRatio(s, mid, c.mLmode)),
                        1.0 / n);
        }
    }
}

TEST(AcidBaseCurves, TitrationWithItsOwnKindStaysFiniteAtTheEndsOfTheRanges)
{
    // Kw typed as 1e400 (held as the largest Double) with an absurd
    // concentration, a spectator charge of 1e15 and a range of 1e15
    // equivalents: Kw·X, Kw/(z·C) and the squares in the water balance
    // overflow as products. The pHs must be those of the mixture by hand.
    const double big = std::numeric_limits<double>::max();
    const float top = std::numeric_limits<float>::max();
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case
    {
        const char *what;
        double Kw;
        float C, B, X;
        std::int64_t counter, ab;
    } table[] = {
        {"NaOH 0.1 M with 0.1 M base over 2 equivalents", 1e-14, 0.1f, 0.1f, 2.0f, 1, 1},
        {"largest Kw, absurd C and charge", big, top, 7.0f, 1e15f, 1000000000000000, 1},
        {"largest Kw over the smallest concentrations", big, tiny, tiny, 1.0f, 1, 1},
        {"HCl 0.01 M with 0.1 M acid", 1e-14, 0.01f, 0.1f, 2.0f, -1, -1},
        {"absurd acid, absurd charge", 1e-14, top, top, 1e15f, -1000000000000000, -1},
        {"smallest acid into the largest", 1e-14, tiny, top, 2.0f, -1, -1},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.what);
        AcidBaseSeries s = acid({}, c.C, c.B, 50.0f, c.ab);
        s.Kw = c.Kw;
        s.counter = c.counter;
        Curve curve;
        zorva::ownKindTitration(s, c.X, false, 20, curve);
        ASSERT_GE(curve.size(), 2u);
        for (const XY &p : curve) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
            EXPECT_GE(p.x, 0.0f);
            EXPECT_LE(p.x, c.X);
        }
        const double pH0 = mixtureByHand(s, 0.0L);
        const double pH1
            = mixtureByHand(s, static_cast<long double>(c.X) * static_cast<long double>(c.C) / c.B);
        EXPECT_NEAR(curve.front().y, pH0, 1e-4 * std::max(1.0, std::abs(pH0)));
        EXPECT_NEAR(curve.back().y, pH1, 1e-4 * std::max(1.0, std::abs(pH1)));
    }
    // A base without a water constant has no [H+]: nothing to draw.
    AcidBaseSeries noKw = acid({}, 0.1f, 0.1f, 50.0f, 1);
    noKw.counter = 1;
    noKw.Kw = 0.0;
    Curve curve;
    zorva::ownKindTitration(noKw, 2.0f, false, 20, curve);
    EXPECT_TRUE(curve.empty());
}

// ---- Titrations against the hydrogen-ion solve ----------------------------------------------

// The solution that a titration holds at x: the analyte diluted to C/(1 + r)
// and the titrant as a second solute of B·r/(1 + r) (NaOH: counter +1, or
// HCl: counter -1, no constants), r = Vt/Va; its pH as the Solve finds it.
std::optional<double> solvedMixture(const AcidBaseSeries &s, double x, bool mLmode)
{
    const double r = zorva::volumeRatio(s, x, mLmode);
    AcidBaseSeries solutes[2] = {s, AcidBaseSeries {}};
    solutes[0].C = static_cast<float>(s.C / (1.0 + r));
    solutes[1].C = static_cast<float>(s.B * r / (1.0 + r));
    solutes[1].counter = s.ab == 1 ? 1 : -1;
    solutes[1].corrected = s.corrected;
    solutes[1].f = s.f;
    zorva::HydrogenProblem problem;
    problem.solutes = solutes;
    problem.Kw = s.Kw;
    for (std::size_t z = 0; z < problem.f.size(); ++z) {
        problem.f[z] = s.f[z];
    }
    const zorva::HydrogenAnswer answer = zorva::solveHydrogen(problem);
    if (!answer.found) {
        return std::nullopt;
    }
    return answer.pH;
}

TEST(AcidBaseCurves, TitrationCurvesAgreeWithTheHydrogenIonSolve)
{
    // With corrections on, water and the constants both enter as conditional
    // constants (Kw/f1², Ka·f(..)/(f1·f(..))); a curve that used Kw as
    // entered reads about 0.2 pH high past the equivalence point at I = 0.1.
    struct Case
    {
        const char *what;
        std::vector<double> pKa;
        std::int64_t chargeH, counter;
        float C, B, mL;
        std::int64_t ab;
        bool mLmode;
    } table[] = {
        {"acetic acid with NaOH", {4.76}, 0, 0, 0.1f, 0.1f, 50.0f, 1, false},
        {"ammonia with HCl, mL axis", {9.25}, 1, 0, 0.05f, 0.1f, 25.0f, -1, true},
        {"phosphoric acid with NaOH", {2.15, 7.20, 12.35}, 0, 0, 0.05f, 0.1f, 20.0f, 1, false},
        {"HCl with NaOH", {}, 0, -1, 0.01f, 0.02f, 50.0f, 1, true},
        {"0.01 M HCl with 0.1 M HCl", {}, 0, -1, 0.01f, 0.1f, 25.0f, -1, false},
        {"0.001 M NaOH with 0.05 M NaOH, mL axis", {}, 0, 1, 0.001f, 0.05f, 50.0f, 1, true},
        {"10^-6.5 M HCl with 10^-6 M HCl (water counts)",
         {},
         0,
         -1,
         3.1623e-7f,
         1e-6f,
         50.0f,
         -1,
         false},
    };
    for (const Case &c : table) {
        for (const float I : {0.0f, 0.1f}) {
            SCOPED_TRACE(testing::Message() << c.what << ", I = " << I);
            AcidBaseSeries s = acid(c.pKa, c.C, c.B, c.mL, c.ab);
            s.chargeH = c.chargeH;
            s.counter = c.counter;
            s.corrected = I > 0.0f;
            s.f = zorva::daviesCoefficients(I);
            const float maxx = zorva::titrationExtent(s, c.mLmode);
            Curve curve;
            if (zorva::titratedWithOwnKind(s)) {
                zorva::ownKindTitration(s, maxx, c.mLmode, 20, curve);
            } else {
                curve = titration(s, c.mLmode);
            }
            int checked = 0;
            for (std::size_t i = 1; i + 1 < curve.size(); ++i) {
                // Points inside the range whose pH the Solve's 0..14 grid
                // holds, away from the steepest stretch, where the rounding of
                // x to a Single alone moves the pH by more than the grid.
                const XY &p = curve[i];
                if (zorva::isBreak(p) || zorva::isBreak(curve[i - 1])
                    || zorva::isBreak(curve[i + 1]) || !(p.x >= 0.0f && p.x <= maxx) || p.y < 0.05f
                    || p.y > 13.95f || std::abs(curve[i + 1].x - curve[i - 1].x) < 1e-3f * maxx) {
                    continue;
                }
                const auto solved = solvedMixture(s, p.x, c.mLmode);
                ASSERT_TRUE(solved.has_value()) << "at x = " << p.x;
                EXPECT_NEAR(p.y, *solved, 0.001) << "at x = " << p.x;
                ++checked;
            }
            EXPECT_GE(checked, 3);
        }
    }
}

TEST(AcidBaseCurves, StrongAcidTitratedWithBaseJumpsAtEquivalence)
{
    // 0.1 M HCl (no constants, spectator Cl-) with 0.1 M NaOH: the excess
    // acid or base diluted by the titrant, pH 7 at phi = 1.
    AcidBaseSeries hcl = acid({}, 0.1f, 0.1f, 50.0f, 1);
    hcl.counter = -1;
    const Curve c = titration(hcl, false);
    EXPECT_NEAR(*yAt(c, 0.5), -std::log10(0.1 * 0.5 / 1.5), 0.01);
    EXPECT_NEAR(*xAt(c, 7.0), 1.0, 1e-4);
    EXPECT_NEAR(*yAt(c, 1.5), 14.0 + std::log10(0.1 * 0.5 / 2.5), 0.01);
}

TEST(AcidBaseCurves, StackedConcentrationsRunInHalfDecades)
{
    EXPECT_NEAR(zorva::stackedConcentration(1), std::sqrt(10.0), 1e-6);
    EXPECT_EQ(zorva::stackedConcentration(2), 1.0f);
    EXPECT_NEAR(zorva::stackedConcentration(3), 1.0 / std::sqrt(10.0), 1e-7);
    EXPECT_NEAR(zorva::stackedConcentration(15), std::pow(10.0, -6.5), 1e-12);
}

TEST(AcidBaseCurves, GridDensityAndPoints)
{
    EXPECT_EQ(zorva::gridDensity(0), 4);
    EXPECT_EQ(zorva::gridDensity(4), 20);
    EXPECT_EQ(zorva::gridDensity(-3), 4); // out-of-range preferences stay on the grid
    EXPECT_EQ(zorva::gridDensity(99), 20);
    EXPECT_EQ(zorva::gridH(0, 8), 1.0f);
    EXPECT_FLOAT_EQ(zorva::gridH(8, 8), 0.1f);
    EXPECT_EQ(zorva::gridLast(14.0f, 20), 280);
    EXPECT_EQ(zorva::gridLast(0.0f, 20), 0);
}

TEST(AcidBaseCurves, CorrectionsFitTheCoefficientTable)
{
    AcidBaseSeries s = acid({2.0, 4.0}, 0.1f, 0.1f, 50.0f);
    s.chargeH = 10;
    EXPECT_TRUE(zorva::correctionsFit(s)); // charges 10, 9, 8
    s.chargeH = 11;
    EXPECT_FALSE(zorva::correctionsFit(s));
    s.chargeH = -9;
    EXPECT_FALSE(zorva::correctionsFit(s)); // the second proton leaves charge -11
    s.nK = 1;
    EXPECT_TRUE(zorva::correctionsFit(s)); // -9 and -10 only
}

} // namespace
