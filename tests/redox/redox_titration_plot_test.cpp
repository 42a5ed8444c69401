// The redox titrations (codes 33 and 34) drawn through the one drawing entry
// point on 1024 x 768 pictures, with the shared state filled as the redox
// titration window stores a series: where the curve passes for both roles,
// on the fraction and the mL axis, with a reference electrode, the species
// fractions of code 34 in their colours, twenty overlaid series, and broken
// series left out while the others draw. Every picture is also saved as
// redox_titration/NAME.png in the test picture folder (support/pictures.h).

#include "plot/core/frame.h"
#include "redox/core/redox_titration.h"
#include "redox/redox_titration_series.h"
#include "shell/core/screen_geometry.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/x_labels.h"

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Row
{
    const char *n, *h, *E0;
};

// A titration as typed: reductant species lowest first, oxidant species
// highest first (fields 5..8), rows 1..3 and 4..6 lowest couple first.
struct Titration
{
    std::vector<const char *> reductant;
    std::vector<const char *> oxidant;
    std::vector<Row> reductantRows;
    std::vector<Row> oxidantRows;
};

const Titration vanadiumPermanganate {
    {"V+2", "V+3"}, {"MnO4-", "Mn+2"}, {{"1", "0", "-0.255"}}, {{"5", "8", "1.507"}}};
const Titration vanadylPermanganate {{"V+2", "V+3", "VO+2"},
                                     {"MnO4-", "Mn+2"},
                                     {{"1", "0", "-0.255"}, {"1", "2", "0.337"}},
                                     {{"5", "8", "1.507"}}};

// Series s as the window stores it for code 34.
void storeTitration(Integer s, const Titration &t, Integer ior, float ref = 0.0f, float C = 0.1f,
                    float B = 0.1f, float mL = 50.0f)
{
    Module1.nK(s) = 0;
    Module1.nK2(s) = 0;
    for (Integer i = 1; i <= 8; ++i) {
        const auto &names = i <= 4 ? t.reductant : t.oxidant;
        const auto k = static_cast<std::size_t>(i <= 4 ? i - 1 : i - 5);
        const QString name = k < names.size() ? QString::fromUtf8(names[k]) : QString();
        Module1.ERtext(1, i, s) = name;
        if (i <= 4) {
            Module1.speciesname(i - 1, s) = name;
        }
        if (!name.isEmpty() && i >= 2 && i <= 4) {
            Module1.nK(s) = i - 1;
        }
        if (!name.isEmpty() && i >= 6) {
            Module1.nK2(s) = i - 5;
        }
    }
    for (Integer j = 1; j <= 6; ++j) {
        const auto &rows = j <= 3 ? t.reductantRows : t.oxidantRows;
        const auto k = static_cast<std::size_t>(j <= 3 ? j - 1 : j - 4);
        const Row r = k < rows.size() ? rows[k] : Row {"", "", ""};
        Module1.ERtext(2, j, s) = QString::fromUtf8(r.n);
        Module1.ERtext(3, j, s) = QString::fromUtf8(r.h);
        Module1.ERtext(4, j, s) = QString::fromUtf8(r.E0);
        Module1.ER(0, j, s) = static_cast<Single>(Val(QString::fromUtf8(r.E0)));
        Module1.ER(1, j, s) = static_cast<Single>(Val(QString::fromUtf8(r.n)));
        Module1.ER(2, j, s) = static_cast<Single>(Val(QString::fromUtf8(r.h)));
    }
    // The legend of the distribution type: the oxidant lowest first.
    for (Integer l = 4; l <= 9; ++l) {
        const auto k = static_cast<std::size_t>(l - 4);
        Module1.speciesname(l, s) = k < t.oxidant.size()
            ? QString::fromUtf8(t.oxidant[t.oxidant.size() - 1 - k])
            : QString();
    }
    Module1.iMs(s) = 0;
    Module1.ior(s) = ior;
    Module1.pH(s) = 0.0f;
    Module1.ref(s) = ref;
    Module1.C(s) = C;
    Module1.B(s) = B;
    Module1.mL(s) = mL;
}

zorva::PlotFrame frame(Integer ibord)
{
    return {1024, 768, zorva::borderUnit(1024, 768), ibord, Module1.ybord, Module1.x0, Module1.y0};
}

