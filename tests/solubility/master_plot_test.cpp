// The master-ion plots (codes 21, 22 and the Solve types 25 to 28) drawn
// through the one drawing entry point, with the shared state set up as the
// master-ion window stores a series: where the fraction curves cross and the
// Log C lines meet on a 1024 x 768 picture (the window's example, silver
// chloride against pCl), what each code leaves for the marker and the next
// paint, twenty overlaid series, and constants far beyond any sense. Every
// picture is also saved as mplot/NAME.png in the test picture folder
// (support/pictures.h) for a look.

#include "plot/core/frame.h"
#include "shell/core/screen_geometry.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

const QColor nearBlack(1, 1, 1);

struct Row
{
    float w;
    const char *species;
    float logK;
    float x; // exponent of the master ion
    float c = 0.0f; // exponent of the constant species
};

// Series s as the window stores it: rows 0.. with their weight, name,
// constant (plain) and exponents, the K text typed as log K, the master ion
// and the constant species (none when V is 0); no corrections.
void loadSeries(Integer s, const std::vector<Row> &rows, const QString &ion = "Cl-", float V = 0.0f,
                const QString &constant = QString())
{
    Module1.nK(s) = static_cast<Integer>(rows.size()) - 1;
    for (Integer i = 0; i <= 9; ++i) {
        const bool used = i < static_cast<Integer>(rows.size());
        const Row r = used ? rows[static_cast<std::size_t>(i)] : Row {0, "", 0, 0};
        Module1.Ks(0, i, s) = r.w;
        Module1.Ks(1, i, s) = used ? std::pow(10.0f, r.logK) : 0.0f;
        Module1.Ks(2, i, s) = r.x;
        Module1.Ks(3, i, s) = r.c;
        Module1.speciesname(i, s) = QString::fromUtf8(r.species);
        Module1.Ktext(2, i, s) = QString::fromUtf8(r.species);
        Module1.Ktext(3, i, s) = used ? Str(r.logK) : QString();
    }
    Module1.Kslog(s) = 1;
    Module1.masterion(s) = ion;
    Module1.constantspeciesname(s) = constant;
    Module1.constantspeciesvalue(s) = V;
    Module1.iDavies(s) = 0;
    Module1.ionicstrength(s) = 0.1f;
}

// "AgCl(s) with 0.01 M K+": log K of each row against Cl-, shifted by
// agShift for Ag+ alone (the solubility product).
std::vector<Row> silverChloride(float agShift = 0.0f)
{
    return {{1, "Ag+", -9.7f + agShift, -1}, {1, "AgCl(aq)", -6.4f, 0}, {1, "AgCl2-", -4.4f, 1},
            {1, "AgCl3-2", -3.4f, 2},        {1, "AgCl4-3", -3.7f, 3},  {0, "K+", -2.0f, 0}};
}

// The frame of the master-ion plots: five border units at the right for the
// species legend.
zorva::PlotFrame frame()
{
    return {1024, 768, zorva::borderUnit(1024, 768), 5, 2.75f, 0.0f, 0.0f};
}

class MasterPlotTest : public GuiTest
{
protected:
    QImage image;
    std::vector<DrawRecord> records;

    void SetUp() override
    {
        GuiTest::SetUp();
        Module1.mytitle(2) = QStringLiteral("AgCl(s) with 0.01 M K+");
        Module1.no = 1;
        Module1.no2 = 1;
        loadSeries(1, silverChloride());
    }

    // The species legend right of the frame (210 rows and more here) runs
    // down to its last row that stands whole beside the frame: nothing is set
    // so low that its descenders or subscripts (half a line below the
    // baseline) reach the x axis labels or the bottom edge.
    void legendStopsAtTheBottom()
    {
        const double right = frame().x(1.0f);
        double lowest = 0.0;
        double size = 0.0;
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Text && r.x1 >= right) {
                lowest = std::max(lowest, r.y1);
                size = r.textSize;
            }
        }
        // The line height of the legend's text.
        QImage surface(8, 8, QImage::Format_RGB32);
        QPainter painter(&surface);
        Graphics g(painter, 8, 8);
        g.setTextSize(size);
        const double line = g.textHeight();
        const double bottom = frame().y(1.0f);
        EXPECT_LE(lowest + 0.5 * line, bottom + 0.25 * line);
        // At most one row and one empty row between series are left free
        // (a lowered piece stands a quarter line below its row).
        EXPECT_GT(lowest, bottom - 0.5 * line - 3.0 * line - 0.25 * line);
    }

    void paint(const QString &name, Integer itype)
    {
        image = paintPlot(itype, 1024, 768, &records);
        savePicture(image, QStringLiteral("mplot/") + name);
    }
};

