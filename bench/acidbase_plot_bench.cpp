// One full paint of each acid-base plot (codes 1 to 10) into a 1024 x 768
// picture, as the main window paints it: 20 series of the overlay set (code 9
// always draws its 15 stacked titrations), the finest resolution (ires = 4,
// 281 grid points per curve). Target: under 16 ms per paint (one 60 Hz frame).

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

// The widgets, fonts and the shared state's defaults need an application.
void ensureApplication()
{
    if (QCoreApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zorva_bench";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv); // lives until the process ends
    }
}

// Twenty series: mono- to triprotic acids of spread strengths and
// concentrations, the tricarboxylic acid of the input window's example among
// them, titrated in 50 mL with 0.1 M base.
void setUpTwentySeries(Integer itype, bool extras)
{
    resetModule1();
    Module1.itype = itype;
    Module1.no = 20;
    Module1.no2 = 20;
    Module1.io = 1;
    Module1.ires = 4;
    Module1.mytitle(0) = QStringLiteral("C6H3(COOH)3");
    for (Integer s = 1; s <= 20; ++s) {
        const Integer nK = 1 + (s - 1) % 3;
        Module1.nK(s) = nK;
        for (Integer j = 1; j <= 6; ++j) {
            Module1.Ka(j, s) = j <= nK
                ? static_cast<float>(std::pow(
                    10.0, -2.0 - 2.5 * static_cast<double>(j - 1) - 0.2 * static_cast<double>(s)))
                : 0.0f;
        }
        Module1.Kw(s) = 1e-14;
        Module1.C(s) = 0.02f + 0.005f * static_cast<float>(s);
        Module1.B(s) = 0.1f;
        Module1.mL(s) = 50.0f;
        Module1.chargeH(s) = 0;
        Module1.counter(s) = 0;
        Module1.ab(s) = 1;
        Module1.ionicstrength(s) = 0.1f;
        Module1.iDavies(s) = s % 2 == 0 ? 1 : 0;
    }
    Module1.ibuffercap = extras ? 1 : 0;
    Module1.ind = extras ? 1 : 0;
    Module1.ndicator = 8.5f;
}

void paintCode(benchmark::State &state, Integer itype, bool extras)
{
    ensureApplication();
    setUpTwentySeries(itype, extras);
    const int w = 1024;
    const int h = 768;
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Code 9 rewrites the series; every paint starts from the same set.
        if (itype == 9) {
            state.PauseTiming();
            setUpTwentySeries(itype, extras);
            state.ResumeTiming();
        }
        Module1.canvaswidth = w;
        Module1.canvasheight = h;
        Module1.pf = 1.0f;
        Module1.bord = zorva::borderUnit(w, h);
        Module1.textfontsize = zorva::plotTextSize(static_cast<int>(Module1.bord), 1.0f, 0);
        QPainter p(&image);
        Graphics g(p, w, h);
        drawPlot(g, itype);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    // Paints leave deferred work (the indicator window's show) queued.
    QCoreApplication::processEvents();
}

void BM_AcidBasePaint(benchmark::State &state)
{
    paintCode(state, state.range(0), false);
}
BENCHMARK(BM_AcidBasePaint)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

// With the buffer capacity curves and the indicator band (code 4 adds them to
// three species per series: the heaviest paint).
void BM_AcidBasePaintBufferIndicator(benchmark::State &state)
{
    paintCode(state, state.range(0), true);
}
BENCHMARK(BM_AcidBasePaintBufferIndicator)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(10)
    ->Unit(benchmark::kMillisecond);

} // namespace
