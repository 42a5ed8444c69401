#pragma once

// Placement of the plot frame on a drawing surface. Every curve, tick, label and
// legend is positioned in frame coordinates: u runs from 0 at the left to 1 at
// the right edge of the frame, v from 0 at the top to 1 at the bottom edge. The
// frame sits inside margins that are multiples of the border unit `bord`:
// 2·bord at the left, (ibord − 2)·bord at the right, 1.25·bord at the top and
// (ybord − 1.25)·bord at the bottom, shifted by (x0, y0) pixels.

#include <cstdint>

namespace zorva {

struct PlotFrame
{
    std::int64_t canvaswidth = 0; // pixels of the drawing surface
    std::int64_t canvasheight = 0;
    std::int64_t bord = 0; // border unit, pixels
    std::int64_t ibord = 3; // horizontal border units taken by the margins
    float ybord = 2.75f; // vertical border units taken by the margins
    float x0 = 0.0f; // offset of the frame, pixels
    float y0 = 0.0f;

    // Surface x of frame coordinate u. Not clamped: u outside 0..1 lies outside
    // the frame.
    float x(float u) const;
    // Surface y of frame coordinate v (y grows downward). Not clamped.
    float y(float v) const;
};

// Tick length in surface pixels for drawing scale factor pf: the whole part of
// 5·pf (5 on screen, 60 on a landscape page, 2 for a picture saved at one half);
// 0 for a scale factor that is not a positive finite number.
std::int64_t tickLength(float pf);

} // namespace zorva
