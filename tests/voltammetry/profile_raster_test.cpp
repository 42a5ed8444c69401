// The thin-line strokes of the C(x) view's kept picture: coverage against the
// exact area a straight stroke covers, the ends and joins, the order of lines
// drawn behind each other, tiles and scaled surfaces, what is refused, and
// agreement with QPainter's antialiased strokes on curves like the profiles.

#include "shell/graphics.h"
#include "support/pictures.h"
#include "voltammetry/profile_raster.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using cyclic::PixelSurface;
using cyclic::StrokeScratch;
using cyclic::Tile;

// A transparent picture and the surface over its memory.
struct Picture
{
    QImage image;
    explicit Picture(int width, int height, double ratio = 1.0)
        : image(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        image.fill(Qt::transparent);
        image.setDevicePixelRatio(ratio);
    }
    PixelSurface surface()
    {
        return {reinterpret_cast<std::uint32_t *>(image.bits()), image.bytesPerLine() / 4,
                image.width(), image.height(), image.devicePixelRatio()};
    }
    int alpha(int x, int y) const { return qAlpha(image.pixel(x, y)); }
};

// Strokes points over the whole of picture, tile by tile (each drawn in
// place), the lines given last first, as the kept picture draws them.
void stroke(Picture &picture, const std::vector<std::vector<QPointF>> &lines,
            const std::vector<QColor> &colours, double pen)
{
    StrokeScratch scratch;
    const PixelSurface surface = picture.surface();
    for (int top = 0; top < surface.height; top += 64) {
        for (int left = 0; left < surface.width; left += cyclic::kStripColumns) {
            const Tile tile {left, left + cyclic::kStripColumns, top, top + 64};
            for (std::size_t i = lines.size(); i-- > 0;) {
                const auto &p = lines[i];
                const int n = static_cast<int>(p.size());
                cyclic::strokeBehind(surface, tile, p.data(), n, cyclic::shapeOf(p.data(), n),
                                     colours[i], pen, scratch);
            }
        }
    }
}

void strokeOne(Picture &picture, const std::vector<QPointF> &points, double pen,
               const QColor &colour = Qt::black)
{
    stroke(picture, {points}, {colour}, pen);
}

TEST(ProfileRaster, StraightStrokesCoverWhatTheirAreaCovers)
{
    // A level stroke w pixels wide centred at height y covers of the pixel
    // row [r, r + 1] the length of [y - w/2, y + w/2] within it; a stroke
    // from x0 to x1 (cut square) covers of column [c, c + 1] the length of
    // [x0, x1] within it. Checked on the stroke's middle column and on its
    // end columns, for level and upright strokes alike.
    struct Case
    {
        double y, pen;
    } cases[] = {{10.5, 1.0}, {10.0, 1.0}, {10.25, 1.0}, {10.0, 2.0},
                 {10.5, 3.0}, {10.7, 2.5}, {10.5, 0.5}};
    const auto overlap = [](double a0, double a1, double b0, double b1) {
        return std::clamp(std::min(a1, b1) - std::max(a0, b0), 0.0, 1.0);
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " pen " << c.pen);
        const double w = std::max(c.pen, 1.0); // a hairline is one pixel wide
        for (const bool upright : {false, true}) {
            SCOPED_TRACE(upright ? "upright" : "level");
            Picture picture(40, 40);
            const double x0 = 5.0, x1 = 30.5;
            if (upright) {
                strokeOne(picture, {{c.y, x0}, {c.y, x1}}, c.pen);
            } else {
                strokeOne(picture, {{x0, c.y}, {x1, c.y}}, c.pen);
            }
            const auto at = [&](int along, int across) {
                return upright ? picture.alpha(across, along) : picture.alpha(along, across);
            };
            for (int r = 5; r < 16; ++r) {
                const double across = overlap(r, r + 1, c.y - w / 2, c.y + w / 2);
                EXPECT_NEAR(at(17, r), 255.0 * across, 1.0) << "row " << r;
            }
            const int middle = static_cast<int>(std::floor(c.y));
            const double full = 255.0 * overlap(middle, middle + 1, c.y - w / 2, c.y + w / 2);
            for (int col = 3; col < 34; ++col) {
                const double along = overlap(col, col + 1, x0, x1);
                EXPECT_NEAR(at(col, middle), full * along, 1.5) << "column " << col;
            }
        }
    }
}

