// The cyclic voltammetry simulation on plain values: the set-up and the
// waveform with their worked numbers, the initial states, peak currents and
// separations against the textbook results, the exact scalings and the
// mirror symmetry of the model, conservation, and inputs that must never
// give a non-finite number.

#include "voltammetry/core/cyclic_simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using zorva::CyclicParameters;
using zorva::CyclicRun;
using zorva::cyclicSteps;
using zorva::kProfileStride;
using zorva::simulateCyclic;

constexpr double kF = 96485.0; // C/mol
constexpr double kR = 8.31451; // J/(mol·K)
constexpr double kT = 293.0; // K
constexpr double kFoverRT = kF / (kR * kT); // 1/V

std::size_t at(int k)
{
    return static_cast<std::size_t>(k);
}

// One reversible one-electron couple O + e- = R with O in the bulk.
CyclicParameters oneCouple(float E0, float upper, float lower, bool falling)
{
    CyclicParameters p;
    p.E1 = 0.0f;
    p.n1 = 1.0f;
    p.couple1On = true;
    p.C = 0.001f;
    p.A = 1.0f;
    p.D = 1e-5f;
    p.ke1 = 1e4f;
    p.v = 0.1f;
    p.E0 = E0;
    p.upper = upper;
    p.lower = lower;
    p.falling = falling;
    return p;
}

// The vanadium system, V+2/V+3/VO+2 as two one-electron couples, starting at
// 0.7 V and falling.
CyclicParameters vanadium()
{
    CyclicParameters p;
    p.E1 = 0.337f;
    p.n1 = 1.0f;
    p.E2 = -0.255f;
    p.n2 = 1.0f;
    p.couple1On = true;
    p.couple2On = true;
    p.C = 0.01f;
    p.A = 0.0314f;
    p.D = 1e-5f;
    p.ke1 = 1.0f;
    p.ke2 = 1.0f;
    p.v = 0.1f;
    p.E0 = 0.7f;
    p.upper = 1.0f;
    p.lower = -1.0f;
    p.falling = true;
    return p;
}

CyclicRun run(const CyclicParameters &p, int ires)
{
    CyclicRun r;
    simulateCyclic(p, ires, r);
    return r;
}

struct Peak
{
    double E = 0.0; // V
    double i = 0.0; // mA
};

// The extreme of sign·i over steps from..to, refined by the parabola through
// the highest sample and its two neighbours.
Peak findPeak(const CyclicRun &r, int from, int to, int sign)
{
    int best = from;
    for (int k = from; k <= to; ++k) {
        if (sign * r.i[at(k)] > sign * r.i[at(best)]) {
            best = k;
        }
    }
    const double y0 = r.i[at(best - 1)], y1 = r.i[at(best)], y2 = r.i[at(best + 1)];
    const double d = 0.5 * (y0 - y2) / (y0 - 2.0 * y1 + y2);
    const double halfStep = 0.5 * (r.E[at(best + 1)] - r.E[at(best - 1)]);
    return {r.E[at(best)] + d * halfStep, y1 - 0.25 * (y0 - y2) * d};
}

// The step at which the sweep turns at the lower potential.
int lowestStep(const CyclicRun &r)
{
    return static_cast<int>(std::min_element(r.E.begin(), r.E.end()) - r.E.begin());
}

bool allFinite(const CyclicRun &r)
{
    const auto finite = [](float x) { return std::isfinite(x); };
    return std::all_of(r.t.begin(), r.t.end(), finite)
        && std::all_of(r.E.begin(), r.E.end(), finite)
        && std::all_of(r.i.begin(), r.i.end(), finite)
        && std::all_of(r.profiles.begin(), r.profiles.end(), finite) && std::isfinite(r.T)
        && std::isfinite(r.dt) && std::isfinite(r.dx) && std::isfinite(r.lambda);
}

double largestCurrent(const CyclicRun &r)
{
    double m = 0.0;
    for (float x : r.i) {
        m = std::max(m, std::fabs(static_cast<double>(x)));
    }
    return m;
}

