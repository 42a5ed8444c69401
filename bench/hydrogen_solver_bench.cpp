#include "acidbase/core/hydrogen_solver.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// Twenty series in one solution: mono- to hexaprotic acids and their salts,
// with corrections on (the worst case: every species weighted).
std::vector<zorva::AcidBaseSeries> twentySeries()
{
    std::vector<zorva::AcidBaseSeries> solutes(20);
    for (int k = 0; k < 20; ++k) {
        zorva::AcidBaseSeries &s = solutes[static_cast<std::size_t>(k)];
        s.C = 0.001f * static_cast<float>(k + 1);
        s.nK = 1 + k % 6;
        for (int j = 0; j < s.nK; ++j) {
            s.Ka[static_cast<std::size_t>(j)]
                = static_cast<float>(std::pow(10.0, -2.0 - 2.0 * j - 0.1 * k));
        }
        s.chargeH = k % 3 - 1;
        s.counter = (k % 4) - 2;
        s.corrected = true;
    }
    return solutes;
}

zorva::HydrogenProblem problemOf(const std::vector<zorva::AcidBaseSeries> &solutes)
{
    zorva::HydrogenProblem p;
    p.solutes = solutes;
    const double I = 0.1;
    for (int z = 0; z <= 10; ++z) {
        p.f[static_cast<std::size_t>(z)]
            = std::pow(10.0, -z * z * (0.51 * std::sqrt(I) / (1.0 + std::sqrt(I)) - 0.15 * I));
    }
    return p;
}

} // namespace

static void BM_SolveHydrogen20Series(benchmark::State &state)
{
    const std::vector<zorva::AcidBaseSeries> solutes = twentySeries();
    const zorva::HydrogenProblem p = problemOf(solutes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorva::solveHydrogen(p));
    }
}
BENCHMARK(BM_SolveHydrogen20Series)->Unit(benchmark::kMicrosecond);

static void BM_ScanHydrogen20Series(benchmark::State &state)
{
    const std::vector<zorva::AcidBaseSeries> solutes = twentySeries();
    const zorva::HydrogenProblem p = problemOf(solutes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorva::scanHydrogen(p));
    }
}
BENCHMARK(BM_ScanHydrogen20Series)->Unit(benchmark::kMicrosecond);
