// The metal-ligand plots (codes 11 to 19) drawn through the one drawing entry
// point, with the shared state set up as the metal-ligand input window stores
// a series: where the fraction, Log C and pM curves land on a 1024 x 768
// picture (against closed forms worked out here), the curve of the metal bound
// by the other ligand, the ranges the routine leaves, the stacked titrations
// and robustness against absurd constants. Every picture is also saved as
// kfplot/NAME.png in the test picture folder (support/pictures.h) for a look.

#include "plot/core/frame.h"
#include "shell/core/screen_geometry.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/x_labels.h"

#include <QImage>

#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

namespace {

const QColor nearBlack(1, 1, 1);

// Series s: metal with stepwise constants log10 Kf(1..nK), CM mol/L of metal,
// CL mol/L of ligand (the titrant), mL mL of metal solution, no corrections.
void loadMetal(Integer s, const std::vector<double> &logK, float CM, float CL, float mL = 50.0f)
{
    Module1.nK(s) = static_cast<Integer>(logK.size());
    for (Integer j = 1; j <= 6; ++j) {
        Module1.Kf(j, s)
            = j <= Module1.nK(s) ? std::pow(10.0, logK[static_cast<std::size_t>(j - 1)]) : 0.0;
    }
    Module1.CM(s) = CM;
    Module1.CL(s) = CL;
    Module1.mL(s) = mL;
    Module1.aN(s) = 1.0f;
    Module1.F0prime(s) = 1.0;
    Module1.chargeM(s) = 2;
    Module1.chargeL(s) = 0;
    Module1.iDavies(s) = 0;
    Module1.ionicstrength(s) = 0.1f;
    Module1.ab(s) = 1;
}

const std::vector<double> kCopperAmmonia = {3.99, 3.34, 2.73, 1.97};
const double kCobaltEdta = 16.45;

void loadCopperAmmonia(Integer s)
{
    loadMetal(s, kCopperAmmonia, 0.01f, 0.1f);
}

// Co2+ and EDTA4-, 0.1 M each.
void loadCobaltEdta(Integer s)
{
    loadMetal(s, {kCobaltEdta}, 0.1f, 0.1f);
    Module1.chargeL(s) = -4;
}

// Delta fractions at free ligand L from the stepwise constants, with the side
// reaction F0prime: delta_j = beta_j L^j / (F0prime + sum beta_i L^i), the
// share of the other ligand (F0prime - 1) / (that sum).
struct Deltas
{
    std::vector<double> d;
    double other = 0.0;
};
Deltas deltas(const std::vector<double> &logK, double L, double F0prime = 1.0)
{
    std::vector<double> terms {1.0};
    double beta = 1.0;
    for (double k : logK) {
        beta *= std::pow(10.0, k);
        terms.push_back(beta * std::pow(L, static_cast<double>(terms.size())));
    }
    double sum = F0prime - 1.0;
    for (double t : terms) {
        sum += t;
    }
    Deltas out;
    for (double t : terms) {
        out.d.push_back(t / sum);
    }
    out.other = (F0prime - 1.0) / sum;
    return out;
}

// pM of a 1:1 complex (conditional constant K) after phi equivalents of
// ligand titrant CL mol/L were added to metal CM mol/L: with the diluted
// totals Mt and Lt = phi·Mt the balances M + ML = Mt, L + ML = Lt give
// K M^2 + B M - Mt = 0, B = K (Lt - Mt) + 1, solved in the form that does not
// cancel for either sign of B.
double pM11(double logK, double CM, double CL, double phi)
{
    const double K = std::pow(10.0, logK);
    const double Mt = CM * CL / (CL + CM * phi);
    const double B = K * (phi * Mt - Mt) + 1.0;
    const double root = std::sqrt(B * B + 4.0 * K * Mt);
    const double M = B >= 0.0 ? 2.0 * Mt / (B + root) : (root - B) / (2.0 * K);
    return -std::log10(M);
}

class MetalPlotTest : public GuiTest
{
protected:
    QImage image;
    std::vector<DrawRecord> records;

