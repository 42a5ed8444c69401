#pragma once

// The warning a label shows, read as a user reads it: in full (the label's
// tool tip holds the whole text where the label cuts it short), or "" while
// the label is hidden; and what else a user sees inside the label's box.

#include "shell/input_window.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cmath>

inline QString shownWarning(const QLabel *label)
{
    return InputWindow::shown(label) ? label->toolTip() : QString();
}

// Ink of anything but the warning inside its label's box grown by `margin`
// pixels, window pixels: the window as it shows is drawn once with the label
// hidden, and every pixel of the grown box (within the window) that is not
// the window's background colour is another caption's, line's or control's
// ink. Returns the bounding box of that ink, empty when the box holds none.
inline QRect inkAroundWarning(QWidget *window, QLabel *label, int margin = 2)
{
    const QRect box = QRect(label->mapTo(window, QPoint(0, 0)), label->size())
                          .adjusted(-margin, -margin, margin, margin)
                          .intersected(window->rect());
    const bool shown = label->isVisible();
    label->setVisible(false);
    const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    label->setVisible(shown);
    const QRgb background = window->palette().color(QPalette::Window).rgb();
    const double ratio = drawn.devicePixelRatio();
    const int left = static_cast<int>(std::floor(box.left() * ratio));
    const int top = static_cast<int>(std::floor(box.top() * ratio));
    const int right
        = std::min(drawn.width(), static_cast<int>(std::ceil((box.right() + 1) * ratio)));
    const int bottom
        = std::min(drawn.height(), static_cast<int>(std::ceil((box.bottom() + 1) * ratio)));
    QRect ink;
    for (int y = std::max(0, top); y < bottom; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(drawn.constScanLine(y));
        for (int x = std::max(0, left); x < right; ++x) {
            if ((row[x] & 0xffffffU) != (background & 0xffffffU)) {
                const QRect at(static_cast<int>(x / ratio), static_cast<int>(y / ratio), 1, 1);
                ink = ink.isNull() ? at : ink.united(at);
            }
        }
    }
    return ink;
}
