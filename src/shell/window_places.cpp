#include "shell/window_places.h"

#include "shell/core/screen_geometry.h"
#include "shell/form_window.h"
#include "shell/input_window.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window1.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <algorithm>

zorva::Box boxOf(const QRect &r)
{
    return {r.x(), r.y(), r.width(), r.height()};
}

QRect rectOf(const zorva::Box &b)
{
    return {b.left, b.top, b.width, b.height};
}

zorva::Inset canvasInset()
{
    const Window1 *main = Window1::ifExists();
    if (main == nullptr) {
        return {};
    }
    const QRect frame = main->frameGeometry();
    const QRect canvas(main->Canvas1->mapTo(main, QPoint(0, 0)) + main->geometry().topLeft(),
                       main->Canvas1->size());
    return {canvas.left() - frame.left(), canvas.top() - frame.top(),
            frame.right() - canvas.right(), frame.bottom() - canvas.bottom()};
}

int legendMargin()
{
    // The plot routines widen the right margin for their legends while they
    // draw and set it back after: the Log C and Pourbaix legends take five
    // units (three right of the frame), which stands for every plot here.
    return static_cast<int>(std::clamp<Integer>(Module1.ibord, 5, 10));
}

zorva::Surroundings surroundingsOf(const QWidget *self)
{
    zorva::Surroundings around;
    around.area = boxOf(platform().mainScreenArea());
    const Window1 *main = Window1::ifExists();
    if (main != nullptr && main->isVisible()) {
        const zorva::Box frame = boxOf(main->frameGeometry());
        around.canvas = zorva::contentOf(frame, canvasInset());
        // The main window's title bar and menu bar stay within reach.
        around.inputs.push_back(
            {frame.left, frame.top, frame.width, std::max(0, around.canvas.top - frame.top)});
        const int bord = zorva::borderUnit(around.canvas.width, around.canvas.height);
        const int ibord = legendMargin();
        around.parts = zorva::plotParts(around.canvas, bord, ibord, 2.75);
    }
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == self || w == main || w->windowType() == Qt::Popup
            || w->windowType() == Qt::ToolTip) {
            continue;
        }
        const auto *form = qobject_cast<const FormWindow *>(w);
        if (form != nullptr && form->isClosed()) {
            continue;
        }
        // A window still opening (placed, about to be shown) counts as well.
        const bool opening = form != nullptr && !w->testAttribute(Qt::WA_WState_ExplicitShowHide);
        if (!w->isVisible() && !opening) {
            continue;
        }
        const zorva::Box frame = boxOf(QRect(w->frameGeometry().topLeft(), frameSizeOf(w)));
        if (qobject_cast<const InputWindow *>(w) != nullptr) {
            around.inputs.push_back(frame);
        } else {
            around.others.push_back(frame);
        }
    }
    return around;
}

QPoint freeSpot(const QWidget *self, QSize frame, QPoint designed)
{
    const zorva::Surroundings around = surroundingsOf(self);
    const zorva::Box spot
        = zorva::inFreeSpace({designed.x(), designed.y(), frame.width(), frame.height()}, around);
    return {spot.left, spot.top};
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
