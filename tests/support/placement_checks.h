#pragma once

// Checks of where floating windows land, from the frames on the screen.

#include <QPoint>
#include <QRect>

class QWidget;

// The second monitors the two-monitor tests put the main window on, beside a
// 1920 × 1080 primary at the origin: one right of it, one left of it (at
// negative x).
struct SecondMonitor
{
    const char *what;
    QRect area;
};
inline const SecondMonitor secondMonitors[] = {
    {"right of the primary", {1920, 0, 1920, 1080}},
    {"left of the primary", {-1366, 0, 1366, 768}},
};

// Checks where a window that opens in free space landed, given its preferred
// top left frame corner: on the available area, over no input window and not
// over the plot title; at the preferred place where that was free (on the
// area, off the canvas and every other window).
void expectInFreeSpace(const QWidget *w, QPoint preferred);

// Checks where an option window or table landed: on the available area; where
// some place of its size on the area covers no control (no input window or
// table, not the main window's title and menu bars, not the contents of any
// other window), it covers none; else it covers them no more than the place
// that covers least (how many, and how much of each; the places searched on
// a 4 pixel grid).
void expectOffControls(const QWidget *w);

// Checks where an input window beside the main window landed: on the area;
// where the area holds a readable main window beside it, frame beside frame
// and off the canvas; else at the preferred left edge
// max(min(main right, screen width − own width), 0).
void expectBesideMain(const QWidget *w);
