// Antialiased thin polylines drawn straight into a 32-bit picture's memory.

#include "voltammetry/profile_raster.h"

#include "shell/core/segment_clip.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace cyclic {

namespace {

// x * a / 255 on each of the four 8-bit channels of x (a in 0..255).
inline std::uint32_t byteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xff00ffU) * a;
    t = (t + ((t >> 8) & 0xff00ffU) + 0x800080U) >> 8;
    t &= 0xff00ffU;
    x = ((x >> 8) & 0xff00ffU) * a;
    x = x + ((x >> 8) & 0xff00ffU) + 0x800080U;
    x &= 0xff00ff00U;
    return x | t;
}

// floor(v) and ceil(v) for |v| well inside the range of int: every caller
// limits v first (clipSegment, clampLimit).
inline int floorOf(double v)
{
    const int i = static_cast<int>(v);
    return i - (v < i ? 1 : 0);
}
inline int ceilOf(double v)
{
    const int i = static_cast<int>(v);
    return i + (v > i ? 1 : 0);
}

constexpr std::uint32_t kOpaque = 0xff000000U;

// Cuts the segment a-b to the square |x|, |y| <= bound (of the coordinates
// as given), keeping its direction; false when a point is not finite or
// nothing of it lies in the square. Worked on halves, so that the difference
// of two finite points never overflows: the segment is m + s·h, s in [-1, 1].
bool clipSegment(double &ax, double &ay, double &bx, double &by, double bound)
{
    if (std::fabs(ax) <= bound && std::fabs(ay) <= bound && std::fabs(bx) <= bound
        && std::fabs(by) <= bound) {
        return true;
    }
    if (!(std::isfinite(ax) && std::isfinite(ay) && std::isfinite(bx) && std::isfinite(by))) {
        return false;
    }
    const double mx = ax * 0.5 + bx * 0.5, my = ay * 0.5 + by * 0.5;
    const double hx = bx * 0.5 - ax * 0.5, hy = by * 0.5 - ay * 0.5;
    double s0 = -1.0, s1 = 1.0;
    if (!zorva::clipHalves(mx, my, hx, hy, -bound, -bound, bound, bound, s0, s1)) {
        return false;
    }
    ax = std::clamp(mx + s0 * hx, -bound, bound);
    ay = std::clamp(my + s0 * hy, -bound, bound);
    bx = std::clamp(mx + s1 * hx, -bound, bound);
    by = std::clamp(my + s1 * hy, -bound, bound);
    return true;
}

// One segment of a polyline in device pixels, ready for its pixels.
struct Segment
{
    double ax = 0.0, ay = 0.0; // start
    float ux = 0.0f, uy = 0.0f; // unit direction
    float length = 0.0f; // px
    float reach = 0.0f; // no coverage at this distance or beyond, px
    // A joined end counts the distance past it (1) or not (0, a cut end);
    // a cut end (0.5) takes the coverage from 1 to 0 over the half pixel
    // each side of it (1e9: a joined end, no cut).
    float roundStart = 1.0f, roundEnd = 1.0f;
    float cutStart = 1.0e9f, cutEnd = 1.0e9f;

    // Coverage 0..255 of the pixel whose centre lies at (c + 1/2, r + 1/2).
    int coverage(int c, int r) const
    {
        const auto px = static_cast<float>(c + 0.5 - ax);
        const auto py = static_cast<float>(r + 0.5 - ay);
        const float t = px * ux + py * uy; // along the segment, px
        const float across = std::fabs(px * uy - py * ux); // across it, px
        const float past = std::max({0.0f, -t * roundStart, (t - length) * roundEnd});
        const float d = std::sqrt(across * across + past * past);
        const float along = std::min(t + cutStart, length - t + cutEnd);
        const float f = std::clamp(reach - d, 0.0f, 1.0f) * std::clamp(along, 0.0f, 1.0f);
        return static_cast<int>(f * 255.0f + 0.5f);
    }
};

} // namespace

bool rasterPen(double pen)
{
    return std::isfinite(pen) && pen <= kMaxRasterPen;
}

StrokeShape shapeOf(const QPointF *points, int count)
{
    StrokeShape shape;
    shape.rightward = true;
    for (int i = 0; i + 1 < count; ++i) {
        if (points[i] != points[i + 1]) {
            if (shape.first < 0) {
                shape.first = i;
            }
            shape.last = i;
        }
        shape.rightward = shape.rightward && points[i + 1].x() >= points[i].x();
    }
    return shape;
}

