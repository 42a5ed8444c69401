// One full paint of each precipitation titration into a 1024 x 768 picture,
// as the main window paints it, at the finest resolution (ires = 4: 20 grid
// points per p unit): code 23 with the 20 series of the overlay set, both
// curves, on the fraction and the volume axis; code 24 with its 15 stacked
// titrations of the Ks window's example ("Ag+ with I-", log Ks -16.08) and
// their labels. Target: under 16.7 ms per paint (one 60 Hz frame).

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

// Twenty titrations of pKs 6.5 to 16 and analyte molarities 0.01 to 0.2,
// each titrated with 0.1 M titrant in 10 to 29 mL; both curves shown.
void setUpSeries(Integer itype, Integer imL)
{
    resetModule1();
    Module1.itype = itype;
    Module1.no = 20;
    Module1.no2 = 20;
    Module1.io = 1;
    Module1.ires = 4;
    Module1.imL = imL;
    Module1.ianalyte = 1;
    Module1.ititrant = 1;
    Module1.mytitle(3) = QStringLiteral("Ag+ with I-");
    for (Integer s = 1; s <= 20; ++s) {
        Module1.Ks(1, 1, s)
            = static_cast<float>(std::pow(10.0, -6.0 - 0.5 * static_cast<double>(s)));
        Module1.C(s) = 0.01f * static_cast<float>(s);
        Module1.B(s) = 0.1f;
        Module1.mL(s) = 9.0f + static_cast<float>(s);
        Module1.Kslog(s) = 1;
    }
    if (itype == 24) {
        Module1.Ks(1, 1, 1) = static_cast<float>(std::pow(10.0, -16.08));
        Module1.mL(1) = 25.0f;
    }
}

void BM_PrecipitationPaint(benchmark::State &state)
{
    const Integer itype = state.range(0);
    ensureApplication();
    setUpSeries(itype, state.range(1));
    // each paint stacks the series anew.
    bench::paintEachIteration(
        state, itype,
        [itype] {
            if (itype == 24) {
                Module1.no = 20;
            }
        },
        true);
}
BENCHMARK(BM_PrecipitationPaint)
    ->Args({23, 0})
    ->Args({23, 1})
    ->Args({24, 0})
    ->Args({24, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace
