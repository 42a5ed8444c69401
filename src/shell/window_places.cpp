// The screen as the layout rules see it, from what the windows measure.

#include "shell/window_places.h"

#include "shell/core/screen_geometry.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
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

bool isDecorated(const QWidget *w)
{
    // Qt learns of the decoration with the window manager's first move of the
    // decorated window; its own frame is larger than the content from then on.
    return w->isVisible() && w->frameGeometry().size() != w->size();
}

namespace {

// Qt reports a length of d device pixels as qRound(d / ratio) pixels; the
// least and the most device pixels a length reported as m pixels may have.
int leastDevice(int m, double ratio)
{
    return std::max(0, static_cast<int>(std::ceil((m - 0.5) * ratio - 1e-9)));
}

int mostDevice(int m, double ratio)
{
    return std::max(0, static_cast<int>(std::ceil((m + 0.5) * ratio - 1e-9)) - 1);
}

// One axis of a window's frame at a scale: Qt places the content at
// origin + qRound((v - origin) * ratio) device pixels for a place v in
// pixels (origin: the corner of the window's screen, the same in both), its
// length at qRound(length * ratio), and the window manager draws the
// decoration, whole device pixels that Qt reports rounded, before and after.
struct FrameAxis
{
    int origin = 0;
    double ratio = 1.0;
    int before = 0; // decoration before the content, pixels
    int after = 0;

    int device(int v) const { return origin + qRound((v - origin) * ratio); }
    // The device span [first, last) that a span of the screen's available
    // area, `start` and `length` pixels, surely covers.
    std::pair<int, int> span(int start, int length) const
    {
        const int first = start == origin ? origin : origin + mostDevice(start - origin, ratio);
        return {first, origin + leastDevice(start - origin, ratio) + leastDevice(length, ratio)};
    }
    // Where the frame starts and ends on the screen, device pixels, at its
    // widest decoration, for the content at place c and `length` long.
    int frameStart(int c) const { return device(c) - mostDevice(before, ratio); }
    int frameEnd(int c, int length) const
    {
        return device(c) + qRound(length * ratio) + mostDevice(after, ratio);
    }
    // The content's place for a frame at p pixels whose content is `length`
    // long, kept within the device span `within` as far as it goes: a frame
    // that lies within an area in pixels may, rounded to device pixels, start
    // before it or end after it.
    int contentPlace(int p, int length, std::optional<std::pair<int, int>> within) const
    {
        int c = p + before;
        if (!within) {
            return c;
        }
        while (frameStart(c) < within->first) {
            ++c;
        }
        while (frameEnd(c, length) > within->second && frameStart(c - 1) >= within->first) {
            --c;
        }
        return c;
    }
};

std::pair<FrameAxis, FrameAxis> frameAxes(const QWidget *w, const QMargins &decoration,
                                          QPoint screenCorner)
{
    const double ratio = w->devicePixelRatioF();
    return {{screenCorner.x(), ratio, decoration.left(), decoration.right()},
            {screenCorner.y(), ratio, decoration.top(), decoration.bottom()}};
}

// The screen holding the centre of `frame`, or w's own.
const QScreen *screenOf(const QWidget *w, const QRect &frame)
{
    const QScreen *screen = QGuiApplication::screenAt(frame.center());
    return screen != nullptr ? screen : w->screen();
}

} // namespace

QRect deviceSafeArea(const QWidget *w, const QRect &area)
{
    // Only a window that a window manager frames: moveFrameTo moves no
    // other by device pixels.
    const std::optional<QMargins> decoration = decorationOf(w);
    const QScreen *screen = screenOf(w, area);
    if (!decoration || !isDecorated(w) || screen == nullptr
        || w->devicePixelRatioF() == std::floor(w->devicePixelRatioF())) {
        return area;
    }
    const auto [x, y] = frameAxes(w, *decoration, screen->geometry().topLeft());
    // The longest frame, placed at the area's start, whose device pixels end
    // within the area's.
    const auto longest = [](const FrameAxis &a, int start, int length) {
        const std::pair<int, int> within = a.span(start, length);
        const int c = a.contentPlace(start, length - a.before - a.after, within);
        int frame = length;
        while (frame > a.before + a.after
               && a.frameEnd(c, frame - a.before - a.after) > within.second) {
            --frame;
        }
        return frame;
    };
    return {area.topLeft(),
            QSize(longest(x, area.x(), area.width()), longest(y, area.y(), area.height()))};
}

void moveFrameTo(QWidget *w, QPoint p)
{
    const std::optional<QMargins> decoration = decorationOf(w);
    if (!decoration || !isDecorated(w)) {
        // Not decorated yet: Qt hands the frame's place to the window
        // manager, which puts the frame there once it decorates the window.
        w->move(p);
        return;
    }
    // At a fractional scale the content's place and size and the decoration
    // round to device pixels each their own way: a frame that lies on the
    // screen's available area (or on the screen) in pixels is kept on it in
    // device pixels, whatever whole device width the decoration has.
    const QRect frame(p, w->size().grownBy(*decoration));
    // At a whole scale every place and length is a whole number of device
    // pixels.
    const double ratio = w->devicePixelRatioF();
    const QScreen *screen = ratio == std::floor(ratio) ? nullptr : screenOf(w, frame);
    const auto [x, y] = frameAxes(w, *decoration,
                                  screen != nullptr ? screen->geometry().topLeft() : QPoint(0, 0));
    std::optional<std::pair<int, int>> withinX;
    std::optional<std::pair<int, int>> withinY;
    if (screen != nullptr) {
        for (const QRect &area : {screen->availableGeometry(), screen->geometry()}) {
            if (area.contains(frame)) {
                withinX = x.span(area.x(), area.width());
                withinY = y.span(area.y(), area.height());
                break;
            }
        }
    }
    const QRect content(QPoint(x.contentPlace(p.x(), w->width(), withinX),
                               y.contentPlace(p.y(), w->height(), withinY)),
                        w->size());
    if (content != w->geometry()) {
        w->setGeometry(content);
    }
}

zorva::Surroundings surroundingsOf(const MainWindowPlace &main, const WindowsAround &windows)
{
    zorva::Surroundings around;
    around.area = main.area;
    if (main.shown) {
        around.canvas = zorva::contentOf(main.frame, main.canvasInset);
        // The main window's title bar and menu bar stay within reach.
        around.inputs.push_back({main.frame.left, main.frame.top, main.frame.width,
                                 std::max(0, around.canvas.top - main.frame.top)});
        const int bord = zorva::borderUnit(around.canvas.width, around.canvas.height);
        around.parts = zorva::plotParts(around.canvas, bord, main.legendMargin, 2.75);
    }
    around.inputs.insert(around.inputs.end(), windows.inputs.begin(), windows.inputs.end());
    around.others = windows.others;
    around.passing = windows.passing;
    around.titleBar = main.titleBar;
    return around;
}

QPoint freeSpotIn(const zorva::Surroundings &around, QSize frame, QPoint preferred)
{
    const zorva::Box spot
        = zorva::inFreeSpace({preferred.x(), preferred.y(), frame.width(), frame.height()}, around);
    return {spot.left, spot.top};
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