TEST(ProfileRaster, ScaledSurfacesTakeLogicalPointsAndPens)
{
    // Two device pixels per pixel: a 1-pixel pen at logical height 10.25 is
    // two device pixels wide at 20.5, covering device row 20 whole and half
    // of rows 19 and 21; a hairline stays one device pixel wide.
    Picture picture(80, 80, 2.0);
    strokeOne(picture, {{2.0, 10.25}, {30.0, 10.25}}, 1.0);
    EXPECT_EQ(picture.alpha(30, 20), 255);
    EXPECT_NEAR(picture.alpha(30, 19), 128, 1);
    EXPECT_NEAR(picture.alpha(30, 21), 128, 1);
    EXPECT_EQ(picture.alpha(30, 18), 0);
    EXPECT_EQ(picture.alpha(30, 22), 0);

    Picture hairline(80, 80, 2.0);
    strokeOne(hairline, {{2.0, 10.25}, {30.0, 10.25}}, 0.0);
    EXPECT_EQ(hairline.alpha(30, 20), 255);
    EXPECT_EQ(hairline.alpha(30, 19), 0);
    EXPECT_EQ(hairline.alpha(30, 21), 0);
}

TEST(ProfileRaster, LaterLinesLieOverEarlierOnesAndJoinsArePaintedOnce)
{
    // A red line, then a blue one across it: where they cross, blue, as when
    // drawn red first and blue over it.
    Picture crossing(40, 40);
    stroke(crossing, {{{2.0, 20.5}, {38.0, 20.5}}, {{20.5, 2.0}, {20.5, 38.0}}},
           {Qt::red, Qt::blue}, 3.0);
    EXPECT_EQ(crossing.image.pixel(20, 20), qRgb(0, 0, 255));
    EXPECT_EQ(crossing.image.pixel(10, 20), qRgb(255, 0, 0));

    // A half-transparent line folded back on itself at a sharp join: the
    // pixels under the join are painted once (alpha 128, not 192).
    Picture folded(60, 60);
    strokeOne(folded, {{5.0, 30.5}, {40.0, 30.5}, {5.0, 32.5}}, 1.0, QColor(0, 0, 0, 128));
    EXPECT_NEAR(folded.alpha(39, 30), 128, 2);
    // The joins are round. A right angle 2 px wide, its lines on pixel
    // centres: the pixels beside the corner pixel are half covered, as along
    // either line, and the outer diagonal one, sqrt(2) px from the corner
    // point, by 1.5 - sqrt(2) (a mitre would cover a quarter of it, no join
    // none of it).
    Picture corner(60, 60);
    strokeOne(corner, {{10.5, 10.0}, {10.5, 30.5}, {40.0, 30.5}}, 2.0);
    EXPECT_EQ(corner.alpha(10, 30), 255);
    EXPECT_NEAR(corner.alpha(9, 30), 128, 1);
    EXPECT_NEAR(corner.alpha(10, 31), 128, 1);
    EXPECT_NEAR(corner.alpha(9, 31), 255.0 * (1.5 - std::sqrt(2.0)), 1.0);
}

// Profile-like curves (steep at the left, level at the right, with a bump)
// bunched a pixel or two apart, so that most pixels lie under several of them:
// every other one opaque dark blue, the rest a red that lets 1/3 through,
// whose pixels grow opaque only after several layers (alpha 170, 226, 245,
// 251, ... 255).
struct Bundle
{
    std::vector<std::vector<QPointF>> lines;
    std::vector<QColor> colours;
    std::vector<cyclic::StrokeShape> shapes;
};

Bundle overlappingLines(int count)
{
    Bundle b;
    for (int k = 0; k < count; ++k) {
        std::vector<QPointF> curve;
        for (int j = 0; j <= 60; ++j) {
            const double x = 3.0 + j * 4.0;
            curve.emplace_back(x,
                               150.0 - (100.0 + 1.5 * k) * std::exp(-j / (4.0 + 0.2 * k))
                                   + 6.0 * std::sin(j / 3.0 + 0.3 * k));
        }
        b.shapes.push_back(cyclic::shapeOf(curve.data(), static_cast<int>(curve.size())));
        b.lines.push_back(std::move(curve));
        b.colours.push_back(k % 2 == 0 ? QColor(0, 0, 160) : QColor(220, 30, 30, 170));
    }
    return b;
}

