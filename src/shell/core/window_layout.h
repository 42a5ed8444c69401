#pragma once

// Where the windows stand on the screen, computed on plain rectangles in
// screen pixels. Every window rectangle here is a frame (title bar and borders
// included), so that windows meet edge to edge under a window manager.
//
// - The main window keeps its opening size (a 1024 × 768 canvas) where the screen's available
//   area holds it, else it takes the largest size that fits.
// - An input window stands beside the main window. Where the two would
//   overlap and the area holds both, the main window moves left (and, if it
//   must, becomes narrower, never below a readable canvas) so that they stand
//   frame beside frame; where the area is too narrow, the input window keeps
//   its preferred left edge and takes the height that hides least of the plot.
// - Option windows and tables open in free space: clear of the input windows'
//   controls and of the plot title, off the plot where there is room, apart
//   from each other, near their preferred place (window_arrangement.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zorva {

struct Box
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; } // first column past the box
    int bottom() const { return top + height; } // first row past the box
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const Box &, const Box &) = default;
};

// What lies between a frame and the content it holds, in pixels (for the
// main window's canvas: the borders, the title bar and the menu bar).
struct Inset
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Square pixels of a box, 0 for an empty one.
std::int64_t areaOf(const Box &b);
// Share of `part` that `window` hides, 0..1 (0 for an empty part).
double hiddenShare(const Box &window, const Box &part);

// Area shared by two boxes, in square pixels (0 when they only touch).
std::int64_t overlapArea(const Box &a, const Box &b);
bool overlaps(const Box &a, const Box &b);
// Whether inner lies wholly within outer.
bool contains(const Box &outer, const Box &inner);

// The box moved (not resized) the least distance that puts it inside area;
// a box larger than the area keeps its top left corner in it.
Box movedInside(Box box, const Box &area);

// Index of the screen (whole screen rectangles on the desktop) that holds the
// point (x, y), else of the screen nearest to it; 0 for no screens. A window
// belongs to the screen holding its frame's centre.
std::size_t screenIndexAt(const std::vector<Box> &screens, int x, int y);

// The main window's frame: as it stands where the area holds it; otherwise
// the largest size that fits (neither side larger than it was) moved into the
// area. An empty area (a screen that reports no room) leaves it as it is.
Box fitFrame(const Box &frame, const Box &area);

// The part of `area` in which every window's frame lies within the area's
// device pixels, on a screen whose top left corner is (originX, originY) and
// whose scale is `ratio` device pixels to a desktop pixel. Qt reports every
// place and length in desktop pixels, each rounded from device pixels on its
// own: a window's content at x stands at device originX + round((x -
// originX) * ratio) and is round(width * ratio) wide, and the window
// manager's decoration, whole device pixels, is reported rounded as
// `decoration`. So at a fractional scale a frame that lies within an area in
// desktop pixels may start or end a device pixel or two outside it; the part
// returned loses those pixels at each side where it must (none at a whole
// scale), and is empty where nothing is left.
Box wholeInDevicePixels(const Box &area, int originX, int originY, double ratio,
                        const Inset &decoration);

// Whether two window sizes, in logical pixels, are the same up to the
// rounding of a scale factor of devicePixelRatio: a size set in logical
// pixels comes back from the window system through device pixels, and at a
// ratio of 1.5 a width of 527 may come back as 528. One pixel at a whole
// ratio of 1 or 2 is a real difference (tolerance 0); at a fractional ratio
// the tolerance is one logical pixel.
bool sameWindowSize(int width, int height, int otherWidth, int otherHeight,
                    double devicePixelRatio);

// Whether a window size of width x height desktop pixels at a scale of
// `ratio` and one of otherWidth x otherHeight at `otherRatio` can be the same
// size in device pixels: the window system tells of a window's size in
// device pixels, and Qt reports it in desktop pixels of the scale then,
// rounded by its size or by its corners, so a side may be up to a desktop
// pixel off at each of the two scales. False for a ratio that is not a
// positive number.
bool sameDeviceSize(int width, int height, double ratio, int otherWidth, int otherHeight,
                    double otherRatio);

// The content of a frame: the frame less its inset.
Box contentOf(const Box &frame, const Inset &inset);

// The parts of a plot on the canvas that a window must not hide, on the
// screen, from the plot frame's margins (in border units of `bord` pixels:
// 2 at the left, ibord − 2 at the right, 1.25 at the top, ybord − 1.25 at the
// bottom): the title band above the frame (the title is set right-aligned
// with the frame), the legend beside the frame's upper half on the right, the
// x axis labels and title below the frame, the y axis left of it, and the
// right margin (a secondary axis or the legend's lower rows).
struct PlotParts
{
    Box frame;
    Box title;
    Box legend;
    Box xAxis;
    Box leftAxis;
    Box rightMargin;
};
PlotParts plotParts(const Box &canvas, int bord, int ibord, double ybord);

// Narrowest canvas that the main window gives up to an input window, pixels:
// below it the plot's text no longer reads beside its curves.
inline constexpr int kReadableCanvasWidth = 520;

// Whether an area `areaWidth` pixels wide holds a main window of a readable
// canvas (canvasInset around it) and a window `ownWidth` wide side by side.
bool holdsBoth(int areaWidth, const Inset &canvasInset, int ownWidth);

// How much of the plot a window over it hides: nothing when it is clear of
// the canvas; the title band, the legend and a whole axis count heavily, a
// part of an axis less, the frame's inside least.
double plotCost(const Box &window, const Box &canvas, const PlotParts &parts);

struct MainAndInput
{
    Box main; // the main window's frame, moved or narrowed where needed
    Box input; // the input window's frame
};

// An input window of frame size ownWidth × ownHeight opening beside the main
// window `main` (frame) whose canvas lies `canvasInset` inside it, on the
// screen whose available area is `area` and whose right edge is screenRight.
// Its preferred place: left = min(main right, screenRight − ownWidth) (not left of the
// area), top = main top. That stands wherever it leaves the canvas clear. Otherwise,
// where the area holds a readable main window and the input window side by
// side, the main window moves left and, if it must, becomes narrower, so
// that the two stand frame beside frame. Otherwise the main window moves to
// the area's left edge, the input window keeps the preferred left edge and
// takes, between the main window's menu bar and its bottom, the top that
// hides least of the plot (title, legend, axes) for a plot with right margin
// ibord.
MainAndInput besideMain(const Box &main, const Inset &canvasInset, int ownWidth, int ownHeight,
                        const Box &area, int screenRight, int ibord);

// The content height of a fixed-size window whose form is formHeight pixels
// tall, on a screen that leaves `room` pixels for its content (the available
// area's height less the window's title bar and borders): the form where it
// fits; else the room, in which the form scrolls above a strip of
// stripHeight pixels at its bottom that always shows; never less than that
// strip and `shortestView` pixels of the form above it.
int fittedHeight(int formHeight, int room, int stripHeight, int shortestView);

// Where the strip at the bottom of a form begins that stays in view while the
// rest of the form scrolls: the top of its lowest row of buttons (`buttons`,
// the form's push buttons, hidden ones too), joined by the rows of buttons
// that end within rowGap pixels above it; raised to the top of any control
// of the form (`controls`) that it would cut; then up to the lowest edge of
// the controls above it, where that lies within rowGap. formHeight (no
// strip) for a form without buttons.
int bottomStripTop(const std::vector<Box> &buttons, const std::vector<Box> &controls,
                   int formHeight, int rowGap);

} // namespace zorva
