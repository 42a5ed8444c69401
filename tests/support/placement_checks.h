#pragma once

// Checks of where floating windows land, from the frames on the screen.

#include <QPoint>
#include <QRect>
#include <vector>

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

// Checks where an option window or table landed: on the available area; it
// covers, in this order, no more of the main window's bars, the starts of
// other windows' title bars, text fields and other controls than the place
// that covers least of them (the places searched on a 4 pixel grid); then no
// more of input windows and other windows' contents. The windows of `above`
// stand above it (placed after it) and do not count.
void expectOffControls(const QWidget *w, const std::vector<const QWidget *> &above = {});
// The open floating windows that an arrangement after a change of the screen
// places after w (and stacks above it).
std::vector<const QWidget *> placedAfter(const QWidget *w);

// Checks where an input window beside the main window landed: on the area;
// where the area holds a readable main window beside it, frame beside frame
// and off the canvas; else at the preferred left edge
// max(min(main right, screen width − own width), 0).
void expectBesideMain(const QWidget *w);