int colourDistance(QRgb a, const QColor &b)
{
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green())
        + std::abs(qBlue(a) - b.blue());
}

// Whether a pixel within radius of (x, y) has (nearly) the colour c.
bool colourNear(const QImage &image, double x, double y, const QColor &c, int radius = 2)
{
    const int cx = static_cast<int>(std::lround(x));
    const int cy = static_cast<int>(std::lround(y));
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(cx + dx, cy + dy);
            if (image.rect().contains(p) && colourDistance(image.pixel(p), c) < 90) {
                return true;
            }
        }
    }
    return false;
}

// Lines in colour c drawn with the curve pen (frame and ticks are drawn with
// half of it).
std::vector<DrawRecord> curveLinesIn(const std::vector<DrawRecord> &records, const QColor &c)
{
    std::vector<DrawRecord> out;
    for (const DrawRecord &r : records) {
        if (r.kind == DrawRecord::Line && r.color == c
            && r.penSize == static_cast<double>(Module1.linethickness)) {
            out.push_back(r);
        }
    }
    return out;
}

// The x title as drawn: the pieces of text below the tick labels, in order.
QString xTitle(const std::vector<DrawRecord> &records, const zorva::PlotFrame &f)
{
    QString title;
    for (const DrawRecord &r : records) {
        if (r.kind == DrawRecord::Text && r.y1 > f.y(1.0f) + 1.5 * r.textSize) {
            title += r.text;
        }
    }
    return title;
}

// Surface point of (pX, fraction) and of (pX, log C) in a 0..-maxy frame.
QPointF fractionAt(double pX, double share)
{
    const zorva::PlotFrame f = frame();
    return {f.x(static_cast<float>(pX / 14.0)), f.y(static_cast<float>(1.0 - share))};
}
QPointF logCAt(double pX, double logC, double maxy = 9.0)
{
    const zorva::PlotFrame f = frame();
    return {f.x(static_cast<float>(pX / 14.0)), f.y(static_cast<float>(-logC / maxy))};
}

bool colourNear(const QImage &image, QPointF p, const QColor &c, int radius = 2)
{
    return colourNear(image, p.x(), p.y(), c, radius);
}

TEST_F(MasterPlotTest, EveryCodeLeavesItsRangesAndMarksTheSolvedPX)
{
    // Ranges for the axes and the marker, the x title from the master ion
    // without its charge, the frame back to three border units, and the
    // marker of the Solve types at pCl 2. Code 23 (precipitation) finds no
    // titration in a master-ion series; code 24 draws its own stacked set,
    // whose ranges the precipitation plot tests check.
    struct Case
    {
        Integer code;
        Integer iscale;
        float maxy;
        bool curves;
    } table[] = {{21, 0, 1, true}, {22, 0, 9, true},  {22, 1, 5, true},
                 {25, 0, 1, true}, {26, 0, 9, true},  {27, 0, 1, true},
                 {28, 1, 5, true}, {23, 0, 0, false}, {24, 0, 0, true}};
    const zorva::PlotFrame f = frame();
    for (const Case &c : table) {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.iscale);
        Module1.iscale = c.iscale;
        Module1.icursor = c.code >= 25 ? 1 : 0;
        Module1.cursor_pos = QStringLiteral("2");
        paint(QStringLiteral("code%1_%2").arg(c.code).arg(c.iscale), c.code);
        EXPECT_EQ(Module1.ibord, 3);
        EXPECT_EQ(Module1.minx, 0.0f);
        EXPECT_EQ(Module1.w0, 1024);
        EXPECT_EQ(Module1.h0, 768);
        EXPECT_EQ(!curveLinesIn(records, Module1.kolor(0)).empty(), c.curves);
        if (!c.curves || c.code == 24) {
            continue;
        }
        EXPECT_EQ(Module1.maxx, 14.0f);
        EXPECT_EQ(Module1.maxy, c.maxy);
        EXPECT_EQ(xTitle(records, f), QStringLiteral("pCl"));
        const bool marker = std::any_of(records.begin(), records.end(), [&](const DrawRecord &r) {
            return r.kind == DrawRecord::Line && r.color == nearBlack
                && std::fabs(r.x1 - static_cast<double>(f.x(2.0f / 14.0f))) < 0.01 && r.x1 == r.x2
                && r.y1 == static_cast<double>(f.y(0.0f)) && r.y2 == static_cast<double>(f.y(1.0f));
        });
        EXPECT_EQ(marker, c.code >= 25);
    }
}

