#pragma once

// Common ground of every floating window with a fixed form (the input
// windows and the option windows):
//
// - a floating tool window above the main window with a close button only,
//   deleted when closed; its close event runs the window's own close handler
//   once;
// - a single instance reached through its class (SingleInstance<W>): the
//   first access creates the window, sets its open flag in Module1 and runs
//   its open event before the access completes; the close event clears the
//   flag before the window's own close handler runs and forgets the instance
//   after it, so the next access builds a fresh window; a window destroyed
//   without being closed clears its flag and is forgotten as well;
// - a form built in code from a geometry table of ControlSpec rows that
//   give each control its name (objectName), place, size and caption,
//   created in the table's order, which is also their stacking order; each
//   row names the member of the window that keeps its control; a control set
//   is named "Name(i)" and its radio buttons form one exclusive QButtonGroup
//   named "Name" whose ids are the indexes;
// - Return and Enter press the default button, Escape does nothing, and the
//   hint "(keyboard = enter)" is shown exactly while the window is active;
// - Tab and Shift+Tab walk the window's designed keyboard order (its shown,
//   enabled controls), then every other shown, enabled control that takes
//   the focus (fields, boxes, radio buttons, buttons, the bottom row
//   included) in reading order: row by row from the top, left to right in a
//   row, as the form lays them out now; a control reached on a scrolling
//   form scrolls into view (one pressed with the mouse does not);
// - a form of fixed size that fits the screen it opens on (FormFit,
//   form_fit.h): on a screen too short for it the form scrolls above the row
//   of buttons at its bottom, which stays whole on the screen, and its Close
//   and Apply stay whole in view whatever the scroll; the window
//   follows a move onto a screen of another height. What the window draws
//   on its form it draws in paintForm, in form pixels.

#include "shell/window_places.h"

#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <optional>
#include <type_traits>

class FormFit;
class FormWindow;
class QButtonGroup;
class QImage;
class QLabel;
class QPainter;
class QPushButton;
class QScrollArea;
template<class W> class SingleInstance;

// Whether w's window is the one that keys go to. A floating tool window does
// not count as active merely because the main window under it is.
bool isKeyWindow(const QWidget *w);

// Where the control of a table row is kept: the member of the window that
// points to it, or element `index` of a member array of such pointers.
struct ControlTarget
{
    void (*store)(FormWindow *form, QWidget *control, std::size_t index) = nullptr;
    std::size_t index = 0;
};

namespace form_detail {

template<class M> struct MemberOf;
template<class W, class T> struct MemberOf<T W::*>
{
    using Window = W;
    using Type = T;
};

template<class T> struct ControlOf
{
    using Control = std::remove_pointer_t<T>;
};
template<class T, std::size_t N> struct ControlOf<std::array<T *, N>>
{
    using Control = T;
};

template<auto Member> void storeControl(FormWindow *form, QWidget *control, std::size_t index)
{
    using Info = MemberOf<decltype(Member)>;
    using Control = typename ControlOf<typename Info::Type>::Control;
    auto &slot = static_cast<typename Info::Window *>(form)->*Member;
    Control *c = qobject_cast<Control *>(control);
    Q_ASSERT(c != nullptr); // the row's kind makes a control of the member's type
    if constexpr (std::is_pointer_v<typename Info::Type>) {
        slot = c;
    } else {
        slot.at(index) = c;
    }
}

} // namespace form_detail

// The target of a row: `into<&WindowKa::EditField1>()` for a control member,
// `into<&WindowKa::EditField2>(3)` for element 3 of a control set.
template<auto Member> constexpr ControlTarget into(std::size_t index = 0)
{
    return {&form_detail::storeControl<Member>, index};
}

// One control of a form, a row of its geometry table: place and size in
// window pixels, caption, visibility at creation, style.
struct ControlSpec
{
    enum Kind { Label, TextField, CheckBox, RadioButton, PushButton, BevelButton, GroupBox };
    enum Style : unsigned {
        Plain = 0,
        Bold = 1,
        Centred = 2,
        RightAligned = 4,
        MultiLine = 8, // wraps within its box
        Blue = 16, // warning colour (0, 0, 255)
        Checked = 32, // check box ticked or radio selected at creation
        Default = 64, // the window's default button
    };
    ControlTarget target; // the member that keeps the control
    const char *name; // objectName, e.g. "EditField2(0)"
    Kind kind;
    int left, top, width, height;
    const char *caption; // Module1.CR-free; "\r" in it breaks the line
    bool visible;
    unsigned style = Plain;
    int fontSize = 0; // pixels; 0 = the window's font
};