TEST(CyclicSimulation, GridOfEachResolution)
{
    struct Case
    {
        int ires, Nt, Nx;
        float lambda;
    };
    const Case cases[] = {
        {0, 200, 20, 0.050139f}, {1, 400, 40, 0.105625f},  {2, 600, 60, 0.161157f},
        {3, 800, 80, 0.216701f}, {4, 1000, 100, 0.27225f},
    };
    CyclicParameters p = vanadium();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ires);
        const CyclicRun r = run(p, c.ires);
        EXPECT_EQ(cyclicSteps(c.ires), c.Nt);
        EXPECT_EQ(r.Nt, c.Nt);
        EXPECT_EQ(r.Nx, c.Nx);
        EXPECT_NEAR(r.lambda, c.lambda, 2e-6f);
        EXPECT_EQ(r.t.size(), at(c.Nt + 1));
        EXPECT_EQ(r.profiles.size(), r.profileCount() * 4 * at(c.Nx));
    }
}

TEST(CyclicSimulation, WorkedSetUp)
{
    // Upper 0.7 V, lower -1 V, 0.1 V/s, D 1e-5 cm²/s at resolution 1.
    CyclicParameters p = oneCouple(0.7f, 0.7f, -1.0f, true);
    const CyclicRun r = run(p, 1);
    EXPECT_TRUE(r.simulated);
    EXPECT_FLOAT_EQ(r.T, 34.0f);
    EXPECT_EQ(r.Nt, 400);
    EXPECT_FLOAT_EQ(r.dt, 0.085f);
    EXPECT_EQ(r.Nx, 40);
    EXPECT_NEAR(r.dx, 0.0028368f, 1e-7f);
    EXPECT_NEAR(r.lambda, 0.105625f, 1e-6f);
    EXPECT_FLOAT_EQ(r.E[1], 0.6915f); // potential step 0.0085 V
    EXPECT_FLOAT_EQ(r.E[40], 0.36f); // the step the time slider picks at value 37
    EXPECT_FLOAT_EQ(r.t[40], 3.4f);
    EXPECT_EQ(r.direction, -1);

    // No positive scan rate: the cycle takes one second.
    for (float v : {0.0f, -0.1f}) {
        p.v = v;
        const CyclicRun q = run(p, 1);
        EXPECT_FLOAT_EQ(q.T, 1.0f);
        EXPECT_FLOAT_EQ(q.dt, 0.0025f);
        EXPECT_FLOAT_EQ(q.E[1], 0.6915f);
    }
}

TEST(CyclicSimulation, WaveformTurnsAndRounds)
{
    // Upper 0.7 V, lower -1 V, 0.1 V/s at resolution 2: 600 steps of 5.6667 mV.
    CyclicParameters p = oneCouple(0.0f, 0.7f, -1.0f, false);
    CyclicRun r = run(p, 2);
    for (int k = 1; k <= 600; ++k) {
        EXPECT_NEAR(std::fabs(r.E[at(k)] - r.E[at(k - 1)]), 0.00567f, 1.5e-5f) << k;
    }
    EXPECT_FLOAT_EQ(r.E[124], 0.70308f);
    EXPECT_EQ(std::max_element(r.E.begin(), r.E.end()) - r.E.begin(), 124);
    EXPECT_FLOAT_EQ(r.E[425], -1.00359f);
    EXPECT_EQ(lowestStep(r), 425);
    EXPECT_FLOAT_EQ(r.E[600], -0.01134f);
    EXPECT_NEAR(r.t[600], 34.002f, 0.0005f);

    // Starting at the upper potential the sweep falls at once, whatever the
    // direction field says.
    p.E0 = 0.7f;
    r = run(p, 2);
    EXPECT_LT(r.E[1], r.E[0]);
    EXPECT_FLOAT_EQ(r.E[300], -1.001f);
    EXPECT_EQ(lowestStep(r), 300);
    EXPECT_FLOAT_EQ(r.E[600], 0.7f);

    // And from the lower potential it rises although falling was asked for.
    p.E0 = -1.0f;
    p.falling = true;
    r = run(p, 2);
    EXPECT_GT(r.E[1], r.E[0]);
}

TEST(CyclicSimulation, RangeTestOfTheInitialPotential)
{
    struct Case
    {
        float E0;
        bool simulated;
    };
    const Case cases[] = {
        {0.70005f, true}, // within 0.0001 V above the upper potential: first step falls
        {0.701f, false},  {-1.00005f, true}, {-1.001f, false}, {0.0f, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.E0);
        const CyclicRun r = run(oneCouple(c.E0, 0.7f, -1.0f, false), 0);
        EXPECT_EQ(r.simulated, c.simulated);
        EXPECT_TRUE(allFinite(r));
        EXPECT_FLOAT_EQ(r.E[0], c.E0);
        if (c.simulated && c.E0 > 0.7f) {
            EXPECT_LT(r.E[1], r.E[0]);
        }
    }
}

