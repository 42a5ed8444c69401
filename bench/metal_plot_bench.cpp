// One full paint of each metal-ligand plot (codes 11 to 19) into a 1024 x 768
// picture, as the main window paints it: 20 series of the overlay set (code
// 19 always draws its 15 stacked titrations), the finest resolution
// (ires = 4: 20 grid points per pL unit, 801 per titration). Target: well
// under 16.7 ms per paint (one 60 Hz frame).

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

// Twenty metals with one to six complexes, log K1 from 3 to 22 (pL 0..25),
// 0.001 to 0.1 M titrated with 0.1 M ligand in 50 mL; every third series with
// a protonated ligand, every fourth with a side reaction, every other one
// with activity corrections at I = 0.1 mol/L.
void setUpTwentySeries(Integer itype)
{
    resetModule1();
    Module1.itype = itype;
    Module1.no = 20;
    Module1.no2 = 20;
    Module1.io = 1;
    Module1.ires = 4;
    Module1.mytitle(0) = QStringLiteral("Cu2+ NH3");
    for (Integer s = 1; s <= 20; ++s) {
        const Integer nK = 1 + (s - 1) % 6;
        Module1.nK(s) = nK;
        const double logK1 = 2.0 + static_cast<double>(s);
        for (Integer j = 1; j <= 6; ++j) {
            Module1.Kf(j, s) = j <= nK ? std::pow(10.0, logK1 / static_cast<double>(j)) : 0.0;
        }
        Module1.CM(s) = 0.001f * static_cast<float>(1 + (s - 1) % 5) * 20.0f;
        Module1.CL(s) = 0.1f;
        Module1.mL(s) = 50.0f;
        Module1.aN(s) = s % 3 == 0 ? 0.05f : 1.0f;
        Module1.F0prime(s) = s % 4 == 0 ? 100.0 : 1.0;
        Module1.chargeM(s) = 2;
        Module1.chargeL(s) = -1;
        Module1.ab(s) = 1;
        Module1.ionicstrength(s) = 0.1f;
        Module1.iDavies(s) = s % 2 == 0 ? 1 : 0;
    }
    // The Solve types draw their marker.
    Module1.icursor = 1;
    Module1.cursor_pos = QStringLiteral("3.709");
}

void BM_MetalPaint(benchmark::State &state)
{
    const Integer itype = state.range(0);
    ensureApplication();
    setUpTwentySeries(itype);
    // Code 19 rewrites the series; every paint starts from the same set.
    bench::paintEachIteration(
        state, itype,
        [itype] {
            if (itype == 19) {
                setUpTwentySeries(itype);
            }
        },
        false);
}
BENCHMARK(BM_MetalPaint)->DenseRange(11, 19)->Unit(benchmark::kMillisecond);

} // namespace
