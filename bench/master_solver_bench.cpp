// Benchmarks of the master-ion solve, against the grid scan it replaces.

#include "solubility/core/master_curves.h"
#include "solubility/core/master_solver.h"

#include "solver_problems.h"

#include <benchmark/benchmark.h>

#include <cmath>

static void BM_SolveMaster(benchmark::State &state)
{
    const zorva::MasterSeries s = bench::silverChloride();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorva::solveMaster(s));
    }
}
BENCHMARK(BM_SolveMaster)->Unit(benchmark::kMicrosecond);

static void BM_ScanMaster(benchmark::State &state)
{
    const zorva::MasterSeries s = bench::silverChloride();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorva::scanMaster(s));
    }
}
BENCHMARK(BM_ScanMaster)->Unit(benchmark::kMicrosecond);

// The curve work of one distribution paint at the finest resolution (20
// points per pX unit): 20 series of ten rows each.
static void BM_MasterGrid20Series(benchmark::State &state)
{
    zorva::MasterSeries s = bench::silverChloride();
    for (int i = 6; i < zorva::kMaxMasterRows; ++i) {
        s.rows[static_cast<std::size_t>(i)] = s.rows[static_cast<std::size_t>(i - 5)];
    }
    s.nK = zorva::kMaxMasterRows - 1;
    zorva::MasterGrid g;
    zorva::Curve c;
    for (auto _ : state) {
        for (int series = 0; series < 20; ++series) {
            zorva::fillMasterGrid(s, 20, 14.0f, g);
            for (int l = 0; l <= g.nK; ++l) {
                zorva::masterShareCurve(g, l, c);
                benchmark::DoNotOptimize(c.data());
            }
        }
    }
}
BENCHMARK(BM_MasterGrid20Series)->Unit(benchmark::kMicrosecond);