    void SetUp() override
    {
        GuiTest::SetUp();
        Module1.mytitle(0) = QStringLiteral("Cu2+ NH3");
        loadCopperAmmonia(1);
    }

    void paint(const QString &name, Integer itype)
    {
        image = paintPlot(itype, 1024, 768, &records);
        savePicture(image, QStringLiteral("kfplot/") + name);
    }
};

zorva::PlotFrame frameOf(Integer ibord)
{
    return {1024, 768, zorva::borderUnit(1024, 768), ibord, 2.75f, 0.0f, 0.0f};
}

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

// Lines in the curve pen (frame and ticks are drawn with half of it).
std::vector<DrawRecord> curveLinesIn(const std::vector<DrawRecord> &records, const QColor &c)
{
    std::vector<DrawRecord> out;
    for (const DrawRecord &r : linesIn(records, c)) {
        if (r.penSize == static_cast<double>(Module1.linethickness)) {
            out.push_back(r);
        }
    }
    return out;
}

TEST_F(MetalPlotTest, EveryCodeLeavesItsRangesAndRestoresTheFrame)
{
    // What each code leaves for the Solve marker and the next paint, with the
    // examples' data: Cu-NH3 against pL (log K1 3.99: pL 0..10), the Co-EDTA
    // titration (two equivalents, pM up to 17: 0..20). Every picture goes to
    // kfplot/codeN.png.
    struct Case
    {
        Integer code;
        float maxx, maxy;
        Integer no;
    } table[] = {{11, 10, 0, 1}, {12, 10, 9, 1}, {13, 2, 20, 1}, {14, 2, 20, 1}, {15, 10, 0, 1},
                 {16, 10, 9, 1}, {17, 10, 0, 1}, {18, 10, 9, 1}, {19, 2, 20, 15}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.code);
        resetModule1();
        if (c.code == 13 || c.code == 14 || c.code == 19) {
            Module1.mytitle(0) = QStringLiteral("Co2+ EDTA");
            loadCobaltEdta(1);
        } else {
            Module1.mytitle(0) = QStringLiteral("Cu2+ NH3");
            loadCopperAmmonia(1);
        }
        if (c.code >= 15 && c.code <= 18) {
            Module1.icursor = 1;
            Module1.cursor_pos = QStringLiteral("3.5");
        }
        paint(QStringLiteral("code%1").arg(c.code), c.code);
        EXPECT_EQ(Module1.maxx, c.maxx);
        EXPECT_EQ(Module1.maxy, c.maxy);
        EXPECT_EQ(Module1.minx, 0.0f);
        EXPECT_EQ(Module1.no, c.no);
        EXPECT_EQ(Module1.ibord, 3);
        EXPECT_EQ(Module1.canvaswidth, 1024);
        EXPECT_EQ(Module1.canvasheight, 768);
        EXPECT_EQ(Module1.w0, 1024);
        EXPECT_EQ(Module1.h0, 768);
        EXPECT_FALSE(curveLinesIn(records, c.code == 13 ? nearBlack : Module1.kolor(0)).empty());
    }
}

