// The search of the places of floating windows, on plain frame rectangles: a
// window opening in free space, and the windows arranged together. Each place
// is measured by tiers of cost, each one outweighing all after it.

#include "shell/core/window_arrangement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <utility>

namespace zorva {

namespace {

// Weight of a window lying wholly against edges (see `contact`), between
// staying off the legend and hiding least of the plot's other parts.
constexpr double kPacked = 1000.0;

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

namespace {

// The rules a place is measured by, each one's part outweighing everything
// the rules after it add: the order of the members is the order they count in.
enum class Tier : std::size_t {
    MainBars, // over the main window's bars, and how much
    Grabs, // title bars' starts covered, and how much of each
    HiddenWhole, // windows left with less than a twentieth of their frame in view
    Stacked, // windows whose top left corner it stands on
    Middles, // title bars' middles covered (centred titles), and how much
    InputControls, // fields, labels, Close and Apply of input windows kept clear, covered
    Cut, // pixels of its own height cut off at the area's bottom edge
    TextFields, // text fields and the labels naming them covered
    Keys, // Close and Apply buttons covered
    Controls, // other controls covered
    Inputs, // over input windows: how many, and how much of each
    OtherWindows, // other windows covered, and how much of their contents
    Passing, // passing windows whose contents it covers, and how much
    Title, // over the plot title, and how much
    Bars, // other windows whose title bars it covers, and how much
    Rest, // the canvas, the legend, the plot, distance and packing
    Count,
};
constexpr std::size_t kTiers = static_cast<std::size_t>(Tier::Count);

// What a place costs, tier by tier (counts are whole numbers, exact in a
// double).
struct Cost
{
    std::array<double, kTiers> tiers {};

