// The screen as the layout rules see it, from what the windows measure.

#include "shell/window_places.h"

#include "shell/core/screen_geometry.h"
#include "shell/drawn_text.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMargins>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

zorva::Box boxOf(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

QRect rectOf(const zorva::Box &b)
{
    return {b.left, b.top, b.width, b.height};
}

namespace {

// The decoration the platform reports now around w's content, pixels; null
// for a window that has no native window yet.
std::optional<QMargins> decorationOf(const QWidget *w)
{
    const QWindow *window = w->windowHandle();
    if (!w->isWindow() || window == nullptr || window->handle() == nullptr) {
        return std::nullopt;
    }
    return window->frameMargins();
}

} // namespace

QRect frameOf(const QWidget *w)
{
    const std::optional<QMargins> decoration = decorationOf(w);
    if (!decoration) {
        return w->frameGeometry();
    }
    return QRect(w->geometry().topLeft(), ownSizeOf(w)).marginsAdded(*decoration);
}

QSize ownSizeOf(const QWidget *w)
{
    // The window system may still tell of a size asked before (a form that
    // scrolled at the old scale), which it gives up once it has caught up.
    return w->minimumSize() == w->maximumSize() ? w->minimumSize() : w->size();
}

QMargins decorationAround(const QWidget *w)
{
    return isDecorated(w) ? decorationOf(w).value_or(QMargins()) : QMargins();
}

bool isDecorated(const QWidget *w)
{
    // Qt learns of the decoration with the window manager's first move of the
    // decorated window; its own frame is larger than the content from then on.
    return w->isVisible() && w->frameGeometry().size() != w->size();
}

namespace {

// The one check that a window's frame landed where it was put: waits for
// the window manager to frame the window, then runs its task once, after
// that event is handled (the task may move the window), and goes.
class FrameCheck : public QObject
{
public:
    FrameCheck(QWidget *w, std::function<void()> check)
        : QObject(w)
        , w_(w)
        , check_(std::move(check))
    {
        // A window not exposed yet is framed by its first expose: a window
        // manager frames a window before it maps it, and where there is
        // none the window stands where it was put.
        const QWindow *window = w->windowHandle();
        firstExpose_ = window == nullptr || !window->isExposed();
        w->installEventFilter(this);
        watchNative();
    }

    // The check of w that has not run yet, if one has not: waiting for w to
    // be framed, or fired and about to run.
    static FrameCheck *of(const QWidget *w)
    {
        for (QObject *child : w->children()) {
            if (auto *check = dynamic_cast<FrameCheck *>(child);
                check != nullptr && check->check_) {
                return check;
            }
        }
        return nullptr;
    }

    // Whether it still waits for w to be framed (it has not fired).
    bool waiting() const { return !done_; }
    void replace(std::function<void()> check) { check_ = std::move(check); }
    // Goes without running: one that fired and is about to run does nothing.
    void drop()
    {
        check_ = nullptr;
        done_ = true;
        deleteLater();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == w_ && event->type() == QEvent::Show) {
            // Shown: its native window exists now, and is exposed anew.
            watchNative();
            firstExpose_ = true;
        }
        const bool expose = event->type() == QEvent::Expose;
        const bool framed = isDecorated(w_)
            || (expose && firstExpose_ && w_->windowHandle() != nullptr
                && w_->windowHandle()->isExposed());
        if ((event->type() == QEvent::Move || expose) && framed && !done_ && w_->isVisible()) {
            done_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const std::function<void()> check = std::exchange(check_, nullptr);
                    deleteLater();
                    if (check && w_->isVisible()) {
                        check();
                    }
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    void watchNative()
    {
        QWindow *window = w_->windowHandle();
        if (window != nullptr && window != native_) {
            window->installEventFilter(this);
            native_ = window;
        }
    }

    QWidget *w_;
    std::function<void()> check_;
    QPointer<QWindow> native_;
    bool firstExpose_ = false;
    bool done_ = false;
};

} // namespace

void checkOnceFramed(QWidget *w, std::function<void()> check)
{
    FrameCheck *pending = FrameCheck::of(w);
    if (pending != nullptr && pending->waiting()) {
        pending->replace(std::move(check));
        return;
    }
    // One that fired on the frame of an earlier place and has not run yet
    // would put w back there (a window placed on opening, then arranged
    // before the check of its opening place ran): the later place wins, and
    // is checked once the window manager has answered it.
    if (pending != nullptr) {
        pending->drop();
    }
    new FrameCheck(w, std::move(check));
}

void checkFrameAt(QWidget *w, QPoint target)
{
    checkOnceFramed(w, [w, target] {
        if (frameOf(w).topLeft() != target) {
            moveFrameTo(w, target);
        }
    });
}

void dropFrameCheck(QWidget *w)
{
    if (FrameCheck *pending = FrameCheck::of(w)) {
        pending->drop();
    }
}

void moveFrameTo(QWidget *w, QPoint p)
{
    const std::optional<QMargins> decoration = decorationOf(w);
    if (!decoration || !isDecorated(w)) {
        // Not decorated yet: the window manager puts the frame at p once it
        // decorates the window. Before the native window exists Qt hands it
        // p as the frame's place. Once it exists and Qt knows of no frame
        // around it, a move places the content (the frame would stand a
        // title bar higher and a border to the left): the native window is
        // told that p is its frame's, and a shown window is checked once it
        // is framed.
        w->move(p);
        if (decoration && w->frameGeometry().size() == w->size()) {
            w->windowHandle()->setFramePosition(p);
            if (w->isVisible()) {
                checkFrameAt(w, p);
            }
        }
        return;
    }
    const QRect content(p + QPoint(decoration->left(), decoration->top()), w->size());
    if (content != w->geometry()) {
        w->setGeometry(content);
    }
}

QRect wholeInDevicePixels(const QRect &area)
{
    const QScreen *screen = QGuiApplication::screenAt(area.center());
    if (screen == nullptr) {
        return area;
    }
    // Every window of the program has the same decoration: that of one the
    // window manager has decorated (none while none has been, or with no
    // window manager).
    QMargins decoration;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (isDecorated(w)) {
            decoration = decorationAround(w);
            break;
        }
    }
    return rectOf(zorva::wholeInDevicePixels(
        boxOf(area), screen->geometry().x(), screen->geometry().y(), screen->devicePixelRatio(),
        {decoration.left(), decoration.top(), decoration.right(), decoration.bottom()}));
}

zorva::Inset MainWindowPlace::barsKeptClear() const
{
    zorva::Inset inset = canvasInset;
    inset.top += ratio == std::floor(ratio) ? 0 : 1;
    return inset;
}

zorva::Surroundings surroundingsOf(const MainWindowPlace &main)
{
    zorva::Surroundings around;
    around.area = main.area;
    if (main.shown) {
        around.canvas = zorva::contentOf(main.frame, main.canvasInset);
        // The main window's title bar and menu bar stay within reach.
        around.mainBars = {main.frame.left, main.frame.top, main.frame.width,
                           std::max(0, main.barsKeptClear().top)};
        const int bord = zorva::borderUnit(around.canvas.width, around.canvas.height);
        around.parts = zorva::plotParts(around.canvas, bord, main.legendMargin, 2.75);
    }
    // A title bar of whole device pixels is a fraction more than the desktop
    // pixels Qt reports at a fractional scale: counted a pixel taller there,
    // so that a window cascading just below it leaves all of it in view.
    const bool fractional = main.ratio != std::floor(main.ratio);
    around.titleBar = main.titleBar + (fractional ? 1 : 0);
    // Likewise a window placed just beside a field or label of an input
    // window kept clear keeps a pixel from it, which the rounding of its
    // place may take.
    around.margin = fractional ? 1 : 0;
    // Window managers commonly centre a window's title in its bar (openbox
    // does): its middle is kept clear too, which costs nothing under one that
    // sets the title at the start.
    around.centredTitles = true;
    return around;
}

int mainBarsRoomIn(const MainWindowPlace &main, const QRect &area)
{
    const zorva::Box bars = surroundingsOf(main).mainBars;
    // Bars on another monitor take none of this one.
    if (bars.empty() || !rectOf(bars).intersects(area)) {
        return 0;
    }
    return std::clamp(bars.bottom() - area.top(), 0, area.height());
}

void WindowPlacing::placeFrame(const QRect &frame)
{
    cutFrameTo(frame.height());
    if (auto *w = dynamic_cast<QWidget *>(this)) {
        moveFrameTo(w, frame.topLeft());
    }
}

namespace {

MainWindowReach mainReach;

} // namespace

void reachMainWindowBy(MainWindowReach reach)
{
    mainReach = reach;
}

QWidget *mainWindow()
{
    return mainReach.window != nullptr ? mainReach.window() : nullptr;
}

MainWindowPlace mainWindowPlace()
{
    return mainReach.place != nullptr ? mainReach.place() : MainWindowPlace {};
}

namespace {

// The part of `r` (in c's coordinates) that shows in w, in w's coordinates:
// inside each of the widgets that hold c (a form that scrolls shows a part
// of its page) and inside w.
QRect shownIn(const QWidget *w, const QWidget *c, const QRect &r)
{
    if (c == w) {
        return r & w->rect();
    }
    QRect shown(c->mapTo(w, r.topLeft()), r.size());
    for (const QWidget *p = c->parentWidget(); p != nullptr && p != w; p = p->parentWidget()) {
        shown &= QRect(p->mapTo(w, QPoint(0, 0)), p->size());
    }
    return shown & w->rect();
}

// The box a label's text takes in it, at its alignment, wrapped where the
// label wraps (a rich text counts with the whole label); null for a label
// without text.
QRect textBoxOf(const QLabel *label)
{
    const QString text = label->text();
    if (text.trimmed().isEmpty()) {
        return {};
    }
    const QRect room = label->contentsRect();
    if (label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        return room;
    }
    int flags = static_cast<int>(label->alignment());
    if (label->wordWrap()) {
        flags |= Qt::TextWordWrap;
    }
    return label->fontMetrics().boundingRect(room, flags, text) & label->rect();
}

// A part of what a form shows: a rectangle of a widget, that widget's
// pixels.
struct Part
{
    const QWidget *widget;
    QRect own;
};

// A field of a form, or a label (a shown label's text, a line of text the
// window draws, or such pieces read as one line), and where it is laid out
// in the window (scrolled out of view or not), window pixels; `widget`: the
// field, or the first shown label of the pieces (nullptr where the window
// draws them all); `parts`: what counts of it.
struct Placed
{
    const QWidget *widget;
    QRect at;
    std::vector<Part> parts;
};

// Whether a field of `fields` other than `self` lies within `between`.
bool fieldWithin(const std::vector<Placed> &fields, const QWidget *self, const QRect &between)
{
    return std::any_of(fields.begin(), fields.end(), [&](const Placed &f) {
        return f.widget != self && between.intersects(f.at);
    });
}

// The label of `labels` (their text boxes) that names `field`: its buddy's,
// else the nearest beside it on the left, else the nearest just above it;
// nullptr where none does.
const Placed *labelOf(const Placed &field, const std::vector<Placed> &labels,
                      const std::vector<Placed> &fields)
{
    for (const Placed &l : labels) {
        const auto *label = qobject_cast<const QLabel *>(l.widget);
        if (label != nullptr && label->buddy() == field.widget) {
            return &l;
        }
    }
    const QRect &f = field.at;
    const Placed *nearest = nullptr;
    int nearestGap = 0;
    for (const Placed &l : labels) {
        // Its text's middle on the field's row, its right end before the field.
        const int middle = l.at.center().y();
        const int gap = f.left() - (l.at.right() + 1);
        if (middle < f.top() || middle > f.bottom() || gap < -1 || gap > kLabelBeside
            || (nearest != nullptr && gap >= nearestGap)) {
            continue;
        }
        const QRect between(QPoint(l.at.right() + 1, f.top()), QPoint(f.left() - 1, f.bottom()));
        if (gap > 0 && fieldWithin(fields, field.widget, between)) {
            continue;
        }
        nearest = &l;
        nearestGap = gap;
    }
    if (nearest != nullptr) {
        return nearest;
    }
    for (const Placed &l : labels) {
        // Its text's bottom just above the field, across part of its width.
        const int gap = f.top() - (l.at.bottom() + 1);
        if (gap < -1 || gap > kLabelAbove || l.at.right() < f.left() || l.at.left() > f.right()
            || (nearest != nullptr && gap >= nearestGap)) {
            continue;
        }
        const QRect between(QPoint(f.left(), l.at.bottom() + 1), QPoint(f.right(), f.top() - 1));
        if (gap > 0 && fieldWithin(fields, field.widget, between)) {
            continue;
        }
        nearest = &l;
        nearestGap = gap;
    }
    return nearest;
}

} // namespace

bool isCloseOrApply(const QWidget *c)
{
    return qobject_cast<const QPushButton *>(c) != nullptr
        && (c->objectName() == QLatin1String("PushButton1")
            || c->objectName() == QLatin1String("PushButton4"));
}

void controlsOf(const QWidget *w, QPoint inset, zorva::FloatingWindow &into)
{
    std::vector<Placed> fields;
    std::vector<Placed> labels;
    const auto add = [&](std::vector<zorva::Box> &to, const QWidget *c, const QRect &r) {
        const QRect shown = shownIn(w, c, r);
        if (!shown.isEmpty()) {
            to.push_back(boxOf(shown.translated(inset)));
        }
    };
    for (const QWidget *c : w->findChildren<const QWidget *>()) {
        const bool field = qobject_cast<const QLineEdit *>(c) != nullptr
            || qobject_cast<const QAbstractSpinBox *>(c) != nullptr
            || qobject_cast<const QPlainTextEdit *>(c) != nullptr
            || qobject_cast<const QTextEdit *>(c) != nullptr;
        const bool control = qobject_cast<const QAbstractButton *>(c) != nullptr
            || qobject_cast<const QComboBox *>(c) != nullptr
            || qobject_cast<const QAbstractSlider *>(c) != nullptr;
        const auto *label = qobject_cast<const QLabel *>(c);
        // The line edit inside a spin box or a combo box is a part of it.
        const QWidget *holder = c->parentWidget();
        const bool part = qobject_cast<const QAbstractSpinBox *>(holder) != nullptr
            || qobject_cast<const QComboBox *>(holder) != nullptr;
        if ((!field && !control && label == nullptr) || part || !c->isVisibleTo(w)) {
            continue;
        }
        if (label != nullptr) {
            const QRect text = textBoxOf(label);
            if (!text.isEmpty()) {
                labels.push_back({c, QRect(c->mapTo(w, text.topLeft()), text.size()), {{c, text}}});
            }
        } else if (field) {
            fields.push_back({c, QRect(c->mapTo(w, QPoint(0, 0)), c->size()), {{c, c->rect()}}});
            add(into.fields, c, c->rect());
        } else {
            add(isCloseOrApply(c) ? into.keys : into.controls, c, c->rect());
        }
    }
    // The captions the window draws itself name fields as labels do: those
    // with a letter or a digit (a bracket, a plus or an arrow between two
    // fields names neither).
    if (const auto *placing = dynamic_cast<const WindowPlacing *>(w)) {
        for (const WindowPlacing::DrawnText &t : placing->drawnTexts()) {
            const bool names = std::any_of(t.text.begin(), t.text.end(),
                                           [](QChar ch) { return ch.isLetterOrNumber(); });
            if (names && t.on != nullptr && (t.on == w || w->isAncestorOf(t.on))
                && t.on->isVisibleTo(w)) {
                labels.push_back({nullptr,
                                  QRect(t.on->mapTo(w, t.box.topLeft()), t.box.size()),
                                  {{t.on, t.box}}});
            }
        }
    }
    // Pieces read as one line are one label: a caption set in two labels or
    // drawn on beyond a shown label ("Log K" and its lowered "s") names the
    // field beside it whole.
    std::sort(labels.begin(), labels.end(),
              [](const Placed &a, const Placed &b) { return a.at.left() < b.at.left(); });
    std::vector<Placed> lines;
    for (Placed &l : labels) {
        const auto line = std::find_if(lines.begin(), lines.end(),
                                       [&l](const Placed &m) { return continuesLine(m.at, l.at); });
        if (line == lines.end()) {
            lines.push_back(std::move(l));
            continue;
        }
        line->at |= l.at;
        line->widget = line->widget != nullptr ? line->widget : l.widget;
        line->parts.insert(line->parts.end(), l.parts.begin(), l.parts.end());
    }
    // Each label once, however many fields it names.
    std::vector<const Placed *> named;
    for (const Placed &f : fields) {
        const Placed *label = labelOf(f, lines, fields);
        if (label == nullptr || std::find(named.begin(), named.end(), label) != named.end()) {
            continue;
        }
        named.push_back(label);
        QRect shown;
        for (const Part &p : label->parts) {
            shown |= shownIn(w, p.widget, p.own);
        }
        if (!shown.isEmpty()) {
            into.labels.push_back(boxOf(shown.translated(inset)));
        }
    }
}

namespace {

// Watches a window for its first expose event, runs its task then and goes.
class FirstExpose : public QObject
{
public:
    FirstExpose(QWindow *window, std::function<void()> then)
        : QObject(window)
        , then_(std::move(then))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWindow *>(watched);
        if (event->type() == QEvent::Expose && window != nullptr && window->isExposed()) {
            window->removeEventFilter(this);
            // Run after the expose event is handled: the task may move the window.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    const auto then = std::move(then_);
                    deleteLater();
                    then();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> then_;
};

} // namespace

void afterFirstExpose(QWidget *w, std::function<void()> then)
{
    QWindow *window = w->windowHandle();
    if (window == nullptr) {
        return;
    }
    new FirstExpose(window, std::move(then));
}

int widthForTitle(const QString &title)
{
    // The title bar's font is the window manager's: the program's font in
    // bold stands for it (the usual bar font is a little smaller). Beside the
    // title: the window's icon and up to three buttons, about 24 pixels each
    // with their spacing, and the bar's padding.
    QFont font = QApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + 4 * 24 + 24;
}
