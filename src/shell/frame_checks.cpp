// Frames of the floating windows: measured, placed on free room around the
// other windows, and checked once the window manager has decorated them.

#include "shell/frame_checks.h"

#include "shell/form_fit.h"
#include "shell/form_window.h"
#include "shell/input_window.h"
#include "shell/window1.h"
#include "shell/window_intro.h"

#include <QApplication>
#include <QMoveEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <algorithm>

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

QSize contentRoomIn(const QWidget *w, QSize size)
{
    return size - (frameSizeOf(w) - ownSizeOf(w));
}

namespace {

// Whether w is a floating window that stands open (or is about to show).
bool standsOpen(const QWidget *w)
{
    if (w == Window1::ifExists() || !w->isWindow() || w->windowType() == Qt::Popup
        || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Desktop) {
        return false;
    }
    const auto *form = qobject_cast<const FormWindow *>(w);
    if (form != nullptr && form->isClosed()) {
        return false;
    }
    return w->isVisible() || (form != nullptr && form->isOpening());
}

const WindowPlacing *placingOf(const QWidget *w)
{
    return dynamic_cast<const WindowPlacing *>(w);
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
    const QSize decoration = size - ownSizeOf(w);
    const QPoint inset = isDecorated(w)
        ? w->geometry().topLeft() - measured.topLeft()
        : QPoint(decoration.width() / 2, decoration.height() - decoration.width() / 2);
    controlsOf(w, inset, f.fields, f.controls);
    return f;
}

std::vector<zorva::FloatingWindow> openWindowsAround(const QWidget *self,
                                                     const std::vector<const QWidget *> &leftOut)
{
    std::vector<zorva::FloatingWindow> around;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        if (w != self && standsOpen(w)
            && std::find(leftOut.begin(), leftOut.end(), w) == leftOut.end()) {
            around.push_back(floatingWindowOf(w, false));
        }
    }
    return around;
}

zorva::Surroundings surroundingsAround(const QWidget *self,
                                       const std::vector<const QWidget *> &leftOut)
{
    zorva::Surroundings around = surroundingsOf(Window1::place());
    for (const zorva::FloatingWindow &other : openWindowsAround(self, leftOut)) {
        zorva::addWindow(around, other);
    }
    return around;
}

QPoint openingPlace(const QWidget *w)
{
    const zorva::Box placed
        = zorva::arrangeWindows(surroundingsAround(w), {floatingWindowOf(w, true)}).frames.front();
    return {placed.left, placed.top};
}

namespace {

// Puts w's frame's top left corner at p: a form window checks where its
// frame lands.
void putFrame(QWidget *w, QPoint p)
{
    if (auto *form = qobject_cast<FormWindow *>(w)) {
        form->placeFrame(p);
    } else {
        moveFrameTo(w, p);
    }
}

} // namespace

void placeOpening(QWidget *w)
{
    putFrame(w, openingPlace(w));
}

std::vector<QWidget *> arrangementOrder(std::vector<QWidget *> windows)
{
    const auto kindOf = [](const QWidget *w) {
        const WindowPlacing *placing = placingOf(w);
        return placing != nullptr ? placing->placingKind() : zorva::WindowKind::Option;
    };
    std::stable_sort(windows.begin(), windows.end(), [&kindOf](const QWidget *a, const QWidget *b) {
        return kindOf(a) != kindOf(b) ? kindOf(a) < kindOf(b) : a->objectName() < b->objectName();
    });
    return windows;
}

void arrangeFloatingWindows(const std::vector<QWidget *> &windows)
{
    std::vector<QPointer<QWidget>> order;
    for (QWidget *w : arrangementOrder(windows)) {
        order.emplace_back(w);
    }
    // The input windows beside the main window first: the main window makes
    // room for them.
    for (const QPointer<QWidget> &w : order) {
        auto *input = qobject_cast<InputWindow *>(w.data());
        if (input != nullptr && input->placingKind() == zorva::WindowKind::Input) {
            input->placeBesideMain();
        }
    }
    std::erase_if(order, [](const QPointer<QWidget> &w) { return w.isNull(); });
    std::vector<zorva::FloatingWindow> floating;
    for (const QPointer<QWidget> &w : order) {
        floating.push_back(floatingWindowOf(w, true));
    }
    const std::vector<zorva::Box> frames
        = zorva::arrangeWindows(surroundingsOf(Window1::place()), floating).frames;
    // Stacked in the arrangement's order, each above the ones placed before
    // it: a window that keeps clear of another's title bar lies above it.
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (floating[i].kind != zorva::WindowKind::Input) {
            putFrame(order[i], {frames[i].left, frames[i].top});
        }
        // Only a window manager stacks windows (it decorates them).
        if (isDecorated(order[i])) {
            order[i]->raise();
        }
    }
}

zorva::WindowKind FormWindow::placingKind() const
{
    return holdsInputs() ? zorva::WindowKind::Table : zorva::WindowKind::Option;
}

QPoint FormWindow::preferredPlace(QSize) const
{
    return frameOf(this).topLeft();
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
