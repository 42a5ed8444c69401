#include "shell/graphics.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <limits>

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
