// The redox plots (codes 31, 32, 35 and the Solve types 37, 38) drawn through
// the one drawing entry point on 1024 x 768 pictures, with the shared state
// set up as the reduction equilibria window stores a series: where the
// fraction curves cross, where the log concentrations lie with and without a
// solid, the Frost points and their labels, the chosen potential's marker,
// twenty overlaid series and sets far beyond any sense. Every picture is also
// saved as redox/NAME.png in the test picture folder (support/pictures.h).

#include "plot/core/frame.h"
#include "shell/core/screen_geometry.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

const QColor nearBlack(1, 1, 1);
constexpr double kSlope = 0.05916;

struct Row
{
    const char *n, *h, *h2o, *E0;
};

struct Set
{
    const char *name;
    std::vector<const char *> species; // lowest oxidation state first
    std::vector<Row> rows;
};

const Set vanadium {"Vanadium",
                    {"V(s)", "V+2", "V+3", "VO+2", "VO2+"},
                    {{"2", "0", "0", "-1.125"},
                     {"1", "0", "0", "-0.255"},
                     {"1", "2", "1", "0.337"},
                     {"1", "2", "1", "1.001"}}};
const Set manganese {"Manganese",
                     {"Mn(s)", "Mn+2", "Mn+3", "MnO2", "MnO4-2", "MnO4-"},
                     {{"2", "0", "0", "-1.182"},
                      {"1", "0", "0", "1.56"},
                      {"1", "4", "2", "0.90"},
                      {"2", "4", "2", "2.258"},
                      {"1", "0", "0", "0.56"}}};
const Set gold {
    "Gold", {"Au(s)", "Au+", "Au+3"}, {{"1", "0", "0", "1.69"}, {"2", "0", "0", "1.40"}}};
const Set oneCouple {"Couple", {"Red", "Ox"}, {{"2", "4", "0", "0.40"}}};

// Series s as the window stores a set: texts as typed, numbers read from
// them, the solid flag from species 1, nK the last row whose upper species
// is typed.
void storeSet(Integer s, const Set &set, float pH, float C)
{
    Module1.EEtext(0, 0, s) = QString::fromUtf8(set.name);
    Module1.nK(s) = 0;
    for (Integer i = 1; i <= 7; ++i) {
        const auto k = static_cast<std::size_t>(i - 1);
        const QString name = k < set.species.size() ? QString::fromUtf8(set.species[k]) : QString();
        Module1.EEtext(1, i, s) = name;
        Module1.speciesname(i - 1, s) = name;
        if (i >= 2 && !name.isEmpty()) {
            Module1.nK(s) = i - 1;
        }
    }
    for (Integer j = 1; j <= 6; ++j) {
        const auto k = static_cast<std::size_t>(j - 1);
        const Row r = k < set.rows.size() ? set.rows[k] : Row {"", "", "", ""};
        Module1.EEtext(2, j, s) = QString::fromUtf8(r.n);
        Module1.EEtext(3, j, s) = QString::fromUtf8(r.h);
        Module1.EEtext(4, j, s) = QString::fromUtf8(r.E0);
        Module1.EEtext(5, j, s) = QString::fromUtf8(r.h2o);
        Module1.EE(0, j, s) = static_cast<Single>(Val(QString::fromUtf8(r.E0)));
        Module1.EE(1, j, s) = static_cast<Single>(Val(QString::fromUtf8(r.n)));
        Module1.EE(2, j, s) = static_cast<Single>(Val(QString::fromUtf8(r.h)));
        Module1.EE(3, j, s) = static_cast<Single>(Val(QString::fromUtf8(r.h2o)));
    }
    Module1.iMs(s)
        = Module1.EEtext(1, 1, s).contains(QStringLiteral("(s)"), Qt::CaseInsensitive) ? 1 : 0;
    Module1.pH(s) = pH;
    Module1.C(s) = C;
}

// The frame of the potential plots (ibord 4) and of the Frost diagram (5).
zorva::PlotFrame frame(Integer ibord = 4)
{
    return {1024, 768, zorva::borderUnit(1024, 768), ibord, Module1.ybord, Module1.x0, Module1.y0};
}

