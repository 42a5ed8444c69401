#pragma once

// The part of a segment inside a rectangle, for code that must take any
// double: the segment is m + s·h for s in [-1, 1], m its middle and h half
// of it, so that halves of finite points never overflow where b - a can (a
// segment from -1e308 to 1e308).

#include <algorithm>

namespace zorva {

// Narrows [s0, s1] (start with -1, 1) to the part of m + s·h inside
// left <= x <= right, top <= y <= bottom; false when nothing of it lies
// inside. The inputs must be finite.
inline bool clipHalves(double mx, double my, double hx, double hy, double left, double top,
                       double right, double bottom, double &s0, double &s1)
{
    // Keeps the part where p·s <= q.
    const auto cut = [&](double p, double q) {
        if (p == 0.0) {
            return q >= 0.0;
        }
        const double s = q / p;
        if (p < 0.0) {
            s0 = std::max(s0, s);
        } else {
            s1 = std::min(s1, s);
        }
        return s0 <= s1;
    };
    return cut(-hx, mx - left) && cut(hx, right - mx) && cut(-hy, my - top) && cut(hy, bottom - my);
}

} // namespace zorva