// Surface point of (x, E - ref) and of (x, fraction) in the frame of the plot
// just drawn (its ranges are left in Module1).
QPointF curveAt(Integer code, double x, double E)
{
    const zorva::PlotFrame f = frame(code == 34 ? 5 : 3);
    const double v = 1.0 - (E - Module1.miny) / (Module1.maxy - Module1.miny);
    return {f.x(static_cast<float>(x / Module1.maxx)), f.y(static_cast<float>(v))};
}
QPointF fractionAt(double x, double share)
{
    const zorva::PlotFrame f = frame(5);
    return {f.x(static_cast<float>(x / Module1.maxx)), f.y(static_cast<float>(1.0 - share))};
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

bool curvePassesNear(const std::vector<DrawRecord> &records, const QColor &c, QPointF p,
                     double tol = 2.0)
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

bool finiteRecord(const DrawRecord &r)
{
    return std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2);
}

class RedoxTitrationPlotTest : public GuiTest
{
protected:
    QImage image;
    std::vector<DrawRecord> records;

    void SetUp() override
    {
        GuiTest::SetUp();
        Module1.no = 1;
        Module1.no2 = 1;
        Module1.ires = 4;
    }

    void paint(const QString &name, Integer itype)
    {
        image = paintPlot(itype, 1024, 768, &records);
        savePicture(image, QStringLiteral("redox_titration/") + name);
    }

    bool hasText(const QString &text) const
    {
        return std::any_of(records.begin(), records.end(), [&](const DrawRecord &r) {
            return r.kind == DrawRecord::Text && r.text.trimmed() == text;
        });
    }
};