TEST_F(MetalPlotTest, DistributionCurvesCrossAtTheFormationConstants)
{
    // delta(j-1) = delta(j) at pL = log Kj (conditional, with corrections):
    // the Cu-NH3 constants, and Co-EDTA with charges +2/-4 at I = 0.1 with
    // corrections on, where K' = K·f(4) (f(4) = 0.019034): pL 14.730.
    struct Case
    {
        const char *name;
        std::vector<double> logK; // conditional, as the crossings lie
        bool cobalt;
        float maxx;
    } table[] = {{"copper", kCopperAmmonia, false, 10.0f},
                 {"cobalt", {kCobaltEdta + std::log10(0.019034)}, true, 20.0f}};
    const zorva::PlotFrame f = frameOf(3);
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        if (c.cobalt) {
            loadCobaltEdta(1);
            Module1.iDavies(1) = 1;
        } else {
            loadCopperAmmonia(1);
        }
        paint(QStringLiteral("crossings_%1").arg(c.name), 11);
        ASSERT_EQ(Module1.maxx, c.maxx);
        for (std::size_t j = 1; j <= c.logK.size(); ++j) {
            SCOPED_TRACE(j);
            const double pL = c.logK[j - 1];
            const double d = deltas(c.logK, std::pow(10.0, -pL)).d[j];
            const double x = f.x(static_cast<float>(pL / c.maxx));
            const double y = f.y(static_cast<float>(1.0 - d));
            const QColor before = Module1.kolor(static_cast<Integer>(j - 1));
            const QColor after = Module1.kolor(static_cast<Integer>(j));
            EXPECT_TRUE(colourNear(image, x, y, before, 4));
            EXPECT_TRUE(colourNear(image, x, y, after, 4));
            // A third of a pL unit off there is no crossing.
            const double off = f.x(static_cast<float>((pL + 0.35) / c.maxx));
            EXPECT_FALSE(colourNear(image, off, y, before, 4)
                         && colourNear(image, off, y, after, 4));
        }
    }
}

TEST_F(MetalPlotTest, LogConcentrationCurvesLieAtTheirConcentrationsAndStopAtTheBottom)
{
    // Cu-NH3, CM = 0.01 M: at pL 3 each species at log10(CM·delta_j); no
    // curve runs below the frame (log C = -9), though delta_0 falls to 1e-14
    // at pL 0.
    const zorva::PlotFrame f = frameOf(3);
    paint(QStringLiteral("logc"), 12);
    const Deltas at3 = deltas(kCopperAmmonia, 1e-3);
    for (std::size_t j = 0; j < at3.d.size(); ++j) {
        SCOPED_TRACE(j);
        const double logC = std::log10(0.01 * at3.d[j]);
        EXPECT_TRUE(colourNear(image, f.x(0.3f), f.y(static_cast<float>(-logC / 9.0)),
                               Module1.kolor(static_cast<Integer>(j)), 3));
        const std::vector<DrawRecord> lines
            = curveLinesIn(records, Module1.kolor(static_cast<Integer>(j)));
        ASSERT_FALSE(lines.empty());
        for (const DrawRecord &r : lines) {
            EXPECT_LE(std::max(r.y1, r.y2), f.y(1.0f) + 0.01);
            EXPECT_GE(std::min(r.y1, r.y2), f.y(0.0f) - 0.01);
        }
    }
}

