// The precipitation titrations (codes 23 and 24) drawn through the one
// drawing entry point, with the shared state set up as the Ks window stores
// a series: where pTitr and pAnal land on a 1024 x 768 picture (the window's
// example, silver bromide on the volume axis, the stacked set from 1 M down
// to 1e-7 M), the colours of one and twenty series, the labels of the stack,
// the indicator band under the curves, the empty x range and inputs far
// beyond any sense. Every picture is also saved as pplot/NAME.png in the test
// picture folder (support/pictures.h) for a look.

#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window_table.h"
#include "solubility/precipitation_series.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/x_labels.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

const QColor nearBlack(1, 1, 1);
const QColor blue(0, 0, 255);

// Series s as the Ks window stores it: the solubility product, analyte and
// titrant molarities and the initial volume.
void loadSeries(Integer s, double logKs, float C, float B, float mL = 50.0f)
{
    Module1.Ks(1, 1, s) = static_cast<float>(std::pow(10.0, logKs));
    Module1.C(s) = C;
    Module1.B(s) = B;
    Module1.mL(s) = mL;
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

// Curve lines: the frame, ticks and band edges are drawn with thinner pens.
bool isCurve(const DrawRecord &r)
{
    return r.kind == DrawRecord::Line && r.penSize >= 2.0;
}

std::vector<DrawRecord> curvesIn(const std::vector<DrawRecord> &records, const QColor &c)
{
    std::vector<DrawRecord> out;
    for (const DrawRecord &r : records) {
        if (isCurve(r) && r.color == c) {
            out.push_back(r);
        }
    }
    return out;
}

// Whether a curve line of colour c (of any colour when not given) passes
// within tolerance pixels of (x, y).
bool passesThrough(const std::vector<DrawRecord> &records, const std::optional<QColor> &c, double x,
                   double y, double tolerance = 1.5)
{
    for (const DrawRecord &r : records) {
        if (!isCurve(r) || (c && r.color != *c)) {
            continue;
        }
        const double dx = r.x2 - r.x1;
        const double dy = r.y2 - r.y1;
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0.0
            ? std::clamp(((x - r.x1) * dx + (y - r.y1) * dy) / length2, 0.0, 1.0)
            : 0.0;
        if (std::hypot(r.x1 + t * dx - x, r.y1 + t * dy - y) <= tolerance) {
            return true;
        }
    }
    return false;
}

std::vector<DrawRecord> labelsIn(const std::vector<DrawRecord> &records)
{
    std::vector<DrawRecord> out;
    for (const DrawRecord &r : records) {
        if (r.kind == DrawRecord::Text && r.text.endsWith(QStringLiteral(" M"))) {
            out.push_back(r);
        }
    }
    return out;
}

bool hasText(const std::vector<DrawRecord> &records, const QString &text)
{
    return std::any_of(records.begin(), records.end(), [&](const DrawRecord &r) {
        return r.kind == DrawRecord::Text && r.text == text;
    });
}

class PrecipitationPlotTest : public GuiTest
{
protected:
    QImage image;
    std::vector<DrawRecord> records;

    void SetUp() override
    {
        GuiTest::SetUp();
        Module1.no = 1;
        Module1.no2 = 1;
        Module1.ianalyte = 1;
        Module1.ititrant = 1;
        Module1.mytitle(3) = QStringLiteral("AgCl");
        loadSeries(1, -9.7, 0.1f, 0.1f);
    }

    double frameRight = 0.0; // the right edge of the frame as drawn

    void paint(const QString &name, Integer code)
    {
        image = paintPlot(code, 1024, 768, &records);
        savePicture(image, QStringLiteral("pplot/") + name);
        // The frame gives up room on its right for a key beside it: its
        // right edge is the rightmost full-height frame line.
        frameRight = Module1.xw(0.0f);
        const double height = Module1.yh(1.0f) - Module1.yh(0.0f);
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Line && r.x1 == r.x2
                && std::fabs(std::fabs(r.y2 - r.y1) - height) < 0.5) {
                frameRight = std::max(frameRight, r.x1);
            }
        }
    }

    // Surface point of x (fraction titrated or mL) and a p value (pTitr or
    // pAnal, both on the one scale up from the bottom) of the plot just
    // painted.
    QPointF at(double x, double p) const
    {
        const double left = Module1.xw(0.0f);
        return {left + (frameRight - left) * x / Module1.maxx,
                Module1.yh(static_cast<Single>(1.0 - p / Module1.maxy))};
    }
};

