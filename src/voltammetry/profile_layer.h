#pragma once

// The thin concentration profiles of the C(x) view, kept as one picture
// between paints. Drawing every tenth step's profile of 20 series is most of
// the view's cost, and a slider move changes none of them: only the selected
// profiles (drawn thick over them) and the insets. The picture is kept while
// its key (the runs, scales, pens, surface size and clip) stays the same, and
// is drawn in tiles on several threads (profile_raster.h).
//
// Only one picture is kept, and only for surfaces up to kMaxLayerPixels
// device pixels without a transform: a page being printed, a large saved
// picture or a recorded drawing is drawn straight onto its surface.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>

#include <array>
#include <functional>
#include <vector>

class Graphics;

namespace cyclic {

// Joined lines to draw, in order, each in its own colour and pen.
struct PolylineList
{
    struct Polyline
    {
        QColor colour;
        double pen = 1.0; // pixels; below 1 a hairline
        int first = 0; // index of its first point
        int count = 0;
    };
    std::vector<QPointF> points;
    std::vector<Polyline> lines;

    void clear()
    {
        points.clear();
        lines.clear();
    }
    // Starts a polyline; the points appended after it belong to it.
    void begin(const QColor &colour, double pen)
    {
        lines.push_back({colour, pen, static_cast<int>(points.size()), 0});
    }
    void add(QPointF p)
    {
        points.push_back(p);
        ++lines.back().count;
    }
    // Appends the lines of other after these.
    void append(const PolylineList &other)
    {
        const int offset = static_cast<int>(points.size());
        points.insert(points.end(), other.points.begin(), other.points.end());
        for (Polyline line : other.lines) {
            line.first += offset;
            lines.push_back(line);
        }
    }
};

// Draws list onto g through its drawing calls (recorded when g records),
// leaving g's colour and pen as they were.
void drawPolylines(Graphics &g, const PolylineList &list);

// What decides the pixels of the thin profiles of one series: the frame of
// the surface and the scale of the series in the shared state, and whether it
// was simulated at all.
struct SeriesScale
{
    long long canvaswidth = 0, canvasheight = 0, bord = 0, ibord = 0;
    float ybord = 0.0f, x0 = 0.0f, y0 = 0.0f;
    float minx = 0.0f, maxx = 0.0f, miny = 0.0f, maxy = 0.0f;
    bool simulated = false;
    bool operator==(const SeriesScale &) const = default;
};

struct ProfileLayerKey
{
    long long simulations = -1; // runs simulated so far, at the time of drawing
    int count = 0; // series 1..count
    long long icxbutton = 0, iupac = 0;
    double pen = 0.0, pf = 0.0; // pixels
    int width = 0, height = 0; // surface, logical pixels
    double ratio = 1.0; // device pixels per logical pixel
    bool clipped = false;
    QRect clip;
    std::array<SeriesScale, 21> scales {}; // index = series
    bool operator==(const ProfileLayerKey &) const = default;
};

constexpr long long kMaxLayerPixels = 2048LL * 2048LL;

// Draws the thin profiles onto g: the kept picture when key matches it; else
// collect(list) lists them and they are drawn into a fresh transparent
// picture (kept for the next paint) or, where no picture may be kept,
// straight onto g.
void drawProfileLayer(Graphics &g, const ProfileLayerKey &key,
                      const std::function<void(PolylineList &)> &collect);

// ---- Tests and benchmarks -------------------------------------------------------

// How many times the picture was drawn anew since the program started.
long long profileLayerDrawCount();

// Forgets the kept picture and frees its memory (C(x) is no longer shown).
void forgetProfileLayer();

// Makes the next drawing draw the picture anew, as a change of input does,
// keeping its memory.
void redrawProfileLayerNext();

// Makes the pictures through make (nullptr: as QImage allocates them), so
// that a test can have the memory for one run out (make returns a null
// picture).
void setProfileImageMaker(QImage (*make)(QSize));

} // namespace cyclic
