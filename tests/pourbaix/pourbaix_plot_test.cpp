// The Pourbaix diagram (code 39) drawn through the one drawing entry point on
// 1024 x 768 pictures, from series stored as the Pourbaix window stores them:
// the map against the diagram's own cell-by-cell painting, pixel for pixel;
// the domains where the examples' constants put their boundaries; blank rows;
// the water lines; ranges from empty to absurd; and nothing of the map outside
// the frame. Every picture is also saved as pourbaix/NAME.png in the test
// picture folder (support/pictures.h).

#include "plot/core/curves.h"
#include "plot/core/frame.h"
#include "plot/frame.h"
#include "pourbaix/pourbaix_examples.h"
#include "pourbaix/pourbaix_plot.h"
#include "pourbaix/pourbaix_series.h"
#include "shell/core/screen_geometry.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using pourbaix_test::Example;
using pourbaix_test::iron;
using pourbaix_test::sulfur;
using pourbaix_test::zinc;

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kSlope = 0.05916;

// The diagram's own painting of the map, cell by cell with single counters:
// at the centre of each cell every species in turn, the element first, fills
// the cell again when its score ties or beats the best so far. Clipped to the
// frame and without antialiasing, as the diagram paints its cells.
void paintCellByCell(SharedState &m, Graphics &g)
{
    const Integer s = m.no;
    const int density = zorva::gridDensity(m.ires);
    const int cx = 10 * density / 14;
    const auto cy = static_cast<int>(
        std::trunc(static_cast<double>(10 * density) / static_cast<double>(m.maxy - m.miny)));
    const double w = static_cast<double>(m.canvaswidth - m.ibord * m.bord)
            / (static_cast<double>(cx) * static_cast<double>(m.maxx - m.minx))
        + 1.0;
    const double h = static_cast<double>(m.canvasheight - 3 * m.bord)
            / (static_cast<double>(cy) * static_cast<double>(m.maxy - m.miny))
        + 1.0;
    zorva::clipCurvesToFrame(m, g);
    g.painter().setRenderHint(QPainter::Antialiasing, false);
    for (float i = m.minx * static_cast<float>(cx); i <= m.maxx * static_cast<float>(cx) - 1.0f;
         i += 1.0f) {
        for (auto j = static_cast<float>(static_cast<double>(m.miny) * cy + 1.0);
             j <= m.maxy * static_cast<float>(cy); j += 1.0f) {
            const float pX = (i + 0.5f) / static_cast<float>(cx);
            const float E = (j - 0.5f) / static_cast<float>(cy);
            float best = 0.0f;
            for (Integer k = 0; k <= m.nK(s); ++k) {
                const auto score = static_cast<float>(
                    (static_cast<double>(m.EH(0, k, s)) - static_cast<double>(E))
                        * static_cast<double>(m.EH(1, k, s)) / kSlope
                    - static_cast<double>(pX) * static_cast<double>(m.EH(2, k, s)));
                if (score >= best) {
                    g.setForeColor(m.kolor(k));
                    g.fillRect(
                        m.xw(i / static_cast<float>(cx) / (m.maxx - m.minx)),
                        m.yh(1.0f - (j / static_cast<float>(cy) - m.miny) / (m.maxy - m.miny)), w,
                        h);
                    best = score;
                }
            }
        }
    }
    g.painter().setRenderHint(QPainter::Antialiasing, true);
    g.clearCurveClip();
}

// The whole diagram with its map painted cell by cell: the same entry, range,
// water lines and axes as the main window's paint.
QImage paintWithCellByCellMap()
{
    Module1.itype = 39;
    Module1.canvaswidth = kWidth;
    Module1.canvasheight = kHeight;
    Module1.pf = 1.0f;
    Module1.bord = zorva::borderUnit(kWidth, kHeight);
    Module1.textfontsize = zorva::plotTextSize(static_cast<int>(Module1.bord), 1.0f,
                                               static_cast<int>(Module1.ifont));
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        Graphics g(p, kWidth, kHeight);
        zorva::enterPlot(Module1, g, QStringLiteral("Module1.display30"));
        pourbaix::enterMap(Module1, false);
        paintCellByCell(Module1, g);
        pourbaix::finishMap(Module1, g, false);
        Module1.ibord = 3;
    }
    return image;
}

class PourbaixPlotTest : public GuiTest
{
protected:
    QImage image;
    std::vector<DrawRecord> records;