    double &operator[](Tier t) { return tiers[static_cast<std::size_t>(t)]; }
    double operator[](Tier t) const { return tiers[static_cast<std::size_t>(t)]; }
    bool operator<(const Cost &o) const { return tiers < o.tiers; }
    Cost &operator+=(const Cost &o)
    {
        for (std::size_t k = 0; k < kTiers; ++k) {
            tiers[k] += o.tiers[k];
        }
        return *this;
    }
    // Whether the tiers from the first through `last` cost more than o's.
    bool moreThroughTier(Tier last, const Cost &o) const
    {
        const auto end = static_cast<std::ptrdiff_t>(last) + 1;
        return std::lexicographical_compare(o.tiers.begin(), o.tiers.begin() + end, tiers.begin(),
                                            tiers.begin() + end);
    }
};

// A window shows less than this share of its frame only where nothing better
// can be had: it is hidden whole.
constexpr std::int64_t kLeastInView = 20; // a twentieth

// Square pixels of box that none of `over` covers.
std::int64_t visibleArea(const Box &box, const std::vector<Box> &over)
{
    std::vector<Box> parts;
    std::vector<int> xs {box.left, box.right()};
    std::vector<int> ys {box.top, box.bottom()};
    for (const Box &o : over) {
        if (!overlaps(o, box)) {
            continue;
        }
        const int left = std::max(o.left, box.left);
        const int top = std::max(o.top, box.top);
        const Box part {left, top, std::min(o.right(), box.right()) - left,
                        std::min(o.bottom(), box.bottom()) - top};
        parts.push_back(part);
        xs.insert(xs.end(), {part.left, part.right()});
        ys.insert(ys.end(), {part.top, part.bottom()});
    }
    if (parts.empty()) {
        return areaOf(box);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::int64_t visible = 0;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
            const bool covered = std::any_of(parts.begin(), parts.end(), [&](const Box &p) {
                return p.left <= xs[i] && xs[i + 1] <= p.right() && p.top <= ys[j]
                    && ys[j + 1] <= p.bottom();
            });
            if (!covered) {
                visible += static_cast<std::int64_t>(xs[i + 1] - xs[i]) * (ys[j + 1] - ys[j]);
            }
        }
    }
    return visible;
}

bool hiddenWhole(const Box &frame, const std::vector<Box> &over)
{
    // Where what the others cover of it, counted as if they did not overlap
    // each other, leaves enough, it shows enough.
    std::int64_t covered = 0;
    for (const Box &o : over) {
        covered += overlapArea(frame, o);
    }
    const std::int64_t whole = areaOf(frame);
    if ((whole - covered) * kLeastInView >= whole) {
        return false;
    }
    return visibleArea(frame, over) * kLeastInView < whole;
}

// The windows around and the boxes on them that a place is measured against.
struct Room
{
    const Surroundings &around;
    std::vector<Box> apart; // the option windows, then the passing ones
    std::vector<Box> obstacles; // every window: the input windows, then `apart`
    // The frames of the windows that stand above the one placed (none for
    // a window that opens), and that window itself: what they cover of it
    // counts too.
    std::vector<Box> above;
    const FloatingWindow *own = nullptr;
    // Of each window in the stack (bottom first), the square pixels in view
    // of its frame now.
    std::vector<std::int64_t> inView;
    // The least frame height the window placed may be cut to (own's), 0
    // where it is not cut.
    int leastHeight = 0;
    // Its frame width once cut (FloatingWindow::cutWidth), 0: its width.
    int cutWidth = 0;
    // Whether a place's cost stops being counted once it loses (EarlyExits).
    bool earlyExits = true;
};

Room roomOf(const Surroundings &around, const std::vector<Box> &above = {},
            const FloatingWindow *own = nullptr, EarlyExits exits = EarlyExits::Taken)
{
    Room r {around, around.others, around.inputs, above, own, {}, 0, 0, exits == EarlyExits::Taken};
    if (own != nullptr) {
        r.leastHeight = own->leastHeight;
        r.cutWidth = own->cutWidth;
    }
    r.apart.insert(r.apart.end(), around.passing.begin(), around.passing.end());
    r.obstacles.insert(r.obstacles.end(), r.apart.begin(), r.apart.end());
    const std::vector<Box> &stack = around.stack;
    for (std::size_t i = 0; i < stack.size(); ++i) {
        std::vector<Box> over(stack.begin() + static_cast<std::ptrdiff_t>(i) + 1, stack.end());
        over.insert(over.end(), above.begin(), above.end());
        r.inView.push_back(visibleArea(stack[i], over));
    }
    return r;
}

// b grown by m pixels on every side.
Box grown(const Box &b, int m)
{
    return {b.left - m, b.top - m, b.width + 2 * m, b.height + 2 * m};
}

// The places a window of preferred's size is tried at: its preferred place,
// against the area's edges, beside and below every window, title bar and
// control around, and clear of the plot's parts, each moved onto the area
// and each once. A window that may be cut (room.leastHeight) is also tried
// lower, cut to the area's bottom edge: below each title bar's start or
// middle around (the steps of a cascade) and every title bar's height
// lower than its full height's top, down to its least height.
std::vector<Box> candidatePlaces(const Box &preferred, const Room &room)
{
    const Surroundings &around = room.around;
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
    for (const Box &b : room.apart) {
        edgesOf(b);
        xs.push_back(b.left + cascade);
        ys.push_back(b.top + cascade);
        // Just below the title bar, or ending there.
        ys.insert(ys.end(), {b.top + around.titleBar, b.top + around.titleBar - h});
        // Over all of it but a twentieth at a side (the least a window keeps
        // in view): the nearest a window covering it across may come.
        const int strip = (b.width + 19) / 20;
        const int band = (b.height + 19) / 20;
        xs.insert(xs.end(), {b.left + strip, b.right() - strip - w});
        ys.insert(ys.end(), {b.top + band, b.bottom() - band - h});
    }
    for (const Box &b : {around.canvas, around.parts.frame, around.parts.title, around.parts.legend,
                         around.parts.xAxis, around.mainBars}) {
        edgesOf(b);
    }
    // Beside and below a title bar's start or middle: where the windows do
    // not fit, each stands a title bar lower than another and right of its
    // title's start (they cascade).
    for (const auto *boxes : {&around.grabs, &around.middles}) {
        for (const Box &g : *boxes) {
            xs.insert(xs.end(), {g.right(), g.left - w});
            ys.push_back(g.bottom());
        }
    }
    // Beside and below each control, clear of it.
    for (const auto *boxes :
         {&around.fields, &around.labels, &around.keys, &around.controls, &around.inputControls}) {
        for (const Box &c : *boxes) {
            xs.insert(xs.end(), {c.left - w, c.right()});
            ys.insert(ys.end(), {c.top - h, c.bottom()});
        }
    }
    // Each place once: on the area, a candidate lands where it is moved in.
    const auto onArea = [](std::vector<int> &v, int low, int high) {
        for (int &k : v) {
            k = std::max(std::min(k, high), low);
        }
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    // The tops at which a window that may be cut stands shorter.
    std::vector<int> lower;
    const int least = room.leastHeight;
    if (least > 0 && least < h) {
        for (const auto *boxes : {&around.grabs, &around.middles}) {
            for (const Box &g : *boxes) {
                lower.push_back(g.bottom());
            }
        }
        // And a title bar lower at a time from the full height's top, so
        // that it may leave the windows under it a row of themselves.
        const int step = std::max(1, around.titleBar);
        for (int y = around.area.bottom() - h + step; y <= around.area.bottom() - least;
             y += step) {
            lower.push_back(y);
        }
        std::erase_if(lower, [&](int y) {
            return y <= around.area.bottom() - h || y > around.area.bottom() - least
                || y < around.area.top;
        });
        std::sort(lower.begin(), lower.end());
        lower.erase(std::unique(lower.begin(), lower.end()), lower.end());
    }
    onArea(xs, around.area.left, around.area.right() - w);
    onArea(ys, around.area.top, around.area.bottom() - h);
    std::vector<Box> places;
    places.reserve(xs.size() * (ys.size() + lower.size()));
    for (const int x : xs) {
        for (const int y : ys) {
            places.push_back(movedInside({x, y, w, h}, around.area));
        }
        // Cut, it may be wider (a scroll bar beside its form): moved onto
        // the area at that width.
        for (const int y : lower) {
            places.push_back(movedInside(
                {x, y, std::max(w, room.cutWidth), around.area.bottom() - y}, around.area));
        }
    }
    return places;
}

int coveredCount(const Box &b, const std::vector<Box> &boxes)
{
    return static_cast<int>(
        std::count_if(boxes.begin(), boxes.end(), [&b](const Box &o) { return overlaps(b, o); }));
}

// How much of the boxes b covers: one for each box it overlaps, and the
// share of it.
double coveredShare(const Box &b, const std::vector<Box> &boxes)
{
    double cost = 0.0;
    for (const Box &o : boxes) {
        if (overlaps(b, o)) {
            cost += 1.0 + hiddenShare(b, o);
        }
    }
    return cost;
}

// The cost of a window at b standing above every window around and below
// those of room.above (and what they cover of it), for one whose preferred
// frame is `preferred`. Where `bound` is given and the first
// rules already cost more than it, the cost is left part-counted (and still
// more than the bound).
Cost placeCost(const Box &b, const Box &preferred, const Room &room, const Cost *bound = nullptr)
{
    const Surroundings &around = room.around;
    Cost c;
    // Whether the tiers through `last`, each counted whole, already cost
    // more than the bound: then the place loses whatever the later ones add.
    const auto worse
        = [&c, bound](Tier last) { return bound != nullptr && c.moreThroughTier(last, *bound); };
    if (overlaps(b, around.mainBars)) {
        c[Tier::MainBars] = 1.0 + hiddenShare(b, around.mainBars);
    }
    c[Tier::Grabs] = coveredShare(b, around.grabs);
    for (const Box &other : room.obstacles) {
        c[Tier::Stacked] += b.left == other.left && b.top == other.top ? 1 : 0;
    }
    if (around.centredTitles) {
        c[Tier::Middles] = coveredShare(b, around.middles);
    }
    // An input window's fields, the labels naming them and its Close and
    // Apply are what the user works with: a window is cut shorter, or
    // stands lower, before it covers one.
    c[Tier::InputControls] = coveredCount(b, around.inputControls);
    c[Tier::Cut] = std::max(0, preferred.height - b.height);
    // What the windows above cover of it.
    const bool under = room.own != nullptr && !room.above.empty();
    const auto coveredByAbove = [&room](const Box &x) {
        double share = 0.0;
        for (const Box &o : room.above) {
            share = std::max(share, overlaps(o, x) ? 1.0 + hiddenShare(o, x) : 0.0);
        }
        return share;
    };
    const auto ownCovered = [&b, &coveredByAbove](const std::vector<Box> &boxes, int m) {
        return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [&](const Box &x) {
            return coveredByAbove(grown({b.left + x.left, b.top + x.top, x.width, x.height}, m))
                > 0.0;
        }));
    };
    const int m = around.margin;
    if (under) {
        c[Tier::Grabs] += coveredByAbove(titleGrabOf(b, around.titleBar));
    }
    // The rules after these cost most to count: where these decide, stop.
    if (worse(Tier::Grabs)) {
        return c;
    }
    for (std::size_t i = 0; i < around.stack.size(); ++i) {
        const Box &other = around.stack[i];
        const std::int64_t least = (areaOf(other) + kLeastInView - 1) / kLeastInView;
        // Hidden already, it stays so; else only where b may take the last
        // of what shows of it.
        if (room.inView[i] < least) {
            ++c[Tier::HiddenWhole];
        } else if (room.inView[i] - overlapArea(b, other) < least) {
            std::vector<Box> over(around.stack.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                  around.stack.end());
            over.insert(over.end(), room.above.begin(), room.above.end());
            over.push_back(b);
            c[Tier::HiddenWhole] += hiddenWhole(other, over) ? 1 : 0;
        }
    }
    const bool ownInput
        = under && (room.own->kind == WindowKind::Input || room.own->kind == WindowKind::Table);
    if (under && room.own->kind == WindowKind::Input && around.keepInputControls) {
        c[Tier::InputControls] += ownCovered(room.own->fields, m) + ownCovered(room.own->labels, m)
            + ownCovered(room.own->keys, m);
    }
    if (under) {
        c[Tier::HiddenWhole] += hiddenWhole(b, room.above) ? 1 : 0;
        for (const Box &other : room.above) {
            c[Tier::Stacked] += b.left == other.left && b.top == other.top ? 1 : 0;
        }
        if (around.centredTitles) {
            c[Tier::Middles] += coveredByAbove(titleMiddleOf(b, around.titleBar));
        }
    }
    if (worse(Tier::Cut)) {
        return c;
    }
    c[Tier::TextFields] = coveredCount(b, around.fields) + coveredCount(b, around.labels);
    c[Tier::Keys] = coveredCount(b, around.keys);
    c[Tier::Controls] = coveredCount(b, around.controls);
    if (under) {
        c[Tier::TextFields] += ownCovered(room.own->fields, 0) + ownCovered(room.own->labels, 0);
        c[Tier::Keys] += ownCovered(room.own->keys, 0);
        c[Tier::Controls] += ownCovered(room.own->controls, 0);
    }
    c[Tier::Inputs] = coveredShare(b, around.inputs);
    // What each window above covers of it counts as it counts for that
    // window in the whole arrangement: of an input window or table its frame;
    // of another its frame and contents and its title bar (below).
    if (ownInput) {
        for (const Box &o : room.above) {
            c[Tier::Inputs] += overlaps(o, b) ? 1.0 + hiddenShare(o, b) : 0.0;
        }
    }
    if (worse(Tier::Inputs)) {
        return c;
    }
    if (overlaps(b, around.parts.title)) {
        c[Tier::Title] += 1.0 + hiddenShare(b, around.parts.title);
    }
    // What `over` covers of the window at `frame`: a working window counts
    // whole, its title bar too; of a passing one only its contents.
    const auto coverOf = [&c, &around](const Box &over, const Box &frame, bool working) {
        const int bar = std::clamp(around.titleBar, 0, std::max(0, frame.height));
        const Box title {frame.left, frame.top, frame.width, bar};
        const Box contents {frame.left, frame.top + bar, frame.width, frame.height - bar};
        const Tier tier = working ? Tier::OtherWindows : Tier::Passing;
        if (working ? overlaps(over, frame) : overlaps(over, contents)) {
            c[tier] += 1.0;
        }
        if (overlaps(over, contents)) {
            c[tier] += hiddenShare(over, contents);
        }
        if (overlaps(over, title)) {
            c[Tier::Bars] += 1.0 + hiddenShare(over, title);
        }
    };
    for (std::size_t i = 0; i < room.apart.size(); ++i) {
        coverOf(b, room.apart[i], i < around.others.size()); // not a passing window
    }
    if (under && !ownInput) {
        for (const Box &o : room.above) {
            coverOf(o, b, room.own->kind != WindowKind::Passing);
        }
    }
    const double onCanvas = overlaps(b, around.canvas) ? 1.0 : 0.0;
    const double distance = std::abs(static_cast<double>(b.left) - preferred.left)
        + std::abs(static_cast<double>(b.top) - preferred.top);
    // A window against the area's edges or other windows leaves the free
    // room in one piece for the windows opened after it.
    const double packed = static_cast<double>(contact(b, around.area, room.obstacles))
        / std::max(1, 2 * (b.width + b.height));
    const double legend = overlaps(b, around.parts.legend) ? 1.0 : 0.0;
    c[Tier::Rest] = onCanvas * 1e6 + legend * 1e4 + plotCost(b, around.canvas, around.parts)
        + 0.1 * distance - kPacked * packed;
    return c;
}

// Whether the preferred place is free: on the area, off the canvas, the main
// window's bars and every other window.
bool isFree(const Box &preferred, const Room &room)
{
    const Surroundings &around = room.around;
    return contains(around.area, preferred) && !overlaps(preferred, around.canvas)
        && !overlaps(preferred, around.mainBars)
        && std::none_of(room.obstacles.begin(), room.obstacles.end(),
                        [&preferred](const Box &o) { return overlaps(preferred, o); });
}

// The place of least cost among the candidates; the preferred one moved onto
// the area where none costs less.
Box choosePlace(const Box &preferred, const Room &room)
{
    Box best = movedInside(preferred, room.around.area);
    Cost bestCost = placeCost(best, preferred, room);
    for (const Box &b : candidatePlaces(preferred, room)) {
        const Cost c = placeCost(b, preferred, room, room.earlyExits ? &bestCost : nullptr);
        if (c < bestCost) {
            bestCost = c;
            best = b;
        }
    }
    return best;
}

// The preferred place where it is free, of the windows above too; else the
// place of least cost.
Box placeAmong(const Box &preferred, const Room &room)
{
    const bool clear = std::none_of(room.above.begin(), room.above.end(),
                                    [&preferred](const Box &o) { return overlaps(preferred, o); });
    return clear && isFree(preferred, room) ? preferred : choosePlace(preferred, room);
}

// The preferred place where it is free, else the place of least cost.
Box freePlace(const Box &preferred, const Room &room)
{
    return isFree(preferred, room) ? preferred : choosePlace(preferred, room);
}

} // namespace

