// Benchmarks of the arrangement of the floating windows, run on every change
// of the screen, the scale or the work area: the acid window beside the main
// window and four or five option windows, at 1920 × 1080 and at 800 × 600.

#include "shell/core/screen_geometry.h"
#include "shell/core/window_layout.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using zorva::Box;

// A window manager's frame: 1 pixel borders, a 20 pixel title bar; the main
// window's title and menu bars 42 pixels high.
constexpr int kTitleBar = 20;
constexpr int kBars = 42;

struct Form
{
    const char *name;
    int width, height; // frame
    std::vector<Box> fields, labels, keys, controls; // frame pixels
};

// The option windows' frames and controls, as their forms lay them out.
const Form kForms[] = {
    {"WindowBaseSaturation",
     372,
     441,
     {{217, 91, 80, 22}, {91, 56, 80, 22}, {91, 91, 80, 22}, {91, 126, 80, 22}},
     {{217, 67, 120, 20}, {16, 56, 72, 20}, {16, 91, 72, 20}, {16, 126, 72, 20}},
     {{303, 300, 65, 20}},
     {{217, 127, 64, 20}}},
    {"WindowColor", 277, 371, {}, {}, {{200, 330, 60, 20}}, {{15, 30, 240, 200}}},
    {"WindowDavies",
     252,
     411,
     {{52, 51, 120, 22},
      {53, 171, 120, 22},
      {53, 201, 120, 22},
      {53, 231, 120, 22},
      {53, 261, 120, 22},
      {53, 291, 120, 22}},
     {{47, 27, 150, 20},
      {16, 171, 33, 20},
      {16, 201, 33, 20},
      {16, 231, 33, 20},
      {16, 261, 33, 20},
      {16, 291, 33, 20}},
     {{182, 292, 60, 20}},
     {}},
    {"WindowPreferences",
     277,
     411,
     {},
     {},
     {{207, 340, 60, 20}},
     {{16, 50, 240, 20}, {16, 119, 240, 20}, {16, 188, 240, 20}, {16, 285, 250, 20}}},
    {"WindowTitle",
     502,
     171,
     {{10, 26, 485, 22}, {116, 119, 380, 22}, {116, 145, 380, 22}},
     {{11, 121, 100, 16}, {11, 145, 100, 16}},
     {{357, 53, 80, 20}, {357, 84, 80, 20}},
     {{444, 75, 55, 20}, {11, 92, 310, 20}}},
};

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
    for (int k = 0; k < options; ++k) {
        const Form &f = kForms[k];
        const int height = std::min(f.height, area.height - kBars);
        desk.windows.push_back(
            {zorva::WindowKind::Option,
             f.name,
             {zorva::besideMainLeft(p.main.left, p.main.width, f.width, area.right(), area.left),
              p.main.bottom() - height, f.width, height},
             f.fields,
             f.labels,
             f.keys,
             f.controls});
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

} // namespace

BENCHMARK(BM_ArrangeWindows)
    ->Args({1920, 1080, 4})
    ->Args({1920, 1080, 5})
    ->Args({800, 600, 4})
    ->Args({800, 600, 5})
    ->Unit(benchmark::kMillisecond);
