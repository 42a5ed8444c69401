// One full paint of each acid-base plot (codes 1 to 10) into a 1024 x 768
// picture, as the main window paints it: 20 series of the overlay set (code 9
// always draws its 15 stacked titrations), the finest resolution (ires = 4,
// 281 grid points per curve). Target: under 16 ms per paint (one 60 Hz frame).

#include "acidbase_bench_setup.h"
#include "paint_bench.h"
#include "shell/core/screen_geometry.h"
#include "shell/draw.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using acidbase_bench::ensureApplication;
using acidbase_bench::setUpTwentySeries;

void paintCode(benchmark::State &state, Integer itype, bool extras)
{
    ensureApplication();
    setUpTwentySeries(itype, extras);
    // Code 9 rewrites the series; every paint starts from the same set.
    bench::paintEachIteration(
        state, itype,
        [itype, extras] {
            if (itype == 9) {
                setUpTwentySeries(itype, extras);
            }
        },
        false);
}

void BM_AcidBasePaint(benchmark::State &state)
{
    paintCode(state, state.range(0), false);
}
BENCHMARK(BM_AcidBasePaint)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

// With the buffer capacity curves, the indicator band and the Kw lines (code
// 4 adds them to three species per series: the heaviest paint).
void BM_AcidBasePaintBufferIndicator(benchmark::State &state)
{
    paintCode(state, state.range(0), true);
}
BENCHMARK(BM_AcidBasePaintBufferIndicator)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

} // namespace
