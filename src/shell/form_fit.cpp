// A fixed form fitted to its screen (scrolling above its bottom row where it is too short) and the
// one follower of screen changes.

#include "shell/form_fit.h"

#include "shell/core/window_layout.h"
#include "shell/floating_frames.h"
#include "shell/form_window.h"
#include "shell/platform.h"
#include "shell/window_places.h"

#include <QApplication>
#include <QBackingStore>
#include <QFocusEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <utility>

namespace {

// A page of a scrolling form: its own coordinates are form pixels, and it
// draws what the window draws on its form.
class FormPage : public QWidget
{
public:
    FormPage(FormFit::Painter paint, QWidget *parent)
        : QWidget(parent)
        , paint_(std::move(paint))
    { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (paint_) {
            QPainter painter(this);
            paint_(painter);
        }
    }

private:
    FormFit::Painter paint_;
};

// The view of a scrolling form. Tab and Shift+Tab move the focus through the
// window's own order, which brings the control into view the least that
// shows it whole (FormFit::bringIntoView). QScrollArea's own Tab then scrolls
// again, to show the field's text cursor with 50 pixels about it wherever
// that cursor's rectangle does not lie wholly in view: a field shown whole
// went 50 pixels further in across than it needed (the Pourbaix window's
// fields). Here it only hands the key on.
class FormView : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    bool focusNextPrevChild(bool next) override { return QWidget::focusNextPrevChild(next); }
};

// Gives control to parent at the same place, shown or hidden as it was.
void moveControl(QWidget *control, QWidget *parent)
{
    const bool hidden = control->isHidden();
    const bool chosen = control->testAttribute(Qt::WA_WState_ExplicitShowHide);
    control->setParent(parent);
    if (chosen || !hidden) {
        control->setVisible(!hidden);
    }
}

} // namespace

void keepOnArea(QWidget *w, const QRect &area)
{
    const QRect frame(frameOf(w).topLeft(), frameSizeOf(w));
    const zorva::Box inside = zorva::movedInside(boxOf(frame), boxOf(area));
    if (inside.left != frame.x() || inside.top != frame.y()) {
        moveFrameTo(w, {inside.left, inside.top});
    }
}

ScreenFollow::ScreenFollow(QWidget *window, std::function<void(const QRect &)> fit, Change change,
                           Placing placing)
    : QObject(window)
    , window_(window)
    , fit_(std::move(fit))
    , change_(change)
    , placing_(placing)
{
    watchMonitors();
    // A monitor whose resolution or scale changes, or that comes or goes.
    const auto monitors = [this] {
        monitorsChanged_ = true;
        follow();
    };
    const auto watch = [this, monitors](const QScreen *screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { follow(); });
        connect(screen, &QScreen::geometryChanged, this, monitors);
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, [this] { follow(); });
    };
    for (const QScreen *screen : QGuiApplication::screens()) {
        watch(screen);
    }
    connect(qApp, &QGuiApplication::screenAdded, this, [watch, monitors](const QScreen *screen) {
        watch(screen);
        monitors();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, monitors);
    // The window handed to another screen, or its scale changed, by Qt.
    window->installEventFilter(this);
}

void ScreenFollow::keepOwnSize()
{
    // After a change of scale Qt keeps the native window at its size in
    // device pixels, which is another size in pixels of the new scale (two
    // thirds of the window's own at 150 %, one and a half times it back at
    // 100 %); the widget keeps its own size until the window is next moved,
    // when Qt hands it the native window's. A resize to the size the widget
    // already has does nothing: the native window takes the widget's size,
    // in pixels of the new scale, before anything moves the window.
    QWindow *native = window_->windowHandle();
    if (scale_ == 0.0 || window_->devicePixelRatioF() == scale_ || native == nullptr) {
        return;
    }
    if (native->size() != window_->size()) {
        native->resize(window_->size());
    }
    // Qt 6.4 sizes a window's backing store in device pixels only when the
    // widget's own size changes (QWidgetRepaintManager compares the sizes in
    // pixels, and QBackingStore keeps the device size it took last): where
    // the new scale leaves that size as it was (a form that still fits at
    // 125 %), the store keeps the old scale's device size, the window shows
    // its old drawing in that corner, and even a repaint at the new scale
    // stops there. The store takes the window's size at the new scale, and
    // the window is drawn whole again.
    if (QBackingStore *store = window_->backingStore()) {
        store->resize(window_->size());
    }
    // A repaint asked of the window leaves out the children that paint
    // every pixel of their own (the viewport of a table or list, which
    // fills its background): Qt takes them to be drawn already, and the
    // store's new pixels there would stay what they were (black, or the old
    // scale's drawing in their corner) until something else asks. Each of
    // them is asked as well, so that every scrolling view is drawn at the
    // new scale with the rest. (The floating windows, the main window's
    // children, follow their own scale.)
    window_->update();
    for (QWidget *child : window_->findChildren<QWidget *>()) {
        if (child->window() == window_ && child->isVisible()) {
            child->update();
        }
    }
}

