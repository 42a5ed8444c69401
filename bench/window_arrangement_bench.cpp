// Benchmarks of the arrangement of the floating windows, run on every change
// of the screen, the scale or the work area: the acid window beside the main
// window and four or five option windows (their forms the tests' table), at 1920 × 1080,
// 1024 × 768, 1024 × 768 at 150 % and 800 × 600; and one of them opening
// among the others.

#include "shell/core/screen_geometry.h"
#include "shell/core/window_arrangement.h"
#include "support/arrangement_desks.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using zorva::Box;

// A window manager's frame: 1 pixel borders, a 20 pixel title bar; the main
// window's title and menu bars 42 pixels high.
constexpr int kTitleBar = 20;
constexpr int kBars = 42;

struct Desk
{
    zorva::Surroundings around;
    std::vector<zorva::FloatingWindow> windows;
};

// The main window at the area's top left, the acid window beside it, and
// the first `options` option windows where they open (right of the main
// window, bottoms level with it), each form no taller than the area.
Desk deskOn(const Box &area, int options)
{
    const zorva::Inset inset {1, kBars, 1, 1};
    const Box main = zorva::fitFrame({area.left, area.top, 1026, 768 + kBars + 1}, area);
    const zorva::MainAndInput p
        = zorva::besideMain(main, inset, 372, std::min(531, area.height), area, area.right(), 3);
    Desk desk;
    desk.around.area = area;
    desk.around.canvas = zorva::contentOf(p.main, inset);
    desk.around.parts = zorva::plotParts(
        desk.around.canvas, zorva::borderUnit(desk.around.canvas.width, desk.around.canvas.height),
        3, 2.75);
    desk.around.mainBars = {p.main.left, p.main.top, p.main.width, kBars};
    desk.around.titleBar = kTitleBar;
    desk.around.centredTitles = true;
    zorva::FloatingWindow input {zorva::WindowKind::Input, "WindowKa", p.input, {}, {}, {}, {}};
    for (int row = 0; row < 8; ++row) {
        input.fields.push_back({71, 58 + 35 * row, 80, 22});
        input.labels.push_back({16, 58 + 35 * row, 52, 20});
    }
    input.keys = {{246, 267, 80, 20}, {246, 298, 80, 20}};
    desk.windows.push_back(input);
    // The option windows' forms, the same table as the tests'; the colour
    // palette fifth.
    std::vector<const desks::OptionForm *> forms;
    for (const desks::OptionForm &f : desks::kOptionForms) {
        forms.push_back(&f);
    }
    forms.push_back(&desks::kColorForm);
    const zorva::Inset d {1, kTitleBar, 1, 1};
    for (int k = 0; k < options && k < static_cast<int>(forms.size()); ++k) {
        const desks::OptionForm &f = *forms[static_cast<std::size_t>(k)];
        Box frame = desks::frameOf(d, f.width, f.height);
        frame.height = std::min(frame.height, area.height - kBars);
        frame.left = zorva::besideMainLeft(p.main.left, p.main.width, frame.width, area.right(),
                                           area.left);
        frame.top = p.main.bottom() - frame.height;
        desk.windows.push_back(desks::optionWindowOf(f, d, frame));
    }
    return desk;
}

// Arguments: the area's width and height, the number of option windows.
void BM_ArrangeWindows(benchmark::State &state)
{
    const Desk desk
        = deskOn({0, 0, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))},
                 static_cast<int>(state.range(2)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorva::arrangeWindows(desk.around, desk.windows));
    }
}

// One window opening in free space (inFreeSpace): the last option window of
// the desk among the others arranged and standing. Arguments as above.
void BM_OpenWindow(benchmark::State &state)
{
    Desk desk = deskOn({0, 0, static_cast<int>(state.range(0)), static_cast<int>(state.range(1))},
                       static_cast<int>(state.range(2)));
    const zorva::FloatingWindow opening = desk.windows.back();
    desk.windows.pop_back();
    const zorva::Arrangement a = zorva::arrangeWindows(desk.around, desk.windows);
    for (const std::size_t i : a.order) {
        zorva::FloatingWindow w = desk.windows[i];
        w.frame = a.frames[i];
        zorva::addWindow(desk.around, w);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(zorva::inFreeSpace(opening.frame, desk.around));
    }
}

} // namespace

BENCHMARK(BM_OpenWindow)
    ->Args({1920, 1080, 4})
    ->Args({1024, 768, 4})
    ->Args({682, 512, 4})
    ->Args({800, 600, 5})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrangeWindows)
    ->Args({1920, 1080, 4})
    ->Args({1920, 1080, 5})
    ->Args({1024, 768, 4})
    ->Args({682, 512, 4})
    ->Args({800, 600, 4})
    ->Args({800, 600, 5})
    ->Unit(benchmark::kMillisecond);