TEST_F(RedoxTitrationPlotTest, VanadiumWithPermanganateInBothRolesAndAxes)
{
    // V+2/V+3 (-0.255 V, n 1) and MnO4-/Mn+2 (1.507 V, n 5, 8 H+), pH 0,
    // 0.1 M each, 50 mL. Half way to the first equivalence point the set in
    // the flask is half converted (its E°); at 1.5 equivalents the titrant is
    // in excess by half: E° + (0.05916/n) log(1/2) of the titrant's couple.
    const double excessOx = 1.507 - 0.05916 / 5.0 * std::log10(2.0);
    const double excessRed = -0.255 + 0.05916 * std::log10(2.0);
    struct Case
    {
        Integer code, imL, ior;
        float ref;
        double e, maxx, miny, maxy;
    };
    const Case cases[] = {
        {33, 0, 0, 0.0f, 1.0, 2.0, -1.0, 2.0},     {33, 1, 0, 0.0f, 10.0, 20.0, -1.0, 2.0},
        {33, 1, 1, 0.0f, 250.0, 500.0, -1.0, 2.0}, {33, 0, 1, 0.0f, 1.0, 2.0, -1.0, 2.0},
        {33, 0, 0, 0.241f, 1.0, 2.0, -1.0, 2.0},   {33, 1, 1, 0.241f, 250.0, 500.0, -1.0, 2.0},
        {34, 0, 0, 0.0f, 1.0, 2.0, -1.0, 2.0},     {34, 1, 1, 0.0f, 250.0, 500.0, -1.0, 2.0},
        {34, 0, 0, -0.2f, 1.0, 2.0, -1.0, 2.0},    {33, 0, 1, -0.2f, 1.0, 2.0, -1.0, 2.0},
    };
    for (const Case &c : cases) {
        const std::string what = std::to_string(c.code) + " mL " + std::to_string(c.imL) + " ior "
            + std::to_string(c.ior) + " ref " + std::to_string(c.ref);
        SCOPED_TRACE(what);
        storeTitration(1, vanadiumPermanganate, c.ior, c.ref);
        Module1.imL = c.imL;
        paint(QStringLiteral("vmn_%1_%2_%3_%4").arg(c.code).arg(c.imL).arg(c.ior).arg(c.ref),
              c.code);
        EXPECT_TRUE(std::all_of(records.begin(), records.end(), finiteRecord));
        EXPECT_EQ(Module1.minx, 0.0f);
        EXPECT_NEAR(Module1.maxx, c.maxx, 1e-3 * c.maxx);
        EXPECT_EQ(Module1.miny, c.miny);
        EXPECT_EQ(Module1.maxy, c.maxy);
        EXPECT_TRUE(hasText(QStringLiteral("Volts")));
        if (c.imL == 0) {
            EXPECT_TRUE(hasText(Module1.symbol_phi));
        }
        const double ref = c.ref;
        const double first = c.ior == 0 ? -0.255 : 1.507;
        const double second = c.ior == 0 ? excessOx : excessRed;
        EXPECT_TRUE(curvePassesNear(records, kNearBlack, curveAt(c.code, 0.5 * c.e, first - ref)));
        EXPECT_TRUE(curvePassesNear(records, kNearBlack, curveAt(c.code, 1.5 * c.e, second - ref)));
        // Every point of the curve lies in the frame, none below the bottom
        // edge or left of the start of the axis.
        const zorva::PlotFrame f = frame(c.code == 34 ? 5 : 3);
        const auto lines = curveLinesIn(records, kNearBlack);
        ASSERT_FALSE(lines.empty());
        for (const DrawRecord &r : lines) {
            for (const QPointF p : {QPointF(r.x1, r.y1), QPointF(r.x2, r.y2)}) {
                EXPECT_GE(p.x(), f.x(0.0f) - 1.0);
                EXPECT_LE(p.x(), f.x(1.0f) + 1.0);
                EXPECT_GE(p.y(), f.y(0.0f) - 1.0);
                EXPECT_LE(p.y(), f.y(1.0f) + 1.0);
            }
        }
        if (c.ior == 1) {
            // The curve enters at the right edge (x = maxx), low potentials,
            // and nothing is drawn before its first point: no line across
            // the frame from a start of its own.
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const DrawRecord &r) {
                return std::abs(std::max(r.x1, r.x2) - f.x(1.0f)) < 0.5;
            }));
            for (const DrawRecord &r : lines) {
                EXPECT_LT(std::abs(r.x2 - r.x1), 0.9 * (f.x(1.0f) - f.x(0.0f)));
            }
        }
        if (c.code == 34) {
            // V+2 and V+3 half each at half the first step; Mn+2 at the top
            // (all the added oxidant reduced), MnO4- at the bottom.
            const double x = 0.5 * c.e;
            const bool reductantInFlask = c.ior == 0;
            if (reductantInFlask) {
                EXPECT_TRUE(curvePassesNear(records, Module1.kolor(0), fractionAt(x, 0.5)));
                EXPECT_TRUE(curvePassesNear(records, Module1.kolor(1), fractionAt(x, 0.5)));
                EXPECT_TRUE(curvePassesNear(records, Module1.kolor(2), fractionAt(x, 1.0)));
                EXPECT_TRUE(curvePassesNear(records, Module1.kolor(3), fractionAt(x, 0.0)));
            } else {
                // The titrant V+2 all oxidised; Mn+2 and MnO4- half each.
                EXPECT_TRUE(curvePassesNear(records, Module1.kolor(0), fractionAt(x, 0.0)));
                EXPECT_TRUE(curvePassesNear(records, Module1.kolor(1), fractionAt(x, 1.0)));
                EXPECT_TRUE(curvePassesNear(records, Module1.kolor(2), fractionAt(x, 0.5)));
                EXPECT_TRUE(curvePassesNear(records, Module1.kolor(3), fractionAt(x, 0.5)));
            }
        }
    }
}

TEST_F(RedoxTitrationPlotTest, TheVolumeAxisReadsTheEquivalencePointWhereItLies)
{
    // 51.5 mL of 0.1 M V+2 with 0.1 M MnO4- (5 electrons each) reaches
    // equivalence at 10.30 mL and runs to 20.6 mL: the labels stand at their
    // volumes and the potential jump reads 10.30 mL.
    storeTitration(1, vanadiumPermanganate, 0, 0.0f, 0.1f, 0.1f, 51.5f);
    Module1.imL = 1;
    paint(QStringLiteral("mL_10_3"), 33);
    ASSERT_NEAR(Module1.maxx, 20.6, 1e-4);
    expectLabelsAt(records, {4.0, 10.0, 20.0}, Module1.maxx);
    const double jump = steepestCurveX(records, kNearBlack, 0.3f, 0.7f);
    EXPECT_NEAR(readOffLabels(records, QStringLiteral("10"), QStringLiteral("20"), jump), 10.3,
                0.1);
}