class FormWindow : public QWidget, public WindowPlacing
{
    Q_OBJECT
public:
    // A window that holds inputs is placed as a table, any other as an
    // option window; where it stands now, unless it has a rule of its own.
    zorva::WindowKind placingKind() const override;
    QPoint preferredPlace(QSize frame) const override;
    // Puts the window's frame (title bar and borders included) at p. A
    // window manager that decorates the window later may land the frame a
    // pixel or two off: once the frame is known it is put at p again
    // (checkFrameAt).
    void placeFrame(QPoint p);
    // Puts the frame at frame's top left corner, the window cut to frame's
    // height where that is less than its own (its form scrolls; the cut
    // holds until the window is placed or fitted to the main screen anew),
    // else at its own height.
    void placeFrame(const QRect &frame) override;
    // The least frame height the window may be cut to, pixels (its strip of
    // buttons and the shortest view of its form, title bar and borders
    // included).
    int leastFrameHeight() const override;
    // Its frame width once cut, pixels: the form with a scroll bar beside it
    // (title bar and borders included).
    int cutFrameWidth() const override;
    void cutFrameTo(int frameHeight) override;
    // What paintForm draws as text, line by line, on the window or the
    // page of its form that shows it.
    std::vector<DrawnText> drawnTexts() const override;
    // The control of the form named name, or nullptr.
    QWidget *control(const QString &name) const;
    // The radio buttons of control set base ("RadioButton1"), or nullptr.
    QButtonGroup *radioSet(const QString &base) const;
    // Whether the close handler has run (the window may still await deletion).
    bool isClosed() const { return closed_; }
    // Whether the window is open and has not been shown or hidden yet: it is
    // being placed and will be shown.
    bool isOpening() const override { return !closed_ && !visibilityAsked_; }
    // Open from its creation to its close, however it shows.
    std::optional<bool> openState() const override { return !closed_; }
    // Whether the window holds input fields that no other window may cover
    // (input windows and tables).
    virtual bool holdsInputs() const { return false; }
    void setVisible(bool visible) override;
    // The form's size as the window laid it out, content pixels: the
    // window's size where its screen holds it and no warning band is open.
    QSize formSize() const;
    // The warning band: a warning whose whole text its own room cannot hold
    // shows in a band across the form (kBandMargin in from either side,
    // kWarningClear above and below) just above the row of buttons at its
    // bottom, between two lines the window draws there, never through one:
    // at the lowest line at or above that row's top that crosses no control
    // and has a row of no drawn ink just above or below it. The form grows
    // by the band's height, the controls below its top and what the window
    // draws there move down with it, and on a short screen the band scrolls
    // with the form. One label holds the band at a time.
    static constexpr int kBandMargin = 7;
    // Pixels around a warning's box that hold no other ink.
    static constexpr int kWarningClear = 2;
    // Puts label at `place` (form pixels) and closes the band it held, or,
    // for a band > 0, opens or resizes the band to hold a label that high
    // and puts label in it.
    void placeWarning(QLabel *label, const QRect &place, int band);
    // The ink within area (form pixels) of what the form shows and draws as
    // it lies now, the window's drawing and its shown controls but `except`:
    // a picture of area's size, clear where there is none.
    QImage inkWithin(const QRect &area, const QWidget *except);
    // The label the band holds (nullptr while closed) and its height, its
    // clear margins included.
    const QWidget *warningBandLabel() const { return bandLabel_; }
    int warningBand() const { return band_; }
    // The scroll view of the form above its bottom strip while the window is
    // shorter than its form, else nullptr.
    QScrollArea *formView() const;
    // Fits the form to the main window's screen, where every window opens,
    // below the main window's bars where it may stand over the main window.
    void fitToMainScreen() override;
    // The pixels at the top of the available area `area` that the window
    // leaves to the main window's title and menu bars: their height where it
    // may stand over the main window, else 0.
    int roomAbove(const QRect &area) const;
    // The controls Tab reaches, in the order it reaches them (Shift+Tab
    // walks it backwards): the shown, enabled controls of the designed order
    // (setKeyboardOrder) in that order; then the form's other shown, enabled
    // controls that take the focus from the keyboard, in rows from the top, a
    // control belonging to the row of the control above it when its top lies
    // less than half a line (kRowSlack pixels) below that control's top; left
    // to right in a row.
    QList<QWidget *> keyboardOrder() const;
    // The designed order as the window gave it, hidden controls included.
    QList<QWidget *> designedKeyboardOrder() const;
    static constexpr int kRowSlack = 12;

protected:
    FormWindow(const QString &objectName, const QString &title);
    ~FormWindow() override;