void ScreenFollow::takeOwnSize()
{
    // Moved onto a screen of another scale, the window is handed the size of
    // its native window, which Qt keeps in device pixels (half the window's
    // own at twice the scale); a fit that gives it the fixed size it had
    // resizes nothing, and it would stay that size, its form laid out in a
    // corner of it.
    const QSize own = ownSizeOf(window_);
    if (window_->size() != own) {
        window_->resize(own);
    }
    QWindow *native = window_->windowHandle();
    if (native != nullptr && native->size() != own) {
        native->resize(own);
    }
}

void ScreenFollow::fitted(const QRect &area)
{
    keepOwnSize();
    area_ = area;
    scale_ = window_->devicePixelRatioF();
    screen_ = QGuiApplication::screenAt(frameOf(window_).center());
}

bool ScreenFollow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == window_ && event->type() == QEvent::ScreenChangeInternal) {
        follow();
    }
    return QObject::eventFilter(watched, event);
}

bool ScreenFollow::changed() const
{
    const QRect area = availableAreaAt(window_);
    if (area.size() != area_.size() || window_->devicePixelRatioF() != scale_) {
        return true;
    }
    return change_ == Change::Place && area.topLeft() != area_.topLeft();
}

bool ScreenFollow::due() const
{
    return changed() || (change_ == Change::Monitors && monitorsChanged_);
}

void ScreenFollow::follow()
{
    if (pending_ || area_.isNull() || !window_->isVisible() || !due()) {
        monitorsChanged_ = monitorsChanged_ && pending_;
        return;
    }
    // Once the move is done: a window manager may still be moving the frame.
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        const bool due = this->due();
        const bool monitors = std::exchange(monitorsChanged_, false);
        if (!window_->isVisible() || !due) {
            return;
        }
        // The main window that stays where it stood answers a change of the
        // monitors by placing only the windows it displaced, once every
        // other follower has handled it (their handlers are queued already).
        if (monitors && change_ == Change::Monitors && !changed()
            && !placedAnewForMonitors(window_)) {
            QTimer::singleShot(0, this, [] { placeAnewForMonitors(); });
            return;
        }
        // A window that `fit` lays out takes its size from `fit`, at the
        // new scale, and no other before it.
        if (placing_ == Placing::Kept) {
            keepOwnSize();
        }
        // A window whose monitor went is not pushed onto the nearest screen
        // where it may lie under others: the main window's answer places it
        // among them. One that stays is fitted where it stands.
        const bool leftToMain = monitors && monitorsChangeLeftToMain(window_);
        if (leftToMain && placedAnewForMonitors(window_)) {
            return;
        }
        const QRect area = availableAreaAt(window_);
        const QScreen *screen = QGuiApplication::screenAt(frameOf(window_).center());
        movedOver_ = !monitors && screen_ != nullptr && screen != screen_;
        fit_(area);
        movedOver_ = false;
        fitted(area);
        if (placing_ == Placing::Kept) {
            takeOwnSize();
            if (!leftToMain) {
                keepOnArea(window_, area);
            }
        }
    });
}

FormFit::FormFit(QWidget *window, Painter paint)
    : QObject(window)
    , window_(window)
    , paint_(std::move(paint))
    , follow_(new ScreenFollow(window, [this](const QRect &area) {
        // A cut is made for the room of the screen it was made on.
        if (follow_->movedOntoAnotherScreen()) {
            uncut();
        }
        fitTo(area);
    }))
{ }