// Surface point of (E, fraction) and of (E, log C) in the frame of the plot
// just drawn (its ranges are left in Module1).
QPointF fractionAt(double E, double share)
{
    const double u = (E - Module1.minx) / (Module1.maxx - Module1.minx);
    return {frame().x(static_cast<float>(u)), frame().y(static_cast<float>(1.0 - share))};
}
QPointF logCAt(double E, double logC)
{
    const double u = (E - Module1.minx) / (Module1.maxx - Module1.minx);
    return {frame().x(static_cast<float>(u)), frame().y(static_cast<float>(-logC / Module1.maxy))};
}
QPointF frostAt(double state, double nE)
{
    const double u = (state - Module1.minx) / (Module1.maxx - Module1.minx);
    const double v = 1.0 - (nE - Module1.miny) / (Module1.maxy - Module1.miny);
    return {frame(5).x(static_cast<float>(u)), frame(5).y(static_cast<float>(v))};
}

int colourDistance(QRgb a, const QColor &b)
{
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green())
        + std::abs(qBlue(a) - b.blue());
}

// Whether a pixel within radius of p has (nearly) the colour c.
bool colourNear(const QImage &image, QPointF p, const QColor &c, int radius = 2)
{
    const int cx = static_cast<int>(std::lround(p.x()));
    const int cy = static_cast<int>(std::lround(p.y()));
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q(cx + dx, cy + dy);
            if (image.rect().contains(q) && colourDistance(image.pixel(q), c) < 90) {
                return true;
            }
        }
    }
    return false;
}

// Lines in colour c drawn with the curve pen (the frame is drawn with half).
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

// Whether a curve line in colour c passes within tol pixels of p: where
// curves cross steeply the one drawn last hides the other's pixels.
bool curvePassesNear(const std::vector<DrawRecord> &records, const QColor &c, QPointF p,
                     double tol = 1.5)
{
    for (const DrawRecord &r : curveLinesIn(records, c)) {
        const QPointF a(r.x1, r.y1);
        const QPointF d = QPointF(r.x2, r.y2) - a;
        const double len2 = QPointF::dotProduct(d, d);
        const double t
            = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, d) / len2, 0.0, 1.0) : 0.0;
        const QPointF q = a + t * d - p;
        if (std::hypot(q.x(), q.y()) <= tol) {
            return true;
        }
    }
    return false;
}

bool sameRecord(const DrawRecord &a, const DrawRecord &b)
{
    return a.kind == b.kind && a.text == b.text && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2
        && a.y2 == b.y2 && a.textSize == b.textSize && a.penSize == b.penSize && a.color == b.color;
}

bool finiteRecord(const DrawRecord &r)
{
    return std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2);
}

class RedoxPlotTest : public GuiTest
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

    void load(const Set &set, float pH, float C)
    {
        storeSet(1, set, pH, C);
        Module1.mytitle(3) = QString::fromUtf8(set.name);
    }

    void paint(const QString &name, Integer itype)
    {
        image = paintPlot(itype, 1024, 768, &records);
        savePicture(image, QStringLiteral("redox/") + name);
    }

    std::vector<DrawRecord> textsNamed(const QString &text) const
    {
        std::vector<DrawRecord> out;
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Text && r.text == text) {
                out.push_back(r);
            }
        }
        return out;
    }
};

TEST_F(RedoxPlotTest, EveryCodeLeavesItsRanges)
{
    // Manganese: E° from -1.182 to 2.258 V gives -2..3 V; the Frost diagram
    // of vanadium spans oxidation states 0..5 and nE -3..0.
    struct Case
    {
        Integer code;
        Integer iscale;
        const Set *set;
        float minx, maxx, miny, maxy;
    } table[] = {{31, 0, &manganese, -2, 3, 0, 0}, {32, 0, &manganese, -2, 3, 0, 9},
                 {32, 1, &manganese, -2, 3, 0, 5}, {37, 0, &manganese, -2, 3, 0, 0},
                 {38, 1, &manganese, -2, 3, 0, 5}, {35, 0, &vanadium, 0, 5, -3, 0}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.code);
        load(*c.set, 0.0f, 0.1f);
        Module1.iscale = c.iscale;
        paint(QStringLiteral("ranges_%1_%2").arg(c.code).arg(c.iscale), c.code);
        EXPECT_EQ(Module1.ibord, 3);
        EXPECT_EQ(Module1.minx, c.minx);
        EXPECT_EQ(Module1.maxx, c.maxx);
        EXPECT_EQ(Module1.miny, c.miny);
        EXPECT_EQ(Module1.maxy, c.maxy);
        EXPECT_EQ(Module1.w0, 1024);
        EXPECT_EQ(Module1.h0, 768);
    }
}