TEST_F(MetalPlotTest, OtherLigandCurveOnlyWithASideReaction)
{
    // Cu-NH3 with F0prime = 100: at pL 3 the other ligand holds
    // (F0prime - 1)/F0 = 0.795 of the metal, drawn in near-black; with
    // F0prime = 1 nothing is drawn there. The fractions of the complexes
    // shrink by the same F0.
    const zorva::PlotFrame f = frameOf(3);
    struct Case
    {
        Integer code;
        double F0prime;
    } table[] = {{11, 1.0}, {11, 100.0}, {12, 1.0}, {12, 100.0}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.F0prime);
        Module1.F0prime(1) = c.F0prime;
        paint(QStringLiteral("other%1_%2").arg(c.code).arg(c.F0prime), c.code);
        const Deltas at3 = deltas(kCopperAmmonia, 1e-3, c.F0prime);
        const Deltas with = deltas(kCopperAmmonia, 1e-3, 100.0);
        const auto y = [&](double share) {
            return c.code == 11 ? f.y(static_cast<float>(1.0 - share))
                                : f.y(static_cast<float>(-std::log10(0.01 * share) / 9.0));
        };
        EXPECT_EQ(colourNear(image, f.x(0.3f), y(with.other), nearBlack), c.F0prime > 1.0);
        EXPECT_TRUE(colourNear(image, f.x(0.3f), y(at3.d[1]), Module1.kolor(1)));
        EXPECT_EQ(curveLinesIn(records, nearBlack).empty(), c.F0prime == 1.0);
    }

    // Along the titrations of code 14 (two series, so that the titrations
    // are drawn in palette colours) only series 2's side reaction adds a
    // near-black curve. It enters where the titration does, at the right
    // edge (excess ligand), and ends at phi = 0 (pL 40), where the other
    // ligand holds 99/100 of the metal.
    Module1.no = 2;
    loadCopperAmmonia(2);
    for (double F0prime : {1.0, 100.0}) {
        SCOPED_TRACE(F0prime);
        Module1.F0prime(1) = 1.0;
        Module1.F0prime(2) = F0prime;
        paint(QStringLiteral("other14_%1").arg(F0prime), 14);
        const std::vector<DrawRecord> other = curveLinesIn(records, nearBlack);
        EXPECT_EQ(other.empty(), F0prime == 1.0);
        if (!other.empty()) {
            const zorva::PlotFrame f4 = frameOf(4);
            EXPECT_NEAR(other.front().x1, f4.x(1.0f), 0.5);
            EXPECT_NEAR(other.back().x2, f4.x(0.0f), 0.5);
            EXPECT_NEAR(other.back().y2, f4.y(static_cast<float>(1.0 - 99.0 / 100.0)), 1.0);
        }
    }
}

TEST_F(MetalPlotTest, TitrationCurvesRunThroughTheChemistry)
{
    // The Co-EDTA titration, CM = CL = 0.1 M, on the fraction axis and in mL
    // (50 mL of metal: 25, 50, 100 mL): pM 1.477 at phi 0.5, 8.876 at phi 1
    // (1/2 (log K' - log 0.05)), log K' at phi 2; with aN = 0.05434 (EDTA at
    // pH 9), log K' = 15.185 and pM 8.243 at phi 1.
    struct Case
    {
        const char *name;
        Integer imL;
        float aN;
        float maxx;
        double pM1, pM2;
    } table[] = {{"phi", 0, 1.0f, 2.0f, 8.876, 16.450},
                 {"mL", 1, 1.0f, 100.0f, 8.876, 16.450},
                 {"aN", 0, 0.05434f, 2.0f, 8.243, 15.185}};
    const zorva::PlotFrame f = frameOf(3);
    for (const Case &c : table) {
        SCOPED_TRACE(c.name);
        loadCobaltEdta(1);
        Module1.aN(1) = c.aN;
        Module1.imL = c.imL;
        paint(QStringLiteral("titration_%1").arg(c.name), 13);
        ASSERT_EQ(Module1.maxx, c.maxx);
        ASSERT_EQ(Module1.maxy, 20.0f);
        const double logK = kCobaltEdta + std::log10(static_cast<double>(c.aN));
        // The reference reproduces the textbook numbers.
        EXPECT_NEAR(pM11(logK, 0.1, 0.1, 0.5), 1.477, 0.001);
        EXPECT_NEAR(pM11(logK, 0.1, 0.1, 1.0), c.pM1, 0.001);
        EXPECT_NEAR(pM11(logK, 0.1, 0.1, 2.0), c.pM2, 0.001);
        const auto at = [&](double phi, double pM) {
            return QPointF(f.x(static_cast<float>(phi / 2.0)),
                           f.y(static_cast<float>(1.0 - pM / 20.0)));
        };
        // On the curve, and (away from the jump) not a pM unit above it;
        // the last point just inside the right edge.
        for (double phi : {0.25, 0.5, 0.9, 1.0, 1.1, 1.5, 1.99}) {
            SCOPED_TRACE(phi);
            const double pM = pM11(logK, 0.1, 0.1, phi);
            const QPointF on = at(phi, pM);
            EXPECT_TRUE(colourNear(image, on.x(), on.y(), nearBlack));
            if (std::fabs(phi - 1.0) > 0.05) {
                const QPointF off = at(phi, pM + 1.0);
                EXPECT_FALSE(colourNear(image, off.x(), off.y(), nearBlack));
            }
        }
    }
}

