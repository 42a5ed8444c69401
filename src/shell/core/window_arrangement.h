#pragma once

// Where the floating windows stand among each other, computed on plain frame
// rectangles in screen pixels: a window opening in free space (inFreeSpace)
// and the windows arranged together after a change (arrangeWindows), each
// place measured by tiers of cost (see inFreeSpace's rules).

#include "shell/core/window_layout.h"

#include <cstddef>
#include <string>
#include <vector>

namespace zorva {

// Width of the start of a window's title bar that stays uncovered so that it
// can be read, raised and moved: the window manager's icon, the title's start
// and at least 40 pixels to grab beside it, pixels from the frame's left edge.
inline constexpr int kTitleGrab = 64;

// The start of the title bar of a window of frame `frame` whose title bar is
// titleBar pixels high: kTitleGrab wide (the frame's width where narrower).
Box titleGrabOf(const Box &frame, int titleBar);

// The middle of the title bar of a window of frame `frame` whose title bar is
// titleBar pixels high, where a window manager that centres the title sets
// its text: kTitleGrab wide about the frame's centre (the frame's width
// where narrower).
Box titleMiddleOf(const Box &frame, int titleBar);

// What a window opening in free space must keep clear of, and what it should.
struct Surroundings
{
    Box area; // the screen's available area
    Box canvas; // the main window's canvas on the screen
    PlotParts parts; // the plot on that canvas
    // The main window's title and menu bars: never covered where the area
    // has any other place.
    Box mainBars;
    // The starts of the title bars of the windows around (titleGrabOf), the
    // text fields on them and their other controls (buttons, boxes, lists),
    // on the screen.
    std::vector<Box> grabs;
    std::vector<Box> fields;
    // The labels that name those text fields: a covered label counts as a
    // covered field (nobody can tell which field is which).
    std::vector<Box> labels;
    // The windows' Close and Apply buttons: counted after the fields and
    // their labels, before every other control.
    std::vector<Box> keys;
    std::vector<Box> controls;
    // The fields, the labels naming them and the Close and Apply buttons of
    // the input windows given their places in an arrangement (among the
    // boxes above too): covered only where no place, cut or not, keeps
    // clear of them. Kept by arrangeWindows where keepInputControls is set.
    std::vector<Box> inputControls;
    // Whether the arrangement keeps its input windows' fields, labels, Close
    // and Apply clear before it keeps a window whole (rule 0d'): set where an
    // input window is put back among windows that give way to it, after its
    // monitor went.
    bool keepInputControls = false;
    std::vector<Box> inputs; // frames of the open input windows and tables: never covered
    std::vector<Box>
        others; // frames of the open option and help windows: not covered where avoidable
    // Frames of the windows that stand only until the user has read them
    // (the intro window): covered before any option or help window's contents.
    std::vector<Box> passing;
    int titleBar = 0; // height of a window's title bar at the top of its frame, pixels
    // Pixels kept between a window and the fields, labels, Close and Apply
    // of an input window kept clear (inputControls): at a fractional scale a
    // frame's place is rounded to a device pixel, and a window placed just
    // below a label may stand over its last row. Each of those boxes is grown
    // by it on every side.
    int margin = 0;
    // The window manager centres the title text in the bar: each title bar's
    // middle (titleMiddleOf) stays uncovered too, right after the starts.
    bool centredTitles = false;
    // Kept by addWindow: the middles of the title bars (titleMiddleOf), and
    // the frames of every window around in the order they stand, bottom
    // first (a window shows what the ones above it leave in view).
    std::vector<Box> middles;
    std::vector<Box> stack;
};

// A window of frame size width × height whose preferred frame is `preferred`:
// that place where it lies on the area, off the canvas, the main window's
// bars and every other window; else the position inside the area chosen by
// these rules, each one before the next:
// 0a. it covers not the main window's title and menu bars;
// 0b. it covers the start of no other window's title bar (titleGrabOf): every
//    window can be read by name, raised and moved; where every place covers
//    one, the fewest and least of them;
// 0c. it leaves every other window at least a twentieth of its frame in
//    view (none hidden whole), and never stands exactly on another window's
//    corner (where the windows do not fit they cascade);
// 0d. with centred titles, it covers the middle of no other title bar
//    (titleMiddleOf); where every place covers one, the fewest and least;
// 0d'. in an arrangement (arrangeWindows) with keepInputControls, it covers
//    no text field, label naming one, Close or Apply button of an input
//    window given its place there: the user works with those; where every
//    place covers one, the fewest of them;
// 0d''. it keeps its whole height: a window that may be cut
//    (FloatingWindow::leastHeight, arrangeWindows only) stands lower and
//    shorter, cut to the area's bottom edge, only to keep what the rules
//    before this one keep, and then loses the fewest pixels;
// 0e. it covers the fewest text fields of the windows around and the labels
//    that name them, then the fewest Close and Apply buttons, then the
//    fewest of their other controls;
// 1. it covers no input window; where every place covers one, the fewest and
//    least of them;
// 3. it covers no other open window, title bar included (their fields stay
//    usable and each window can be moved and read by name; a covered curve
//    can be seen again by moving a window, a hidden field cannot be used);
//    where every place covers one, the fewest of them, then the least of
//    their contents (below the title bar);
// 3a. it covers not the contents of a passing window (the intro); where
//    every place covers one, the least of it: the working windows stand
//    clear of each other before they keep clear of a window that is read
//    once and closed;
// 4. it covers not the plot title: the plot goes under a window before any
//    control does;
// 5. it covers the title bars of the fewest and least of the other windows
//    (the bar is where the user moves a window and reads its name);
// 6. it stays off the main window's canvas where the area has room for it;
// 7. it stays off the plot's legend;
// 8. it lies against the area's edges or other windows, so that the free
//    room stays in one piece for the windows opened after it;
// 9. it hides the least of the axes and curves and lies nearest the preferred
//    place, 10 pixels of distance weighing as much as a hidden tenth of the
//    plot frame.
// It lies on the area, its top never above the area's top edge. An empty
// area leaves the preferred place as it is.
Box inFreeSpace(const Box &preferred, const Surroundings &around);

// The kinds of floating window, in the order an arrangement places them
// (and stacks them, each above the ones before it).
enum class WindowKind {
    Input, // an input window beside the main window: it stands where it is given
    Table, // an input window or table that opens in free space
    // The intro window, read once: over the main window, below its bars; the
    // working windows after it keep clear of its title bar's start.
    Passing,
    Option, // option and help windows
};

// A floating window as an arrangement sees it: its frame (its size, and its
// preferred place while it is to be placed, its place once it is) and the
// controls on it, relative to the frame's top left corner.
struct FloatingWindow
{
    WindowKind kind = WindowKind::Option;
    std::string name; // the order of the windows of one kind
    Box frame;
    std::vector<Box> fields; // text fields
    // The labels that name its text fields: a covered label counts as a
    // covered field.
    std::vector<Box> labels;
    std::vector<Box> keys; // its Close and Apply buttons
    std::vector<Box> controls; // every other control
    // The least frame height it may take, pixels: a window whose form
    // scrolls may stand lower than its height allows on the area, cut to
    // the area's bottom edge, down to this height (its strip of buttons and
    // the shortest view of its form). 0, or its frame's height: never cut.
    int leastHeight = 0;
    // Its frame width once cut, pixels: a form that did not scroll before
    // takes a scroll bar beside it. 0: as wide as its frame.
    int cutWidth = 0;
};

// `around` with window w standing at w.frame: among the input windows (Input
// and Table), the others (Option) or the passing ones, its title bar's start,
// its fields and controls on the screen.
void addWindow(Surroundings &around, const FloatingWindow &w);
// `around` with `windows` standing at their frames, in the order they stand,
// bottom first (addWindow for each): a box on one of them (its title bar's
// start or middle, a field, a label, a button, a control) that a window above
// it covers, in part or whole, is left out. It is hidden already: a window
// opening above them all hides nothing more of it, and a place over it costs
// nothing for it (in an arrangement, too, a box covered by several windows
// counts once).
void addWindows(Surroundings &around, const std::vector<FloatingWindow> &windows);

// Arranges `windows` together among what `around` holds (the main window,
// and the windows already standing, which stay where they are and below
// them). An Input window stands at its frame as given, a Passing window at
// its preferred frame moved onto the area and below the main window's bars;
// the Table and Option windows are placed, and all of them stacked, for the
// least cost of the whole arrangement by inFreeSpace's rules: each window
// counts what it covers of the windows below it, a box covered by several
// windows counts once. It starts from the windows placed one by one in a few
// orders (by kind, then by name, whatever order they come in; reversed; each
// first; the freely placed ones below the others) and from cascades, and
// improves the three best different ones one window at a time (raised and
// placed anew, placed anew at its height in the stack, counting what the
// windows above cover of it, or moved in the stack) while the whole cost
// drops. A window that may be cut (leastHeight) may stand lower
// than its height allows and take the height left to the area's bottom edge
// (rule 0d''), as when windows that do not fit cascade each a title bar below
// another. Deterministic: the same windows give the same result.
struct Arrangement
{
    // In the order of the windows given, each at the height it takes (its
    // own, or less where it is cut).
    std::vector<Box> frames;
    // Indices into the windows given, in the order they were placed: the
    // order they are stacked in, bottom first.
    std::vector<std::size_t> order;
};
// Whether the search stops counting a place's cost once the rules counted
// so far already make it lose to the best place found (Taken, the program's
// way), or counts every rule of every place (Skipped: for tests, which
// expect the same frames).
enum class EarlyExits { Taken, Skipped };
Arrangement arrangeWindows(Surroundings around, const std::vector<FloatingWindow> &windows,
                           EarlyExits exits = EarlyExits::Taken);

// After a change of the monitors (one come or gone, one's resolution
// changed), what a window of the program is placed anew for. A window on a
// monitor that did not change stays where it stands, whatever the change
// did elsewhere; only the windows the change displaced move, each placed
// among those that stay (arrangeWindows over what they hold).
struct AfterMonitorsChange
{
    // Whether a monitor still holds the centre the window's frame had
    // before the change (false: the monitor it stood on went).
    bool monitorStays = true;
    Box frame; // its frame now
    Box area; // the available area of the screen holding the frame's centre now
};
// Whether the window is placed anew: its monitor went, or its frame is no
// longer whole inside the available area.
bool placedAnewAfterMonitors(const AfterMonitorsChange &w);
// Whether window w, which stays, gives way to input windows placed anew
// beside the main window (`inputs`, their frames there), which stand above
// it, where their rule puts them: they would hide the start of its title bar
// (titleGrabOf, titleBar pixels high), one of its fields, the labels that
// name them or its Close and Apply buttons, or all but a twentieth of its
// frame. A window they only overlap stays where it stands.
bool givesWayToInputs(const FloatingWindow &w, const std::vector<Box> &inputs, int titleBar);

} // namespace zorva