TEST_F(RedoxPlotTest, OneCoupleCrossesAtItsFormalPotential)
{
    // Ox + 2 e- + 4 H+ = Red, E° 0.40 V, pH 3: Red and Ox cross at half at
    // 0.0450 V, Ox at 10/11 at 0.0746 V; Log C (0.01 M) both at -2.301 there
    // and Red at -5.381 0.1 V higher.
    load(oneCouple, 3.0f, 0.01f);
    paint(QStringLiteral("couple_31"), 31);
    const double formal = 0.40 - kSlope * 4 * 3 / 2;
    EXPECT_TRUE(colourNear(image, fractionAt(formal, 0.5), Module1.kolor(0)));
    EXPECT_TRUE(colourNear(image, fractionAt(formal, 0.5), Module1.kolor(1)));
    EXPECT_TRUE(colourNear(image, fractionAt(0.0746, 10.0 / 11.0), Module1.kolor(1)));
    EXPECT_TRUE(colourNear(image, fractionAt(0.0746, 1.0 / 11.0), Module1.kolor(0)));
    // 0.1 V off there is no crossing.
    EXPECT_FALSE(colourNear(image, fractionAt(formal + 0.1, 0.5), Module1.kolor(0), 3));
    EXPECT_FALSE(colourNear(image, fractionAt(formal - 0.1, 0.5), Module1.kolor(1), 3));

    paint(QStringLiteral("couple_32"), 32);
    EXPECT_TRUE(colourNear(image, logCAt(formal, -2.301), Module1.kolor(0)));
    EXPECT_TRUE(colourNear(image, logCAt(formal, -2.301), Module1.kolor(1)));
    EXPECT_TRUE(colourNear(image, logCAt(formal + 0.1, -5.381), Module1.kolor(0)));
    EXPECT_FALSE(colourNear(image, logCAt(formal + 0.1, -4.381), Module1.kolor(0), 3));
    // Curves stay in the frame.
    const zorva::PlotFrame f = frame();
    for (Integer k = 0; k <= 1; ++k) {
        for (const DrawRecord &r : curveLinesIn(records, Module1.kolor(k))) {
            EXPECT_GE(std::min(r.y1, r.y2), f.y(0.0f) - 0.01);
            EXPECT_LE(std::max(r.y1, r.y2), f.y(1.0f) + 0.01);
        }
    }
}

TEST_F(RedoxPlotTest, SolveTypesAreThePlotsPlusTheChosenPotential)
{
    // 37 draws what 31 draws and then the marker line and its label at the
    // chosen potential; 38 likewise over 32. A chosen E that holds no number
    // (empty, or a message another window left) draws no marker at 0 V.
    load(vanadium, 0.0f, 0.1f);
    struct Case
    {
        Integer plot, solve;
        const char *chosen;
        bool marker;
    } table[] = {{31, 37, ".5", true},
                 {32, 38, ".5", true},
                 {31, 37, "", false},
                 {32, 38, " No answer found.", false},
                 {32, 38, "-1.25", true}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.solve);
        SCOPED_TRACE(c.chosen);
        Module1.icursor = 0;
        Module1.cursor_pos = QString::fromUtf8(c.chosen);
        paint(QStringLiteral("solve_%1").arg(c.plot), c.plot);
        const std::vector<DrawRecord> plain = records;
        Module1.icursor = 1;
        paint(QStringLiteral("solve_%1_%2").arg(c.solve).arg(c.marker), c.solve);
        EXPECT_EQ(Module1.icursor, 1);
        ASSERT_EQ(records.size(), plain.size() + (c.marker ? 2 : 0));
        for (std::size_t i = 0; i < plain.size(); ++i) {
            ASSERT_TRUE(sameRecord(records[i], plain[i])) << i;
        }
        if (c.marker) {
            const double E = Val(QString::fromUtf8(c.chosen));
            const DrawRecord &line = records[plain.size()];
            EXPECT_EQ(line.kind, DrawRecord::Line);
            EXPECT_NEAR(line.x1, fractionAt(E, 0).x(), 0.01);
            EXPECT_EQ(line.x1, line.x2);
            EXPECT_EQ(records.back().text, Format(E, QStringLiteral("-0.000")));
        }
    }
}

