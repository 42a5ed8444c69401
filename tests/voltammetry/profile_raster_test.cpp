// The thin-line strokes of the C(x) view's kept picture: coverage against the
// exact area a straight stroke covers, the ends and joins, the order of lines
// drawn behind each other, tiles and scaled surfaces, what is refused, and
// agreement with QPainter's antialiased strokes on curves like the profiles.

#include "shell/graphics.h"
#include "voltammetry/kept_threads.h"
#include "voltammetry/profile_raster.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <new>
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

TEST(ProfileRaster, TilesDrawTheSamePixelsAsOnePassAndNothingOutsideThem)
{
    // A profile-like curve: steep at the left, level at the right, with a
    // bump, crossing many tiles.
    std::vector<QPointF> curve;
    for (int j = 0; j <= 60; ++j) {
        const double x = 3.0 + j * 4.0;
        curve.emplace_back(x, 150.0 - 130.0 * std::exp(-j / 6.0) + 8.0 * std::sin(j / 3.0));
    }
    const int n = static_cast<int>(curve.size());
    const cyclic::StrokeShape shape = cyclic::shapeOf(curve.data(), n);
    EXPECT_TRUE(shape.rightward);

    Picture whole(250, 170);
    {
        StrokeScratch scratch;
        for (int left = 0; left < 250; left += cyclic::kStripColumns) {
            for (int copy = 0; copy < 3; ++copy) {
                cyclic::strokeBehind(whole.surface(), {left, left + cyclic::kStripColumns, 0, 170},
                                     curve.data(), n, shape, Qt::darkBlue, 2.0, scratch);
            }
        }
    }
    // In tiles of 7 rows, each drawn in memory of its own that keeps its
    // opaque pixels, as the kept picture is drawn, under three copies of the
    // curve (the later ones find the first one's pixels opaque), each tile
    // told the segments and rows the curve reaches in its strip. The curve
    // ends at x = 243: the last strip, from 256, is out of its reach.
    constexpr int kStrips = 9;
    std::vector<cyclic::StripReach> reaches(kStrips);
    cyclic::stripReaches(curve.data(), n, shape, 1.0, 2.0, cyclic::kStripColumns, kStrips,
                         reaches.data());
    EXPECT_EQ(reaches[0].from, 0);
    EXPECT_EQ(reaches[7].to, n - 2);
    EXPECT_LT(reaches[8].to, reaches[8].from);
    Picture tiled(250, 170);
    {
        StrokeScratch scratch;
        std::vector<std::uint32_t> memory(static_cast<std::size_t>(cyclic::kStripColumns) * 7);
        std::vector<std::uint32_t> opaque(7);
        const PixelSurface surface = tiled.surface();
        for (int top = 0; top < 170; top += 7) {
            for (int left = 0; left < 250; left += cyclic::kStripColumns) {
                std::fill(memory.begin(), memory.end(), 0U);
                std::fill(opaque.begin(), opaque.end(), 0U);
                PixelSurface part = surface;
                part.bits = memory.data();
                part.stride = cyclic::kStripColumns;
                part.left = left;
                part.top = top;
                part.opaque = opaque.data();
                const Tile tile {left, std::min(left + cyclic::kStripColumns, 250), top,
                                 std::min(top + 7, 170)};
                const cyclic::StripReach &reach
                    = reaches[static_cast<std::size_t>(left / cyclic::kStripColumns)];
                if (reach.to < reach.from || reach.bottom < top || reach.top >= top + 7) {
                    continue; // nothing of the curve reaches this tile
                }
                for (int copy = 0; copy < 3; ++copy) {
                    cyclic::strokeBehind(part, tile, curve.data(), n, shape, Qt::darkBlue, 2.0,
                                         scratch, &reach);
                }
                for (int r = tile.top; r < tile.bottom; ++r) {
                    std::copy_n(memory.data() + (r - top) * cyclic::kStripColumns,
                                tile.right - tile.left,
                                surface.bits + r * surface.stride + tile.left);
                }
            }
        }
    }
    EXPECT_EQ(tiled.image, whole.image);

    // One tile alone writes only its own pixels.
    Picture one(250, 170);
    StrokeScratch scratch;
    for (int copy = 0; copy < 3; ++copy) {
        cyclic::strokeBehind(one.surface(), {32, 64, 95, 150}, curve.data(), n, shape, Qt::darkBlue,
                             2.0, scratch);
    }
    int inside = 0;
    for (int y = 0; y < 170; ++y) {
        for (int x = 0; x < 250; ++x) {
            const bool in = x >= 32 && x < 64 && y >= 95 && y < 150;
            if (!in) {
                ASSERT_EQ(one.alpha(x, y), 0) << x << "," << y;
            } else {
                inside += one.alpha(x, y) > 0 ? 1 : 0;
                EXPECT_EQ(one.image.pixel(x, y), whole.image.pixel(x, y)) << x << "," << y;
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
        EXPECT_EQ(picture.image, Picture(30, 30).image);
    }
    // Points far off the picture (as far as the drawing calls let them lie)
    // are clipped: the line through the picture is drawn, and nothing hangs.
    Picture far(30, 30);
    strokeOne(far, {{-1.0e6, 10.5}, {1.0e6, 10.5}}, 1.0);
    EXPECT_EQ(far.alpha(15, 10), 255);
    EXPECT_EQ(far.alpha(15, 12), 0);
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

TEST(KeptThreads, EveryItemOnceAndWhatAThreadThrowsReachesTheCaller)
{
    // Each item once, each on a thread numbered within keptThreads(), the
    // thread's own slot never used by two items at once; again and again on
    // the same kept threads.
    const int threads = cyclic::keptThreads();
    ASSERT_GE(threads, 1);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::atomic<int>> done(997);
        std::vector<std::atomic<int>> busy(static_cast<std::size_t>(threads));
        std::atomic<bool> shared {false};
        cyclic::forEachOnThreads(997, [&](int i, int thread) {
            ASSERT_GE(thread, 0);
            ASSERT_LT(thread, threads);
            if (busy[static_cast<std::size_t>(thread)]++ != 0) {
                shared = true;
            }
            ++done[static_cast<std::size_t>(i)];
            --busy[static_cast<std::size_t>(thread)];
        });
        ASSERT_FALSE(shared);
        ASSERT_TRUE(std::all_of(done.begin(), done.end(), [](const auto &d) { return d == 1; }));
    }
    // Memory running out on a drawing thread is thrown on the calling one,
    // where the view's drawing catches it; the threads serve the next job.
    EXPECT_THROW(cyclic::forEachOnThreads(64,
                                          [](int i, int) {
                                              if (i == 40) {
                                                  throw std::bad_alloc();
                                              }
                                          }),
                 std::bad_alloc);
    std::atomic<int> after {0};
    cyclic::forEachOnThreads(64, [&](int, int) { ++after; });
    EXPECT_EQ(after, 64);
}

} // namespace