namespace {

// Device pixels from the origin beyond which stripReaches cuts segments.
constexpr double kFar = 1.0e9;

// Device pixels beyond a segment's end points that its stroke can reach: the
// pen's half width, half a pixel of antialiasing, half a pixel more around a
// cut end, and a pixel to spare.
double marginOf(double ratio, double pen)
{
    const double w = pen >= 1.0 ? pen * ratio : 1.0;
    return w * 0.5 + 0.5 + 1.0;
}

} // namespace

void stripReaches(const QPointF *points, int count, const StrokeShape &shape, double ratio,
                  double pen, int stripColumns, int strips, StripReach *reach)
{
    std::fill(reach, reach + strips, StripReach {});
    if (shape.first < 0 || shape.last >= count - 1 || stripColumns <= 0 || strips <= 0
        || !rasterPen(pen)) {
        return;
    }
    const double margin = marginOf(ratio, pen);
    for (int i = shape.first; i <= shape.last; ++i) {
        // A segment with a point that is not finite is not drawn; one that
        // runs far off is cut short well beyond any surface (strokeBehind cuts
        // it closer, to a part of this).
        double ax = points[i].x(), ay = points[i].y();
        double bx = points[i + 1].x(), by = points[i + 1].y();
        if (!clipSegment(ax, ay, bx, by, kFar / ratio)) {
            continue;
        }
        ax *= ratio;
        ay *= ratio;
        bx *= ratio;
        by *= ratio;
        const double lo = std::min(ax, bx) - margin, hi = std::max(ax, bx) + margin;
        const double limit = static_cast<double>(strips) * stripColumns;
        if (hi < 0.0 || lo >= limit) {
            continue;
        }
        const int k0 = std::max(0, floorOf(std::max(lo, 0.0) / stripColumns));
        const int k1 = std::min(strips - 1, floorOf(std::min(hi, limit - 1.0) / stripColumns));
        // In single precision: the pixel to spare in the margin covers its
        // rounding (under a tenth of a pixel for points up to 10^6 px).
        const auto top = static_cast<float>(std::min(ay, by) - margin);
        const auto bottom = static_cast<float>(std::max(ay, by) + margin);
        for (int k = k0; k <= k1; ++k) {
            StripReach &r = reach[k];
            if (r.to < r.from) {
                r = {i, i, top, bottom};
            } else {
                r.to = i;
                r.top = std::min(r.top, top);
                r.bottom = std::max(r.bottom, bottom);
            }
        }
    }
}

