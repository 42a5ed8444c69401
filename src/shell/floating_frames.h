#pragma once

// The frames of the floating windows: the size of a window's frame on the
// screen (title bar and borders included, measured or, before the window
// manager has decorated it, estimated from the main window's), which windows
// count as open, the windows open around a window as the arrangement sees
// them, the place of a window that opens and the arrangement of every window
// after a change of the screen (zorva::arrangeWindows on what the windows
// measure).

#include "shell/window_places.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

// What the window manager puts around a floating window (title bar and
// borders), in pixels: as it stands around one of the same kind, of fixed
// size or not, that it has decorated; else the main window's title bar and
// borders, and for a window of fixed size the bottom border as thick as the
// side one (the main window's may hold a grip to resize it by); none where
// there is no frame or no main window.
QMargins floatingDecoration(bool fixedSize = true);
// That of w, by whether its size is fixed.
QMargins floatingDecorationOf(const QWidget *w);
// The width and height floatingDecoration adds to a window's content.
QSize floatingDecorationSize(bool fixedSize = true);
// The size of w's frame on the screen. A window that the window manager has
// not decorated yet (not shown, or shown a moment ago) has no frame to
// measure: its content plus floatingDecorationOf(w) stands for it.
QSize frameSizeOf(const QWidget *w);
// What w's title bar and borders add to its content's size (frameSizeOf
// less its own size), pixels.
QSize decorationSizeOf(const QWidget *w);
// The room an area of `size` leaves for w's content: the size less the
// window's title bar and borders (as frameSizeOf measures them).
QSize contentRoomIn(const QWidget *w, QSize size);
// The rule of frameSizeOf on given sizes: the measured frame once the window
// is shown and decorated (frame larger than content), else content plus
// the decoration.
QSize frameSizeFrom(QSize content, QSize measuredFrame, bool shown, QSize decoration);

// Whether w is an open floating window: a tool window of the program other
// than the main window; a form window from its creation to its close (shown,
// still opening or hidden for now), any other while it shows.
bool isOpenFloatingWindow(const QWidget *w);

// Floating window w as the arrangement sees it: its kind, name, frame (where
// it stands, or with `preferred`, at its own rule's place), its fields, the
// labels that name them, its Close and Apply buttons and its other controls
// (controlsOf). A window not decorated yet counts with the frame it will
// have: its title bar and borders as the main window's.
zorva::FloatingWindow floatingWindowOf(const QWidget *w, bool preferred);
// The open floating windows but `self` and those of `leftOut` that stand on
// the screen, where they stand, in the order they went on top (shown,
// activated or raised by the arrangement), bottom first. A form window still opening (placed, about
// to be shown) counts, with the frame it will have; one hidden for now does
// not.
std::vector<zorva::FloatingWindow>
openWindowsAround(const QWidget *self, const std::vector<const QWidget *> &leftOut = {});
// The main window and the open floating windows but `self` and those of
// `leftOut`, as a window opening among them sees them: of each window only
// the boxes that no window above it covers (zorva::addWindows).
zorva::Surroundings surroundingsAround(const QWidget *self,
                                       const std::vector<const QWidget *> &leftOut = {});
// The floating windows `windows` in the order their arrangement on the main
// window's screen places and stacks them, bottom first
// (zorva::Arrangement::order).
std::vector<QWidget *> arrangementOrder(const std::vector<QWidget *> &windows);
// Where the frame of w, opening, goes: the place its own rule gives
// (WindowPlacing), among the main window and the windows open around it
// (zorva::arrangeWindows); its frame, shorter than w's own where an option
// window with a form that scrolls is cut to cascade on a short screen.
QRect openingPlace(const QWidget *w);
// The one way a window that opens is placed: its frame put at its opening
// place (a form window takes the height placed, then checks where its frame
// lands).
void placeOpening(QWidget *w);
// Every floating window of `windows` placed anew on the main window's screen,
// from the screen and the windows' own sizes, not from where they stood: the
// input windows beside the main window first (it makes room for them), then
// the rest together by zorva::arrangeWindows (a form window at the height it
// is given there), and stacked in the order it placed them in. The main window has taken its place
// on the screen before.
void arrangeFloatingWindows(const std::vector<QWidget *> &windows);

// A change of the monitors (one come or gone, one's geometry changed) is
// answered here, in one place, once every window's screen follower
// (ScreenFollow) has handled it:
// - the main window's follower answers it. Where the main window must move
//   itself (placedAnewForMonitors), it is laid out again on its screen and
//   every floating window arranged anew there (arrangeFloatingWindows), as
//   after a change of its screen's scale; else placeAnewForMonitors() places
//   only the windows the change displaced;
// - the follower of every other window leaves the change to that answer
//   while the main window shows (monitorsChangeLeftToMain): a window that
//   stays is only fitted where it stands, one that is placed anew is left
//   alone, never pushed onto the nearest screen where it may lie under
//   others.
// Which windows move is zorva::placedAnewAfterMonitors and
// zorva::givesWayToInputs, beside the arrangement's other rules.
//
// Starts keeping the centre of each window's frame as it stood before a
// change of the monitors, from the change's first signal until it is
// answered (a window manager may push a window of a monitor that went onto
// another before then). Called by every screen follower; one watch serves
// them all.
void watchMonitors();
// Whether w, a floating window or the main window, is placed anew after the
// change of the monitors now being answered: the monitor it stood on went,
// or its frame is no longer whole inside the available area of its screen.
bool placedAnewForMonitors(const QWidget *w);
// Whether w's follower leaves a change of the monitors to the main window's
// answer: w is another window, and the main window shows.
bool monitorsChangeLeftToMain(const QWidget *w);
// The answer where the main window stays: the floating windows placed anew
// (placedAnewForMonitors), and those an input window placed anew beside the
// main window would hide the title bar's start, a field, a label or a Close
// or Apply button of (zorva::givesWayToInputs), are fitted to the main
// window's screen and placed together among the windows that stay where
// they stand, on top of them; every other window stays. A dialog waiting
// for an answer stays above them all.
void placeAnewForMonitors();
