// The platform layer over Qt: boxes, dialogs, printing and screens, each shown under a
// deletion hold.

#include "shell/platform.h"

#include "shell/core/window_layout.h"
#include "shell/deletion_hold.h"
#include "shell/window_places.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMargins>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPalette>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStringList>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// The owner of every modal dialog: the main window, which lives until the
// program ends. The active window would not do: an input, option or update
// window can be closed, and so deleted with its children, by an event handled
// inside the dialog's own loop. Before the main window exists the dialog
// stands alone.
QPointer<QWidget> &dialogOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

// What the window manager adds around a dialog's content, desktop pixels:
// measured once it has decorated the dialog; before, the owner's decoration
// stands for it (none without an owner or a window manager).
QMargins dialogDecoration(const QWidget *dialog)
{
    const QWidget *measured = isDecorated(dialog) ? dialog : dialogOwner().data();
    return measured != nullptr ? decorationAround(measured) : QMargins();
}

// The content of a dialog, scrolled within what the screen's available area
// leaves it: it asks the dialog for its content's size, or for the room
// there is where the content is larger, and keeps the content at its own
// minimum size, its controls readable, with scroll bars to reach the rest.
// Where the content fits it shows no bar and no frame: the dialog looks and
// sizes itself as it would without it.
class ContentScroll final : public QScrollArea
{
public:
    ContentScroll(QWidget *content, QWidget *dialog)
        : QScrollArea(dialog)
    {
        setObjectName(QStringLiteral("DialogContentScroll"));
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        // The bars are mouse controls; keys go to the controls, and Tab
        // scrolls the control it reaches into view.
        setFocusPolicy(Qt::NoFocus);
        setWidget(content);
        content->installEventFilter(this);
    }

    // The largest size the scrolled part may ask for, pixels; none at first.
    void setRoom(QSize room)
    {
        room = room.expandedTo(QSize(1, 1));
        if (room != room_) {
            room_ = room;
            updateGeometry();
        }
    }

