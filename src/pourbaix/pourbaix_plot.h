#pragma once

// The steps of the Pourbaix diagram's paint (code 39), which
// Module1.displaypourbaix runs in this order. They are separate so that a test
// can put another painting of the cells between the same first and last
// steps.

#include "pourbaix/core/pourbaix_map.h"

#include <cstdint>

class Graphics;
class SharedState;

namespace pourbaix {

// The frame margin for the species legend, the pX range 0..14 and the grid of
// the potential range typed for series no; the range drawn (-1.5..1.5 V when
// Emax equals Emin, or while the series is not drawn: refused, from
// pourbaixRefusal or a series that holds only a refused form) is written to
// maxy and miny.
zorva::PourbaixGrid enterMap(SharedState &m, bool refused);

// Fills the cells of grid with the colour of their predominating species of
// set, clipped to the frame: one rectangle per run of equal winners down a
// column, columns left to right, each run from the lowest potential upwards.
// Returns the number of rectangles filled.
std::int64_t paintCells(SharedState &m, Graphics &g, const zorva::PourbaixGrid &grid,
                        const zorva::PourbaixSet &set);

// The water lines (master ion H+ only, and no refusal), clipped to the frame,
// the x title and the axes with the species legend and the plot title.
void finishMap(SharedState &m, Graphics &g, bool refused);

} // namespace pourbaix
