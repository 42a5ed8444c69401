#pragma once

// A window of fixed size on a screen too short for its form: the window
// takes the height the screen leaves, and its form scrolls above a strip at
// its bottom that always shows (the row of example, clear, help and keep
// buttons and the data-set note), as the help window's page scrolls above
// its Close button. Where the form fits, the window is laid out exactly as
// designed: its controls are its own children at their designed places.
//
// While the form scrolls, its Close and Apply buttons always show whole:
// where the scroll would take them out of view they stop at the view's edge,
// together, over what scrolls past beneath them, and go back to their places
// as those come into view. A control scrolls whole into view, clear of the
// Close and Apply buttons floating there, when the keyboard or the program
// gives it the focus, never when a mouse press does: the button pressed
// stays under the pointer for the release that clicks it.
//
// The scrolling form is two pages in form pixels, so that every control
// keeps its designed geometry: the part above the strip in a scroll view,
// and the strip in a box at the window's bottom that shows the lowest part
// of a page as tall as the form. Both pages draw what the window draws on
// its form. A window that moves onto a screen of another height fits itself
// to that screen the same way, and onto it.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

class QPainter;
class QScreen;
class QScrollArea;
class QWidget;

// Moves w the least distance that puts its frame inside area (a frame taller
// than the area keeps its top on it).
void keepOnArea(QWidget *w, const QRect &area);

// Follows a window onto another screen and through the changes of its
// screen: once the window has moved (and its move is done) or gone to
// another screen, or a screen of the desktop has come, gone or changed its
// area, resolution or scale, when the screen holding the window's frame's
// centre has another available area than the one it was last fitted to (for
// the main window, also when only its place differs) or the window another
// device pixel ratio, `fit` fits it to that screen's available area; a
// window laid out by `fit` itself stays where `fit` put it, any other moves
// onto the area. Through a change of scale the window keeps its own size, in
// pixels of the new scale, before `fit` runs; one that `fit` lays out takes
// the size `fit` gives it, and its native window follows once `fit` is done.
// A change of the monitors (one come or gone, or one's geometry changed) is
// answered by the main window's follower (Change::Monitors), as the
// arrangement tells (watchMonitors() in floating_frames.h): the follower of
// any other window fits its window where it stands if it stays, and leaves
// one that is placed anew to that answer.
class ScreenFollow : public QObject
{
    Q_OBJECT
public:
    enum class Change {
        Size, // a screen whose available area has another size or scale
        Place, // also one whose available area lies elsewhere (another screen)
        // Also any change of the monitors, wherever the window stands: the
        // follower of the main window, which answers such a change for
        // every window (floating_frames.h).
        Monitors,
    };
    enum class Placing { Kept, ByFit };
    ScreenFollow(QWidget *window, std::function<void(const QRect &)> fit,
                 Change change = Change::Size, Placing placing = Placing::Kept);
    // The window was fitted to the screen of available area `area`.
    void fitted(const QRect &area);
    // The area last fitted to; null before the first fit.
    QRect area() const { return area_; }
    // From the window's move event; also run when a screen changes.
    void follow();
    // Whether the fit running now is for the window moved onto another
    // screen than it was last fitted on (not for a change of the monitors):
    // fitted there as one opened there, without what it took for the old
    // screen's room (a cut to cascade with the windows there).
    bool movedOntoAnotherScreen() const { return movedOver_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Whether the window's screen is not the one it was fitted to.
    bool changed() const;
    // Whether `fit` is due: the screen changed, or for the main window the
    // monitors did.
    bool due() const;
    // After a change of scale: the native window and its backing store take
    // the window's own size, and the window is drawn whole at the new scale.
    void keepOwnSize();
    // After the fit: the window and its native window take the window's own
    // size (ownSizeOf).
    void takeOwnSize();

    QWidget *window_;
    std::function<void(const QRect &)> fit_;
    Change change_;
    Placing placing_;
    QRect area_;
    double scale_ = 0.0; // device pixels per pixel when fitted
    QPointer<QScreen> screen_; // the screen holding the frame's centre when fitted
    bool movedOver_ = false; // while `fit` runs
    bool pending_ = false;
    bool monitorsChanged_ = false; // since the last follow
};

class FormFit : public QObject
{
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter &)>;

    // The shortest view of the form a short screen leaves above the strip,
    // pixels: a few rows of fields.
    static constexpr int kShortestView = 100;
    // Rows of buttons this close above the lowest one belong to the strip.
    static constexpr int kRowGap = 8;

    // Fits `window`, whose direct child widgets make its form, drawn by
    // `paint` in form pixels (empty: the window draws nothing itself).
    FormFit(QWidget *window, Painter paint);

    // The form's size, content pixels: the window's fixed size where it fits;
    // an unset form is the window's size.
    void setFormSize(QSize size);
    QSize formSize() const;
    // Rearranges the form: with every control back on the window at its form
    // place, `change` moves or resizes controls, then the form takes `size`
    // and is fitted again to the screen it was fitted to (and kept on it).
    void reshape(const std::function<void()> &change, QSize size);
    // Where the row of buttons at the form's bottom begins, form pixels, as
    // the controls lie now (the top of the strip a short screen keeps).
    int bottomRowTop() const;