TEST(CyclicSimulation, InitialStates)
{
    struct Case
    {
        const char *what;
        float E1, E2, E0;
        bool falling;
        int state;
        std::array<int, 8> b;
        std::array<float, 4> kdec; // with kc1 = 1, kc2 = 2
        std::array<float, 4> start; // with C = 1
    };
    const std::array<int, 8> outer {1, 0, -1, 1, 0, -1, -1, 1};
    const Case cases[] = {
        {"above both", 0.3f, -0.3f, 0.5f, false, 0, outer, {0, 1, 1, 2}, {1, 0, 0, 0}},
        {"at E°1", 0.3f, -0.3f, 0.3f, true, 0, outer, {0, 1, 1, 2}, {1, 0, 0, 0}},
        {"between, falling",
         0.3f,
         -0.3f,
         0.0f,
         true,
         1,
         {1, 0, 0, 1, 0, -1, -1, 1},
         {1, 0, 0, 2},
         {0, 1, 1, 0}},
        {"between, rising",
         0.3f,
         -0.3f,
         0.0f,
         false,
         2,
         {1, 0, -1, 1, 0, -1, -1, 0},
         {1, 0, 0, 2},
         {0, 1, 1, 0}},
        {"at E°2",
         0.3f,
         -0.3f,
         -0.3f,
         false,
         2,
         {1, 0, -1, 1, 0, -1, -1, 0},
         {1, 0, 0, 2},
         {0, 1, 1, 0}},
        {"below both", 0.3f, -0.3f, -0.5f, true, 3, outer, {1, 2, 2, 0}, {0, 0, 0, 1}},
        {"equal E°, at", 0.1f, 0.1f, 0.1f, false, 0, outer, {0, 1, 1, 2}, {1, 0, 0, 0}},
        {"equal E°, below", 0.1f, 0.1f, 0.0f, false, 3, outer, {1, 2, 2, 0}, {0, 0, 0, 1}},
        {"empty E° texts",
         12.0f,
         -12.0f,
         0.0f,
         true,
         1,
         {1, 0, 0, 1, 0, -1, -1, 1},
         {1, 0, 0, 2},
         {0, 1, 1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CyclicParameters p = oneCouple(c.E0, 1.0f, -1.0f, c.falling);
        p.E1 = c.E1;
        p.E2 = c.E2;
        p.couple2On = true;
        p.n2 = 1.0f;
        p.ke2 = 1.0f;
        p.kc1 = 1.0f;
        p.kc2 = 2.0f;
        p.C = 1.0f;
        const CyclicRun r = run(p, 0);
        EXPECT_EQ(r.state, c.state);
        EXPECT_EQ(r.b, c.b);
        EXPECT_EQ(r.kdec, c.kdec);
        for (int a = 0; a < 4; ++a) {
            for (int j = 0; j < r.Nx; ++j) {
                EXPECT_EQ(r.profile(0, a, j), c.start[at(a)]) << a << " " << j;
            }
            EXPECT_NEAR(r.profile(static_cast<int>(r.profileCount()) - 1, a, r.Nx - 1),
                        c.start[at(a)], 1e-6)
                << a;
        }
    }
}

TEST(CyclicSimulation, CouplesTypedInEitherOrderSimulateAlike)
{
    CyclicParameters p = vanadium();
    p.n2 = 2.0f;
    p.ke2 = 0.01f;
    p.kc1 = 0.3f;
    p.couple2On = false;
    CyclicParameters q = p;
    std::swap(q.E1, q.E2);
    std::swap(q.n1, q.n2);
    std::swap(q.ke1, q.ke2);
    std::swap(q.kc1, q.kc2);
    std::swap(q.couple1On, q.couple2On);
    const CyclicRun a = run(p, 1), b = run(q, 1);
    EXPECT_EQ(b.E1, 0.337f);
    EXPECT_EQ(b.n1, 1.0f);
    EXPECT_EQ(b.n2, 2.0f);
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.i, b.i);
    EXPECT_EQ(a.profiles, b.profiles);
}

// Randles-Sevcik (Bard & Faulkner, Electrochemical Methods, 2nd ed., eq.
// 6.2.19): ip = 0.4463·n·F·A·C·sqrt(n·F·v·D/(R·T)); with C in mol/L the
// formula gives mA. The reversible cathodic peak lies 1.109·RT/nF below E½.
TEST(CyclicSimulation, ReversiblePeakCurrentAtEveryResolution)
{
    // Over ±1 V the output steps are 4..20 mV, coarse for the wave.
    const CyclicParameters p = oneCouple(1.0f, 1.0f, -1.0f, true);
    const double ip = 0.4463 * kF * p.A * p.C * std::sqrt(kFoverRT * p.v * p.D);
    for (int ires = 0; ires <= 4; ++ires) {
        SCOPED_TRACE(ires);
        const CyclicRun r = run(p, ires);
        ASSERT_TRUE(r.simulated);
        const Peak c = findPeak(r, 1, lowestStep(r), 1);
        EXPECT_NEAR(c.i / ip, 1.0, 0.01);
        EXPECT_NEAR(c.E, -1.109 / kFoverRT, 0.001);
    }
    // Twice the electrons: the peak grows by 2^1.5.
    CyclicParameters q = p;
    q.n1 = 2.0f;
    const CyclicRun r = run(q, 4);
    EXPECT_NEAR(findPeak(r, 1, lowestStep(r), 1).i / (ip * std::pow(2.0, 1.5)), 1.0, 0.01);
}

// Separation of the reversible peaks against the switching potential (Bard
// & Faulkner, Table 6.2.1, at 25 °C: n(E½ - Eλ) 121.5, 171.5, 271.5 mV give
// nΔEp 59.2, 58.3, 57.8 mV). Both scale with T, so at 293 K every value is
// taken times 293/298. The table's closest switch, 71.5 mV, turns within
// 45 mV of the cathodic peak, where the return peak sits on a steep cathodic
// tail and its reading depends on the baseline; it is left out.
TEST(CyclicSimulation, ReversiblePeakSeparationAgainstSwitchingPotential)
{
    struct Case
    {
        double switching, separation; // mV at 298 K
    };
    const Case cases[] = {{121.5, 59.2}, {171.5, 58.3}, {271.5, 57.8}};
    const double scale = kT / 298.0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.switching);
        const float lower = static_cast<float>(-c.switching * scale / 1000.0);
        const CyclicRun r = run(oneCouple(0.5f, 0.5f, lower, true), 4);
        const int turn = lowestStep(r);
        const double cathodic = findPeak(r, 1, turn, 1).E;
        const double anodic = findPeak(r, turn, r.Nt - 1, -1).E;
        EXPECT_NEAR((anodic - cathodic) * 1000.0, c.separation * scale, 0.5);
    }
}