TEST_F(PrecipitationPlotTest, WindowExampleForEachCurveChoiceOnBothAxes)
{
    // log Ks -9.7, 0.1 M each: both curves meet at the equivalence point
    // (phi 1, pTitr = pAnal = 4.85); at pTitr 2 (phi 1.2222) pAnal is 7.70.
    // One series: the titrant near-black, the analyte blue when both are
    // shown, else near-black.
    struct Case
    {
        Integer imL, ititrant, ianalyte;
    } cases[] = {{0, 1, 1}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}, {1, 0, 1}, {0, 0, 0}};
    for (const Case &c : cases) {
        const QString name
            = QStringLiteral("example_mL%1_t%2_a%3").arg(c.imL).arg(c.ititrant).arg(c.ianalyte);
        SCOPED_TRACE(name.toStdString());
        Module1.imL = c.imL;
        Module1.ititrant = c.ititrant;
        Module1.ianalyte = c.ianalyte;
        paint(name, 23);
        const double scale = c.imL == 1 ? 50.0 : 1.0; // x at phi 1
        EXPECT_EQ(Module1.maxx, static_cast<Single>(2.0 * scale));
        EXPECT_EQ(Module1.maxy, 10.0f);
        EXPECT_EQ(Module1.miny, 0.0f);
        EXPECT_EQ(Module1.ibord, 3);
        // The x title ("mL" is set letter by letter).
        EXPECT_EQ(hasText(records, QStringLiteral("m")) && hasText(records, QStringLiteral("L")),
                  c.imL == 1);
        EXPECT_EQ(hasText(records, Module1.symbol_phi), c.imL == 0);
        EXPECT_EQ(hasText(records, QStringLiteral(" pTitr")), c.ititrant == 1);
        EXPECT_EQ(hasText(records, QStringLiteral(" pAnal")), c.ianalyte == 1);

        const QColor analyteColour = c.ititrant == 1 ? blue : nearBlack;
        const QPointF t = at(1.2222 * scale, 2.0);
        const QPointF a = at(1.2222 * scale, 7.70);
        const QPointF eq = at(scale, 4.85);
        EXPECT_EQ(passesThrough(records, std::nullopt, t.x(), t.y(), 4.0), c.ititrant == 1);
        EXPECT_EQ(passesThrough(records, std::nullopt, a.x(), a.y(), 4.0), c.ianalyte == 1);
        EXPECT_EQ(passesThrough(records, std::nullopt, eq.x(), eq.y()),
                  c.ititrant + c.ianalyte > 0);
        if (c.ititrant == 1) {
            EXPECT_TRUE(passesThrough(records, nearBlack, t.x(), t.y()));
            EXPECT_TRUE(colourNear(image, t.x(), t.y(), nearBlack));
        }
        if (c.ianalyte == 1) {
            EXPECT_TRUE(passesThrough(records, analyteColour, a.x(), a.y()));
            EXPECT_TRUE(colourNear(image, a.x(), a.y(), analyteColour));
        }
        if (c.ititrant == 1 && c.ianalyte == 1) {
            // Neither curve in the other's colour.
            EXPECT_FALSE(passesThrough(records, nearBlack, a.x(), a.y(), 4.0));
            EXPECT_FALSE(passesThrough(records, blue, t.x(), t.y(), 4.0));
        }
        if (c.ititrant == 0 && c.ianalyte == 0) {
            EXPECT_TRUE(std::none_of(records.begin(), records.end(), isCurve));
        }
    }
}

