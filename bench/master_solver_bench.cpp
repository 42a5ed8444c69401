#include "solubility/core/master_curves.h"
#include "solubility/core/master_solver.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// The master ion window's example, AgCl(s) with 0.01 M K+: master ion Cl-,
// five silver species and the counter ion.
zorva::MasterSeries silverChloride()
{
    struct Row
    {
        int charge;
        double logK;
        float n;
    };
    const Row rows[] {{1, -9.7, -1.0f}, {0, -6.4, 0.0f},  {-1, -4.4, 1.0f},
                      {-2, -3.4, 2.0f}, {-3, -3.7, 3.0f}, {1, -2.0, 0.0f}};
    zorva::MasterSeries s;
    s.chargeX = -1;
    int i = 0;
    for (const Row &r : rows) {
        zorva::MasterRow &row = s.rows[static_cast<std::size_t>(i)];
        row.species = true;
        row.weight = 1.0f;
        row.charge = r.charge;
        row.K = static_cast<float>(std::pow(10.0, r.logK));
        row.n = r.n;
        s.nK = i++;
    }
    return s;
}

} // namespace

static void BM_SolveMaster(benchmark::State &state)
{
    const zorva::MasterSeries s = silverChloride();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorva::solveMaster(s));
    }
}
BENCHMARK(BM_SolveMaster)->Unit(benchmark::kMicrosecond);

static void BM_ScanMaster(benchmark::State &state)
{
    const zorva::MasterSeries s = silverChloride();
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorva::scanMaster(s));
    }
}
BENCHMARK(BM_ScanMaster)->Unit(benchmark::kMicrosecond);

// The curve work of one distribution paint at the finest resolution (20
// points per pX unit): 20 series of ten rows each.
static void BM_MasterGrid20Series(benchmark::State &state)
{
    zorva::MasterSeries s = silverChloride();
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
