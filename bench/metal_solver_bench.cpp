// Benchmarks of the free-ligand solve, against the grid scan it replaces.

#include "metal/core/ligand_solver.h"

#include "solver_problems.h"

#include <benchmark/benchmark.h>

#include <cmath>

// Times the free-ligand solver and the grid scan on the same copper ammine series with the same
// second argument, 20, so the two times compare directly; the series is built before the loop.
static void BM_SolveLigand(benchmark::State &state)
{
    const zorva::MetalLigandSeries s = bench::copperAmmine();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorva::solveLigand(s, 20.0f));
    }
}
BENCHMARK(BM_SolveLigand)->Unit(benchmark::kMicrosecond);

static void BM_ScanLigand(benchmark::State &state)
{
    const zorva::MetalLigandSeries s = bench::copperAmmine();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorva::scanLigand(s, 20.0f));
    }
}
BENCHMARK(BM_ScanLigand)->Unit(benchmark::kMicrosecond);
