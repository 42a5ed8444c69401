// Where a painting puts its text: the lines measured without drawing, each
// holding the ink the same painting leaves on a picture.

#include "shell/drawn_text.h"
#include "shell/graphics.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The box of the ink `paint` leaves on a clear picture of `size` within
// `area` (all of it where null).
QRect inkOf(const std::function<void(QPainter &)> &paint, QSize size, QRect area = {})
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        paint(painter);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0 && (area.isNull() || area.contains(x, y))) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

// `outer` holds `inner` within a pixel (rounding of the advance) and is no
// more than a line's leading and a pixel taller or wider than it.
void expectHolds(const QRect &outer, const QRect &inner)
{
    EXPECT_TRUE(outer.adjusted(-1, -1, 1, 1).contains(inner))
        << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height()
        << " against ink " << inner.x() << "," << inner.y() << " " << inner.width() << "x"
        << inner.height();
    EXPECT_LE(outer.width(), inner.width() + 4);
    EXPECT_LE(outer.height(), inner.height() + 8);
}

} // namespace

// A caption typeset in pieces (a formula with its count lowered and its
// charge raised, a second character set a little lower) is one line; two
// captions on one row a field apart, and two rows, are separate lines.
TEST(DrawnTextTest, PiecesTypesetOnALineJoinCaptionsApartStayApart)
{
    const QSize size(300, 120);
    QImage like(size, QImage::Format_ARGB32_Premultiplied);
    const auto row = [](QPainter &p, double y) {
        Graphics g(p, 300, 120);
        g.setTextSize(13);
        g.drawString(QStringLiteral("Log K"), 15, y);
        g.drawString(QStringLiteral("a"), 15 + g.stringWidth(QStringLiteral("Log K")), y + 3);
        // SO4 2-: the count 4 lowered, the charge raised, each smaller.
        double x = 15 + g.stringWidth(QStringLiteral("Log Ka"));
        g.drawString(QStringLiteral("SO"), x, y);
        x += g.stringWidth(QStringLiteral("SO"));
        g.setTextSize(10);
        g.drawString(QStringLiteral("4"), x, y + 4);
        x += g.stringWidth(QStringLiteral("4"));
        g.drawString(QStringLiteral("2-"), x, y - 6);
        g.setTextSize(13);
        // A second caption beyond a field 80 pixels wide.
        g.drawString(QStringLiteral("f0"), 200, y);
    };
    const auto paint = [&row](QPainter &p) {
        row(p, 30);
        row(p, 80);
    };
    const std::vector<TextLine> lines = textLinesDrawn(paint, size, like);
    ASSERT_EQ(lines.size(), 4u);
    for (const TextLine &line : lines) {
        SCOPED_TRACE(line.text.toStdString());
        // The ink of the same painting around that line alone.
        expectHolds(line.box, inkOf(paint, size, line.box.adjusted(-3, -6, 3, 6)));
    }
    // The first caption reaches from its start past its charge, its pieces
    // in the order they are read.
    const auto first = std::find_if(lines.begin(), lines.end(), [](const TextLine &l) {
        return l.box.x() < 20 && l.box.y() < 50;
    });
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(first->text, QStringLiteral("Log KaSO42-"));
    EXPECT_GT(first->box.right(), 80);
    EXPECT_LT(first->box.right(), 200);
}

// Text moved by the painter's transform is where it lands; text the clip
// leaves out, and blank text, is not there.
TEST(DrawnTextTest, FollowsThePaintersTransformAndClip)
{
    const QSize size(200, 200);
    QImage like(size, QImage::Format_ARGB32_Premultiplied);
    const auto paint = [](QPainter &p) {
        Graphics g(p, 200, 200);
        g.setTextSize(14);
        p.save();
        p.setClipRect(QRect(0, 0, 200, 100));
        p.translate(10, 40);
        g.drawString(QStringLiteral("Kw"), 20, 30); // lands at (30, 70): inside the clip
        g.drawString(QStringLiteral("pH"), 20, 100); // lands below the clip
        g.drawString(QStringLiteral("   "), 60, 30);
        p.restore();
    };
    const std::vector<TextLine> lines = textLinesDrawn(paint, size, like);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, QStringLiteral("Kw"));
    expectHolds(lines[0].box, inkOf(paint, size));
    EXPECT_EQ(lines[0].box.x(), 30);
}
