// Simulating an overlay set of 20 cyclic voltammograms from nothing: the
// vanadium system (VO+2/V+3 at 0.337 V, V+3/V+2 at -0.255 V, 0.01 mol/L,
// 0.1 V/s between 1 V and -1 V from 0.7 V, falling) at the finest resolution
// (ires = 4: 1000 steps, profiles every 10th step). Target: under 16.7 ms for
// the 20 series on one core (one 60 Hz frame).

#include "voltammetry/core/cyclic_simulation.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

zorva::CyclicParameters vanadium()
{
    zorva::CyclicParameters p;
    p.E1 = 0.337f;
    p.n1 = 1.0f;
    p.E2 = -0.255f;
    p.n2 = 1.0f;
    p.couple1On = true;
    p.couple2On = true;
    p.C = 0.01f;
    p.A = 0.0314f;
    p.D = 0.00001f;
    p.ke1 = 1.0f;
    p.ke2 = 1.0f;
    p.v = 0.1f;
    p.E0 = 0.7f;
    p.upper = 1.0f;
    p.lower = -1.0f;
    p.falling = true;
    return p;
}

} // namespace

static void BM_SimulateCyclicTwentySeries(benchmark::State &state)
{
    const zorva::CyclicParameters p = vanadium();
    for (auto _ : state) {
        // Fresh results each time, as a paint with an empty cache makes them.
        std::array<zorva::CyclicRun, 20> runs;
        for (zorva::CyclicRun &r : runs) {
            zorva::simulateCyclic(p, 4, r);
        }
        benchmark::DoNotOptimize(runs);
    }
}
BENCHMARK(BM_SimulateCyclicTwentySeries)->Unit(benchmark::kMillisecond);

static void BM_SimulateCyclicOneSeries(benchmark::State &state)
{
    const zorva::CyclicParameters p = vanadium();
    zorva::CyclicRun r;
    for (auto _ : state) {
        zorva::simulateCyclic(p, static_cast<int>(state.range(0)), r);
        benchmark::DoNotOptimize(r.i.data());
    }
}
BENCHMARK(BM_SimulateCyclicOneSeries)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);