Box inFreeSpace(const Box &preferred, const Surroundings &around)
{
    return around.area.empty() ? preferred : freePlace(preferred, roomOf(around));
}

Box titleGrabOf(const Box &frame, int titleBar)
{
    return {frame.left, frame.top, std::min(frame.width, kTitleGrab),
            std::clamp(titleBar, 0, std::max(0, frame.height))};
}

Box titleMiddleOf(const Box &frame, int titleBar)
{
    const int width = std::max(0, std::min(frame.width, kTitleGrab));
    return {frame.left + (frame.width - width) / 2, frame.top, width,
            std::clamp(titleBar, 0, std::max(0, frame.height))};
}

namespace {

// Adds w standing at w.frame to `around`, leaving out the boxes on it that a
// window in `over` covers (they are counted for that window already).
void addWindowUnder(Surroundings &around, const FloatingWindow &w, const std::vector<Box> &over)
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
    around.stack.push_back(w.frame);
    const auto add = [&over](std::vector<Box> &into, const Box &b) {
        if (std::none_of(over.begin(), over.end(), [&b](const Box &o) { return overlaps(b, o); })) {
            into.push_back(b);
        }
    };
    add(around.grabs, titleGrabOf(w.frame, around.titleBar));
    add(around.middles, titleMiddleOf(w.frame, around.titleBar));
    const auto onScreen = [&w](const Box &b) {
        return Box {w.frame.left + b.left, w.frame.top + b.top, b.width, b.height};
    };
    // A window cut shorter shows nothing of what lay below its new bottom
    // edge (its form scrolls): those boxes are left out.
    const auto shows = [&w](const Box &b) { return b.top < w.frame.height; };
    const std::pair<const std::vector<Box> *, std::vector<Box> *> lists[] = {
        {&w.fields, &around.fields},
        {&w.labels, &around.labels},
        {&w.keys, &around.keys},
        {&w.controls, &around.controls},
    };
    for (const auto &[from, into] : lists) {
        for (const Box &b : *from) {
            if (shows(b)) {
                add(*into, onScreen(b));
            }
        }
    }
}

