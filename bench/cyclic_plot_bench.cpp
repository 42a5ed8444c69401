// A cached repaint of each voltammetry view (code 36) into a 1024 x 768
// picture, as the main window paints it after a slider move or a resize:
// 20 series of example 1 (V+2/V+3/VO+2, 0.7 V falling between 1 and -1 V at
// 0.1 V/s) at the finest resolution (ires 4: 1000 steps, 100 points), the
// runs already in the cache. Views: 0 i(V), 1 V(t), 2 C(x) one species,
// 3 C(x) all three species. "Simulated" uses the program's simulation;
// "HandFilled" draws runs of known shape (the tests' runs), so the drawing
// cost is measured whatever the simulation gives. Target: under 16.7 ms per
// paint (one 60 Hz frame). C(x) keeps its thin profiles as a picture between
// paints; "ProfilesFirstPaint" draws them anew every time.

#include "../tests/voltammetry/cyclic_runs.h"
#include "acidbase_bench_setup.h"
#include "paint_bench.h"
#include "shell/shared_state.h"
#include "voltammetry/cyclic_series.h"
#include "voltammetry/profile_layer.h"

#include <benchmark/benchmark.h>

namespace {

using acidbase_bench::ensureApplication;

void setUpTwentySeries(Integer view)
{
    resetModule1();
    Module1.itype = 36;
    Module1.no = 20;
    Module1.no2 = 20;
    Module1.io = 1;
    Module1.ires = 4;
    Module1.icyclic = view == 3 ? 2 : view;
    Module1.icxbutton = view == 3 ? 3 : 0;
    Module1.mytitle(3) = QString::fromUtf8(cyclic_test::example1[0]);
    for (Integer s = 1; s <= 20; ++s) {
        cyclic_test::storeSeries(s, cyclic_test::example1);
    }
}

void cachedPaint(benchmark::State &state, cyclic::CyclicSimulator simulator)
{
    ensureApplication();
    cyclic::setCyclicSimulator(simulator);
    setUpTwentySeries(state.range(0));
    cyclic::cyclicResults(Module1); // fills the cache before the timing
    const long long before = cyclic::cyclicSimulationCount();
    bench::paintEachIteration(state, 36);
    if (cyclic::cyclicSimulationCount() != before) {
        state.SkipWithError("a cached repaint simulated");
    }
    state.SetLabel(cyclic::lastCyclicResults().run(1).simulated ? "drawn" : "not simulated");
    cyclic::setCyclicSimulator(nullptr);
}

void BM_CyclicCachedPaintSimulated(benchmark::State &state)
{
    cachedPaint(state, nullptr);
}
BENCHMARK(BM_CyclicCachedPaintSimulated)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

// C(x) drawn when its kept picture of the thin profiles no longer fits (the
// first paint after a change of input, view, orientation or window size); the
// cached repaint above is what a slider move costs.
void BM_CyclicProfilesFirstPaint(benchmark::State &state)
{
    ensureApplication();
    cyclic::setCyclicSimulator(nullptr);
    setUpTwentySeries(state.range(0));
    cyclic::cyclicResults(Module1);
    bench::paintEachIteration(state, 36, [] { cyclic::redrawProfileLayerNext(); });
}
BENCHMARK(BM_CyclicProfilesFirstPaint)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_CyclicCachedPaintHandFilled(benchmark::State &state)
{
    cachedPaint(state, &cyclic_test::handFilledRun);
}
BENCHMARK(BM_CyclicCachedPaintHandFilled)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