void strokeBehind(const PixelSurface &surface, const Tile &tile, const QPointF *points, int count,
                  const StrokeShape &shape, const QColor &colour, double pen,
                  StrokeScratch &scratch, const StripReach *stripReach)
{
    const int height = surface.height;
    const int colBegin = std::max(tile.left, 0);
    const int colEnd = std::min({tile.right, surface.width, colBegin + kStripColumns});
    const int rowBegin = std::max(tile.top, 0);
    const int rowEnd = std::min(tile.bottom, height);
    if (count < 2 || colBegin >= colEnd || rowBegin >= rowEnd || surface.bits == nullptr
        || !rasterPen(pen) || shape.first < 0 || shape.last >= count - 1) {
        return;
    }
    const auto rowsOf = static_cast<std::size_t>(rowEnd - rowBegin);
    if (scratch.coverage.size() < rowsOf * kStripColumns) {
        scratch.coverage.assign(rowsOf * kStripColumns, 0);
    }
    if (scratch.touched.size() < rowsOf) {
        scratch.touched.assign(rowsOf, 0);
    }
    // Coverage of row r, column c at coverageRow(r)[c], and which columns of
    // row r it holds, bit c - colBegin of touched[r].
    const auto coverageRow = [&](int r) {
        return scratch.coverage.data() + static_cast<std::size_t>(r - rowBegin) * kStripColumns
            - colBegin;
    };
    std::uint32_t *touched = scratch.touched.data() - rowBegin;
    // Pixel (c, r) at pixelRow(r)[c - surface.left].
    const auto pixelRow = [&](int r) {
        return surface.bits + static_cast<long long>(r - surface.top) * surface.stride;
    };
    // The opaque pixels of row r among columns [lo, hi], as bits of
    // surface.opaque; whether all of them are.
    const bool keepsOpaque = surface.opaque != nullptr && colBegin >= surface.left
        && colEnd - surface.left <= kStripColumns;
    const auto columnsOf = [&](int lo, int hi) {
        const int a = lo - surface.left, b = hi - surface.left;
        const std::uint32_t upTo = b >= 31 ? 0xffffffffU : (1U << (b + 1)) - 1U;
        return upTo & ~((1U << a) - 1U);
    };
    const auto allOpaque = [&](int r, std::uint32_t columns) {
        return (surface.opaque[r - surface.top] & columns) == columns;
    };

    // Points are in logical pixels; a pen below 1 px is a hairline, one
    // device pixel wide at any scale.
    const double scale = surface.ratio;
    const double w = pen >= 1.0 ? pen * scale : 1.0;
    const double reach = w * 0.5 + 0.5;
    // Coordinates are limited to the surface's size plus a margin before they
    // are rounded, so that the rounding stays within int.
    const double limit = 4.0 * (surface.width + height) + 16.0;
    const auto clampLimit = [limit](double v) { return std::clamp(v, -limit, limit); };

    // The segments that can reach the strip: of a rightward polyline, from
    // the first whose right end comes within reach of it (a binary search)
    // to the last whose left end does; of any other, all.
    const double margin = reach + 1.0;
    int from = shape.first;
    int to = shape.last;
    const bool named = stripReach != nullptr;
    if (named) {
        from = std::max(from, stripReach->from);
        to = std::min(to, stripReach->to);
    } else if (shape.rightward) {
        const double left = (colBegin - margin) / scale;
        const QPointF *end
            = std::partition_point(points + shape.first + 1, points + shape.last + 2,
                                   [left](const QPointF &p) { return p.x() < left; });
        from = static_cast<int>(end - points) - 1;
    }
    const double right = (colEnd + margin) / scale;

    int top = rowEnd, bottom = rowBegin - 1;
    // Takes the pixel (c, r) into the coverage.
    const auto take
        = [&](const Segment &s, int c, int r, const std::uint32_t *pixels, std::uint8_t *cover) {
              if (pixels[c - surface.left] >= kOpaque) {
                  return 0; // nothing shows behind it
              }
              const int v = s.coverage(c, r);
              cover[c] = static_cast<std::uint8_t>(std::max<int>(cover[c], v));
              return v;
          };
    // The same for a pixel beside the segment at distance d from it.
    const auto takeBeside
        = [&](const Segment &s, float d, int c, const std::uint32_t *pixels, std::uint8_t *cover) {
              if (pixels[c - surface.left] >= kOpaque) {
                  return 0;
              }
              const int v = static_cast<int>(std::clamp(s.reach - d, 0.0f, 1.0f) * 255.0f + 0.5f);
              cover[c] = static_cast<std::uint8_t>(std::max<int>(cover[c], v));
              return v;
          };
    for (int i = from; i <= to; ++i) {
        if (!named && shape.rightward && points[i].x() > right) {
            break;
        }
        // Not finite: not drawn. Far off: cut to the part within limit of the
        // surface (logical pixels, so that the scaling cannot overflow), where
        // the rows and columns it spans stay within int.
        double ax = points[i].x(), ay = points[i].y();
        double bx = points[i + 1].x(), by = points[i + 1].y();
        if (!clipSegment(ax, ay, bx, by, limit / scale)) {
            continue;
        }
        Segment s;
        s.ax = ax * scale;
        s.ay = ay * scale;
        bx *= scale;
        by *= scale;
        const double dx = bx - s.ax, dy = by - s.ay;
        const double length = std::sqrt(dx * dx + dy * dy);
        if (!(length > 0.0)) {
            continue;
        }
        const bool capStart = i == shape.first, capEnd = i == shape.last;
        s.ux = static_cast<float>(dx / length);
        s.uy = static_cast<float>(dy / length);
        s.length = static_cast<float>(length);
        s.reach = static_cast<float>(reach);
        s.roundStart = capStart ? 0.0f : 1.0f;
        s.roundEnd = capEnd ? 0.0f : 1.0f;
        s.cutStart = capStart ? 0.5f : 1.0e9f;
        s.cutEnd = capEnd ? 0.5f : 1.0e9f;
        // Half a pixel more around a cut end, where a pixel beside the end can
        // lie a little further than reach from the end point itself.
        const double box = reach + (capStart || capEnd ? 0.5 : 0.0);
        const double xmin = std::min(s.ax, bx), xmax = std::max(s.ax, bx);
        const double ymin = std::min(s.ay, by), ymax = std::max(s.ay, by);
        const int c0 = std::max(colBegin, ceilOf(clampLimit(xmin - box - 0.5)));
        const int c1 = std::min(colEnd - 1, floorOf(clampLimit(xmax + box - 0.5)));
        const int r0 = std::max(rowBegin, ceilOf(clampLimit(ymin - box - 0.5)));
        const int r1 = std::min(rowEnd - 1, floorOf(clampLimit(ymax + box - 0.5)));
        if (c0 > c1 || r0 > r1) {
            continue;
        }
        if (keepsOpaque) {
            // Wholly behind opaque pixels: nothing of it shows.
            const std::uint32_t columns = columnsOf(c0, c1);
            int r = r0;
            while (r <= r1 && allOpaque(r, columns)) {
                ++r;
            }
            if (r > r1) {
                continue;
            }
        }
        if (std::fabs(dy) > std::fabs(dx)) {
            // Steep: row by row, the columns within box of the line at the
            // row's centre (box across the line is box·length/|dy| along the
            // row); beyond the ends, around the end.
            const double half = box * length / std::fabs(dy);
            const double slope = dx / dy;
            // Rows whose covered pixels all lie beside the segment, not past
            // an end: their distance is the horizontal one times |uy|.
            const double inLo = ymin + box, inHi = ymax - box;
            const float across = std::fabs(s.uy);
            for (int r = r0; r <= r1; ++r) {
                const double yc = r + 0.5;
                const double x = s.ax + (std::clamp(yc, ymin, ymax) - s.ay) * slope;
                const int lo = std::max(c0, ceilOf(x - half - 0.5));
                const int hi = std::min(c1, floorOf(x + half - 0.5));
                if (lo > hi || (keepsOpaque && allOpaque(r, columnsOf(lo, hi)))) {
                    continue;
                }
                const std::uint32_t *pixels = pixelRow(r);
                std::uint8_t *cover = coverageRow(r);
                std::uint32_t bits = 0;
                if (yc >= inLo && yc <= inHi) {
                    const auto centre = static_cast<float>(x - 0.5);
                    for (int c = lo; c <= hi; ++c) {
                        bits
                            |= static_cast<std::uint32_t>(
                                   takeBeside(s, std::fabs(static_cast<float>(c) - centre) * across,
                                              c, pixels, cover)
                                   != 0)
                            << (c - colBegin);
                    }
                } else {
                    for (int c = lo; c <= hi; ++c) {
                        bits |= static_cast<std::uint32_t>(take(s, c, r, pixels, cover) != 0)
                            << (c - colBegin);
                    }
                }
                if (bits != 0) {
                    touched[r] |= bits;
                    top = std::min(top, r);
                    bottom = std::max(bottom, r);
                }
            }
        } else {
            // Flat: column by column, the rows within box of the line at the
            // column's centre.
            const double half = box * length / std::fabs(dx);
            const double slope = dy / dx;
            // Columns whose covered pixels all lie beside the segment: their
            // distance is the vertical one times |ux|.
            const double inLo = xmin + box, inHi = xmax - box;
            const float across = std::fabs(s.ux);
            for (int c = c0; c <= c1; ++c) {
                const double xc = c + 0.5;
                const double y = s.ay + (std::clamp(xc, xmin, xmax) - s.ax) * slope;
                const int lo = std::max(r0, ceilOf(y - half - 0.5));
                const int hi = std::min(r1, floorOf(y + half - 0.5));
                const std::uint32_t bit = 1U << (c - colBegin);
                const bool beside = xc >= inLo && xc <= inHi;
                const auto centre = static_cast<float>(y - 0.5);
                for (int r = lo; r <= hi; ++r) {
                    const int v = beside
                        ? takeBeside(s, std::fabs(static_cast<float>(r) - centre) * across, c,
                                     pixelRow(r), coverageRow(r))
                        : take(s, c, r, pixelRow(r), coverageRow(r));
                    if (v != 0) {
                        touched[r] |= bit;
                        top = std::min(top, r);
                        bottom = std::max(bottom, r);
                    }
                }
            }
        }
    }

    // Lay the colour in behind the picture by the coverage, and clear it.
    const std::uint32_t source = qPremultiply(colour.rgba());
    for (int r = top; r <= bottom; ++r) {
        std::uint32_t bits = touched[r];
        touched[r] = 0;
        std::uint8_t *cover = coverageRow(r);
        std::uint32_t *pixels = pixelRow(r);
        while (bits != 0) {
            const int c = colBegin + std::countr_zero(bits);
            bits &= bits - 1;
            const std::uint32_t v = cover[c];
            cover[c] = 0;
            const std::uint32_t src = v == 255 ? source : byteMul(source, v);
            std::uint32_t &dst = pixels[c - surface.left];
            dst += byteMul(src, 255U - (dst >> 24));
            if (keepsOpaque && dst >= kOpaque) {
                surface.opaque[r - surface.top] |= 1U << (c - surface.left);
            }
        }
    }
}

} // namespace cyclic