// Nicholson's working curve (R. S. Nicholson, Anal. Chem. 37 (1965) 1351,
// Table I, alpha 0.5, 25 °C): psi = ke/sqrt(pi·D·n·F·v/(R·T)) against
// n·ΔEp. The table's values belong to a switch 112.5/n mV past E½; a switch
// much further out lowers its reversible end towards 57.0 mV (previous test),
// below the table's 61 mV. Both potentials scale with T at equal psi.
TEST(CyclicSimulation, QuasiReversiblePeakSeparationFollowsNicholson)
{
    struct Case
    {
        double psi, separation; // -, mV at 298 K
    };
    const Case cases[] = {{20, 61}, {7, 63}, {6, 64},    {5, 65},    {4, 66},     {3, 68},
                          {2, 72},  {1, 84}, {0.75, 92}, {0.5, 105}, {0.35, 121}, {0.25, 141}};
    const double scale = kT / 298.0;
    CyclicParameters p = oneCouple(0.5f, 0.5f, static_cast<float>(-0.1125 * scale), true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.psi);
        p.ke1 = static_cast<float>(c.psi * std::sqrt(std::numbers::pi * p.D * kFoverRT * p.v));
        const CyclicRun r = run(p, 4);
        const int turn = lowestStep(r);
        const double cathodic = findPeak(r, 1, turn, 1).E;
        const double anodic = findPeak(r, turn, r.Nt - 1, -1).E;
        EXPECT_NEAR((anodic - cathodic) * 1000.0, c.separation * scale, 2.0);
    }
}