// The lines of b in one pass over each strip of picture, last to first, each
// behind what is there, keeping no opaque pixels.
void strokeWhole(Picture &picture, const Bundle &b, double pen)
{
    StrokeScratch scratch;
    const PixelSurface surface = picture.surface();
    for (int left = 0; left < surface.width; left += cyclic::kStripColumns) {
        for (std::size_t i = b.lines.size(); i-- > 0;) {
            const auto &p = b.lines[i];
            cyclic::strokeBehind(surface, {left, left + cyclic::kStripColumns, 0, surface.height},
                                 p.data(), static_cast<int>(p.size()), b.shapes[i], b.colours[i],
                                 pen, scratch);
        }
    }
}

// The lines of b as the kept picture draws them: in tiles of rows rows, each
// drawn in memory of its own that keeps its opaque pixels, each told the
// segments and rows a line reaches in its strip (stripReaches), and copied
// into picture.
void strokeTiled(Picture &picture, const Bundle &b, double pen, int rows)
{
    const PixelSurface surface = picture.surface();
    const int strips = (surface.width + cyclic::kStripColumns - 1) / cyclic::kStripColumns;
    std::vector<cyclic::StripReach> reaches(b.lines.size() * static_cast<std::size_t>(strips));
    for (std::size_t i = 0; i < b.lines.size(); ++i) {
        cyclic::stripReaches(b.lines[i].data(), static_cast<int>(b.lines[i].size()), b.shapes[i],
                             surface.ratio, pen, cyclic::kStripColumns, strips,
                             reaches.data() + i * static_cast<std::size_t>(strips));
    }
    StrokeScratch scratch;
    std::vector<std::uint32_t> memory(static_cast<std::size_t>(cyclic::kStripColumns) * rows);
    std::vector<std::uint32_t> opaque(static_cast<std::size_t>(rows));
    for (int top = 0; top < surface.height; top += rows) {
        for (int left = 0; left < surface.width; left += cyclic::kStripColumns) {
            std::fill(memory.begin(), memory.end(), 0U);
            std::fill(opaque.begin(), opaque.end(), 0U);
            PixelSurface part = surface;
            part.bits = memory.data();
            part.stride = cyclic::kStripColumns;
            part.left = left;
            part.top = top;
            part.opaque = opaque.data();
            const Tile tile {left, std::min(left + cyclic::kStripColumns, surface.width), top,
                             std::min(top + rows, surface.height)};
            const int strip = left / cyclic::kStripColumns;
            for (std::size_t i = b.lines.size(); i-- > 0;) {
                const cyclic::StripReach &reach = reaches[i * static_cast<std::size_t>(strips)
                                                          + static_cast<std::size_t>(strip)];
                if (reach.to < reach.from || reach.bottom < tile.top || reach.top >= tile.bottom) {
                    continue; // nothing of the line reaches this tile
                }
                const auto &p = b.lines[i];
                cyclic::strokeBehind(part, tile, p.data(), static_cast<int>(p.size()), b.shapes[i],
                                     b.colours[i], pen, scratch, &reach);
            }
            for (int r = tile.top; r < tile.bottom; ++r) {
                std::copy_n(memory.data() + (r - top) * cyclic::kStripColumns,
                            tile.right - tile.left, surface.bits + r * surface.stride + tile.left);
            }
        }
    }
}