bool FormFit::eventFilter(QObject *watched, QEvent *event)
{
    // Installed on the application while the form scrolls: how the focus
    // came only the focus event of the control tells, and the view's size
    // only its viewport's resize.
    if (event->type() == QEvent::FocusIn && view_ != nullptr && watched->isWidgetType()) {
        auto *now = static_cast<QWidget *>(watched);
        // A press on a button partly in view gives it the focus: scrolled
        // then, the button would leave the pointer before the release that
        // clicks it (Davies' Close moved 82 pixels up and stayed open). A
        // window made active by a click hands the focus back to the control
        // that had it, with the click on its way: the form stays still too.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool byPointer = reason == Qt::MouseFocusReason
            || reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason
            || reason == Qt::MenuBarFocusReason;
        if (!byPointer) {
            bringIntoView(now);
        }
    }
    // The view's new height or width shows another part of the form.
    if (event->type() == QEvent::Resize && view_ != nullptr && watched == view_->viewport()) {
        keepKeysInView();
    }
    return QObject::eventFilter(watched, event);
}

void FormFit::keepKeysInView()
{
    if (view_ == nullptr || keys_.empty()) {
        return;
    }
    // The part of the page the view shows, form pixels.
    const QRect shown(view_->horizontalScrollBar()->value(), view_->verticalScrollBar()->value(),
                      view_->viewport()->width(), view_->viewport()->height());
    const QPoint by = keysMove(shown);
    for (const Key &k : keys_) {
        if (k.button.isNull()) {
            continue;
        }
        if (k.button->pos() != k.place + by) {
            k.button->move(k.place + by);
        }
        // Away from its place it stands over what scrolls beneath it.
        if (!by.isNull()) {
            k.button->raise();
        }
    }
}

QRect FormFit::keysPlace() const
{
    QRect group;
    for (const Key &k : keys_) {
        if (!k.button.isNull()) {
            group |= QRect(k.place, k.button->size());
        }
    }
    return group;
}

QPoint FormFit::keysMove(const QRect &shown) const
{
    // The keys move together, so that a Close over its Apply stays over it.
    const QRect group = keysPlace();
    const auto within = [](int at, int length, int from, int room) {
        return length > room ? from : std::clamp(at, from, from + room - length);
    };
    return {within(group.x(), group.width(), shown.left(), shown.width()) - group.x(),
            within(group.y(), group.height(), shown.top(), shown.height()) - group.y()};
}

void FormFit::bringIntoView(const QWidget *c)
{
    if (view_ == nullptr || c == nullptr) {
        return;
    }
    if (stripPage_->isAncestorOf(c)) {
        showInStrip(c);
        return;
    }
    if (!page_->isAncestorOf(c)) {
        return;
    }
    // The whole control: QScrollArea::ensureWidgetVisible brings only a
    // field's text cursor into view, which left a field cut by less than
    // the cursor's inset (4 of its 22 pixels at the top) where it stood.
    const QRect at(c->mapTo(page_, QPoint(0, 0)), c->size());
    const QSize room = view_->viewport()->size();
    QScrollBar *across = view_->horizontalScrollBar();
    QScrollBar *down = view_->verticalScrollBar();
    // The scrolls of `bar` that show [from, from + length) whole in `room`
    // pixels, and the one of them nearest its scroll now.
    struct Range
    {
        int low, high, nearest;
    };
    const auto whole = [](const QScrollBar *bar, int from, int length, int span) {
        const int low = std::clamp(length > span ? from : from + length - span, bar->minimum(),
                                   bar->maximum());
        const int high = std::clamp(from, low, bar->maximum());
        return Range {low, high, std::clamp(bar->value(), low, high)};
    };
    const Range x = whole(across, at.x(), at.width(), room.width());
    const Range y = whole(down, at.y(), at.height(), room.height());
    QPoint to(x.nearest, y.nearest);
    // The keys stand whole in view at every scroll; any other control is
    // scrolled down or up the least further that takes it from under them,
    // where a scroll that still shows it whole does.
    const bool key
        = std::any_of(keys_.begin(), keys_.end(), [c](const Key &k) { return k.button == c; });
    const auto clear = [&](int scroll) {
        const QRect shown(QPoint(to.x(), scroll), room);
        return !keysPlace().translated(keysMove(shown)).intersects(at);
    };
    if (!key && !keys_.empty() && !clear(to.y())) {
        for (int d = 1; d <= y.high - y.low; ++d) {
            if (y.nearest - d >= y.low && clear(y.nearest - d)) {
                to.setY(y.nearest - d);
                break;
            }
            if (y.nearest + d <= y.high && clear(y.nearest + d)) {
                to.setY(y.nearest + d);
                break;
            }
        }
    }
    across->setValue(to.x());
    down->setValue(to.y());
}

