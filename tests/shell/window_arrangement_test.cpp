// The search of the arrangement of floating windows, on plain frame
// rectangles: its shortcuts change no result, each tier of a place's cost
// outweighs the next, and the frames it gives on a few desks are written
// out, so that any change of the search shows as a change of numbers.

#include "shell/core/window_arrangement.h"
#include "support/arrangement_desks.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define ZORVA_SANITIZED 1
#endif

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using zorva::Box;

namespace {

std::string where(const Box &b)
{
    return std::to_string(b.left) + "," + std::to_string(b.top) + " " + std::to_string(b.width)
        + "x" + std::to_string(b.height);
}

std::string where(const std::vector<Box> &frames)
{
    std::string text;
    for (const Box &b : frames) {
        text += (text.empty() ? "" : "; ") + where(b);
    }
    return text;
}

} // namespace

// A place's cost stops being counted once the tiers counted so far lose to
// the best place found; that shortcut may change nothing. On random desks a
// window opening among others standing anywhere (a window that may be cut
// among them too), and the windows arranged together, take the same frames
// and the same order as where every tier of every place is counted.
TEST(WindowArrangementSearch, StoppingALosingPlacesCountChangesNoFrame)
{
    std::mt19937 random(83);
    const auto uniform = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    const auto same
        = [](const zorva::Surroundings &around, const std::vector<zorva::FloatingWindow> &windows) {
              const zorva::Arrangement quick = zorva::arrangeWindows(around, windows);
              const zorva::Arrangement whole
                  = zorva::arrangeWindows(around, windows, zorva::EarlyExits::Skipped);
              EXPECT_EQ(where(quick.frames), where(whole.frames));
              EXPECT_EQ(quick.order, whole.order);
          };
    // Crowded desks: 400 × 300 to 1000 × 700 pixels, one to five windows
    // standing anywhere on the area, and one opening that may be cut.
    const desks::OptionForm *forms[]
        = {&desks::kOptionForms[0], &desks::kOptionForms[1], &desks::kOptionForms[2],
           &desks::kOptionForms[3], &desks::kColorForm};
    for (int k = 0; k < 1000; ++k) {
        const Box area {0, uniform(0, 40), uniform(400, 1000), uniform(300, 700)};
        const zorva::Inset d {1, uniform(10, 24), 1, 1};
        zorva::Surroundings around;
        around.area = area;
        around.titleBar = d.top;
        around.centredTitles = uniform(0, 1) == 1;
        around.mainBars = {area.left, area.top, area.width, uniform(20, 45)};
        around.canvas = {area.left + 1, around.mainBars.bottom(), area.width - 2,
                         area.height - around.mainBars.height - 1};
        around.parts = desks::partsOf(around.canvas);
        const auto windowOf = [&](const desks::OptionForm &o) {
            Box f = desks::frameOf(d, o.width, o.height);
            f.height = std::min(f.height, area.height - around.mainBars.height);
            f.left = uniform(area.left, area.right() - 1);
            f.top = uniform(area.top, area.bottom() - 1);
            zorva::FloatingWindow w = desks::optionWindowOf(o, d, zorva::movedInside(f, area));
            w.leastHeight = std::min(f.height, d.top + d.bottom + 140);
            w.cutWidth = f.width + 14;
            return w;
        };
        const int standing = uniform(1, 5);
        for (int n = 0; n < standing; ++n) {
            zorva::addWindow(around, windowOf(*forms[uniform(0, 4)]));
        }
        const zorva::FloatingWindow opening = windowOf(*forms[uniform(0, 4)]);
        SCOPED_TRACE("opening on desk " + std::to_string(k) + ": area " + where(area) + ", "
                     + std::to_string(standing) + " windows standing, " + opening.name + " at "
                     + where(opening.frame));
        same(around, {opening});
    }
#if defined(ZORVA_SANITIZED)
    constexpr int kArranged = 20;
#else
    constexpr int kArranged = 1000;
#endif
    for (int k = 0; k < kArranged; ++k) {
        const desks::RandomDesk desk = desks::randomDesk(random);
        SCOPED_TRACE("arranged desk " + std::to_string(k) + ": area " + where(desk.area) + ", "
                     + std::to_string(desk.windows.size()) + " windows");
        same(desk.around, desk.windows);
    }
}

