// The acid-base plots drawn through the one drawing entry point, with the
// shared state set up as the acid-base input window stores a series: where the
// curves, water lines, buffer capacity and labels land on a 1024 x 768
// picture, what the routine leaves in the shared state, and the mended faults
// (OH- line without Kw, buffer capacity on the mL axis, palette wrap, series
// without concentrations, stray species segments). Every picture is also saved
// as abplot/NAME.png in the test picture folder (support/pictures.h) for a look.

#include "acidbase/core/acidbase_curves.h"
#include "plot/core/frame.h"
#include "shell/core/screen_geometry.h"
#include "shell/draw.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window_table.h"
#include "support/acid_reference.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/x_labels.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <vector>

namespace {

const QColor nearBlack(1, 1, 1);

// The tricarboxylic acid of the acid-base window's example (codes 1-8, 10).
void loadTricarboxylic(Integer s)
{
    Module1.nK(s) = 3;
    Module1.Ka(1, s) = 1.32e-3f;
    Module1.Ka(2, s) = 1.78e-5f;
    Module1.Ka(3, s) = 7.4e-8f;
    for (Integer j = 4; j <= 6; ++j) {
        Module1.Ka(j, s) = 0.0f;
    }
    Module1.Kw(s) = 1e-14;
    Module1.C(s) = 0.1f;
    Module1.B(s) = 0.1f;
    Module1.chargeH(s) = 0;
    Module1.counter(s) = 0;
    Module1.mL(s) = 50.0f;
    Module1.ionicstrength(s) = 0.1f;
    Module1.iDavies(s) = 0;
    Module1.ab(s) = 1;
}

// A monoprotic acid HA of pKa pKa, C mol/L titrated by B mol/L.
void loadMonoprotic(Integer s, double pKa, float C, float B, float mL, Integer ab = 1)
{
    loadTricarboxylic(s);
    Module1.nK(s) = 1;
    Module1.Ka(1, s) = static_cast<float>(std::pow(10.0, -pKa));
    Module1.Ka(2, s) = 0.0f;
    Module1.Ka(3, s) = 0.0f;
    Module1.C(s) = C;
    Module1.B(s) = B;
    Module1.mL(s) = mL;
    Module1.ab(s) = ab;
}

class AcidBasePlotTest : public GuiTest
{
protected:
    QImage image;
    std::vector<DrawRecord> records;

    void SetUp() override
    {
        GuiTest::SetUp();
        Module1.mytitle(0) = QStringLiteral("C6H3(COOH)3");
        loadTricarboxylic(1);
    }

    // Paints code itype on a white w x h picture at scale 1, as the main
    // window's paint does, and keeps the picture and what was drawn.
    void paint(const QString &name, Integer itype, int w = 1024, int h = 768)
    {
        image = paintPlot(itype, w, h, &records);
        savePicture(image, QStringLiteral("abplot/") + name);
    }
};

// Frame of a plot drawn with these margins on the picture just painted.
zorva::PlotFrame frameOf(Integer ibord, float ybord = 2.75f, Integer w = 1024, Integer h = 768)
{
    return {w,    h,   zorva::borderUnit(static_cast<int>(w), static_cast<int>(h)), ibord, ybord,
            0.0f, 0.0f};
}

int colourDistance(QRgb a, const QColor &b)
{
    return std::abs(qRed(a) - b.red()) + std::abs(qGreen(a) - b.green())
        + std::abs(qBlue(a) - b.blue());
}

// Whether a pixel within radius of (x, y) is dark (a near-black line of one
// pixel, antialiased over two rows).
bool darkNear(const QImage &image, double x, double y, int radius = 1)
{
    const int cx = static_cast<int>(std::lround(x));
    const int cy = static_cast<int>(std::lround(y));
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p(cx + dx, cy + dy);
            if (image.rect().contains(p)
                && qRed(image.pixel(p)) + qGreen(image.pixel(p)) + qBlue(image.pixel(p)) < 450) {
                return true;
            }
        }
    }
    return false;
}

// Whether a pixel within radius of (x, y) has (nearly) the colour c: the
// middle of a curve two pixels wide.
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

std::vector<DrawRecord> linesIn(const std::vector<DrawRecord> &records, const QColor &c)
{
    std::vector<DrawRecord> out;
    for (const DrawRecord &r : records) {
        if (r.kind == DrawRecord::Line && r.color == c) {
            out.push_back(r);
        }
    }
    return out;
}

const std::vector<double> kTricarboxylicKa = {1.32e-3, 1.78e-5, 7.4e-8};

