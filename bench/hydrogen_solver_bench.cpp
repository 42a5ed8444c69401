// Benchmarks of the hydrogen-ion solve of twenty acid series, against the grid scan it replaces.

#include "acidbase/core/hydrogen_solver.h"

#include "solver_problems.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

// Times the solver and the grid scan on the same twenty-series problem, so that the two results
// compare directly. Each bench builds its problem before the loop, which leaves only the solve in
// the timing.
static void BM_SolveHydrogen20Series(benchmark::State &state)
{
    const std::vector<zorva::AcidBaseSeries> solutes = bench::twentySeries();
    const zorva::HydrogenProblem p = bench::problemOf(solutes);
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorva::solveHydrogen(p));
    }
}
BENCHMARK(BM_SolveHydrogen20Series)->Unit(benchmark::kMicrosecond);

static void BM_ScanHydrogen20Series(benchmark::State &state)
{
    const std::vector<zorva::AcidBaseSeries> solutes = bench::twentySeries();
    const zorva::HydrogenProblem p = bench::problemOf(solutes);
    for (auto _ : state) {
        // The result is otherwise unused; DoNotOptimize keeps the compiler from dropping the call.
        benchmark::DoNotOptimize(zorva::scanHydrogen(p));
    }
}
BENCHMARK(BM_ScanHydrogen20Series)->Unit(benchmark::kMicrosecond);
