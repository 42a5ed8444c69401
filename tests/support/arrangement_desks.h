#pragma once

// Desks the arrangement of floating windows is measured on, shared by the
// tests and the benchmarks: the forms of the program's input and option
// windows as the arrangement sees them (sizes, text fields, the labels naming
// them, Close and Apply, other controls), and random screens with a main
// window, an input window beside it and some option windows where they open.
// Plain rectangles only (shell/core), so the benchmarks may use them too.

#include "shell/core/screen_geometry.h"
#include "shell/core/window_arrangement.h"

#include <algorithm>
#include <iterator>
#include <random>
#include <vector>

namespace desks {

using zorva::Box;
using zorva::Inset;

// Content sizes of the input windows, pixels, and the families they serve.
struct InputForm
{
    const char *name;
    int width, height;
};
inline const InputForm kInputForms[] = {
    {"acid-base", 370, 510},         {"metal-ligand", 370, 510}, {"master ion", 370, 590},
    {"master ion, named", 490, 590}, {"solubility", 370, 275},   {"reduction", 460, 410},
    {"redox titration", 460, 505},   {"voltammetry", 370, 590},  {"Pourbaix", 750, 410},
};

// The option windows of the pH titration: content sizes, and their text
// fields, the labels naming them, their Close and Apply buttons and other
// controls, content pixels (from their forms).
struct OptionForm
{
    const char *name;
    int width, height;
    std::vector<Box> fields;
    std::vector<Box> labels;
    std::vector<Box> keys;
    std::vector<Box> controls;
};
inline const OptionForm kOptionForms[] = {
    {"WindowBaseSaturation",
     370,
     420,
     {{216, 70, 80, 22}, {90, 35, 80, 22}, {90, 70, 80, 22}, {90, 105, 80, 22}},
     {{216, 46, 120, 20}, {15, 35, 72, 20}, {15, 70, 72, 20}, {15, 105, 72, 20}},
     {{302, 279, 65, 20}},
     {{216, 106, 64, 20}}},
    {"WindowDavies",
     250,
     390,
     {{51, 30, 120, 22},
      {52, 150, 120, 22},
      {52, 180, 120, 22},
      {52, 210, 120, 22},
      {52, 240, 120, 22},
      {52, 270, 120, 22},
      {51, 300, 120, 22},
      {51, 330, 120, 22}},
     {{46, 6, 150, 20},
      {15, 150, 33, 20},
      {15, 180, 33, 20},
      {15, 210, 33, 20},
      {15, 240, 33, 20},
      {15, 270, 33, 20},
      {15, 300, 33, 20},
      {15, 330, 33, 20}},
     {{181, 271, 60, 20}},
     {}},
    {"WindowPreferences",
     275,
     390,
     {},
     {},
     {{206, 319, 60, 20}},
     {{15, 29, 240, 20},
      {15, 98, 240, 20},
      {15, 167, 240, 20},
      {15, 264, 250, 20},
      {9, 310, 150, 20},
      {9, 336, 163, 20},
      {80, 363, 190, 20}}},
    {"WindowTitle",
     500,
     150,
     {{9, 5, 485, 22}, {115, 98, 380, 22}, {115, 124, 380, 22}},
     {{10, 100, 100, 16}, {10, 124, 100, 16}},
     {{356, 32, 80, 20}, {356, 63, 80, 20}},
     {{443, 54, 55, 20}, {10, 71, 310, 20}}},
};

// The colour palette, opened from the preferences.
inline const OptionForm kColorForm
    = {"WindowColor", 275, 350, {}, {}, {{199, 309, 60, 20}}, {{14, 9, 240, 200}}};

inline Box frameOf(const Inset &d, int contentWidth, int contentHeight, int left = 0, int top = 0)
{
    return {left, top, contentWidth + d.left + d.right, contentHeight + d.top + d.bottom};
}

inline zorva::PlotParts partsOf(const Box &canvas, int ibord = 3)
{
    return zorva::plotParts(canvas, zorva::borderUnit(canvas.width, canvas.height), ibord, 2.75);
}

// The option window of form o in a frame of decoration d, at `frame` (its
// size the form's framed, or less where its form scrolls): its boxes moved
// from the content's corner to the frame's.
inline zorva::FloatingWindow optionWindowOf(const OptionForm &o, const Inset &d, const Box &frame)
{
    zorva::FloatingWindow w {zorva::WindowKind::Option, o.name, frame, {}, {}, {}, {}};
    const auto inFrame = [&d](Box b) {
        b.left += d.left;
        b.top += d.top;
        return b;
    };
    std::transform(o.fields.begin(), o.fields.end(), std::back_inserter(w.fields), inFrame);
    std::transform(o.labels.begin(), o.labels.end(), std::back_inserter(w.labels), inFrame);
    std::transform(o.keys.begin(), o.keys.end(), std::back_inserter(w.keys), inFrame);
    std::transform(o.controls.begin(), o.controls.end(), std::back_inserter(w.controls), inFrame);
    return w;
}

// A random screen (400 × 300 to 2560 × 1440 desktop pixels, a dock on any
// side or none), decoration, input window and set of option windows of the
// program's sizes, placed where the program puts them before they are
// arranged: the input window first.
struct RandomDesk
{
    Box area;
    Inset decoration;
    Inset canvasInset; // of the main window
    zorva::MainAndInput main; // the main window and the input window beside it
    zorva::Surroundings around;
    std::vector<zorva::FloatingWindow> windows;
};

inline RandomDesk randomDesk(std::mt19937 &random)
{
    const auto uniform = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const Box screen {0, 0, uniform(400, 2560), uniform(300, 1440)};
    Box area = screen;
    const int dock = uniform(0, 64);
    switch (uniform(0, 4)) {
    case 0:
        area.left += dock;
        area.width -= dock;
        break;
    case 1:
        area.width -= dock;
        break;
    case 2:
        area.top += dock;
        area.height -= dock;
        break;
    case 3:
        area.height -= dock;
        break;
    default:
        break;
    }
    const Inset d {1, uniform(19, 24), 1, 1};
    const int menuBar = uniform(19, 26);
    const Inset inset {d.left, d.top + menuBar, d.right, d.bottom};
    const Box main = zorva::fitFrame(
        frameOf(d, 1024, 768 + menuBar, area.left + uniform(0, 200), area.top), area);
    const int room = area.bottom() - main.top - inset.top;
    // A form taller than the room below the main window's bars takes that
    // room and scrolls beside a 13 pixel scroll bar; a form wider than the
    // area scrolls across.
    const auto framed = [&](int width, int height) {
        const Box f = frameOf(d, width, height);
        const Box fitted = f.height <= room ? f : Box {0, 0, f.width + 13, room};
        return Box {0, 0, std::min(fitted.width, area.width), fitted.height};
    };
    // An option window's form scrolls above a strip of 40 pixels that always
    // shows, its view never shorter than 100 pixels: it may be cut to that.
    const int shortest = 100 + 40 + d.top + d.bottom;
    const InputForm &form = kInputForms[uniform(0, std::size(kInputForms) - 1)];
    const Box own = framed(form.width, form.height);
    const zorva::MainAndInput p
        = zorva::besideMain(main, inset, own.width, own.height, area, area.right(), 3);
    RandomDesk desk {area, d, inset, p, {}, {}};
    zorva::Surroundings &around = desk.around;
    around.area = area;
    around.canvas = zorva::contentOf(p.main, inset);
    around.parts = partsOf(around.canvas);
    around.mainBars = {p.main.left, p.main.top, p.main.width, inset.top};
    around.titleBar = d.top;
    around.centredTitles = uniform(0, 1) == 1;
    zorva::FloatingWindow input {zorva::WindowKind::Input, "WindowInput", p.input, {}, {}, {}, {}};
    for (int row = 0; 58 + 35 * row + 22 <= own.height && row < 8; ++row) {
        input.fields.push_back({71, 58 + 35 * row, 80, 22});
        input.labels.push_back({16, 58 + 35 * row, 52, 20});
    }
    desk.windows.push_back(input);
    for (const OptionForm &o : kOptionForms) {
        if (uniform(0, 1) == 0) {
            continue;
        }
        const Box f = framed(o.width, o.height);
        desk.windows.push_back(
            {zorva::WindowKind::Option,
             o.name,
             {zorva::besideMainLeft(p.main.left, p.main.width, f.width, area.right(), area.left),
              p.main.bottom() - f.height, f.width, f.height},
             o.fields,
             o.labels,
             o.keys,
             o.controls});
        desk.windows.back().leastHeight = std::min(f.height, shortest);
        // Cut, its form takes a scroll bar beside it.
        desk.windows.back().cutWidth = std::min(f.width + 14, area.width);
    }
    return desk;
}

} // namespace desks
