// Frames of the floating windows: measured, counted as the arrangement sees
// them and placed on free room around the other windows.

#include "shell/floating_frames.h"

#include "shell/platform.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>

QMargins floatingDecoration(bool fixedSize)
{
    // A floating window of the same kind (fixed size or not) that the window
    // manager has decorated tells it as it is.
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w != mainWindow() && w->windowType() == Qt::Tool
            && (w->minimumSize() == w->maximumSize()) == fixedSize && isDecorated(w)) {
            return decorationAround(w);
        }
    }
    const QWidget *main = mainWindow();
    if (main == nullptr) {
        return {};
    }
    // Else the main window's: its borders and title bar are a floating
    // window's too. Below it the window manager may draw a grip to resize it
    // by (openbox does, 4 pixels), which a window of fixed size has not: its
    // bottom border is taken as thick as the side one.
    const QRect frame = frameOf(main);
    const QRect content = main->geometry();
    const int left = std::max(0, content.left() - frame.left());
    const int top = std::max(0, content.top() - frame.top());
    const int right = std::max(0, frame.right() - content.right());
    const int bottom = std::max(0, frame.bottom() - content.bottom());
    return {left, top, right, fixedSize ? std::min(bottom, left) : bottom};
}

QMargins floatingDecorationOf(const QWidget *w)
{
    return floatingDecoration(w->minimumSize() == w->maximumSize());
}

namespace {

QSize sizeOf(const QMargins &m)
{
    return {m.left() + m.right(), m.top() + m.bottom()};
}

} // namespace

QSize floatingDecorationSize(bool fixedSize)
{
    return sizeOf(floatingDecoration(fixedSize));
}

QSize frameSizeFrom(QSize content, QSize measuredFrame, bool shown, QSize decoration)
{
    if (shown && measuredFrame != content) {
        return measuredFrame;
    }
    return content + decoration;
}

QSize frameSizeOf(const QWidget *w)
{
    return frameSizeFrom(ownSizeOf(w), frameOf(w).size(), w->isVisible(),
                         sizeOf(floatingDecorationOf(w)));
}

QSize decorationSizeOf(const QWidget *w)
{
    return frameSizeOf(w) - ownSizeOf(w);
}

QSize contentRoomIn(const QWidget *w, QSize size)
{
    return size - decorationSizeOf(w);
}

namespace {

const WindowPlacing *placingOf(const QWidget *w)
{
    return dynamic_cast<const WindowPlacing *>(w);
}

WindowPlacing *placingOf(QWidget *w)
{
    return dynamic_cast<WindowPlacing *>(w);
}

} // namespace

bool isOpenFloatingWindow(const QWidget *w)
{
    if (w == mainWindow() || !w->isWindow() || w->windowType() != Qt::Tool) {
        return false;
    }
    const WindowPlacing *placing = placingOf(w);
    return placing != nullptr ? placing->openState().value_or(w->isVisible()) : w->isVisible();
}

namespace {

// Whether w, an open floating window, stands on the screen: shown, or still
// opening (placed, about to be shown).
bool standsOnScreen(const QWidget *w)
{
    const WindowPlacing *placing = placingOf(w);
    return w->isVisible() || (placing != nullptr && placing->isOpening());
}

} // namespace

zorva::FloatingWindow floatingWindowOf(const QWidget *w, bool preferred)
{
    zorva::FloatingWindow f;
    const WindowPlacing *placing = placingOf(w);
    f.kind = placing != nullptr ? placing->placingKind() : zorva::WindowKind::Option;
    f.name = w->objectName().toStdString();
    const QSize size = frameSizeOf(w);
    const QRect measured = frameOf(w);
    const QPoint at
        = preferred && placing != nullptr ? placing->preferredPlace(size) : measured.topLeft();
    f.frame = boxOf(QRect(at, size));
    // Where the content lies in the frame: as measured once the window is
    // decorated, else below the title bar the estimate gives it.
    const QMargins estimate = floatingDecorationOf(w);
    const QPoint inset = isDecorated(w) ? w->geometry().topLeft() - measured.topLeft()
                                        : QPoint(estimate.left(), estimate.top());
    controlsOf(w, inset, f);
    // An option window whose view scrolls may be cut shorter to cascade
    // with the others on a short screen.
    const int least = placing != nullptr && f.kind == zorva::WindowKind::Option
        ? placing->leastFrameHeight()
        : 0;
    if (least > 0) {
        f.leastHeight = std::min(f.frame.height, least);
        f.cutWidth = placing->cutFrameWidth();
    }
    return f;
}