QRect FormFit::designedGeometry(const QWidget *c) const
{
    for (const Key &k : keys_) {
        if (k.button == c) {
            return {k.place, c->size()};
        }
    }
    return c->geometry();
}

void FormFit::setFormSize(QSize size)
{
    const bool newHeight = size.height() != form_.height();
    form_ = size;
    // A new width may leave the window more room (an input window narrow
    // enough to stand beside the main window): the form is fitted anew.
    const QRect area = follow_->area();
    const bool fitsNow
        = !area.isNull() && heightFor(area) >= form_.height() && roomWidthIn(area) >= form_.width();
    if (view_ != nullptr && !newHeight && !fitsNow) {
        // A new width only (the master ion window widens for a named
        // species): the pages and the window follow.
        page_->resize(size.width(), page_->height());
        stripPage_->resize(size.width(), size.height());
        split(stripTop_, window_->height(),
              area.isNull() ? std::numeric_limits<int>::max() : roomWidthIn(area));
        return;
    }
    join();
    window_->setFixedSize(size);
    if (!follow_->area().isNull()) {
        fitTo(follow_->area());
    }
}

void FormFit::reshape(const std::function<void()> &change, QSize size)
{
    join();
    change();
    form_ = size;
    window_->setFixedSize(size);
    if (!follow_->area().isNull()) {
        fitTo(follow_->area());
        if (window_->isVisible()) {
            keepOnArea(window_, follow_->area());
        }
    }
}

int FormFit::bottomRowTop() const
{
    return view_ != nullptr ? stripTop_ : computeStripTop();
}

QSize FormFit::formSize() const
{
    return form_.isValid() ? form_ : window_->size();
}

int FormFit::roomWidthIn(const QRect &area) const
{
    return contentRoomIn(window_, area.size()).width();
}

int FormFit::roomHeightIn(const QRect &area) const
{
    const int room = contentRoomIn(window_, area.size()).height() - (above_ ? above_(area) : 0);
    return cut_ > 0 ? std::min(room, cut_) : room;
}

int FormFit::leastHeight() const
{
    const QRect area = follow_->area();
    if (area.isNull()) {
        return window_->height();
    }
    const QSize form = formSize();
    const int designed = view_ != nullptr ? designTop_ : computeStripTop();
    const int across = roomWidthIn(area) < form.width()
        ? window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_)
        : 0;
    return std::min(form.height() - designed + kShortestView + across, window_->height());
}

int FormFit::cutWidth() const
{
    const QRect area = follow_->area();
    if (area.isNull()) {
        return window_->width();
    }
    // As split() makes it.
    const int bar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    return std::max(bar + 1, std::min(formSize().width() + bar, roomWidthIn(area)));
}

void FormFit::cutTo(int height)
{
    const QRect area = follow_->area();
    if (area.isNull()) {
        return;
    }
    cut_ = 0;
    // Never below a pixel: the fit then gives it its least height.
    cut_ = height < heightFor(area) ? std::max(height, 1) : 0;
    fitTo(area);
}

int FormFit::stripTopIn(const QRect &area) const
{
    const int form = formSize().height();
    const int designed = view_ != nullptr ? designTop_ : computeStripTop();
    return form - designed + kShortestView <= roomHeightIn(area) ? designed : form;
}

int FormFit::heightFor(const QRect &area) const
{
    const QSize form = formSize();
    // A form wider than the screen scrolls across: its bar takes a row.
    const int across = roomWidthIn(area) < form.width()
        ? window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_)
        : 0;
    return zorva::fittedHeight(form.height() + across, roomHeightIn(area),
                               form.height() - stripTopIn(area), kShortestView);
}

