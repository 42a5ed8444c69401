// Checks of where floating windows land, from the frames on the screen.

#include "support/placement_checks.h"

#include "shell/form_window.h"
#include "shell/platform.h"
#include "shell/window1.h"
#include "shell/window_places.h"

#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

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

void expectOffControls(const QWidget *w)
{
    const zorva::Surroundings around = surroundingsOf(Window1::place(), openWindowsAround(w));
    const zorva::Box own = boxOf(QRect(w->frameGeometry().topLeft(), frameSizeOf(w)));
    const auto text = [](const zorva::Box &b) {
        return QStringLiteral("%1,%2 %3x%4")
            .arg(b.left)
            .arg(b.top)
            .arg(b.width)
            .arg(b.height)
            .toStdString();
    };
    EXPECT_TRUE(zorva::contains(around.area, own)) << text(own);
    // How many controls a place covers, and how much of each: first input
    // windows and the main window's bars, then other windows' contents.
    const auto covered = [&around](const zorva::Box &b) {
        const auto share = [&b](const zorva::Box &part) {
            return static_cast<double>(zorva::overlapArea(b, part))
                / (static_cast<double>(part.width) * part.height);
        };
        std::pair<double, double> cost {0.0, 0.0};
        for (const zorva::Box &input : around.inputs) {
            if (zorva::overlaps(b, input)) {
                cost.first += 1.0 + share(input);
            }
        }
        for (const zorva::Box &other : around.others) {
            const int bar = std::clamp(around.titleBar, 0, other.height);
            const zorva::Box contents {other.left, other.top + bar, other.width,
                                       other.height - bar};
            if (zorva::overlaps(b, contents)) {
                cost.second += 1.0 + share(contents);
            }
        }
        return cost;
    };
    std::pair<double, double> least {std::numeric_limits<double>::infinity(), 0.0};
    zorva::Box best;
    const zorva::Box &area = around.area;
    for (int y = area.top;; y = std::min(y + 4, area.bottom() - own.height)) {
        for (int x = area.left;; x = std::min(x + 4, area.right() - own.width)) {
            const zorva::Box b {x, y, own.width, own.height};
            if (const auto c = covered(b); c < least) {
                least = c;
                best = b;
            }
            if (x >= area.right() - own.width) {
                break;
            }
        }
        if (y >= area.bottom() - own.height) {
            break;
        }
    }
    const auto got = covered(own);
    if (least.first == 0.0 && least.second == 0.0) {
        EXPECT_TRUE(got.first == 0.0 && got.second == 0.0)
            << text(own) << " covers controls; " << text(best) << " is free";
    } else {
        // The grid may miss the best place by a few pixels: a hundredth of a
        // window's share is allowed.
        const double slack = 0.01;
        EXPECT_TRUE(got.first < least.first - slack
                    || (got.first <= least.first + slack && got.second <= least.second + slack))
            << text(own) << " covers more controls than " << text(best);
    }
}