// `around` less the boxes on its windows that a window in `over` covers.
Surroundings uncoveredBy(const Surroundings &around, const std::vector<Box> &over)
{
    Surroundings s = around;
    for (auto *boxes :
         {&s.grabs, &s.middles, &s.inputControls, &s.fields, &s.labels, &s.keys, &s.controls}) {
        std::erase_if(*boxes, [&over](const Box &b) {
            return std::any_of(over.begin(), over.end(),
                               [&b](const Box &o) { return overlaps(b, o); });
        });
    }
    return s;
}

// addWindowUnder for a window of an arrangement: where the arrangement keeps
// its input windows' controls clear (keepInputControls), an input window
// given its place there keeps its fields, the labels naming them and its
// Close and Apply, each grown by the margin, clear of the windows arranged
// with it (Tier::InputControls); else they count with every other field.
void addArranged(Surroundings &around, const FloatingWindow &w, const std::vector<Box> &over)
{
    addWindowUnder(around, w, over);
    if (w.kind != WindowKind::Input || !around.keepInputControls) {
        return;
    }
    for (const std::vector<Box> *from : {&w.fields, &w.labels, &w.keys}) {
        for (const Box &b : *from) {
            const Box at = grown({w.frame.left + b.left, w.frame.top + b.top, b.width, b.height},
                                 around.margin);
            if (b.top < w.frame.height
                && std::none_of(over.begin(), over.end(),
                                [&at](const Box &o) { return overlaps(at, o); })) {
                around.inputControls.push_back(at);
            }
        }
    }
}

} // namespace

