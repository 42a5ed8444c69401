#include "plot/core/frame.h"

#include <cmath>

namespace zorva {

// Both mappings are evaluated in double precision and rounded to a float only at
// the end. The margins that are whole multiples of the border unit stay integer
// (surface sizes are far below the range where these products could overflow).

float PlotFrame::x(float u) const
{
    const std::int64_t left = 2 * bord;
    const std::int64_t width = canvaswidth - bord * ibord;
    return static_cast<float>(static_cast<double>(x0) + static_cast<double>(left)
                              + static_cast<double>(u) * static_cast<double>(width));
}

float PlotFrame::y(float v) const
{
    const double top = static_cast<double>(bord) * 1.25 + static_cast<double>(y0);
    const double height = static_cast<double>(canvasheight)
        - static_cast<double>(bord) * static_cast<double>(ybord);
    return static_cast<float>(top + height * static_cast<double>(v));
}

std::int64_t tickLength(float pf)
{
    const double length = std::trunc(5.0 * static_cast<double>(pf));
    if (!(length > 0.0) || !std::isfinite(length)) {
        return 0;
    }
    // A tick longer than any surface would be drawn off the surface anyway.
    return length < 1.0e9 ? static_cast<std::int64_t>(length) : std::int64_t {1000000000};
}

} // namespace zorva