void FormFit::fitTo(const QRect &area)
{
    follow_->fitted(area);
    const QSize form = formSize();
    const int height = heightFor(area);
    const int width = roomWidthIn(area);
    if (height >= form.height() && width >= form.width()) {
        join();
        return;
    }
    const int designed = view_ != nullptr ? designTop_ : computeStripTop();
    const int top = stripTopIn(area);
    if (view_ != nullptr && top != stripTop_) {
        // Another strip on this screen: the form is split anew.
        join();
    }
    split(top, height, width);
    designTop_ = designed;
}

void FormFit::showInStrip(const QWidget *control)
{
    // The strip scrolls across with the view: the view's bar is moved so
    // that the control shows whole where it can.
    QScrollBar *across = view_->horizontalScrollBar();
    const QRect at(control->mapTo(stripPage_, QPoint(0, 0)), control->size());
    const int shown = stripView_->width();
    if (at.left() < across->value()) {
        across->setValue(at.left());
    } else if (at.right() + 1 > across->value() + shown) {
        across->setValue(at.right() + 1 - shown);
    }
}

void FormFit::followScreen()
{
    follow_->follow();
}

QWidget *FormFit::control(const QString &name) const
{
    for (const QWidget *parent : {window_, page_, stripPage_}) {
        if (parent != nullptr) {
            if (auto *w = parent->findChild<QWidget *>(name, Qt::FindDirectChildrenOnly)) {
                return w;
            }
        }
    }
    return nullptr;
}

const QWidget *FormFit::surfaceAt(int y) const
{
    if (!scrolls()) {
        return window_;
    }
    return y < stripTop_ ? page_ : stripPage_;
}

std::vector<QWidget *> FormFit::formControls() const
{
    std::vector<QWidget *> out = controls();
    for (const QWidget *page : {page_, stripPage_}) {
        if (page != nullptr) {
            for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                out.push_back(w);
            }
        }
    }
    return out;
}

std::vector<QWidget *> FormFit::controls() const
{
    std::vector<QWidget *> out;
    for (QWidget *w : window_->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (w != view_ && w != stripView_ && !w->isWindow()) {
            out.push_back(w);
        }
    }
    return out;
}

int FormFit::computeStripTop() const
{
    std::vector<zorva::Box> buttons;
    std::vector<zorva::Box> all;
    for (const QWidget *w : controls()) {
        all.push_back(boxOf(w->geometry()));
        if (qobject_cast<const QPushButton *>(w) != nullptr) {
            buttons.push_back(all.back());
        }
    }
    int top = zorva::bottomStripTop(buttons, all, formSize().height(), kRowGap);
    // A button that stands over one of the strip's, in its column and less
    // than a button's height above it (the master ion window's Close over
    // its Apply), belongs to it: a view ending between them would cut it.
    for (bool grown = true; grown;) {
        grown = false;
        for (const zorva::Box &b : buttons) {
            const bool overOne
                = std::any_of(buttons.begin(), buttons.end(), [&](const zorva::Box &s) {
                      return s.top >= top && b.top < top && b.left < s.left + s.width
                          && s.left < b.left + b.width && s.top - b.bottom() <= s.height;
                  });
            if (overOne) {
                std::vector<zorva::Box> fromHere;
                for (const zorva::Box &c : buttons) {
                    if (c.top <= b.top) {
                        fromHere.push_back(c);
                    }
                }
                top = std::min(top,
                               zorva::bottomStripTop(fromHere, all, formSize().height(), kRowGap));
                grown = true;
                break;
            }
        }
    }
    return top;
}

