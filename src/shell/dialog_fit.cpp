// Dialogs and message boxes kept on the screen: the owner of every modal
// dialog, its content scrolled where the screen is too small for it, its
// place on its owner's monitor, its fit to the screen's available area from
// the moment it shows, and the message box that sizes itself as Qt's does.

#include "shell/dialog_fit.h"

#include "shell/core/window_layout.h"
#include "shell/window_places.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMargins>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>

QPointer<QWidget> &dialogOwner()
{
    static QPointer<QWidget> owner;
    return owner;
}

namespace {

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

} // namespace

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

namespace {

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

} // namespace

void keepOnScreen(QWidget *dialog)
{
    new ScreenFit(dialog);
}

void MessageBox::fitTo(QSize room)
{
    if (!sized_ || room == room_) {
        return;
    }
    const bool asBefore
        = !bounded_ && screen() == sizedOn_ && room.width() >= width() && room.height() >= height();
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

bool MessageBox::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        return QDialog::event(event); // laid out, not sized anew (Qt's would)
    }
    return QMessageBox::event(event);
}

bool MessageBox::eventFilter(QObject *watched, QEvent *event)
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

void MessageBox::changeEvent(QEvent *event)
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

void MessageBox::showEvent(QShowEvent *event)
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

void MessageBox::forget()
{
    room_ = QSize();
    sizedOn_ = nullptr;
}

QList<QLabel *> MessageBox::texts() const
{
    QList<QLabel *> labels;
    for (const char *name : {"qt_msgbox_label", "qt_msgbox_informativelabel"}) {
        if (auto *label = findChild<QLabel *>(QLatin1String(name))) {
            labels.append(label);
        }
    }
    return labels;
}

int MessageBox::widthForRuns()
{
    layout()->activate(); // each text at its width in a box of Qt's size
    int wanted = 0;
    for (const QLabel *label : texts()) {
        if (!label->wordWrap() || label->contentsRect().width() <= 0) {
            continue;
        }
        const QFontMetricsF metrics(label->font());
        qreal longest = 0;
        for (const QString &run :
             label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
            longest = std::max(longest, metrics.horizontalAdvance(run));
        }
        // What the box takes besides the text's line, pixels; and a
        // pixel for the rounding of the line's own width.
        const int around = width() - label->contentsRect().width();
        wanted = std::max(wanted, around + static_cast<int>(std::ceil(longest)) + 1);
    }
    return wanted;
}

void MessageBox::breakLongWords()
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

void MessageBox::breakAnywhere(QLabel *label)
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

void MessageBox::keepWhole(QLabel *label)
{
    if (!keeping_ || !label->wordWrap()) {
        return;
    }
    breakAnywhere(label);
    label->setMinimumHeight(0); // a label asks for at least its least height
    label->setMinimumHeight(label->heightForWidth(std::max(1, label->width())));
}

void MessageBox::wrap()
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

void MessageBox::unwrap()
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
    grid->addWidget(buttons, held_.row, held_.column, held_.rows, held_.columns, held_.alignment);
    delete scroll;
    showMoved(grid);
}

void MessageBox::showMoved(const QLayout *layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *w = item->widget();
            w != nullptr && !(w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))) {
            w->setVisible(true);
        } else if (item->layout() != nullptr) {
            showMoved(item->layout());
        }
    }
}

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
