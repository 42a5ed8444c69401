#pragma once

// The screen as the window layout rules see it (shell/core/window_layout.h):
// the available area, the main window's canvas and the plot on it, and the
// frames of the floating windows that are open.

#include "shell/core/window_layout.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

zorva::Box boxOf(const QRect &r);
QRect rectOf(const zorva::Box &b);

// Where the main window's canvas lies inside its frame (borders, title bar,
// menu bar); zero without a main window.
zorva::Inset canvasInset();

// Border units of the plot's margins left and right of its frame, counted
// wide enough for a legend right of the frame.
int legendMargin();

// The available area of the main screen, the main window's canvas and the
// plot drawn on it, and the frames of the open floating windows other than
// `self`: input windows, tables and the main window's title and menu bars
// among the ones never to cover, the others
// (option, help and intro windows) among the ones to keep apart from.
zorva::Surroundings surroundingsOf(const QWidget *self);

// Top left corner for the frame of `self`, `frame` in size, whose designed
// top left corner is `designed`: that place where it is free, else the
// nearest free space (zorva::inFreeSpace).
QPoint freeSpot(const QWidget *self, QSize frame, QPoint designed);

// The width a window needs for its title `title` to show whole in the title
// bar, beside the window manager's buttons, pixels.
int widthForTitle(const QString &title);