    void SetUp() override
    {
        GuiTest::SetUp();
        Module1.no = 1;
        Module1.no2 = 1;
    }

    void load(const Example &e)
    {
        pourbaix_test::store(1, e);
        Module1.mytitle(3) = QString::fromUtf8(e.name);
    }

    void paint(const QString &name)
    {
        image = paintPlot(39, kWidth, kHeight, &records);
        savePicture(image, QStringLiteral("pourbaix/") + name);
    }

    // The frame of the diagram (its legend margin) and the surface point of
    // (pH, E) in the ranges the paint left.
    static zorva::PlotFrame frame()
    {
        return {kWidth,     kHeight,   zorva::borderUnit(kWidth, kHeight), 5, Module1.ybord,
                Module1.x0, Module1.y0};
    }
    static double xOf(double pH) { return frame().x(static_cast<float>(pH / 14.0)); }
    static double yOf(double E)
    {
        return frame().y(
            static_cast<float>(1.0 - (E - Module1.miny) / (Module1.maxy - Module1.miny)));
    }
    QColor at(double x, double y) const
    {
        return image.pixelColor(static_cast<int>(std::floor(x)), static_cast<int>(std::floor(y)));
    }

    int filledRects() const
    {
        int n = 0;
        for (const DrawRecord &r : records) {
            n += r.kind == DrawRecord::FilledRect && mapColour(r.color) ? 1 : 0;
        }
        return n;
    }

