// One full paint of each master-ion plot (codes 21, 22 and the Solve types 25
// to 28) into a 1024 x 768 picture, as the main window paints it: 20 series of
// the overlay set with 10 species rows each, at the finest resolution
// (ires = 4: 20 grid points per pX unit, 281 per curve). Target: under
// 16.7 ms per paint (one 60 Hz frame).

#include "acidbase_bench_setup.h"
#include "paint_bench.h"
#include "shell/core/screen_geometry.h"
#include "shell/draw.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using acidbase_bench::ensureApplication;

// Twenty series of ten rows: a metal ion against its ligand, from the solid's
// product (exponent -1) through complexes up to eight ligands, with
// constants spread so that every row leads somewhere in pX 0..14; every
// third series with a constant species at 1e-3 mol/L in two of its rows.
void setUpTwentySeries(Integer itype)
{
    resetModule1();
    Module1.itype = itype;
    Module1.no = 20;
    Module1.no2 = 20;
    Module1.io = 1;
    Module1.ires = 4;
    Module1.mytitle(2) = QStringLiteral("AgCl(s) with 0.01 M K+");
    for (Integer s = 1; s <= 20; ++s) {
        Module1.nK(s) = 9;
        Module1.masterion(s) = QStringLiteral("Cl-");
        const bool constant = s % 3 == 0;
        Module1.constantspeciesname(s) = constant ? QStringLiteral("NH3") : QString();
        Module1.constantspeciesvalue(s) = constant ? 1e-3f : 0.0f;
        for (Integer i = 0; i <= 9; ++i) {
            const float x = static_cast<float>(i - 1);
            const float logK = -9.7f - 0.1f * static_cast<float>(s) + 1.3f * static_cast<float>(i);
            Module1.Ks(0, i, s) = 1.0f;
            Module1.Ks(1, i, s) = std::pow(10.0f, logK);
            Module1.Ks(2, i, s) = x;
            Module1.Ks(3, i, s) = constant && i >= 8 ? 1.0f : 0.0f;
            Module1.speciesname(i, s) = QStringLiteral("S%1").arg(i);
            Module1.Ktext(2, i, s) = Module1.speciesname(i, s);
            Module1.Ktext(3, i, s) = Str(logK);
        }
        Module1.Kslog(s) = 1;
    }
    // The Solve types draw their marker.
    Module1.icursor = 1;
    Module1.cursor_pos = QStringLiteral("2");
}

void BM_MasterPaint(benchmark::State &state)
{
    const Integer itype = state.range(0);
    ensureApplication();
    setUpTwentySeries(itype);
    bench::paintEachIteration(state, itype);
}
BENCHMARK(BM_MasterPaint)->Arg(21)->Arg(22)->DenseRange(25, 28)->Unit(benchmark::kMillisecond);

} // namespace
