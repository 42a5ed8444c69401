// The screen as the layout rules see it, from what the windows measure.

#include "shell/window_places.h"

#include "shell/core/screen_geometry.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMargins>
#include <QPlainTextEdit>
#include <QPointer>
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
    around.titleBar = main.titleBar;
    return around;
}

int mainBarsRoomIn(const MainWindowPlace &main, const QRect &area)
{
    const zorva::Box bars = surroundingsOf(main).mainBars;
    return bars.empty() ? 0 : std::clamp(bars.bottom() - area.top(), 0, area.height());
}

void controlsOf(const QWidget *w, QPoint inset, std::vector<zorva::Box> &fields,
                std::vector<zorva::Box> &controls)
{
    for (const QWidget *c : w->findChildren<const QWidget *>()) {
        const bool field = qobject_cast<const QLineEdit *>(c) != nullptr
            || qobject_cast<const QAbstractSpinBox *>(c) != nullptr
            || qobject_cast<const QPlainTextEdit *>(c) != nullptr
            || qobject_cast<const QTextEdit *>(c) != nullptr;
        const bool control = qobject_cast<const QAbstractButton *>(c) != nullptr
            || qobject_cast<const QComboBox *>(c) != nullptr
            || qobject_cast<const QAbstractSlider *>(c) != nullptr;
        // The line edit inside a spin box or a combo box is a part of it.
        const QWidget *holder = c->parentWidget();
        const bool part = qobject_cast<const QAbstractSpinBox *>(holder) != nullptr
            || qobject_cast<const QComboBox *>(holder) != nullptr;
        if ((!field && !control) || part || !c->isVisibleTo(w)) {
            continue;
        }
        // Where it shows: inside each of the widgets that hold it (a form
        // that scrolls shows a part of its page).
        QRect shown(c->mapTo(w, QPoint(0, 0)), c->size());
        for (const QWidget *p = c->parentWidget(); p != nullptr && p != w; p = p->parentWidget()) {
            shown &= QRect(p->mapTo(w, QPoint(0, 0)), p->size());
        }
        shown &= w->rect();
        if (shown.isEmpty()) {
            continue;
        }
        (field ? fields : controls).push_back(boxOf(shown.translated(inset)));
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