    QSize sizeHint() const override { return withinRoom(widget()->sizeHint()); }
    QSize minimumSizeHint() const override
    {
        const QWidget *content = widget();
        QSize least = content->minimumSizeHint().expandedTo(content->minimumSize());
        // Content that trades width for height (wrapped text) keeps the
        // width it asks for: narrower, each line would break into several;
        // the height is what scrolls.
        if (content->layout() != nullptr && content->layout()->hasHeightForWidth()) {
            least.setWidth(std::max(least.width(), content->sizeHint().width()));
        }
        return withinRoom(least);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The content laid out anew (the print dialog's options shown or
        // hidden): what it asks for changes. Only a new size hint is passed
        // on, so the dialog is laid out again only when that has changed.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            const QSize asked = sizeHint();
            if (asked != asked_) {
                asked_ = asked;
                updateGeometry();
            }
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    // `wanted` where the room allows; else the room, with the bar that
    // scrolls the other way where that side is cut.
    QSize withinRoom(QSize wanted) const
    {
        const int barWidth = verticalScrollBar()->sizeHint().width();
        const int barHeight = horizontalScrollBar()->sizeHint().height();
        bool tall = wanted.height() > room_.height();
        bool wide = wanted.width() > room_.width();
        if (tall && !wide && wanted.width() + barWidth > room_.width()) {
            wide = true; // the vertical bar takes the width that was left
        }
        if (wide && !tall && wanted.height() + barHeight > room_.height()) {
            tall = true;
        }
        return {wide ? room_.width() : wanted.width() + (tall ? barWidth : 0),
                tall ? room_.height() : wanted.height() + (wide ? barHeight : 0)};
    }

    QSize room_ {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    QSize asked_; // what the dialog's layout last heard
};

// Puts what the top layout of `dialog` holds into a ContentScroll, its strip
// of buttons (a button box of that layout) kept below it in view, so that OK
// and Cancel can be reached whatever the scroll. A dialog with no layout
// stays as it is. Called once its content is complete: a message box lays
// itself out anew whenever a text or a button is set.
void scrollContent(QDialog *dialog)
{
    QLayout *top = dialog->layout();
    if (top == nullptr || dialog->findChild<ContentScroll *>() != nullptr) {
        return;
    }
    QDialogButtonBox *buttons = nullptr;
    for (int i = 0; i < top->count() && buttons == nullptr; ++i) {
        buttons = qobject_cast<QDialogButtonBox *>(top->itemAt(i)->widget());
    }
    const QMargins margins = top->contentsMargins();
    int gap = top->spacing();
    if (gap < 0) {
        gap = dialog->style()->layoutSpacing(QSizePolicy::DefaultType, QSizePolicy::ButtonBox,
                                             Qt::Vertical, nullptr, dialog);
    }
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("DialogContent"));
    // Takes the layout from the dialog with the widgets it holds.
    content->setLayout(top);
    auto *outer = new QVBoxLayout(dialog);
    outer->setSizeConstraint(top->sizeConstraint());
    outer->setSpacing(0);
    if (buttons != nullptr) {
        top->removeWidget(buttons);
        top->setContentsMargins(margins.left(), margins.top(), margins.right(), gap);
        outer->setContentsMargins(0, 0, 0, margins.bottom());
    } else {
        outer->setContentsMargins(0, 0, 0, 0);
    }
    outer->addWidget(new ContentScroll(content, dialog));
    if (buttons != nullptr) {
        auto *strip = new QHBoxLayout;
        strip->setContentsMargins(margins.left(), 0, margins.right(), 0);
        strip->addWidget(buttons);
        outer->addLayout(strip);
    }
}

void fitOnScreen(QWidget *dialog);

// Puts `dialog` on its owner's monitor, the one holding the centre of the
// owner's frame, centred on the owner: its native window on that screen
// first, so that its place turns into device pixels at that screen's scale.
// Qt's own centring (QDialog::adjustPosition) may turn it into device pixels
// at the scale of the screen the dialog was made on (the primary screen),
// which at another scale than the owner's puts it on another monitor; and
// fitted where it stood then, it would stay there. False (nothing done)
// where there is no shown owner.
bool centreOnOwner(QWidget *dialog)
{
    const QWidget *owner = dialogOwner();
    if (owner == nullptr || !owner->isVisible()) {
        return false;
    }
    const QRect ownerFrame = frameOf(owner);
    QScreen *screen = QGuiApplication::screenAt(ownerFrame.center());
    if (screen == nullptr) {
        return false;
    }
    if (QWindow *native = dialog->windowHandle()) {
        if (native->screen() != screen) {
            native->setScreen(screen);
        }
    } else {
        dialog->setScreen(screen); // its native window is made there
    }
    // A move of the content, as Qt's own centring, which leaves no check of
    // the frame waiting: the fit that follows keeps the frame on the area.
    dialog->move(ownerFrame.center() - dialog->rect().center());
    return true;
}

// Keeps a dialog on the available area of its screen from the moment it is
// shown: the size it opens at (a file dialog restores the size it had, or
// takes what its contents ask, in desktop pixels at any scale), any size it
// takes after (a message box sizes itself as it shows; a file dialog
// lays itself out again), the decoration once the window manager has drawn
// it, and a move to a screen of another size or scale, after which it is
// fitted again as one opened there is (takeSizeFor). A dialog that nothing
// placed opens on its owner's monitor (centreOnOwner).
class ScreenFit final : public QObject
{
public:
    explicit ScreenFit(QWidget *dialog)
        : QObject(dialog)
        , dialog_(dialog)
    {
        dialog->installEventFilter(this);
        // The room of a screen changed where the dialog stands (a panel
        // gone, another resolution): fitted again for it.
        const auto watch = [this](const QScreen *screen) {
            for (const auto signal :
                 {&QScreen::geometryChanged, &QScreen::availableGeometryChanged}) {
                connect(screen, signal, this, [this] {
                    if (dialog_->isVisible()) {
                        fitSoon();
                    }
                });
            }
        };
        for (const QScreen *screen : QGuiApplication::screens()) {
            watch(screen);
        }
        connect(qApp, &QGuiApplication::screenAdded, this, watch);
    }

    // The fit of `dialog`, or nullptr for a dialog not kept on its screen.
    static ScreenFit *of(const QWidget *dialog)
    {
        for (QObject *child : dialog->children()) {
            if (auto *fit = dynamic_cast<ScreenFit *>(child)) {
                return fit;
            }
        }
        return nullptr;
    }

    // Come onto a screen of another scale, or into another room, since it
    // was last fitted (fittedIn), the dialog takes the size it had in pixels
    // of its screen now, grown on a side that the last room cut to what it
    // asks for where `room` (its content's most on this screen, pixels)
    // allows: as one opened here is. Qt keeps a window's size in device
    // pixels through a move onto a screen of another scale (half its size
    // at twice the scale), and a minimum size that the new room leaves as
    // it was resizes nothing.
    void takeSizeFor(QSize room)
    {
        if (scale_ == 0.0 || (dialog_->devicePixelRatioF() == scale_ && room == room_)) {
            return;
        }
        QSize size = size_;
        const QSize asked = dialog_->sizeHint().boundedTo(room);
        if (size_.width() >= room_.width()) {
            size.setWidth(std::max(size.width(), asked.width()));
        }
        if (size_.height() >= room_.height()) {
            size.setHeight(std::max(size.height(), asked.height()));
        }
        size = size.expandedTo(dialog_->minimumSize()).boundedTo(dialog_->maximumSize());
        if (size != dialog_->size()) {
            dialog_->resize(size);
        }
        // Qt may still hold the native window at the size it had in device
        // pixels while the widget's own size is this one already.
        if (QWindow *native = dialog_->windowHandle();
            native != nullptr && native->size() != size) {
            native->resize(size);
        }
    }

    // The dialog was fitted into `room` at the size it has now.
    void fittedIn(QSize room)
    {
        size_ = ownSizeOf(dialog_);
        scale_ = dialog_->devicePixelRatioF();
        room_ = room;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != dialog_) {
            return false;
        }
        switch (event->type()) {
        case QEvent::Show:
            // Before it is mapped, then once its own show handler has run,
            // then once it stands framed on the screen.
            if (!dialog_->testAttribute(Qt::WA_Moved)) {
                centreOnOwner(dialog_);
            }
            fitOnScreen(dialog_);
            fitSoon();
            afterFirstExpose(dialog_, [dialog = QPointer<QWidget>(dialog_)] {
                if (dialog != nullptr) {
                    fitOnScreen(dialog);
                }
            });
            break;
        case QEvent::Resize:
        case QEvent::ScreenChangeInternal:
            if (dialog_->isVisible()) {
                fitSoon();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Fits the dialog once the events now pending have been handled: never
    // from within its own resize handling.
    void fitSoon()
    {
        if (pending_) {
            return;
        }
        pending_ = true;
        QTimer::singleShot(0, this, [this] {
            pending_ = false;
            fitOnScreen(dialog_);
        });
    }

    QWidget *dialog_;
    bool pending_ = false;
    // What it was last fitted for: its size, pixels, at that device pixel
    // ratio, in that room (0: not fitted yet).
    QSize size_;
    double scale_ = 0.0;
    QSize room_;
};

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
    void fitTo(QSize room)
    {
        if (!sized_ || room == room_) {
            return;
        }
        const bool asBefore = !bounded_ && screen() == sizedOn_ && room.width() >= width()
            && room.height() >= height();
        room_ = room;
        if (asBefore) {
            return;
        }
        sizedOn_ = screen();
        unwrap();
        keeping_ = false;
        for (QLabel *label : texts()) {
            label->setMinimumSize(0, 0); // Qt measures each text as it is
            label->setMaximumWidth(QWIDGETSIZE_MAX);
        }
        // Qt's own sizing, run as Qt runs it: on a layout request.
        QEvent request(QEvent::LayoutRequest);
        QMessageBox::event(&request);
        // At a fractional scale the window system may give the box a
        // desktop pixel less each way than it asks for (its size rounded
        // to device pixels and back): it asks for that pixel more than its
        // texts need, and they keep the width they were measured at, so
        // that a line that just fits does not break anew (a path's folder
        // and its slash each on a line of its own, below OK).
        const qreal ratio = devicePixelRatioF();
        const int spare = ratio == std::floor(ratio) ? 0 : 1;
        const int wanted = std::max(minimumWidth(), widthForRuns());
        const int width = std::max(1, std::min(wanted, room.width() - spare));
        bounded_ = width < wanted;
        breakLongWords();
        QLayout *grid = layout();
        const int height = grid->hasHeightForWidth() ? grid->totalHeightForWidth(width)
                                                     : grid->totalMinimumSize().height();
        if (height + spare <= room.height()) {
            setFixedSize(width, height);
            layout()->activate();
            for (QLabel *label : texts()) {
                label->setMaximumWidth(label->width()); // its lines at this width
            }
            setFixedSize(width + spare, height + spare);
        } else {
            bounded_ = true;
            wrap();
            const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
            setFixedSize(std::min(width + bar, room.width()), room.height());
        }
        layout()->activate(); // each part where it stands from the first paint on
        for (QLabel *label : texts()) {
            keepWhole(label); // at the width it has now
        }
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            return QDialog::event(event); // laid out, not sized anew (Qt's would)
        }
        return QMessageBox::event(event);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *label = qobject_cast<QLabel *>(watched);
        if (keeping_ && label != nullptr && label->wordWrap()) {
            if (event->type() == QEvent::Resize) {
                keepWhole(label);
            } else if (event->type() == QEvent::Paint) {
                breakAnywhere(label);
            }
        }
        return QMessageBox::eventFilter(watched, event);
    }

    void changeEvent(QEvent *event) override
    {
        const QEvent::Type type = event->type();
        const bool anew = sized_
            && (type == QEvent::StyleChange || type == QEvent::FontChange
                || type == QEvent::ApplicationFontChange);
        if (type == QEvent::StyleChange) {
            unwrap(); // Qt builds a styled box's grid anew from the box's own
        }
        QMessageBox::changeEvent(event);
        if (anew) {
            forget();
            QTimer::singleShot(0, this, [this] { fitOnScreen(this); });
        }
    }

    void showEvent(QShowEvent *event) override
    {
        // Centred on its owner as it began to show (ScreenFit), or by Qt.
        const bool centred = !event->spontaneous();
        unwrap(); // Qt sizes it from its own grid
        // Adds OK where no button was given and sizes the box (at every
        // show, the window system's too); without an owner, centres it at
        // that size.
        QMessageBox::showEvent(event);
        sized_ = true;
        forget();
        const QSize sizedByQt = size();
        fitOnScreen(this);
        if (centred && (size() != sizedByQt || dialogOwner() != nullptr)) {
            // At the size it has now, on its owner's monitor.
            if (!centreOnOwner(this)) {
                adjustPosition(parentWidget());
                setAttribute(Qt::WA_Moved, false);
            }
            fitOnScreen(this);
        }
    }

private:
    // What it was sized for, forgotten: the next fitTo() sizes it anew.
    void forget()
    {
        room_ = QSize();
        sizedOn_ = nullptr;
    }

    // The message and the explanation (a question's), as Qt names them.
    QList<QLabel *> texts() const
    {
        QList<QLabel *> labels;
        for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
            if (auto *label = findChild<QLabel *>(QLatin1String(name))) {
                labels.append(label);
            }
        }
        return labels;
    }

    // The width that puts the longest run without a space of each wrapped
    // text (a path, a long name) on one line, at the size Qt gave the box:
    // such a text takes the width its screen offers before it grows in
    // height, and breaks after a slash only where that is not enough. Qt
    // takes the width of a long word, but a path counts as a word only up
    // to its slashes, so Qt gives it its narrow width for prose and the
    // path many lines. 0 where no text wraps.
    int widthForRuns()
    {
        layout()->activate(); // each text at its width in a box of Qt's size
        int wanted = 0;
        for (const QLabel *label : texts()) {
            if (!label->wordWrap() || label->contentsRect().width() <= 0) {
                continue;
            }
            const QFontMetricsF metrics(label->font());
            qreal longest = 0;
            for (const QString &run : label->text().split(
                     QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
                longest = std::max(longest, metrics.horizontalAdvance(run));
            }
            // What the box takes besides the text's line, pixels; and a
            // pixel for the rounding of the line's own width.
            const int around = width() - label->contentsRect().width();
            wanted = std::max(wanted, around + static_cast<int>(std::ceil(longest)) + 1);
        }
        return wanted;
    }

    // Has each wrapped text break within a word longer than its line, from
    // now on: its least width no longer that word's.
    void breakLongWords()
    {
        keeping_ = true;
        for (QLabel *label : texts()) {
            if (label->wordWrap()) {
                label->installEventFilter(this);
                breakAnywhere(label);
                label->setMinimumWidth(1);
                label->updateGeometry(); // its height for a width is another now
            }
        }
    }

    // A label lays its text out anew after each resize, wrapped at words
    // only; it is told again to break a longer word anywhere once it has,
    // before it measures or paints it. A text the style draws (not
    // selectable) has no document, and wraps at words only.
    static void breakAnywhere(QLabel *label)
    {
        auto *document = label->findChild<QTextDocument *>();
        if (document == nullptr) {
            return;
        }
        label->heightForWidth(std::max(1, label->width())); // the layout it owes, now
        QTextOption option = document->defaultTextOption();
        if (option.wrapMode() != QTextOption::WrapAtWordBoundaryOrAnywhere) {
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            document->setDefaultTextOption(option);
        }
    }

    // A wrapped label at least as high as its lines at its width: a layout
    // pass that meets it laid out at words only does not take lines away.
    void keepWhole(QLabel *label)
    {
        if (!keeping_ || !label->wordWrap()) {
            return;
        }
        breakAnywhere(label);
        label->setMinimumHeight(0); // a label asks for at least its least height
        label->setMinimumHeight(label->heightForWidth(std::max(1, label->width())));
    }

    // Puts Qt's grid into a ContentScroll, noting where its button box
    // stood; unwrap() puts it back as it was.
    void wrap()
    {
        auto *grid = qobject_cast<QGridLayout *>(layout());
        auto *buttons = findChild<QDialogButtonBox *>(QStringLiteral("qt_msgbox_buttonbox"));
        const int at = grid != nullptr && buttons != nullptr ? grid->indexOf(buttons) : -1;
        if (at < 0) {
            return;
        }
        held_.margins = grid->contentsMargins();
        held_.alignment = grid->itemAt(at)->alignment();
        grid->getItemPosition(at, &held_.row, &held_.column, &held_.rows, &held_.columns);
        scrollContent(this);
        wrapped_ = true;
        showMoved(layout());
        showMoved(grid);
    }

    void unwrap()
    {
        auto *scroll = findChild<ContentScroll *>(QString(), Qt::FindDirectChildrenOnly);
        if (!wrapped_ || scroll == nullptr) {
            return;
        }
        wrapped_ = false;
        auto *grid = static_cast<QGridLayout *>(scroll->widget()->layout());
        auto *buttons = findChild<QDialogButtonBox *>(QStringLiteral("qt_msgbox_buttonbox"));
        delete layout(); // the column and its strip of buttons, not the widgets they hold
        setLayout(grid); // with the widgets it holds
        grid->setContentsMargins(held_.margins);
        grid->addWidget(buttons, held_.row, held_.column, held_.rows, held_.columns,
                        held_.alignment);
        delete scroll;
        showMoved(grid);
    }

    // The widgets of `layout` (and of the layouts in it) shown now, as Qt
    // shows a widget a layout has moved to a shown parent only once the
    // events queued for it have run: measured and placed before then, the
    // box would be without them, and they would move as they appear. One
    // hidden on purpose stays hidden.
    static void showMoved(const QLayout *layout)
    {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem *item = layout->itemAt(i);
            if (QWidget *w = item->widget(); w != nullptr
                && !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))) {
                w->setVisible(true);
            } else if (item->layout() != nullptr) {
                showMoved(item->layout());
            }
        }
    }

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