void FormFit::split(int stripTop, int height, int width)
{
    const QSize form = formSize();
    if (view_ == nullptr) {
        stripTop_ = stripTop;
        QWidget *focus = window_->focusWidget();
        const std::vector<QWidget *> controls = this->controls();

        view_ = new FormView(window_);
        view_->setObjectName(QStringLiteral("FormView"));
        view_->setFrameShape(QFrame::NoFrame);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Keys go to the fields and the window (Return presses the default
        // button); the wheel and the bar scroll.
        view_->setFocusPolicy(Qt::NoFocus);
        page_ = new FormPage(paint_, nullptr);
        page_->setObjectName(QStringLiteral("FormPage"));
        page_->resize(form.width(), stripTop);
        view_->setWidget(page_);
        // The window's background shows through the viewport and the page
        // (setWidget made the page fill its own): were either opaque, a
        // repaint of the window (a master ion renamed, the exponents box
        // ticked) would not reach the page, which would keep what it drew
        // before.
        view_->viewport()->setAutoFillBackground(false);
        page_->setAutoFillBackground(false);

        stripView_ = new QWidget(window_);
        stripView_->setObjectName(QStringLiteral("StripView"));
        stripPage_ = new FormPage(paint_, stripView_);
        stripPage_->setObjectName(QStringLiteral("StripPage"));
        stripPage_->setGeometry(0, -stripTop, form.width(), form.height());
        // The strip scrolls across with the view above it.
        connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, stripPage_,
                [this](int value) { stripPage_->move(-value, -stripTop_); });

        // The focus leaves the control it is in before the controls move, as
        // in join(): a control moved while it holds the focus reparents a
        // focus chain Qt may then walk through a widget that left it.
        if (focus != nullptr && window_->isAncestorOf(focus)) {
            window_->setFocus(Qt::OtherFocusReason);
        }
        order_.clear();
        keys_.clear();
        for (QWidget *c : controls) {
            order_.emplace_back(c);
            moveControl(c, c->y() >= stripTop ? stripPage_ : page_);
            if (c->parentWidget() == page_ && isCloseOrApply(c)) {
                keys_.push_back({c, c->pos()});
            }
        }
        // The keys follow the view as it scrolls, down or across.
        for (const QScrollBar *bar : {view_->verticalScrollBar(), view_->horizontalScrollBar()}) {
            connect(bar, &QScrollBar::valueChanged, this, [this] { keepKeysInView(); });
        }
        page_->show();
        stripPage_->show();
        view_->show();
        stripView_->show();
        qApp->installEventFilter(this);
        restoreFocus(focus);
    }
    const int bar = window_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view_);
    const int strip = form.height() - stripTop_;
    // A form wider than the room scrolls across as well as down.
    const int shown = std::max(bar + 1, std::min(form.width() + bar, width));
    view_->setHorizontalScrollBarPolicy(shown < form.width() + bar ? Qt::ScrollBarAlwaysOn
                                                                   : Qt::ScrollBarAlwaysOff);
    window_->setFixedSize(shown, height);
    view_->setGeometry(0, 0, shown, height - strip);
    stripView_->setGeometry(0, height - strip, shown, strip);
    stripPage_->move(-view_->horizontalScrollBar()->value(), -stripTop_);
    keepKeysInView();
}

void FormFit::join()
{
    if (view_ == nullptr) {
        return;
    }
    QWidget *focus = window_->focusWidget();
    // The keys go back to their places on the form.
    for (const Key &k : keys_) {
        if (!k.button.isNull()) {
            k.button->move(k.place);
        }
    }
    keys_.clear();
    // The focus leaves the pages before their controls move: a control moved
    // out while it holds the focus hands it on through the scroll view,
    // which then reads a focus child it no longer has (a freed read in Qt).
    if (focus != nullptr
        && (view_->isAncestorOf(focus)
            || (stripView_ != nullptr && stripView_->isAncestorOf(focus)))) {
        window_->setFocus(Qt::OtherFocusReason);
    }
    for (const QPointer<QWidget> &c : order_) {
        if (!c.isNull()) {
            moveControl(c, window_);
        }
    }
    // Controls made while the form scrolled (none today) join them.
    for (QWidget *page : {page_, stripPage_}) {
        for (QWidget *c : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            moveControl(c, window_);
        }
    }
    order_.clear();
    qApp->removeEventFilter(this);
    delete view_;
    delete stripView_;
    view_ = nullptr;
    page_ = nullptr;
    stripView_ = nullptr;
    stripPage_ = nullptr;
    window_->setFixedSize(formSize());
    restoreFocus(focus);
}

void FormFit::restoreFocus(QWidget *focus)
{
    // The field being typed in keeps the focus where it stands now.
    if (focus != nullptr && window_->isActiveWindow() && window_->isAncestorOf(focus)) {
        focus->setFocus(Qt::OtherFocusReason);
    }
}