TEST_F(MasterPlotTest, XTitleIsTheMasterIonWithoutItsCharge)
{
    struct Case
    {
        const char *ion;
        const char *title;
    } table[] = {{"Cl-", "pCl"},    {"Pb+2", "pPb"}, {"H+", "pH"}, {"I-", "pI"},
                 {"SO4-2", "pSO4"}, {"Cu", "pCu"},   {"", "p"}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.ion);
        Module1.masterion(1) = QString::fromUtf8(c.ion);
        paint(QStringLiteral("title"), 21);
        EXPECT_EQ(xTitle(records, frame()), QString::fromUtf8(c.title));
    }
}

TEST_F(MasterPlotTest, DistributionCurvesCrossWhereTheirTermsAreEqual)
{
    // Ag+ = AgCl(aq) at pCl 3.3 (each 0.488 of the silver), AgCl(aq) =
    // AgCl2- at pCl 2.0 (0.465); a third of a unit off there is no crossing.
    // K+ has weight 0: it runs along the bottom edge, never above it.
    struct Case
    {
        double pX, share;
        Integer k1, k2;
    } table[] = {{3.3, 0.488, 0, 1}, {2.0, 0.465, 1, 2}};
    paint(QStringLiteral("distribution"), 21);
    for (const Case &c : table) {
        SCOPED_TRACE(c.pX);
        const QPointF at = fractionAt(c.pX, c.share);
        EXPECT_TRUE(colourNear(image, at, Module1.kolor(c.k1), 4));
        EXPECT_TRUE(colourNear(image, at, Module1.kolor(c.k2), 4));
        const QPointF off = fractionAt(c.pX + 0.35, c.share);
        EXPECT_FALSE(colourNear(image, off, Module1.kolor(c.k1), 3)
                     && colourNear(image, off, Module1.kolor(c.k2), 3));
    }
    for (const DrawRecord &r : curveLinesIn(records, Module1.kolor(5))) {
        EXPECT_EQ(r.y1, static_cast<double>(frame().y(1.0f)));
        EXPECT_EQ(r.y2, static_cast<double>(frame().y(1.0f)));
    }
}

TEST_F(MasterPlotTest, LogConcentrationLinesMeetWhereTheChemistrySays)
{
    // log[Ag+] = -9.7 + pCl meets the master ion's line log[Cl-] = -pCl at
    // pCl 4.85; AgCl(aq) lies level at -6.4, K+ at -2 (its weight of 0 does
    // not hide it here), AgCl2- = -4.4 - pCl. Nothing runs outside the frame.
    paint(QStringLiteral("logc"), 22);
    struct Case
    {
        const char *name;
        double pX, logC;
        QColor colour;
    } table[] = {{"Ag+ meets Cl-", 4.85, -4.85, Module1.kolor(0)},
                 {"Cl- meets Ag+", 4.85, -4.85, nearBlack},
                 {"Ag+ at pCl 1", 1.0, -8.7, Module1.kolor(0)},
                 {"AgCl(aq)", 10.0, -6.4, Module1.kolor(1)},
                 {"AgCl2-", 3.0, -7.4, Module1.kolor(2)},
                 {"K+", 12.0, -2.0, Module1.kolor(5)},
                 {"Cl- at pCl 8", 8.0, -8.0, nearBlack}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(colourNear(image, logCAt(c.pX, c.logC), c.colour, 2));
    }
    // One unit of log C off the Ag+ line there is none of it.
    EXPECT_FALSE(colourNear(image, logCAt(4.85, -3.85), Module1.kolor(0), 3));
    const zorva::PlotFrame f = frame();
    for (Integer k = 0; k <= 5; ++k) {
        SCOPED_TRACE(k);
        const std::vector<DrawRecord> lines = curveLinesIn(records, Module1.kolor(k));
        ASSERT_FALSE(lines.empty());
        for (const DrawRecord &r : lines) {
            EXPECT_GE(std::min(r.y1, r.y2), f.y(0.0f) - 0.01);
            EXPECT_LE(std::max(r.y1, r.y2), f.y(1.0f) + 0.01);
        }
    }
}

