#pragma once

// The screen as the window layout rules see it (shell/core/window_arrangement.h),
// from plain values: the main window's frame, its canvas inset and plot
// margin, the available area of the screen it stands on, and the frames of
// the floating windows that are open. The windows themselves measure these
// values (Window1::place(), openWindowsAround() in floating_frames.h).

#include "shell/core/window_arrangement.h"

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

zorva::Box boxOf(const QRect &r);
QRect rectOf(const zorva::Box &b);

// The one measure of a window's outer place: w's frame on the screen, its
// content and the decoration the platform reports now, desktop pixels. Qt's
// own frame (QWidget::frameGeometry(), pos()) keeps the decoration it
// measured last, in pixels of the scale then: after a change of scale it is
// off by the ratio until the window manager moves the window again. A window
// of fixed size counts at that size, whatever size the window system still
// tells of. A window not created yet has no decoration: its frame is its
// geometry.
QRect frameOf(const QWidget *w);
// w's content size as the window has it: the size a window of fixed size
// asked for, else its size now.
QSize ownSizeOf(const QWidget *w);
// What the window manager draws around w's content (title bar and borders),
// desktop pixels, as the platform reports it now, once it has decorated w
// (isDecorated); none before, or without a window manager.
QMargins decorationAround(const QWidget *w);
// Whether the window manager has decorated w yet (it adds a frame around
// its content). A window that is never decorated (no window manager, the
// offscreen platform) answers false.
bool isDecorated(const QWidget *w);
// The one way a window's frame is moved: puts w's frame's top left corner
// at p, desktop pixels, with the decoration the platform reports now.
// QWidget::move() turns a frame position into the content's through Qt's
// old decoration, so after a change of scale a window moved to the top of
// the screen would land with its title bar above it.
void moveFrameTo(QWidget *w, QPoint p);

// The one check that a window's frame landed where it was put. Once the
// window manager has framed w (its first move or expose with a decorated
// frame; for a window not exposed yet when the check is made, or shown
// since, its first expose, framed or not: where there is no window manager
// it stands where it was put), `check` runs once, after that event is
// handled, while w shows. A check made while another waits for w takes its
// place; one that fired and has not run yet runs nothing then, and the new
// one waits for w's next framed move or expose (the later place wins).
void checkOnceFramed(QWidget *w, std::function<void()> check);
// The check that w's frame stands at `target` once framed: it is moved there
// again where it landed elsewhere.
void checkFrameAt(QWidget *w, QPoint target);
// No check waits for w any more, nor runs on a frame that came already.
void dropFrameCheck(QWidget *w);

// The part of `area`, desktop pixels, in which the frames of the program's
// windows lie within the area's device pixels at the scale of the screen
// that holds it (zorva::wholeInDevicePixels, with the decoration the window
// manager draws around them); the area itself at a whole scale. Every area
// that windows are placed or fitted in goes through it.
QRect wholeInDevicePixels(const QRect &area);

// The main window as the layout sees it.
struct MainWindowPlace
{
    bool shown = false; // on the screen; false: the frame below is no obstacle
    zorva::Box frame; // its frame (title bar, borders and menu bar included)
    zorva::Inset canvasInset; // where its canvas lies inside the frame
    int titleBar = 0; // height of the window manager's title bar above a window's content
    int legendMargin = 5; // border units of the plot's right margin
    double ratio = 1.0; // device pixels to a desktop pixel where it stands
    // The inset of the canvas as windows that stand over the main window
    // keep below its bars: at a fractional scale a window placed right below
    // them may round a device pixel up into them, and a desktop pixel more
    // keeps it clear.
    zorva::Inset barsKeptClear() const;
    // The screen holding the frame's centre: its available area, and the
    // left and right edges of the whole screen, desktop pixels.
    zorva::Box area;
    int screenLeft = 0;
    int screenRight = 0;
};

// The main window's part of the surroundings of a floating window: the
// area, its canvas and the plot on it, its title and menu bars; the titles
// counted as centred in their bars.
zorva::Surroundings surroundingsOf(const MainWindowPlace &main);
// The pixels at the top of the available area `area` that the main window's
// title and menu bars take (0 where it is not shown).
int mainBarsRoomIn(const MainWindowPlace &main, const QRect &area);