// Puts the frame of `dialog` within the available area of the screen that
// holds its centre, narrowed to whole device pixels: the largest size that
// fits there (neither side larger than the dialog's), moved the least
// distance onto the area. Its content scrolls within that (ContentScroll),
// so it is never made smaller than it needs to be read; a message box sizes
// itself for the room instead (MessageBox::fitTo). Only a dialog whose very
// strip of buttons is wider than the area is made smaller than its own
// minimum: one off the screen's edge could not be answered.
void fitOnScreen(QWidget *dialog)
{
    const QMargins decoration = dialogDecoration(dialog);
    const auto frameNow = [dialog, &decoration] {
        return isDecorated(dialog) ? frameOf(dialog)
                                   : QRect(dialog->pos(), dialog->size().grownBy(decoration));
    };
    const QRect before = frameNow();
    const QScreen *screen = QGuiApplication::screenAt(before.center());
    if (screen == nullptr) {
        screen = dialog->screen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect area = wholeInDevicePixels(screen->availableGeometry());
    const QSize room = area.size().shrunkBy(decoration);
    if (auto *box = dynamic_cast<MessageBox *>(dialog)) {
        if (!box->sized()) {
            return; // its show handler sizes it, then fits it
        }
        box->fitTo(room);
    } else if (auto *scroll
               = dialog->findChild<ContentScroll *>(QString(), Qt::FindDirectChildrenOnly);
               scroll != nullptr && dialog->layout() != nullptr) {
        // What the dialog holds besides the scrolled part: the strip of
        // buttons and the margins.
        QLayout *outer = dialog->layout();
        const QMargins m = outer->contentsMargins();
        const int below
            = std::max(0, outer->totalMinimumSize().height() - scroll->minimumSizeHint().height());
        scroll->setRoom({room.width() - m.left() - m.right(), room.height() - below});
        outer->activate(); // the dialog's minimum size for that room, now
    }
    ScreenFit *fit = ScreenFit::of(dialog);
    if (fit != nullptr) {
        fit->takeSizeFor(room);
    }
    const QRect frame = frameNow();
    const QRect fitted = rectOf(zorva::fitFrame(boxOf(frame), boxOf(area)));
    if (fitted != frame) {
        const QSize content = fitted.size().shrunkBy(decoration);
        if (content != dialog->size()) {
            const bool fixed = dialog->minimumSize() == dialog->maximumSize();
            dialog->setMinimumSize(dialog->minimumSize().boundedTo(content));
            if (fixed) {
                dialog->setMaximumSize(content); // a dialog that fixed its own size
            }
            dialog->resize(content);
        }
        moveFrameTo(dialog, fitted.topLeft());
    }
    if (fit != nullptr) {
        fit->fittedIn(room);
    }
}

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
        new ScreenFit(dialog_.data());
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
        // Made on its owner's screen: a native window made elsewhere (on the
        // primary screen, at the desktop's origin) tells the window manager
        // of that first place, whose answer may come after the dialog has
        // been centred on its owner, and hand it back to that screen.
        centreOnOwner(dialog_.data());
        dialog_->setAttribute(Qt::WA_Moved, false); // centred again as it shows
        const int result = dialog_->exec();
        return !dialog_.isNull() && result == QDialog::Accepted;
    }
    // Whether the dialog still exists after its loop.
    bool alive() const { return !dialog_.isNull(); }

