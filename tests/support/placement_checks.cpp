// Checks of where floating windows land, from the frames on the screen.

#include "support/placement_checks.h"

#include "shell/floating_frames.h"
#include "shell/form_window.h"
#include "shell/platform.h"
#include "shell/window1.h"
#include "shell/window_places.h"

#include <QApplication>
#include <QRegion>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

// Checks where a floating window stands against its surroundings: the available area, the windows
// around it and the parts of them that should stay in view. Two of the checks test rules of
// position. The other two score the window's place with placeCounts and compare it with the best
// place found by trying a grid over the area, so they do not depend on how the place was chosen.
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
    // The preferred place binds only when the whole frame fits on the area there and overlaps
    // neither the canvas nor a neighbouring window. Otherwise the window may stand elsewhere, and
    // just the checks above apply.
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
        // QRect::right() is the last pixel inside, hence the added one: a frame at 0 of width 100
        // has right() 99 and ends at 100.
        EXPECT_LE(own.right() + 1, around.area.right());
    }
    EXPECT_GE(own.left(), around.area.left);
    // There is room when the area holds a canvas of readable width, its insets on both sides and
    // the floating window. Then the window must adjoin the main frame with their tops level.
    if (around.area.width >= zorva::kReadableCanvasWidth + inset.left + inset.right + own.width()) {
        EXPECT_EQ(own.left(), main.right() + 1);
        EXPECT_EQ(own.top(), main.top());
        EXPECT_FALSE(zorva::overlaps(boxOf(own), around.canvas));
    } else {
        // Without that room the window moves left until it fits the screen, but not past the
        // area's left edge. With the main frame ending at 900, the screen at 1000 and a width of
        // 300, it belongs at 700.
        EXPECT_EQ(own.left(),
                  std::max(std::min(main.right() + 1, at.screenRight - own.width()), at.area.left));
    }
}

PlaceCounts placeCounts(const zorva::Surroundings &around, const zorva::Box &b)
{
    const auto count = [&b](const std::vector<zorva::Box> &boxes) {
        return static_cast<int>(std::count_if(
            boxes.begin(), boxes.end(), [&b](const auto &o) { return zorva::overlaps(b, o); }));
    };
    PlaceCounts c;
    c.bars = zorva::overlaps(b, around.mainBars) ? 1 : 0;
    c.grabs = count(around.grabs);
    // What of each window around shows with b above all: its frame less the
    // frames above it (the stack is bottom first) and b.
    for (std::size_t i = 0; i < around.stack.size(); ++i) {
        const zorva::Box &frame = around.stack[i];
        QRegion shows = QRegion(rectOf(frame)) - rectOf(b);
        for (std::size_t j = i + 1; j < around.stack.size(); ++j) {
            shows -= rectOf(around.stack[j]);
        }
        // The rectangles of a QRegion do not overlap, so their areas add up to the visible pixels.
        std::int64_t pixels = 0;
        for (const QRect &part : shows) {
            pixels += static_cast<std::int64_t>(part.width()) * part.height();
        }
        // Hidden means that less than a twentieth of the frame shows: of 200 by 100 pixels, 999 in
        // view count as hidden and 1000 do not.
        c.hidden += pixels * 20 < static_cast<std::int64_t>(frame.width) * frame.height ? 1 : 0;
        // Counted apart from hiding, since a larger window on the same corner still shows around
        // `b`.
        c.stacked += frame.left == b.left && frame.top == b.top ? 1 : 0;
    }
    c.middles = around.centredTitles ? count(around.middles) : 0;
    c.fields = count(around.fields) + count(around.labels);
    c.keys = count(around.keys);
    c.controls = count(around.controls);
    return c;
}

std::string placeCountsText(const PlaceCounts &c)
{
    return QStringLiteral("bars %1, title starts %2, hidden %3, stood on %4, middles %5, fields "
                          "and labels %6, keys %7, controls %8")
        .arg(c.bars)
        .arg(c.grabs)
        .arg(c.hidden)
        .arg(c.stacked)
        .arg(c.middles)
        .arg(c.fields)
        .arg(c.keys)
        .arg(c.controls)
        .toStdString();
}