namespace {

// A desk of the golden table: the main window over the whole area (its
// title and menu bars `bars` high), the input window at the area's right
// below the bars, and the four option windows where they open, at the
// area's bottom right corner. A frame taller than the room below the bars
// takes that room (its form scrolls beside a 13 pixel scroll bar) and may be
// cut to its strip of buttons and the shortest view of its form.
struct GoldenDesk
{
    const char *name;
    Box area;
    int titleBar;
    int bars;
    bool centredTitles;
    int inputWidth, inputHeight; // the input window's content
    // What arrangeWindows gives: the frames in the order of the windows
    // (the input window, then the option forms' order), and the order they
    // are stacked in, bottom first.
    std::vector<Box> frames;
    std::vector<std::size_t> order;
};

struct Arranged
{
    zorva::Surroundings around;
    std::vector<zorva::FloatingWindow> windows;
};

Arranged deskOf(const GoldenDesk &g)
{
    const zorva::Inset d {1, g.titleBar, 1, 1};
    const int room = g.area.height - g.bars;
    const auto framed = [&](int width, int height) {
        const Box f = desks::frameOf(d, width, height);
        return f.height <= room ? f : Box {0, 0, f.width + 13, room};
    };
    Arranged a;
    a.around.area = g.area;
    a.around.mainBars = {g.area.left, g.area.top, g.area.width, g.bars};
    a.around.canvas = {g.area.left + 1, g.area.top + g.bars, g.area.width - 2, room - 1};
    a.around.parts = desks::partsOf(a.around.canvas);
    a.around.titleBar = g.titleBar;
    a.around.centredTitles = g.centredTitles;
    const Box own = framed(g.inputWidth, g.inputHeight);
    zorva::FloatingWindow input {
        zorva::WindowKind::Input,
        "WindowKa",
        {g.area.right() - own.width, g.area.top + g.bars, own.width, own.height},
        {},
        {},
        {},
        {}};
    for (int row = 0; row < 8 && 58 + 35 * row + 22 <= own.height; ++row) {
        input.fields.push_back({71, 58 + 35 * row, 80, 22});
        input.labels.push_back({16, 58 + 35 * row, 52, 20});
    }
    a.windows.push_back(input);
    for (const desks::OptionForm &o : desks::kOptionForms) {
        Box f = framed(o.width, o.height);
        f.left = g.area.right() - f.width;
        f.top = g.area.bottom() - f.height;
        zorva::FloatingWindow w = desks::optionWindowOf(o, d, f);
        if (f.height > g.titleBar + 200) {
            w.leastHeight = g.titleBar + 1 + 100 + 40;
            w.cutWidth = f.width + 14;
        }
        a.windows.push_back(w);
    }
    return a;
}

std::string tableRow(const zorva::Arrangement &a)
{
    std::string text = "{";
    for (const Box &b : a.frames) {
        text += '{';
        text += std::to_string(b.left) + ", " + std::to_string(b.top) + ", "
            + std::to_string(b.width) + ", " + std::to_string(b.height) + "}, ";
    }
    text += "}, {";
    for (const std::size_t i : a.order) {
        text += std::to_string(i) + ", ";
    }
    return text + "}";
}

} // namespace