private:
    QPointer<D> dialog_;
};

class QtPlatform final : public Platform
{
public:
    void message(const QString &text) override
    {
        ModalDialog<MessageBox> box(dialogOwner());
        box->setWindowTitle(QStringLiteral("Zorva"));
        box->setText(displayText(text));
        box->setTextFormat(Qt::PlainText);
        box.exec();
    }

    int choice(const QString &message, const QString &explanation, const QString &actionCaption,
               const QString &alternateCaption, const QString &cancelCaption) override
    {
        ModalDialog<MessageBox> box(dialogOwner());
        box->setWindowTitle(QStringLiteral("Zorva"));
        box->setIcon(QMessageBox::Warning);
        box->setTextFormat(Qt::PlainText);
        box->setText(displayText(message));
        box->setInformativeText(displayText(explanation));
        QAbstractButton *action = box->addButton(actionCaption, QMessageBox::AcceptRole);
        QAbstractButton *alternate = nullptr;
        QAbstractButton *cancel = nullptr;
        if (!alternateCaption.isEmpty()) {
            alternate = box->addButton(alternateCaption, QMessageBox::DestructiveRole);
        }
        if (!cancelCaption.isEmpty()) {
            cancel = box->addButton(cancelCaption, QMessageBox::RejectRole);
        }
        box->setDefaultButton(qobject_cast<QPushButton *>(action));
        box.exec();
        if (!box.alive()) {
            return 0; // deleted unanswered
        }
        QAbstractButton *pressed = box->clickedButton();
        if (pressed == nullptr) {
            return 0;
        }
        if (pressed == action) {
            return 1;
        }
        if (alternate != nullptr && pressed == alternate) {
            return 2;
        }
        if (cancel != nullptr && pressed == cancel) {
            return 3;
        }
        return 0;
    }

