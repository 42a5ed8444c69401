// Curves drawn as merged strokes: every point of the curve stays within a
// fraction of a pixel of the lines drawn, straight runs become one line,
// corners and breaks are kept, points piled on one spot add nothing, and runs
// that rise less than the tolerance are drawn exactly level (or upright).

#include "plot/strokes.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

using zorva::Curve;
using zorva::XY;

// The lines that drawCurve draws for c, in pixels as given.
std::vector<DrawRecord> strokesOf(const Curve &c)
{
    QImage image(1024, 768, QImage::Format_RGB32);
    QPainter painter(&image);
    Graphics g(painter, image.width(), image.height());
    std::vector<DrawRecord> records;
    g.setRecorder(&records);
    g.setPenSize(2.0);
    zorva::drawCurve(g, c, [](const XY &p) { return QPointF(p.x, p.y); });
    return records;
}

double distanceToLine(const XY &p, const DrawRecord &r)
{
    const double dx = r.x2 - r.x1;
    const double dy = r.y2 - r.y1;
    const double length2 = dx * dx + dy * dy;
    double t = 0.0;
    if (length2 > 0.0) {
        t = std::clamp(((p.x - r.x1) * dx + (p.y - r.y1) * dy) / length2, 0.0, 1.0);
    }
    return std::hypot(p.x - (r.x1 + t * dx), p.y - (r.y1 + t * dy));
}

double distanceToStrokes(const XY &p, const std::vector<DrawRecord> &lines)
{
    double best = std::numeric_limits<double>::infinity();
    for (const DrawRecord &r : lines) {
        best = std::min(best, distanceToLine(p, r));
    }
    return best;
}

TEST(Strokes, EveryPointOfTheCurveLiesOnTheLinesDrawn)
{
    // Within the merge tolerance (1/4 pixel) plus the level drawing of flat
    // runs (1/8 pixel), for curves of every kind; never more lines than
    // segments, and far fewer where the curve is smooth.
    std::mt19937 random(17);
    std::uniform_real_distribution<float> step(-3.0f, 3.0f);
    struct Case
    {
        const char *what;
        Curve c;
        std::size_t most; // lines at most
    } table[] = {{"sine", {}, 150}, {"approach", {}, 60}, {"jump", {}, 60}, {"walk", {}, 999}};
    float walk = 400.0f;
    for (int i = 0; i < 1000; ++i) {
        const auto x = 10.0f + 0.9f * static_cast<float>(i);
        table[0].c.push_back({x, 400.0f + 300.0f * std::sin(static_cast<float>(i) / 80.0f)});
        table[1].c.push_back({x, 700.0f - 600.0f * std::exp(-static_cast<float>(i) / 50.0f)});
        // A titration jump: flat, upright, flat, with points piling up at
        // the foot of the jump.
        const float u = static_cast<float>(i) / 1000.0f;
        table[2].c.push_back(
            {10.0f + 900.0f * std::min(u, 0.5f) + 900.0f * std::max(u - 0.6f, 0.0f),
             u < 0.5f ? 600.0f : (u < 0.6f ? 600.0f - 4000.0f * (u - 0.5f) : 200.0f)});
        walk += step(random);
        table[3].c.push_back({x, walk});
    }
    for (const Case &c : table) {
        SCOPED_TRACE(c.what);
        const std::vector<DrawRecord> lines = strokesOf(c.c);
        ASSERT_FALSE(lines.empty());
        EXPECT_LE(lines.size(), c.most);
        double worst = 0.0;
        for (const XY &p : c.c) {
            worst = std::max(worst, distanceToStrokes(p, lines));
        }
        EXPECT_LE(worst, 0.375 + 1e-6);
        // One chain from the first point to the last.
        EXPECT_LE(std::hypot(lines.front().x1 - c.c.front().x, lines.front().y1 - c.c.front().y),
                  0.125 + 1e-6);
        EXPECT_LE(std::hypot(lines.back().x2 - c.c.back().x, lines.back().y2 - c.c.back().y),
                  0.375 + 1e-6);
    }
}

TEST(Strokes, StraightRunsMergeCornersAndBreaksStay)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Line
    {
        double x1, y1, x2, y2;
    };
    struct Case
    {
        const char *what;
        Curve c;
        std::vector<Line> lines;
    } table[] = {
        {"straight", {{10, 10}, {20, 15}, {30, 20}, {110, 60}}, {{10, 10, 110, 60}}},
        {"corner",
         {{10, 10}, {50, 10}, {90, 10}, {90, 50}, {90, 90}},
         {{10, 10, 90, 10}, {90, 10, 90, 90}}},
        {"one spot",
         {{10, 10}, {50, 30}, {50.01f, 30.02f}, {50.0f, 30.01f}, {90, 90}},
         {{10, 10, 50, 30}, {50, 30, 90, 90}}},
        {"level", {{10, 100.0f}, {300, 100.1f}, {600, 100.2f}}, {{10, 100.1, 600, 100.1}}},
        {"upright", {{200.0f, 10}, {200.1f, 300}, {200.2f, 600}}, {{200.1, 10, 200.1, 600}}},
        {"break",
         {{10, 10}, {50, 10}, {nan, nan}, {60, 10}, {90, 10}},
         {{10, 10, 50, 10}, {60, 10, 90, 10}}},
        {"back on itself", {{10, 10}, {90, 10}, {20, 10}}, {{10, 10, 90, 10}, {90, 10, 20, 10}}},
        {"single point", {{10, 10}}, {}},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.what);
        const std::vector<DrawRecord> lines = strokesOf(c.c);
        ASSERT_EQ(lines.size(), c.lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(lines[i].x1, c.lines[i].x1, 1e-4);
            EXPECT_NEAR(lines[i].y1, c.lines[i].y1, 1e-4);
            EXPECT_NEAR(lines[i].x2, c.lines[i].x2, 1e-4);
            EXPECT_NEAR(lines[i].y2, c.lines[i].y2, 1e-4);
        }
    }
}

} // namespace