// The exact frames and stacking order the arrangement gives on four desks a
// lecturer meets with the option windows of the pH titration: a projector
// where all fit; 800 × 600 at 150 %, where they stand each right of another's
// title's start; 1024 × 768 at 150 %, where a cascade is the best start;
// 1366 × 768 at 200 % with centred titles, where windows are cut to keep the
// title bars' middles in view. A change of the search shows here
// as a change of numbers: look at the new frames, and write them in only
// where they are no worse for a user.
TEST(WindowArrangementSearch, GivesTheseFramesOnTheseDesks)
{
    const GoldenDesk goldens[] = {
        {"1024x768",
         {0, 0, 1024, 768},
         20,
         42,
         false,
         370,
         510,
         {{652, 42, 372, 531},
          {0, 327, 372, 441},
          {372, 357, 252, 411},
          {569, 237, 277, 411},
          {0, 156, 502, 171}},
         {1, 2, 3, 4, 0}},
        {"800x600 at 150 %",
         {0, 0, 532, 399},
         13,
         33,
         false,
         370,
         510,
         {{147, 33, 385, 366},
          {0, 33, 385, 366},
          {267, 33, 265, 366},
          {64, 33, 290, 366},
          {0, 207, 502, 164}},
         {1, 3, 4, 0, 2}},
        {"1024x768 at 150 %",
         {0, 0, 682, 512},
         13,
         29,
         false,
         370,
         510,
         {{297, 29, 385, 483},
          {171, 29, 372, 434},
          {0, 108, 252, 404},
          {0, 29, 277, 404},
          {173, 348, 502, 164}},
         {3, 1, 2, 0, 4}},
        {"1366x768 at 200 %, centred titles",
         {0, 0, 683, 384},
         10,
         22,
         true,
         460,
         505,
         {{208, 22, 475, 362},
          {24, 32, 399, 352},
          {392, 32, 279, 352},
          {0, 22, 290, 362},
          {0, 223, 502, 161}},
         {3, 0, 1, 4, 2}},
    };
    for (const GoldenDesk &g : goldens) {
        SCOPED_TRACE(g.name);
        const Arranged desk = deskOf(g);
        const zorva::Arrangement got = zorva::arrangeWindows(desk.around, desk.windows);
        EXPECT_EQ(where(got.frames), where(g.frames)) << "as a row: " << tableRow(got);
        EXPECT_EQ(got.order, g.order) << "as a row: " << tableRow(got);
    }
}

namespace {

// A desk that weighs two tiers of cost against each other: an area 20 pixels
// wider than the window and as high, so that the window stands at its left
// edge or at its right edge (a cut window lower too). Each of those places
// covers the strip 20 pixels wide at its own side of the area and leaves
// the other strip clear; what is put in a strip costs only in one tier.
constexpr int kWidth = 200; // the window's frame, pixels
constexpr int kHeight = 100; // the window's frame and the area
constexpr int kGap = 20; // how much wider the area is: a strip's width
constexpr int kTitleBar = 10;

struct TierDesk
{
    zorva::Surroundings around;
    zorva::FloatingWindow window;
};

// A window whose frame shows on the area only in `strip`: it reaches a window
// width off the area's side, so that no place hides it whole and none stands
// on its corner.
Box reachingOff(const Box &strip)
{
    return {strip.left == 0 ? -kWidth : strip.left, 0, kWidth + kGap, kHeight};
}

// A window standing at `frame` among the windows of `kind` (the desk's list
// of their frames), in the stack too.
void stands(TierDesk &desk, std::vector<Box> &kind, const Box &frame)
{
    kind.push_back(frame);
    desk.around.stack.push_back(frame);
}

// What makes a place cost in one tier: `put` adds to the desk, in `strip`
// (at one side of the area), what the window at `at` (its place on that
// side) covers, and the window at the other side does not.
struct TierCase
{
    const char *tier;
    void (*put)(TierDesk &desk, const Box &strip, const Box &at);
};

} // namespace