TEST_F(AcidBasePlotTest, EveryCodeLeavesItsRangesAndRestoresTheFrame)
{
    // What each code leaves for the Solve marker and the next paint; every
    // picture goes to abplot/codeN.png.
    struct Case
    {
        Integer code;
        float maxx, maxy;
    } table[] = {{1, 14, 0}, {2, 14, 9}, {3, 4, 14}, {4, 4, 14}, {5, 14, 0},
                 {6, 14, 9}, {7, 14, 0}, {8, 14, 9}, {9, 2, 14}, {10, 14, 9}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.code);
        resetModule1();
        Module1.mytitle(0) = QStringLiteral("C6H3(COOH)3");
        loadTricarboxylic(1);
        if (c.code == 9) {
            // The stacked titration's own example: acetic acid, 3.16 M.
            loadMonoprotic(1, 4.757, 3.16f, 3.16f, 50.0f);
            Module1.mytitle(0) = QStringLiteral("CH3COOH");
        }
        if (c.code >= 5 && c.code <= 8) {
            Module1.icursor = 1;
            Module1.cursor_pos = QStringLiteral("6");
        }
        paint(QStringLiteral("code%1").arg(c.code), c.code);
        EXPECT_EQ(Module1.maxx, c.maxx);
        EXPECT_EQ(Module1.maxy, c.maxy);
        EXPECT_EQ(Module1.minx, 0.0f);
        EXPECT_EQ(Module1.ibord, 3);
        EXPECT_EQ(Module1.ybord, 2.75f);
        EXPECT_EQ(Module1.canvaswidth, 1024);
        EXPECT_EQ(Module1.canvasheight, 768);
        EXPECT_EQ(Module1.x0, 0.0f);
        EXPECT_EQ(Module1.y0, 0.0f);
        EXPECT_EQ(Module1.w0, 1024);
        EXPECT_EQ(Module1.h0, 768);
    }
}

