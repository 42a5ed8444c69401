// One full paint of the Pourbaix diagram (code 39) into a 1024 x 768 picture,
// as the main window paints it: seven species over -2..2 V at the finest
// resolution (ires = 4: 196 columns and 200 rows of cells), the map, the
// water lines, the axes and the legend. Target: under 16.7 ms per paint (one
// 60 Hz frame). The counter "rectangles" is the number of rectangles the map
// fills per paint.

#include "acidbase_bench_setup.h"
#include "paint_bench.h"
#include "plot/frame.h"
#include "pourbaix/core/pourbaix_map.h"
#include "pourbaix/pourbaix_plot.h"
#include "pourbaix/pourbaix_series.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <array>

namespace {

using acidbase_bench::ensureApplication;

struct Row
{
    const char *species;
    float other, master, electrons, E0;
};

// Iron with its seven species: the example's five and two more ions.
void setUpIron()
{
    resetModule1();
    Module1.itype = 39;
    Module1.no = 1;
    Module1.no2 = 1;
    Module1.ires = 4;
    Module1.mytitle(3) = QStringLiteral("Iron");
    const std::array<Row, 7> rows {{{"Fe+2", 0, 0, -2, -0.440f},
                                    {"Fe+3", 0, 0, -3, -0.0363f},
                                    {"Fe(OH)2(s)", 2, -2, -2, -0.049f},
                                    {"Fe(OH)3(s)", 3, -3, -3, 0.0547f},
                                    {"FeO4-2", 4, -8, -6, 1.08f},
                                    {"FeOH+", 1, -1, -2, -0.1f},
                                    {"HFeO2-", 2, -3, -2, 0.49f}}};
    Module1.EHtext(0, 0, 1) = QStringLiteral("Iron");
    Module1.EHtext(0, 1, 1) = QStringLiteral("2");
    Module1.EHtext(0, 2, 1) = QStringLiteral("-2");
    Module1.speciesname(0, 1) = QStringLiteral("Fe(s)");
    Module1.speciesname(8, 1) = QStringLiteral("H+");
    Module1.speciesname(9, 1) = QStringLiteral("H2O");
    for (Integer j = 1; j <= 7; ++j) {
        const Row &r = rows[static_cast<std::size_t>(j - 1)];
        Module1.speciesname(j, 1) = QString::fromUtf8(r.species);
        Module1.EH(0, j, 1) = r.E0;
        Module1.EH(1, j, 1) = r.electrons;
        Module1.EH(2, j, 1) = r.master;
        Module1.EH(3, j, 1) = r.other;
    }
    Module1.nK(1) = 7;
}

void BM_PourbaixPaint(benchmark::State &state)
{
    ensureApplication();
    setUpIron();
    bench::paintEachIteration(state, 39);

    // The rectangles of one paint, counted outside the timing.
    QImage image(1024, 768, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    Graphics g(p, 1024, 768);
    zorva::enterPlot(Module1, g, QStringLiteral("Module1.display30"));
    const zorva::PourbaixGrid grid = pourbaix::enterMap(Module1, false);
    const std::int64_t rectangles
        = pourbaix::paintCells(Module1, g, grid, pourbaix::pourbaixSet(Module1, 1));
    Module1.ibord = 3;
    state.counters["rectangles"] = static_cast<double>(rectangles);
    state.counters["cells"] = static_cast<double>(grid.columns * grid.rows);
}
BENCHMARK(BM_PourbaixPaint)->Unit(benchmark::kMillisecond);

} // namespace
