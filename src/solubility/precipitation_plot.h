#pragma once

// The precipitation branch of Module1.display20 (codes 23 and 24).

class Graphics;
class SharedState;

namespace solubility {

// Draws the precipitation titration of the current code on g: the ranges,
// the indicator band when it is on, pTitr and pAnal of every series (15
// stacked ones for code 24, with their molarity labels) and the axes. n is
// the grid density (points per p unit) of the resolution preference.
void drawPrecipitation(SharedState &m, Graphics &g, int n);

} // namespace solubility