// What a floating window tells the arrangement of the windows
// (zorva::arrangeWindows): its kind, and where its own rule would put its
// frame. Every floating window of the program implements it.
class WindowPlacing
{
public:
    virtual zorva::WindowKind placingKind() const = 0;
    // The top left corner of the window's frame, `frame` in size, as its own
    // rule puts it from the main window as it stands now, desktop pixels.
    virtual QPoint preferredPlace(QSize frame) const = 0;
    // A window whose view scrolls may be cut shorter to cascade with the
    // others on a short screen: the least frame height it may be cut to and
    // its frame width once cut, pixels (title bar and borders included);
    // 0: it is never cut.
    virtual int leastFrameHeight() const { return 0; }
    virtual int cutFrameWidth() const { return 0; }
    // Cuts the window to a frame `frameHeight` pixels high where that is less
    // than its own (its view scrolls), else gives it its own height; the cut
    // holds until the next cut or fit to the main screen.
    virtual void cutFrameTo(int /*frameHeight*/) { }
    // Fits the window to the main window's screen, where every window opens,
    // at the height that screen allows (no cut).
    virtual void fitToMainScreen() { }
    // Whether the window is open where that does not follow whether it
    // shows: a form window is from its creation to its close (shown, still
    // opening or hidden for now); nullopt for a window open while it shows.
    virtual std::optional<bool> openState() const { return std::nullopt; }
    // Whether the window is still opening: placed, about to be shown. It
    // stands on the screen then, with the frame it will have.
    virtual bool isOpening() const { return false; }
    // Puts the window's frame at `frame`: cut to its height where that is
    // less than its own (cutFrameTo), its top left corner at the frame's
    // (moveFrameTo).
    virtual void placeFrame(const QRect &frame);
    // The lines of text the window draws itself (captions typeset on its
    // form, in place of labels), each once: the widget it is drawn on, its
    // box there, that widget's pixels, as laid out now (scrolled out of view
    // or not), and its text.
    struct DrawnText
    {
        const QWidget *on;
        QRect box;
        QString text;
    };
    virtual std::vector<DrawnText> drawnTexts() const { return {}; }
    // An input window takes its place beside the main window, which makes
    // room for it, before the other windows are arranged around both; any
    // other window does nothing here.
    virtual void takePlaceBesideMain() { }

protected:
    ~WindowPlacing() = default;
};

// The main window as the shell's base reaches it, for the code that places
// the floating windows around it: the window while it exists (else nullptr)
// and its place (MainWindowPlace; without a main window, the screen holding
// the desktop's origin and no frame). The main window's code gives them
// once, before any window is placed.
struct MainWindowReach
{
    QWidget *(*window)() = nullptr;
    MainWindowPlace (*place)() = nullptr;
};
void reachMainWindowBy(MainWindowReach reach);
QWidget *mainWindow();
MainWindowPlace mainWindowPlace();

// What w shows (or will show once it is shown), into `into`, relative to its
// frame's top left corner, its content standing `inset` inside the frame;
// what is scrolled out of view does not count:
// - fields: its text fields (line edits, spin boxes, text edits);
// - labels: the labels that name them, each once: the label whose buddy a
//   field is, else the nearest label beside the field on its left (its text
//   on the field's row, no other field between), else the nearest just
//   above it (ending at most kLabelAbove pixels above the field, across part
//   of its width); the box the label's text takes, not the whole label; a
//   line of text the window draws itself (WindowPlacing::drawnTexts) is a
//   label as a shown label is;
// - keys: its Close and Apply buttons (isCloseOrApply);
// - controls: every other button, box and slider.
void controlsOf(const QWidget *w, QPoint inset, zorva::FloatingWindow &into);
// Whether c is a window's Close or Apply button: the designed PushButton1 and
// PushButton4 of every window.
bool isCloseOrApply(const QWidget *c);
// How far a label may stand from the field it names: its text's right end
// left of the field's left edge, its text's bottom above the field's top,
// pixels.
inline constexpr int kLabelBeside = 60;
inline constexpr int kLabelAbove = 12;

// Runs `then` once, at the first expose event of w's window after this call:
// the moment the window stands mapped on the screen, and so framed by a
// window manager that frames windows (it frames them before it maps them).
// w must be shown (it has its native window then).
void afterFirstExpose(QWidget *w, std::function<void()> then);

// The width a window needs for its title `title` to show whole in the title
// bar, beside the window manager's buttons, pixels.
int widthForTitle(const QString &title);