void addWindow(Surroundings &around, const FloatingWindow &w)
{
    addWindowUnder(around, w, {});
}

void addWindows(Surroundings &around, const std::vector<FloatingWindow> &windows)
{
    std::vector<Box> above;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        above.clear();
        for (std::size_t j = i + 1; j < windows.size(); ++j) {
            above.push_back(windows[j].frame);
        }
        addWindowUnder(around, windows[i], above);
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

// An arrangement tried: where each window stands (in the order of the
// windows given) and the order they are stacked in, bottom first.
struct Trial
{
    std::vector<Box> frames;
    std::vector<std::size_t> order;
};

// Arranges windows among what `around` holds: each in turn among the ones
// before it to start with, then each window raised above the others and
// placed anew while the whole arrangement's cost drops.
class Arranger
{
public:
    Arranger(const Surroundings &around, const std::vector<FloatingWindow> &windows,
             EarlyExits exits)
        : around_(around)
        , windows_(windows)
        , exits_(exits)
    { }

    // Each window in turn among the ones before it, from its preferred
    // place or, `packed`, from the area's top left corner: windows that do
    // not fit side by side then cascade from there.
    Trial oneByOne(const std::vector<std::size_t> &order, bool packed) const
    {
        Trial t {std::vector<Box>(windows_.size()), order};
        Surroundings around = around_;
        // The windows given their place that stand above the ones placed
        // freely: what they will cover of those counts.
        std::vector<Box> above;
        bool freeSeen = false;
        for (const std::size_t i : order) {
            freeSeen = freeSeen || placedFreely(i);
            if (freeSeen && windows_[i].kind == WindowKind::Input) {
                above.push_back(windows_[i].frame);
            }
        }
        for (const std::size_t i : order) {
            FloatingWindow w = windows_[i];
            if (packed && placedFreely(i)) {
                w.frame.left = around_.area.left;
                w.frame.top = around_.area.top;
            }
            if (placedFreely(i) && !above.empty() && !around.area.empty()) {
                w.frame
                    = placeAmong(w.frame, roomOf(uncoveredBy(around, above), above, &w, exits_));
            } else {
                w.frame = placed(w, around);
            }
            if (w.kind == WindowKind::Input) {
                std::erase(above, w.frame);
            }
            t.frames[i] = w.frame;
            addArranged(around, w, {});
        }
        return t;
    }

    // The windows placed freely (in the order of `free`) in a cascade from
    // the top left corner of the area below the main window's bars, each a
    // title bar lower than the one before and right of its title's start,
    // moved onto the area; a window given its place is stacked where the
    // next one would reach over its title's start.
    Trial cascade(const std::vector<std::size_t> &free) const
    {
        Trial t {std::vector<Box>(windows_.size()), {}};
        std::vector<std::size_t> given;
        for (std::size_t i = 0; i < windows_.size(); ++i) {
            if (!placedFreely(i)) {
                given.push_back(i);
                t.frames[i] = windows_[i].kind == WindowKind::Passing
                    ? passingPlace(windows_[i].frame, around_)
                    : windows_[i].frame;
            }
        }
        std::stable_sort(given.begin(), given.end(), [&t](std::size_t a, std::size_t b) {
            return t.frames[a].left < t.frames[b].left;
        });
        const Box &area = around_.area;
        int x = area.left;
        int y = overlaps(around_.mainBars, area) ? std::max(area.top, around_.mainBars.bottom())
                                                 : area.top;
        auto next = given.begin();
        for (const std::size_t i : free) {
            const Box &frame = windows_[i].frame;
            // Where this window's title start would lie under the next window
            // given its place, that one stands below and this one right of
            // its title's start.
            for (; next != given.end() && t.frames[*next].left < x + kTitleGrab; ++next) {
                t.order.push_back(*next);
                x = std::max(x, t.frames[*next].left + kTitleGrab);
            }
            // A window that may be cut takes the height left below y, down
            // to its least.
            const int least = std::clamp(windows_[i].leastHeight, 0, frame.height);
            const int height = least > 0
                ? std::clamp(area.bottom() - y, std::min(least, frame.height), frame.height)
                : frame.height;
            const int width
                = height < frame.height ? std::max(frame.width, windows_[i].cutWidth) : frame.width;
            t.frames[i] = movedInside({x, y, width, height}, area);
            t.order.push_back(i);
            x += kTitleGrab;
            y += around_.titleBar;
        }
        t.order.insert(t.order.end(), next, given.end());
        return t;
    }

    // The whole arrangement's cost: each window's where it stands, above the
    // ones below it; a box that several windows cover counts for the highest
    // of them. A window hidden whole counts once, by everything above it.
    Cost cost(const Trial &t) const
    {
        Cost total;
        std::vector<Box> over;
        for (std::size_t k = 0; k < t.order.size(); ++k) {
            over.clear();
            for (std::size_t j = k + 1; j < t.order.size(); ++j) {
                over.push_back(t.frames[t.order[j]]);
            }
            const std::size_t i = t.order[k];
            total += placeCost(t.frames[i], windows_[i].frame, roomOf(below(t, k, over, false)));
        }
        std::vector<Box> stack = around_.stack;
        for (const std::size_t i : t.order) {
            stack.push_back(t.frames[i]);
        }
        total[Tier::HiddenWhole] = 0;
        for (std::size_t k = 0; k < stack.size(); ++k) {
            total[Tier::HiddenWhole]
                += hiddenWhole(stack[k], {stack.begin() + k + 1, stack.end()}) ? 1 : 0;
        }
        return total;
    }

    // t with window i raised above the others and, unless it stands where
    // it is given, put where it costs least there: among the boxes that no
    // other window covers.
    Trial raised(const Trial &t, std::size_t i) const
    {
        Trial r = t;
        std::erase(r.order, i);
        r.order.push_back(i);
        r.frames[i] = placed(windows_[i], below(r, r.order.size() - 1, {}, true));
        return r;
    }

    // t with window i, placed freely, put where it costs least at its height
    // in the stack: what it covers of the windows below it and what the
    // windows above cover of it.
    Trial replaced(const Trial &t, std::size_t i) const
    {
        Trial r = t;
        const auto at = static_cast<std::size_t>(std::find(t.order.begin(), t.order.end(), i)
                                                 - t.order.begin());
        std::vector<Box> over;
        for (std::size_t k = at + 1; k < t.order.size(); ++k) {
            over.push_back(t.frames[t.order[k]]);
        }
        const Surroundings s = below(t, at, over, false);
        r.frames[i] = placeAmong(windows_[i].frame, roomOf(s, over, &windows_[i], exits_));
        return r;
    }

    // t with window i moved to stack position `at`, each where it stands.
    static Trial restacked(const Trial &t, std::size_t i, std::size_t at)
    {
        Trial r = t;
        std::erase(r.order, i);
        r.order.insert(r.order.begin() + static_cast<std::ptrdiff_t>(at), i);
        return r;
    }

    bool placedFreely(std::size_t i) const
    {
        return windows_[i].kind == WindowKind::Table || windows_[i].kind == WindowKind::Option;
    }
    bool passing(std::size_t i) const { return windows_[i].kind == WindowKind::Passing; }

private:
    // `around` with the windows at stack positions 0 .. count − 1 of t
    // standing; a box on a window counts only where no window of `over`
    // covers it, nor (with `between`) a window above it among those.
    Surroundings below(const Trial &t, std::size_t count, const std::vector<Box> &over,
                       bool between) const
    {
        std::vector<Box> above = over;
        if (between) {
            for (std::size_t k = 0; k < count; ++k) {
                above.push_back(t.frames[t.order[k]]);
            }
        }
        Surroundings s = uncoveredBy(around_, above);
        for (std::size_t k = 0; k < count; ++k) {
            const std::size_t i = t.order[k];
            FloatingWindow w = windows_[i];
            w.frame = t.frames[i];
            if (between) {
                above.erase(above.begin() + static_cast<std::ptrdiff_t>(over.size()));
            }
            addArranged(s, w, above);
        }
        return s;
    }

    Box placed(const FloatingWindow &w, const Surroundings &around) const
    {
        switch (w.kind) {
        case WindowKind::Input:
            break;
        case WindowKind::Table:
        case WindowKind::Option:
            return around.area.empty() ? w.frame
                                       : freePlace(w.frame, roomOf(around, {}, &w, exits_));
        case WindowKind::Passing:
            return passingPlace(w.frame, around);
        }
        return w.frame;
    }

    const Surroundings &around_;
    const std::vector<FloatingWindow> &windows_;
    EarlyExits exits_;
};

// Changes t one window at a time while that lowers the whole arrangement's
// cost c: a window raised above the others and placed anew there, or moved
// to another height in the stack where it stands. Each change lowers the
// cost, so this ends; the passes are bounded all the same.
void improve(const Arranger &arranger, Trial &t, Cost &c)
{
    const std::size_t n = t.order.size();
    for (std::size_t pass = 0; pass < 4 * n + 4; ++pass) {
        bool better = false;
        for (const std::size_t i : std::vector<std::size_t>(t.order)) {
            if (arranger.passing(i)) {
                continue;
            }
            const auto tryTrial = [&](Trial r) {
                const Cost rc = arranger.cost(r);
                if (rc < c) {
                    t = std::move(r);
                    c = rc;
                    better = true;
                }
            };
            tryTrial(arranger.raised(t, i));
            if (arranger.placedFreely(i)) {
                tryTrial(arranger.replaced(t, i));
                // Below every other window, where they may cover what it
                // leaves free.
                tryTrial(arranger.replaced(Arranger::restacked(t, i, 0), i));
            }
            for (std::size_t at = 0; at < n; ++at) {
                tryTrial(Arranger::restacked(t, i, at));
            }
        }
        if (!better) {
            break;
        }
    }
}

} // namespace

