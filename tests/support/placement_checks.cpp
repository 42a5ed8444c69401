// Checks of where floating windows land, from the frames on the screen.

#include "support/placement_checks.h"

#include "shell/floating_frames.h"
#include "shell/form_window.h"
#include "shell/platform.h"
#include "shell/window1.h"
#include "shell/window_places.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <tuple>
#include <utility>

void expectInFreeSpace(const QWidget *w, QPoint preferred)
{
    const zorva::Surroundings around = surroundingsAround(w);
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
    EXPECT_FALSE(zorva::overlaps(own, around.mainBars)) << text(own) << " over the main bars";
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
    const zorva::Surroundings around = surroundingsAround(w);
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

void expectOffControls(const QWidget *w, const std::vector<const QWidget *> &above)
{
    const zorva::Surroundings around = surroundingsAround(w, above);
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
    // What a place covers, in the order it matters: the main window's bars,
    // the starts of other windows' title bars, text fields, other controls,
    // then input windows and the contents of other windows (how many, and
    // how much of each).
    struct Covered
    {
        int bars = 0;
        int grabs = 0;
        int fields = 0;
        int controls = 0;
        double inputs = 0.0;
        double others = 0.0;
        auto operator<=>(const Covered &) const = default;
    };
    const auto covered = [&around](const zorva::Box &b) {
        const auto share = [&b](const zorva::Box &part) {
            return static_cast<double>(zorva::overlapArea(b, part))
                / (static_cast<double>(part.width) * part.height);
        };
        const auto count = [&b](const std::vector<zorva::Box> &boxes) {
            return static_cast<int>(std::count_if(
                boxes.begin(), boxes.end(), [&b](const auto &o) { return zorva::overlaps(b, o); }));
        };
        Covered cost;
        cost.bars = zorva::overlaps(b, around.mainBars) ? 1 : 0;
        cost.grabs = count(around.grabs);
        cost.fields = count(around.fields);
        cost.controls = count(around.controls);
        for (const zorva::Box &input : around.inputs) {
            if (zorva::overlaps(b, input)) {
                cost.inputs += 1.0 + share(input);
            }
        }
        for (const zorva::Box &other : around.others) {
            const int bar = std::clamp(around.titleBar, 0, other.height);
            const zorva::Box contents {other.left, other.top + bar, other.width,
                                       other.height - bar};
            // A window counts whole (its title bar too), then by how much of
            // its contents it hides.
            if (zorva::overlaps(b, other)) {
                cost.others += 1.0;
            }
            if (zorva::overlaps(b, contents)) {
                cost.others += share(contents);
            }
        }
        return cost;
    };
    Covered least {1 << 20, 0, 0, 0, 0.0, 0.0};
    zorva::Box best;
    const zorva::Box &area = around.area;
    for (int y = area.top;; y = std::min(y + 4, area.bottom() - own.height)) {
        for (int x = area.left;; x = std::min(x + 4, area.right() - own.width)) {
            const zorva::Box b {x, y, own.width, own.height};
            if (const Covered c = covered(b); c < least) {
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
    const Covered got = covered(own);
    const auto counts = [](const Covered &c) {
        return std::tuple {c.bars, c.grabs, c.fields, c.controls};
    };
    EXPECT_LE(counts(got), counts(least))
        << text(own) << " covers more bars or controls than " << text(best);
    if (counts(got) == counts(least)) {
        // The grid may miss the best place by a few pixels: a hundredth of a
        // window's share is allowed.
        const double slack = 0.01;
        EXPECT_TRUE(got.inputs < least.inputs
                    || (got.inputs <= least.inputs + slack && got.others <= least.others + slack))
            << text(own) << " covers more of other windows than " << text(best) << " ("
            << got.inputs << ", " << got.others << " against " << least.inputs << ", "
            << least.others << ")";
    }
}

std::vector<const QWidget *> placedAfter(const QWidget *w)
{
    std::vector<QWidget *> open;
    for (QWidget *f : QApplication::topLevelWidgets()) {
        if (f != Window1::ifExists() && f->isVisible() && f->windowType() == Qt::Tool) {
            open.push_back(f);
        }
    }
    const std::vector<QWidget *> order = arrangementOrder(open);
    const auto at = std::find(order.begin(), order.end(), w);
    return {at == order.end() ? order.end() : at + 1, order.end()};
}
