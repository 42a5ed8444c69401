// The concentration key of the stacked plots, placed where no curve runs.

#include "plot/key.h"

#include "plot/core/frame.h"
#include "shell/shared_state.h"

#include <algorithm>
#include <cmath>

namespace zorva {

namespace {

// The stroke before each text: two blanks long, a blank before the text.
double swatchWidth(const Graphics &g)
{
    return g.stringWidth(QStringLiteral("  "));
}

double gapWidth(const Graphics &g)
{
    return g.stringWidth(QStringLiteral(" "));
}

// Relative luminance by the sRGB formula: each channel is made linear before weighting, so black
// gives 0 and white 1.
double luminance(const QColor &c)
{
    const auto channel
        = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

} // namespace

// Measured with g's current text size, so the same size must be set when the key is placed and
// when it is drawn.
QSizeF keySize(const Graphics &g, const Key &key)
{
    double widest = 0.0;
    for (std::size_t i = 0; i < key.count; ++i) {
        widest = std::max(widest, g.stringWidth(key.rows[i].text));
    }
    return {swatchWidth(g) + gapWidth(g) + widest, g.textHeight() * static_cast<double>(key.count)};
}

QColor readableOn(const QColor &colour)
{
    // Contrast against white: 1.05 / (L + 0.05) >= 4.5.
    QColor c = colour.toRgb();
    // The contrast is reached once the luminance is at most about 0.183. Each step keeps 0.9 of
    // every channel, which holds the hue: pure yellow needs 7 steps (0.9^7 = 0.48) and white 8, so
    // the limit of 20 only bounds the loop.
    for (int step = 0; step < 20 && 1.05 / (luminance(c) + 0.05) < 4.5; ++step) {
        c = QColor::fromRgbF(c.redF() * 0.9f, c.greenF() * 0.9f, c.blueF() * 0.9f);
    }
    return c;
}

// Call it after the curves are drawn with tracking on, since the corners are tested against the
// lines g has recorded by then.
QRectF freeKeyBox(SharedState &m, const Graphics &g, const Key &key, KeyCorner first)
{
    const QSizeF size = keySize(g, key);
    // Clear of the ticks inside the frame by a blank.
    const double pad = static_cast<double>(tickLength(m.pf)) + gapWidth(g);
    const double left = m.xw(0) + pad;
    const double right = m.xw(1) - pad - size.width();
    const double top = m.yh(0) + pad;
    const double bottom = m.yh(1) - pad - size.height();
    // The key with its padding is larger than the frame; the caller gets the same empty box as
    // when every corner is crossed.
    if (right < left || bottom < top) {
        return {};
    }
    const std::array<QPointF, 4> lowFirst {QPointF(right, bottom), QPointF(right, top),
                                           QPointF(left, top), QPointF(left, bottom)};
    const std::array<QPointF, 4> highFirst {QPointF(right, top), QPointF(right, bottom),
                                            QPointF(left, bottom), QPointF(left, top)};
    for (const QPointF &corner : first == KeyCorner::BottomRight ? lowFirst : highFirst) {
        const QRectF box(corner, size);
        if (!g.linesCross(box)) {
            return box;
        }
    }
    return {};
}

void drawKey(Graphics &g, const Key &key, double x, double y)
{
    const QColor ink = g.foreColor();
    const double pen = g.penSize();
    const double th = g.textHeight();
    const double swatch = swatchWidth(g);
    // The stroke grows with the text above a height of 12 pixels: 24 gives a pen of 4.
    g.setPenSize(std::max(2.0, th / 6.0));
    for (std::size_t i = 0; i < key.count; ++i) {
        const KeyRow &row = key.rows[i];
        const double top = y + th * static_cast<double>(i);
        const double middle = top + th * 0.5;
        g.setForeColor(row.colour);
        g.drawLine(x, middle, x + swatch, middle);
        g.setForeColor(readableOn(row.colour));
        // The text is placed by its baseline, hence the ascent below the row's top.
        g.drawString(row.text, x + swatch + gapWidth(g), top + g.textAscent());
    }
    g.setPenSize(pen);
    g.setForeColor(ink);
}

} // namespace zorva