    // Whether c is one of the map's colours, rows 0..7.
    static bool mapColour(const QColor &c)
    {
        for (Integer k = 0; k <= 7; ++k) {
            if (c == Module1.kolor(k)) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PourbaixPlotTest, RunsGiveTheCellByCellPixels)
{
    for (const Example *e : {&sulfur, &iron}) {
        for (Integer ires : {1, 4}) {
            const QString name = QString::fromUtf8(e->name).toLower() + QStringLiteral("_ires")
                + QString::number(ires);
            SCOPED_TRACE(name.toStdString());
            resetModule1();
            Module1.no = 1;
            Module1.no2 = 1;
            Module1.ires = ires;
            load(*e);
            paint(name);
            const int rects = filledRects();
            const QImage reference = paintWithCellByCellMap();
            savePicture(reference, QStringLiteral("pourbaix/") + name + QStringLiteral("_cells"));
            EXPECT_PRED_FORMAT2(samePictures, image, reference);
            // One rectangle per run: a few per column, not one per cell.
            const zorva::PourbaixGrid grid
                = zorva::pourbaixGrid(2.0f, -2.0f, 4 * static_cast<int>(ires) + 4);
            EXPECT_LE(rects, grid.columns * 6);
            EXPECT_GE(rects, grid.columns);
        }
    }
}

// The colour changes within one cell of each boundary that the constants put
// in closed form, at the finest grid.
TEST_F(PourbaixPlotTest, DomainsChangeWithinOneCellOfTheirBoundaries)
{
    Module1.ires = 4;
    const zorva::PourbaixGrid grid = zorva::pourbaixGrid(2.0f, -2.0f, 20);
    const double cellWidth = (xOf(14.0) - xOf(0.0)) / static_cast<double>(grid.columns);
    const double cellHeight = (yOf(-2.0) - yOf(2.0)) / static_cast<double>(grid.rows);

    // Across a vertical boundary at pH x, along the potential E; down a
    // sloping one at pH x, from 0.03 V above to 0.03 V below the line.
    const struct
    {
        const char *what;
        const Example &set;
        bool vertical;
        double pH, E;
        int before, after;
    } cases[] = {
        {"Fe+2 | Fe(OH)2(s)", iron, true, (0.440 - 0.049) / kSlope, -0.30, 1, 3},
        {"Fe(OH)2(s) | Fe(s)", iron, false, 10.0, -0.049 - kSlope * 10.0, 3, 0},
        {"S(s) | H2S", sulfur, false, 3.0, 0.144 - kSlope * 3.0, 0, 3},
        {"HS- | S-2", sulfur, true, 2.0 * (0.444 - 0.062) / kSlope, -1.0, 4, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        load(c.set);
        paint(QStringLiteral("boundary_") + QString::fromUtf8(c.set.name).toLower());
        const QColor before = Module1.kolor(c.before);
        const QColor after = Module1.kolor(c.after);
        if (c.vertical) {
            const double y = yOf(c.E);
            const double line = xOf(c.pH);
            EXPECT_EQ(at(xOf(c.pH - 0.3), y), before);
            double x = xOf(c.pH - 0.3);
            while (x < xOf(c.pH + 0.3) && at(x, y) != after) {
                EXPECT_EQ(at(x, y), before) << x;
                x += 1.0;
            }
            EXPECT_LE(std::fabs(x - line), cellWidth + 1.0)
                << "change at " << x << ", line at " << line;
        } else {
            const double x = xOf(c.pH);
            const double line = yOf(c.E);
            EXPECT_EQ(at(x, yOf(c.E + 0.03)), before);
            double y = yOf(c.E + 0.03);
            while (y < yOf(c.E - 0.03) && at(x, y) != after) {
                EXPECT_EQ(at(x, y), before) << y;
                y += 1.0;
            }
            EXPECT_LE(std::fabs(y - line), cellHeight + 1.0)
                << "change at " << y << ", line at " << line;
        }
    }
}

// Species 1 and 5 typed, rows 2 to 4 blank (nK is still 5): the blank rows
// take no part, the element keeps its domain and every legend name has the
// colour of its domain in the map.
TEST_F(PourbaixPlotTest, BlankRowsTakeNoPartAndTheLegendMatchesTheMap)
{
    Example gaps = sulfur;
    gaps.name = "Two species";
    gaps.element = "Sulfur";
    gaps.rows[0].species = "Bisulfate";
    gaps.rows[4].species = "Sulfide";
    for (int j : {1, 2, 3}) {
        gaps.rows[static_cast<std::size_t>(j)] = {"", "", "", "", ""};
    }
    load(gaps);
    ASSERT_EQ(Module1.nK(1), 5);
    paint(QStringLiteral("blank_rows"));

    const struct
    {
        const char *name;
        double pH, E;
        int row;
    } domains[] = {{"Sulfur", 3.0, 0.0, 0}, {"Bisulfate", 3.0, 1.0, 1}, {"Sulfide", 3.0, -1.0, 5}};
    for (const auto &d : domains) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(at(xOf(d.pH), yOf(d.E)), Module1.kolor(d.row));
        // The legend sets a name letter by letter.
        QString inColour;
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Text && r.color == Module1.kolor(d.row)) {
                inColour += r.text;
            }
        }
        EXPECT_EQ(inColour, QString::fromUtf8(d.name));
    }
    // No cell in the colour of a blank row.
    int blank = 0;
    for (int y = static_cast<int>(yOf(2.0)) + 2; y < static_cast<int>(yOf(-2.0)) - 1; ++y) {
        for (int x = static_cast<int>(xOf(0.0)) + 2; x < static_cast<int>(xOf(14.0)) - 1; ++x) {
            const QColor c = image.pixelColor(x, y);
            blank
                += c == Module1.kolor(2) || c == Module1.kolor(3) || c == Module1.kolor(4) ? 1 : 0;
        }
    }
    EXPECT_EQ(blank, 0);
}

// The water lines and the title of the x axis follow the master ion: "p" and
// the ion's text before its first sign, the whole text when its only sign
// stands first, "pX" when it is empty.
TEST_F(PourbaixPlotTest, WaterLinesForHydrogenIonsOnly)
{
    const struct
    {
        const char *master;
        bool lines;
        const char *xTitle;
    } cases[]
        = {{"H+", true, "pH"},    {"h+", true, "ph"},   {"OH-", false, "pOH"},  {"", false, "pX"},
           {"Cl-", false, "pCl"}, {"+X", false, "p+X"}, {"A-B+", false, "pA-B"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.master);
        Example e = iron;
        e.masterIon = c.master;
        load(e);
        paint(QStringLiteral("water_") + QString::number(static_cast<int>(&c - cases)));
        EXPECT_EQ(pourbaix::pXTitle(Module1), QString::fromLatin1(c.xTitle));
        const zorva::PlotFrame f = frame();
        const auto v = [](double E) { return (E - 2.0) / (-2.0 - 2.0); };
        // The ends at u = 0 and 1, at pH 0 and 14, of E = E0 - 0.05916 pH.
        for (double E0 : {0.0, 1.229}) {
            const double x1 = f.x(0.0f), x2 = f.x(1.0f);
            const double y1 = f.y(static_cast<float>(v(E0)));
            const double y2 = f.y(static_cast<float>(v(E0 - kSlope * 14.0)));
            int found = 0;
            for (const DrawRecord &r : records) {
                found += r.kind == DrawRecord::Line && r.color == kNearBlack
                        && std::fabs(r.x1 - x1) < 0.01 && std::fabs(r.x2 - x2) < 0.01
                        && std::fabs(r.y1 - y1) < 0.01 && std::fabs(r.y2 - y2) < 0.01
                    ? 1
                    : 0;
            }
            EXPECT_EQ(found, c.lines ? 1 : 0) << "E0 " << E0;
        }
    }
}

