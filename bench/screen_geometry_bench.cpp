// Benchmarks of the screen geometry computed on every resize.

#include "shell/core/screen_geometry.h"

#include <benchmark/benchmark.h>

// Border unit and text size are computed on every resize event.
static void BM_ScreenGeometry(benchmark::State &state)
{
    int w = 1024;
    for (auto _ : state) {
        const int bord = zorva::borderUnit(w, 768);
        benchmark::DoNotOptimize(zorva::plotTextSize(bord, 1.0f, 2));
        w = (w + 1) % 4096;
    }
}
BENCHMARK(BM_ScreenGeometry);
