#pragma once

// The concentration key of the stacked plots: one row per series, a short
// stroke in the series' colour and beside it the series' concentration in a
// darker shade of that colour (at least 4.5:1 against white, so the pale
// palette colours read). The key goes into a corner of the frame where no
// curve runs: the plot routine lets the graphics track its lines
// (Graphics::trackLines over the frame) while it draws the curves.

#include "shell/graphics.h"

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <cstddef>

class SharedState;

namespace zorva {

struct KeyRow
{
    QString text;
    QColor colour;
};

// At most 20 rows, in order from the top.
struct Key
{
    std::array<KeyRow, 20> rows;
    std::size_t count = 0;

    void add(const QString &text, const QColor &colour)
    {
        if (count < rows.size()) {
            rows[count++] = {text, colour};
        }
    }
};

// Where a key corner sits first: the first choice at the right edge of the
// frame, low (the column rising from the bottom) or high.
enum class KeyCorner { BottomRight, TopRight };

// The size of key in g's current text size, pixels.
QSizeF keySize(const Graphics &g, const Key &key);

// The darkest needed shade of colour that stands at least 4.5:1 against
// white: colour itself when it already does.
QColor readableOn(const QColor &colour);

// The box of the first corner of the frame, `first` tried first, then the
// other right one, then the left ones, where key lies on no line g tracked;
// an empty box when every corner has a line.
QRectF freeKeyBox(SharedState &m, const Graphics &g, const Key &key, KeyCorner first);

// Draws key with its top-left corner at (x, y) in g's current text size.
void drawKey(Graphics &g, const Key &key, double x, double y);

} // namespace zorva