namespace {

constexpr const char *kOnTop = "zorvaOnTop";

// Marks w as the window on top of the others now.
void markOnTop(QWidget *w)
{
    static qulonglong next = 0;
    w->setProperty(kOnTop, ++next);
}

// Watches the floating windows go on top: when one shows, and when one is
// activated (a window manager raises the window clicked).
class StackWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate) {
            auto *w = qobject_cast<QWidget *>(watched);
            if (w != nullptr && w->isWindow() && w->windowType() == Qt::Tool) {
                markOnTop(w);
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void watchStacking()
{
    static QPointer<StackWatch> watch;
    if (watch.isNull() && qApp != nullptr) {
        watch = new StackWatch(qApp);
        qApp->installEventFilter(watch);
    }
}

} // namespace

std::vector<zorva::FloatingWindow> openWindowsAround(const QWidget *self,
                                                     const std::vector<const QWidget *> &leftOut)
{
    watchStacking();
    // In the order they stand, bottom first: the application lists its
    // windows in no order of its own.
    std::vector<const QWidget *> open;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w != self && isOpenFloatingWindow(w) && standsOnScreen(w)
            && std::find(leftOut.begin(), leftOut.end(), w) == leftOut.end()) {
            open.push_back(w);
        }
    }
    std::stable_sort(open.begin(), open.end(), [](const QWidget *a, const QWidget *b) {
        return a->property(kOnTop).toULongLong() < b->property(kOnTop).toULongLong();
    });
    std::vector<zorva::FloatingWindow> around;
    for (const QWidget *w : open) {
        around.push_back(floatingWindowOf(w, false));
    }
    return around;
}

zorva::Surroundings surroundingsAround(const QWidget *self,
                                       const std::vector<const QWidget *> &leftOut)
{
    zorva::Surroundings around = surroundingsOf(mainWindowPlace());
    // What the windows above cover of one is hidden already.
    zorva::addWindows(around, openWindowsAround(self, leftOut));
    return around;
}

QRect openingPlace(const QWidget *w)
{
    return rectOf(
        zorva::arrangeWindows(surroundingsAround(w), {floatingWindowOf(w, true)}).frames.front());
}

namespace {

// Puts w's frame at `frame` by its own rule (WindowPlacing::placeFrame): a
// window that may be cut takes its height (cut where it is shorter than its
// own); a form window checks where its frame lands.
void putFrame(QWidget *w, const QRect &frame)
{
    if (WindowPlacing *placing = placingOf(w)) {
        placing->placeFrame(frame);
    } else {
        moveFrameTo(w, frame.topLeft());
    }
}

} // namespace

void placeOpening(QWidget *w)
{
    putFrame(w, openingPlace(w));
}

namespace {

// The arrangement of `windows` on the main window's screen, each from its own
// rule's place.
zorva::Arrangement arrangementOf(const std::vector<QPointer<QWidget>> &windows)
{
    std::vector<zorva::FloatingWindow> floating;
    for (const QPointer<QWidget> &w : windows) {
        floating.push_back(floatingWindowOf(w, true));
    }
    return zorva::arrangeWindows(surroundingsOf(mainWindowPlace()), floating);
}

} // namespace

std::vector<QWidget *> arrangementOrder(const std::vector<QWidget *> &windows)
{
    const zorva::Arrangement arranged
        = arrangementOf(std::vector<QPointer<QWidget>>(windows.begin(), windows.end()));
    std::vector<QWidget *> order;
    for (const std::size_t i : arranged.order) {
        order.push_back(windows.at(i));
    }
    return order;
}

namespace {

// The input windows of `windows` take their places beside the main window,
// which makes room for them: their frames there.
std::vector<zorva::Box> placeInputsBesideMain(const std::vector<QWidget *> &windows)
{
    std::vector<QPointer<QWidget>> open(windows.begin(), windows.end());
    std::vector<zorva::Box> frames;
    for (const QPointer<QWidget> &w : open) {
        WindowPlacing *placing = w.isNull() ? nullptr : placingOf(w.data());
        if (placing != nullptr && placing->placingKind() == zorva::WindowKind::Input) {
            placing->takePlaceBesideMain();
            if (!w.isNull()) {
                frames.push_back(boxOf(QRect(frameOf(w).topLeft(), frameSizeOf(w))));
            }
        }
    }
    return frames;
}

// Places `windows`, whose input windows stand beside the main window
// already, together by zorva::arrangeWindows among what `around` gives (the
// main window, and the windows that stay where they stand), each stacked
// above the ones placed before it.
void placeTogether(const std::vector<QWidget *> &windows,
                   const std::function<zorva::Surroundings()> &around)
{
    std::vector<QPointer<QWidget>> open(windows.begin(), windows.end());
    std::erase_if(open, [](const QPointer<QWidget> &w) { return w.isNull(); });
    std::vector<zorva::FloatingWindow> floating;
    for (const QPointer<QWidget> &w : open) {
        floating.push_back(floatingWindowOf(w, true));
    }
    const zorva::Arrangement arranged = zorva::arrangeWindows(around(), floating);
    for (std::size_t i = 0; i < open.size(); ++i) {
        const auto *placing = placingOf(open[i]);
        if (placing == nullptr || placing->placingKind() != zorva::WindowKind::Input) {
            putFrame(open[i], rectOf(arranged.frames[i]));
        }
    }
    // Stacked in the order they were placed in, each above the ones placed
    // before it: a window that keeps clear of another's title bar lies above
    // it. Only a window manager stacks windows (it decorates them).
    for (const std::size_t i : arranged.order) {
        if (isDecorated(open.at(i))) {
            open.at(i)->raise();
            markOnTop(open.at(i));
        }
    }
    // A dialog that waits for an answer stays above them all.
    raiseModalDialogs();
}

constexpr const char *kCentreBefore = "zorvaCentreBeforeMonitors";

// The open floating windows and the main window: the windows a change of
// the monitors may displace.
std::vector<QWidget *> windowsOnMonitors()
{
    std::vector<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == mainWindow() || isOpenFloatingWindow(w)) {
            out.push_back(w);
        }
    }
    return out;
}

