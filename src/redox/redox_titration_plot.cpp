// The titration branch of Module1.display30: E - ref against the fraction
// titrated or the titrant volume in mL (code 33), with the fraction of every
// species of the reductant and the oxidant along the titration (code 34). Each
// curve is computed inversely by the core: the potential runs over the grid
// and the electron balance gives the titrant that brings the solution there.

#include "redox/redox_titration_plot.h"

#include "plot/core/curves.h"
#include "plot/frame.h"
#include "plot/strokes.h"
#include "redox/core/redox_titration.h"
#include "redox/redox_titration_series.h"
#include "shell/core/plot_types.h"
#include "shell/form_store.h"

#include <QPointF>
#include <QString>

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Storage of one paint, grown once to the largest grid and then reused
// (paints run one at a time, on the GUI thread).
// One point of the drawn segments of code 34: its surface x, the fractions
// there, and whether a new run of joined segments starts at it.
struct Drawn
{
    double x;
    const double *p;
    bool starts;
};

struct Work
{
    zorva::RedoxTitrationPoints points;
    std::vector<zorva::TitrationSegment> segments;
    std::vector<Drawn> drawn;
    std::vector<zorva::TitrationFractions> cuts; // fractions at cut ends
};

// The frame of the shared state as a linear map from frame coordinates (u, v)
// to the surface, worked out once per plot rather than at every point.
struct FrameMap
{
    double x0, dx, y0, dy;
    explicit FrameMap(SharedState &m)
        : x0(m.xw(0.0f))
        , dx(m.xw(1.0f) - x0)
        , y0(m.yh(0.0f))
        , dy(m.yh(1.0f) - y0)
    { }
    QPointF operator()(double u, double v) const { return {x0 + dx * u, y0 + dy * v}; }
};

// Joined segments handed on to Strokes with the points that lie within a
// third of a pixel of the last point handed on left out: near a jump the
// grid puts hundreds of points on a few pixels, and the fractions of code 34
// stay on one pixel row for long stretches. No point left out lies farther
// than that from the line drawn.
class Thinned
{
public:
    explicit Thinned(Graphics &g)
        : line_(g)
    { }
    ~Thinned() { flush(); }
    Thinned(const Thinned &) = delete;
    Thinned &operator=(const Thinned &) = delete;

    void segment(QPointF a, QPointF b)
    {
        if (!(std::isfinite(a.x()) && std::isfinite(a.y()) && std::isfinite(b.x())
              && std::isfinite(b.y()))) {
            return;
        }
        if (!open_ || a.x() != end_.x() || a.y() != end_.y()) {
            moveTo(a);
        }
        lineTo(b);
    }

    // Starts a new run of joined lines at a (finite).
    void moveTo(QPointF a)
    {
        flush();
        open_ = true;
        start_ = a;
        end_ = a;
    }

    // The line from the last point given on to b (finite).
    void lineTo(QPointF b)
    {
        // A level run (a fraction resting at 0 or 1) grows as one line, so
        // that it costs one hand-on, not one per third of a pixel.
        if (std::abs(b.y() - start_.y()) <= kLevel) {
            end_ = b;
            return;
        }
        if (std::abs(end_.y() - start_.y()) <= kLevel
            && std::abs(end_.x() - start_.x()) >= kReach) {
            line_.segment(start_, end_);
            start_ = end_;
        }
        end_ = b;
        if (std::abs(b.x() - start_.x()) >= kReach || std::abs(b.y() - start_.y()) >= kReach) {
            line_.segment(start_, b);
            start_ = b;
        }
    }

    void flush()
    {
        if (open_ && (end_.x() != start_.x() || end_.y() != start_.y())) {
            line_.segment(start_, end_);
        }
        open_ = false;
    }

private:
    static constexpr double kReach = 1.0 / 3.0; // pixels
    static constexpr double kLevel = 0.01; // pixels
    zorva::Strokes line_;
    bool open_ = false;
    QPointF start_; // last point handed on
    QPointF end_; // last point given
};