// Ranges that the water lines leave: the oxygen line E = 1.229 - 0.05916 pH
// lies above Emax 1.0 V up to pH 3.87 and wholly above 0.3 V; the hydrogen
// line E = -0.05916 pH falls below Emin -0.5 V beyond pH 8.45. What the lines
// add to the picture, the difference against the same map whose master ion
// "H" draws none (the x title is "pH" for both), lies inside the frame, out
// to the outer edge of its line; and they are there where they cross it.
TEST_F(PourbaixPlotTest, WaterLinesStayInsideTheFrame)
{
    const struct
    {
        const char *emax, *emin;
        bool oxygen, hydrogen; // whether the line crosses the frame at pH 14
    } cases[]
        = {{"1.0", "-2", true, true}, {"2", "-0.5", true, false}, {"0.3", "-0.5", false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.emax) + " to " + c.emin);
        const QString name = QStringLiteral("zinc_%1_%2").arg(c.emax, c.emin);
        Example e = zinc;
        e.emax = c.emax;
        e.emin = c.emin;
        e.masterIon = "H";
        load(e);
        paint(name + QStringLiteral("_no_lines"));
        const QImage without = image;
        e.masterIon = "H+";
        load(e);
        paint(name);

        const double maxy = std::atof(c.emax);
        const double miny = std::atof(c.emin);
        ASSERT_EQ(Module1.maxy, static_cast<Single>(maxy));
        ASSERT_EQ(Module1.miny, static_cast<Single>(miny));
        const zorva::PlotFrame f = frame();
        // The clip: the frame out to the outer edge of its line, whole pixels.
        const double half = std::max(0.5, static_cast<double>(Module1.linethickness) * 0.25);
        const QRectF edge = QRectF(QPointF(f.x(0.0f), f.y(0.0f)), QPointF(f.x(1.0f), f.y(1.0f)))
                                .normalized()
                                .adjusted(-half, -half, half, half);
        const QRect inside(QPoint(static_cast<int>(std::floor(edge.left())),
                                  static_cast<int>(std::floor(edge.top()))),
                           QPoint(static_cast<int>(std::ceil(edge.right())) - 1,
                                  static_cast<int>(std::ceil(edge.bottom())) - 1));
        int outside = 0;
        int lines = 0;
        QPoint firstOutside;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (image.pixel(x, y) == without.pixel(x, y)) {
                    continue;
                }
                ++lines;
                if (!inside.contains(x, y)) {
                    firstOutside = outside == 0 ? QPoint(x, y) : firstOutside;
                    ++outside;
                }
            }
        }
        EXPECT_EQ(outside, 0) << "first at " << firstOutside.x() << ", " << firstOutside.y()
                              << "; frame " << inside.left() << ".." << inside.right() << " x "
                              << inside.top() << ".." << inside.bottom();
        EXPECT_GT(lines, 0);
        // Where a line crosses pH 10 inside the range, the picture changes on it.
        const auto drawnAt = [&](double pH, double E) {
            const int x = static_cast<int>(std::floor(xOf(pH)));
            const int y = static_cast<int>(std::floor(yOf(E)));
            bool changed = false;
            for (int d = -2; d <= 2; ++d) {
                changed = changed
                    || (image.valid(x, y + d) && image.pixel(x, y + d) != without.pixel(x, y + d));
            }
            return changed;
        };
        EXPECT_EQ(drawnAt(10.0, 1.229 - kSlope * 10.0), c.oxygen);
        EXPECT_EQ(drawnAt(10.0, -kSlope * 10.0), c.hydrogen);
        // In the band above the frame, where the plot title stands, nothing of
        // the lines.
        EXPECT_PRED_FORMAT2(samePictures, image.copy(0, 0, kWidth, inside.top()),
                            without.copy(0, 0, kWidth, inside.top()));
    }
}