TEST_F(PrecipitationPlotTest, SilverBromideOnTheVolumeAxis)
{
    // 40.00 mL of 0.0500 M Ag+ with 0.1000 M Br-, Ks 5.0e-13: pBr (titrant)
    // and pAg (analyte) at the textbook volumes.
    loadSeries(1, std::log10(5.0e-13), 0.05f, 0.1f, 40.0f);
    Module1.imL = 1;
    paint(QStringLiteral("silver_bromide"), 23);
    EXPECT_EQ(Module1.maxx, 40.0f);
    EXPECT_EQ(Module1.maxy, 13.0f);
    struct Case
    {
        double mL, pAg, pBr;
    } cases[] = {
        {10.00, 1.699, 10.602}, {19.90, 3.777, 8.524},  {20.00, 6.151, 6.151},
        {20.10, 8.522, 3.779},  {30.00, 10.456, 1.845},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mL);
        const QPointF t = at(c.mL, c.pBr);
        const QPointF a = at(c.mL, c.pAg);
        EXPECT_TRUE(passesThrough(records, nearBlack, t.x(), t.y()));
        EXPECT_TRUE(passesThrough(records, blue, a.x(), a.y()));
    }
    // The curves come in at the right edge and leave at the left: the first
    // line of each starts at the right edge, the last ends at the left.
    for (const QColor &colour : {nearBlack, blue}) {
        const std::vector<DrawRecord> lines = curvesIn(records, colour);
        ASSERT_FALSE(lines.empty());
        EXPECT_NEAR(lines.front().x1, Module1.xw(1.0f), 0.01);
        EXPECT_NEAR(lines.back().x2, Module1.xw(0.0f), 0.01);
    }
}

TEST_F(PrecipitationPlotTest, TheVolumeAxisReadsTheEquivalencePointWhereItLies)
{
    // 10.30 mL of 0.1 M Ag+ with 0.1 M Cl- (log Ks -9.7) runs to 20.6 mL:
    // the labels stand at their volumes and the jump reads 10.30 mL.
    loadSeries(1, -9.7, 0.1f, 0.1f, 10.3f);
    Module1.imL = 1;
    paint(QStringLiteral("mL_10_3"), 23);
    ASSERT_FLOAT_EQ(Module1.maxx, 20.6f);
    expectLabelsAt(records, {4.0, 10.0, 20.0}, 20.6);
    const double jump = steepestCurveX(records, nearBlack, 0.3f, 0.7f);
    EXPECT_NEAR(readOffLabels(records, QStringLiteral("10"), QStringLiteral("20"), jump), 10.3,
                0.1);
}

TEST_F(PrecipitationPlotTest, TwentySeriesEachInItsPaletteColour)
{
    // Twenty titrations of pKs 6.5 .. 16 (equivalence at pTitr pKs/2, phi 1)
    // in palette colours 0..15, series 17 to 20 again from colour 0; a
    // series without titrant or analyte draws nothing.
    Module1.no = 20;
    for (Integer k = 1; k <= 20; ++k) {
        loadSeries(k, -6.0 - 0.5 * static_cast<double>(k), 0.1f, 0.1f, 10.0f + k);
    }
    for (Integer imL : {0, 1}) {
        SCOPED_TRACE(imL);
        Module1.imL = imL;
        paint(QStringLiteral("twenty_mL%1").arg(imL), 23);
        EXPECT_EQ(Module1.maxy, 16.0f);
        EXPECT_EQ(Module1.maxx, imL == 1 ? 60.0f : 2.0f);
        for (Integer k = 1; k <= 20; ++k) {
            SCOPED_TRACE(k);
            const QColor colour = Module1.kolor((k - 1) % 16);
            const double x = imL == 1 ? 10.0 + static_cast<double>(k) : 1.0;
            const double p = 3.0 + 0.25 * static_cast<double>(k);
            const QPointF t = at(x, p);
            const QPointF a = at(x, p);
            EXPECT_TRUE(passesThrough(records, colour, t.x(), t.y()));
            EXPECT_TRUE(passesThrough(records, colour, a.x(), a.y()));
            if (k == 20) { // drawn last, on top
                EXPECT_TRUE(colourNear(image, t.x(), t.y(), colour));
            }
        }
    }

    // Without titrant (series 4) or analyte (series 5), or on the volume axis
    // with a negative volume (series 3): no curve in their colours, the
    // others stay.
    Module1.no = 5;
    Module1.B(4) = 0.0f;
    Module1.C(5) = 0.0f;
    Module1.mL(3) = -10.0f;
    for (Integer imL : {0, 1}) {
        SCOPED_TRACE(imL);
        Module1.imL = imL;
        paint(QStringLiteral("five_with_empty_mL%1").arg(imL), 23);
        EXPECT_FALSE(curvesIn(records, Module1.kolor(0)).empty());
        EXPECT_EQ(curvesIn(records, Module1.kolor(2)).empty(), imL == 1);
        EXPECT_TRUE(curvesIn(records, Module1.kolor(3)).empty());
        EXPECT_TRUE(curvesIn(records, Module1.kolor(4)).empty());
    }
}

