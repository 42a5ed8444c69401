#pragma once

// Checks of where floating windows land, from the frames on the screen.

#include "shell/core/window_arrangement.h"

#include <QPoint>
#include <QRect>
#include <string>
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

// What a window at b, standing above every window of `around`, covers, in
// the order it matters: the main window's bars; the starts of other windows'
// title bars; other windows left with less than a twentieth of their frame
// in view, and windows it stands on exactly (corner on corner); the middles
// of their title bars where the window manager centres titles; text fields
// with the labels that name them; Close and Apply buttons; other controls.
// Counted on the boxes `around` holds, the windows' view with QRegion.
struct PlaceCounts
{
    int bars = 0;
    int grabs = 0;
    int hidden = 0;
    int stacked = 0;
    int middles = 0;
    int fields = 0;
    int keys = 0;
    int controls = 0;
    auto operator<=>(const PlaceCounts &) const = default;
};
PlaceCounts placeCounts(const zorva::Surroundings &around, const zorva::Box &b);
std::string placeCountsText(const PlaceCounts &c);

// Checks where an option window or table landed: on the available area; its
// placeCounts no more than those of the place that has the least (the places
// searched on a 4 pixel grid); then it covers no more of input windows and
// other windows' contents.
// The windows of `above` stand above it (placed after it) and do not count.
void expectOffControls(const QWidget *w, const std::vector<const QWidget *> &above = {});
// Checks that w covers no more than the place that covers least by
// placeCounts alone (the places searched on a 4 pixel grid), the windows of
// `above` left out: none hidden whole, every title's start free and the
// fewest fields and labels covered where the screen has room for that.
void expectFewestCovered(const QWidget *w, const std::vector<const QWidget *> &above = {});
// The open floating windows that an arrangement after a change of the screen
// places after w (and stacks above it).
std::vector<const QWidget *> placedAfter(const QWidget *w);

// Checks where an input window beside the main window landed: on the area;
// where the area holds a readable main window beside it, frame beside frame
// and off the canvas; else at the preferred left edge
// max(min(main right, screen width − own width), 0).
void expectBesideMain(const QWidget *w);
