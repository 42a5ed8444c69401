// The border unit and plot text size of a drawing area, and the place beside the main window.

#include "shell/core/screen_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zorva {

int borderUnit(int width, int height)
{
    const int side = std::max(0, std::min(width, height));
    return static_cast<int>(std::trunc(side / 20.0));
}

int plotTextSize(int bord, float pf, int ifont)
{
    const double h = std::round(bord * 0.5);
    const double size = std::trunc(h + static_cast<double>(pf) * ifont);
    if (!std::isfinite(size)) {
        return 0;
    }
    return static_cast<int>(std::clamp(size, -100000.0, 100000.0));
}

int besideMainLeft(int mainLeft, int mainWidth, int ownWidth, int screenRight, int screenLeft)
{
    const std::int64_t right = static_cast<std::int64_t>(mainLeft) + mainWidth;
    const std::int64_t fit = static_cast<std::int64_t>(screenRight) - ownWidth;
    // A window wider than the screen keeps its left part on the screen.
    return static_cast<int>(std::max<std::int64_t>(std::min(right, fit), screenLeft));
}

} // namespace zorva