TEST_F(PrecipitationPlotTest, StackedTitrationsFromOneMolarDownWithOneLabelEach)
{
    // "Ag+ with I-", log Ks -16.08: 15 titrations at 1, 0.316 .. 1e-7 M,
    // all through phi 1 at pTitr 8.04, each with its molarity at the right
    // edge, drawn once.
    Module1.no = 3;
    loadSeries(1, -16.08, 0.05f, 0.02f, 25.0f);
    struct Case
    {
        Integer ititrant, ianalyte;
    } cases[] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.ititrant << c.ianalyte);
        Module1.ititrant = c.ititrant;
        Module1.ianalyte = c.ianalyte;
        paint(QStringLiteral("stack_t%1_a%2").arg(c.ititrant).arg(c.ianalyte), 24);
        EXPECT_EQ(Module1.no, 15);
        EXPECT_EQ(Module1.maxy, 17.0f);
        EXPECT_EQ(Module1.maxx, 2.0f);
        for (Integer k = 1; k <= 15; ++k) {
            EXPECT_EQ(Module1.B(k), solubility::stackedMolarity(k));
            EXPECT_EQ(Module1.C(k), Module1.B(k));
            EXPECT_EQ(Module1.Ks(1, 1, k), Module1.Ks(1, 1, 1));
            EXPECT_EQ(Module1.mL(k), 25.0f);
        }
        EXPECT_EQ(Module1.B(1), 1.0f);

        const std::vector<DrawRecord> labels = labelsIn(records);
        ASSERT_EQ(labels.size(), 15u);
        // The key comes last: its rows, each a stroke of the series' colour
        // and the molarity beside it.
        const auto firstRow = std::find_if(records.begin(), records.end(), [](const DrawRecord &r) {
            return r.kind == DrawRecord::Text && r.text.endsWith(QStringLiteral(" M"));
        });
        ASSERT_NE(firstRow, records.begin());
        for (auto r = firstRow - 1; r != records.end(); ++r) {
            EXPECT_TRUE(r->kind == DrawRecord::Line
                        || (r->kind == DrawRecord::Text && r->text.endsWith(QStringLiteral(" M"))));
        }
        double curveRight = 0.0; // the rightmost end of a curve line before the key
        std::for_each(records.begin(), firstRow - 1, [&](const DrawRecord &r) {
            if (isCurve(r)) {
                curveRight = std::max({curveRight, r.x1, r.x2});
            }
        });
        EXPECT_EQ(labels.front().text, QStringLiteral("1.00e0 M"));
        EXPECT_EQ(labels[1].text, QStringLiteral("3.16e-1 M"));
        EXPECT_EQ(labels[2].text, QStringLiteral("1.00e-1 M"));
        EXPECT_EQ(labels.back().text, QStringLiteral("1.00e-7 M"));
        QImage scratch(4, 4, QImage::Format_RGB32);
        QPainter painter(&scratch);
        Graphics m(painter, 4, 4);
        m.setTextSize(labels.front().textSize);
        for (Integer k = 1; k <= 15; ++k) {
            SCOPED_TRACE(k);
            const DrawRecord &r = labels[static_cast<size_t>(k - 1)];
            EXPECT_EQ(r.x1, labels.front().x1);
            EXPECT_NEAR(r.y1 - labels.front().y1, m.textHeight() * static_cast<double>(k - 1),
                        0.01);
            if (c.ititrant == 1 && c.ianalyte == 1) {
                // Both curves fill the frame: the key stands beside it.
                EXPECT_GT(r.x1, curveRight);
                EXPECT_LE(r.x2, 1024.0);
            } else {
                // Inside the frame, in a corner no curve reaches.
                EXPECT_GT(r.x1, Module1.xw(0.0f));
                EXPECT_LT(r.x2, Module1.xw(1.0f));
            }
            const QPointF eq = at(1.0, 8.04);
            if (c.ititrant == 1) {
                EXPECT_TRUE(passesThrough(records, Module1.kolor(k - 1), eq.x(), eq.y()));
            }
            if (c.ianalyte == 1) {
                const QPointF a = at(1.0, 8.04);
                EXPECT_TRUE(passesThrough(records, Module1.kolor(k - 1), a.x(), a.y()));
            }
        }
        if (c.ititrant == 1) {
            // At phi 1.5 a fifth of each titrant is left over: pTitr
            // -log10(0.2·B), half a unit apart from series to series.
            for (Integer k : {1, 2, 3}) {
                const QPointF t = at(1.5, -std::log10(0.2 * Module1.B(k)));
                EXPECT_TRUE(colourNear(image, t.x(), t.y(), Module1.kolor(k - 1))) << k;
            }
        }
        if (c.ititrant == 0 && c.ianalyte == 0) {
            // No curve; only the key's strokes.
            EXPECT_TRUE(std::none_of(records.begin(), firstRow - 1, isCurve));
        }
    }

    // Without a solubility product: the titrant curves, but no labels.
    Module1.Ks(1, 1, 1) = 0.0f;
    Module1.ititrant = 1;
    Module1.ianalyte = 1;
    paint(QStringLiteral("stack_no_ks"), 24);
    EXPECT_TRUE(labelsIn(records).empty());
    EXPECT_EQ(Module1.maxy, 1.0f);
    EXPECT_FALSE(curvesIn(records, Module1.kolor(0)).empty());
}

