// What an open window tells the arrangement of the windows, read off the
// live window: its frame, fields, the labels and the captions it draws
// itself that name them, its keys and other controls (floatingWindowOf), and
// the drawn captions alone (drawnTexts: the form painted to a measuring
// surface). Each open window is read once per opening and once per joint
// arrangement; target: well under a millisecond per window, against the
// arrangement's 15-60 ms.

#include "acidbase/window_ka.h"
#include "acidbase_bench_setup.h"
#include "app/register_windows.h"
#include "shell/floating_frames.h"
#include "shell/window1.h"

#include <benchmark/benchmark.h>

namespace {

WindowKa *acidWindow()
{
    acidbase_bench::ensureApplication();
    static const bool registered = [] {
        registerWindows();
        return true;
    }();
    (void)registered;
    Window1::get();
    acidbase_bench::setUpTwentySeries(2, false);
    return WindowKa::get();
}

void BM_WindowContents(benchmark::State &state)
{
    WindowKa *window = acidWindow();
    for (auto _ : state) {
        benchmark::DoNotOptimize(floatingWindowOf(window, false));
    }
    window->close();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_WindowContents)->Unit(benchmark::kMicrosecond);

void BM_DrawnCaptions(benchmark::State &state)
{
    WindowKa *window = acidWindow();
    for (auto _ : state) {
        benchmark::DoNotOptimize(window->drawnTexts());
    }
    window->close();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_DrawnCaptions)->Unit(benchmark::kMicrosecond);

} // namespace