TEST(CyclicSimulation, ReversibleSurfaceFollowsNernst)
{
    // Only couple 1, O in the bulk: at each stored step of the first sweep
    // the surface ratio O/R is exp(F(E - E°)/RT), and O + R stays C there.
    const CyclicParameters p = oneCouple(0.3f, 0.3f, -0.3f, true);
    const CyclicRun r = run(p, 2);
    for (int m = 1; m * kProfileStride < lowestStep(r); ++m) {
        const double E = r.E[at(m * kProfileStride)];
        if (std::fabs(E) > 0.1) {
            continue;
        }
        SCOPED_TRACE(E);
        const double O = r.profile(m, 0, 0), R = r.profile(m, 1, 0);
        EXPECT_NEAR(O / R, std::exp(kFoverRT * E), 0.01 * std::exp(kFoverRT * E));
        EXPECT_NEAR(O + R, p.C, 1e-4 * p.C);
    }
}

TEST(CyclicSimulation, VanadiumExampleShowsBothWaves)
{
    const CyclicParameters p = vanadium();
    const CyclicRun r = run(p, 4);
    ASSERT_TRUE(r.simulated);
    const double ip = 0.4463 * kF * p.A * p.C * std::sqrt(kFoverRT * p.v * p.D);
    // The first wave, VO+2 to V+3, is nearly reversible at ke 1 cm/s.
    int k = 1;
    while (r.E[at(k)] > 0.1f) {
        ++k;
    }
    const Peak first = findPeak(r, 1, k, 1);
    EXPECT_NEAR(first.i / ip, 1.0, 0.015);
    EXPECT_NEAR(first.E, 0.337 - 1.109 / kFoverRT, 0.002);
    // The second wave, V+3 to V+2, rides on the first one's tail.
    const Peak second = findPeak(r, k, lowestStep(r), 1);
    EXPECT_NEAR(second.E, -0.255 - 1.109 / kFoverRT, 0.004);
    EXPECT_GT(second.i, first.i);
}

