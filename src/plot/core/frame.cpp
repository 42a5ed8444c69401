// The plot frame on a drawing surface: where the frame stands and how frame coordinates map to
// pixels.

#include "plot/core/frame.h"

#include <cmath>

namespace zorva {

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