TEST_F(RedoxTitrationPlotTest, SpeciesColoursFollowTheSets)
{
    // Three reductant species in colours 0..2, two oxidant species in 3..4;
    // the curve stays near-black.
    storeTitration(1, vanadylPermanganate, 0);
    paint(QStringLiteral("vo_species_34"), 34);
    EXPECT_TRUE(std::all_of(records.begin(), records.end(), finiteRecord));
    for (Integer k = 0; k <= 4; ++k) {
        EXPECT_FALSE(curveLinesIn(records, Module1.kolor(k)).empty()) << k;
    }
    EXPECT_TRUE(curveLinesIn(records, Module1.kolor(5)).empty());
    EXPECT_FALSE(curveLinesIn(records, kNearBlack).empty());
    // VO+2 reaches its largest share at the second equivalence point (x = 2
    // first steps), where V+3 has gone and MnO4- not yet appeared.
    EXPECT_TRUE(curvePassesNear(records, Module1.kolor(2), fractionAt(2.0, 1.0), 3.0));
}

TEST_F(RedoxTitrationPlotTest, EveryFractionLineLiesOnItsCurve)
{
    // The fraction curves are thinned before they are drawn (points on one
    // spot left out, level runs joined into one line). Every line drawn for a
    // species must still lie on that species' curve, worked out here from the
    // fractions at potentials 0.2 mV apart: its ends and its middle within
    // 1.5 px of the curve. Runs cut by the frame's bottom edge start afresh.
    struct Case
    {
        Integer imL, ior;
        float ref;
    } cases[] = {{0, 0, 0.0f}, {1, 1, 0.0f}, {0, 0, -0.2f}, {1, 0, 0.5f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "mL " << c.imL << " ior " << c.ior << " ref " << c.ref);
        Module1.imL = c.imL;
        storeTitration(1, vanadylPermanganate, c.ior, c.ref);
        paint(QStringLiteral("fractions_on_curve_%1_%2").arg(c.imL).arg(c.ior), 34);
        const zorva::RedoxTitrationSeries series = redox::redoxTitrationSeries(Module1, 1);
        const double e = zorva::equivalenceVolume(series, c.imL == 1);
        const double lo = static_cast<double>(Module1.miny + c.ref) - 0.1;
        const double hi = static_cast<double>(Module1.maxy + c.ref) + 0.1;
        // Places of the dissolved species in the fractions and their colours.
        const std::vector<std::pair<std::size_t, Integer>> species {
            {0, 0}, {1, 1}, {2, 2}, {4, 3}, {5, 4}};
        for (const auto &[place, colour] : species) {
            SCOPED_TRACE(place);
            std::vector<QPointF> curve;
            zorva::TitrationFractions p {};
            for (double E = lo; E <= hi; E += 2e-4) {
                zorva::titrationFractions(series, static_cast<float>(E), p);
                const float x = zorva::titrationX(series, e, p);
                if (std::isfinite(x) && std::fabs(x) <= 10.0f * Module1.maxx) {
                    curve.push_back(fractionAt(x, p[place]));
                }
            }
            const auto distance = [&](QPointF q) {
                double best = 1e300;
                for (std::size_t i = 1; i < curve.size(); ++i) {
                    const QPointF a = curve[i - 1];
                    const QPointF d = curve[i] - a;
                    const double len2 = QPointF::dotProduct(d, d);
                    const double t = len2 > 0
                        ? std::clamp(QPointF::dotProduct(q - a, d) / len2, 0.0, 1.0)
                        : 0.0;
                    const QPointF r = a + t * d - q;
                    best = std::min(best, std::hypot(r.x(), r.y()));
                }
                return best;
            };
            const std::vector<DrawRecord> lines = curveLinesIn(records, Module1.kolor(colour));
            ASSERT_FALSE(lines.empty());
            for (const DrawRecord &l : lines) {
                const QPointF a(l.x1, l.y1);
                const QPointF b(l.x2, l.y2);
                EXPECT_LE(distance(a), 1.5);
                EXPECT_LE(distance(b), 1.5);
                EXPECT_LE(distance((a + b) / 2.0), 1.5);
            }
        }
    }
}