TEST_F(RedoxPlotTest, SolidRunsAlongTheTopUntilItDissolves)
{
    // Vanadium, pH 0, C 0.1: the solid's line from the left edge to
    // Ed = -1.1546 V, V+2 below it rising 2/0.05916 decades per volt to
    // log 0.1, VO+2 holding nearly all at 0.5 V. Au(s), Au+, Au+3 (0.01 M):
    // the solid to 1.457 V, and both ions at log -4.90 at 1.40 V.
    struct Case
    {
        const char *name;
        const Set *set;
        float C;
        double end;
        struct Point
        {
            double E, logC;
            Integer colour;
        };
        std::vector<Point> points;
    } table[] = {
        {"vanadium",
         &vanadium,
         0.1f,
         -1.1546,
         {{-1.25, -1.0 - 2 * (1.25 - 1.1546) / kSlope, 1},
          {-1.0, -1.0, 1},
          {0.5, std::log10(0.1 * 0.9982), 3}}},
        {"gold", &gold, 0.01f, 1.457, {{1.40, -4.90, 1}, {1.40, -4.90, 2}, {1.9, -2.0, 2}}},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        load(*c.set, 0.0f, c.C);
        paint(QStringLiteral("solid_%1").arg(QString::fromUtf8(c.name)), 32);
        const std::vector<DrawRecord> solid = curveLinesIn(records, Module1.kolor(0));
        ASSERT_FALSE(solid.empty());
        double left = 1e9, right = -1e9;
        for (const DrawRecord &r : solid) {
            EXPECT_EQ(r.y1, static_cast<double>(frame().y(0.0f)));
            EXPECT_EQ(r.y2, static_cast<double>(frame().y(0.0f)));
            left = std::min({left, r.x1, r.x2});
            right = std::max({right, r.x1, r.x2});
        }
        EXPECT_NEAR(left, frame().x(0.0f), 0.01);
        EXPECT_NEAR(right, logCAt(c.end, 0).x(), 0.5);
        for (const auto &p : c.points) {
            SCOPED_TRACE(p.E);
            EXPECT_TRUE(curvePassesNear(records, Module1.kolor(p.colour), logCAt(p.E, p.logC)));
        }
        // Distribution: no curve of the solid, the dissolved species from
        // colour 1 on.
        paint(QStringLiteral("solid_%1_31").arg(QString::fromUtf8(c.name)), 31);
        EXPECT_TRUE(curveLinesIn(records, Module1.kolor(0)).empty());
        EXPECT_FALSE(curveLinesIn(records, Module1.kolor(1)).empty());
    }
}

TEST_F(RedoxPlotTest, FrostPointsAndLabels)
{
    // nE° below each point as "+##.000"; species 1 at the origin in colour 0.
    struct Case
    {
        const Set *set;
        float pH;
        std::vector<std::pair<double, const char *>> points; // state, label
    } table[] = {{&vanadium, 0.0f, {{2, "-2.250"}, {3, "-2.505"}, {4, "-2.168"}, {5, "-1.167"}}},
                 {&manganese,
                  7.0f,
                  {{2, "-2.364"}, {3, "-.804"}, {4, "-1.560"}, {6, "+1.299"}, {7, "+1.859"}}}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.set->name);
        load(*c.set, c.pH, 0.1f);
        // A stale eighth name (a titration's) is not part of the legend.
        Module1.speciesname(7, 1) = QStringLiteral("Stale");
        paint(QStringLiteral("frost_%1").arg(QString::fromUtf8(c.set->name)), 35);
        // The legend typesets its names a character at a time.
        QString legend;
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Text && r.x1 > frame(5).x(1.0f)) {
                legend += r.text;
            }
        }
        EXPECT_TRUE(legend.contains(QString::fromUtf8(c.set->species.back())));
        EXPECT_FALSE(legend.contains(QStringLiteral("Stale")));
        std::vector<DrawRecord> dots;
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::FilledOval) {
                dots.push_back(r);
            }
        }
        ASSERT_EQ(dots.size(), c.points.size() + 1);
        const QPointF origin = frostAt(0, 0);
        EXPECT_NEAR(dots[0].x1 + dots[0].x2 / 2, origin.x(), 0.01);
        EXPECT_NEAR(dots[0].y1 + dots[0].y2 / 2, origin.y(), 0.01);
        EXPECT_EQ(dots[0].color, Module1.kolor(0));
        for (std::size_t m = 0; m < c.points.size(); ++m) {
            SCOPED_TRACE(m);
            const double nE = Val(QString::fromUtf8(c.points[m].second));
            const QPointF at = frostAt(c.points[m].first, nE);
            const DrawRecord &d = dots[m + 1];
            EXPECT_NEAR(d.x1 + d.x2 / 2, at.x(), 0.1);
            EXPECT_NEAR(d.y1 + d.y2 / 2, at.y(), 0.5);
            EXPECT_EQ(d.color, Module1.kolor(static_cast<Integer>(m + 1)));
            const std::vector<DrawRecord> label = textsNamed(QString::fromUtf8(c.points[m].second));
            ASSERT_EQ(label.size(), 1u);
            // Under the point (at the right edge moved in to end at the
            // frame), its baseline a line below it.
            EXPECT_GT(label[0].y1, at.y() + 5.0);
            EXPECT_LT(label[0].y1, at.y() + 30.0);
            EXPECT_LT(label[0].x1, at.x() - 5.0);
            EXPECT_GT(label[0].x1, at.x() - (c.points[m].first == Module1.maxx ? 80.0 : 40.0));
        }
    }
}

