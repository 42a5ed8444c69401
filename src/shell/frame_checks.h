#pragma once

// The frames of the floating windows: the size of a window's frame on the
// screen (title bar and borders included, measured or, before the window
// manager has decorated it, estimated from the main window's), the frames of
// the windows open around a window, and the free place for a new frame.
// FormWindow::placeFrame puts a frame and checks once, when the window
// manager has decorated it, that it landed there (frame_checks.cpp).

#include "shell/window_places.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

class QWidget;

// What the window manager adds around the main window's content (title bar
// and borders), in pixels; zero where there is no frame or no main window.
// A floating window gets the same decoration.
QSize mainWindowDecoration();
// The size of w's frame on the screen. A window that the window manager has
// not decorated yet (not shown, or shown a moment ago) has no frame to
// measure: its content plus the main window's decoration stands for it.
QSize frameSizeOf(const QWidget *w);
// The rule of frameSizeOf on given sizes: the measured frame once the window
// is shown and decorated (frame larger than content), else content plus
// the main window's decoration.
QSize frameSizeFrom(QSize content, QSize measuredFrame, bool shown, QSize mainDecoration);

// The frames of the floating windows open around `self` (left out, as is
// the main window, and every window of `leftOut`): input windows and tables
// among the ones never to cover, option and help windows among the ones to
// keep apart from, the intro window among the passing ones (kept apart from
// after those). A form window still opening (placed,
// about to be shown) counts.
WindowsAround openWindowsAround(const QWidget *self,
                                const std::vector<const QWidget *> &leftOut = {});
// Where the frame of `self`, `frame` in size, whose preferred top left corner
// is `preferred`, stands: that place where it is free, else the nearest free
// space on the main window's screen (zorva::inFreeSpace); during an
// arrangement the windows still to place are not counted. The first call for
// a window is its opening place, which fixes its rank in openedBefore().
QPoint freeSpot(const QWidget *self, QSize frame, QPoint preferred);
// Whether a was first placed by placeBy() or freeSpot() before b (it opened
// before b); a window never placed so comes after every placed one.
bool openedBefore(const QWidget *a, const QWidget *b);
// Places w by `rule` now and keeps the rule, the one that places w when it
// opens: after a change of the screen the arrangement places w by it again.
// The first call for a window fixes its rank in openedBefore().
void placeBy(QWidget *w, std::function<void()> rule);
// The floating windows `windows` placed again as they opened: each by the
// rule that placed it then (placeBy; one without a rule is kept on the main
// window's screen), in the order they opened, each among the ones placed
// before it (the ones still to place are no obstacle). The main window has
// taken its place on the screen before.
void arrangeFloatingWindows(std::vector<QWidget *> windows);