TEST_F(MasterPlotTest, ConstantSpeciesLineFollowsItsConcentration)
{
    // Carbonate against pH with CO2(g) held at 3.162e-4 (log -3.5): its level
    // line in the colour after the last row; HCO3- = -7.82 - 3.5 + pH. With
    // the concentration 0 the level line is gone.
    const std::vector<Row> carbonate = {{1, "OH-", -14.0f, -1, 0},
                                        {1, "HCO3-", -7.82f, -1, 1},
                                        {1, "CO3-2", -18.15f, -2, 1},
                                        {1, "H2CO3", -1.47f, 0, 1}};
    for (float V : {3.162e-4f, 0.0f}) {
        SCOPED_TRACE(V);
        loadSeries(1, carbonate, QStringLiteral("H+"), V, QStringLiteral("CO2(g)"));
        paint(QStringLiteral("constant_%1").arg(V > 0.0f), 22);
        EXPECT_EQ(!curveLinesIn(records, Module1.kolor(4)).empty(), V > 0.0f);
        if (V > 0.0f) {
            EXPECT_TRUE(colourNear(image, logCAt(1.0, -3.5), Module1.kolor(4)));
            EXPECT_TRUE(colourNear(image, logCAt(6.0, -7.82 - 3.5 + 6.0), Module1.kolor(1)));
            EXPECT_TRUE(colourNear(image, logCAt(3.0, -1.47 - 3.5), Module1.kolor(3)));
        }
    }
}

TEST_F(MasterPlotTest, RowsWithABlankConstantDrawNothing)
{
    // Row 6 keeps the numbers and name of earlier data (a constant that would
    // lead from pCl 0 to 14 in both plots) but its K text is blank: it is no
    // species, in neither plot; typed, it shows in both.
    Module1.nK(1) = 6;
    Module1.Ks(0, 6, 1) = 1.0f;
    Module1.Ks(1, 6, 1) = 1e-4f;
    Module1.Ks(2, 6, 1) = 0.0f;
    Module1.speciesname(6, 1) = QStringLiteral("Old");
    for (const QString &typed : {QString(), QStringLiteral("  "), QStringLiteral("-4")}) {
        SCOPED_TRACE(typed.toStdString());
        Module1.Ktext(3, 6, 1) = typed;
        for (Integer code : {21, 22}) {
            SCOPED_TRACE(code);
            paint(QStringLiteral("blank%1_%2").arg(code).arg(typed.trimmed().isEmpty()), code);
            EXPECT_EQ(curveLinesIn(records, Module1.kolor(6)).empty(), typed.trimmed().isEmpty());
        }
    }
}

TEST_F(MasterPlotTest, TwentySeriesAreAllDrawn)
{
    // Overlay series s with the Ag+ constant lowered by 0.2·(s - 1): its
    // Ag+/AgCl(aq) crossing moves to pCl 3.3 + 0.2·(s - 1) and its Ag+ line
    // meets the Cl- line at pCl 4.85 + 0.1·(s - 1); series 1 and 20 both
    // show.
    Module1.no = 20;
    Module1.no2 = 20;
    for (Integer s = 1; s <= 20; ++s) {
        loadSeries(s, silverChloride(-0.2f * static_cast<float>(s - 1)));
    }
    paint(QStringLiteral("twenty_distribution"), 21);
    for (Integer s : {1, 20}) {
        SCOPED_TRACE(s);
        const double pX = 3.3 + 0.2 * static_cast<double>(s - 1);
        // The shares of the two at their crossing, AgCl2- the only other.
        const double rest = std::pow(10.0, -4.4 - pX + 6.4);
        const QPointF at = fractionAt(pX, 1.0 / (2.0 + rest));
        EXPECT_TRUE(colourNear(image, at, Module1.kolor(0), 3));
        EXPECT_TRUE(colourNear(image, at, Module1.kolor(1), 3));
    }
    legendStopsAtTheBottom();
    paint(QStringLiteral("twenty_logc"), 22);
    for (Integer s : {1, 20}) {
        SCOPED_TRACE(s);
        const double pX = 4.85 + 0.1 * static_cast<double>(s - 1);
        EXPECT_TRUE(colourNear(image, logCAt(pX, -pX), Module1.kolor(0), 2));
    }
    legendStopsAtTheBottom();
}