TEST_F(PrecipitationPlotTest, IndicatorBandUnderTheCurves)
{
    WindowHooks saved = windowHooks(WindowId::Indicator);
    int shown = 0;
    windowHooks(WindowId::Indicator).show = [&shown] { ++shown; };
    Module1.ind = 1;
    Module1.ndicator = 5.0f;
    for (Integer code : {23, 24}) {
        SCOPED_TRACE(code);
        paint(QStringLiteral("indicator_%1").arg(code), code);
        const auto band = std::find_if(records.begin(), records.end(), [](const DrawRecord &r) {
            return r.kind == DrawRecord::FilledRect && r.color == QColor(255, 255, 150);
        });
        ASSERT_NE(band, records.end());
        // pTitr 4..6 of the 0..maxy range, under every curve.
        EXPECT_NEAR(band->y1, Module1.yh(1.0f - 6.0f / Module1.maxy), 0.1);
        const auto curve = std::find_if(records.begin(), records.end(), isCurve);
        ASSERT_NE(curve, records.end());
        EXPECT_LT(band - records.begin(), curve - records.begin());
    }
    processEvents();
    EXPECT_EQ(shown, 2);
    windowHooks(WindowId::Indicator) = saved;
}

TEST_F(PrecipitationPlotTest, VolumeAxisWithNothingToTitrateKeepsAUnitRange)
{
    // No series with titrant, or none with a volume: the x range is 1 (not
    // 0, which would put every x at infinity), and only the axes are drawn.
    Module1.imL = 1;
    struct Case
    {
        float B, mL;
    } cases[] = {{0.0f, 50.0f}, {0.1f, 0.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.B << " " << c.mL);
        loadSeries(1, -9.7, 0.1f, c.B, c.mL);
        paint(QStringLiteral("empty_range"), 23);
        EXPECT_EQ(Module1.maxx, 1.0f);
        EXPECT_EQ(Module1.maxy, 10.0f);
        EXPECT_TRUE(std::none_of(records.begin(), records.end(), isCurve));
        EXPECT_TRUE(hasText(records, QStringLiteral("m")) && hasText(records, QStringLiteral("L")));
        for (const DrawRecord &r : records) {
            EXPECT_TRUE(std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2)
                        && std::isfinite(r.y2));
        }
    }
}