Arrangement arrangeWindows(Surroundings around, const std::vector<FloatingWindow> &windows,
                           EarlyExits exits)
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
    const Arranger arranger(around, windows, exits);
    // The orders to start from: by kind and name; the windows placed freely
    // in the opposite order; and each of them first.
    std::vector<std::vector<std::size_t>> starts {order};
    std::vector<std::size_t> free;
    std::copy_if(order.begin(), order.end(), std::back_inserter(free),
                 [&arranger](std::size_t i) { return arranger.placedFreely(i); });
    if (free.size() > 1) {
        const auto withFree = [&order, &arranger](const std::vector<std::size_t> &f) {
            std::vector<std::size_t> o = order;
            auto next = f.begin();
            for (std::size_t &i : o) {
                if (arranger.placedFreely(i)) {
                    i = *next++;
                }
            }
            return o;
        };
        starts.push_back(withFree({free.rbegin(), free.rend()}));
        for (std::size_t k = 1; k < free.size(); ++k) {
            std::vector<std::size_t> f = free;
            std::rotate(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(k),
                        f.begin() + static_cast<std::ptrdiff_t>(k) + 1);
            starts.push_back(withFree(f));
        }
    }
    // And the cascades: the widest windows first, the tallest, or those
    // taller than half the area first, the widest of them first.
    std::vector<Trial> trials;
    for (const std::vector<std::size_t> &start : starts) {
        trials.push_back(arranger.oneByOne(start, false));
    }
    // With more than one window to place, also from the area's corner and
    // in cascades; a window placed alone takes the place inFreeSpace gives.
    if (free.size() > 1) {
        trials.push_back(arranger.oneByOne(order, true));
        // The windows placed freely first, those given their place above them.
        std::vector<std::size_t> givenLast = free;
        std::copy_if(order.begin(), order.end(), std::back_inserter(givenLast),
                     [&arranger](std::size_t i) { return !arranger.placedFreely(i); });
        trials.push_back(arranger.oneByOne(givenLast, false));
        const int half = around.area.height / 2;
        for (int key = 0; key < 3; ++key) {
            const auto rank = [&windows, key, half](std::size_t i) {
                const Box &b = windows[i].frame;
                return key == 0 ? std::pair(b.width, 0)
                    : key == 1  ? std::pair(b.height, b.width)
                                : std::pair(b.height > half ? 1 : 0, b.width);
            };
            std::vector<std::size_t> f = free;
            std::stable_sort(f.begin(), f.end(),
                             [&rank](std::size_t a, std::size_t b) { return rank(a) > rank(b); });
            trials.push_back(arranger.cascade(f));
        }
    }
    // The most promising starts improved; the best of them kept. Different
    // orders and cascades often give one same arrangement (two windows
    // cascade alike by any key; reversed, two windows are the second first):
    // each is ranked once, so that the starts improved differ.
    std::vector<std::pair<Cost, std::size_t>> ranked;
    for (std::size_t k = 0; k < trials.size(); ++k) {
        const auto same = [&t = trials[k]](const Trial &o) {
            return o.frames == t.frames && o.order == t.order;
        };
        if (std::none_of(trials.begin(), trials.begin() + static_cast<std::ptrdiff_t>(k), same)) {
            ranked.emplace_back(arranger.cost(trials[k]), k);
        }
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto &x, const auto &y) { return x.first < y.first; });
    constexpr std::size_t kImproved = 3;
    Trial best;
    Cost bestCost;
    for (std::size_t k = 0; k < std::min(kImproved, ranked.size()); ++k) {
        Trial &t = trials[ranked[k].second];
        Cost c = ranked[k].first;
        improve(arranger, t, c);
        if (k == 0 || c < bestCost) {
            best = std::move(t);
            bestCost = c;
        }
    }
    return {best.frames, best.order};
}

bool placedAnewAfterMonitors(const AfterMonitorsChange &w)
{
    return !w.monitorStays || !contains(w.area, w.frame);
}

bool givesWayToInputs(const FloatingWindow &w, const std::vector<Box> &inputs, int titleBar)
{
    const auto hidden = [&inputs](const Box &b) {
        return std::any_of(inputs.begin(), inputs.end(),
                           [&b](const Box &input) { return overlaps(b, input); });
    };
    if (hidden(titleGrabOf(w.frame, titleBar))) {
        return true;
    }
    for (const std::vector<Box> *boxes : {&w.fields, &w.labels, &w.keys}) {
        for (const Box &b : *boxes) {
            if (hidden({w.frame.left + b.left, w.frame.top + b.top, b.width, b.height})) {
                return true;
            }
        }
    }
    // The inputs stand beside each other, never over one another: their
    // shares of the frame add up.
    std::int64_t covered = 0;
    for (const Box &input : inputs) {
        covered += overlapArea(w.frame, input);
    }
    return covered * 20 > areaOf(w.frame) * 19;
}

} // namespace zorva
