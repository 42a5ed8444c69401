// Where the windows stand, on plain frame rectangles: the main window fitted to its screen, the
// others beside it or in free space.

#include "shell/core/window_layout.h"

#include "shell/core/screen_geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace zorva {

namespace {

// Weight of a window lying wholly against edges (see `contact`), between
// staying off the legend and hiding least of the plot's other parts.
constexpr double kPacked = 1000.0;

std::int64_t areaOf(const Box &b)
{
    return b.empty() ? 0 : static_cast<std::int64_t>(b.width) * b.height;
}

// Share of part that window hides, 0..1.
double hidden(const Box &window, const Box &part)
{
    const std::int64_t whole = areaOf(part);
    return whole == 0 ? 0.0 : static_cast<double>(overlapArea(window, part)) / whole;
}

// Cost of hiding an axis band: a part of it reads on, the whole of it does not.
double axisCost(const Box &window, const Box &axis)
{
    if (!overlaps(window, axis)) {
        return 0.0;
    }
    const double share = hidden(window, axis);
    return share >= 0.9 ? 1000.0 : 20.0 + 80.0 * share;
}

// Length of the border of b that lies against the area's edges or against
// one of the boxes, pixels.
std::int64_t contact(const Box &b, const Box &area, const std::vector<Box> &boxes)
{
    const auto span = [](int a0, int a1, int b0, int b1) {
        return std::max<std::int64_t>(
            0, static_cast<std::int64_t>(std::min(a1, b1)) - std::max(a0, b0));
    };
    std::int64_t length = 0;
    if (b.left == area.left) {
        length += b.height;
    }
    if (b.right() == area.right()) {
        length += b.height;
    }
    if (b.top == area.top) {
        length += b.width;
    }
    if (b.bottom() == area.bottom()) {
        length += b.width;
    }
    for (const Box &o : boxes) {
        if (o.empty()) {
            continue;
        }
        if (b.right() == o.left || b.left == o.right()) {
            length += span(b.top, b.bottom(), o.top, o.bottom());
        }
        if (b.bottom() == o.top || b.top == o.bottom()) {
            length += span(b.left, b.right(), o.left, o.right());
        }
    }
    return length;
}

} // namespace

std::int64_t overlapArea(const Box &a, const Box &b)
{
    const std::int64_t w
        = static_cast<std::int64_t>(std::min(a.right(), b.right())) - std::max(a.left, b.left);
    const std::int64_t h
        = static_cast<std::int64_t>(std::min(a.bottom(), b.bottom())) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

bool overlaps(const Box &a, const Box &b)
{
    return overlapArea(a, b) > 0;
}

bool contains(const Box &outer, const Box &inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right() <= outer.right()
        && inner.bottom() <= outer.bottom();
}

Box movedInside(Box box, const Box &area)
{
    box.left = std::max(std::min(box.left, area.right() - box.width), area.left);
    box.top = std::max(std::min(box.top, area.bottom() - box.height), area.top);
    return box;
}

std::size_t screenIndexAt(const std::vector<Box> &screens, int x, int y)
{
    std::size_t nearest = 0;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const Box &s = screens[i];
        // Distance from the point to the screen, 0 inside it.
        const std::int64_t dx
            = std::max<std::int64_t>({0, static_cast<std::int64_t>(s.left) - x,
                                      static_cast<std::int64_t>(x) - s.right() + 1});
        const std::int64_t dy
            = std::max<std::int64_t>({0, static_cast<std::int64_t>(s.top) - y,
                                      static_cast<std::int64_t>(y) - s.bottom() + 1});
        const std::int64_t d = dx * dx + dy * dy;
        if (d < best) {
            best = d;
            nearest = i;
        }
    }
    return nearest;
}

Box fitFrame(const Box &frame, const Box &area)
{
    if (area.empty()) {
        return frame;
    }
    Box fitted = frame;
    fitted.width = std::max(1, std::min(frame.width, area.width));
    fitted.height = std::max(1, std::min(frame.height, area.height));
    return movedInside(fitted, area);
}