    void beep() override { QApplication::beep(); }

    QString showSaveDialog(const QString &startName, FileType type) override
    {
        const QString filter = fileTypeFilter(type);
        QString start = startName;
        if (!start.contains(QLatin1Char('/'))) {
            start = desktopFolder() + QLatin1Char('/') + startName;
        }
        // As QFileDialog::getSaveFileName does, on the heap.
        ModalDialog<QFileDialog> dialog(dialogOwner(), QString(), start, filter);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        // The question about an existing file is asked by saveFile, about the
        // name with its suffix: the dialog would ask about the name as typed.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        if (!dialog.exec()) {
            return {};
        }
        return dialog->selectedFiles().value(0);
    }

    bool pageSetup(QPrinter &printer) override
    {
        const PointSizedFont points;
        ModalDialog<QPageSetupDialog> dialog(&printer, dialogOwner());
        return dialog.exec();
    }

    bool showPrintDialog(QPrinter &printer) override
    {
        const PointSizedFont points;
        ModalDialog<QPrintDialog> dialog(&printer, dialogOwner());
        return dialog.exec();
    }

    bool darkMode() override
    {
        // Qt 6.4 has no colour-scheme query: a window colour darker than its
        // text colour means a dark theme.
        const QPalette pal = QGuiApplication::palette();
        return pal.color(QPalette::Window).lightness()
            < pal.color(QPalette::WindowText).lightness();
    }

    Screen screenAt(QPoint p) override
    {
        const QList<QScreen *> screens = QGuiApplication::screens();
        if (screens.isEmpty()) {
            return {QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768)};
        }
        std::vector<zorva::Box> wholes;
        for (const QScreen *s : screens) {
            const QRect g = s->geometry();
            wholes.push_back({g.x(), g.y(), g.width(), g.height()});
        }
        const QScreen *screen
            = screens.at(static_cast<qsizetype>(zorva::screenIndexAt(wholes, p.x(), p.y())));
        return {screen->geometry(), screen->availableGeometry()};
    }

    QString desktopFolder() override
    {
        QString dir = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
        if (dir.isEmpty()) {
            dir = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
        }
        return dir;
    }

    bool openFile(const QString &path) override
    {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }

    void quit() override { QCoreApplication::exit(0); }

    Screen primaryScreen() override
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (screen == nullptr) {
            return screenAt(QPoint(0, 0));
        }
        return {screen->geometry(), screen->availableGeometry()};
    }
};