TEST_F(MetalPlotTest, TitrationPMRangeIsTheSameOnEveryPaint)
{
    // The range estimate starts from no ligand bound whatever the last delta
    // call left in nL: 0..20 for Co-EDTA on the first paint and on a repaint.
    // Without complexation worth a plot (or with a negative constant) the
    // range stays 0..10.
    struct Case
    {
        double K1;
        float nL;
        float maxy;
    } table[] = {{std::pow(10.0, kCobaltEdta), 0.0f, 20.0f},
                 {std::pow(10.0, kCobaltEdta), 1.0f, 20.0f},
                 {std::pow(10.0, kCobaltEdta), 5.0f, 20.0f},
                 {1e4, 0.9f, 10.0f},
                 {-5.0, 0.0f, 10.0f}};
    for (const Case &c : table) {
        SCOPED_TRACE(c.K1);
        SCOPED_TRACE(c.nL);
        loadMetal(1, {0.0}, 0.1f, 0.1f);
        Module1.Kf(1, 1) = c.K1;
        for (int paint = 0; paint < 2; ++paint) {
            Module1.nL(1) = c.nL;
            image = paintPlot(13, 1024, 768, &records);
            EXPECT_EQ(Module1.maxy, c.maxy);
        }
    }
}

TEST_F(MetalPlotTest, FrameRangesFollowTheFirstConstants)
{
    // pL range 5·N((log K1 + 4)/5), at least 10, shared by overlaid series;
    // the titration range one equivalent past the last complex, or its volume.
    struct Case
    {
        Integer code;
        std::vector<std::vector<double>> series;
        Integer imL;
        float maxx;
    } table[] = {
        {11, {{4.1}}, 0, 10.0f},
        {11, {{12.0}}, 0, 15.0f},
        {12, {{8.0}, {12.0}}, 0, 15.0f},
        {11, {{kCobaltEdta}}, 0, 20.0f},
        {13, {kCopperAmmonia}, 0, 5.0f},
        {13, {{kCobaltEdta}, kCopperAmmonia}, 0, 5.0f},
        {14, {{kCobaltEdta}, {5.0, 4.0}}, 1, 150.0f},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(c.code);
        SCOPED_TRACE(c.series.size());
        Module1.no = static_cast<Integer>(c.series.size());
        for (Integer s = 1; s <= Module1.no; ++s) {
            loadMetal(s, c.series[static_cast<std::size_t>(s - 1)], 0.1f, 0.1f);
        }
        Module1.imL = c.imL;
        paint(QStringLiteral("range%1_%2").arg(c.code).arg(c.series.size()), c.code);
        EXPECT_EQ(Module1.maxx, c.maxx);
    }
}

TEST_F(MetalPlotTest, MLAxisLeavesOutSeriesWithoutTitrant)
{
    // A series with CL = 0 would ask for an infinite volume: it is left out
    // of the range and not drawn; the other series keeps its 0..100 mL.
    Module1.imL = 1;
    Module1.no = 2;
    loadCobaltEdta(1);
    loadCobaltEdta(2);
    Module1.CL(2) = 0.0f;
    paint(QStringLiteral("mL_blank"), 13);
    EXPECT_EQ(Module1.maxx, 100.0f);
    EXPECT_FALSE(curveLinesIn(records, Module1.kolor(0)).empty());
    EXPECT_TRUE(curveLinesIn(records, Module1.kolor(1)).empty());
    // Nothing to draw at all: still a finite frame.
    Module1.CL(1) = 0.0f;
    paint(QStringLiteral("mL_none"), 13);
    EXPECT_EQ(Module1.maxx, 1.0f);
}