TEST_F(RedoxPlotTest, TwentySeriesEachInItsPlace)
{
    // Twenty couples E° = -0.95 + 0.1 s, pH 0: each crosses at its own E°,
    // with and without a solid lowest species.
    for (const bool solid : {false, true}) {
        SCOPED_TRACE(solid);
        std::vector<std::string> potentials;
        Module1.no = 20;
        Module1.io = 1;
        for (Integer s = 1; s <= 20; ++s) {
            potentials.push_back(Str(-0.95 + 0.1 * static_cast<double>(s)).toStdString());
        }
        for (Integer s = 1; s <= 20; ++s) {
            const char *E0 = potentials[static_cast<std::size_t>(s - 1)].c_str();
            const Set couple = solid
                ? Set {"", {"M(s)", "M+", "M+2"}, {{"1", "0", "0", "-1.5"}, {"1", "0", "0", E0}}}
                : Set {"", {"M+", "M+2"}, {{"1", "0", "0", E0}}};
            storeSet(s, couple, 0.0f, 0.1f);
        }
        for (const Integer code : {31, 32, 35, 37, 38}) {
            SCOPED_TRACE(code);
            Module1.icursor = 1;
            Module1.cursor_pos = QStringLiteral("0.25");
            paint(QStringLiteral("twenty_%1_%2").arg(code).arg(solid), code);
            EXPECT_TRUE(std::all_of(records.begin(), records.end(), finiteRecord));
            const Integer lower = solid ? 1 : 0;
            for (Integer s = 1; s <= 20; s += 3) {
                const double E0 = -0.95 + 0.1 * static_cast<double>(s);
                if (code == 31 || code == 37) {
                    EXPECT_TRUE(
                        curvePassesNear(records, Module1.kolor(lower), fractionAt(E0, 0.5)));
                    EXPECT_TRUE(
                        curvePassesNear(records, Module1.kolor(lower + 1), fractionAt(E0, 0.5)));
                } else if (code == 32 || code == 38) {
                    EXPECT_TRUE(
                        colourNear(image, logCAt(E0, std::log10(0.05)), Module1.kolor(lower + 1)));
                }
            }
        }
    }
}

TEST_F(RedoxPlotTest, AbsurdSetsDrawNothingNotFinite)
{
    // Potentials, electrons and concentrations far beyond sense: every code
    // draws a bounded picture (a drawing that never ends meets the test's
    // timeout) and every drawn coordinate is finite.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    load(manganese, 0.0f, 0.1f);
    Module1.EE(0, 1, 1) = 1e30f;
    Module1.EE(1, 2, 1) = nan;
    Module1.EE(2, 3, 1) = 1e30f;
    Module1.EE(0, 4, 1) = -1e30f;
    Module1.EE(1, 5, 1) = 1e30f;
    Module1.pH(1) = 1e20f;
    Module1.no = 2;
    storeSet(2, vanadium, 0.0f, -1.0f);
    Module1.EE(1, 1, 2) = 0.0f;
    Module1.nK(2) = 99;
    Module1.icursor = 1;
    Module1.cursor_pos = QStringLiteral("1e300");
    for (const Integer code : {31, 32, 35, 37, 38}) {
        SCOPED_TRACE(code);
        paint(QStringLiteral("absurd_%1").arg(code), code);
        EXPECT_LT(records.size(), 1'000'000u) << "no runaway of strokes";
        EXPECT_TRUE(std::all_of(records.begin(), records.end(), finiteRecord));
    }
}

} // namespace