// Each tier of a place's cost outweighs the next one: a window that can stand
// where it costs only in one tier or only in the next takes the place that
// costs in the next, whichever side of the area that place lies on. One row
// per tier, in the order they count: a pair of neighbouring rows is a desk.
// (A window is cut only in an arrangement, where it may be: that row is not
// weighed for a window opening.)
TEST(WindowArrangementSearch, EachTierOutweighsTheNext)
{
    static const TierCase tiers[] = {
        {"the main window's bars",
         [](TierDesk &d, const Box &s, const Box &) { d.around.mainBars = s; }},
        {"a title bar's start",
         [](TierDesk &d, const Box &s, const Box &) { d.around.grabs.push_back(s); }},
        // A table wholly in the strip, a pixel below the area's top (no place
        // stands on its corner): a place there hides it whole.
        {"a window hidden whole",
         [](TierDesk &d, const Box &s, const Box &) {
             const Box frame {s.left, s.top + 1, s.width, s.height - 1};
             stands(d, d.around.inputs, frame);
         }},
        // A table with its corner at the place, reaching below the area:
        // no place hides it whole.
        {"a window's corner",
         [](TierDesk &d, const Box &, const Box &at) {
             stands(d, d.around.inputs, {at.left, at.top, at.width, 2 * kHeight});
         }},
        {"a title bar's middle",
         [](TierDesk &d, const Box &s, const Box &) {
             d.around.centredTitles = true;
             d.around.middles.push_back(s);
         }},
        // A field of an input window put back after its monitor went.
        {"an input window's field kept clear",
         [](TierDesk &d, const Box &s, const Box &) {
             d.around.keepInputControls = true;
             d.around.inputControls.push_back(s);
         }},
        // A title bar's start at the top of the strip: a window that may be
        // cut stands below it, a title bar shorter.
        {"its own height cut",
         [](TierDesk &d, const Box &s, const Box &) {
             d.around.grabs.push_back({s.left, s.top, s.width, kTitleBar});
             d.window.leastHeight = kHeight / 2;
         }},
        {"a text field",
         [](TierDesk &d, const Box &s, const Box &) { d.around.fields.push_back(s); }},
        {"a Close or Apply button",
         [](TierDesk &d, const Box &s, const Box &) { d.around.keys.push_back(s); }},
        {"another control",
         [](TierDesk &d, const Box &s, const Box &) { d.around.controls.push_back(s); }},
        {"an input window",
         [](TierDesk &d, const Box &s, const Box &) {
             stands(d, d.around.inputs, reachingOff(s));
         }},
        {"an option window",
         [](TierDesk &d, const Box &s, const Box &) {
             stands(d, d.around.others, reachingOff(s));
         }},
        {"a passing window's contents",
         [](TierDesk &d, const Box &s, const Box &) {
             stands(d, d.around.passing, reachingOff(s));
         }},
        {"the plot title",
         [](TierDesk &d, const Box &s, const Box &) { d.around.parts.title = s; }},
        // A passing window low on the screen: only its title bar is on the
        // area.
        {"a title bar",
         [](TierDesk &d, const Box &s, const Box &) {
             Box frame = reachingOff(s);
             frame.top = s.bottom() - kTitleBar;
             frame.height = 4 * kTitleBar;
             stands(d, d.around.passing, frame);
         }},
        {"the main window's canvas",
         [](TierDesk &d, const Box &s, const Box &) { d.around.canvas = s; }},
    };
    const Box left {0, 0, kGap, kHeight};
    const Box right {kWidth, 0, kGap, kHeight};
    const Box atLeft {0, 0, kWidth, kHeight};
    const Box atRight {kGap, 0, kWidth, kHeight};
    for (std::size_t k = 0; k + 1 < std::size(tiers); ++k) {
        const TierCase &first = tiers[k];
        const TierCase &next = tiers[k + 1];
        for (const bool nextAtRight : {true, false}) {
            SCOPED_TRACE(std::string("covering ") + first.tier + " or " + next.tier + " (that at "
                         + (nextAtRight ? "the right)" : "the left)"));
            TierDesk d;
            d.around.area = {0, 0, kWidth + kGap, kHeight};
            d.around.titleBar = kTitleBar;
            // Preferred a pixel above the area, so that it is placed.
            d.window = {
                zorva::WindowKind::Option, "WindowTiers", {0, -1, kWidth, kHeight}, {}, {}, {}, {}};
            first.put(d, nextAtRight ? left : right, nextAtRight ? atLeft : atRight);
            next.put(d, nextAtRight ? right : left, nextAtRight ? atRight : atLeft);
            const int expected = nextAtRight ? atRight.left : atLeft.left;
            const zorva::Arrangement got = zorva::arrangeWindows(d.around, {d.window});
            EXPECT_EQ(got.frames.at(0).left, expected) << "arranged at " << where(got.frames[0]);
            if (d.window.leastHeight == 0) {
                const Box opened = zorva::inFreeSpace(d.window.frame, d.around);
                EXPECT_EQ(opened.left, expected) << "opened at " << where(opened);
            }
        }
    }
}