TEST_F(MasterPlotTest, HugeExponentsKeepTheDominantSpecies)
{
    // [S1] = 1e-12·[X]^-4 passes [S0] = 1 at pX 3 (a share of one half each)
    // and outgrows any float beyond pX 12.7; it still holds the whole master
    // ion at the right edge, where it runs along the top.
    loadSeries(1, {{1, "A", 0.0f, 0}, {1, "B", -12.0f, -4}});
    paint(QStringLiteral("huge"), 21);
    EXPECT_TRUE(colourNear(image, fractionAt(3.0, 0.5), Module1.kolor(0), 3));
    EXPECT_TRUE(colourNear(image, fractionAt(3.0, 0.5), Module1.kolor(1), 3));
    const zorva::PlotFrame f = frame();
    const std::vector<DrawRecord> top = curveLinesIn(records, Module1.kolor(1));
    EXPECT_TRUE(std::any_of(top.begin(), top.end(), [&](const DrawRecord &r) {
        return std::fabs(std::max(r.x1, r.x2) - f.x(1.0f)) < 0.5
            && std::fabs(r.y2 - f.y(0.0f)) < 0.5;
    }));
}

TEST_F(MasterPlotTest, AbsurdConstantsDrawOnlyInsideTheFrame)
{
    // Constants and exponents at and beyond the ends of the single range:
    // every code paints without hanging, every line it asks for has finite
    // ends, and no curve leaves the frame.
    const float big = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char *name;
        float w, K, x, c, V;
    } table[] = {{"largest K", 1, big, 1, 0, 0},
                 {"smallest K", 1, 1e-45f, -1, 0, 0},
                 {"infinite K", 1, inf, 1, 0, 0},
                 {"NaN K", 1, nan, 2, 0, 0},
                 {"negative K", 1, -1e10f, 1, 0, 0},
                 {"huge exponent", 1, 1, 1e30f, 0, 0},
                 {"infinite exponent", 1, 1, inf, 0, 0},
                 {"NaN exponent", 1, 1, nan, 0, 0},
                 {"huge weight", big, big, 0, 0, 0},
                 {"huge constant species", 1, 1, 0, 1e30f, big},
                 {"negative constant species", 1, 1, 0, 1, -1}};
    const zorva::PlotFrame f = frame();
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        loadSeries(1, silverChloride(), QStringLiteral("Cl-"), c.V, QStringLiteral("C"));
        for (Integer i = 0; i <= 9; ++i) {
            Module1.Ks(0, i, 1) = c.w;
            Module1.Ks(1, i, 1) = i % 2 == 0 ? c.K : 1e-3f;
            Module1.Ks(2, i, 1) = i % 3 == 0 ? c.x : -1.0f;
            Module1.Ks(3, i, 1) = c.c;
            Module1.Ktext(3, i, 1) = QStringLiteral("1");
        }
        Module1.nK(1) = 9;
        for (Integer code : {21, 22, 25, 26, 27, 28}) {
            SCOPED_TRACE(code);
            image = paintPlot(code, 1024, 768, &records);
            for (const DrawRecord &r : records) {
                if (r.kind != DrawRecord::Line) {
                    continue;
                }
                ASSERT_TRUE(std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2)
                            && std::isfinite(r.y2));
                if (r.penSize == static_cast<double>(Module1.linethickness)
                    && r.color != nearBlack) {
                    EXPECT_GE(std::min(r.y1, r.y2), f.y(0.0f) - 0.01);
                    EXPECT_LE(std::max(r.y1, r.y2), f.y(1.0f) + 0.01);
                }
            }
        }
    }
}

} // namespace