TEST_F(MetalPlotTest, TheVolumeAxisReadsTheEquivalencePointWhereItLies)
{
    // 10.30 mL of 0.1 M Co+2 with 0.1 M EDTA (log K 16.45) runs to 20.6 mL:
    // the labels stand at their volumes and the pM jump reads 10.30 mL.
    Module1.imL = 1;
    loadCobaltEdta(1);
    Module1.mL(1) = 10.3f;
    paint(QStringLiteral("mL_10_3"), 13);
    ASSERT_FLOAT_EQ(Module1.maxx, 20.6f);
    expectLabelsAt(records, {4.0, 10.0, 20.0}, 20.6);
    const double jump = steepestCurveX(records, kNearBlack, 0.3f, 0.7f);
    EXPECT_NEAR(readOffLabels(records, QStringLiteral("10"), QStringLiteral("20"), jump), 10.3,
                0.1);
}

TEST_F(MetalPlotTest, FractionsAlongTheTitrationStartFromTheirOwnSeries)
{
    // Code 14 with two series: the second one's delta_0 starts where its
    // titration enters the frame (at the right edge, with free metal nearly
    // gone), not at the last fraction of series 1 (delta_0 = 1 at pL 40),
    // which drew a stray line from the top right corner. Along the curve the
    // fractions follow the 1:1 balance: delta_0 = 1/2 at phi 0.5.
    Module1.no = 2;
    loadCobaltEdta(1);
    loadMetal(2, {10.0}, 0.1f, 0.1f);
    paint(QStringLiteral("code14_two"), 14);
    const zorva::PlotFrame f = frameOf(4);
    for (const DrawRecord &r : curveLinesIn(records, Module1.kolor(0))) {
        const bool atTopRight = (std::fabs(r.x1 - f.x(1.0f)) < 1.0 && r.y1 < f.y(0.0f) + 2.0)
            || (std::fabs(r.x2 - f.x(1.0f)) < 1.0 && r.y2 < f.y(0.0f) + 2.0);
        EXPECT_FALSE(atTopRight) << "stray fraction line at (" << r.x1 << ", " << r.y1 << ")-("
                                 << r.x2 << ", " << r.y2 << ")";
    }
    EXPECT_TRUE(colourNear(image, f.x(0.25f), f.y(0.5f), Module1.kolor(0)));
    EXPECT_TRUE(colourNear(image, f.x(0.25f), f.y(0.5f), Module1.kolor(1)));
}

TEST_F(MetalPlotTest, StackedTitrationsReplaceTheSeriesAndLabelEachCurve)
{
    // Fifteen titrations of series 1's metal whatever was typed, at 1 M down
    // to 1e-7 M in half decades, each with a row of the key inside the frame,
    // series 1 lowest.
    Module1.no = 3;
    loadCobaltEdta(1);
    Module1.CM(1) = 0.02f;
    loadCopperAmmonia(2);
    loadCopperAmmonia(3);
    paint(QStringLiteral("stacked"), 19);
    ASSERT_EQ(Module1.no, 15);
    const zorva::PlotFrame f = frameOf(3);
    std::vector<DrawRecord> labels;
    for (const DrawRecord &r : records) {
        if (r.kind == DrawRecord::Text && r.text.endsWith(QStringLiteral(" M"))) {
            labels.push_back(r);
        }
    }
    ASSERT_EQ(labels.size(), 15u);
    for (Integer s = 1; s <= 15; ++s) {
        SCOPED_TRACE(s);
        const float C = s == 1 ? 1.0f : static_cast<float>(std::pow(10.0, (1 - s) * 0.5));
        EXPECT_EQ(Module1.CM(s), C);
        EXPECT_EQ(Module1.CL(s), C);
        EXPECT_EQ(Module1.Kf(1, s), std::pow(10.0, kCobaltEdta));
        EXPECT_EQ(Module1.nK(s), 1);
        const DrawRecord &label = labels[static_cast<std::size_t>(15 - s)];
        EXPECT_EQ(label.text, Format(C, QStringLiteral("#.00e")) + QStringLiteral(" M"));
        EXPECT_LT(label.y1, f.y(1.0f));
        EXPECT_GT(label.y1, f.y(0.0f));
        if (s > 1) {
            EXPECT_LT(label.y1, labels[static_cast<std::size_t>(16 - s)].y1);
        }
        EXPECT_FALSE(curveLinesIn(records, Module1.kolor(s - 1)).empty());
    }
    EXPECT_EQ(labels.back().text, QStringLiteral("1.00e0 M"));
}