QtPlatform &qtPlatform()
{
    static QtPlatform instance;
    return instance;
}

Platform *current = nullptr;

// The platform as the program reaches it: the one in use, with the deletion
// of form windows held across every modal box and dialog it shows. A window
// closed while a box stands (by an event handled inside the box's loop: a
// script, an accessibility client, a logout) is hidden and forgotten at once
// but deleted only after the box has returned and so have the routines under
// it, ours and Qt's (a box raised from a check box's change handler returns
// into QAbstractButton::setChecked, which goes on with the check box).
class HeldPlatform final : public Platform
{
public:
    void message(const QString &text) override
    {
        const DeletionHold hold;
        inner().message(text);
    }
    int choice(const QString &message, const QString &explanation, const QString &actionCaption,
               const QString &alternateCaption, const QString &cancelCaption) override
    {
        const DeletionHold hold;
        return inner().choice(message, explanation, actionCaption, alternateCaption, cancelCaption);
    }
    void beep() override { inner().beep(); }
    bool pageSetup(QPrinter &printer) override
    {
        const DeletionHold hold;
        return inner().pageSetup(printer);
    }
    bool darkMode() override { return inner().darkMode(); }
    Screen screenAt(QPoint p) override { return inner().screenAt(p); }
    QString desktopFolder() override { return inner().desktopFolder(); }
    bool openFile(const QString &path) override { return inner().openFile(path); }
    void quit() override { inner().quit(); }
    Screen primaryScreen() override { return inner().primaryScreen(); }

protected:
    // The save and print dialogs; the suffix rule and the question about an
    // existing file (Platform::saveFile, printDialog) ask through this
    // platform, so they are held too.
    QString showSaveDialog(const QString &startName, FileType type) override
    {
        const DeletionHold hold;
        return showSaveDialogOn(inner(), startName, type);
    }
    bool showPrintDialog(QPrinter &printer) override
    {
        const DeletionHold hold;
        return showPrintDialogOn(inner(), printer);
    }

private:
    static Platform &inner() { return current != nullptr ? *current : qtPlatform(); }
};

} // namespace

