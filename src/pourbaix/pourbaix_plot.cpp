// Module1.displaypourbaix: the Pourbaix diagram (code 39), the predominance
// map of an element's species over potential (volts, y) and pH or pX (x),
// with the stability lines of water when the master ion is H+. While the
// series names no species the field stays unfilled: one colour over the
// whole frame would read as a diagram of a single species.
//
// Each cell of the grid takes the colour of the species that predominates at
// its centre. The winners of a whole column are worked out first; then every
// run of equal winners down the column is one rectangle, so a paint fills a
// few hundred rectangles rather than one per cell and species. Antialiasing is
// off for the cells: they meet edge to edge, each one pixel larger than its
// step, and paint over one another in a fixed order (columns left to right,
// rows from the lowest potential up), which gives the same pixels as filling
// cell by cell.

#include "pourbaix/pourbaix_plot.h"

#include "plot/core/curves.h"
#include "plot/frame.h"
#include "pourbaix/pourbaix_series.h"
#include "shell/form_store.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace pourbaix {

namespace {

// Frame margin, in border units, that leaves room for the species legend.
constexpr Integer kLegendMargin = 5;

// The stability lines of water at unit activities: E = E0 − 0.05916·pH.
constexpr double kHydrogenE0 = 0.0; // H+ / H2, volts
constexpr double kOxygenE0 = 1.229; // O2 / H2O, volts

} // namespace

zorva::PourbaixGrid enterMap(SharedState &m, bool refused)
{
    m.ibord = kLegendMargin;
    const PotentialRange range = drawnRange(m, m.no, refused);
    const zorva::PourbaixGrid grid
        = zorva::pourbaixGrid(range.emax, range.emin, zorva::gridDensity(m.ires));
    m.minx = grid.minx;
    m.maxx = grid.maxx;
    m.maxy = grid.maxy;
    m.miny = grid.miny;
    return grid;
}

std::int64_t paintCells(SharedState &m, Graphics &g, const zorva::PourbaixGrid &grid,
                        const zorva::PourbaixSet &set)
{
    if (grid.rows <= 0 || grid.columns <= 0) {
        return 0;
    }
    // Every cell is one pixel wider and higher than its step, so that no seam
    // shows between neighbours.
    const double width = static_cast<double>(m.canvaswidth - m.ibord * m.bord)
            / (static_cast<double>(grid.cx) * static_cast<double>(grid.maxx - grid.minx))
        + 1.0;
    const double height = static_cast<double>(m.canvasheight - 3 * m.bord)
            / (static_cast<double>(grid.cy) * static_cast<double>(grid.maxy - grid.miny))
        + 1.0;

    zorva::clipCurvesToFrame(m, g);
    QPainter &p = g.painter();
    const bool antialiased = p.testRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Grown once to the longest column, then reused (paints run one at a time,
    // on the GUI thread).
    static std::vector<zorva::PourbaixRun> runs;
    std::int64_t filled = 0;
    for (std::int64_t i = 0; i < grid.columns; ++i) {
        zorva::pourbaixColumn(set, grid, i, runs);
        const double x = m.xw(grid.left(i));
        for (const zorva::PourbaixRun &run : runs) {
            const double first = m.yh(grid.top(run.first));
            const double last = m.yh(grid.top(run.first + run.count - 1));
            const double top = std::min(first, last);
            const double bottom = std::max(first, last) + height;
            g.setForeColor(paletteColour(m, run.winner));
            g.fillRect(x, top, width, bottom - top);
            ++filled;
        }
    }

    p.setRenderHint(QPainter::Antialiasing, antialiased);
    g.clearCurveClip();
    return filled;
}

void finishMap(SharedState &m, Graphics &g, bool refused)
{
    if (drawsWaterLines(m, m.no, refused)) {
        // Across the whole width of the frame and cut at its edges, as every
        // curve is: with Emax below 1.229 V the oxygen line starts above the
        // frame (up to about pH 4 at Emax 1 V), with Emin above -0.828 V the
        // hydrogen line ends below it. The axes lift the clip.
        zorva::clipCurvesToFrame(m, g);
        g.setForeColor(kNearBlack);
        const auto v = [&m](double E) {
            return static_cast<Single>(
                (E - static_cast<double>(m.maxy))
                / (static_cast<double>(m.miny) - static_cast<double>(m.maxy)));
        };
        const auto line = [&](double E0) {
            g.drawLine(
                m.xw(0.0f), m.yh(v(E0 - zorva::kPourbaixSlope * static_cast<double>(m.minx))),
                m.xw(1.0f), m.yh(v(E0 - zorva::kPourbaixSlope * static_cast<double>(m.maxx))));
        };
        line(kHydrogenE0);
        line(kOxygenE0);
    }
    m.axes(g, pXTitle(m), QStringLiteral("Volts"), m.minx, m.maxx, m.miny, m.maxy, QString());
}

} // namespace pourbaix

void SharedState::displaypourbaix(Graphics &g)
{
    // A range that cannot be drawn, a series that holds only a refused
    // form (seriesAnswers), or no named species leaves the frame empty.
    const bool refused
        = !pourbaix::pourbaixRefusal(*this, no).isEmpty() || !seriesAnswers(*this, no);
    const zorva::PourbaixGrid grid = pourbaix::enterMap(*this, refused);
    if (!refused && pourbaix::namesSpecies(*this, no)) {
        pourbaix::paintCells(*this, g, grid, pourbaix::pourbaixSet(*this, no));
    }
    pourbaix::finishMap(*this, g, refused);
}