TEST_F(PrecipitationPlotTest, AbsurdInputsDrawOnlyFiniteLinesInsideTheFrame)
{
    // Ks 0, negative or 1e38, no analyte or titrant, tiny and huge molarities
    // and volumes, on both axes and stacked: every line finite, every curve
    // pixel (the blue analyte) inside the frame, and the paint ends.
    struct Case
    {
        float Ks, C, B, mL;
    } cases[] = {
        {0.0f, 0.1f, 0.1f, 50.0f},      {-1e-10f, 0.1f, 0.1f, 50.0f},
        {1e38f, 0.1f, 0.1f, 50.0f},     {1e-10f, 0.0f, 0.1f, 50.0f},
        {1e-10f, 0.1f, 0.0f, 50.0f},    {1e-10f, 0.1f, 0.1f, 1e38f},
        {1e-45f, 1e38f, 1e-38f, 1e38f}, {1e-10f, 1e-38f, 1e38f, 1e-44f},
        {1e-10f, 30.0f, 0.001f, 3e37f},
    };
    for (const Case &c : cases) {
        for (Integer code : {23, 24}) {
            for (Integer imL : {0, 1}) {
                SCOPED_TRACE(testing::Message() << c.Ks << " " << c.C << " " << c.B << " " << c.mL
                                                << " code " << code << " mL " << imL);
                resetModule1();
                Module1.no = 1;
                Module1.ianalyte = 1;
                Module1.ititrant = 1;
                Module1.imL = imL;
                Module1.Ks(1, 1, 1) = c.Ks;
                Module1.C(1) = c.C;
                Module1.B(1) = c.B;
                Module1.mL(1) = c.mL;
                paint(QStringLiteral("absurd"), code);
                ASSERT_TRUE(std::isfinite(Module1.maxx) && Module1.maxx > 0.0f);
                ASSERT_TRUE(std::isfinite(Module1.maxy) && Module1.maxy > 0.0f);
                for (const DrawRecord &r : records) {
                    ASSERT_TRUE(std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2)
                                && std::isfinite(r.y2));
                    if (isCurve(r)) {
                        for (double x : {r.x1, r.x2}) {
                            EXPECT_GE(x, Module1.xw(0.0f) - 0.5);
                            EXPECT_LE(x, Module1.xw(1.0f) + 0.5);
                        }
                    }
                }
                if (code == 23) {
                    // Blue analyte pixels only inside the frame (the left
                    // margin holds the blue " pAnal" caption).
                    const QRectF frame(QPointF(Module1.xw(0.0f) - 2.0, Module1.yh(0.0f) - 2.0),
                                       QPointF(Module1.xw(1.0f) + 2.0, Module1.yh(1.0f) + 2.0));
                    const QRectF margin(0.0, 0.0, Module1.xw(0.0f) - 2.0, image.height());
                    int outside = 0;
                    for (int y = 0; y < image.height(); y += 2) {
                        for (int x = 0; x < image.width(); x += 2) {
                            if (!frame.contains(x, y) && !margin.contains(x, y)
                                && colourDistance(image.pixel(x, y), blue) < 90) {
                                ++outside;
                            }
                        }
                    }
                    EXPECT_EQ(outside, 0);
                }
                if (!(c.Ks > 0.0f) && code == 23) {
                    EXPECT_TRUE(curvesIn(records, blue).empty()); // no analyte without Ks
                }
            }
        }
    }
}

} // namespace