Platform &platform()
{
    static HeldPlatform held;
    return held;
}

void setPlatform(Platform *p)
{
    current = p;
}

void setDialogOwner(QWidget *owner)
{
    dialogOwner() = owner;
}

void raiseModalDialogs()
{
    QWidget *active = QApplication::activeModalWidget();
    std::vector<QWidget *> standing;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->isModal() && w != active) {
            standing.push_back(w);
        }
    }
    if (active != nullptr && active->isVisible()) {
        standing.push_back(active);
    }
    for (QWidget *w : standing) {
        w->raise();
    }
}

void postMessage(const QString &text)
{
    static QStringList pending;
    if (pending.contains(text)) {
        return;
    }
    pending.append(text);
    QTimer::singleShot(0, qApp, [text] {
        pending.removeAll(text);
        platform().message(text);
    });
}

QString fileTypeFilter(Platform::FileType type)
{
    return type == Platform::FileType::Text ? QStringLiteral("Text (*.txt)")
                                            : QStringLiteral("png (*.png)");
}

QString fileTypeSuffix(Platform::FileType type)
{
    return type == Platform::FileType::Text ? QStringLiteral("txt") : QStringLiteral("png");
}

namespace {

// Whether text is a file type's ending: one to five letters or digits, the
// first a letter ("txt", "png", "v2"); "1 M HCl" and "76" are the rest of a
// name with a decimal point in it.
bool looksLikeSuffix(QStringView text)
{
    constexpr qsizetype longest = 5;
    if (text.isEmpty() || text.size() > longest || !text.front().isLetter()) {
        return false;
    }
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.isLetter() || c.isDigit(); });
}

} // namespace

