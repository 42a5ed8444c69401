// The screen as the layout rules see it, from what the windows measure.

#include "shell/window_places.h"

#include "shell/core/screen_geometry.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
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

void moveFrameTo(QWidget *w, QPoint p)
{
    const std::optional<QMargins> decoration = decorationOf(w);
    if (!decoration || !isDecorated(w)) {
        // Not decorated yet: Qt hands the frame's place to the window
        // manager, which puts the frame there once it decorates the window.
        w->move(p);
        return;
    }
    const QRect content(p + QPoint(decoration->left(), decoration->top()), w->size());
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