namespace {

// The place of a frame of `size` on `area`, searched on a 4 pixel grid (the
// area's right and bottom edges too), whose `cost` is least; its cost too.
template<typename Cost>
std::pair<zorva::Box, std::invoke_result_t<Cost, const zorva::Box &>>
leastOnGrid(const zorva::Box &area, QSize size, Cost cost)
{
    std::optional<std::invoke_result_t<Cost, const zorva::Box &>> least;
    zorva::Box best;
    // The clamped step makes the far edge a candidate even off the grid: with 702 pixels to spare
    // the tries run 0, 4 and so on to 700, then 702. The end is tested after scoring, so a frame
    // larger than the area is still tried once and `least` is set at the return.
    for (int y = area.top;; y = std::min(y + 4, area.bottom() - size.height())) {
        for (int x = area.left;; x = std::min(x + 4, area.right() - size.width())) {
            const zorva::Box b {x, y, size.width(), size.height()};
            if (auto c = cost(b); !least || c < *least) {
                least = std::move(c);
                best = b;
            }
            if (x >= area.right() - size.width()) {
                break;
            }
        }
        if (y >= area.bottom() - size.height()) {
            break;
        }
    }
    return {best, *least};
}

} // namespace

void expectFewestCovered(const QWidget *w, const std::vector<const QWidget *> &above)
{
    const zorva::Surroundings around = surroundingsAround(w, above);
    const QRect own(w->frameGeometry().topLeft(), frameSizeOf(w));
    const auto [best, least] = leastOnGrid(
        around.area, own.size(), [&around](const zorva::Box &b) { return placeCounts(around, b); });
    const PlaceCounts got = placeCounts(around, boxOf(own));
    // The grid skips places between its steps, so the window may do better than `least`; only
    // doing worse fails.
    EXPECT_LE(got, least) << own.x() << "," << own.y() << " (" << placeCountsText(got)
                          << ") covers more than " << best.left << "," << best.top << " ("
                          << placeCountsText(least) << ")";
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
    // What a place covers: the counts (placeCounts), then input windows and
    // the contents of other windows (how many, and how much of each).
    struct Covered
    {
        PlaceCounts counts;
        double inputs = 0.0;
        double others = 0.0;
        // Compares in the order of declaration: the counts decide first, then the input windows,
        // then the others. Reordering the members would change what the check prefers.
        auto operator<=>(const Covered &) const = default;
    };
    const auto covered = [&around](const zorva::Box &b) {
        const auto share = [&b](const zorva::Box &part) {
            return static_cast<double>(zorva::overlapArea(b, part))
                / (static_cast<double>(part.width) * part.height);
        };
        Covered cost;
        cost.counts = placeCounts(around, b);
        for (const zorva::Box &input : around.inputs) {
            if (zorva::overlaps(b, input)) {
                // A quarter of one input window and half of another make 1.25 + 1.5 = 2.75.
                cost.inputs += 1.0 + share(input);
            }
        }
        for (const zorva::Box &other : around.others) {
            // Clamped so that a window lower than a title bar gets contents of height zero, not a
            // negative one.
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
    Covered least {{1 << 20}, 0.0, 0.0};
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
    EXPECT_LE(got.counts, least.counts)
        << text(own) << " (" << placeCountsText(got.counts) << ") covers more than " << text(best)
        << " (" << placeCountsText(least.counts) << ")";
    // With lower counts than the grid's best the window has already won, even if it covers more of
    // other windows in return.
    if (got.counts == least.counts) {
        // The grid may miss the best place by a few pixels: a hundredth of a
        // window's share is allowed.
        const double slack = 0.01;
        // Covering less of the input windows wins whatever is covered of the others; otherwise
        // both must stay within the slack. Against a best of 1.25 for inputs, 1.255 can pass and
        // 1.27 fails.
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
    // Starts one past `w` to leave it out; when the order does not hold `w`, the result is empty.
    return {at == order.end() ? order.end() : at + 1, order.end()};
}