QString withFileSuffix(const QString &path, const QString &suffix)
{
    const qsizetype nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    if (nameStart >= path.size()) {
        return path; // no file name to give a suffix
    }
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot > nameStart && looksLikeSuffix(QStringView(path).mid(dot + 1))) {
        return path; // "rec.csv"
    }
    if (dot > nameStart && dot == path.size() - 1) {
        return path + suffix; // "rec." ends in the dot of its suffix
    }
    return path + QLatin1Char('.') + suffix; // "rec", "0.1 M HCl"
}

int Platform::replaceAnswer(const QString &path)
{
    const QFileInfo file(path);
    if (!file.exists() || file.isDir()) {
        return 1; // nothing to replace; a folder fails when written, with its reason
    }
    return choice(QStringLiteral("\"") + file.fileName() + QStringLiteral("\" already exists."),
                  QStringLiteral("Do you want to replace it?"), QStringLiteral("Replace"),
                  QString(), QStringLiteral("Cancel"));
}

QString Platform::saveFile(const QString &defaultName, FileType type)
{
    QString start = defaultName;
    for (;;) {
        const QString chosen = showSaveDialog(start, type);
        if (chosen.isEmpty()) {
            return {};
        }
        const QString path = withFileSuffix(chosen, fileTypeSuffix(type));
        const int answer = replaceAnswer(path);
        if (answer == 1) {
            return path;
        }
        if (answer == 0) {
            return {}; // the question went unanswered: cancelled
        }
        start = path; // another name, chosen from this one
    }
}

bool Platform::printDialog(QPrinter &printer)
{
    for (;;) {
        if (!showPrintDialog(printer)) {
            return false;
        }
        const QString typed = printer.outputFileName();
        if (printer.outputFormat() != QPrinter::PdfFormat || typed.isEmpty()) {
            return true;
        }
        const QString path = withFileSuffix(typed, QStringLiteral("pdf"));
        if (path == typed) {
            return true; // the dialog asked about the name itself
        }
        printer.setOutputFileName(path);
        const int answer = replaceAnswer(path);
        if (answer == 1) {
            return true;
        }
        if (answer == 0) {
            return false;
        }
    }
}

QString displayText(const QString &composed)
{
    QString shown = composed;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

PointSizedFont::PointSizedFont()
    : saved_(QApplication::font())
{
    if (saved_.pointSizeF() <= 0.0 && saved_.pixelSize() > 0) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const double dpi = screen != nullptr && screen->logicalDotsPerInchY() > 0.0
            ? screen->logicalDotsPerInchY()
            : 96.0;
        QFont font = saved_;
        font.setPointSizeF(saved_.pixelSize() * 72.0 / dpi);
        QApplication::setFont(font);
        changed_ = true;
    }
}

PointSizedFont::~PointSizedFont()
{
    if (changed_) {
        QApplication::setFont(saved_);
    }
}