    // Fits the window to the screen whose available area is `area`, its
    // title bar and borders counted.
    void fitTo(const QRect &area);
    // The pixels at the top of an area that the window leaves free (the
    // intro window stands below the main window's bars): its height is
    // fitted to the rest.
    void setRoomAbove(std::function<int(const QRect &area)> above) { above_ = std::move(above); }
    // The least content height the window may be cut to on the screen it
    // was fitted to, pixels: its strip of buttons below the shortest view of
    // its form (and the bar to scroll across where the form is wider than
    // the room); the height it takes where that is less.
    int leastHeight() const;
    // Its content width once cut, pixels: where its form scrolls, the form
    // and the scroll bar beside it, no wider than the room; its width now
    // where nothing was fitted yet.
    int cutWidth() const;
    // Cuts the window to `height` content pixels where that is less than it
    // takes on the screen it was fitted to (its form scrolls), else gives it
    // that height whole. The cut holds through every fit to a screen
    // (fitTo, the screen follower) until the next cutTo or uncut.
    void cutTo(int height);
    // Drops the cut: the next fit gives the window the height its screen
    // allows.
    void uncut() { cut_ = 0; }
    // After the window moved: on a screen of another height, it fits itself
    // to that screen and moves onto it (once the move is done). A screen that
    // changes is followed without this call.
    void followScreen();

    // Whether the form scrolls (the window is shorter or narrower than its
    // form).
    bool scrolls() const { return view_ != nullptr; }
    // The scroll view of the form above the strip, while the form scrolls.
    QScrollArea *view() const { return view_; }
    // Where the strip begins, form pixels, while the form scrolls.
    int stripTop() const { return stripTop_; }
    // Where control c of the form stands as designed, form pixels: its
    // geometry, but for a Close or Apply button kept in view elsewhere.
    QRect designedGeometry(const QWidget *c) const;
    // The control of the form named name (a direct child of the window or
    // of one of its pages), or nullptr.
    QWidget *control(const QString &name) const;
    // The widget that draws the form's row `y` (form pixels), whose own
    // pixels are form pixels: the window where the form does not scroll,
    // else the page that shows that row (the strip's from its top down).
    const QWidget *surfaceAt(int y) const;
    // Every control of the form, on the window or on its pages; its geometry
    // is in form pixels either way.
    std::vector<QWidget *> formControls() const;
    // Scrolls the form the least that shows control c whole, where its form
    // scrolls: on the scrolling part also clear of the Close and Apply
    // buttons standing at the view's edge, where a scroll down or up that
    // shows it whole allows that; a control taller or wider than the view
    // shows its top or left part.
    void bringIntoView(const QWidget *c);

protected:
    // A control given the focus on a scrolling form comes into view, unless
    // the pointer or the window's activation gave it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The window's content height on the screen of available area `area`:
    // the form's where it fits.
    int heightFor(const QRect &area) const;
    // The widest and the tallest the window's content may be on that
    // screen, its title bar and borders counted (and the room it leaves
    // above it).
    int roomWidthIn(const QRect &area) const;
    int roomHeightIn(const QRect &area) const;
    // Where the strip begins on that screen, form pixels: the form's bottom
    // rows of buttons where the room holds them and the shortest view above
    // them; else the form's height (no strip: the whole form scrolls, its
    // buttons with it, rather than run off the screen).
    int stripTopIn(const QRect &area) const;
    // The form's controls in stacking order.
    std::vector<QWidget *> controls() const;
    int computeStripTop() const;
    // Splits the form into the scroll view and the strip, or resizes them,
    // for a window `height` pixels tall and at most `width` wide: a form
    // wider than that scrolls across too, the strip with it.
    void split(int stripTop, int height, int width);
    // A control of the strip that takes the focus is scrolled into view.
    void showInStrip(const QWidget *control);
    // The Close and Apply buttons above the strip at their places where the
    // view shows them whole there, else moved together the least that
    // shows them.
    void keepKeysInView();
    // The Close and Apply buttons' places on the form together, and how far
    // they move from there while the view shows `shown` of the page, form
    // pixels.
    QRect keysPlace() const;
    QPoint keysMove(const QRect &shown) const;
    // Gives the controls back to the window at their places.
    void join();
    // The field being typed in keeps the focus across a split or a join.
    void restoreFocus(QWidget *focus);

    QWidget *window_;
    Painter paint_;
    std::function<int(const QRect &)> above_;
    QSize form_;
    ScreenFollow *follow_;
    int stripTop_ = 0;
    int cut_ = 0; // the content height it is cut to, pixels; 0: not cut
    int designTop_ = 0; // the form's bottom rows' top, while the form scrolls
    QScrollArea *view_ = nullptr;
    QWidget *page_ = nullptr;
    QWidget *stripView_ = nullptr;
    QWidget *stripPage_ = nullptr;
    // The controls in the order they stacked in the window, to give back.
    std::vector<QPointer<QWidget>> order_;
    // The Close and Apply buttons above the strip and their places on the
    // form, while it scrolls.
    struct Key
    {
        QPointer<QWidget> button;
        QPoint place;
    };
    std::vector<Key> keys_;
};