TEST(CyclicSimulation, CurrentScalesExactly)
{
    CyclicParameters p = vanadium();
    p.E0 = 0.0f;
    p.ke2 = 0.003f;
    p.kc1 = 0.2f;
    p.kc2 = 0.05f;
    p.n2 = 2.0f;
    const CyclicRun base = run(p, 1);
    ASSERT_TRUE(base.simulated);
    const double tolerance = 2e-6 * largestCurrent(base);

    struct Case
    {
        const char *what;
        std::function<void(CyclicParameters &)> change;
        double factor;
    };
    const Case cases[] = {
        {"C x3", [](CyclicParameters &q) { q.C *= 3.0f; }, 3.0},
        {"A x0.7", [](CyclicParameters &q) { q.A *= 0.7f; }, 0.7},
        {"v x4, ke x2, kc x4",
         [](CyclicParameters &q) {
             q.v *= 4.0f;
             q.ke1 *= 2.0f;
             q.ke2 *= 2.0f;
             q.kc1 *= 4.0f;
             q.kc2 *= 4.0f;
         },
         2.0},
        {"D x4, ke x2",
         [](CyclicParameters &q) {
             q.D *= 4.0f;
             q.ke1 *= 2.0f;
             q.ke2 *= 2.0f;
         },
         2.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CyclicParameters q = p;
        c.change(q);
        const CyclicRun r = run(q, 1);
        ASSERT_TRUE(r.simulated);
        EXPECT_EQ(r.E, base.E);
        for (int k = 0; k <= r.Nt; ++k) {
            EXPECT_NEAR(r.i[at(k)], c.factor * base.i[at(k)], c.factor * tolerance) << k;
        }
    }
}

TEST(CyclicSimulation, MirrorReversesPotentialAndCurrent)
{
    struct Case
    {
        const char *what;
        float E0;
        bool falling;
    };
    const Case cases[] = {{"O in the bulk", 0.7f, true},
                          {"R1 in the bulk, falling", 0.0f, true},
                          {"R1 in the bulk, rising", 0.1f, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CyclicParameters p = vanadium();
        p.E0 = c.E0;
        p.falling = c.falling;
        p.lower = -0.8f;
        p.n2 = 2.0f;
        p.ke2 = 0.01f;
        p.kc1 = 0.5f;
        p.kc2 = 2.0f;
        CyclicParameters m = p;
        m.E1 = -p.E2;
        m.E2 = -p.E1;
        m.n1 = p.n2;
        m.n2 = p.n1;
        m.ke1 = p.ke2;
        m.ke2 = p.ke1;
        m.kc1 = p.kc2;
        m.kc2 = p.kc1;
        m.E0 = -p.E0;
        m.upper = -p.lower;
        m.lower = -p.upper;
        m.falling = !p.falling;
        const CyclicRun a = run(p, 1), b = run(m, 1);
        ASSERT_TRUE(a.simulated);
        ASSERT_TRUE(b.simulated);
        EXPECT_EQ(a.state + b.state, 3);
        const double tolerance = 2e-6 * largestCurrent(a);
        for (int k = 0; k <= a.Nt; ++k) {
            EXPECT_EQ(b.E[at(k)], -a.E[at(k)]) << k;
            EXPECT_NEAR(b.i[at(k)], -a.i[at(k)], tolerance) << k;
        }
        // O and R2 change places, and so do the two copies of R1.
        const int last = static_cast<int>(a.profileCount()) - 1;
        for (int j = 0; j < a.Nx; ++j) {
            EXPECT_NEAR(b.profile(last, 3, j), a.profile(last, 0, j), 1e-6f * p.C);
            EXPECT_NEAR(b.profile(last, 2, j), a.profile(last, 1, j), 1e-6f * p.C);
        }
    }
}

TEST(CyclicSimulation, ConservationAndTwinCopiesOfTheMiddleSpecies)
{
    // O in the bulk and no decay: what the electrode takes from one species
    // it gives to another, so c0 + c1 + c3 = C everywhere at every step.
    CyclicParameters p = vanadium();
    p.ke2 = 0.02f;
    CyclicRun r = run(p, 2);
    ASSERT_EQ(r.state, 0);
    for (int m = 0; m < static_cast<int>(r.profileCount()); ++m) {
        for (int j = 0; j < r.Nx; ++j) {
            const double sum = r.profile(m, 0, j) + r.profile(m, 1, j) + r.profile(m, 3, j);
            EXPECT_NEAR(sum, p.C, 1e-5 * p.C) << m << " " << j;
        }
    }

    // In states 0 and 3 both copies of R1 take the same flux: they are equal.
    struct Case
    {
        float E0;
        int state;
    };
    for (const Case &c : {Case {0.7f, 0}, Case {-0.7f, 3}}) {
        p.E0 = c.E0;
        p.kc1 = 0.4f;
        p.kc2 = 3.0f;
        r = run(p, 1);
        ASSERT_EQ(r.state, c.state);
        for (int m = 0; m < static_cast<int>(r.profileCount()); ++m) {
            for (int j = 0; j < r.Nx; ++j) {
                EXPECT_EQ(r.profile(m, 1, j), r.profile(m, 2, j)) << m << " " << j;
            }
        }
    }
}

TEST(CyclicSimulation, CouplesSwitchedOffOrWithoutElectrons)
{
    // Couple 2 off: R2 is never made and the current is couple 1's alone.
    CyclicParameters p = vanadium();
    p.couple2On = false;
    CyclicRun r = run(p, 1);
    const CyclicRun one = r;
    for (float x : r.profiles) {
        EXPECT_GE(x, -1e-9f);
    }
    for (int m = 0; m < static_cast<int>(r.profileCount()); ++m) {
        for (int j = 0; j < r.Nx; ++j) {
            EXPECT_EQ(r.profile(m, 3, j), 0.0f);
        }
    }
    p.E2 = -0.5f;
    p.n2 = 3.0f;
    EXPECT_EQ(run(p, 1).i, one.i);

    // n typed 0: the couple still exchanges material but carries no current.
    p = vanadium();
    p.n1 = 0.0f;
    p.couple2On = false;
    r = run(p, 1);
    ASSERT_TRUE(r.simulated);
    EXPECT_TRUE(std::all_of(r.i.begin(), r.i.end(), [](float x) { return x == 0.0f; }));
    EXPECT_LT(r.profile(static_cast<int>(r.profileCount()) - 1, 0, 0), 0.9f * p.C);

    // ke 0: no exchange, no current, flat profiles.
    p.n1 = 1.0f;
    p.ke1 = 0.0f;
    r = run(p, 1);
    EXPECT_TRUE(std::all_of(r.i.begin(), r.i.end(), [](float x) { return x == 0.0f; }));
    EXPECT_EQ(r.profile(static_cast<int>(r.profileCount()) - 1, 0, 0), p.C);
}

TEST(CyclicSimulation, DecayOfTheProductLowersTheReturnPeak)
{
    CyclicParameters p = oneCouple(0.4f, 0.4f, -0.3f, true);
    double previous = 2.0;
    for (float kc : {0.0f, 0.1f, 0.5f, 2.0f, 10.0f}) {
        SCOPED_TRACE(kc);
        p.kc1 = kc;
        const CyclicRun r = run(p, 3);
        ASSERT_TRUE(r.simulated);
        const int turn = lowestStep(r);
        const double ratio = -findPeak(r, turn, r.Nt - 1, -1).i / findPeak(r, 1, turn, 1).i;
        EXPECT_LT(ratio, previous);
        previous = ratio;
    }
    EXPECT_LT(previous, 0.2);
}

TEST(CyclicSimulation, HarshInputsStayFinite)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    struct Case
    {
        const char *what;
        std::function<void(CyclicParameters &)> change;
        int simulated; // 1 yes, 0 no, -1 either
    };
    const Case cases[] = {
        {"kc 100 1/s",
         [](CyclicParameters &p) {
             p.kc1 = 100.0f;
             p.kc2 = 100.0f;
         },
         1},
        {"n 3 over ±1.5 V",
         [](CyclicParameters &p) {
             p.n1 = p.n2 = 3.0f;
             p.upper = 1.5f;
             p.lower = -1.5f;
         },
         1},
        {"n 10 over ±4 V",
         [](CyclicParameters &p) {
             p.n1 = p.n2 = 10.0f;
             p.upper = 4.0f;
             p.lower = -4.0f;
         },
         1},
        {"slow electrodes", [](CyclicParameters &p) { p.ke1 = p.ke2 = 1e-9f; }, 1},
        {"fast electrodes", [](CyclicParameters &p) { p.ke1 = p.ke2 = 1e30f; }, 1},
        {"upper = lower", [](CyclicParameters &p) { p.upper = p.lower = 0.7f; }, 0},
        {"upper < lower", [](CyclicParameters &p) { p.lower = 2.0f; }, 0},
        {"cleared range",
         [](CyclicParameters &p) {
             p.upper = p.lower = 0.0f;
             p.E0 = 0.0f;
         },
         0},
        {"D 0", [](CyclicParameters &p) { p.D = 0.0f; }, 0},
        {"D < 0", [](CyclicParameters &p) { p.D = -1e-5f; }, 0},
        {"E(0) above the range", [](CyclicParameters &p) { p.E0 = 1.5f; }, 0},
        {"current beyond single precision", [](CyclicParameters &p) { p.C = 3e38f; }, 0},
        {"infinite concentration", [](CyclicParameters &p) { p.C = kInfinity; }, 0},
        {"infinite upper potential", [](CyclicParameters &p) { p.upper = kInfinity; }, 0},
        {"infinite rate constant", [](CyclicParameters &p) { p.ke2 = kInfinity; }, 0},
        {"negative rate constants",
         [](CyclicParameters &p) {
             p.ke1 = -5.0f;
             p.kc2 = -3.0f;
         },
         -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (int ires : {0, 4}) {
            CyclicParameters p = vanadium();
            c.change(p);
            const CyclicRun r = run(p, ires);
            if (c.simulated >= 0) {
                EXPECT_EQ(r.simulated, c.simulated == 1) << ires;
            }
            EXPECT_TRUE(allFinite(r)) << ires;
            if (!r.simulated) {
                EXPECT_TRUE(std::all_of(r.i.begin(), r.i.end(), [](float x) { return x == 0.0f; }));
            }
        }
    }
}

TEST(CyclicSimulation, OutputsAreRebuiltForEachSeries)
{
    // A series that is not simulated leaves nothing of the one before.
    CyclicRun r;
    simulateCyclic(vanadium(), 2, r);
    ASSERT_TRUE(r.simulated);
    CyclicParameters p = vanadium();
    p.D = 0.0f;
    simulateCyclic(p, 1, r);
    EXPECT_FALSE(r.simulated);
    EXPECT_EQ(r.Nt, 400);
    EXPECT_EQ(r.i.size(), 401u);
    EXPECT_TRUE(std::all_of(r.i.begin(), r.i.end(), [](float x) { return x == 0.0f; }));
    EXPECT_EQ(r.E[0], 0.7f);
    EXPECT_EQ(r.profile(3, 0, 5), p.C);
    simulateCyclic(vanadium(), 1, r);
    EXPECT_TRUE(r.simulated);
    EXPECT_EQ(r.i, run(vanadium(), 1).i);
}

} // namespace