    // Fixes the form's size (the window's, where its screen holds it).
    void setFormSize(QSize size);
    // What the window draws on its form (captions with sub- and superscripts,
    // notes), in form pixels, for a form of formSize(); nothing by default.
    virtual void paintForm(QPainter &painter);
    void paintEvent(QPaintEvent *event) final;

    // Builds the controls of the table in order (later rows lie above earlier
    // ones) and stores each into the member its row names.
    void buildForm(const ControlSpec *table, std::size_t count);
    template<std::size_t N> void buildForm(const ControlSpec (&table)[N]) { buildForm(table, N); }
    // The control named name, cast to T (the table guarantees the kind).
    template<class T> T *ctl(const char *name) const
    {
        return qobject_cast<T *>(control(QString::fromLatin1(name)));
    }
    // The default button (Return, Enter) and its hint label.
    void setDefaultButton(QPushButton *button, QLabel *hint);
    // The designed keyboard order: Tab walks these first (hidden ones are
    // skipped), then the rest of the form in reading order.
    void setKeyboardOrder(const QList<QWidget *> &order);
    // The window's own close handler, run once by the first close event,
    // after the open flag is cleared and before the instance is forgotten.
    virtual void closed() { }

    bool event(QEvent *event) override;
    // Tab and Shift+Tab: the next or the previous control of keyboardOrder().
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    template<class W> friend class SingleInstance;
    void clearOpenFlag();
    // Clears the open flag and forgets the single instance, once.
    void release();
    // Shows the default-button hint exactly while the window is active.
    void syncHint();

    QPushButton *defaultButton_ = nullptr;
    QLabel *hint_ = nullptr;
    bool closed_ = false;
    bool visibilityAsked_ = false; // shown or hidden at least once
    // Set by SingleInstance when it creates the window.
    bool *openFlag_ = nullptr;
    void (*forget_)(const FormWindow *) = nullptr;
    FormFit *fit_ = nullptr;
    QList<QPointer<QWidget>> designedOrder_;
    // The form as laid out (formSize), the band's top and height, its label.
    QSize designed_;
    int bandTop_ = 0;
    int band_ = 0;
    QPointer<QWidget> bandLabel_;
    // paintForm, with what lies below the band's top moved down by the band.
    void paintAroundBand(QPainter &painter);
    // Where a band opened at the bottom row's top `top` begins (see above);
    // label, which the band will hold, does not count.
    int cutAtOrAbove(int top, const QWidget *label);
};

// Watches a form window across a modal box or dialog that one of its
// routines shows: closed while the box stands, the window is hidden and
// forgotten (its deletion waits, see shell/deletion_hold.h), and the routine (and
// whoever called it) must then return doing nothing more with it.
class WindowWatch
{
public:
    explicit WindowWatch(const FormWindow *window)
        : window_(window)
    { }
    // Whether the window was closed (and perhaps deleted) since the watch began.
    bool gone() const { return window_.isNull() || window_->isClosed(); }

private:
    QPointer<const FormWindow> window_;
};

// The one instance of window W, reached through its class. W derives from
// FormWindow, has a private constructor, befriends SingleInstance<W>, names
// its open flag with `static bool &openFlag()` (a flag of Module1) and has a
// public `open()` that runs its open event.
template<class W> class SingleInstance
{
public:
    // Creates and opens the window when it does not exist (a new window is
    // shown on top), or shows an open one and brings it to the front.
    static W *get()
    {
        const bool existed = instance_ != nullptr;
        W *w = reach();
        if (w != nullptr && existed) {
            w->show();
            w->raise();
            w->activateWindow();
        }
        return w;
    }
    // Creates and opens the window when it does not exist (showing it then);
    // an open window is returned as it is.
    static W *reach()
    {
        if (instance_ == nullptr) {
            W *w = new W();
            instance_ = w;
            form_ = w;
            w->openFlag_ = &W::openFlag();
            w->forget_ = &forget;
            W::openFlag() = true;
            w->fitToMainScreen();
            w->open();
            if (instance_ != nullptr) {
                instance_->show();
            }
        }
        return instance_;
    }
    // The window when it is open, else nullptr.
    static W *ifOpen() { return instance_; }

private:
    static void forget(const FormWindow *w)
    {
        if (form_ == w) {
            instance_ = nullptr;
            form_ = nullptr;
        }
    }

    inline static W *instance_ = nullptr;
    // The same window as its base, compared when it is forgotten (possibly
    // from the base's destructor, when W is already gone).
    inline static const FormWindow *form_ = nullptr;
};
