#pragma once

// Antialiased strokes of thin polylines straight into the memory of a 32-bit
// premultiplied picture, for the thousands of thin concentration profiles of
// the C(x) view. QPainter strokes each polyline as a general path (outline,
// joins, area coverage of the outline) over the whole picture; here
//  - the coverage of a pixel is worked out from its distance to the line:
//    clamp(w/2 + 1/2 - d, 0, 1), d being the distance (px) from the pixel's
//    centre to the polyline and w the pen width, at least 1 px (across a
//    straight line this is the exact area the stroke covers of the pixel);
//    the ends are cut square (a flat cap) and the joins are round; each pixel
//    takes the largest coverage of any segment of its polyline, so a pixel
//    under a join is painted once;
//  - the lines are drawn from the last to the first, each behind what is
//    there already ("destination over"), which gives the same picture as
//    drawing them first to last over each other, and lets a pixel that is
//    already opaque be passed over: of 2,000 profiles most pixels are
//    covered many times, by the bulk level above all;
//  - the picture is drawn in tiles, each on its own, so that several
//    threads can draw the tiles of one picture at once; a polyline whose
//    points run left to right (as every profile does) finds the segments
//    that reach a tile by a binary search;
//  - a segment is walked along its longer direction, a row (steep) or a
//    column (flat) at a time, over the few pixels across it.

#include <QColor>
#include <QPointF>

#include <cstdint>
#include <vector>

namespace cyclic {

// The memory of a picture in format ARGB32_Premultiplied, or of a part of it:
// pixel (c, r) of the picture at bits[(r - top) * stride + c - left].
struct PixelSurface
{
    std::uint32_t *bits = nullptr;
    long long stride = 0; // pixels from one row to the next
    int width = 0, height = 0; // of the whole picture, device pixels
    double ratio = 1.0; // device pixels per logical pixel
    int left = 0, top = 0; // of the part in memory
    // Where the part in memory is at most kStripColumns wide: per row of it,
    // bit c - left set where pixel c is opaque, kept by strokeBehind (0 when
    // the part is transparent), so that what lies wholly behind opaque pixels
    // is passed over without a look at its pixels. Null: not kept.
    std::uint32_t *opaque = nullptr;
};

// What strokeBehind needs to know of a polyline beyond its points, found
// once for all the strips: its first and last segments that have a length
// (cut square at their outer ends; first < 0: none), and whether its points
// run left to right (x never decreasing).
struct StrokeShape
{
    int first = -1, last = -1;
    bool rightward = false;
};
StrokeShape shapeOf(const QPointF *points, int count);

// Columns of a strip, at most: a row's touched columns are one bit each.
constexpr int kStripColumns = 32;

// The part of the surface one call draws: columns [left, right) (at most
// kStripColumns of them; the rest of a wider range is left out), rows
// [top, bottom).
struct Tile
{
    int left = 0, right = 0, top = 0, bottom = 0;
};

// Work space of one drawing thread, grown to a tile's size once and kept, so
// that a stroke allocates nothing.
struct StrokeScratch
{
    std::vector<std::uint8_t>
        coverage; // 0..255, kStripColumns per row of the tile; 0 between strokes
    std::vector<std::uint32_t>
        touched; // per row of the tile, the columns covered; 0 between strokes
};

// The widest pen drawn here (px); wider ones go to QPainter.
constexpr double kMaxRasterPen = 6.0;

// Whether strokeBehind draws this pen: a finite width up to kMaxRasterPen
// (below 1 px it is drawn one device pixel wide, as QPainter draws a
// hairline).
bool rasterPen(double pen);

// Of one polyline, what can reach one strip of columns: its segments
// [from, to] and the device rows [top, bottom] they reach (to < from: none).
struct StripReach
{
    int from = 0, to = -1;
    float top = 0.0f, bottom = -1.0f;
};

// The reach of points[0..count) (of shape shapeOf(points, count)), drawn
// with pen on a surface of ratio device pixels per pixel, in each of strips
// strips of stripColumns device columns from column 0, into reach[0..strips),
// walking its segments once. Segments are taken as strokeBehind takes them.
void stripReaches(const QPointF *points, int count, const StrokeShape &shape, double ratio,
                  double pen, int stripColumns, int strips, StripReach *reach);

// Strokes points[0..count) (of shape shapeOf(points, count)) in colour, pen
// pixels wide, behind what tile of surface holds, leaving every pixel outside
// the tile alone; surface's memory must hold the tile. Points and pen are in logical pixels, as
// QPainter takes them; any double is taken: a segment with a point that is not
// finite is left out, and what lies off the surface is clipped.
// With stripReach (stripReaches for the tile's strip), only the segments it
// names are looked at; without, they are found by a search.
void strokeBehind(const PixelSurface &surface, const Tile &tile, const QPointF *points, int count,
                  const StrokeShape &shape, const QColor &colour, double pen,
                  StrokeScratch &scratch, const StripReach *stripReach = nullptr);

} // namespace cyclic
