// Window layout on the screens people use, computed from frame geometry alone
// (no window manager needed): the main window fits, an input window beside it
// leaves the canvas clear where the screen has room for both, option windows
// and tables keep off other windows' controls and then off the plot title,
// and a form too tall for its screen scrolls above its row of buttons.

#include "shell/core/screen_geometry.h"
#include "shell/core/window_arrangement.h"
#include "support/arrangement_desks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ZORVA_SANITIZED 1
#endif

using zorva::Box;
using zorva::Inset;

namespace {

struct Screen
{
    const char *name;
    Box area; // available area, logical pixels
};

// 1920 × 1080 at a scale factor of 1.5 is 1280 × 720 logical pixels. A
// second monitor right of a 1920 pixel one starts at x = 1920; one left of
// the primary at x = −1366. Each screen is available whole.
const Screen kScreens[] = {
    {"1366x768", {0, 0, 1366, 768}},
    {"1920x1080", {0, 0, 1920, 1080}},
    {"1920x1080 at 1.5", {0, 0, 1280, 720}},
    {"1280x1024", {0, 0, 1280, 1024}},
    {"second monitor at x = 1920", {1920, 0, 1920, 1080}},
    {"second monitor at x = -1366", {-1366, 0, 1366, 768}},
    {"1280x1024 below a panel, right of another", {1920, 28, 1280, 996}},
};

struct Decoration
{
    const char *name;
    Inset frame; // borders and title bar around a window's content
};

// A window manager's frame (1 pixel borders, a 20 pixel title bar) and none
// (offscreen).
const Decoration kDecorations[] = {
    {"framed", {1, 20, 1, 1}},
    {"bare", {0, 0, 0, 0}},
};

constexpr int kMenuBar = 22;

using Window = desks::InputForm;
constexpr const auto &kInputWindows = desks::kInputForms;
using desks::frameOf;
using desks::partsOf;

Inset canvasInsetOf(const Inset &d)
{
    return {d.left, d.top + kMenuBar, d.right, d.bottom};
}

// The main window as a window manager first puts it: at the area's top left,
// or centred; the canvas is 1024 × 768 below the menu bar.
std::vector<Box> mainFrames(const Screen &s, const Inset &d)
{
    const Box preferred = frameOf(d, 1024, 768 + kMenuBar);
    Box centred = preferred;
    centred.left = s.area.left + (s.area.width - preferred.width) / 2;
    centred.top = s.area.top + (s.area.height - preferred.height) / 2;
    return {zorva::fitFrame(preferred, s.area), zorva::fitFrame(centred, s.area)};
}

std::string where(const Box &b)
{
    return std::to_string(b.left) + "," + std::to_string(b.top) + " " + std::to_string(b.width)
        + "x" + std::to_string(b.height);
}

// Whether some place of frame's size on the area (searched on a 4 pixel
// grid) overlaps none of the boxes.
bool somePlaceClearOf(const Box &area, const Box &frame, const std::vector<Box> &boxes)
{
    for (int y = area.top; y + frame.height <= area.bottom(); y += 4) {
        for (int x = area.left; x + frame.width <= area.right(); x += 4) {
            const Box b {x, y, frame.width, frame.height};
            if (std::none_of(boxes.begin(), boxes.end(),
                             [&b](const Box &o) { return zorva::overlaps(b, o); })) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(WindowLayout, MainWindowFitsTheAvailableArea)
{
    struct Case
    {
        Box frame, area, fitted;
    };
    const Case cases[] = {
        // Room enough: it stays as it is.
        {{289, 134, 1026, 811}, {0, 0, 1920, 1080}, {289, 134, 1026, 811}},
        // Too tall for 1366 × 768: as tall as the area, moved up to its top.
        {{0, 0, 1026, 811}, {0, 0, 1366, 768}, {0, 0, 1026, 768}},
        // 1.5 × scaling: only the height is limited.
        {{127, 0, 1026, 811}, {0, 0, 1280, 720}, {127, 0, 1026, 720}},
        // Standing partly off the area's right and bottom edges: moved in.
        {{600, 400, 1026, 811}, {0, 0, 1280, 1024}, {254, 213, 1026, 811}},
        // A panel at the top: the area starts below it.
        {{0, 0, 1026, 811}, {0, 28, 1366, 740}, {0, 28, 1026, 740}},
        // Narrower screen than the window.
        {{0, 0, 1026, 811}, {0, 0, 800, 600}, {0, 0, 800, 600}},
        // On a second monitor, left or right of the primary: kept there.
        {{2100, 100, 1026, 811}, {1920, 0, 1920, 1080}, {2100, 100, 1026, 811}},
        {{-1300, 0, 1026, 811}, {-1366, 0, 1366, 768}, {-1300, 0, 1026, 768}},
        // A screen that reports no room: the frame stays as it is.
        {{289, 134, 1026, 811}, {0, 0, 0, 0}, {289, 134, 1026, 811}},
        {{289, 134, 1026, 811}, {1920, 0, 0, 1080}, {289, 134, 1026, 811}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(where(c.frame) + " in " + where(c.area));
        EXPECT_EQ(zorva::fitFrame(c.frame, c.area), c.fitted);
    }
}

TEST(WindowLayout, InputWindowsLeaveTheCanvasClearWhereTheScreenHoldsBoth)
{
    for (const Screen &s : kScreens) {
        for (const Decoration &dec : kDecorations) {
            const Inset &d = dec.frame;
            for (const Box &main : mainFrames(s, d)) {
                for (const Window &w : kInputWindows) {
                    SCOPED_TRACE(std::string(s.name) + ", " + dec.name + ", main " + where(main)
                                 + ", " + w.name);
                    const Inset inset = canvasInsetOf(d);
                    const Box own = frameOf(d, w.width, w.height);
                    const zorva::MainAndInput p = zorva::besideMain(
                        main, inset, own.width, own.height, s.area, s.area.right(), 3);
                    const Box canvas = zorva::contentOf(p.main, inset);

                    EXPECT_TRUE(zorva::contains(s.area, p.main)) << where(p.main);
                    EXPECT_TRUE(zorva::contains(s.area, p.input)) << where(p.input);
                    EXPECT_FALSE(zorva::overlaps(p.input, canvas))
                        << where(p.input) << " over " << where(canvas);
                    EXPECT_GE(canvas.width, zorva::kReadableCanvasWidth);
                    EXPECT_EQ(p.main.height, main.height); // only the width gives way
                    EXPECT_EQ(p.input.top, p.main.top);

                    // Where the preferred place leaves the canvas clear, nothing moves.
                    const Box preferred {zorva::besideMainLeft(main.left, main.width, own.width,
                                                               s.area.right(), s.area.left),
                                         main.top, own.width, own.height};
                    if (!zorva::overlaps(preferred, zorva::contentOf(main, inset))) {
                        EXPECT_EQ(p.main, main);
                        EXPECT_EQ(p.input, preferred);
                    } else {
                        // Frame beside frame, the main window no narrower than it must be.
                        EXPECT_EQ(p.input.left, p.main.right());
                        EXPECT_EQ(p.main.width, std::min(main.width, s.area.width - own.width));
                    }
                }
            }
        }
    }
}

TEST(WindowLayout, WideScreensKeepThePreferredPlaces)
{
    // The main window at the area's left edge of a 1920 pixel screen: every
    // input window stands against its right frame edge.
    const Inset d = kDecorations[0].frame;
    const Box main = frameOf(d, 1024, 768 + kMenuBar);
    for (const Window &w : kInputWindows) {
        SCOPED_TRACE(w.name);
        const Box own = frameOf(d, w.width, w.height);
        const zorva::MainAndInput p = zorva::besideMain(main, canvasInsetOf(d), own.width,
                                                        own.height, {0, 0, 1920, 1080}, 1920, 3);
        EXPECT_EQ(p.main, main);
        EXPECT_EQ(p.input, (Box {main.right(), main.top, own.width, own.height}));
    }
}

TEST(WindowLayout, ScreenTooNarrowForBothHidesLeastOfThePlot)
{
    // 800 × 600: no room beside a readable main window. The input window
    // keeps its preferred left edge against the screen's right edge and
    // stands where it hides least of the plot.
    const Inset d = kDecorations[0].frame;
    const Box area {0, 0, 800, 600};
    const Box main = zorva::fitFrame(frameOf(d, 1024, 768 + kMenuBar, 0, 0), area);
    const Inset inset = canvasInsetOf(d);
    const Window windows[] = {{"acid-base", 370, 510},
                              {"reduction", 460, 410},
                              {"Pourbaix", 750, 410},
                              {"solubility", 370, 275}};
    for (const Window &w : windows) {
        SCOPED_TRACE(w.name);
        const Box own = frameOf(d, w.width, w.height);
        const zorva::MainAndInput p
            = zorva::besideMain(main, inset, own.width, own.height, area, 800, 3);
        const Box canvas = zorva::contentOf(p.main, inset);
        const zorva::PlotParts parts = partsOf(canvas);
        EXPECT_EQ(p.main, main);
        EXPECT_EQ(p.input.left, 800 - own.width);
        EXPECT_TRUE(zorva::contains(area, p.input));
        // Below the title where the window is short enough for that.
        if (own.height <= main.bottom() - parts.title.bottom()) {
            EXPECT_FALSE(zorva::overlaps(p.input, parts.title));
        }
        EXPECT_LT(zorva::overlapArea(p.input, parts.xAxis), parts.xAxis.width * parts.xAxis.height);
        // Where some top within the main window keeps the window off the
        // title band and the legend, the chosen top does too.
        bool clearTopExists = false;
        for (int top = main.top; top + own.height <= main.bottom(); ++top) {
            const Box other {p.input.left, top, own.width, own.height};
            clearTopExists = clearTopExists
                || (!zorva::overlaps(other, parts.title) && !zorva::overlaps(other, parts.legend));
        }
        if (clearTopExists) {
            EXPECT_FALSE(zorva::overlaps(p.input, parts.legend)) << where(p.input);
        }
    }
}

TEST(WindowLayout, OptionWindowsAndTablesOpenInFreeSpace)
{
    // The preferred places: option windows right of the main window with their
    // bottom edges level with its bottom edge (all on one spot); tables left
    // of their input window, tops level, over the plot.
    struct Opening
    {
        const char *name;
        int width, height;
        bool table; // placed left of the input window
    };
    const Opening openings[] = {
        {"title", 500, 150, false},        {"preferences", 275, 390, false},
        {"davies", 250, 390, false},       {"base saturation", 370, 420, false},
        {"colours", 275, 350, false},      {"indicator", 250, 80, false},
        {"species table", 270, 450, true}, {"alpha table", 370, 510, true},
    };
    for (const Screen &s : kScreens) {
        for (const Decoration &dec : kDecorations) {
            const Inset &d = dec.frame;
            for (const Box &first : mainFrames(s, d)) {
                for (const Window &w : {kInputWindows[0], kInputWindows[3], kInputWindows[8]}) {
                    SCOPED_TRACE(std::string(s.name) + ", " + dec.name + ", main " + where(first)
                                 + ", " + w.name);
                    const Inset inset = canvasInsetOf(d);
                    const Box own = frameOf(d, w.width, w.height);
                    const zorva::MainAndInput p = zorva::besideMain(
                        first, inset, own.width, own.height, s.area, s.area.right(), 3);
                    zorva::Surroundings around;
                    around.area = s.area;
                    around.canvas = zorva::contentOf(p.main, inset);
                    around.parts = partsOf(around.canvas);
                    around.inputs = {p.input};

                    for (const Opening &o : openings) {
                        SCOPED_TRACE(o.name);
                        const Box frame = frameOf(d, o.width, o.height);
                        const Box preferred = o.table
                            ? Box {p.input.left - frame.width - 19, p.input.top, frame.width,
                                   frame.height}
                            : Box {zorva::besideMainLeft(p.main.left, p.main.width, frame.width,
                                                         s.area.right(), s.area.left),
                                   p.main.bottom() - frame.height, frame.width, frame.height};
                        const Box placed = zorva::inFreeSpace(preferred, around);
                        EXPECT_TRUE(zorva::contains(s.area, placed)) << where(placed);
                        for (const Box &input : around.inputs) {
                            EXPECT_FALSE(zorva::overlaps(placed, input))
                                << where(placed) << " over " << where(input);
                        }
                        // The plot title goes under a window only where every
                        // place off it covers another window.
                        std::vector<Box> avoided = around.others;
                        avoided.insert(avoided.end(), around.inputs.begin(), around.inputs.end());
                        avoided.push_back(around.parts.title);
                        if (somePlaceClearOf(s.area, frame, avoided)) {
                            EXPECT_FALSE(zorva::overlaps(placed, around.parts.title))
                                << where(placed) << " over the title " << where(around.parts.title);
                        }
                        for (const Box &other : around.others) {
                            EXPECT_FALSE(placed.left == other.left && placed.top == other.top)
                                << "stacked on " << where(other);
                        }
                        // Where the preferred place is free, it is kept.
                        if (zorva::contains(s.area, preferred)
                            && !zorva::overlaps(preferred, around.canvas)
                            && !zorva::overlaps(preferred, p.input)) {
                            bool free = true;
                            for (const Box &other : around.others) {
                                free = free && !zorva::overlaps(preferred, other);
                            }
                            if (free) {
                                EXPECT_EQ(placed, preferred);
                            }
                        }
                        // Option windows stay open together; one table at a time.
                        if (!o.table) {
                            around.others.push_back(placed);
                        }
                    }
                }
            }
        }
    }
}

TEST(WindowLayout, PlotPartsFollowTheFrameMargins)
{
    // Canvas 1024 × 768 at (0, 0), border unit 38: frame from 76 to 986
    // across, from 48 (1.25 units) down to 711 (768 − 1.5 units), the first
    // row of the x axis band.
    const zorva::PlotParts p = zorva::plotParts({0, 0, 1024, 768}, 38, 3, 2.75);
    EXPECT_EQ(p.frame, (Box {76, 48, 910, 663}));
    EXPECT_EQ(p.title, (Box {76, 0, 948, 48}));
    EXPECT_EQ(p.xAxis, (Box {0, 711, 1024, 57}));
    EXPECT_EQ(p.leftAxis, (Box {0, 48, 76, 663}));
    EXPECT_EQ(p.rightMargin, (Box {986, 48, 38, 663}));
    // The Pourbaix legend's wider margin: five units, three right of the frame.
    EXPECT_EQ(zorva::plotParts({0, 0, 1024, 768}, 38, 5, 2.75).rightMargin.left, 1024 - 3 * 38);
}

TEST(WindowLayout, AWindowBelongsToTheScreenHoldingThePoint)
{
    // The primary 1920 × 1080 at the origin, a second monitor right of it and
    // a third left of it.
    const std::vector<Box> screens {
        {0, 0, 1920, 1080}, {1920, 0, 1920, 1080}, {-1366, 0, 1366, 768}};
    struct Case
    {
        int x, y;
        std::size_t screen;
    };
    const Case cases[] = {
        {960, 540, 0},
        {1919, 1079, 0},
        {1920, 0, 1},
        {3000, 500, 1},
        {-1, 0, 2},
        {-1366, 767, 2},
        // Off every screen: the nearest one.
        {-700, 900, 2},
        {5000, 100, 1},
        {960, -50, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        EXPECT_EQ(zorva::screenIndexAt(screens, c.x, c.y), c.screen);
    }
    EXPECT_EQ(zorva::screenIndexAt({}, 10, 10), 0u);
}

TEST(WindowLayout, SizesCompareUpToTheScaleFactorsRounding)
{
    struct Case
    {
        int width, other;
        double ratio;
        bool same;
    };
    const Case cases[] = {
        {527, 527, 1.0, true},  {527, 528, 1.0, false},
        {527, 528, 1.5, true},  {528, 527, 1.5, true},
        {527, 529, 1.5, false}, {527, 528, 2.0, false},
        {527, 528, 1.25, true}, {527, 528, std::numeric_limits<double>::quiet_NaN(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " " + std::to_string(c.other) + " at "
                     + std::to_string(c.ratio));
        EXPECT_EQ(zorva::sameWindowSize(c.width, 800, c.other, 800, c.ratio), c.same);
        EXPECT_EQ(zorva::sameWindowSize(800, c.width, 800, c.other, c.ratio), c.same);
    }
}

// A size had at one scale and told at another is the same window where its
// device pixels agree up to Qt's rounding at each scale: 992 x 743 at 100 %
// read at 200 % as 496 x 371 (its corners rounded), not 400 x 300; a size
// twice as large in device pixels is another.
TEST(WindowLayout, SizesAtTwoScalesCompareByTheirDevicePixels)
{
    struct Case
    {
        int width, height;
        double ratio;
        int otherWidth, otherHeight;
        double otherRatio;
        bool same;
    };
    const Case cases[] = {
        {496, 371, 2.0, 992, 743, 1.0, true},
        {496, 372, 2.0, 992, 743, 1.0, true},
        {400, 300, 2.0, 992, 743, 1.0, false},
        {992, 743, 2.0, 992, 743, 1.0, false},
        {661, 495, 1.5, 992, 743, 1.0, true},
        {994, 742, 1.0, 663, 495, 1.5, true},
        {988, 743, 1.0, 496, 371, 2.0, false},
        {496, 371, 2.0, 992, 743, std::numeric_limits<double>::quiet_NaN(), false},
        {496, 371, 0.0, 992, 743, 1.0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at "
                     + std::to_string(c.ratio) + ", " + std::to_string(c.otherWidth) + "x"
                     + std::to_string(c.otherHeight) + " at " + std::to_string(c.otherRatio));
        EXPECT_EQ(zorva::sameDeviceSize(c.width, c.height, c.ratio, c.otherWidth, c.otherHeight,
                                        c.otherRatio),
                  c.same);
        EXPECT_EQ(zorva::sameDeviceSize(c.otherWidth, c.otherHeight, c.otherRatio, c.width,
                                        c.height, c.ratio),
                  c.same);
    }
}

namespace {

// Qt's rounding of a place or length between device and desktop pixels.
int qtRounded(double v)
{
    return static_cast<int>(std::floor(v + 0.5));
}

// One axis of a screen as a window system has it, in device pixels: the
// available part [areaStart, areaEnd) of a screen `length` long, and the
// decoration a window manager draws before and after a window's content.
struct DeviceAxis
{
    int length, areaStart, areaEnd, before, after;
};

} // namespace

// Every frame placed within the part returned, its content put where Qt puts
// it and its decoration as wide as the window manager draws it, lies within
// the available area's device pixels; the part is never more than two
// desktop pixels smaller at a side than the area Qt reports.
TEST(WindowLayout, FramesWithinTheWholeDevicePartStayOnTheAreaAtEveryScale)
{
    const DeviceAxis axes[] = {
        {1366, 0, 1366, 1, 1}, {768, 0, 768, 20, 5},  {768, 0, 768, 23, 1},
        {768, 40, 768, 22, 4}, {768, 0, 728, 24, 2},  {1024, 0, 1024, 2, 3},
        {600, 0, 600, 19, 0},  {1080, 0, 1080, 0, 0}, {1920, 0, 1880, 3, 1},
    };
    const int origins[] = {0, 1366};
    for (const double ratio : {1.25, 1.5, 1.75, 1.2, 4.0 / 3.0, 2.25}) {
        for (const int origin : origins) {
            for (const DeviceAxis &a : axes) {
                SCOPED_TRACE(std::to_string(ratio) + ", " + std::to_string(a.length) + " from "
                             + std::to_string(a.areaStart) + " to " + std::to_string(a.areaEnd)
                             + ", decoration " + std::to_string(a.before) + " "
                             + std::to_string(a.after) + ", screen at " + std::to_string(origin));
                // What Qt reports in desktop pixels: the screen's corner as it
                // is, the area's start and length and the decoration rounded.
                const int start = qtRounded(a.areaStart / ratio);
                const int length = qtRounded((a.areaEnd - a.areaStart) / ratio);
                const zorva::Inset decoration {qtRounded(a.before / ratio), 0,
                                               qtRounded(a.after / ratio), 0};
                const Box area {origin + start, 0, length, 100};
                const Box whole = zorva::wholeInDevicePixels(area, origin, 0, ratio, decoration);
                ASSERT_FALSE(whole.empty());
                EXPECT_LE(whole.left - area.left, 2);
                EXPECT_LE(area.right() - whole.right(), 2);
                EXPECT_GE(whole.left, area.left);
                EXPECT_LE(whole.right(), area.right());
                // Frames from near the part's start to near its end.
                for (int s = whole.left; s < whole.left + 4; ++s) {
                    for (int e = whole.right(); e > whole.right() - 4; --e) {
                        const int content = s + decoration.left;
                        const int contentLength = e - decoration.right - content;
                        if (contentLength <= 0) {
                            continue;
                        }
                        const int deviceContent = origin + qtRounded((content - origin) * ratio);
                        const int first = deviceContent - a.before;
                        const int end = deviceContent + qtRounded(contentLength * ratio) + a.after;
                        EXPECT_GE(first, origin + a.areaStart) << "frame " << s << " to " << e;
                        EXPECT_LE(end, origin + a.areaEnd) << "frame " << s << " to " << e;
                    }
                }
            }
        }
    }
    // At a whole scale every place is a whole number of device pixels.
    const Box area {0, 0, 683, 384};
    EXPECT_EQ(zorva::wholeInDevicePixels(area, 0, 0, 2.0, {1, 12, 1, 3}), area);
    EXPECT_EQ(zorva::wholeInDevicePixels(area, 0, 0, 1.0, {1, 23, 1, 3}), area);
}

TEST(WindowLayout, NoRoomReportedLeavesEveryWindowAtItsPreferredPlace)
{
    const Inset d = kDecorations[0].frame;
    const Box main = frameOf(d, 1024, 768 + kMenuBar, 300, 100);
    const Box own = frameOf(d, 370, 510);
    const zorva::MainAndInput p
        = zorva::besideMain(main, canvasInsetOf(d), own.width, own.height, {}, 1920, 3);
    EXPECT_EQ(p.main, main);
    EXPECT_EQ(p.input, (Box {main.right(), main.top, own.width, own.height}));

    zorva::Surroundings around;
    around.canvas = zorva::contentOf(main, canvasInsetOf(d));
    around.parts = partsOf(around.canvas);
    const Box preferred {main.right(), main.bottom() - 411, 277, 411};
    EXPECT_EQ(zorva::inFreeSpace(preferred, around), preferred);
}

namespace {

// How many other windows a window covers the contents (below the title bar)
// of, and how many it covers the title bar of.
struct Covered
{
    int fields = 0;
    int bars = 0;
    std::int64_t fieldsArea = 0; // square pixels of contents covered
};

Covered coveredBy(const Box &b, const std::vector<Box> &others, int titleBar)
{
    Covered c;
    for (const Box &o : others) {
        c.bars += zorva::overlaps(b, {o.left, o.top, o.width, titleBar}) ? 1 : 0;
        const Box contents {o.left, o.top + titleBar, o.width, o.height - titleBar};
        c.fields += zorva::overlaps(b, contents) ? 1 : 0;
        c.fieldsArea += zorva::overlapArea(b, contents);
    }
    return c;
}

} // namespace

TEST(WindowLayout, OptionWindowsKeepEachOthersFieldsClear)
{
    // The acid-base window beside a centred main window, then the option
    // windows in the order a user opens them: title, preferences, activity
    // corrections, base saturation, and the colours above the preferences.
    // Each one is checked against a search of every place on a 4 pixel grid
    // that keeps off the input windows and the main window's bars: where one
    // of them covers no other window, the chosen place covers none; else it
    // covers the contents of no more windows than any of them, and the title
    // bars of no more windows than any that covers as few windows' contents
    // and as little of them, and no more of the plot title. The plot title
    // goes under a window before another window's fields do.
    struct Opening
    {
        const char *name;
        int width, height; // content, pixels
    };
    const Opening openings[] = {{"title", 500, 150},
                                {"preferences", 275, 390},
                                {"davies", 250, 390},
                                {"base saturation", 370, 420},
                                {"colours", 275, 350}};
    // Under openbox: the title bar 20 pixels high at 1 ×, 13 logical pixels
    // at 1.5 ×, the menu bar 22 and 19; the title window's content 102 high.
    const Opening measured[] = {{"title", 500, 102},
                                {"preferences", 275, 390},
                                {"davies", 250, 390},
                                {"base saturation", 370, 420},
                                {"colours", 275, 350}};
    struct Case
    {
        const char *name;
        Box area;
        Inset frame; // decoration of every window
        int menuBar;
        const Opening *opening;
        int unavoidable; // windows that must cover another: the screen holds no more
    };
    const Inset framed = kDecorations[0].frame;
    const Case cases[] = {
        {kScreens[0].name, kScreens[0].area, framed, kMenuBar, openings, 1},
        {kScreens[1].name, kScreens[1].area, framed, kMenuBar, openings, 0},
        {kScreens[2].name, kScreens[2].area, framed, kMenuBar, openings, 1},
        {kScreens[3].name, kScreens[3].area, framed, kMenuBar, openings, 0},
        {kScreens[4].name, kScreens[4].area, framed, kMenuBar, openings, 0},
        {kScreens[5].name, kScreens[5].area, framed, kMenuBar, openings, 1},
        {"1366x768, openbox", {0, 0, 1366, 768}, {1, 20, 1, 1}, 22, measured, 1},
        {"1920x1080 at 1.5, openbox", {0, 0, 1280, 720}, {1, 13, 1, 1}, 19, measured, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Inset &d = c.frame;
        const Inset inset {d.left, d.top + c.menuBar, d.right, d.bottom};
        const Screen s {c.name, c.area};
        Box first = frameOf(d, 1024, 768 + c.menuBar);
        first.left = s.area.left + (s.area.width - first.width) / 2;
        first.top = s.area.top + (s.area.height - first.height) / 2;
        first = zorva::fitFrame(first, s.area);
        const Box own = frameOf(d, 370, 510);
        const zorva::MainAndInput p
            = zorva::besideMain(first, inset, own.width, own.height, s.area, s.area.right(), 3);
        zorva::Surroundings around;
        around.area = s.area;
        around.canvas = zorva::contentOf(p.main, inset);
        around.parts = partsOf(around.canvas);
        around.inputs = {p.input, {p.main.left, p.main.top, p.main.width, inset.top}};
        around.titleBar = d.top;
        int covering = 0;
        Box preferences;
        for (int k = 0; k < 5; ++k) {
            const Opening &o = c.opening[k];
            SCOPED_TRACE(o.name);
            const Box frame = frameOf(d, o.width, o.height);
            Box preferred {zorva::besideMainLeft(p.main.left, p.main.width, frame.width,
                                                 s.area.right(), s.area.left),
                           p.main.bottom() - frame.height, frame.width, frame.height};
            if (k == 4) { // the colours, above the preferences where these stand
                preferred.left = preferences.left;
                preferred.top = std::max(p.main.top, preferences.top - frame.height);
            }
            const Box placed = zorva::inFreeSpace(preferred, around);
            const Covered got = coveredBy(placed, around.others, d.top);
            // The grid search.
            bool clear = false;
            bool clearOffCanvas = false;
            std::vector<std::pair<Box, Covered>> allowed;
            for (int y = s.area.top; y + frame.height <= s.area.bottom(); y += 4) {
                for (int x = s.area.left; x + frame.width <= s.area.right(); x += 4) {
                    const Box b {x, y, frame.width, frame.height};
                    bool free = true;
                    for (const Box &other : around.inputs) {
                        free = free && !zorva::overlaps(b, other);
                    }
                    if (!free) {
                        continue;
                    }
                    allowed.emplace_back(b, coveredBy(b, around.others, d.top));
                    for (const Box &other : around.others) {
                        free = free && !zorva::overlaps(b, other);
                    }
                    clear = clear || free;
                    clearOffCanvas = clearOffCanvas || (free && !zorva::overlaps(b, around.canvas));
                }
            }
            bool covers = false;
            for (const Box &other : around.others) {
                covers = covers || zorva::overlaps(placed, other);
            }
            if (clear) {
                EXPECT_FALSE(covers) << where(placed);
            }
            if (clearOffCanvas) {
                EXPECT_FALSE(zorva::overlaps(placed, around.canvas)) << where(placed);
            }
            const std::pair<Box, Covered> *leastFields = nullptr;
            const std::pair<Box, Covered> *leastBars = nullptr;
            for (const auto &a : allowed) {
                if (leastFields == nullptr || a.second.fields < leastFields->second.fields) {
                    leastFields = &a;
                }
                if (a.second.fields <= got.fields && a.second.fieldsArea <= got.fieldsArea
                    && zorva::overlapArea(a.first, around.parts.title)
                        <= zorva::overlapArea(placed, around.parts.title)
                    && (leastBars == nullptr || a.second.bars < leastBars->second.bars)) {
                    leastBars = &a;
                }
            }
            if (leastFields != nullptr) {
                EXPECT_LE(got.fields, leastFields->second.fields)
                    << where(placed) << " covers more windows' fields than "
                    << where(leastFields->first);
            }
            if (leastBars != nullptr) {
                EXPECT_LE(got.bars, leastBars->second.bars)
                    << where(placed) << " covers more title bars than " << where(leastBars->first);
            }
            covering += covers ? 1 : 0;
            around.others.push_back(placed);
            if (k == 1) {
                preferences = placed;
            }
        }
        EXPECT_LE(covering, c.unavoidable);
    }
}

TEST(WindowLayout, WithNoFreePlaceATitleBarIsCoveredBeforeAnyField)
{
    // A 1000 × 600 area: an option window at the bottom left (its title bar
    // 20 pixels high at 200..220), an input window at the top right. A
    // 320 × 220 window fits neither above the option window (200 high) nor
    // beside it below the input window (300 wide): it covers either the
    // title bar whole, above, or a 20 pixel strip of fields at the right.
    zorva::Surroundings around;
    around.area = {0, 0, 1000, 600};
    around.inputs = {{700, 0, 300, 350}};
    around.others = {{0, 200, 700, 400}};
    around.titleBar = 20;
    const Box placed = zorva::inFreeSpace({680, 380, 320, 220}, around);
    EXPECT_EQ(placed.bottom(), 220) << where(placed);
    EXPECT_FALSE(zorva::overlaps(placed, around.inputs[0])) << where(placed);
}

TEST(WindowLayout, WithNoFreePlaceTheIntroWindowIsCoveredBeforeAnOptionWindow)
{
    // A 1000 × 600 area split by an option window on the left third and the
    // intro window on the right third; a 400 × 500 window fits in the middle
    // third (330 wide) nowhere: it covers the intro window, however little
    // of the option window it could cover instead.
    zorva::Surroundings around;
    around.area = {0, 0, 1000, 600};
    around.others = {{0, 0, 340, 600}};
    around.passing = {{670, 0, 330, 600}};
    around.titleBar = 20;
    const Box placed = zorva::inFreeSpace({0, 50, 400, 500}, around);
    EXPECT_FALSE(zorva::overlaps(placed, around.others[0])) << where(placed);
    EXPECT_TRUE(zorva::contains(around.area, placed)) << where(placed);
    // With room for it, it keeps off the intro window too.
    around.passing = {{700, 0, 300, 600}};
    const Box roomy = zorva::inFreeSpace({0, 50, 350, 500}, around);
    EXPECT_FALSE(zorva::overlaps(roomy, around.others[0])) << where(roomy);
    EXPECT_FALSE(zorva::overlaps(roomy, around.passing[0])) << where(roomy);
}

TEST(WindowLayout, AFormTakesTheRoomItsScreenLeaves)
{
    // A 590 pixel form with a 46 pixel strip of buttons at its bottom.
    struct Case
    {
        const char *what;
        int form, room, strip, height;
    };
    const Case cases[] = {
        {"room to spare: the form", 590, 1050, 46, 590},
        {"just room: the form", 590, 590, 46, 590},
        {"a pixel short: the room", 590, 589, 46, 589},
        {"1366 x 768 at 150 %, framed", 590, 490, 46, 490},
        {"no room: the strip and the shortest view", 590, 80, 46, 146},
        {"shortest view taller than the form: the form", 120, 60, 46, 120},
        {"no strip at all", 400, 300, 0, 300},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(zorva::fittedHeight(c.form, c.room, c.strip, 100), c.height);
    }
}

TEST(WindowLayout, TheBottomStripHoldsTheLowestRowsOfButtons)
{
    // Forms cut down to the boxes that decide: the strip begins at the top of
    // the lowest row of buttons, takes in rows of buttons that end within 8
    // pixels above it and the controls it would cut, and reaches up to a
    // control that ends within 8 pixels above it.
    struct Case
    {
        const char *what;
        std::vector<Box> buttons;
        std::vector<Box> others; // the other controls
        int height, top;
    };
    const Case cases[] = {
        {"one row; a label ends 3 pixels above it",
         {{173, 473, 65, 20}, {237, 473, 50, 20}, {245, 277, 80, 20}},
         {{248, 440, 72, 30}, {7, 494, 165, 15}},
         510,
         470},
        {"two rows of examples 2 pixels apart; a list ends above them",
         {{5, 546, 80, 20}, {219, 568, 50, 20}, {233, 296, 80, 20}},
         {{0, 379, 370, 165}},
         590,
         544},
        {"a note beside the row reaching above it, a group box ending 2 pixels above that",
         {{206, 553, 65, 20}, {250, 513, 90, 20}},
         {{5, 545, 200, 43}, {11, 497, 190, 46}},
         590,
         543},
        {"a group box cut by the rows above joins them",
         {{206, 553, 65, 20}, {228, 515, 30, 22}},
         {{5, 545, 200, 43}, {11, 497, 190, 46}},
         590,
         497},
        {"nothing near above: the row's own top",
         {{10, 300, 60, 20}},
         {{10, 100, 60, 20}},
         330,
         300},
        {"no buttons: no strip", {}, {{10, 100, 60, 20}}, 330, 330},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Box> all = c.others;
        all.insert(all.end(), c.buttons.begin(), c.buttons.end());
        EXPECT_EQ(zorva::bottomStripTop(c.buttons, all, c.height, 8), c.top);
    }
}

namespace {

using desks::kOptionForms;
using desks::OptionForm;

// A screen with the main window at its top left, the acid window (370 × 510,
// a column of fields) beside it, and the option windows at the place they
// open (right of the main window, bottoms level).
struct Desk
{
    zorva::Surroundings around;
    std::vector<zorva::FloatingWindow> windows; // the acid window first
};

Desk deskOn(const Box &area, const Inset &d)
{
    const Inset inset = canvasInsetOf(d);
    const Box main = zorva::fitFrame(frameOf(d, 1024, 768 + kMenuBar, area.left, area.top), area);
    // A window that may stand over the main window is no taller than the
    // area below its bars (its form scrolls); the input window only where the
    // screen cannot hold it beside a readable main window.
    const int below = area.height - inset.top - d.top - d.bottom;
    const bool narrow = area.width
        < zorva::kReadableCanvasWidth + inset.left + inset.right + 370 + d.left + d.right;
    const int acidHeight = std::min(510, narrow ? below : area.height - d.top - d.bottom);
    const Box acid = frameOf(d, 370, acidHeight);
    const zorva::MainAndInput p
        = zorva::besideMain(main, inset, acid.width, acid.height, area, area.right(), 3);
    Desk desk;
    desk.around.area = area;
    desk.around.canvas = zorva::contentOf(p.main, inset);
    desk.around.parts = partsOf(desk.around.canvas);
    desk.around.mainBars = {p.main.left, p.main.top, p.main.width, inset.top};
    desk.around.titleBar = d.top;
    zorva::FloatingWindow input {zorva::WindowKind::Input, "WindowKa", p.input, {}, {}, {}, {}};
    for (int row = 0; row < 8 && 40 + 30 * row + 22 <= acidHeight; ++row) {
        input.fields.push_back({d.left + 60, d.top + 40 + 30 * row, 120, 22});
        input.labels.push_back({d.left + 5, d.top + 40 + 30 * row, 52, 20});
    }
    desk.windows.push_back(input);
    for (const OptionForm &o : kOptionForms) {
        zorva::FloatingWindow w
            = desks::optionWindowOf(o, d, frameOf(d, o.width, std::min(o.height, below)));
        w.frame.left = zorva::besideMainLeft(p.main.left, p.main.width, w.frame.width, area.right(),
                                             area.left);
        w.frame.top = p.main.bottom() - w.frame.height;
        desk.windows.push_back(w);
    }
    return desk;
}

int covering(const Box &b, const std::vector<Box> &boxes)
{
    return static_cast<int>(std::count_if(boxes.begin(), boxes.end(),
                                          [&b](const Box &o) { return zorva::overlaps(b, o); }));
}

} // namespace

namespace {

// Square pixels of `frame` that none of `over` covers: the frame cut into
// columns at every edge, each column's covered rows merged.
std::int64_t inView(const Box &frame, const std::vector<Box> &over)
{
    std::vector<int> xs {frame.left, frame.right()};
    for (const Box &o : over) {
        xs.push_back(std::clamp(o.left, frame.left, frame.right()));
        xs.push_back(std::clamp(o.right(), frame.left, frame.right()));
    }
    std::sort(xs.begin(), xs.end());
    std::int64_t covered = 0;
    for (std::size_t k = 0; k + 1 < xs.size(); ++k) {
        if (xs[k] == xs[k + 1]) {
            continue;
        }
        std::vector<std::pair<int, int>> rows;
        for (const Box &o : over) {
            if (o.left <= xs[k] && xs[k + 1] <= o.right()) {
                const int top = std::max(o.top, frame.top);
                const int bottom = std::min(o.bottom(), frame.bottom());
                if (top < bottom) {
                    rows.emplace_back(top, bottom);
                }
            }
        }
        std::sort(rows.begin(), rows.end());
        int reached = std::numeric_limits<int>::min();
        std::int64_t height = 0;
        for (const auto &[top, bottom] : rows) {
            height += std::max(0, bottom - std::max(top, reached));
            reached = std::max(reached, bottom);
        }
        covered += height * (xs[k + 1] - xs[k]);
    }
    return static_cast<std::int64_t>(frame.width) * frame.height - covered;
}

// What an arrangement leaves covered: each window by the ones stacked above
// it (the windows standing before it lie below them all). Where the rules
// ask for the fewest and least of something covered, each one covered counts
// one and the share of it hidden (a box on a window by the highest window
// over it; a window's frame, the plot title and the main window's bars by
// every window over them).
struct Shown
{
    int overBars = 0; // windows placed freely over the main window's bars
    int grabs = 0; // title bars' starts covered
    int middles = 0; // title bars' middles covered, where titles are centred
    int hidden = 0; // windows with less than a twentieth of their frame in view
    int stacked = 0; // pairs of windows with one top left corner
    int offArea = 0; // windows not wholly on the area
    int cut = 0; // pixels of the windows' heights cut off
    int fields = 0; // text fields and their labels covered
    int keys = 0; // Close and Apply buttons covered
    int controls = 0; // other controls covered
    // The shares hidden of the main window's bars, of the title bars'
    // starts and middles covered.
    double overBarsShare = 0.0, grabsShare = 0.0, middlesShare = 0.0;
    // Input windows and tables covered, by each window over them, and the
    // share of each it hides.
    int inputs = 0;
    double inputsShare = 0.0;
    // Option and help windows covered (title bar included), by each window
    // over them, and the share of their contents (below the title bar) hidden.
    int others = 0;
    double othersShare = 0.0;
    // Passing windows whose contents are covered, and the share hidden.
    int passing = 0;
    double passingShare = 0.0;
    // Windows over the plot title, and the share of it each hides.
    int title = 0;
    double titleShare = 0.0;
};

// Share of `part` that `window` hides, 0..1, from the corners of the two.
double shareOf(const Box &window, const Box &part)
{
    const std::int64_t width
        = std::max(0, std::min(window.right(), part.right()) - std::max(window.left, part.left));
    const std::int64_t height
        = std::max(0, std::min(window.bottom(), part.bottom()) - std::max(window.top, part.top));
    const std::int64_t whole = static_cast<std::int64_t>(part.width) * part.height;
    return whole > 0 ? static_cast<double>(width * height) / static_cast<double>(whole) : 0.0;
}

Shown shownOf(const zorva::Surroundings &around, const std::vector<zorva::FloatingWindow> &windows,
              const std::vector<Box> &frames, const std::vector<std::size_t> &order)
{
    Shown s;
    // The highest of `over` (bottom first) that covers b, null for none.
    const auto highest = [](const Box &b, const std::vector<Box> &over) -> const Box * {
        for (auto o = over.rbegin(); o != over.rend(); ++o) {
            if (zorva::overlaps(b, *o)) {
                return &*o;
            }
        }
        return nullptr;
    };
    // The windows standing before the arrangement, each with its kind.
    std::vector<std::pair<zorva::WindowKind, Box>> standing;
    for (const Box &b : around.inputs) {
        standing.emplace_back(zorva::WindowKind::Input, b);
    }
    for (const Box &b : around.others) {
        standing.emplace_back(zorva::WindowKind::Option, b);
    }
    for (const Box &b : around.passing) {
        standing.emplace_back(zorva::WindowKind::Passing, b);
    }
    // What window `upper` covers of window `lower` below it.
    const auto coverWindow = [&](const Box &upper, zorva::WindowKind kind, const Box &lower) {
        const int bar = std::clamp(around.titleBar, 0, std::max(0, lower.height));
        const Box contents {lower.left, lower.top + bar, lower.width, lower.height - bar};
        switch (kind) {
        case zorva::WindowKind::Input:
        case zorva::WindowKind::Table:
            if (zorva::overlaps(upper, lower)) {
                ++s.inputs;
                s.inputsShare += shareOf(upper, lower);
            }
            break;
        case zorva::WindowKind::Option:
            if (zorva::overlaps(upper, lower)) {
                ++s.others;
                s.othersShare += shareOf(upper, contents);
            }
            break;
        case zorva::WindowKind::Passing:
            if (zorva::overlaps(upper, contents)) {
                ++s.passing;
                s.passingShare += shareOf(upper, contents);
            }
            break;
        }
    };
    for (std::size_t k = 0; k < order.size(); ++k) {
        const zorva::FloatingWindow &w = windows[order[k]];
        const Box &f = frames[order[k]];
        std::vector<Box> over;
        for (std::size_t j = k + 1; j < order.size(); ++j) {
            over.push_back(frames[order[j]]);
            s.stacked += frames[order[j]].left == f.left && frames[order[j]].top == f.top ? 1 : 0;
        }
        const Box grab = zorva::titleGrabOf(f, around.titleBar);
        if (const Box *o = highest(grab, over)) {
            ++s.grabs;
            s.grabsShare += shareOf(*o, grab);
        }
        const Box middle = zorva::titleMiddleOf(f, around.titleBar);
        if (const Box *o = highest(middle, over); o != nullptr && around.centredTitles) {
            ++s.middles;
            s.middlesShare += shareOf(*o, middle);
        }
        s.hidden += inView(f, over) * 20 < static_cast<std::int64_t>(f.width) * f.height ? 1 : 0;
        s.offArea += zorva::contains(around.area, f) ? 0 : 1;
        s.cut += std::max(0, w.frame.height - f.height);
        if (w.kind != zorva::WindowKind::Input && zorva::overlaps(f, around.mainBars)) {
            ++s.overBars;
            s.overBarsShare += shareOf(f, around.mainBars);
        }
        // A window cut shorter shows none of the boxes below its bottom edge.
        const auto covered = [&](const std::vector<Box> &boxes) {
            return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [&](const Box &b) {
                return b.top < f.height
                    && highest({f.left + b.left, f.top + b.top, b.width, b.height}, over)
                    != nullptr;
            }));
        };
        s.fields += covered(w.fields) + covered(w.labels);
        s.keys += covered(w.keys);
        s.controls += covered(w.controls);
        for (const auto &[kind, lower] : standing) {
            coverWindow(f, kind, lower);
        }
        for (std::size_t j = 0; j < k; ++j) {
            coverWindow(f, windows[order[j]].kind, frames[order[j]]);
        }
        if (zorva::overlaps(f, around.parts.title)) {
            ++s.title;
            s.titleShare += shareOf(f, around.parts.title);
        }
    }
    return s;
}

Shown shownOf(const zorva::Surroundings &around, const std::vector<zorva::FloatingWindow> &windows,
              const zorva::Arrangement &a)
{
    EXPECT_EQ(a.frames.size(), windows.size());
    std::vector<std::size_t> sorted = a.order;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        EXPECT_EQ(sorted[i], i) << "the order names each window once";
    }
    return shownOf(around, windows, a.frames, a.order);
}

// The windows one by one in the order of their kind and name, each where it
// covers least among the ones before it.
zorva::Arrangement oneByOne(zorva::Surroundings around,
                            const std::vector<zorva::FloatingWindow> &windows)
{
    zorva::Arrangement a {std::vector<Box>(windows.size()), {}};
    for (std::size_t i = 0; i < windows.size(); ++i) {
        a.order.push_back(i);
    }
    std::stable_sort(a.order.begin(), a.order.end(), [&windows](std::size_t x, std::size_t y) {
        return std::pair(windows[x].kind, windows[x].name)
            < std::pair(windows[y].kind, windows[y].name);
    });
    for (const std::size_t i : a.order) {
        zorva::FloatingWindow w = windows[i];
        if (w.kind != zorva::WindowKind::Input) {
            w.frame = zorva::inFreeSpace(w.frame, around);
        }
        a.frames[i] = w.frame;
        zorva::addWindow(around, w);
    }
    return a;
}

} // namespace

TEST(WindowArrangement, KeepsTheMainBarsAndEveryTitleBarsStartClearAndCoversFewestFields)
{
    // The screens a lecturer meets, in logical pixels: a laptop, a projector,
    // an old projector, and a laptop at 125 % and 175 %.
    const Screen screens[] = {
        {"1366x768", {0, 0, 1366, 768}},         {"1024x768", {0, 0, 1024, 768}},
        {"800x600", {0, 0, 800, 600}},           {"1366x768 at 125 %", {0, 0, 1093, 614}},
        {"1366x768 at 175 %", {0, 0, 781, 439}},
    };
    const Inset d = kDecorations[0].frame;
    for (const Screen &s : screens) {
        SCOPED_TRACE(s.name);
        const Desk desk = deskOn(s.area, d);
        const zorva::Arrangement a = zorva::arrangeWindows(desk.around, desk.windows);
        EXPECT_EQ(a.frames[0], desk.windows[0].frame) << "the input window stays beside the main";
        const Shown got = shownOf(desk.around, desk.windows, a);
        EXPECT_EQ(got.overBars, 0);
        EXPECT_EQ(got.grabs, 0);
        EXPECT_EQ(got.hidden, 0);
        EXPECT_EQ(got.stacked, 0);
        EXPECT_EQ(got.offArea, 0);
        // Arranged together they cover no more fields and labels than each
        // placed for itself in turn; as many, no more Close buttons.
        const Shown alone = shownOf(desk.around, desk.windows, oneByOne(desk.around, desk.windows));
        EXPECT_LE(std::tuple(got.grabs, got.fields, got.keys),
                  std::tuple(alone.grabs, alone.fields, alone.keys));
        if (s.area.width >= 1024 && s.area.height >= 768) {
            // Room for all: no field, label, button or other control covered.
            EXPECT_EQ(std::tuple(got.fields, got.keys, got.controls), std::tuple(0, 0, 0));
        }
    }
}

TEST(WindowArrangement, OnNarrowScreensEveryTitleStartAndEveryWindowShows)
{
    // 800 × 600 at 150 % (533 × 400 desktop pixels) with the acid window and
    // 1366 × 768 at 200 % (683 × 384) with the redox titration window, each
    // with the four option windows. Frames as a window manager draws them
    // there: 1 pixel borders and a 20 pixel title bar; a form taller than the
    // room below the main window's bars (33 and 45 pixels high) takes that
    // room and scrolls, a 13 pixel scroll bar beside it.
    struct Case
    {
        const char *name;
        Box area;
        int bars;
        int inputWidth, inputHeight; // the input window's content
    };
    const Case cases[] = {
        {"800x600 at 150 %, pH titration", {0, 0, 533, 400}, 33, 370, 510},
        {"1366x768 at 200 %, redox titration", {0, 0, 683, 384}, 45, 460, 505},
    };
    const Inset d {1, 20, 1, 1};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int room = c.area.height - c.bars;
        const auto framed = [&](int width, int height) {
            const Box f = frameOf(d, width, height);
            return f.height <= room ? f : Box {0, 0, f.width + 13, room};
        };
        zorva::Surroundings around;
        around.area = c.area;
        around.mainBars = {0, 0, c.area.width, c.bars};
        around.canvas = {1, c.bars, c.area.width - 2, room - 1};
        around.parts = partsOf(around.canvas);
        around.titleBar = d.top;
        std::vector<zorva::FloatingWindow> windows;
        const Box own = framed(c.inputWidth, c.inputHeight);
        zorva::FloatingWindow input {zorva::WindowKind::Input,
                                     "WindowInput",
                                     {c.area.right() - own.width, c.bars, own.width, own.height},
                                     {},
                                     {},
                                     {},
                                     {}};
        for (int row = 0; row < 8; ++row) {
            input.fields.push_back({71, 58 + 35 * row, 80, 22});
            input.labels.push_back({16, 58 + 35 * row, 52, 20});
        }
        windows.push_back(input);
        for (const OptionForm &o : kOptionForms) {
            const Box f = framed(o.width, o.height);
            // Where they open: at the area's bottom right corner.
            windows.push_back(
                {zorva::WindowKind::Option,
                 o.name,
                 {c.area.right() - f.width, c.area.bottom() - f.height, f.width, f.height},
                 o.fields,
                 o.labels,
                 o.keys,
                 o.controls});
        }
        const zorva::Arrangement a = zorva::arrangeWindows(around, windows);
        const Shown got = shownOf(around, windows, a);
        EXPECT_EQ(got.overBars, 0);
        EXPECT_EQ(got.grabs, 0);
        EXPECT_EQ(got.hidden, 0);
        EXPECT_EQ(got.stacked, 0);
        EXPECT_EQ(got.offArea, 0);
        for (std::size_t i = 0; i < windows.size(); ++i) {
            SCOPED_TRACE(windows[i].name + " at " + where(a.frames[i]));
        }
    }
}

namespace {

// The promises of an arrangement in the order they count, through the plot
// title (each covered box or window one and the share of it hidden).
using Promises = std::array<double, 13>;
Promises promisesOf(const Shown &s)
{
    return {s.overBars + s.overBarsShare,    s.grabs + s.grabsShare,
            static_cast<double>(s.hidden),   static_cast<double>(s.stacked),
            s.middles + s.middlesShare,      static_cast<double>(s.cut),
            static_cast<double>(s.fields),   static_cast<double>(s.keys),
            static_cast<double>(s.controls), s.inputs + s.inputsShare,
            s.others + s.othersShare,        s.passing + s.passingShare,
            s.title + s.titleShare};
}

// Whether promises a are kept better than b: the first promise where they
// differ (by more than rounding) decides.
bool keptBetter(const Promises &a, const Promises &b)
{
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (std::abs(a[k] - b[k]) > 1e-9) {
            return a[k] < b[k];
        }
    }
    return false;
}

std::string promisesText(const Promises &p)
{
    std::string text;
    for (const double x : p) {
        if (!text.empty()) {
            text += ' ';
        }
        text += std::to_string(x);
    }
    return text;
}

// The least promisesOf over every arrangement of the windows with each
// window placed freely at one of 10 × 10 places spread over the area (the
// input window where it stands), and a window that may be cut also at 10 × 5
// places lower, cut to the area's bottom edge, stacked in every order.
auto bruteForce(const zorva::Surroundings &around,
                const std::vector<zorva::FloatingWindow> &windows)
{
    const std::size_t n = windows.size();
    std::vector<std::vector<Box>> places(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Box &f = windows[i].frame;
        if (windows[i].kind == zorva::WindowKind::Input) {
            places[i] = {f};
            continue;
        }
        for (int a = 0; a < 10; ++a) {
            for (int b = 0; b < 10; ++b) {
                places[i].push_back(zorva::movedInside(
                    {around.area.left + a * (around.area.width - f.width) / 9,
                     around.area.top + b * (around.area.height - f.height) / 9, f.width, f.height},
                    around.area));
            }
        }
        const int least = windows[i].leastHeight;
        for (int a = 0; a < 10 && least > 0 && least < f.height; ++a) {
            for (int b = 1; b <= 5; ++b) {
                const int top = around.area.bottom() - f.height + b * (f.height - least) / 5;
                const int cutWidth = std::max(f.width, windows[i].cutWidth);
                places[i].push_back(
                    zorva::movedInside({around.area.left + a * (around.area.width - cutWidth) / 9,
                                        top, cutWidth, around.area.bottom() - top},
                                       around.area));
            }
        }
    }
    Promises least = promisesOf({});
    least[0] = 1 << 20;
    std::vector<std::size_t> pick(n, 0);
    std::vector<Box> frames(n);
    for (;;) {
        for (std::size_t i = 0; i < n; ++i) {
            frames[i] = places[i][pick[i]];
        }
        std::vector<std::size_t> order(n);
        for (std::size_t i = 0; i < n; ++i) {
            order[i] = i;
        }
        do {
            const Promises p = promisesOf(shownOf(around, windows, frames, order));
            least = keptBetter(p, least) ? p : least;
        } while (std::next_permutation(order.begin(), order.end()));
        std::size_t k = 0;
        while (k < n && ++pick[k] == places[k].size()) {
            pick[k++] = 0;
        }
        if (k == n) {
            return least;
        }
    }
}

} // namespace

// Random screens (400 × 300 to 2560 × 1440 desktop pixels, a dock on any
// side or none), decorations, input windows and sets of option windows of
// the program's sizes, placed where the program puts them before they are
// arranged: every promise holds, and for the smaller sets no arrangement on
// a coarse grid keeps the promises better, from the main window's bars
// through the plot title.
TEST(WindowArrangement, KeepsItsPromisesOnRandomScreens)
{
#if defined(ZORVA_SANITIZED)
    constexpr int kScreens = 150;
#else
    constexpr int kScreens = 1000;
#endif
    std::mt19937 random(76);
    int compared = 0;
    for (int k = 0; k < kScreens; ++k) {
        const desks::RandomDesk desk = desks::randomDesk(random);
        const Box &area = desk.area;
        const Inset &d = desk.decoration;
        const Inset &inset = desk.canvasInset;
        const zorva::MainAndInput &p = desk.main;
        const zorva::Surroundings &around = desk.around;
        const std::vector<zorva::FloatingWindow> &windows = desk.windows;
        const zorva::Arrangement a = zorva::arrangeWindows(around, windows);
        const Shown got = shownOf(around, windows, a);
        for (std::size_t i = 0; i < windows.size(); ++i) {
            EXPECT_LE(a.frames[i].height, windows[i].frame.height);
            EXPECT_GE(a.frames[i].height,
                      windows[i].leastHeight > 0 ? windows[i].leastHeight
                                                 : windows[i].frame.height);
            EXPECT_EQ(a.frames[i].width,
                      a.frames[i].height < windows[i].frame.height
                          ? std::max(windows[i].frame.width, windows[i].cutWidth)
                          : windows[i].frame.width);
            if (windows[i].frame.width <= area.width) {
                EXPECT_TRUE(zorva::contains(area, a.frames[i])) << where(a.frames[i]);
            }
        }
        int widest = 0;
        for (const zorva::FloatingWindow &w : windows) {
            widest = std::max(widest, w.frame.width);
        }
        SCOPED_TRACE("screen " + std::to_string(k) + ": area " + where(area) + ", "
                     + std::to_string(windows.size()) + " windows");
        EXPECT_EQ(a.frames[0], p.input);
        EXPECT_EQ(got.offArea, 0);
        EXPECT_EQ(got.overBars, 0);
        // Where each window can stand a title bar's start or height away
        // from the others, none lies exactly over another, none hidden whole.
        bool apart = true;
        for (const zorva::FloatingWindow &w : windows) {
            const int more = static_cast<int>(windows.size()) - 1;
            apart = apart
                && (w.frame.width + more * zorva::kTitleGrab <= area.width
                    || w.frame.height + more * d.top <= area.height - inset.top);
        }
        if (apart) {
            EXPECT_EQ(got.stacked, 0);
            EXPECT_EQ(got.hidden, 0);
        }
        // Wide enough for every title's start beside the others and the
        // widest window right of them: none covered.
        if (area.width >= static_cast<int>(windows.size()) * zorva::kTitleGrab + widest) {
            EXPECT_EQ(got.grabs, 0);
        }
        if (windows.size() <= 3 && k % 10 == 0) {
            ++compared;
            const Promises best = bruteForce(around, windows);
            EXPECT_FALSE(keptBetter(best, promisesOf(got)))
                << "arranged: " << promisesText(promisesOf(got))
                << "\non the grid: " << promisesText(best);
        }
    }
    EXPECT_GT(compared, 5);
}

TEST(WindowArrangement, TheMainWindowsBarsStayClearBeforeATitleBarsStart)
{
    // Below the bars (40 pixels) the area holds a 35 pixel high window only
    // over the title bar's start of the window standing at its foot (from 70
    // down); above that start it covers the bars.
    zorva::Surroundings around;
    around.area = {0, 0, 400, 100};
    around.mainBars = {0, 0, 400, 40};
    around.titleBar = 20;
    zorva::addWindow(around, {zorva::WindowKind::Option, "A", {0, 70, 400, 30}, {}, {}, {}, {}});
    const Box placed
        = zorva::arrangeWindows(around,
                                {{zorva::WindowKind::Option, "B", {0, 0, 380, 35}, {}, {}, {}, {}}})
              .frames[0];
    EXPECT_FALSE(zorva::overlaps(placed, around.mainBars)) << where(placed);
    EXPECT_TRUE(zorva::contains(around.area, placed)) << where(placed);
}

TEST(WindowArrangement, AFieldHiddenUnderAWindowAboveCostsNothingToCoverAgain)
{
    // A's two fields fill its width; B stands above A over the right one. A
    // window 100 wide opening above both covers one field or the other: the
    // hidden one, where it hides nothing more (it covers B then too, which
    // counts after the fields).
    zorva::Surroundings around;
    around.area = {0, 0, 300, 100};
    const Box left {0, 10, 150, 80};
    const Box right {150, 10, 150, 80};
    zorva::addWindows(
        around,
        {{zorva::WindowKind::Option, "A", {0, 0, 300, 100}, {left, right}, {}, {}, {}},
         {zorva::WindowKind::Option, "B", {150, 0, 150, 100}, {}, {}, {}, {}}});
    EXPECT_EQ(around.fields, std::vector<Box> {left});
    EXPECT_EQ(around.stack.size(), 2U);
    const Box placed = zorva::inFreeSpace({0, 0, 100, 100}, around);
    EXPECT_FALSE(zorva::overlaps(placed, left)) << where(placed);
}

TEST(WindowArrangement, ACentredTitleKeepsItsMiddleInView)
{
    // A window 160 × 290 beside a standing one 500 wide (its title's start
    // at 100..164, its middle at 318..382, a button at 500..560): right of
    // the start it covers the middle, or the button right of the middle.
    for (const bool centred : {false, true}) {
        SCOPED_TRACE(centred ? "centred titles" : "titles at the left");
        zorva::Surroundings around;
        around.area = {0, 0, 600, 300};
        around.titleBar = 20;
        around.centredTitles = centred;
        const Box standing {100, 0, 500, 300};
        zorva::addWindow(
            around, {zorva::WindowKind::Option, "A", standing, {}, {}, {}, {{400, 100, 60, 20}}});
        const Box placed = zorva::inFreeSpace({164, 0, 160, 290}, around);
        EXPECT_FALSE(zorva::overlaps(placed, zorva::titleGrabOf(standing, 20))) << where(placed);
        EXPECT_EQ(zorva::overlaps(placed, zorva::titleMiddleOf(standing, 20)), !centred)
            << where(placed);
    }
    EXPECT_EQ(zorva::titleMiddleOf({100, 0, 500, 300}, 20), (Box {318, 0, 64, 20}));
    EXPECT_EQ(zorva::titleMiddleOf({100, 0, 50, 300}, 20), (Box {100, 0, 50, 20}));
}

TEST(WindowArrangement, DoesNotDependOnTheOrderTheWindowsOpenedIn)
{
    const Inset d = kDecorations[0].frame;
    for (const Box &area : {Box {0, 0, 1024, 768}, Box {0, 0, 800, 600}}) {
        SCOPED_TRACE(where(area));
        const Desk desk = deskOn(area, d);
        const std::vector<Box> placed = zorva::arrangeWindows(desk.around, desk.windows).frames;
        std::vector<zorva::FloatingWindow> reversed(desk.windows.rbegin(), desk.windows.rend());
        // Where they stood before does not count either.
        for (zorva::FloatingWindow &w : reversed) {
            if (w.kind == zorva::WindowKind::Option) {
                w.frame.left = area.left + 7;
                w.frame.top = area.top + 300;
            }
        }
        std::vector<Box> again = zorva::arrangeWindows(desk.around, reversed).frames;
        std::reverse(again.begin(), again.end());
        // Only the preferred place differs; with the same preferred places
        // the frames are the same.
        std::vector<zorva::FloatingWindow> shuffled = desk.windows;
        std::rotate(shuffled.begin(), shuffled.begin() + 2, shuffled.end());
        std::vector<Box> rotated = zorva::arrangeWindows(desk.around, shuffled).frames;
        std::rotate(rotated.begin(), rotated.end() - 2, rotated.end());
        EXPECT_EQ(rotated, placed);
        EXPECT_EQ(again.front(), placed.front());
    }
}

TEST(WindowArrangement, ATitleBarsStartGoesUnderAWindowAfterAFieldAFieldAfterAKeyAKeyAfterAControl)
{
    // A 600 × 400 area; a window at its right (its title bar's start at
    // 280..344 × 0..20) leaves 280 pixels for a window 300 wide: it covers
    // 20 pixels of that window's left side, at the height it chooses. A
    // label counts as the field it names; Close and Apply before the rest.
    struct Case
    {
        const char *what;
        int openingHeight;
        // Of the standing window, frame pixels.
        std::vector<Box> fields, labels, keys, controls;
        // What the opening window covers: title bars' starts, fields and
        // labels, Close and Apply, other controls.
        int grabs, coveredFields, coveredKeys, coveredControls;
    };
    const Case cases[] = {
        // At the top it covers the title bar's start, below it the field.
        {"a title bar's start or a field", 380, {{0, 385, 20, 14}}, {}, {}, {}, 0, 1, 0, 0},
        // Below the title bar it covers the field or the button.
        {"a field or a button", 200, {{0, 100, 20, 22}}, {}, {}, {{0, 300, 20, 20}}, 0, 0, 0, 1},
        {"a label or Close", 200, {}, {{0, 100, 20, 20}}, {{0, 300, 20, 20}}, {}, 0, 0, 1, 0},
        {"Close or a button", 200, {}, {}, {{0, 100, 20, 20}}, {{0, 300, 20, 20}}, 0, 0, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        zorva::Surroundings around;
        around.area = {0, 0, 600, 400};
        around.titleBar = 20;
        // Right of its left 20 pixels the standing window is all fields.
        std::vector<Box> fields = c.fields;
        fields.insert(fields.end(), {{20, 25, 150, 370}, {170, 25, 150, 370}});
        zorva::addWindow(around,
                         {zorva::WindowKind::Option,
                          "A",
                          {280, 0, 320, 400},
                          fields,
                          c.labels,
                          c.keys,
                          c.controls});
        const Box placed
            = zorva::arrangeWindows(
                  around,
                  {{zorva::WindowKind::Option, "B", {0, 0, 300, c.openingHeight}, {}, {}, {}, {}}})
                  .frames[0];
        EXPECT_EQ(covering(placed, around.grabs), c.grabs) << where(placed);
        EXPECT_EQ(covering(placed, around.fields) + covering(placed, around.labels),
                  c.coveredFields)
            << where(placed);
        EXPECT_EQ(covering(placed, around.keys), c.coveredKeys) << where(placed);
        EXPECT_EQ(covering(placed, around.controls), c.coveredControls) << where(placed);
    }
}

TEST(WindowArrangement, ThePassingWindowStandsBelowTheMainWindowsBars)
{
    zorva::Surroundings around;
    around.area = {0, 0, 1366, 768};
    around.mainBars = {0, 0, 994, 42};
    around.titleBar = 20;
    const Box intro {517, 0, 477, 531};
    const Box placed
        = zorva::arrangeWindows(
              around, {{zorva::WindowKind::Passing, "WindowIntro", intro, {}, {}, {}, {}}})
              .frames[0];
    EXPECT_EQ(placed, (Box {517, 42, 477, 531}));
}

// Short screens where the option windows are as tall as the room below the
// main window's bars, opened one by one, each placed among the ones open
// (a window that opens goes on top and moves no other), as measured under a
// window manager: 800 × 600 at 150 % with the acid window, 1366 × 768 at
// 200 % with the redox titration's. A window whose form may scroll is cut to
// the area where it must stand lower: the windows cascade, every title's
// start and every window stays in view, and a window is cut only when it
// must, never below its least height.
TEST(WindowArrangement, OnShortScreensWindowsOpenedOneByOneCascadeCutToTheArea)
{
    struct Case
    {
        const char *name;
        Box area;
        int titleBar;
        int bars; // the main window's title and menu bars' bottom
        Box input;
        Box title, preferences, davies, saturation; // frame sizes
    };
    const Case cases[] = {
        {"800x600 at 150 %",
         {0, 0, 532, 399},
         13,
         33,
         {146, 33, 386, 366},
         {0, 0, 502, 114},
         {0, 0, 291, 366},
         {0, 0, 266, 366},
         {0, 0, 386, 366}},
        {"1366x768 at 200 %",
         {0, 0, 683, 384},
         10,
         29,
         {208, 29, 475, 355},
         {0, 0, 501, 112},
         {0, 0, 290, 355},
         {0, 0, 265, 355},
         {0, 0, 385, 355}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        zorva::Surroundings around;
        around.area = c.area;
        around.mainBars = {0, 0, c.area.width, c.bars};
        around.canvas = {1, c.bars, c.area.width - 2, c.area.height - c.bars - 1};
        around.parts = partsOf(around.canvas);
        around.titleBar = c.titleBar;
        // The strip of buttons (40 pixels) and the shortest view of a form
        // (100) below the title bar.
        const int least = c.titleBar + 100 + 40 + 1;
        std::vector<zorva::FloatingWindow> windows {
            {zorva::WindowKind::Input, "WindowKa", c.input, {}, {}, {}, {}}};
        for (int row = 0; row < 8; ++row) {
            windows[0].fields.push_back({71, c.titleBar + 40 + 35 * row, 80, 22});
        }
        zorva::addWindow(around, windows[0]);
        const std::pair<const char *, Box> options[] = {{"WindowTitle", c.title},
                                                        {"WindowPreferences", c.preferences},
                                                        {"WindowDavies", c.davies},
                                                        {"WindowBaseSaturation", c.saturation}};
        std::vector<Box> frames {c.input};
        for (const auto &[name, size] : options) {
            // Where an option window opens: at the area's bottom right corner.
            zorva::FloatingWindow w {zorva::WindowKind::Option,
                                     name,
                                     {c.area.right() - size.width, c.area.bottom() - size.height,
                                      size.width, size.height},
                                     {},
                                     {},
                                     {{size.width - 70, size.height - 30, 60, 20}},
                                     {}};
            // The title window's form fits: it is never cut. Cut, a form
            // takes a scroll bar (14 pixels) beside it.
            w.leastHeight = size.height > 200 ? least : 0;
            w.cutWidth = size.width + 14;
            w.frame = zorva::arrangeWindows(around, {w}).frames.at(0);
            SCOPED_TRACE(std::string(name) + " at " + where(w.frame));
            EXPECT_EQ(w.frame.width, w.frame.height < size.height ? w.cutWidth : size.width);
            EXPECT_GE(w.frame.height, w.leastHeight > 0 ? least : size.height);
            EXPECT_LE(w.frame.height, size.height);
            EXPECT_TRUE(zorva::contains(c.area, w.frame));
            zorva::addWindow(around, w);
            windows.push_back(w);
            frames.push_back(w.frame);
        }
        std::vector<std::size_t> order(windows.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        const Shown got = shownOf(around, windows, frames, order);
        EXPECT_EQ(got.overBars, 0);
        EXPECT_EQ(got.grabs, 0);
        EXPECT_EQ(got.hidden, 0);
        EXPECT_EQ(got.stacked, 0);
        EXPECT_EQ(got.offArea, 0);
        // Cut only where the room is short: the first tall window opened
        // stands whole below the bars.
        EXPECT_EQ(frames[2].height, c.preferences.height);
    }
}
