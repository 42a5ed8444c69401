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

QRect frameOf(const QWidget *w)
{
    const QWindow *window = w->windowHandle();
    if (!w->isWindow() || window == nullptr || window->handle() == nullptr) {
        return w->frameGeometry();
    }
    return w->geometry().marginsAdded(window->frameMargins());
}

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
    return frameSizeFrom(w->size(), frameOf(w).size(), w->isVisible(), mainWindowDecoration());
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

// The windows placed by freeSpot(), in the order of their first placing;
// a window deleted leaves a null entry, dropped at the next placing.
std::vector<QPointer<const QWidget>> &placedWindows()
{
    static std::vector<QPointer<const QWidget>> placed;
    return placed;
}

std::size_t rankOf(const QWidget *w)
{
    const auto &placed = placedWindows();
    return static_cast<std::size_t>(std::find(placed.begin(), placed.end(), w) - placed.begin());
}

} // namespace

QPoint freeSpot(const QWidget *self, QSize frame, QPoint preferred,
                const std::vector<const QWidget *> &leftOut)
{
    auto &placed = placedWindows();
    std::erase_if(placed, [](const QPointer<const QWidget> &w) { return w.isNull(); });
    if (rankOf(self) == placed.size()) {
        placed.emplace_back(self);
    }
    return freeSpotIn(surroundingsOf(Window1::place(), openWindowsAround(self, leftOut)), frame,
                      preferred);
}

bool openedBefore(const QWidget *a, const QWidget *b)
{
    return rankOf(a) < rankOf(b);
}

void FormWindow::placeFrame(QPoint p)
{
    move(p);
    frameTarget_ = p;
    frameCheckPending_ = true;
}

void FormWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    // The first move with a decorated frame tells where the frame landed.
    if (frameCheckPending_ && isVisible() && frameGeometry().size() != size()) {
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
    if (frameGeometry().topLeft() != frameTarget_) {
        QTimer::singleShot(0, this, [this] { move(frameTarget_); });
    }
}