// The centre of each window's frame before the change, kept from the first
// signal of a change until it is answered: by then Qt may have handed a
// window of a monitor that went to another screen, and a window manager may
// have pushed it onto that screen, where it would look as if it stood there.
void keepCentresBefore()
{
    for (QWidget *w : windowsOnMonitors()) {
        if (!w->property(kCentreBefore).isValid()) {
            w->setProperty(kCentreBefore, QRect(frameOf(w).topLeft(), frameSizeOf(w)).center());
        }
    }
}

void dropCentresBefore()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        w->setProperty(kCentreBefore, QVariant());
    }
}

// Keeps the windows' centres at every change of the monitors, before any
// follower handles it (they handle it once the signal's handlers are done).
class MonitorsWatch : public QObject
{
public:
    explicit MonitorsWatch(QObject *parent)
        : QObject(parent)
    {
        for (const QScreen *screen : QGuiApplication::screens()) {
            watch(screen);
        }
        connect(qApp, &QGuiApplication::screenAdded, this, [this](const QScreen *screen) {
            watch(screen);
            keepCentresBefore();
        });
        connect(qApp, &QGuiApplication::screenRemoved, this, [] { keepCentresBefore(); });
    }

private:
    void watch(const QScreen *screen)
    {
        connect(screen, &QScreen::geometryChanged, this, [] { keepCentresBefore(); });
    }
};

} // namespace

void arrangeFloatingWindows(const std::vector<QWidget *> &windows)
{
    dropCentresBefore(); // every window is placed anew: the change is answered
    placeInputsBesideMain(windows);
    placeTogether(windows, [] { return surroundingsOf(mainWindowPlace()); });
}

void watchMonitors()
{
    static QPointer<MonitorsWatch> watch;
    if (watch.isNull() && qApp != nullptr) {
        watch = new MonitorsWatch(qApp);
    }
}

bool placedAnewForMonitors(const QWidget *w)
{
    zorva::AfterMonitorsChange after;
    const QVariant before = w->property(kCentreBefore);
    if (before.isValid()) {
        const QPoint centre = before.toPoint();
        after.monitorStays = platform().screenAt(centre).whole.contains(centre);
    }
    after.frame = boxOf(QRect(frameOf(w).topLeft(), frameSizeOf(w)));
    // At a fractional scale a frame's place and size are each rounded to a
    // pixel when measured: one that lies whole on the area in device pixels
    // may seem to stand a pixel past its edge.
    const double ratio = w->devicePixelRatioF();
    const int slack = ratio != std::floor(ratio) ? 1 : 0;
    after.area = boxOf(availableAreaAt(w).adjusted(-slack, -slack, slack, slack));
    return zorva::placedAnewAfterMonitors(after);
}

bool monitorsChangeLeftToMain(const QWidget *w)
{
    const QWidget *main = mainWindow();
    return main != nullptr && main != w && main->isVisible();
}

void placeAnewForMonitors()
{
    std::vector<QWidget *> moved;
    std::vector<QWidget *> staying;
    for (QWidget *w : windowsOnMonitors()) {
        if (w != mainWindow()) {
            (placedAnewForMonitors(w) ? moved : staying).push_back(w);
        }
    }
    dropCentresBefore();
    if (moved.empty()) {
        raiseModalDialogs();
        return;
    }
    // Each at its size on the main window's screen, where it is placed.
    for (QWidget *w : moved) {
        if (WindowPlacing *placing = placingOf(w)) {
            placing->fitToMainScreen();
        }
    }
    // The input windows take their places beside the main window first: a
    // window that would stand over one there gives way too.
    const std::vector<zorva::Box> inputs = placeInputsBesideMain(moved);
    const int titleBar = mainWindowPlace().titleBar;
    for (QWidget *w : staying) {
        if (!inputs.empty()
            && zorva::givesWayToInputs(floatingWindowOf(w, false), inputs, titleBar)) {
            if (WindowPlacing *placing = placingOf(w)) {
                placing->fitToMainScreen();
            }
            moved.push_back(w);
        }
    }
    // The input windows put back are what the user came back to: the
    // windows placed with them are cut shorter before they cover a field,
    // label, Close or Apply of one.
    std::vector<const QWidget *> leftOut(moved.begin(), moved.end());
    placeTogether(moved, [&leftOut] {
        zorva::Surroundings around = surroundingsAround(nullptr, leftOut);
        around.keepInputControls = true;
        return around;
    });
}