TEST(ProfileRaster, TilesDrawTheSamePixelsAsOnePassAndNothingOutsideThem)
{
    // The reach of one curve: the first strip from its first segment, the
    // strip of its end up to its last; it ends at x = 243, so the last strip,
    // from 256, is out of its reach.
    const Bundle one = overlappingLines(1);
    const std::vector<QPointF> &curve = one.lines[0];
    const int n = static_cast<int>(curve.size());
    EXPECT_TRUE(one.shapes[0].rightward);
    constexpr int kStrips = 9;
    std::vector<cyclic::StripReach> reaches(kStrips);
    cyclic::stripReaches(curve.data(), n, one.shapes[0], 1.0, 2.0, cyclic::kStripColumns, kStrips,
                         reaches.data());
    EXPECT_EQ(reaches[0].from, 0);
    EXPECT_EQ(reaches[7].to, n - 2);
    EXPECT_LT(reaches[8].to, reaches[8].from);

    // Three dozen lines in two colours over each other: the tiles, keeping
    // their opaque pixels to pass over what lies wholly behind them, draw
    // the very pixels of the one pass that looks at every pixel, at tiles of
    // 7 rows and of the kept picture's 128, and at two device pixels per
    // pixel.
    const Bundle bundle = overlappingLines(36);
    for (const double ratio : {1.0, 2.0}) {
        for (const int rows : {7, 128}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", tiles of " << rows);
            const int w = static_cast<int>(250 * ratio), h = static_cast<int>(170 * ratio);
            Picture whole(w, h, ratio), tiled(w, h, ratio);
            strokeWhole(whole, bundle, 2.0);
            strokeTiled(tiled, bundle, 2.0, rows);
            // Most pixels the lines cover are opaque (what the tiles pass
            // over), many others are not yet.
            int opaque = 0, partly = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const int a = whole.alpha(x, y);
                    opaque += a == 255 ? 1 : 0;
                    partly += a >= 200 && a < 255 ? 1 : 0;
                }
            }
            EXPECT_GT(opaque, 2000 * ratio * ratio);
            EXPECT_GT(partly, 200 * ratio * ratio);
            ASSERT_PRED_FORMAT2(samePictures, tiled.image, whole.image);
        }
    }

    // One tile alone writes only its own pixels.
    Picture whole(250, 170);
    strokeWhole(whole, one, 2.0);
    Picture alone(250, 170);
    StrokeScratch scratch;
    cyclic::strokeBehind(alone.surface(), {32, 64, 95, 150}, curve.data(), n, one.shapes[0],
                         one.colours[0], 2.0, scratch);
    int inside = 0;
    for (int y = 0; y < 170; ++y) {
        for (int x = 0; x < 250; ++x) {
            const bool in = x >= 32 && x < 64 && y >= 95 && y < 150;
            if (!in) {
                ASSERT_EQ(alone.alpha(x, y), 0) << x << "," << y;
            } else {
                inside += alone.alpha(x, y) > 0 ? 1 : 0;
                EXPECT_EQ(alone.image.pixel(x, y), whole.image.pixel(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(inside, 0);
}

TEST(ProfileRaster, WhatCannotBeStrokedLeavesThePictureAlone)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *what;
        std::vector<QPointF> points;
        double pen;
    } cases[] = {
        {"no points", {}, 1.0},
        {"one point", {{5.0, 5.0}}, 1.0},
        {"all points the same", {{5.0, 5.0}, {5.0, 5.0}, {5.0, 5.0}}, 1.0},
        {"pen not a number", {{1.0, 5.0}, {20.0, 5.0}}, nan},
        {"infinite pen", {{1.0, 5.0}, {20.0, 5.0}}, inf},
        {"pen wider than drawn here", {{1.0, 5.0}, {20.0, 5.0}}, cyclic::kMaxRasterPen + 1.0},
        {"wholly off the picture", {{-500.0, -40.0}, {900.0, -40.0}}, 2.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Picture picture(30, 30);
        strokeOne(picture, c.points, c.pen);
        EXPECT_PRED_FORMAT2(samePictures, picture.image, Picture(30, 30).image);
    }
    // Points far off the picture (as far as the drawing calls let them lie)
    // are clipped: the line through the picture is drawn, and nothing hangs.
    Picture far(30, 30);
    strokeOne(far, {{-1.0e6, 10.5}, {1.0e6, 10.5}}, 1.0);
    EXPECT_EQ(far.alpha(15, 10), 255);
    EXPECT_EQ(far.alpha(15, 12), 0);
}

Bundle bundleOf(const std::vector<std::vector<QPointF>> &lines, const QColor &colour)
{
    Bundle b;
    for (const auto &p : lines) {
        b.lines.push_back(p);
        b.colours.push_back(colour);
        b.shapes.push_back(cyclic::shapeOf(p.data(), static_cast<int>(p.size())));
    }
    return b;
}

TEST(ProfileRaster, AnyDoubleIsTaken)
{
    // Segments reaching 1e12 or the ends of the range of double draw what a
    // segment on the same line draws that ends just off the picture; points
    // that are not finite leave out the segments they end, as a break of the
    // line. On their own and in tiles told the lines' reach, at one and two
    // device pixels per pixel.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double big = 1.0e308;
    using Lines = std::vector<std::vector<QPointF>>;
    struct Case
    {
        const char *what;
        Lines given, expected;
    } cases[] = {
        {"level", {{{-1.0e12, 10.5}, {1.0e12, 10.5}}}, {{{-50.0, 10.5}, {80.0, 10.5}}}},
        {"steep", {{{-1.0e12, -2.0e12}, {1.0e12, 2.0e12}}}, {{{-30.0, -60.0}, {40.0, 80.0}}}},
        {"flat", {{{-2.0e12, -1.0e12}, {2.0e12, 1.0e12}}}, {{{-60.0, -30.0}, {80.0, 40.0}}}},
        {"across the range of double",
         {{{-big, -big}, {big, big}}},
         {{{-40.0, -40.0}, {70.0, 70.0}}}},
        {"one end far", {{{5.5, 5.5}, {1.0e12, 0.5e12}}}, {{{5.5, 5.5}, {81.5, 43.5}}}},
        {"far off the picture", {{{-1.0e12, -5.0e11}, {-1.0e12, 5.0e11}}}, {}},
        {"a point not a number",
         {{{-10.0, 5.5}, {40.0, 5.5}, {nan, nan}, {40.0, 20.5}, {-10.0, 20.5}}},
         {{{-10.0, 5.5}, {40.0, 5.5}}, {{40.0, 20.5}, {-10.0, 20.5}}}},
        {"one coordinate not a number",
         {{{-10.0, 5.5}, {40.0, 5.5}, {12.0, nan}, {40.0, 20.5}, {-10.0, 20.5}}},
         {{{-10.0, 5.5}, {40.0, 5.5}}, {{40.0, 20.5}, {-10.0, 20.5}}}},
        {"infinite points",
         {{{-inf, 5.5},
           {-10.0, 5.5},
           {40.0, 5.5},
           {inf, inf},
           {40.0, 20.5},
           {-10.0, 20.5},
           {-10.0, -inf}}},
         {{{-10.0, 5.5}, {40.0, 5.5}}, {{40.0, 20.5}, {-10.0, 20.5}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const double ratio : {1.0, 2.0}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio);
            const int size = static_cast<int>(30 * ratio);
            const Bundle given = bundleOf(c.given, Qt::black);
            const Bundle expected = bundleOf(c.expected, Qt::black);
            Picture want(size, size, ratio), alone(size, size, ratio), tiled(size, size, ratio);
            strokeWhole(want, expected, 2.0);
            strokeWhole(alone, given, 2.0);
            strokeTiled(tiled, given, 2.0, 16);
            int worst = 0, ink = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    ink += want.alpha(x, y);
                    worst = std::max({worst, std::abs(alone.alpha(x, y) - want.alpha(x, y)),
                                      std::abs(tiled.alpha(x, y) - want.alpha(x, y))});
                }
            }
            EXPECT_LE(worst, 2);
            EXPECT_EQ(ink > 0, !c.expected.empty());
        }
    }
}

TEST(ProfileRaster, CurvesMatchQPainterStrokesWithinTheirEdges)
{
    // Curves shaped as the profiles are (steep, bending, level; rising and
    // falling), drawn by QPainter (antialiased, flat caps, mitred joins) and
    // stroked here: the same ink within a tenth (coverage taken from the
    // distance to the line is the exact area across level and upright
    // lines; at a slant, column by column, within about a tenth either way),
    // and every pixel within a third of the range of QPainter's at that
    // pixel or one next to it.
    std::vector<std::vector<QPointF>> curves;
    for (int k = 0; k < 12; ++k) {
        std::vector<QPointF> curve;
        for (int j = 0; j <= 90; ++j) {
            const double x = 20.0 + j * 6.3;
            const double depth = 60.0 + 25.0 * k;
            curve.emplace_back(x, 40.0 + depth * std::exp(-j / (3.0 + k)) + 9.0 * k);
        }
        curves.push_back(std::move(curve));
    }
    const std::vector<QColor> colours(curves.size(), QColor(0, 0, 160));
    for (const double pen : {0.0, 1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "pen " << pen);
        Picture mine(620, 460);
        stroke(mine, curves, colours, pen);
        QImage theirs(620, 460, QImage::Format_ARGB32_Premultiplied);
        theirs.fill(Qt::transparent);
        {
            QPainter p(&theirs);
            p.setRenderHint(QPainter::Antialiasing, true);
            for (std::size_t i = 0; i < curves.size(); ++i) {
                p.setPen(Graphics::linePen(colours[i], pen));
                p.drawPolyline(curves[i].data(), static_cast<int>(curves[i].size()));
            }
        }
        double inkMine = 0.0, inkTheirs = 0.0;
        int worst = 0;
        for (int y = 1; y + 1 < 460; ++y) {
            for (int x = 1; x + 1 < 620; ++x) {
                const int a = mine.alpha(x, y);
                inkMine += a;
                inkTheirs += qAlpha(theirs.pixel(x, y));
                int nearest = 255;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        nearest
                            = std::min(nearest, std::abs(a - qAlpha(theirs.pixel(x + dx, y + dy))));
                    }
                }
                worst = std::max(worst, nearest);
            }
        }
        EXPECT_NEAR(inkMine / inkTheirs, 1.0, 0.1);
        EXPECT_LE(worst, 85);
    }
}

} // namespace
