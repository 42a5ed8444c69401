#pragma once

// Dialogs and message boxes kept on the screen, for the platform layer
// (platform.h), which shows every modal dialog through ModalDialog: owned by
// the main window, opened on its owner's monitor and centred on it, and kept
// within the available area of its screen from the moment it shows, whatever
// size it takes after and onto whatever monitor it goes; where it is larger
// than that area, its content scrolls and its strip of buttons stays in view.
// A message box or question sizes itself as Qt's does, its text whole
// (MessageBox).

#include <QMessageBox>
#include <QPointer>
#include <QSize>
#include <type_traits>
#include <utility>

class QEvent;
class QLabel;
class QLayout;
class QScreen;
class QShowEvent;

// The owner of every modal dialog: the main window, which lives until the
// program ends. The active window would not do: an input, option or update
// window can be closed, and so deleted with its children, by an event handled
// inside the dialog's own loop. Before the main window exists the dialog
// stands alone.
QPointer<QWidget> &dialogOwner();

// Puts what the top layout of `dialog` holds into a ContentScroll, its strip
// of buttons (a button box of that layout) kept below it in view, so that OK
// and Cancel can be reached whatever the scroll. A dialog with no layout
// stays as it is. Called once its content is complete: a message box lays
// itself out anew whenever a text or a button is set.
void scrollContent(QDialog *dialog);

// Puts `dialog` on its owner's monitor, the one holding the centre of the
// owner's frame, centred on the owner: its native window on that screen
// first, so that its place turns into device pixels at that screen's scale.
// Qt's own centring (QDialog::adjustPosition) may turn it into device pixels
// at the scale of the screen the dialog was made on (the primary screen),
// which at another scale than the owner's puts it on another monitor; and
// fitted where it stood then, it would stay there. False (nothing done)
// where there is no shown owner.
bool centreOnOwner(QWidget *dialog);

// Keeps `dialog` on the available area of its screen from the moment it is
// shown, and has it open on its owner's monitor (ScreenFit in dialog_fit.cpp).
void keepOnScreen(QWidget *dialog);

// Puts the frame of `dialog` within the available area of the screen that
// holds its centre, narrowed to whole device pixels: the largest size that
// fits there (neither side larger than the dialog's), moved the least
// distance onto the area. Its content scrolls within that (ContentScroll),
// so it is never made smaller than it needs to be read; a message box sizes
// itself for the room instead (MessageBox::fitTo). Only a dialog whose very
// strip of buttons is wider than the area is made smaller than its own
// minimum: one off the screen's edge could not be answered.
void fitOnScreen(QWidget *dialog);

// A message box or question that sizes itself as Qt's does (its private
// updateSize: the text unwrapped up to a soft width, then wrapped, the box
// no wider than a hard width, fixed at the size that takes), once as it is
// shown and again only for a new room, font or style, and keeps its text
// whole:
// - Qt sizes it anew on every layout request, switching its text's wrapping
//   off and on, so that it may change size while it stands (in a scrolled
//   content, back and forth without end); here a layout request lays it
//   out only.
// - A wrapped text breaks at its words, and anywhere within a word longer
//   than its line (a path without spaces). Qt asks for that only beyond its
//   hard width, and the label drops it at its next resize, after which the
//   word's end is cut.
// - A text with a run without spaces wider than Qt's width (a path, which
//   Qt breaks at its slashes and so sizes as prose) takes the width that
//   puts the run on one line, up to the room its screen leaves it, before
//   it grows in height (widthForRuns).
// - The box is at most as wide as the room its screen leaves it; only one
//   taller than that room scrolls its content (ContentScroll), up and down,
//   its buttons kept below in view, sized once for the room.
class MessageBox final : public QMessageBox
{
public:
    explicit MessageBox(QWidget *owner)
        : QMessageBox(owner)
    { }

    // Whether its show handler has sized it; before, there is nothing to fit.
    bool sized() const { return sized_; }

    // Sizes it for `room`, the most its content may take on its screen,
    // desktop pixels; again only when the room has changed since so that it gives
    // another size (a room that did not bound it, and does not, leaves it
    // as it is: the decoration measured once the window manager has framed
    // it, say).
    void fitTo(QSize room);

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // What it was sized for, forgotten: the next fitTo() sizes it anew.
    void forget();