// Ranges as typed into Emax and Emin: the range drawn, whether there are
// cells, and that every cell starts inside the frame. Each paint ends.
TEST_F(PourbaixPlotTest, RangesFromEmptyToAbsurd)
{
    const struct
    {
        const char *what, *emax, *emin;
        float maxy, miny;
        bool cells;
    } cases[] = {
        {"examples", "2", "-2", 2.0f, -2.0f, true},
        {"empty", "", "", 1.5f, -1.5f, true},
        {"equal", "0.5", ".5", 1.5f, -1.5f, true},
        {"300 V", "150", "-150", 150.0f, -150.0f, true},
        {"a ten-thousandth of a volt", "100.0001", "100", 100.0001f, 100.0f, true},
        // Ranges that stop the map ("Emax must be above Emin.", "Emax, Emin
        // out of range", "Emax: not a number; Emin: not a number"): the
        // empty frame of the default range, nothing drawn from them. (The
        // window refuses a form with a refused number whole, so only texts
        // stored by other means reach the map refused.)
        {"upside down", "-2", "2", 1.5f, -1.5f, false},
        {"no numbers", "abc", "x", 1.5f, -1.5f, false},
        {"beyond any width", "1e39", "-1e39", 1.5f, -1.5f, false},
        {"beyond a double", "1e999", "-1e999", 1.5f, -1.5f, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        Example e = iron;
        e.emax = c.emax;
        e.emin = c.emin;
        load(e);
        paint(QStringLiteral("range_") + QString::number(static_cast<int>(&c - cases)));
        EXPECT_EQ(Module1.maxy, c.maxy);
        EXPECT_EQ(Module1.miny, c.miny);
        EXPECT_EQ(Module1.minx, 0.0f);
        EXPECT_EQ(Module1.maxx, 14.0f);
        EXPECT_EQ(Module1.ibord, 3);
        EXPECT_EQ(filledRects() > 0, c.cells);
        const zorva::PlotFrame f = frame();
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::FilledRect && mapColour(r.color)) {
                ASSERT_GE(r.x1, f.x(0.0f) - 0.01);
                ASSERT_LT(r.x1, f.x(1.0f));
                ASSERT_GE(r.y1, f.y(0.0f) - 0.5);
                ASSERT_LT(r.y1, f.y(1.0f));
            }
        }
        bool axes = false;
        for (const DrawRecord &r : records) {
            axes = axes || (r.kind == DrawRecord::Text && r.text.contains(QStringLiteral("Volts")));
        }
        EXPECT_TRUE(axes);
    }
}

// The cells reach the frame on every side and nothing of them shows outside
// it: they are one pixel larger than their step, and clipped.
TEST_F(PourbaixPlotTest, NoCellOutsideTheFrame)
{
    for (Integer ires : {0, 4}) {
        SCOPED_TRACE(ires);
        Module1.ires = ires;
        load(iron);
        paint(QStringLiteral("frame_ires") + QString::number(ires));
        const int left = static_cast<int>(std::floor(xOf(0.0)));
        const int right = static_cast<int>(std::ceil(xOf(14.0)));
        const int top = static_cast<int>(std::floor(yOf(2.0)));
        const int bottom = static_cast<int>(std::ceil(yOf(-2.0)));
        // Off the ticks, which point into the frame at every pH unit and half volt.
        const int across = left + (right - left) * 3 / 10;
        const int down = top + (bottom - top) * 3 / 10;
        EXPECT_TRUE(mapColour(image.pixelColor(left + 3, down)));
        EXPECT_TRUE(mapColour(image.pixelColor(right - 3, down)));
        EXPECT_TRUE(mapColour(image.pixelColor(across, top + 3)));
        EXPECT_TRUE(mapColour(image.pixelColor(across, bottom - 3)));
        int outside = 0;
        for (int d = 2; d <= 4; ++d) {
            for (int y = top; y <= bottom; ++y) {
                outside += mapColour(image.pixelColor(left - d, y)) ? 1 : 0;
                outside += mapColour(image.pixelColor(right + d, y)) ? 1 : 0;
            }
            for (int x = left; x <= right; ++x) {
                outside += mapColour(image.pixelColor(x, top - d)) ? 1 : 0;
                outside += mapColour(image.pixelColor(x, bottom + d)) ? 1 : 0;
            }
        }
        EXPECT_EQ(outside, 0);
    }
}

} // namespace