TEST_F(RedoxTitrationPlotTest, TwentySeriesWrapTheirColours)
{
    // Twenty titrations, series s with the reductant's E° at -0.95 + 0.05 s:
    // each passes its E° half way to the first equivalence point, series s in
    // palette colour s - 1 taken round the 16 colours (series 17 in colour 0).
    Module1.no = 20;
    Module1.io = 1;
    std::vector<std::string> potentials;
    for (Integer s = 1; s <= 20; ++s) {
        potentials.push_back(Str(-0.95 + 0.05 * static_cast<double>(s)).toStdString());
    }
    for (Integer s = 1; s <= 20; ++s) {
        Titration t = vanadiumPermanganate;
        t.reductantRows = {{"1", "0", potentials[static_cast<std::size_t>(s - 1)].c_str()}};
        storeTitration(s, t, 0);
    }
    for (const Integer code : {33, 34}) {
        SCOPED_TRACE(code);
        paint(QStringLiteral("twenty_%1").arg(code), code);
        EXPECT_TRUE(std::all_of(records.begin(), records.end(), finiteRecord));
        EXPECT_EQ(Module1.maxx, 2.0f);
        for (Integer s = 1; s <= 20; ++s) {
            const double E0
                = Val(QString::fromStdString(potentials[static_cast<std::size_t>(s - 1)]));
            EXPECT_TRUE(
                curvePassesNear(records, Module1.kolor((s - 1) % 16), curveAt(code, 0.5, E0)))
                << s;
        }
    }
}

TEST_F(RedoxTitrationPlotTest, BrokenSeriesAreLeftOutWhileTheOthersDraw)
{
    struct Case
    {
        const char *what;
        Integer imL;
        void (*spoil)();
    };
    const Case cases[] = {
        {"blank n of reductant row 1", 0, [] { Module1.ER(1, 1, 2) = 0.0f; }},
        {"blank n of oxidant row 4", 0, [] { Module1.ER(1, 4, 2) = 0.0f; }},
        {"no oxidant couple", 0, [] { Module1.nK2(2) = 0; }},
        {"no reductant couple", 0, [] { Module1.nK(2) = 0; }},
        {"oxidant molarity 0 in mL mode", 1, [] { Module1.B(2) = 0.0f; }},
        {"reductant molarity 0 in mL mode", 1, [] { Module1.C(2) = 0.0f; }},
        {"volume 0 in mL mode", 1, [] { Module1.mL(2) = 0.0f; }},
    };
    Module1.no = 3;
    Module1.io = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (Integer s = 1; s <= 3; ++s) {
            storeTitration(s, vanadiumPermanganate, s == 3 ? 1 : 0, 0.0f, 0.1f, 0.1f, 50.0f);
        }
        Module1.imL = c.imL;
        c.spoil();
        for (const Integer code : {33, 34}) {
            paint(QStringLiteral("broken_%1_%2").arg(code).arg(QString::fromUtf8(c.what)), code);
            EXPECT_TRUE(std::all_of(records.begin(), records.end(), finiteRecord));
            const double e = c.imL == 1 ? 10.0 : 1.0;
            EXPECT_NEAR(Module1.maxx, c.imL == 1 ? 500.0 : 2.0, 1e-3);
            EXPECT_TRUE(curvePassesNear(records, Module1.kolor(0), curveAt(code, 0.5 * e, -0.255)));
            if (code == 33) {
                EXPECT_TRUE(curveLinesIn(records, Module1.kolor(1)).empty());
            }
            EXPECT_FALSE(curveLinesIn(records, Module1.kolor(2)).empty());
        }
    }
}

TEST_F(RedoxTitrationPlotTest, NothingToDrawKeepsAFiniteFrame)
{
    storeTitration(1, vanadiumPermanganate, 0, 0.0f, 0.0f, 0.0f, 0.0f);
    Module1.imL = 1;
    for (const Integer code : {33, 34}) {
        paint(QStringLiteral("nothing_%1").arg(code), code);
        EXPECT_TRUE(std::all_of(records.begin(), records.end(), finiteRecord));
        EXPECT_TRUE(curveLinesIn(records, kNearBlack).empty());
        EXPECT_EQ(Module1.maxy, 1.5f);
        EXPECT_EQ(Module1.miny, -1.5f);
        EXPECT_TRUE(std::isfinite(Module1.maxx));
    }
}

} // namespace