TEST_F(AcidBasePlotTest, DistributionCurvesCrossAtThePKas)
{
    // Image check: alpha(j-1) and alpha(j) cross at pH = pKa(j), at the
    // height the fractions have there; a curve drawn in the wrong place (or
    // with the axis turned round) misses these points.
    paint(QStringLiteral("crossings1"), 1);
    const zorva::PlotFrame f = frameOf(3);
    for (std::size_t j = 1; j <= 3; ++j) {
        SCOPED_TRACE(j);
        const double h = kTricarboxylicKa[j - 1];
        const double a = alphas(kTricarboxylicKa, h)[j];
        const double x = f.x(static_cast<float>(-std::log10(h) / 14.0));
        const double y = f.y(static_cast<float>(1.0 - a));
        // The later curve covers the earlier one along the steep crossing:
        // look five pixels round.
        EXPECT_TRUE(colourNear(image, x, y, Module1.kolor(static_cast<Integer>(j - 1)), 5));
        EXPECT_TRUE(colourNear(image, x, y, Module1.kolor(static_cast<Integer>(j)), 5));
        // Half a pH unit off there is no crossing.
        const double off = f.x(static_cast<float>((-std::log10(h) + 0.5) / 14.0));
        EXPECT_FALSE(colourNear(image, off, y, Module1.kolor(static_cast<Integer>(j - 1)), 5)
                     && colourNear(image, off, y, Module1.kolor(static_cast<Integer>(j)), 5));
    }

    // Away from the crossings every species that stands clear of the others
    // and of the frame's edges lies at its own fraction.
    int checked = 0;
    for (double pH : {2.2, 3.3, 4.2, 5.3, 6.5, 7.8}) {
        const std::vector<double> a = alphas(kTricarboxylicKa, std::pow(10.0, -pH));
        for (std::size_t j = 0; j < a.size(); ++j) {
            bool clear = a[j] > 0.03 && a[j] < 0.97;
            for (std::size_t k = 0; k < a.size(); ++k) {
                clear = clear && (k == j || std::fabs(a[k] - a[j]) > 0.03);
            }
            if (clear) {
                SCOPED_TRACE(QStringLiteral("pH %1 species %2").arg(pH).arg(j).toStdString());
                EXPECT_TRUE(colourNear(image, f.x(static_cast<float>(pH / 14)),
                                       f.y(static_cast<float>(1 - a[j])),
                                       Module1.kolor(static_cast<Integer>(j))));
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 13);

    // Log C: the same crossings 0.30 below log C for a monoprotic acid.
    loadMonoprotic(1, 4.76, 0.01f, 0.1f, 50.0f);
    paint(QStringLiteral("crossings2"), 2);
    const double x = f.x(4.76f / 14.0f);
    const double y = f.y(static_cast<float>((2.0 + std::log10(2.0)) / 9.0));
    EXPECT_TRUE(colourNear(image, x, y, Module1.kolor(0)));
    EXPECT_TRUE(colourNear(image, x, y, Module1.kolor(1)));
}

TEST_F(AcidBasePlotTest, TitrationCurveRunsThroughTheChemistry)
{
    // Image check: 50.00 mL of 0.02000 M HA (pKa 6.27) with 0.1000 M NaOH
    // on the mL axis (0..20 mL): pH 6.27 at 5 mL, the jump at 10 mL, pH
    // 11.89 at 15 mL (excess 0.5 mmol OH- in 65 mL).
    loadMonoprotic(1, 6.27, 0.02f, 0.1f, 50.0f);
    Module1.imL = 1;
    paint(QStringLiteral("titration_mL"), 3);
    EXPECT_EQ(Module1.maxx, 20.0f);
    const zorva::PlotFrame f = frameOf(3);
    const auto at = [&](double mL, double pH) {
        return QPointF(f.x(static_cast<float>(mL / 20.0)), f.y(static_cast<float>(1 - pH / 14)));
    };
    // At 10 mL the curve stands almost upright: it passes the equivalence pH
    // 9.25 (0.01667 M A-: [OH-] = sqrt(Kw/Ka·C)).
    const struct
    {
        double mL, pH;
    } points[] = {{5.0, 6.27}, {10.0, 9.25}, {15.0, 14 + std::log10(0.5 / 65)}};
    for (const auto &p : points) {
        SCOPED_TRACE(p.mL);
        const QPointF q = at(p.mL, p.pH);
        EXPECT_TRUE(colourNear(image, q.x(), q.y(), nearBlack));
    }
    // Off the curve: pH 6.27 at 3 mL and at 7 mL.
    EXPECT_FALSE(colourNear(image, at(3.0, 6.27).x(), at(3.0, 6.27).y(), nearBlack));
    EXPECT_FALSE(colourNear(image, at(7.0, 6.27).x(), at(7.0, 6.27).y(), nearBlack));
}

TEST_F(AcidBasePlotTest, TheVolumeAxisReadsTheCurveWhereItLies)
{
    // 10.30 mL of 0.1000 M acetic acid (pKa 4.757) with 0.1000 M NaOH runs to
    // 20.6 mL; 25.00 mL of 0.0500 M glycine hydrochloride (pKa 2.35, 9.78)
    // with 0.1000 M NaOH runs to 37.5 mL. Each label stands at its volume, and
    // the volume read off the labels where the curve crosses a pH on its steep
    // parts is the volume of base that gives that pH, from the charge balance
    // solved for the volume: Vb = Va (Ca nbar - h + Kw/h) / (Cb + h - Kw/h),
    // nbar the protons the acid has given up at h.
    struct Case
    {
        const char *name;
        std::vector<double> pKa;
        float C, mL, maxx;
        std::vector<double> labels; // the last two are the ruler
        std::vector<double> pH;
    };
    const Case cases[] = {
        {"acetic_10_3", {4.757}, 0.1f, 10.3f, 20.6f, {4, 10, 20}, {4.757, 7.0, 9.0, 11.0}},
        {"glycine_25", {2.35, 9.78}, 0.05f, 25.0f, 37.5f, {12, 24, 36}, {6.0, 10.5, 11.0, 11.5}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        loadMonoprotic(1, c.pKa[0], c.C, 0.1f, c.mL);
        Module1.nK(1) = static_cast<Integer>(c.pKa.size());
        for (std::size_t j = 1; j < c.pKa.size(); ++j) {
            Module1.Ka(static_cast<Integer>(j + 1), 1)
                = static_cast<float>(std::pow(10.0, -c.pKa[j]));
        }
        Module1.imL = 1;
        paint(QString::fromUtf8(c.name), 3);
        ASSERT_FLOAT_EQ(Module1.maxx, c.maxx);
        expectLabelsAt(records, c.labels, static_cast<double>(c.maxx));
        const zorva::PlotFrame f = frameOf(3);
        for (const double pH : c.pH) {
            SCOPED_TRACE(pH);
            const double h = std::pow(10.0, -pH);
            double beta = 1.0, given = 0.0, sum = 1.0;
            for (std::size_t j = 0; j < c.pKa.size(); ++j) {
                beta *= std::pow(10.0, -c.pKa[j]) / h; // [H(n-j-1)A] / [HnA]
                given += static_cast<double>(j + 1) * beta;
                sum += beta;
            }
            const double nbar = given / sum;
            const double excess = h - 1e-14 / h;
            const double Vb = static_cast<double>(c.mL) * (static_cast<double>(c.C) * nbar - excess)
                / (0.1 + excess);
            const double x
                = curveXAtHeight(records, nearBlack, f.y(static_cast<float>(1 - pH / 14)));
            const QString a = Str(c.labels[1]);
            const QString b = Str(c.labels[2]);
            EXPECT_NEAR(readOffLabels(records, a, b, x), Vb, 0.05);
        }
    }
}

TEST_F(AcidBasePlotTest, StrongAcidTitratedWithStrongAcidEndsAtTheMixture)
{
    // 25 mL of 0.01 M HCl titrated with 0.1 M HCl to phi = 2 (5 mL): the
    // mixture holds (25·0.01 + Vt·0.1)/(25 + Vt) mol/L of H+, pH 2 at the start,
    // 1.740 at phi = 1 (2.5 mL) and 1.602 at the end, on both axes; not the
    // pH 1.155 (1.071) of [H+] averaged with weights 1 and maxx.
    const struct
    {
        const char *what;
        Integer imL;
        float maxx;
    } axes[] = {{"fraction axis", 0, 2.0f}, {"mL axis", 1, 5.0f}};
    for (const auto &a : axes) {
        SCOPED_TRACE(a.what);
        loadTricarboxylic(1);
        Module1.nK(1) = 0;
        Module1.counter(1) = -1;
        Module1.C(1) = 0.01f;
        Module1.B(1) = 0.1f;
        Module1.mL(1) = 25.0f;
        Module1.ab(1) = -1;
        Module1.imL = a.imL;
        paint(QStringLiteral("own_kind_%1").arg(a.imL), 3);
        EXPECT_EQ(Module1.maxx, a.maxx);
        const zorva::PlotFrame f = frameOf(3);
        const auto at = [&](double u, double pH) {
            return QPointF(f.x(static_cast<float>(u)), f.y(static_cast<float>(1 - pH / 14)));
        };
        const auto mixture = [](double r) { return -std::log10((0.01 + r * 0.1) / (1 + r)); };
        // Just inside the frame's edges, where the curve is not under the frame line.
        const double on[][2]
            = {{0.01, mixture(0.002)}, {0.5, mixture(0.1)}, {0.99, mixture(0.198)}};
        for (const auto &p : on) {
            SCOPED_TRACE(p[0]);
            const QPointF q = at(p[0], p[1]);
            EXPECT_TRUE(colourNear(image, q.x(), q.y(), nearBlack));
        }
        const QPointF old = at(0.99, a.imL == 1 ? 1.071 : 1.155);
        EXPECT_FALSE(colourNear(image, old.x(), old.y(), nearBlack));
    }
}

TEST_F(AcidBasePlotTest, SplitLayoutTurnsTheLogCDiagramAndRestoresTheCanvas)
{
    // Odd canvas width: both halves use the whole part of half of it. On the
    // left half pH runs up the side and log C across; the species 0 and 1 of
    // the tricarboxylic acid cross at pH 2.88, log C = log(0.1·alpha).
    paint(QStringLiteral("split_odd"), 10, 1023, 768);
    EXPECT_EQ(Module1.canvaswidth, 1023);
    EXPECT_EQ(Module1.canvasheight, 768);
    EXPECT_EQ(Module1.x0, 0.0f);
    EXPECT_EQ(Module1.y0, 0.0f);
    const double b = zorva::borderUnit(1023, 768);
    const double half = 511;
    const double h = kTricarboxylicKa[0];
    const double logC = std::log10(0.1 * alphas(kTricarboxylicKa, h)[1]);
    const double x = 2 * b + (-logC / 9.0) * (half - 3 * b);
    const double y = 1.25 * b + (1.0 + std::log10(h) / 14.0) * (768 - 3 * b);
    EXPECT_TRUE(colourNear(image, x, y, Module1.kolor(0)));
    EXPECT_TRUE(colourNear(image, x, y, Module1.kolor(1)));
    // The titration half starts at pH 1.97 at the left edge of the right half.
    const zorva::PlotFrame right {511, 768, static_cast<std::int64_t>(b), 3, 2.75f, 511.0f, 0.0f};
    EXPECT_TRUE(colourNear(image, right.x(0.0f) + 2, right.y(1.0f - 1.97f / 14.0f), nearBlack));
}

TEST_F(AcidBasePlotTest, WaterLinesOncePerSeriesAndNeverFromAMissingKw)
{
    // A second series as Overlay leaves it before its Kw is stored: Kw = 0.
    // Its OH- line would lie at infinity; it is left out, the H+ line stays.
    Module1.no = 2;
    loadTricarboxylic(2);
    Module1.Kw(2) = 0.0;
    const zorva::PlotFrame f = frameOf(3);
    struct Case
    {
        Integer code, iKw;
        size_t lines;
    } table[] = {{2, 1, 3}, {2, 0, 0}, {6, 0, 3}, {8, 0, 3}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.code);
        Module1.iKw = c.iKw;
        paint(QStringLiteral("water%1_%2").arg(c.code).arg(c.iKw), c.code);
        std::vector<DrawRecord> water;
        for (const DrawRecord &r : linesIn(records, nearBlack)) {
            if (r.penSize == 2.0) { // the curve pen; the frame and ticks use half
                water.push_back(r);
            }
        }
        ASSERT_EQ(water.size(), c.lines);
        for (const DrawRecord &r : water) {
            EXPECT_TRUE(std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2)
                        && std::isfinite(r.y2));
        }
        if (c.lines == 3) {
            EXPECT_NEAR(water[0].x2, f.x(9.0f / 14.0f), 0.01); // H+ to pH 9 at log C -9
            EXPECT_NEAR(water[1].x1, f.x(5.0f / 14.0f), 0.01); // OH- from pH 5
            EXPECT_NEAR(water[1].y2, f.y(0.0f), 0.01);
            EXPECT_NEAR(water[2].x2, water[0].x2, 0.01);
        }
    }
}

TEST_F(AcidBasePlotTest, TwentySeriesWrapThePaletteColours)
{
    // Twenty identical titrations: series 17 to 20 reuse the colours of 1 to 4,
    // so those colours draw twice the lines of series 5's.
    Module1.no = 20;
    for (Integer s = 1; s <= 20; ++s) {
        loadTricarboxylic(s);
    }
    for (Integer code : {3, 4}) {
        SCOPED_TRACE(code);
        paint(QStringLiteral("wrap%1").arg(code), code);
        const size_t five = linesIn(records, Module1.kolor(4)).size();
        ASSERT_GT(five, 10u);
        const size_t species = code == 4 ? 1 : 0; // code 4 adds species 0..3 in kolor(0..3)
        for (Integer k = 0; k <= 3; ++k) {
            if (species == 0) {
                EXPECT_EQ(linesIn(records, Module1.kolor(k)).size(), 2 * five);
            } else {
                EXPECT_GT(linesIn(records, Module1.kolor(k)).size(), 2 * five);
            }
        }
        EXPECT_EQ(linesIn(records, Module1.kolor(15)).size(), five);
    }
}

TEST_F(AcidBasePlotTest, MLAxisLeavesOutSeriesWithoutConcentrations)
{
    // A series without a titrant or analyte has no volume: it is left out of
    // the range and the drawing, the others keep a finite mL axis.
    Module1.imL = 1;
    Module1.no = 2;
    loadTricarboxylic(2);
    Module1.mL(2) = 20.0f;
    for (auto blank : {&SharedState::B, &SharedState::C}) {
        Module1.B(2) = 0.1f;
        Module1.C(2) = 0.1f;
        (Module1.*blank)(2) = 0.0f;
        paint(QStringLiteral("mL_blank"), 3);
        EXPECT_EQ(Module1.maxx, 200.0f);
        EXPECT_FALSE(linesIn(records, Module1.kolor(0)).empty());
        EXPECT_TRUE(linesIn(records, Module1.kolor(1)).empty());
    }
    // Nothing to draw at all: still a finite frame.
    Module1.C(1) = 0.0f;
    paint(QStringLiteral("mL_none"), 3);
    EXPECT_TRUE(std::isfinite(Module1.maxx));
    EXPECT_GT(Module1.maxx, 0.0f);
}

// Height (surface y) of the curve in colour c at surface x, from the lines
// drawn; NaN when no line spans x.
double curveYAt(const std::vector<DrawRecord> &records, const QColor &c, double x)
{
    for (const DrawRecord &r : linesIn(records, c)) {
        const double lo = std::min(r.x1, r.x2);
        const double hi = std::max(r.x1, r.x2);
        if (lo <= x && x <= hi && hi > lo) {
            return r.y1 + (r.y2 - r.y1) * (x - r.x1) / (r.x2 - r.x1);
        }
    }
    return NAN;
}

TEST_F(AcidBasePlotTest, BufferCapacityAlongTitrationIsTheSameOnBothAxes)
{
    // The tricarboxylic example (0.1 M, 50 mL, 0.1 M NaOH) spans 0..4
    // equivalents or 0..200 mL: the same points of the frame. The capacity
    // along the curve must not depend on the axis: the two curves agree
    // within a pixel, at the equivalence points as well.
    Module1.ibuffercap = 1;
    const QColor grey(85, 85, 85);
    const zorva::PlotFrame f = frameOf(3);
    paint(QStringLiteral("buffer_phi"), 3);
    std::vector<DrawRecord> phi = records;
    Module1.imL = 1;
    paint(QStringLiteral("buffer_mL"), 3);
    int compared = 0;
    for (float u : {0.05f, 0.125f, 0.25f, 0.375f, 0.6f, 0.74f, 0.9f}) {
        SCOPED_TRACE(u);
        const double a = curveYAt(phi, grey, f.x(u));
        const double b = curveYAt(records, grey, f.x(u));
        ASSERT_TRUE(std::isfinite(a));
        EXPECT_NEAR(b, a, 1.0);
        ++compared;
    }
    EXPECT_EQ(compared, 7);
    // Half way to the first equivalence (phi 0.5, 25 mL) the capacity is
    // that of the acid diluted to 0.1·50/75 M at the curve's pH there.
    const double pH
        = 14.0 * (1.0 - (curveYAt(records, nearBlack, f.x(0.125f)) - f.y(0)) / (f.y(1) - f.y(0)));
    const double h = std::pow(10.0, -pH);
    double beta = 1e-14 / h + h;
    for (double K : kTricarboxylicKa) {
        beta += 0.1 * 50 / 75 * K * h / ((K + h) * (K + h));
    }
    EXPECT_NEAR(curveYAt(records, grey, f.x(0.125f)), f.y(static_cast<float>(1.0 - 2 * beta / 0.1)),
                2.0);
}

TEST_F(AcidBasePlotTest, SpeciesAlongTheTitrationStartFromTheirOwnSeries)
{
    // Series 2, 3.16 M HCl (no constants), starts inside the frame at pH 0:
    // its first species segment must start at its own fraction 1 at x = 0,
    // not at the last fraction of series 1 (0 at pH 14), which drew a stray
    // line from the bottom to the top of the frame.
    Module1.no = 2;
    loadMonoprotic(2, 0.0, 3.16f, 3.16f, 50.0f);
    Module1.nK(2) = 0;
    Module1.counter(2) = -1;
    paint(QStringLiteral("code4_stray"), 4);
    const zorva::PlotFrame f = frameOf(4);
    bool ownStart = false;
    for (const DrawRecord &r : linesIn(records, Module1.kolor(0))) {
        const bool fromLeftEdge = std::fabs(r.x1 - f.x(0.0f)) < 0.5;
        EXPECT_FALSE(fromLeftEdge && std::fabs(r.y1 - f.y(1.0f)) < 1.0
                     && std::fabs(r.y2 - f.y(0.0f)) < 1.0)
            << "stray species line from (" << r.x1 << ", " << r.y1 << ")";
        ownStart |= fromLeftEdge && std::fabs(r.y1 - f.y(0.0f)) < 0.5
            && std::fabs(r.y2 - f.y(0.0f)) < 0.5;
    }
    EXPECT_TRUE(ownStart);
}

TEST_F(AcidBasePlotTest, StackedTitrationsReplaceTheSeriesAndLabelEachCurve)
{
    // Fifteen titrations whatever the number of series; series 1's own
    // concentrations become 10^0.5 M. The key, a row per series with a
    // stroke of its colour, stands in the right half of the frame where no
    // curve runs: low for a base titrant (whose curves end high), high for
    // an acid titrant.
    for (Integer ab : {1, -1}) {
        SCOPED_TRACE(ab);
        resetModule1();
        loadMonoprotic(1, 4.757, 0.1f, 0.2f, 50.0f, ab);
        paint(QStringLiteral("stack%1").arg(ab), 9);
        EXPECT_EQ(Module1.no, 15);
        for (Integer s = 1; s <= 15; ++s) {
            EXPECT_EQ(Module1.C(s), zorva::stackedConcentration(static_cast<int>(s)));
            EXPECT_EQ(Module1.B(s), Module1.C(s));
            EXPECT_EQ(Module1.Ka(1, s), Module1.Ka(1, 1));
            EXPECT_EQ(Module1.ab(s), ab);
        }
        std::vector<DrawRecord> labels;
        std::vector<DrawRecord> swatches;
        for (std::size_t i = 1; i < records.size(); ++i) {
            const DrawRecord &r = records[i];
            if (r.kind == DrawRecord::Text && r.text.endsWith(QStringLiteral(" M"))) {
                labels.push_back(r);
                swatches.push_back(records[i - 1]);
            }
        }
        ASSERT_EQ(labels.size(), 15u);
        EXPECT_EQ(labels.front().text, QStringLiteral("3.16e0 M"));
        EXPECT_EQ(labels[1].text, QStringLiteral("1.00e0 M"));
        EXPECT_EQ(labels.back().text, QStringLiteral("3.16e-7 M"));
        QImage scratch(4, 4, QImage::Format_RGB32);
        QPainter p(&scratch);
        Graphics m(p, 4, 4);
        m.setTextSize(labels.front().textSize);
        const zorva::PlotFrame f = frameOf(3);
        for (Integer s = 1; s <= 15; ++s) {
            const DrawRecord &r = labels[static_cast<size_t>(s - 1)];
            EXPECT_EQ(r.x1, labels.front().x1);
            EXPECT_GT(r.x1, f.x(0.5f));
            EXPECT_LT(r.x2, f.x(1.0f));
            EXPECT_NEAR(r.y1 - labels.front().y1, m.textHeight() * static_cast<double>(s - 1),
                        0.01);
            const DrawRecord &swatch = swatches[static_cast<size_t>(s - 1)];
            EXPECT_EQ(swatch.kind, DrawRecord::Line);
            EXPECT_EQ(swatch.color, Module1.kolor(s - 1));
            EXPECT_LT(swatch.x2, r.x1);
        }
        if (ab == 1) {
            EXPECT_GT(labels.front().y1, f.y(0.5f));
            EXPECT_LT(labels.back().y1, f.y(1.0f));
        } else {
            EXPECT_GT(labels.front().y1, f.y(0.0f));
            EXPECT_LT(labels.back().y1, f.y(0.5f));
        }
    }
}

TEST_F(AcidBasePlotTest, IndicatorBandLiesUnderTheCurveAndShowsItsWindowAfterThePaint)
{
    WindowHooks saved = windowHooks(WindowId::Indicator);
    int shown = 0;
    windowHooks(WindowId::Indicator).show = [&shown] { ++shown; };
    Module1.ind = 1;
    Module1.ndicator = 5.0f;
    paint(QStringLiteral("indicator"), 3);
    EXPECT_EQ(shown, 0); // not from inside the paint
    processEvents();
    EXPECT_EQ(shown, 1);
    windowHooks(WindowId::Indicator) = saved;

    const zorva::PlotFrame f = frameOf(3);
    bool band = false;
    for (const DrawRecord &r : records) {
        if (r.kind == DrawRecord::FilledRect && r.color == QColor(255, 255, 150)) {
            band = true;
            EXPECT_NEAR(r.y1, 426.7, 0.1);
            EXPECT_NEAR(r.y2, 95.8, 0.1); // height
            EXPECT_NEAR(r.x1, f.x(0.0f) + 1, 0.01);
        }
    }
    EXPECT_TRUE(band);
    // Edge lines at pH 6 and 4, then the curve on top of the band: pH 5 is
    // reached at about 1.7 equivalents.
    EXPECT_TRUE(darkNear(image, f.x(0.1f), 426.7));
    EXPECT_TRUE(darkNear(image, f.x(0.1f), 521.4));
    EXPECT_FALSE(darkNear(image, f.x(0.1f), 440.0));
    EXPECT_TRUE(colourNear(image, f.x(0.1f), 470.0, QColor(255, 255, 150), 0));
    Module1.ind = 0;
    paint(QStringLiteral("no_indicator"), 3);
    EXPECT_FALSE(colourNear(image, f.x(0.1f), 470.0, QColor(255, 255, 150), 0));
}

TEST_F(AcidBasePlotTest, SolveHydrogenUsesTheShownSeriesCoefficientsForEverySeries)
{
    // Two equal acids, series 1 at I = 0.1 with corrections, series 2 (the
    // shown one) at I = 0. Code 5 draws both with series 2's coefficients (1):
    // alpha0 crosses 0.5 at pKa for both; code 7 corrects series 1, whose
    // pKa' = pKa + 2 log f1 lies about 0.21 lower.
    Module1.no = 2;
    loadMonoprotic(1, 4.76, 0.1f, 0.1f, 50.0f);
    loadMonoprotic(2, 4.76, 0.1f, 0.1f, 50.0f);
    Module1.iDavies(1) = 1;
    Module1.iDavies(2) = 1;
    Module1.ionicstrength(1) = 0.1f;
    Module1.ionicstrength(2) = 0.0f;
    const zorva::PlotFrame f = frameOf(3);
    const auto crossings = [&] {
        std::vector<double> xs;
        for (const DrawRecord &r : linesIn(records, Module1.kolor(0))) {
            const double half = f.y(0.5f);
            if ((r.y1 - half) * (r.y2 - half) <= 0 && r.y1 != r.y2) {
                xs.push_back(r.x1 + (r.x2 - r.x1) * (half - r.y1) / (r.y2 - r.y1));
            }
        }
        return xs;
    };
    const double pKaX = f.x(4.76f / 14.0f);
    paint(QStringLiteral("solve5"), 5);
    std::vector<double> xs = crossings();
    ASSERT_EQ(xs.size(), 2u);
    EXPECT_NEAR(xs[0], pKaX, 1.0);
    EXPECT_NEAR(xs[1], pKaX, 1.0);
    paint(QStringLiteral("solve7"), 7);
    xs = crossings();
    ASSERT_EQ(xs.size(), 2u);
    const double f1 = std::pow(10.0, -(0.51 * std::sqrt(0.1) / (1 + std::sqrt(0.1)) - 0.15 * 0.1));
    EXPECT_NEAR(xs[0], f.x(static_cast<float>((4.76 + 2 * std::log10(f1)) / 14.0)), 1.0);
    EXPECT_NEAR(xs[1], pKaX, 1.0);
}

TEST_F(AcidBasePlotTest, EveryCodeStaysInItsFrameForOneAndTwentySeries)
{
    // Fraction and mL axes, base and acid titrants, with and without the
    // buffer capacity and the indicator band: every curve line finite and
    // inside its frame (the split layout's two frames side by side).
    struct Options
    {
        Integer imL, ab, extras;
    } options[] = {{0, 1, 0}, {1, -1, 1}, {0, -1, 1}, {1, 1, 0}};
    for (Integer no : {1, 20}) {
        for (const Options &o : options) {
            for (Integer code = 1; code <= 10; ++code) {
                SCOPED_TRACE(QStringLiteral("no %1 mL %2 ab %3 extras %4 code %5")
                                 .arg(no)
                                 .arg(o.imL)
                                 .arg(o.ab)
                                 .arg(o.extras)
                                 .arg(code)
                                 .toStdString());
                resetModule1();
                Module1.no = no;
                for (Integer s = 1; s <= no; ++s) {
                    loadTricarboxylic(s);
                    Module1.C(s) = 0.01f * static_cast<float>(s);
                    Module1.ab(s) = o.ab;
                    Module1.nK(s) = 1 + (s - 1) % 3;
                }
                Module1.imL = o.imL;
                Module1.ibuffercap = o.extras;
                Module1.ind = o.extras;
                Module1.ndicator = 7.0f;
                paint(QStringLiteral("sweep"), code);
                const zorva::PlotFrame f = frameOf(code == 4 ? 4 : 3);
                const double left = code == 10 ? 2 * zorva::borderUnit(1024, 768) : f.x(0.0f);
                size_t curves = 0;
                for (const DrawRecord &r : records) {
                    // Curves and water lines; the frame, ticks and band edges
                    // are drawn with thinner pens.
                    if (r.kind != DrawRecord::Line || r.penSize < 2.0) {
                        continue;
                    }
                    ++curves;
                    ASSERT_TRUE(std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2)
                                && std::isfinite(r.y2));
                    for (double x : {r.x1, r.x2}) {
                        EXPECT_GE(x, left - 0.5);
                        EXPECT_LE(x, f.x(1.0f) + 0.5);
                    }
                    for (double y : {r.y1, r.y2}) {
                        EXPECT_GE(y, f.y(0.0f) - 0.5);
                        EXPECT_LE(y, f.y(1.0f) + 0.5);
                    }
                }
                EXPECT_GT(curves, 0u);
            }
        }
    }
}

TEST_F(AcidBasePlotTest, MessagesFollowThePaint)
{
    // Charges beyond the coefficient table switch the corrections of the
    // series off with one message, shown after the paint, and the curves are
    // drawn uncorrected; the Track option's message also waits for the paint.
    Module1.chargeH(1) = 12;
    Module1.iDavies(1) = 1;
    Module1.track = true;
    paint(QStringLiteral("charges"), 1);
    const QString track = QStringLiteral("Preferences/track is on.") + Module1.CR + Module1.CR
        + QStringLiteral("Module1.display");
    EXPECT_FALSE(fake.messages.contains(track));
    processEvents();
    EXPECT_EQ(fake.messages.count(track), 1);
    EXPECT_EQ(
        fake.messages.count(QStringLiteral("Ion charges are too large for activity corrections!")),
        1);
    EXPECT_EQ(Module1.iDavies(1), 0);
    EXPECT_FALSE(linesIn(records, Module1.kolor(3)).empty());
}

} // namespace
