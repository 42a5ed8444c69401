#pragma once

// The titration branch of Module1.display30 (codes 33 and 34).

#include "shell/graphics.h"
#include "shell/shared_state.h"

namespace redox {

// Draws the redox titrations of series 1..no: E - ref against the fraction
// titrated (or mL of titrant, Module1.imL = 1), with the fraction of every
// species of both sets along the curve for the distribution type, then the
// axes. Sets the ranges (minx = 0, maxx, miny, maxy) and, for the
// distribution type, ibord = 5.
void drawTitrations(SharedState &m, Graphics &g);

} // namespace redox
