// One full paint of each redox plot (codes 31, 32, 35 and the Solve types 37,
// 38) into a 1024 x 768 picture, as the main window paints it: 20 series of
// the overlay set, each the manganese set (a solid and five dissolved
// species, E° from -1.182 to 2.258 V: -2..3 V) at its own pH, at the finest
// resolution (ires = 4: 500 points per volt, 2501 per curve). Target: under
// 16.7 ms per paint (one 60 Hz frame).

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

#include <array>

namespace {

using acidbase_bench::ensureApplication;

struct Row
{
    float E0, n, h;
};

void setUpTwentySeries(Integer itype)
{
    resetModule1();
    Module1.itype = itype;
    Module1.no = 20;
    Module1.no2 = 20;
    Module1.io = 1;
    Module1.ires = 4;
    Module1.mytitle(3) = QStringLiteral("Manganese");
    const std::array<const char *, 6> species {"Mn(s)", "Mn+2", "Mn+3", "MnO2", "MnO4-2", "MnO4-"};
    const std::array<Row, 5> rows {
        {{-1.182f, 2, 0}, {1.56f, 1, 0}, {0.90f, 1, 4}, {2.258f, 2, 4}, {0.56f, 1, 0}}};
    for (Integer s = 1; s <= 20; ++s) {
        for (Integer i = 0; i < 6; ++i) {
            Module1.speciesname(i, s) = QString::fromUtf8(species[static_cast<std::size_t>(i)]);
        }
        for (Integer j = 1; j <= 5; ++j) {
            const Row &r = rows[static_cast<std::size_t>(j - 1)];
            Module1.EE(0, j, s) = r.E0;
            Module1.EE(1, j, s) = r.n;
            Module1.EE(2, j, s) = r.h;
        }
        Module1.nK(s) = 5;
        Module1.iMs(s) = 1;
        Module1.pH(s) = 0.35f * static_cast<float>(s - 1);
        Module1.C(s) = 0.1f;
    }
    // The Solve types draw their marker.
    Module1.icursor = 1;
    Module1.cursor_pos = QStringLiteral(".5");
}

void BM_RedoxPaint(benchmark::State &state)
{
    const Integer itype = state.range(0);
    ensureApplication();
    setUpTwentySeries(itype);
    bench::paintEachIteration(state, itype);
}
BENCHMARK(BM_RedoxPaint)
    ->Arg(31)
    ->Arg(32)
    ->Arg(35)
    ->Arg(37)
    ->Arg(38)
    ->Unit(benchmark::kMillisecond);

} // namespace
