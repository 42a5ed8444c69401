// Apply in the acid dissociation constants window with 20 series of the
// overlay set, end to end: WindowKa::PushButton4_Action with the fraction
// table closed (store, the Solve or fraction step of the type, the repaint
// requests), then the main window's canvas painted into a 1024 x 768 picture
// as its paint event draws it. Target: within one 60 Hz frame (16.7 ms) on one
// core, for every acid-base code with and without the extras.

#include "acidbase/window_ka.h"
#include "acidbase_bench_setup.h"
#include "app/register_windows.h"
#include "shell/window1.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

void applyCode(benchmark::State &state, Integer itype, bool extras)
{
    acidbase_bench::ensureApplication();
    Window1 *main = Window1::get();
    static const bool registered = [] {
        registerWindows();
        return true;
    }();
    (void)registered;
    main->Canvas1->resize(1024, 768);
    acidbase_bench::setUpTwentySeries(itype, extras);
    Module1.isilent = 1; // no beep per paint
    WindowKa *window = WindowKa::get();
    QImage image(main->Canvas1->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Code 9 rewrites the series; every Apply starts from the same set.
        if (itype == 9) {
            state.PauseTiming();
            acidbase_bench::setUpTwentySeries(itype, extras);
            Module1.isilent = 1;
            state.ResumeTiming();
        }
        window->PushButton4_Action();
        QPainter p(&image);
        main->paint(p);
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    window->close();
    QCoreApplication::processEvents();
}

void BM_AcidBaseApply(benchmark::State &state)
{
    applyCode(state, state.range(0), false);
}
BENCHMARK(BM_AcidBaseApply)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

// With the buffer capacity, the indicator band and the Kw lines.
void BM_AcidBaseApplyExtras(benchmark::State &state)
{
    applyCode(state, state.range(0), true);
}
BENCHMARK(BM_AcidBaseApplyExtras)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);

} // namespace
