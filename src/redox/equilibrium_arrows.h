#pragma once

// The equilibrium sign the reduction windows draw between the two sides of a
// half reaction: a 12-pixel harpoon to the right, barb above, over one to the
// left, barb below, 2 pixels apart (window pixels).

#include "shell/graphics.h"

namespace redox {

inline void drawEquilibriumArrows(Graphics &g, int x, int upper)
{
    constexpr int length = 12;
    constexpr int barb = 4;
    const int lower = upper + 2;
    g.drawLine(x, upper, x + length, upper);
    g.drawLine(x + length - barb, upper - barb, x + length, upper);
    g.drawLine(x, lower, x + length, lower);
    g.drawLine(x, lower, x + barb, lower + barb);
}

} // namespace redox
