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

// Both mappings are evaluated in double precision and rounded to a float only at
// the end. The margins that are whole multiples of the border unit stay integer
// (surface sizes are far below the range where these products could overflow).
// Inline: the profile views map hundreds of thousands of points per drawing.

inline float PlotFrame::x(float u) const
{
    const std::int64_t left = 2 * bord;
    const std::int64_t width = canvaswidth - bord * ibord;
    return static_cast<float>(static_cast<double>(x0) + static_cast<double>(left)
                              + static_cast<double>(u) * static_cast<double>(width));
}

inline float PlotFrame::y(float v) const
{
    const double top = static_cast<double>(bord) * 1.25 + static_cast<double>(y0);
    const double height = static_cast<double>(canvasheight)
        - static_cast<double>(bord) * static_cast<double>(ybord);
    return static_cast<float>(top + height * static_cast<double>(v));
}

// Tick length in surface pixels for drawing scale factor pf: the whole part of
// 5·pf (5 on screen, 60 on a landscape page, 2 for a picture saved at one half);
// 0 for a scale factor that is not a positive finite number.
std::int64_t tickLength(float pf);

} // namespace zorva