TEST_F(MetalPlotTest, SolveTypesShowTheMarkerOrTheMessage)
{
    // The Solve types draw as 11 and 12 with the found or chosen pL marked,
    // or with the message of a solve that found nothing.
    const QString message
        = QStringLiteral(" No answer was found in plot range. Please check entered values.");
    const zorva::PlotFrame f = frameOf(3);
    for (Integer code : {15, 16, 17, 18}) {
        SCOPED_TRACE(code);
        Module1.icursor = 1;
        Module1.cursor_pos = QStringLiteral("3.709");
        paint(QStringLiteral("solve%1").arg(code), code);
        bool marker = false;
        for (const DrawRecord &r : linesIn(records, nearBlack)) {
            marker |= std::fabs(r.x1 - f.x(0.3709f)) < 0.5 && std::fabs(r.x2 - r.x1) < 0.01
                && std::fabs(r.y2 - r.y1) > 100;
        }
        EXPECT_TRUE(marker);
        EXPECT_FALSE(curveLinesIn(records, Module1.kolor(4)).empty());
        Module1.icursor = 2;
        Module1.cursor_pos = message;
        paint(QStringLiteral("solve%1_none").arg(code), code);
        bool shown = false;
        for (const DrawRecord &r : records) {
            shown |= r.kind == DrawRecord::Text && r.text == message;
        }
        EXPECT_TRUE(shown);
    }
}

TEST_F(MetalPlotTest, AbsurdConstantsNeitherHangNorLeaveTheFrameInfinite)
{
    // log K 400 (an infinite Kf, or the largest double the window holds it
    // at), negative and blank constants, and zero or negative concentrations:
    // every code paints (a hang stops the run at the test time-out) and
    // leaves finite ranges.
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char *name;
        double K1;
        float CM, CL;
    } table[] = {
        {"infinite", inf, 0.1f, 0.1f},  {"largest", std::numeric_limits<double>::max(), 0.1f, 0.1f},
        {"negative", -5.0, 0.1f, 0.1f}, {"blank", 0.0, 0.1f, 0.1f},
        {"no metal", 1e5, 0.0f, 0.1f},  {"negative ligand", 1e5, 0.1f, -0.1f}};
    for (const Case &c : table) {
        for (Integer code = 11; code <= 19; ++code) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(code);
            resetModule1();
            loadMetal(1, {5.0, 3.0}, c.CM, c.CL);
            Module1.Kf(1, 1) = c.K1;
            Module1.imL = code == 14 ? 1 : 0;
            image = paintPlot(code, 1024, 768);
            savePicture(image,
                        QStringLiteral("kfplot/absurd_%1_%2")
                            .arg(QString::fromLatin1(c.name).replace(' ', '_'))
                            .arg(code));
            EXPECT_TRUE(std::isfinite(Module1.maxx));
            EXPECT_TRUE(std::isfinite(Module1.maxy));
            EXPECT_GT(Module1.maxx, 0.0f);
            EXPECT_LE(Module1.maxx, 150.0f); // pL 0..100 at most; code 14: 3·50 mL
        }
    }
}

} // namespace
