// Where the windows stand, on plain frame rectangles: the main window fitted to its screen, an
// input window beside it, a form's height on a short screen, and the device pixels a frame
// lies in. The search of free space for the others is window_arrangement.cpp.

#include "shell/core/window_layout.h"

#include "shell/core/screen_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>

namespace zorva {

std::int64_t areaOf(const Box &b)
{
    return b.empty() ? 0 : static_cast<std::int64_t>(b.width) * b.height;
}

double hiddenShare(const Box &window, const Box &part)
{
    const std::int64_t whole = areaOf(part);
    return whole == 0 ? 0.0 : static_cast<double>(overlapArea(window, part)) / whole;
}

namespace {

// Cost of hiding an axis band: a part of it reads on, the whole of it does not.
double axisCost(const Box &window, const Box &axis)
{
    if (!overlaps(window, axis)) {
        return 0.0;
    }
    const double share = hiddenShare(window, axis);
    return share >= 0.9 ? 1000.0 : 20.0 + 80.0 * share;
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

bool sameDeviceSize(int width, int height, double ratio, int otherWidth, int otherHeight,
                    double otherRatio)
{
    if (!std::isfinite(ratio) || !std::isfinite(otherRatio) || ratio <= 0 || otherRatio <= 0) {
        return false;
    }
    const double tolerance = ratio + otherRatio + 1e-9;
    return std::abs(width * ratio - otherWidth * otherRatio) <= tolerance
        && std::abs(height * ratio - otherHeight * otherRatio) <= tolerance;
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
        cost += 1000.0 + 1000.0 * hiddenShare(window, parts.title);
    }
    if (overlaps(window, parts.legend)) {
        cost += 300.0 + 300.0 * hiddenShare(window, parts.legend);
    }
    cost += axisCost(window, parts.xAxis);
    cost += axisCost(window, parts.leftAxis);
    cost += axisCost(window, parts.rightMargin);
    cost += 100.0 * hiddenShare(window, parts.frame);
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

} // namespace zorva
