// Fraction functions per call, as the plot routines use them: once per curve
// point (a few hundred points per curve, up to 20 series per paint).

#include "plot/core/fractions.h"
#include "shell/shared_state.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

namespace {

// [H+] or [L] over 0..14 decades in 256 steps, as Single.
const std::array<float, 256> &grid()
{
    // Built on the first call and shared by reference afterwards. The benches fetch it before
    // their timed loops, so the 256 powers are not part of a measurement.
    static const std::array<float, 256> values = [] {
        std::array<float, 256> v {};
        for (std::size_t i = 0; i < v.size(); ++i) {
            // Dividing by 255, the last index, puts both ends on the grid: i = 0 gives 1 and i =
            // 255 gives 1e-14, with steps of about 0.055 decade between.
            v[i] = std::pow(10.0f, -14.0f * static_cast<float>(i) / 255.0f);
        }
        return v;
    }();
    return values;
}

void BM_AlphaTriproticCorrected(benchmark::State &state)
{
    // The shared-state benches here use series 1 to 4, one each, so the constants set by one do
    // not overwrite those of another.
    const Integer s = 1;
    Module1.nK(s) = 3;
    Module1.Ka(1, s) = std::pow(10.0f, -2.15f);
    Module1.Ka(2, s) = std::pow(10.0f, -7.20f);
    Module1.Ka(3, s) = std::pow(10.0f, -12.35f);
    Module1.chargeH(s) = 0;
    Module1.iDavies(s) = 1;
    Module1.ionicstrength(s) = 0.1f;
    // Called once the constants, charge and ionic strength of the series are stored, and ahead of
    // the loop, so the timing holds the alpha calls alone.
    Module1.davies(s);
    const auto &H = grid();
    std::size_t i = 0;
    for (auto _ : state) {
        Module1.alpha(H[i], s);
        benchmark::DoNotOptimize(Module1.a(1));
        // Wraps from 255 back to 0, so a long run keeps sweeping the whole concentration range
        // instead of timing a single point.
        i = (i + 1) % H.size();
    }
}
BENCHMARK(BM_AlphaTriproticCorrected);

void BM_AlphaSixConstants(benchmark::State &state)
{
    const Integer s = 2;
    Module1.nK(s) = 6;
    for (Integer j = 1; j <= 6; ++j) {
        // Constants two decades apart: j = 1 gives 1e-2 and j = 6 gives 1e-12, all inside the
        // range the grid sweeps.
        Module1.Ka(j, s) = std::pow(10.0f, -2.0f * static_cast<float>(j));
    }
    Module1.chargeH(s) = 2;
    Module1.iDavies(s) = 1;
    Module1.ionicstrength(s) = 0.1f;
    Module1.davies(s);
    const auto &H = grid();
    std::size_t i = 0;
    for (auto _ : state) {
        Module1.alpha(H[i], s);
        benchmark::DoNotOptimize(Module1.a(6));
        i = (i + 1) % H.size();
    }
}
BENCHMARK(BM_AlphaSixConstants);

void BM_DeltaCopperAmmine(benchmark::State &state)
{
    const Integer s = 3;
    Module1.nK(s) = 4;
    Module1.Kf(1, s) = std::pow(10.0, 3.99);
    Module1.Kf(2, s) = std::pow(10.0, 3.34);
    Module1.Kf(3, s) = std::pow(10.0, 2.73);
    Module1.Kf(4, s) = std::pow(10.0, 1.97);
    Module1.chargeM(s) = 2;
    Module1.chargeL(s) = 0;
    Module1.F0prime(s) = 1.0;
    Module1.iDavies(s) = 1;
    Module1.ionicstrength(s) = 0.1f;
    Module1.davies(s);
    const auto &L = grid();
    std::size_t i = 0;
    for (auto _ : state) {
        Module1.delta(L[i], s);
        benchmark::DoNotOptimize(Module1.d(2));
        i = (i + 1) % L.size();
    }
}
BENCHMARK(BM_DeltaCopperAmmine);

void BM_RhoEManganese(benchmark::State &state)
{
    const Integer s = 4;
    const float rows[3][3] = {{1.23f, 2.0f, 4.0f}, {2.26f, 2.0f, 4.0f}, {0.56f, 1.0f, 0.0f}};
    for (Integer k = 1; k <= 3; ++k) {
        for (Integer q = 0; q <= 2; ++q) {
            // Rows count from 0 but couples from 1, so rows[0] fills couple 1: EE(0, 1, 4) = 1.23,
            // EE(1, 1, 4) = 2 and EE(2, 1, 4) = 4.
            Module1.EE(q, k, s) = rows[k - 1][q];
        }
    }
    Module1.nK(s) = 3;
    Module1.iMs(s) = 0;
    Module1.pH(s) = 14.0f;
    float E = -2.0f;
    for (auto _ : state) {
        Module1.rhoE(E, s);
        benchmark::DoNotOptimize(Module1.p(3));
        // Sweeps upwards in steps of 0.01 and restarts at -2 once E has passed 4, about 600
        // potentials per sweep.
        E = E > 4.0f ? -2.0f : E + 0.01f;
    }
}
BENCHMARK(BM_RhoEManganese);

// The plain-value core alone, without the shared-state copies.
void BM_CoreAlphaTriprotic(benchmark::State &state)
{
    const std::array<float, 3> Ka
        = {std::pow(10.0f, -2.15f), std::pow(10.0f, -7.20f), std::pow(10.0f, -12.35f)};
    const zorva::ActivityCoefficients f = zorva::daviesCoefficients(0.1f);
    // Three constants give four fractions, one more than the number of steps.
    std::array<double, 4> a {};
    const auto &H = grid();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorva::alphaFractions(H[i], Ka, 0, 0, &f, a));
        // The fractions are written through a, not returned, so the clobber makes the compiler
        // treat those writes as observed and keep them.
        benchmark::ClobberMemory();
        i = (i + 1) % H.size();
    }
}
BENCHMARK(BM_CoreAlphaTriprotic);

void BM_CoreRedoxFourCouples(benchmark::State &state)
{
    const std::array<zorva::HalfReaction, 4> rows
        = {{{1.51f, 5.0f, 8.0f}, {1.0f, 5.0f, 8.0f}, {0.5f, 3.0f, 8.0f}, {-0.5f, 2.0f, -4.0f}}};
    // Four couples link five species, hence five slots; p[4] is the last.
    std::array<double, 5> p {};
    float E = -2.0f;
    for (auto _ : state) {
        zorva::redoxFractions(E, 14.0f, rows, p);
        benchmark::DoNotOptimize(p[4]);
        E = E > 4.0f ? -2.0f : E + 0.01f;
    }
}
BENCHMARK(BM_CoreRedoxFourCouples);

} // namespace
