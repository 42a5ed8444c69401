// One full paint of each redox titration plot (codes 33 and 34) into a
// 1024 x 768 picture, as the main window paints it: 20 series of the overlay
// set, each a four-species vanadium reductant (V+2 .. VO2+) titrated with a
// four-species manganese oxidant (MnO4- .. Mn+2) at its own pH, on the mL
// axis with the roles alternating, at the finest resolution (ires = 4: 600
// points per volt). Target: under 16.7 ms per paint (one 60 Hz frame).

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
    Module1.imL = 1;
    Module1.mytitle(3) = QStringLiteral("Titration of V+2 with MnO4-");
    // Legend of the distribution type: reductant lowest first, then the
    // oxidant lowest first.
    const std::array<const char *, 8> species {"V+2",  "V+3",  "VO+2",   "VO2+",
                                               "Mn+2", "MnO2", "MnO4-2", "MnO4-"};
    // Rows 1..3: V+2/V+3, V+3/VO+2, VO+2/VO2+; rows 4..6: Mn+2/MnO2,
    // MnO2/MnO4-2, MnO4-2/MnO4-.
    const std::array<Row, 6> rows {{{-0.255f, 1, 0},
                                    {0.337f, 1, 2},
                                    {1.001f, 1, 2},
                                    {1.23f, 2, 4},
                                    {2.26f, 2, 4},
                                    {0.56f, 1, 0}}};
    for (Integer s = 1; s <= 20; ++s) {
        for (Integer i = 0; i < 8; ++i) {
            Module1.speciesname(i, s) = QString::fromUtf8(species[static_cast<std::size_t>(i)]);
        }
        for (Integer j = 1; j <= 6; ++j) {
            const Row &r = rows[static_cast<std::size_t>(j - 1)];
            Module1.ER(0, j, s) = r.E0;
            Module1.ER(1, j, s) = r.n;
            Module1.ER(2, j, s) = r.h;
        }
        Module1.nK(s) = 3;
        Module1.nK2(s) = 3;
        Module1.iMs(s) = 0;
        Module1.ior(s) = s % 2;
        Module1.pH(s) = 0.1f * static_cast<float>(s - 1);
        Module1.ref(s) = 0.0f;
        Module1.C(s) = 0.1f;
        Module1.B(s) = 0.02f;
        Module1.mL(s) = 50.0f;
    }
}

void BM_RedoxTitrationPaint(benchmark::State &state)
{
    const Integer itype = state.range(0);
    ensureApplication();
    setUpTwentySeries(itype);
    bench::paintEachIteration(state, itype);
}
BENCHMARK(BM_RedoxTitrationPaint)->Arg(33)->Arg(34)->Unit(benchmark::kMillisecond);

} // namespace
