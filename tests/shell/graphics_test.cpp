// Tests of the Graphics drawing words: non-finite coordinates left out, and the tracked lines.

#include "shell/graphics.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <cstddef>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

// A point that is not a number has no place on the surface: the primitive is
// left out, and nothing appears at a clamped corner.
TEST(GraphicsTest, PrimitivesWithNonFiniteCoordinatesAreLeftOut)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Graphics g(painter, image.width(), image.height());
    std::vector<DrawRecord> records;
    g.setRecorder(&records);
    g.setForeColor(QColor(1, 1, 1));
    g.setPenSize(3);
    g.drawLine(50, 50, 150, -inf);
    g.drawLine(nan, 10, 100, 10);
    g.fillRect(0, 0, inf, 20);
    g.drawRect(10, nan, 20, 20);
    g.fillOval(-inf, 0, 10, 10);
    g.drawString(QStringLiteral("pH"), 10, nan);
    EXPECT_TRUE(records.empty());
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
        }
    }

    // Finite primitives are drawn and recorded as before.
    QPainter again(&image);
    Graphics h(again, image.width(), image.height());
    h.setRecorder(&records);
    h.drawLine(10, 50, 190, 50);
    EXPECT_EQ(records.size(), 1u);
}

// A polyline is recorded line by line; a point that is not a number drops the
// two lines that meet at it and the rest is drawn as separate runs.
TEST(GraphicsTest, PolylineRecordsItsLinesAndLeavesOutNonFinitePoints)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        std::vector<QPointF> points;
        std::vector<QLineF> lines; // recorded, in order
        std::vector<QPoint> blank; // pixels a wrong join or a clamped point would ink
    } table[] = {
        {"one point", {{10, 10}}, {}, {{10, 10}}},
        {"joined",
         {{10, 20}, {60, 20}, {110, 80}},
         {{10, 20, 60, 20}, {60, 20, 110, 80}},
         {{150, 50}}},
        {"gap",
         {{10, 20}, {60, 20}, {nan, 50}, {110, 80}, {190, 80}},
         {{10, 20, 60, 20}, {110, 80, 190, 80}},
         {{85, 50}, {30, 35}, {5, 20}}},
        {"ends",
         {{inf, 20}, {60, 20}, {110, 20}, {150, -inf}},
         {{60, 20, 110, 20}},
         {{150, 20}, {110, 5}}},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        Graphics g(painter, image.width(), image.height());
        std::vector<DrawRecord> records;
        g.setRecorder(&records);
        g.setForeColor(QColor(1, 1, 1));
        g.setPenSize(3);
        g.drawPolyline(c.points.data(), static_cast<int>(c.points.size()));
        painter.end();
        ASSERT_EQ(records.size(), c.lines.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            const DrawRecord &r = records[i];
            EXPECT_EQ(r.kind, DrawRecord::Line);
            EXPECT_EQ(QLineF(r.x1, r.y1, r.x2, r.y2), c.lines[i]);
            EXPECT_EQ(r.penSize, 3.0);
            // Drawn: the middle of each recorded line is inked.
            const QPointF mid = c.lines[i].center();
            EXPECT_LT(qRed(image.pixel(mid.toPoint())), 128);
        }
        for (const QPoint &p : c.blank) {
            EXPECT_EQ(image.pixel(p), qRgb(255, 255, 255)) << p.x() << ", " << p.y();
        }
    }
}

TEST(GraphicsTest, TrackedLinesTakeAnyDouble)
{
    // Lines spanning the whole range of double mark the cells they cross
    // inside the area (their direction kept: a slope of 1/2 stays 1/2), and
    // boxes or areas that are not finite mark and cross nothing.
    const double big = 1.0e308;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    QImage image(600, 400, QImage::Format_RGB32);
    QPainter p(&image);
    Graphics g(p, 600, 400);
    g.trackLines(QRectF(50, 40, 400, 300));
    g.drawLine(-big, 100, big, 100); // level, at y 100
    g.drawLine(250, -big, 250, big); // upright, at x 250
    g.drawLine(-big, -big / 2, big, big / 2); // through (0, 0) at a slope of 1/2
    const struct
    {
        QRectF box;
        bool crossed;
    } cases[] = {
        {QRectF(60, 95, 20, 10), true}, // the level line, left
        {QRectF(420, 95, 20, 10), true}, // and right
        {QRectF(245, 300, 10, 20), true}, // the upright one, low
        {QRectF(395, 190, 10, 20), true}, // the slope at x 400, y 200
        {QRectF(60, 150, 100, 100), false}, // between them
        {QRectF(300, 250, 100, 50), false}, // under the slope, right of the upright line
        {QRectF(nan, 100, 20, 20), false},  {QRectF(60, 95, inf, 10), false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(g.linesCross(c.box), c.crossed)
            << c.box.x() << ", " << c.box.y() << " " << c.box.width() << " x " << c.box.height();
    }
    for (const QRectF &area :
         {QRectF(nan, 40, 400, 300), QRectF(50, 40, inf, 300), QRectF(50, 40, 0.0, 300)}) {
        g.trackLines(area);
        g.drawLine(-big, 100, big, 100);
        EXPECT_FALSE(g.linesCross(QRectF(0, 0, 600, 400)));
    }
}

TEST(GraphicsTest, TrackedLinesTellWhichBoxesTheyCross)
{
    // A 400 x 300 area at (50, 40): lines drawn while tracking mark where
    // they run, also the part inside of a line that starts a million pixels
    // away; boxes they miss stay free, and nothing drawn before or after
    // tracking counts.
    QImage image(600, 400, QImage::Format_RGB32);
    QPainter p(&image);
    Graphics g(p, 600, 400);
    g.drawLine(60, 50, 440, 330); // before tracking
    g.trackLines(QRectF(50, 40, 400, 300));
    g.drawLine(-1.0e6, 100, 1.0e6, 100); // across the whole area at y 100
    const QPointF diagonal[] = {QPointF(300, 200), QPointF(440, 330)};
    g.drawPolyline(diagonal, 2);
    g.stopTracking();
    g.drawLine(60, 300, 200, 300); // after
    const struct
    {
        QRectF box;
        bool crossed;
    } cases[] = {
        {QRectF(60, 90, 30, 20), true}, // on the long line
        {QRectF(400, 95, 40, 10), true}, // its right part
        {QRectF(360, 250, 20, 20), true}, // on the diagonal
        {QRectF(60, 150, 100, 100), false}, // under the long line, left of the diagonal
        {QRectF(60, 280, 150, 40), false}, // where only the later line runs
        {QRectF(100, 45, 80, 30), false}, // above the long line, off the earlier one
        {QRectF(500, 100, 50, 50), false}, // outside the area
    };
    for (const auto &c : cases) {
        EXPECT_EQ(g.linesCross(c.box), c.crossed)
            << c.box.x() << ", " << c.box.y() << " " << c.box.width() << " x " << c.box.height();
    }
}