// After a change of the monitors a window moves only where the change
// displaced it: its monitor went, or its frame is no longer whole on the
// available area (a pixel past any edge will do); else it stays, on the
// edge of the area too. A window that stays gives way only to an input
// window it would stand over, not to one it merely touches.
TEST(MonitorsChangeRule, OnlyADisplacedWindowIsPlacedAnew)
{
    const Box area {0, 0, 1366, 740};
    struct Case
    {
        const char *what;
        bool monitorStays;
        Box frame;
        bool placedAnew;
    };
    const Case cases[] = {
        {"whole, inside", true, {100, 100, 300, 200}, false},
        {"whole, on every edge", true, {0, 0, 1366, 740}, false},
        {"monitor went, now whole here", false, {100, 100, 300, 200}, true},
        {"a pixel past the right edge", true, {1067, 100, 300, 200}, true},
        {"a pixel past the bottom edge", true, {100, 541, 300, 200}, true},
        {"a pixel above the top", true, {100, -1, 300, 200}, true},
        {"a pixel left of the left edge", true, {-1, 100, 300, 200}, true},
        {"wholly on another screen", true, {1500, 100, 300, 200}, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(zorva::placedAnewAfterMonitors({c.monitorStays, c.frame, area}), c.placedAnew)
            << c.what;
    }
}

// An input window put back beside the main window stands above the windows
// that stay: one of them gives way where it would lose to it the start of its
// title bar, a field, a label, a Close or Apply button, or all but a
// twentieth of its frame; where it loses only some of its page, it stays.
TEST(MonitorsChangeRule, AWindowGivesWayToAnInputWindowOnlyForWhatItNeeds)
{
    const int titleBar = 22;
    const std::vector<Box> inputs {{866, 0, 500, 600}};
    // A window 300 x 400 at `left`, 100: a field at the bottom left of its
    // page, a label above it, Close at its bottom right.
    const auto window = [](int left) {
        zorva::FloatingWindow w;
        w.frame = {left, 100, 300, 400};
        w.fields = {{10, 340, 80, 22}};
        w.labels = {{10, 320, 60, 14}};
        w.keys = {{220, 360, 70, 24}};
        return w;
    };
    struct Case
    {
        const char *what;
        zorva::FloatingWindow w;
        bool givesWay;
    };
    zorva::FloatingWindow titleOnly = window(866 - 300 + 40);
    titleOnly.fields.clear();
    titleOnly.labels.clear();
    titleOnly.keys.clear();
    titleOnly.frame.left = 866 - 50; // its title's start under the input window
    zorva::FloatingWindow pageOnly = window(866 - 200);
    pageOnly.fields.clear();
    pageOnly.labels.clear();
    pageOnly.keys.clear();
    zorva::FloatingWindow keyOnly = pageOnly;
    keyOnly.keys = {{220, 360, 70, 24}};
    zorva::FloatingWindow labelOnly = pageOnly;
    labelOnly.labels = {{250, 40, 40, 14}};
    zorva::FloatingWindow fieldOnly = pageOnly;
    fieldOnly.fields = {{250, 60, 40, 22}};
    zorva::FloatingWindow under = pageOnly;
    under.frame = {870, 10, 300, 300}; // wholly under it, its title's start too
    const Case cases[] = {
        {"clear of it", window(100), false},
        {"touching it", window(866 - 300), false},
        {"a part of its page under it", pageOnly, false},
        {"its title bar's start under it", titleOnly, true},
        {"its Close under it", keyOnly, true},
        {"a label under it", labelOnly, true},
        {"a field under it", fieldOnly, true},
        {"wholly under it", under, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(zorva::givesWayToInputs(c.w, inputs, titleBar), c.givesWay) << c.what;
    }
    EXPECT_FALSE(zorva::givesWayToInputs(fieldOnly, {}, titleBar)) << "no input placed anew";
}

// A laptop's 1366 x 768 at each desktop scale (its area in pixels of the
// scale): an input window put back beside the main window after its monitor
// went, arranged with the four option windows that gave way to it. None of
// them stands over its fields, the labels naming them, its Close or Apply,
// nor its title bar's start, nor at a fractional scale the pixel beside one:
// where they do not fit beside it they are cut and cascade (at 175 % Base
// Saturation and Davies covered seven of its fields and both buttons rather
// than be cut).
TEST(MonitorsChangeRule, WindowsArrangedWithAnInputWindowPutBackCoverNoneOfItsControls)
{
    for (const int percent : {100, 125, 150, 175, 200}) {
        SCOPED_TRACE(std::to_string(percent) + " %");
        const Box area {0, 0, 1366 * 100 / percent, 768 * 100 / percent};
        const zorva::Inset d {1, 22, 1, 1};
        const zorva::Inset inset {1, 22 + 24, 1, 1};
        const Box main = zorva::fitFrame(desks::frameOf(d, 1024, 768 + 24), area);
        // A form taller than the room below the main window's bars scrolls.
        const auto framed = [&](int width, int height) {
            const Box f = desks::frameOf(d, width, height);
            const int room = area.bottom() - main.top - inset.top;
            return f.height <= room ? f : Box {0, 0, f.width + 13, room};
        };
        const Box own = framed(370, 510);
        const zorva::MainAndInput p
            = zorva::besideMain(main, inset, own.width, own.height, area, area.right(), 3);
        zorva::Surroundings around;
        around.area = area;
        around.canvas = zorva::contentOf(p.main, inset);
        around.parts = desks::partsOf(around.canvas);
        around.mainBars = {p.main.left, p.main.top, p.main.width, inset.top};
        around.titleBar = d.top;
        around.keepInputControls = true;
        // At a fractional scale a frame's place is rounded to a device pixel:
        // a window keeps a pixel from the input window's pieces.
        around.margin = percent % 100 == 0 ? 0 : 1;
        zorva::FloatingWindow input {zorva::WindowKind::Input, "WindowKa", p.input, {}, {}, {}, {}};
        for (int row = 0; 58 + 35 * row + 22 <= own.height - d.top && row < 8; ++row) {
            input.fields.push_back({d.left + 71, d.top + 58 + 35 * row, 80, 22});
            input.labels.push_back({d.left + 16, d.top + 58 + 35 * row, 52, 20});
        }
        input.keys
            = {{d.left + 20, own.height - 40, 70, 24}, {d.left + 280, own.height - 40, 70, 24}};
        std::vector<zorva::FloatingWindow> windows {input};
        const int shortest = 100 + 40 + d.top + d.bottom;
        for (const desks::OptionForm &o : desks::kOptionForms) {
            const Box f = framed(o.width, o.height);
            // Where they stood before: over the input window's place.
            zorva::FloatingWindow w
                = desks::optionWindowOf(o, d, {p.input.left, p.input.top, f.width, f.height});
            w.leastHeight = std::min(f.height, shortest);
            w.cutWidth = std::min(f.width + 14, area.width);
            windows.push_back(w);
        }
        const zorva::Arrangement a = zorva::arrangeWindows(around, windows);
        const auto inputAt = std::find(a.order.begin(), a.order.end(), std::size_t {0});
        ASSERT_NE(inputAt, a.order.end());
        const Box &at = a.frames[0];
        std::vector<Box> controls {zorva::titleGrabOf(at, d.top)};
        for (const auto *boxes : {&input.fields, &input.labels, &input.keys}) {
            for (const Box &b : *boxes) {
                const int m = around.margin;
                controls.push_back(
                    {at.left + b.left - m, at.top + b.top - m, b.width + 2 * m, b.height + 2 * m});
            }
        }
        for (auto above = inputAt + 1; above != a.order.end(); ++above) {
            const Box &f = a.frames[*above];
            for (const Box &c : controls) {
                EXPECT_FALSE(zorva::overlaps(f, c))
                    << windows[*above].name << " at " << f.left << "," << f.top << " " << f.width
                    << "x" << f.height << " covers " << c.left << "," << c.top;
            }
        }
    }
}
