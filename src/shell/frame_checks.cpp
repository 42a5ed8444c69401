// Frames of the floating windows: measured, placed on free room around the
// other windows, and checked once the window manager has decorated them.

#include "shell/frame_checks.h"

#include "shell/form_fit.h"
#include "shell/form_window.h"
#include "shell/window1.h"
#include "shell/window_intro.h"

#include <QApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

QSize mainWindowDecoration()
{
    const Window1 *w = Window1::ifExists();
    if (w == nullptr) {
        return {0, 0};
    }
    const QRect frame = frameOf(w);
    const QRect content = w->geometry();
    return {std::max(0, frame.width() - content.width()),
            std::max(0, frame.height() - content.height())};
}

QSize frameSizeFrom(QSize content, QSize measuredFrame, bool shown, QSize mainDecoration)
{
    if (shown && measuredFrame != content) {
        return measuredFrame;
    }
    return content + mainDecoration;
}

QSize frameSizeOf(const QWidget *w)
{
    return frameSizeFrom(ownSizeOf(w), frameOf(w).size(), w->isVisible(), mainWindowDecoration());
}

WindowsAround openWindowsAround(const QWidget *self, const std::vector<const QWidget *> &leftOut)
{
    WindowsAround around;
    const QWidget *main = Window1::ifExists();
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == self || w == main || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip
            || std::find(leftOut.begin(), leftOut.end(), w) != leftOut.end()) {
            continue;
        }
        const auto *form = qobject_cast<const FormWindow *>(w);
        if (form != nullptr && form->isClosed()) {
            continue;
        }
        if (!w->isVisible() && (form == nullptr || !form->isOpening())) {
            continue;
        }
        const zorva::Box frame = boxOf(QRect(frameOf(w).topLeft(), frameSizeOf(w)));
        if (form != nullptr && form->holdsInputs()) {
            around.inputs.push_back(frame);
        } else if (qobject_cast<const WindowIntro *>(w) != nullptr) {
            around.passing.push_back(frame);
        } else {
            around.others.push_back(frame);
        }
    }
    return around;
}

namespace {

// A floating window as placed when it opened: the rule that placed it.
struct Placed
{
    QPointer<const QWidget> window;
    std::function<void()> rule; // empty: placed by freeSpot() alone
};

// The windows placed by placeBy() or freeSpot(), in the order of their first
// placing; a window deleted leaves a null entry, dropped at the next placing.
std::vector<Placed> &placedWindows()
{
    static std::vector<Placed> placed;
    return placed;
}

std::vector<Placed>::iterator entryOf(const QWidget *w)
{
    auto &placed = placedWindows();
    return std::find_if(placed.begin(), placed.end(),
                        [w](const Placed &p) { return p.window == w; });
}

std::size_t rankOf(const QWidget *w)
{
    return static_cast<std::size_t>(entryOf(w) - placedWindows().begin());
}

// The entry of w, made at the end of the order when w has none yet.
Placed &noteOpened(const QWidget *w)
{
    auto &placed = placedWindows();
    std::erase_if(placed, [](const Placed &p) { return p.window.isNull(); });
    const auto found = entryOf(w);
    if (found != placed.end()) {
        return *found;
    }
    placed.push_back({w, {}});
    return placed.back();
}

// The windows an arrangement has still to place: they stand where the old
// screen left them and are no obstacle to the ones placed before them.
std::vector<const QWidget *> &notPlacedYet()
{
    static std::vector<const QWidget *> windows;
    return windows;
}

} // namespace

QPoint freeSpot(const QWidget *self, QSize frame, QPoint preferred)
{
    noteOpened(self);
    return freeSpotIn(surroundingsOf(Window1::place(), openWindowsAround(self, notPlacedYet())),
                      frame, preferred);
}

bool openedBefore(const QWidget *a, const QWidget *b)
{
    return rankOf(a) < rankOf(b);
}

void placeBy(QWidget *w, std::function<void()> rule)
{
    noteOpened(w).rule = rule;
    rule();
}

void arrangeFloatingWindows(std::vector<QWidget *> windows)
{
    std::stable_sort(windows.begin(), windows.end(),
                     [](const QWidget *a, const QWidget *b) { return openedBefore(a, b); });
    std::vector<QPointer<QWidget>> order(windows.begin(), windows.end());
    const auto placeAgain = [](QWidget *w) {
        const auto found = entryOf(w);
        if (found != placedWindows().end() && found->rule) {
            // The rule may close windows or place others: run a copy.
            const std::function<void()> rule = found->rule;
            rule();
        } else {
            keepOnArea(w, rectOf(Window1::place().area));
        }
    };
    // First as they opened, each among the ones placed before it; then each
    // once more among all the others, so that a window placed early keeps
    // clear of the ones placed after it where the screen has room.
    notPlacedYet().assign(windows.begin(), windows.end());
    for (const QPointer<QWidget> &w : order) {
        std::erase(notPlacedYet(), w.data());
        if (!w.isNull()) {
            placeAgain(w);
        }
    }
    notPlacedYet().clear();
    for (const QPointer<QWidget> &w : order) {
        if (!w.isNull()) {
            placeAgain(w);
        }
    }
    notPlacedYet().clear();
}

void FormWindow::placeFrame(QPoint p)
{
    moveFrameTo(this, p);
    frameTarget_ = p;
    frameCheckPending_ = true;
}

void FormWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The first move with a decorated frame tells where the frame landed.
    if (frameCheckPending_ && isDecorated(this)) {
        checkFrame();
    }
    fit_->followScreen();
}

void FormWindow::checkFrame()
{
    if (!frameCheckPending_ || !isVisible()) {
        return;
    }
    frameCheckPending_ = false;
    if (frameOf(this).topLeft() != frameTarget_) {
        QTimer::singleShot(0, this, [this] { moveFrameTo(this, frameTarget_); });
    }
}