    // The message and the explanation (a question's), as Qt names them.
    QList<QLabel *> texts() const;

    // The width that puts the longest run without a space of each wrapped
    // text (a path, a long name) on one line, at the size Qt gave the box:
    // such a text takes the width its screen offers before it grows in
    // height, and breaks after a slash only where that is not enough. Qt
    // takes the width of a long word, but a path counts as a word only up
    // to its slashes, so Qt gives it its narrow width for prose and the
    // path many lines. 0 where no text wraps.
    int widthForRuns();

    // Has each wrapped text break within a word longer than its line, from
    // now on: its least width no longer that word's.
    void breakLongWords();

    // A label lays its text out anew after each resize, wrapped at words
    // only; it is told again to break a longer word anywhere once it has,
    // before it measures or paints it. A text the style draws (not
    // selectable) has no document, and wraps at words only.
    static void breakAnywhere(QLabel *label);

    // A wrapped label at least as high as its lines at its width: a layout
    // pass that meets it laid out at words only does not take lines away.
    void keepWhole(QLabel *label);

    // Puts Qt's grid into a ContentScroll, noting where its button box
    // stood; unwrap() puts it back as it was.
    void wrap();
    void unwrap();

    // The widgets of `layout` (and of the layouts in it) shown now, as Qt
    // shows a widget a layout has moved to a shown parent only once the
    // events queued for it have run: measured and placed before then, the
    // box would be without them, and they would move as they appear. One
    // hidden on purpose stays hidden.
    static void showMoved(const QLayout *layout);

    bool sized_ = false;
    QSize room_; // what it was last fitted to
    QPointer<QScreen> sizedOn_; // where it was last sized
    bool bounded_ = false; // the room made it narrower or scroll then
    bool keeping_ = false; // its wrapped texts break long words (breakLongWords)
    bool wrapped_ = false;
    struct
    {
        QMargins margins;
        Qt::Alignment alignment;
        int row = 0;
        int column = 0;
        int rows = 1;
        int columns = 1;
    } held_; // Qt's grid as it was before wrap()
};

// A modal dialog made on the heap and owned by dialogOwner(), kept on the
// screen's available area (ScreenFit). Should anything delete it while it
// stands, its loop ends and it counts as cancelled; it is deleted when the
// call that shows it ends.
template<class D> class ModalDialog
{
public:
    template<class... Args>
    explicit ModalDialog(Args &&...args)
        : dialog_(new D(std::forward<Args>(args)...))
    {
        keepOnScreen(dialog_.data());
    }
    ~ModalDialog() { delete dialog_.data(); }
    ModalDialog(const ModalDialog &) = delete;
    ModalDialog &operator=(const ModalDialog &) = delete;

    D *operator->() const { return dialog_.data(); }
    // Runs the dialog's loop: true when it was accepted and still exists.
    bool exec()
    {
        if constexpr (!std::is_base_of_v<MessageBox, D>) {
            scrollContent(dialog_.data()); // a message box scrolls only when it must
        }
        // Made on its owner's screen, at the size it shows at, centred on
        // the owner. Left to Qt, the native window is made as the dialog
        // shows, at the desktop's origin (on the primary screen) where no
        // place was given, and then sized there (a dialog that takes its
        // size as it shows: page setup) in that screen's device pixels,
        // twice the size on a laptop at 200 %. The window server's report of
        // that place and size may come once the dialog stands centred on
        // its owner; Qt then hands it back to that screen, and fitted there
        // it stays.
        if (centreOnOwner(dialog_.data())) {
            // Sized as Qt sizes a window as it shows, for the owner's screen.
            dialog_->ensurePolished();
            if (!dialog_->testAttribute(Qt::WA_Resized)) {
                dialog_->adjustSize();
                dialog_->setAttribute(Qt::WA_Resized, false);
            }
            centreOnOwner(dialog_.data());
            dialog_->winId(); // its native window made at that place
        }
        dialog_->setAttribute(Qt::WA_Moved, false); // centred again as it shows
        const int result = dialog_->exec();
        return !dialog_.isNull() && result == QDialog::Accepted;
    }
    // Whether the dialog still exists after its loop.
    bool alive() const { return !dialog_.isNull(); }

private:
    QPointer<D> dialog_;
};
