#include "support/placement_checks.h"

#include "shell/form_window.h"
#include "shell/platform.h"
#include "shell/window1.h"
#include "shell/window_places.h"

#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

void expectInFreeSpace(const QWidget *w, QPoint preferred)
{
    const zorva::Surroundings around = surroundingsOf(Window1::place(), openWindowsAround(w));
    const zorva::Box own = boxOf(QRect(w->frameGeometry().topLeft(), frameSizeOf(w)));
    const zorva::Box wanted {preferred.x(), preferred.y(), own.width, own.height};
    EXPECT_TRUE(zorva::contains(around.area, own));
    const auto text = [](const zorva::Box &b) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(b.left)
            .arg(b.top)
            .arg(b.width)
            .arg(b.height)
            .toStdString();
    };
    for (const zorva::Box &input : around.inputs) {
        EXPECT_FALSE(zorva::overlaps(own, input)) << text(own) << " over " << text(input);
    }
    EXPECT_FALSE(zorva::overlaps(own, around.parts.title));
    bool free = zorva::contains(around.area, wanted) && !zorva::overlaps(wanted, around.canvas);
    for (const zorva::Box &other : around.inputs) {
        free = free && !zorva::overlaps(wanted, other);
    }
    for (const zorva::Box &other : around.others) {
        free = free && !zorva::overlaps(wanted, other);
    }
    if (free) {
        EXPECT_EQ(w->frameGeometry().topLeft(), preferred);
    }
}

void expectBesideMain(const QWidget *w)
{
    const zorva::Surroundings around = surroundingsOf(Window1::place(), openWindowsAround(w));
    const QRect main = Window1::get()->frameGeometry();
    const QRect own(w->frameGeometry().topLeft(), frameSizeOf(w));
    const MainWindowPlace at = Window1::place();
    const zorva::Inset inset = at.canvasInset;
    // A window wider than the area keeps its left part on it.
    if (own.width() <= around.area.width) {
        EXPECT_LE(own.right() + 1, around.area.right());
    }
    EXPECT_GE(own.left(), around.area.left);
    if (around.area.width >= zorva::kReadableCanvasWidth + inset.left + inset.right + own.width()) {
        EXPECT_EQ(own.left(), main.right() + 1);
        EXPECT_EQ(own.top(), main.top());
        EXPECT_FALSE(zorva::overlaps(boxOf(own), around.canvas));
    } else {
        EXPECT_EQ(own.left(),
                  std::max(std::min(main.right() + 1, at.screenRight - own.width()), at.area.left));
    }
}
