#pragma once

// Border unit and plot text size of a drawing area, and the placement of a
// window beside the main window, in pixels.

namespace zorva {

// Whole part of the smaller side divided by 20 (never below 0).
int borderUnit(int width, int height);

// Whole part of round(bord / 2) + pf * ifont. Small areas with a negative font offset
// can give 0 or less; the drawing layer never sets a text size below 1 pixel.
int plotTextSize(int bord, float pf, int ifont);

// Left edge of a window that stands against the main window's right edge, or
// against the right edge of the main window's screen when it would not fit
// there, never past that screen's left edge:
// max(min(mainLeft + mainWidth, screenRight - ownWidth), screenLeft). For a
// screen at the desktop's origin screenRight is the screen width.
int besideMainLeft(int mainLeft, int mainWidth, int ownWidth, int screenRight, int screenLeft = 0);

} // namespace zorva
