#include "metal/core/ligand_solver.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Copper ammine with corrections on and a side reaction, over the widest
// range a strong first constant asks for: every evaluation weighs four
// complexes.
zorva::MetalLigandSeries copperAmmine()
{
    zorva::MetalLigandSeries s;
    const double logK[] {16.3, 3.34, 2.73, 1.97};
    for (int j = 0; j < 4; ++j) {
        s.Kf[static_cast<std::size_t>(j)] = std::pow(10.0, logK[j]);
    }
    s.nK = 4;
    s.CM = 0.01f;
    s.CL = 0.01f;
    s.aN = 0.5f;
    s.F0prime = 3.0;
    s.chargeM = 2;
    s.chargeL = 0;
    s.corrected = true;
    s.f = zorva::daviesCoefficients(0.1f);
    return s;
}

} // namespace

static void BM_SolveLigand(benchmark::State &state)
{
    const zorva::MetalLigandSeries s = copperAmmine();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorva::solveLigand(s, 20.0f));
    }
}
BENCHMARK(BM_SolveLigand)->Unit(benchmark::kMicrosecond);

static void BM_ScanLigand(benchmark::State &state)
{
    const zorva::MetalLigandSeries s = copperAmmine();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorva::scanLigand(s, 20.0f));
    }
}
BENCHMARK(BM_ScanLigand)->Unit(benchmark::kMicrosecond);