namespace {

// Qt's rounding (half away from zero) of a length in device pixels to one in
// desktop pixels, and back.
int roundedLength(double v)
{
    return static_cast<int>(v < 0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

// The fewest and the most device pixels of a length that Qt reports as m
// desktop pixels at a scale of `ratio`: d with round(d / ratio) == m.
int leastDevicePixels(int m, double ratio)
{
    return std::max(0, static_cast<int>(std::ceil((m - 0.5) * ratio - 1e-9)));
}

int mostDevicePixels(int m, double ratio)
{
    return std::max(0, static_cast<int>(std::ceil((m + 0.5) * ratio - 1e-9)) - 1);
}

// One side of wholeInDevicePixels: the span [start, end) of desktop pixels,
// measured from the screen's edge, shrunk to where every frame lies within
// the span's device pixels, for a decoration reported as `before` and
// `after` desktop pixels on this axis.
std::pair<int, int> wholeSpan(int start, int end, double ratio, int before, int after)
{
    // The device pixels the area surely covers: Qt rounds its start and its
    // length each on its own; the screen's edge is exact.
    const int firstDevice = start == 0 ? 0 : mostDevicePixels(start, ratio);
    const int endDevice = leastDevicePixels(start, ratio) + leastDevicePixels(end - start, ratio);
    // A frame at s has its content at s + before, its decoration up to
    // mostDevicePixels(before) device pixels wide to the left.
    const int widest = mostDevicePixels(before, ratio);
    int first = start;
    while (first < end && roundedLength((first + before) * ratio) - widest < firstDevice) {
        ++first;
    }
    // A frame ending at e, its content from c to e - after wherever c lies:
    // the content's two roundings end it at most floor((e - after) * ratio) +
    // 1 device pixels in, the decoration adds up to mostDevicePixels(after).
    const int widestAfter = mostDevicePixels(after, ratio);
    int last = end;
    while (last > first
           && static_cast<int>(std::floor((last - after) * ratio + 1e-9)) + 1 + widestAfter
               > endDevice) {
        --last;
    }
    return {first, last};
}

} // namespace

Box wholeInDevicePixels(const Box &area, int originX, int originY, double ratio,
                        const Inset &decoration)
{
    if (!std::isfinite(ratio) || ratio <= 0 || ratio == std::floor(ratio) || area.empty()) {
        return area;
    }
    const auto [left, right] = wholeSpan(area.left - originX, area.right() - originX, ratio,
                                         decoration.left, decoration.right);
    const auto [top, bottom] = wholeSpan(area.top - originY, area.bottom() - originY, ratio,
                                         decoration.top, decoration.bottom);
    return {originX + left, originY + top, std::max(0, right - left), std::max(0, bottom - top)};
}

bool sameWindowSize(int width, int height, int otherWidth, int otherHeight, double devicePixelRatio)
{
    const bool whole = std::abs(devicePixelRatio - std::round(devicePixelRatio)) < 1e-9;
    const int tolerance = whole || !std::isfinite(devicePixelRatio) ? 0 : 1;
    return std::abs(static_cast<std::int64_t>(width) - otherWidth) <= tolerance
        && std::abs(static_cast<std::int64_t>(height) - otherHeight) <= tolerance;
}

Box contentOf(const Box &frame, const Inset &inset)
{
    return {frame.left + inset.left, frame.top + inset.top,
            std::max(0, frame.width - inset.left - inset.right),
            std::max(0, frame.height - inset.top - inset.bottom)};
}

PlotParts plotParts(const Box &canvas, int bord, int ibord, double ybord)
{
    const int left = canvas.left + 2 * bord;
    const int right = canvas.right() - std::max(0, ibord - 2) * bord;
    const int top = canvas.top + static_cast<int>(std::lround(1.25 * bord));
    const int bottom
        = canvas.bottom() - static_cast<int>(std::lround(std::max(0.0, ybord - 1.25) * bord));
    PlotParts p;
    p.frame = {left, top, std::max(0, right - left), std::max(0, bottom - top)};
    p.title = {left, canvas.top, std::max(0, canvas.right() - left), top - canvas.top};
    p.legend = {right, top, canvas.right() - right, p.frame.height / 2};
    p.xAxis = {canvas.left, bottom, canvas.width, canvas.bottom() - bottom};
    p.leftAxis = {canvas.left, top, left - canvas.left, p.frame.height};
    p.rightMargin = {right, top, canvas.right() - right, p.frame.height};
    return p;
}

double plotCost(const Box &window, const Box &canvas, const PlotParts &parts)
{
    if (!overlaps(window, canvas)) {
        return 0.0;
    }
    double cost = 10.0; // any part of the plot hidden
    if (overlaps(window, parts.title)) {
        cost += 1000.0 + 1000.0 * hidden(window, parts.title);
    }
    if (overlaps(window, parts.legend)) {
        cost += 300.0 + 300.0 * hidden(window, parts.legend);
    }
    cost += axisCost(window, parts.xAxis);
    cost += axisCost(window, parts.leftAxis);
    cost += axisCost(window, parts.rightMargin);
    cost += 100.0 * hidden(window, parts.frame);
    return cost;
}

bool holdsBoth(int areaWidth, const Inset &canvasInset, int ownWidth)
{
    return areaWidth >= kReadableCanvasWidth + canvasInset.left + canvasInset.right + ownWidth;
}

MainAndInput besideMain(const Box &main, const Inset &canvasInset, int ownWidth, int ownHeight,
                        const Box &area, int screenRight, int ibord)
{
    const auto preferred = [&](const Box &m) {
        return Box {besideMainLeft(m.left, m.width, ownWidth, screenRight, area.left), m.top,
                    ownWidth, ownHeight};
    };
    const Box preferredInput = preferred(main);
    if (area.empty() || !overlaps(preferredInput, contentOf(main, canvasInset))) {
        return {main, preferredInput};
    }

    if (holdsBoth(area.width, canvasInset, ownWidth)) {
        // Frame beside frame: the main window moves left as far as it must,
        // and gives up width only when the area's left edge stops it.
        Box m = main;
        m.width = std::min(main.width, area.width - ownWidth);
        m.left = std::max(area.left, std::min(main.left, area.right() - ownWidth - m.width));
        const Box input = movedInside({m.right(), m.top, ownWidth, ownHeight}, area);
        return {m, input};
    }

    // Too narrow for both: the main window at the area's left edge keeps its
    // size, the input window its preferred left edge; its top is the one that
    // hides least of the plot.
    Box m = main;
    m.left = area.left;
    Box input = preferred(m);
    const Box canvas = contentOf(m, canvasInset);
    if (!overlaps(input, canvas)) {
        return {m, input};
    }
    const int bord = borderUnit(canvas.width, canvas.height);
    const PlotParts parts = plotParts(canvas, bord, ibord, 2.75);
    // Below the main window's title and menu bars, which stay within reach,
    // where the window fits there; its frame stays on the area.
    const int highest
        = std::max(area.top, std::min(m.top + canvasInset.top, area.bottom() - ownHeight));
    const int lowest = std::max(highest, std::min(m.bottom(), area.bottom()) - ownHeight);
    double best = std::numeric_limits<double>::infinity();
    int bestTop = m.top;
    for (int top = highest;; ++top) {
        input.top = top;
        // Ties go to the higher place, nearest the preferred one.
        const double cost = plotCost(input, canvas, parts) + 1e-6 * (top - highest);
        if (cost < best) {
            best = cost;
            bestTop = top;
        }
        if (top == lowest) {
            break;
        }
    }
    input.top = bestTop;
    return {m, input};
}

int fittedHeight(int formHeight, int room, int stripHeight, int shortestView)
{
    if (formHeight <= room) {
        return formHeight;
    }
    return std::min(formHeight, std::max(room, stripHeight + shortestView));
}

int bottomStripTop(const std::vector<Box> &buttons, const std::vector<Box> &controls,
                   int formHeight, int rowGap)
{
    if (buttons.empty()) {
        return formHeight;
    }
    int top = std::numeric_limits<int>::min();
    for (const Box &b : buttons) {
        top = std::max(top, b.top);
    }
    // The rows of buttons just above join the strip, then the controls it
    // would cut: each raises the top, so repeat until nothing moves it.
    for (bool moved = true; moved;) {
        moved = false;
        for (const Box &b : buttons) {
            if (b.top < top && b.bottom() >= top - rowGap) {
                top = b.top;
                moved = true;
            }
        }
        for (const Box &c : controls) {
            if (c.top < top && c.bottom() > top && !c.empty()) {
                top = c.top;
                moved = true;
            }
        }
    }
    // Up to the lowest edge just above it, so that the strip holds the gap.
    int lowest = std::numeric_limits<int>::min();
    for (const Box &c : controls) {
        if (!c.empty() && c.bottom() <= top) {
            lowest = std::max(lowest, c.bottom());
        }
    }
    if (lowest >= top - rowGap) {
        top = lowest;
    }
    return std::clamp(top, 0, formHeight);
}

Box inFreeSpace(const Box &preferred, const Surroundings &around)
{
    const int w = preferred.width;
    const int h = preferred.height;
    constexpr int cascade = 24; // offset of a window opened on another's corner, pixels

    std::vector<int> xs {preferred.left, around.area.left, around.area.right() - w};
    std::vector<int> ys {preferred.top, around.area.top, around.area.bottom() - h};
    const auto edgesOf = [&](const Box &b) {
        if (b.empty()) {
            return;
        }
        xs.insert(xs.end(), {b.left - w, b.right(), b.left, b.right() - w});
        ys.insert(ys.end(), {b.top - h, b.bottom(), b.top, b.bottom() - h});
    };
    for (const Box &b : around.inputs) {
        edgesOf(b);
    }
    std::vector<Box> apart = around.others;
    apart.insert(apart.end(), around.passing.begin(), around.passing.end());
    for (const Box &b : apart) {
        edgesOf(b);
        xs.push_back(b.left + cascade);
        ys.push_back(b.top + cascade);
        // Just below the title bar, or ending there.
        ys.insert(ys.end(), {b.top + around.titleBar, b.top + around.titleBar - h});
    }
    for (const Box &b : {around.canvas, around.parts.frame, around.parts.title, around.parts.legend,
                         around.parts.xAxis, around.mainBars}) {
        edgesOf(b);
    }
    // Beside a title bar's start, and clear of each control.
    for (const Box &g : around.grabs) {
        xs.push_back(g.right());
    }
    for (const auto *boxes : {&around.fields, &around.controls}) {
        for (const Box &c : *boxes) {
            edgesOf(c);
        }
    }

    if (around.area.empty()) {
        return preferred;
    }
    std::vector<Box> obstacles = around.inputs;
    obstacles.insert(obstacles.end(), apart.begin(), apart.end());
    // Each rule's part of the cost outweighs everything the rules after it add.
    struct Cost
    {
        double mainBars = 0.0; // over the main window's bars, and how much
        double grabs = 0.0; // title bars' starts it covers, and how much of each
        int textFields = 0; // text fields it covers
        int controls = 0; // other controls it covers
        // Over input windows: how many, and how much of each.
        double inputs = 0.0;
        int stacked = 0; // other windows whose top left corner it stands on
        double fields = 0.0; // other windows it covers, and how much of their contents
        double passing = 0.0; // passing windows whose contents it covers, and how much
        double title = 0.0; // over the plot title, and how much
        double bars = 0.0; // other windows whose title bars it covers, and how much
        double rest = 0.0; // the canvas, the legend, the plot, distance and packing

        bool operator<(const Cost &o) const
        {
            if (mainBars != o.mainBars) {
                return mainBars < o.mainBars;
            }
            if (grabs != o.grabs) {
                return grabs < o.grabs;
            }
            if (textFields != o.textFields) {
                return textFields < o.textFields;
            }
            if (controls != o.controls) {
                return controls < o.controls;
            }
            if (inputs != o.inputs) {
                return inputs < o.inputs;
            }
            if (stacked != o.stacked) {
                return stacked < o.stacked;
            }
            if (fields != o.fields) {
                return fields < o.fields;
            }
            if (passing != o.passing) {
                return passing < o.passing;
            }
            if (title != o.title) {
                return title < o.title;
            }
            if (bars != o.bars) {
                return bars < o.bars;
            }
            return rest < o.rest;
        }
    };
    const auto count = [](const Box &b, const std::vector<Box> &boxes) {
        return static_cast<int>(std::count_if(boxes.begin(), boxes.end(),
                                              [&b](const Box &o) { return overlaps(b, o); }));
    };
    const auto cost = [&](const Box &b) {
        Cost c;
        if (overlaps(b, around.mainBars)) {
            c.mainBars = 1.0 + hidden(b, around.mainBars);
        }
        for (const Box &g : around.grabs) {
            if (overlaps(b, g)) {
                c.grabs += 1.0 + hidden(b, g);
            }
        }
        c.textFields = count(b, around.fields);
        c.controls = count(b, around.controls);
        for (const Box &input : around.inputs) {
            if (overlaps(b, input)) {
                c.inputs += 1.0 + hidden(b, input);
            }
        }
        if (overlaps(b, around.parts.title)) {
            c.title += 1.0 + hidden(b, around.parts.title);
        }
        for (std::size_t i = 0; i < apart.size(); ++i) {
            const Box &other = apart[i];
            const bool working = i < around.others.size(); // not a passing window
            const int bar = std::clamp(around.titleBar, 0, std::max(0, other.height));
            const Box title {other.left, other.top, other.width, bar};
            const Box contents {other.left, other.top + bar, other.width, other.height - bar};
            // A working window counts whole, its title bar too; of a
            // passing one only its contents.
            if (working ? overlaps(b, other) : overlaps(b, contents)) {
                (working ? c.fields : c.passing) += 1.0;
            }
            if (overlaps(b, contents)) {
                (working ? c.fields : c.passing) += hidden(b, contents);
            }
            if (overlaps(b, title)) {
                c.bars += 1.0 + hidden(b, title);
            }
            c.stacked += b.left == other.left && b.top == other.top ? 1 : 0;
        }
        const double onCanvas = overlaps(b, around.canvas) ? 1.0 : 0.0;
        const double distance = std::abs(static_cast<double>(b.left) - preferred.left)
            + std::abs(static_cast<double>(b.top) - preferred.top);
        // A window against the area's edges or other windows leaves the free
        // room in one piece for the windows opened after it.
        const double packed = static_cast<double>(contact(b, around.area, obstacles))
            / std::max(1, 2 * (b.width + b.height));
        const double legend = overlaps(b, around.parts.legend) ? 1.0 : 0.0;
        c.rest = onCanvas * 1e6 + legend * 1e4 + plotCost(b, around.canvas, around.parts)
            + 0.1 * distance - kPacked * packed;
        return c;
    };

    // The preferred place where it is free: on the area, off the canvas and
    // every other window.
    bool free = contains(around.area, preferred) && !overlaps(preferred, around.canvas)
        && !overlaps(preferred, around.mainBars);
    for (const Box &b : obstacles) {
        free = free && !overlaps(preferred, b);
    }
    if (free) {
        return preferred;
    }
    Box best = movedInside(preferred, around.area);
    Cost bestCost = cost(best);
    // Each place once: on the area, a candidate lands where it is moved in.
    const auto onArea = [](std::vector<int> &v, int low, int high) {
        for (int &k : v) {
            k = std::max(std::min(k, high), low);
        }
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    onArea(xs, around.area.left, around.area.right() - w);
    onArea(ys, around.area.top, around.area.bottom() - h);
    for (const int x : xs) {
        for (const int y : ys) {
            const Box b = movedInside({x, y, w, h}, around.area);
            const Cost c = cost(b);
            if (c < bestCost) {
                bestCost = c;
                best = b;
            }
        }
    }
    return best;
}

Box titleGrabOf(const Box &frame, int titleBar)
{
    return {frame.left, frame.top, std::min(frame.width, kTitleGrab),
            std::clamp(titleBar, 0, std::max(0, frame.height))};
}

Box titleMiddleOf(const Box &frame, int titleBar)
{
    const int width = std::min(frame.width, kTitleGrab);
    return {frame.left + (frame.width - width) / 2, frame.top, std::max(0, width),
            std::clamp(titleBar, 0, std::max(0, frame.height))};
}

void addWindow(Surroundings &around, const FloatingWindow &w)
{
    switch (w.kind) {
    case WindowKind::Input:
    case WindowKind::Table:
        around.inputs.push_back(w.frame);
        break;
    case WindowKind::Option:
        around.others.push_back(w.frame);
        break;
    case WindowKind::Passing:
        around.passing.push_back(w.frame);
        break;
    }
    around.grabs.push_back(titleGrabOf(w.frame, around.titleBar));
    const auto onScreen = [&w](const Box &b) {
        return Box {w.frame.left + b.left, w.frame.top + b.top, b.width, b.height};
    };
    for (const Box &f : w.fields) {
        around.fields.push_back(onScreen(f));
    }
    for (const Box &l : w.labels) {
        around.labels.push_back(onScreen(l));
    }
    for (const Box &k : w.keys) {
        around.keys.push_back(onScreen(k));
    }
    for (const Box &c : w.controls) {
        around.controls.push_back(onScreen(c));
    }
}

namespace {

// A passing window at its preferred place, on the area and below the main
// window's bars where it would cover them.
Box passingPlace(const Box &preferred, const Surroundings &around)
{
    Box b = movedInside(preferred, around.area);
    if (overlaps(b, around.mainBars)) {
        b.top = around.mainBars.bottom();
    }
    return b;
}

} // namespace

Arrangement arrangeWindows(Surroundings around, const std::vector<FloatingWindow> &windows)
{
    std::vector<std::size_t> order(windows.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&windows](std::size_t a, std::size_t b) {
        const FloatingWindow &x = windows[a];
        const FloatingWindow &y = windows[b];
        return x.kind != y.kind ? x.kind < y.kind : x.name < y.name;
    });
    std::vector<Box> frames(windows.size());
    for (const std::size_t i : order) {
        FloatingWindow w = windows[i];
        switch (w.kind) {
        case WindowKind::Input:
            break;
        case WindowKind::Table:
        case WindowKind::Option:
            w.frame = inFreeSpace(w.frame, around);
            break;
        case WindowKind::Passing:
            w.frame = passingPlace(w.frame, around);
            break;
        }
        frames[i] = w.frame;
        addWindow(around, w);
    }
    return {frames, order};
}

} // namespace zorva