// Draws one series: the species fractions (distribution type) under the
// curve, then the curve in the series colour. A segment is drawn only while
// its start lies above the bottom edge of the frame.
void drawSeries(SharedState &m, Graphics &g, Integer s, const zorva::RedoxTitrationSeries &series,
                bool distribution, Work &w)
{
    const Single maxx = m.maxx;
    const Single miny = m.miny;
    const Single height = m.maxy - m.miny;
    const Single ref = series.ref;
    const FrameMap map(m);
    const auto point = [&](float x, double v) {
        return map(static_cast<double>(x) / static_cast<double>(maxx), v);
    };
    const auto shown = [&](const zorva::TitrationSegment &t) { return t.pH0 - miny - ref > 0.0f; };

    zorva::redoxTitrationPoints(series, m.imL == 1, m.miny, m.maxy,
                                zorva::titrationGridDensity(m.ires), w.points);
    zorva::clipTitration(w.points.points, maxx, w.segments);

    if (distribution) {
        // The surface x of both ends of every drawn segment and the fractions
        // there, worked out once for all species; the fractions at a cut end
        // are those at the potential of the cut.
        w.drawn.clear();
        w.cuts.clear();
        w.cuts.reserve(2 * w.segments.size());
        const auto fractionsAt = [&](float E) {
            w.cuts.emplace_back();
            zorva::titrationFractions(series, E, w.cuts.back());
            return w.cuts.back().data();
        };
        for (const zorva::TitrationSegment &t : w.segments) {
            if (!shown(t)) {
                continue;
            }
            const auto end = static_cast<std::size_t>(t.index);
            const double *p0 = t.t0 > 0.0f ? fractionsAt(t.pH0) : w.points.p[end - 1].data();
            const double *p1 = t.t1 < 1.0f ? fractionsAt(t.pH1) : w.points.p[end].data();
            const double x0 = point(t.x0, 0.0).x();
            if (w.drawn.empty() || w.drawn.back().x != x0 || w.drawn.back().p != p0) {
                w.drawn.push_back({x0, p0, true});
            }
            w.drawn.push_back({point(t.x1, 0.0).x(), p1, false});
        }
        const auto draw = [&](int place, Integer colour) {
            g.setForeColor(paletteColour(m, colour));
            Thinned line(g);
            const auto k = static_cast<std::size_t>(place);
            bool broken = true; // a point that is not finite breaks the run
            for (const Drawn &d : w.drawn) {
                const QPointF q(d.x, map.y0 + map.dy * (1.0 - d.p[k]));
                if (!(std::isfinite(q.x()) && std::isfinite(q.y()))) {
                    line.flush();
                    broken = true;
                } else if (d.starts || broken) {
                    line.moveTo(q);
                    broken = false;
                } else {
                    line.lineTo(q);
                }
            }
        };
        for (int k = 0; k <= series.nK; ++k) {
            draw(k, k);
        }
        for (int k = 0; k <= series.nK2; ++k) {
            draw(4 + k, series.nK + 1 + k);
        }
    }

    g.setForeColor(zorva::seriesColour(m, s));
    Thinned line(g);
    const auto v = [&](float E) {
        return 1.0 - static_cast<double>(E - miny - ref) / static_cast<double>(height);
    };
    for (const zorva::TitrationSegment &t : w.segments) {
        if (!shown(t)) {
            continue;
        }
        line.segment(point(t.x0, v(t.pH0)), point(t.x1, v(t.pH1)));
    }
}

} // namespace

namespace redox {

void drawTitrations(SharedState &m, Graphics &g)
{
    const bool distribution
        = zorva::plotType(m.itype).style == zorva::PlotStyle::TitrationDistribution;
    if (distribution) {
        m.ibord = 5; // room for the fraction axis and the species legend
    }
    m.minx = 0.0f;
    m.maxx = titrationExtent(m);
    if (!(m.maxx > 0.0f)) {
        m.maxx = 1.0f; // nothing draws: the frame keeps a finite x range
    }
    const zorva::TitrationPotentialRange range = titrationPotentialRange(m);
    m.miny = range.miny;
    m.maxy = range.maxy;
    zorva::clipCurvesToFrame(m, g);
    if (m.ind == 1) {
        m.indicator(g);
    }

    static Work work;
    for (Integer s = 1; s <= m.no; ++s) {
        if (!seriesAnswers(m, s)) {
            continue; // a refused form and none taken: nothing to draw
        }
        const zorva::RedoxTitrationSeries series = redoxTitrationSeries(m, s);
        if (!zorva::titratable(series, m.imL == 1)) {
            continue; // no range, no curve
        }
        drawSeries(m, g, s, series, distribution, work);
    }

    g.setForeColor(kNearBlack);
    m.axes(g, m.imL == 1 ? QStringLiteral("mL") : m.symbol_phi, QStringLiteral("Volts"), 0.0f,
           m.maxx, m.miny, m.maxy, QStringLiteral("fraction"));
}

} // namespace redox
