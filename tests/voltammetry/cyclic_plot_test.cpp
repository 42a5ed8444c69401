// The voltammetry plot (code 36) drawn through the one drawing entry point:
// the voltammogram i(V) in both orientations, the potential against time
// V(t), the concentration profiles C(x) with the main window's time slider
// and the inset voltammogram; the results list over the runs cache, the
// cache itself and the failure report. Most runs are filled by hand
// (voltammetry/cyclic_runs.h), so that the views are checked on known
// numbers; the degenerate series go through the program's own simulation.
// Pictures are saved as voltammetry/NAME.png in the test picture folder.

#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "voltammetry/cyclic_list.h"
#include "voltammetry/cyclic_runs.h"
#include "voltammetry/cyclic_series.h"
#include "voltammetry/profile_layer.h"
#include "voltammetry/window_cyclic.h"

#include <QAbstractItemModel>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QSlider>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

using cyclic_test::SeriesTexts;
using cyclic_test::storeSeries;

const QString fatal = QStringLiteral("fatal error in cyclic");

bool finiteRecord(const DrawRecord &r)
{
    return std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2);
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

std::vector<DrawRecord> ofKind(const std::vector<DrawRecord> &records, DrawRecord::Kind kind)
{
    std::vector<DrawRecord> out;
    std::copy_if(records.begin(), records.end(), std::back_inserter(out),
                 [kind](const DrawRecord &r) { return r.kind == kind; });
    return out;
}

bool hasText(const std::vector<DrawRecord> &records, const QString &text)
{
    return std::any_of(records.begin(), records.end(), [&](const DrawRecord &r) {
        return r.kind == DrawRecord::Text && r.text == text;
    });
}

// Whether one of the lines passes within tol pixels of p.
bool passesNear(const std::vector<DrawRecord> &lines, QPointF p, double tol = 0.4)
{
    for (const DrawRecord &r : lines) {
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

// The shade of the profile of step k of Nt: 128 at step 0 up to 255.
int shadeOfStep(int k, int Nt)
{
    return std::min(static_cast<int>(k * 128.0 / Nt + 64.0) + 64, 255);
}

void throwingRun(const zorva::CyclicParameters &, int, zorva::CyclicRun &)
{
    throw std::runtime_error("simulation failed");
}

class CyclicPlotTest : public GuiTest
{
protected:
    QImage image;
    std::vector<DrawRecord> records;

    void SetUp() override
    {
        GuiTest::SetUp();
        cyclic::setCyclicSimulator(&cyclic_test::handFilledRun);
        cyclic_test::currentShape() = {};
        Module1.no = 1;
        Module1.no2 = 1;
        Module1.itype = 36;
        Module1.mytitle(3) = QStringLiteral("Cyclic voltammetry");
    }

    void TearDown() override
    {
        cyclic::setCyclicSimulator(nullptr);
        GuiTest::TearDown();
    }

    void paint(const QString &name)
    {
        image = paintPlot(36, 1024, 768, &records);
        savePicture(image, QStringLiteral("voltammetry/") + name);
    }

    static const zorva::CyclicRun &run(Integer s) { return cyclic::lastCyclicResults().run(s); }

    static QSlider *slider() { return Window1::get()->Slider1; }

    // The curve of series k in the voltammogram views: lines in its colour
    // drawn with the curve pen (the start marker is the first of them).
    std::vector<DrawRecord> curve(Integer k) const
    {
        const QColor c = k >= 2 ? paletteColour(Module1, k) : kNearBlack;
        const double pen = static_cast<double>(Module1.linethickness) * Module1.pf + 1.0;
        std::vector<DrawRecord> out;
        for (const DrawRecord &r : linesIn(records, c)) {
            if (r.penSize == pen) {
                out.push_back(r);
            }
        }
        return out;
    }
};

// ---- Concentration profiles, slider and label ----------------------------------------

TEST_F(CyclicPlotTest, WorkedExamplePlacesTheSliderAndWritesTheLabelOnScreen)
{
    // 0.7 to -1 V at 0.1 V/s, ires 1: Nt 400, T 34 s, steps of 0.0085 V from
    // 0.7 V. Slider 37: 37/400 x 34 = 3.145 s shows as 3; selected step 40,
    // E(40) = 0.36 V.
    storeSeries(1, cyclic_test::workedExample());
    Module1.ires = 1;
    Module1.icyclic = 2;
    Window1 *main = Window1::get();
    slider()->setValue(37);
    ASSERT_EQ(paintNow(), 1);

    EXPECT_EQ(main->Label1->text(), QStringLiteral("3 seconds, 0.36 volts"));
    EXPECT_EQ(slider()->minimum(), 0);
    EXPECT_EQ(slider()->maximum(), 400);
    EXPECT_EQ(slider()->pageStep(), 10);
    EXPECT_EQ(slider()->singleStep(), 10);
    EXPECT_EQ(slider()->value(), 37);
    const int width = static_cast<int>(main->width() * 0.25);
    const int left = static_cast<int>(main->width() * 0.65);
    EXPECT_EQ(slider()->geometry().left(), left);
    EXPECT_EQ(slider()->geometry().width(), width);
    EXPECT_EQ(slider()->geometry().top(), static_cast<int>(Module1.yh(0.65f)));
    EXPECT_EQ(main->Label1->geometry().left(), left);
    EXPECT_EQ(main->Label1->geometry().width(), width);
    EXPECT_EQ(main->Label1->geometry().top(), slider()->geometry().bottom() + 1);

    // The slider at its ends: 0 s and E(0); T rounded and E(Nt).
    slider()->setValue(0);
    paintNow();
    EXPECT_EQ(main->Label1->text(), QStringLiteral("0 seconds, 0.7 volts"));
    slider()->setValue(400);
    paintNow();
    EXPECT_EQ(main->Label1->text(),
              QStringLiteral("34 seconds, ") + Str(run(1).E[400]) + QStringLiteral(" volts"));
}

TEST_F(CyclicPlotTest, WorkedExampleDrawsFortyOneProfilesOverHalfTheGrid)
{
    // Nx 40, dx = 6 sqrt(34e-5)/39: the x axis ends at 20 dx = 0.0567357 cm,
    // so point 20 of every profile lies on the frame's right edge and points
    // 21..39 beyond it; the profile of the selected step 40 is drawn again
    // 2 px wider over all of them.
    storeSeries(1, cyclic_test::workedExample());
    Module1.ires = 1;
    Module1.icyclic = 2;
    slider()->setValue(37);
    paint(QStringLiteral("worked_profiles"));

    const zorva::CyclicRun &r = run(1);
    EXPECT_EQ(r.Nx, 40);
    EXPECT_NEAR(r.dx, 0.0028368, 1e-7);
    const double right = Module1.xw(1.0f);
    const double base = static_cast<double>(Module1.linethickness) * 0.5;
    for (int k = 0; k <= 400; k += 10) {
        SCOPED_TRACE(k);
        const std::vector<DrawRecord> profile = linesIn(records, QColor(0, 0, shadeOfStep(k, 400)));
        ASSERT_FALSE(profile.empty());
        EXPECT_NEAR(profile.front().x1, Module1.xw(0.0f), 1e-3);
        EXPECT_EQ(profile.front().penSize, base);
        EXPECT_EQ(profile.back().penSize, k == 40 ? base + 2.0 : base);
        // Point 20 on the frame's right edge; the profile runs on past the
        // picture's edge, where lines that start beyond it are left out.
        const float c20 = r.profile(k / 10, 0, 20);
        EXPECT_TRUE(passesNear(profile, QPointF(right, Module1.yh(1.0f - c20 * 100.0f))));
        double reach = 0.0;
        for (const DrawRecord &l : profile) {
            EXPECT_LE(l.x1, 1024.0);
            reach = std::max(reach, l.x2);
        }
        EXPECT_GT(reach, 1024.0);
    }
    // The flat profile of step 0 at the bulk value C = 10 mmol/L: the frame's top edge.
    EXPECT_TRUE(passesNear(linesIn(records, QColor(0, 0, 128)),
                           QPointF(Module1.xw(0.5f), Module1.yh(0.0f))));
    // The inset left the envelope of the set and the current range of the series.
    EXPECT_EQ(Module1.maxx, 0.7f);
    EXPECT_EQ(Module1.minx, -1.0f);
    EXPECT_EQ(Module1.maxy, 0.5f);
    EXPECT_EQ(Module1.miny, -0.5f);
}

TEST_F(CyclicPlotTest, LaterProfilesAreBrighter)
{
    struct Case
    {
        int step;
        int shade;
    } table[] = {{0, 128}, {10, 131}, {200, 192}, {390, 252}, {400, 255}};
    storeSeries(1, cyclic_test::workedExample());
    Module1.ires = 1;
    Module1.icyclic = 2;
    Module1.icxbutton = 0;
    slider()->setRange(0, 400);
    slider()->setValue(200);
    paint(QStringLiteral("shades"));
    std::vector<int> shades;
    for (const DrawRecord &l : ofKind(records, DrawRecord::Line)) {
        if (l.color.red() == 0 && l.color.green() == 0 && l.color.blue() > 0
            && (shades.empty() || shades.back() != l.color.blue())) {
            shades.push_back(l.color.blue());
        }
    }
    // One shade per profile, in the order of the steps, then the selected
    // profile once more over them.
    ASSERT_EQ(shades.size(), 42u);
    EXPECT_EQ(shades.back(), shadeOfStep(200, 400));
    for (const Case &c : table) {
        SCOPED_TRACE(c.step);
        EXPECT_EQ(shades[static_cast<std::size_t>(c.step / 10)], c.shade);
    }
}

TEST_F(CyclicPlotTest, SpeciesButtonsPickTheProfileAndItsColourInBothOrientations)
{
    // Example 1 starts with VO+2 (O) in the bulk: state 0, R1 drawn from c1.
    // icxbutton 3: the three panels, no frame, pen linethickness - 1.
    struct Case
    {
        Integer iupac, button;
        QColor colourAtEnd; // colour of the last profile (shade 255)
    } table[] = {{0, 0, QColor(0, 0, 255)}, {0, 1, QColor(255, 0, 0)}, {0, 2, QColor(0, 255, 0)},
                 {1, 0, QColor(0, 255, 0)}, {1, 1, QColor(255, 0, 0)}, {1, 2, QColor(0, 0, 255)}};
    storeSeries(1, cyclic_test::example1);
    Module1.icyclic = 2;
    for (const Case &c : table) {
        SCOPED_TRACE(testing::Message() << c.iupac << " " << c.button);
        Module1.IUPAC = c.iupac;
        Module1.icxbutton = c.button;
        paint(QStringLiteral("species_%1_%2").arg(c.iupac).arg(c.button));
        const std::size_t lines = linesIn(records, c.colourAtEnd).size();
        EXPECT_GE(lines, 1u);
        EXPECT_LT(lines, static_cast<std::size_t>(run(1).Nx - 1));
        // The y title without its leading blank, which would run it under
        // the frame line.
        EXPECT_TRUE(hasText(records, QStringLiteral("mmol/L")));
    }

    for (const Integer iupac : {0, 1}) {
        SCOPED_TRACE(iupac);
        Module1.IUPAC = iupac;
        Module1.icxbutton = 3;
        paint(QStringLiteral("species_all_%1").arg(iupac));
        EXPECT_FALSE(hasText(records, QStringLiteral("mmol/L")));
        const std::vector<DrawRecord> o = linesIn(records, QColor(0, 0, 255));
        const std::vector<DrawRecord> r2 = linesIn(records, QColor(0, 255, 0));
        ASSERT_FALSE(o.empty());
        ASSERT_FALSE(r2.empty());
        // O's panel starts at the left edge in the polarographic order, at
        // 0.67 of the frame in the IUPAC order; R2 the other way round.
        const float oStart = iupac == 0 ? 0.0f : 0.67f;
        const float r2Start = iupac == 0 ? 0.67f : 0.0f;
        EXPECT_NEAR(o.front().x1, Module1.xw(oStart), 0.01);
        EXPECT_NEAR(r2.front().x1, Module1.xw(r2Start), 0.01);
        const double pen = static_cast<double>(Module1.linethickness) - 1.0;
        EXPECT_EQ(o.front().penSize, pen);
    }
}

TEST_F(CyclicPlotTest, SliderMoveDrawsOnlyTheSelectedProfilesOverTheKeptPicture)
{
    // Three series of different concentrations. The thin profiles are kept
    // as one picture: a slider move draws none of them again, anything that
    // moves them draws them anew, and the picture gives the same pixels as
    // drawing every line straight onto the surface (a recorded paint).
    storeSeries(1, cyclic_test::workedExample());
    SeriesTexts second = cyclic_test::workedExample();
    second[5] = "0.02";
    storeSeries(2, second);
    storeSeries(3, cyclic_test::workedExample());
    Module1.no = 3;
    Module1.ires = 1;
    Module1.icyclic = 2;
    Module1.icxbutton = 0;
    slider()->setRange(0, 400);
    slider()->setValue(40);
    const auto draws = [] { return cyclic::profileLayerDrawCount(); };
    const auto paintKept = [](int w, int h) { return paintPlot(36, w, h); };

    long long before = draws();
    paintKept(1024, 768);
    EXPECT_EQ(draws(), before + 1);
    slider()->setValue(200);
    const QImage kept = paintKept(1024, 768);
    EXPECT_EQ(draws(), before + 1);
    paint(QStringLiteral("kept_direct"));
    EXPECT_EQ(draws(), before + 1);
    ASSERT_EQ(kept.size(), image.size());
    // The kept picture strokes its thin lines itself (coverage from the
    // distance to the line, round joins), the straight drawing through
    // QPainter (area coverage, mitred joins): their antialiased edges differ,
    // but no line is missing or moved. Every pixel of the kept picture
    // matches the straight drawing at that pixel or one next to it, within
    // half the range (a line missing or moved by two pixels leaves a pixel
    // 255 levels off white), and the two hold the same ink within a tenth.
    const auto apart = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b))});
    };
    const auto ink = [](QRgb a) { return 765.0 - qRed(a) - qGreen(a) - qBlue(a); };
    int worst = 0;
    double keptInk = 0.0, directInk = 0.0;
    for (int y = 1; y + 1 < kept.height(); ++y) {
        for (int x = 1; x + 1 < kept.width(); ++x) {
            const QRgb a = kept.pixel(x, y);
            int nearest = 255;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    nearest = std::min(nearest, apart(a, image.pixel(x + dx, y + dy)));
                }
            }
            worst = std::max(worst, nearest);
            keptInk += ink(a);
            directInk += ink(image.pixel(x, y));
        }
    }
    EXPECT_LE(worst, 127);
    EXPECT_NEAR(keptInk / directInk, 1.0, 0.1);

    struct Change
    {
        const char *what;
        std::function<void()> apply;
        int w, h;
    } changes[] = {
        {"orientation", [] { Module1.IUPAC = 1; }, 1024, 768},
        {"species", [] { Module1.icxbutton = 3; }, 1024, 768},
        {"surface", [] {}, 800, 600},
        {"inputs", [] { storeSeries(3, cyclic_test::example1); }, 800, 600},
        {"resolution", [] { Module1.ires = 2; }, 800, 600},
        {"series", [] { Module1.no = 2; }, 800, 600},
    };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.what);
        before = draws();
        c.apply();
        paintKept(c.w, c.h);
        EXPECT_EQ(draws(), before + 1);
        paintKept(c.w, c.h);
        EXPECT_EQ(draws(), before + 1);
    }

    // A surface too large to keep a picture of is drawn onto straight.
    before = draws();
    const QImage large = paintKept(2400, 1800);
    EXPECT_EQ(draws(), before);
    EXPECT_EQ(large.pixel(1200, 1), qRgb(255, 255, 255));
}

TEST_F(CyclicPlotTest, SpeciesButtonsAreNamedAfterTheBulkAtTheStart)
{
    // Example 1's couples (0.337 V and -0.255 V): starting above both, between
    // them either way, or below both. Each caption names the species its
    // button shows relative to the bulk one; button 3 keeps its caption.
    struct Case
    {
        const char *initial, *direction;
        Integer iupac;
        std::array<const char *, 3> captions;
    } table[] = {
        {"0.7", "falling", 0, {"Initial", "Reduced", "Twice reduced"}},
        {"0.7", "falling", 1, {"Twice reduced", "Reduced", "Initial"}},
        {"0", "falling", 0, {"Oxidized", "Initial", "Reduced"}},
        {"0", "falling", 1, {"Reduced", "Initial", "Oxidized"}},
        {"0", "rising", 0, {"Oxidized", "Initial", "Reduced"}},
        {"0", "rising", 1, {"Reduced", "Initial", "Oxidized"}},
        {"-0.7", "rising", 0, {"Twice oxidized", "Oxidized", "Initial"}},
        {"-0.7", "rising", 1, {"Initial", "Oxidized", "Twice oxidized"}},
    };
    chooseItem("CyclicVoltammetry");
    const WindowCyclic *w = WindowCyclic::ifOpen();
    ASSERT_NE(w, nullptr);
    Module1.icyclic = 2;
    for (const Case &c : table) {
        SCOPED_TRACE(testing::Message() << c.initial << " " << c.direction << " " << c.iupac);
        SeriesTexts texts = cyclic_test::example1;
        texts[13] = c.initial;
        texts[16] = c.direction;
        storeSeries(1, texts);
        Module1.IUPAC = c.iupac;
        paintPlot(36, 1024, 768);
        for (std::size_t b = 0; b < 3; ++b) {
            EXPECT_EQ(w->RadioButton3.at(b)->text(), QString::fromLatin1(c.captions.at(b)))
                << "button " << b;
        }
        EXPECT_EQ(w->RadioButton3[3]->text(), "All three species (same color scheme but no axes)");
    }
}

TEST_F(CyclicPlotTest, EachConcentrationGetsItsOwnAxes)
{
    // Two series of different concentrations: two sets of axes over each
    // other, each series' profiles on its own scale. The same series twice:
    // one set.
    auto count = [&](const QString &text) {
        return std::count_if(records.begin(), records.end(), [&](const DrawRecord &r) {
            return r.kind == DrawRecord::Text && r.text == text;
        });
    };
    storeSeries(1, cyclic_test::example1);
    SeriesTexts doubled = cyclic_test::example1;
    doubled[5] = "0.02";
    storeSeries(2, doubled);
    Module1.no = 2;
    Module1.icyclic = 2;
    paint(QStringLiteral("two_concentrations"));
    EXPECT_EQ(count(QStringLiteral("mmol/L")), 2);
    EXPECT_TRUE(hasText(records, QStringLiteral("20")));
    storeSeries(2, cyclic_test::example1);
    paint(QStringLiteral("same_twice"));
    EXPECT_EQ(count(QStringLiteral("mmol/L")), 1);
}

TEST_F(CyclicPlotTest, PrintingOrSavingReadsTheSliderButLeavesItAndItsLabel)
{
    storeSeries(1, cyclic_test::workedExample());
    Module1.ires = 1;
    Module1.icyclic = 2;
    Window1 *main = Window1::get();
    slider()->setRange(0, 400);
    slider()->setValue(137);
    slider()->setGeometry(11, 22, 33, 23);
    main->Label1->setText(QStringLiteral("as it was"));
    const QRect labelGeometry = main->Label1->geometry();
    paint(QStringLiteral("print_slider"));

    EXPECT_EQ(slider()->geometry(), QRect(11, 22, 33, 23));
    EXPECT_EQ(main->Label1->text(), QStringLiteral("as it was"));
    EXPECT_EQ(main->Label1->geometry(), labelGeometry);
    // Step 140 is the thick profile; the inset's circle sits on step 139.
    const double base = static_cast<double>(Module1.linethickness) * 0.5;
    const std::vector<DrawRecord> selected = linesIn(records, QColor(0, 0, shadeOfStep(140, 400)));
    const std::vector<DrawRecord> before = linesIn(records, QColor(0, 0, shadeOfStep(130, 400)));
    ASSERT_FALSE(selected.empty());
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(selected.front().penSize, base);
    EXPECT_EQ(selected.back().penSize, base + 2.0);
    EXPECT_EQ(before.back().penSize, base);
    EXPECT_EQ(ofKind(records, DrawRecord::Oval).size(), 1u);
}

TEST_F(CyclicPlotTest, InsetMarksThePointBeforeTheSelectedStep)
{
    struct Case
    {
        int slider;
        int marked;
    } table[] = {{0, 1}, {37, 39}, {400, 399}, {44, 39}, {46, 49}};
    storeSeries(1, cyclic_test::workedExample());
    Module1.ires = 1;
    Module1.icyclic = 2;
    slider()->setRange(0, 400);
    for (const Integer iupac : {0, 1}) {
        Module1.IUPAC = iupac;
        for (const Case &c : table) {
            SCOPED_TRACE(testing::Message() << "IUPAC " << iupac << " slider " << c.slider);
            slider()->setValue(c.slider);
            paint(QStringLiteral("inset_%1_%2").arg(iupac).arg(c.slider));
            const std::vector<DrawRecord> ovals = ofKind(records, DrawRecord::Oval);
            ASSERT_EQ(ovals.size(), 1u);
            const zorva::CyclicRun &r = run(1);
            const auto k = static_cast<std::size_t>(c.marked);
            const float share = (r.E[k] - Module1.minx) / (Module1.maxx - Module1.minx);
            const float level = (Module1.maxy - r.i[k]) / (Module1.maxy - Module1.miny);
            const float u
                = iupac == 0 ? 0.95f - share / 3.0f : (0.95f - 1.0f / 3.0f) + share / 3.0f;
            const float v = iupac == 0 ? 0.3f + level / 3.0f : 1.0f - level / 3.0f - 0.367f;
            EXPECT_NEAR(ovals[0].x1 + 5.0, Module1.xw(u), 1e-3);
            EXPECT_NEAR(ovals[0].y1 + 5.0, Module1.yh(v), 1e-3);
            EXPECT_EQ(ovals[0].x2, 10.0);
            EXPECT_EQ(ovals[0].y2, 10.0);
        }
    }
}

// ---- Voltammogram ----------------------------------------------------------------

TEST_F(CyclicPlotTest, CurrentRangeIsRoundedToItsDecade)
{
    struct Case
    {
        float high, low;
        float maxy, miny;
    } table[] = {
        {84.3f, -52.1f, 90.0f, -60.0f},
        {1.05f, -0.5f, 2.0f, -0.5f},
        {10.5f, -10.5f, 20.0f, -20.0f},
        {0.0437f, -0.0021f, 0.05f, -0.003f},
        {1.0f, -1.0f, 1.0f, -1.0f},
        {0.0f, -0.26f, 0.0f, -0.3f},
        {12345.0f, -0.00000005f, 20000.0f, -0.00000005f},
        {0.0f, 0.0f, 10.0f, -10.0f},
    };
    storeSeries(1, cyclic_test::example1);
    Module1.icyclic = 0;
    for (const Case &c : table) {
        SCOPED_TRACE(testing::Message() << c.high << " " << c.low);
        cyclic_test::currentShape() = {c.high, c.low};
        cyclic::clearCyclicCache();
        paint(QStringLiteral("rounding"));
        EXPECT_FLOAT_EQ(Module1.maxy, c.maxy);
        EXPECT_FLOAT_EQ(Module1.miny, c.miny);
    }
}

TEST_F(CyclicPlotTest, IupacTurnsTheVoltammogramByHalfATurn)
{
    // Polarographic: the highest potential at the left, reduction (positive
    // current) up. IUPAC: every point mirrored through the frame's centre,
    // the current axis labelled with -i.
    storeSeries(1, cyclic_test::example1);
    cyclic_test::currentShape() = {0.75f, -0.25f};
    Module1.icyclic = 0;
    Module1.IUPAC = 0;
    paint(QStringLiteral("iv_polarographic"));
    const std::vector<DrawRecord> polarographic = curve(1);
    // Without its leading blank, which would run it under the frame line.
    EXPECT_TRUE(hasText(records, QStringLiteral("reduction")));
    Module1.IUPAC = 1;
    paint(QStringLiteral("iv_iupac"));
    const std::vector<DrawRecord> iupac = curve(1);
    EXPECT_TRUE(hasText(records, QStringLiteral("oxidation")));

    // Every step on the curve, and on the other orientation's curve turned
    // through the frame's centre.
    const zorva::CyclicRun &r = run(1);
    const double cx = Module1.xw(0.0f) + Module1.xw(1.0f);
    const double cy = Module1.yh(0.0f) + Module1.yh(1.0f);
    const auto polarographicPoint = [&](int j) {
        const auto k = static_cast<std::size_t>(j);
        const float u = 1.0f - (r.E[k] - Module1.minx) / (Module1.maxx - Module1.minx);
        const float v = (Module1.maxy - r.i[k]) / (Module1.maxy - Module1.miny);
        return QPointF(Module1.xw(u), Module1.yh(v));
    };
    for (int j = 1; j <= r.Nt; ++j) {
        SCOPED_TRACE(j);
        const QPointF p = polarographicPoint(j);
        EXPECT_TRUE(passesNear(polarographic, p));
        EXPECT_TRUE(passesNear(iupac, QPointF(cx - p.x(), cy - p.y())));
    }
    // The first curve line (after the marker) starts at step 1: step 0 to 1
    // is not drawn.
    EXPECT_NEAR(polarographic[1].x1, polarographicPoint(1).x(), 0.01);
    EXPECT_NEAR(polarographic[1].y1, polarographicPoint(1).y(), 0.01);
    // The largest current (step Nt/4), 0.75 mA, on the range rounded to 0.8.
    EXPECT_EQ(Module1.maxy, 0.8f);
    EXPECT_EQ(Module1.miny, -0.3f);
    EXPECT_NEAR(polarographicPoint(r.Nt / 4).y(), Module1.yh(0.05f / 1.1f), 0.01);
}

TEST_F(CyclicPlotTest, StartMarkerStandsOnStepIresPlusTwo)
{
    storeSeries(1, cyclic_test::example1);
    Module1.icyclic = 0;
    for (Integer ires = 0; ires <= 4; ++ires) {
        SCOPED_TRACE(ires);
        Module1.ires = ires;
        paint(QStringLiteral("start_marker"));
        const zorva::CyclicRun &r = run(1);
        ASSERT_EQ(r.Nt, 200 * (ires + 1));
        const DrawRecord marker = curve(1).front();
        const auto m = static_cast<std::size_t>(ires + 2);
        const float u = 1.0f - (r.E[m] - Module1.minx) / (Module1.maxx - Module1.minx);
        const float range = Module1.maxy - Module1.miny;
        EXPECT_NEAR(marker.x1, Module1.xw(u), 1e-3);
        EXPECT_EQ(marker.x1, marker.x2);
        EXPECT_NEAR(marker.y1, Module1.yh((Module1.maxy - r.i[m] - 0.025f * Module1.maxy) / range),
                    1e-3);
        EXPECT_NEAR(marker.y2, Module1.yh((Module1.maxy - r.i[m] + 0.025f * Module1.maxy) / range),
                    1e-3);
    }
}

TEST_F(CyclicPlotTest, PotentialEnvelopeComesFromTheSeriesAlone)
{
    // Whatever a pH or Pourbaix plot left in maxx and minx.
    storeSeries(1, cyclic_test::example1);
    SeriesTexts wide = cyclic_test::example1;
    wide[14] = "1.2";
    wide[15] = "-0.4";
    storeSeries(2, wide);
    Module1.no = 2;
    Module1.icyclic = 0;
    Module1.maxx = 14.0f;
    Module1.minx = 0.0f;
    paint(QStringLiteral("envelope"));
    EXPECT_EQ(Module1.maxx, 1.2f);
    EXPECT_EQ(Module1.minx, -1.0f);
}

TEST_F(CyclicPlotTest, OverlaysDrawOnSeriesOnesScaleInTheirPaletteColours)
{
    // Twenty series: colours wrap round the sixteen of the palette, no failure.
    for (Integer s = 1; s <= 20; ++s) {
        storeSeries(s, cyclic_test::example1);
    }
    Module1.no = 20;
    for (const Integer view : {0, 1}) {
        SCOPED_TRACE(view);
        Module1.icyclic = view;
        paint(QStringLiteral("twenty_%1").arg(view));
        processEvents();
        EXPECT_FALSE(fake.messages.contains(fatal));
        for (const Integer s : {2, 15, 16, 17, 20}) {
            SCOPED_TRACE(s);
            EXPECT_EQ(paletteColour(Module1, s), Module1.kolor(s % 16));
            EXPECT_FALSE(linesIn(records, Module1.kolor(s % 16)).empty());
        }
    }
}

TEST_F(CyclicPlotTest, TimeAxisSpansTheLongestSweep)
{
    // 0.7 to -1 V at 0.1 V/s (34 s) and at 0.2 V/s (17 s): both on 0..34 s,
    // the second ending half way.
    storeSeries(1, cyclic_test::workedExample());
    SeriesTexts fast = cyclic_test::workedExample();
    fast[12] = "0.2";
    storeSeries(2, fast);
    Module1.no = 2;
    Module1.icyclic = 1;
    paint(QStringLiteral("vt_two"));
    const std::vector<DrawRecord> second = linesIn(records, paletteColour(Module1, 2));
    ASSERT_FALSE(second.empty());
    EXPECT_NEAR(second.back().x2, Module1.xw(run(2).t.back() / 34.0f), 1e-3);
    EXPECT_NEAR(second.back().x2, Module1.xw(0.5f), 0.5);
    EXPECT_EQ(second.front().penSize, static_cast<double>(Module1.linethickness));
    // The potential range of series 1: 0.7 V at the top.
    EXPECT_EQ(Module1.maxy, 0.7f);
    EXPECT_NEAR(Module1.miny, -1.0f, 0.01f);
    EXPECT_NEAR(second.front().y1, Module1.yh(0.0f), 1e-3);
}

// ---- Degenerate input ------------------------------------------------------------

TEST_F(CyclicPlotTest, RangesFallBackWhereTheyWouldBeEmpty)
{
    // i(V) with series 1 not simulated: its axes at -10..10 mA and -1.5..1.5
    // V; V(t): -1.5..1.5 V over 1 s; C(x) with no concentration: 0..1 mmol/L;
    // the inset of a series without current: -10..10.
    SeriesTexts reversed = cyclic_test::example1;
    reversed[13] = "0";
    reversed[14] = "-1";
    reversed[15] = "1";
    SeriesTexts empty = cyclic_test::example1;
    empty[5] = "0";

    storeSeries(1, reversed);
    Module1.icyclic = 0;
    paint(QStringLiteral("fallback_iv"));
    EXPECT_EQ(Module1.maxy, 10.0f);
    EXPECT_EQ(Module1.miny, -10.0f);
    EXPECT_EQ(Module1.maxx, 1.5f);
    EXPECT_EQ(Module1.minx, -1.5f);
    EXPECT_TRUE(hasText(records, QStringLiteral(" i, mA")));
    EXPECT_TRUE(curve(1).empty());

    Module1.icyclic = 1;
    paint(QStringLiteral("fallback_vt"));
    EXPECT_EQ(Module1.maxy, 1.5f);
    EXPECT_EQ(Module1.miny, -1.5f);
    EXPECT_TRUE(hasText(records, QStringLiteral(" Volts")));
    EXPECT_TRUE(hasText(records, QStringLiteral("1")));

    storeSeries(1, empty);
    cyclic_test::currentShape() = {0.0f, 0.0f};
    Module1.icyclic = 2;
    paint(QStringLiteral("fallback_cx"));
    EXPECT_EQ(Module1.maxy, 10.0f);
    EXPECT_EQ(Module1.miny, -10.0f);
    std::size_t profiles = 0;
    for (const DrawRecord &l : ofKind(records, DrawRecord::Line)) {
        if (l.color.blue() >= 128 && l.color.red() == 0 && l.color.green() == 0) {
            ++profiles;
            EXPECT_NEAR(l.y1, Module1.yh(1.0f), 1e-3);
        }
    }
    EXPECT_GE(profiles, 41u);

    for (const DrawRecord &r : records) {
        EXPECT_TRUE(finiteRecord(r));
    }
}

TEST_F(CyclicPlotTest, SeriesThatCannotBeSimulatedDrawNothingAndListTheirHeaderOnly)
{
    // Through the program's own simulation. Series 2 is degenerate in each
    // case; series 1 is example 1.
    struct Case
    {
        const char *name;
        int field;
        const char *text;
        int field2 = 0; // a second change when above 0
        const char *text2 = "";
        const char *start = "0"; // initial volts
    } table[] = {{"cleared range", 14, "", 15, ""},
                 {"equal range", 15, "1", 0, "", "1"},
                 {"reversed range", 15, "2"},
                 {"no diffusion", 7, "0"},
                 {"negative diffusion", 7, "-1e-5"},
                 {"start above", 13, "1.01"},
                 {"start below", 13, "-1.2"},
                 {"equal range typed apart", 14, ".5", 15, "0.5", "0.5"}};
    cyclic::setCyclicSimulator(nullptr);
    storeSeries(1, cyclic_test::example1);
    Module1.no = 2;
    for (const Case &c : table) {
        SeriesTexts texts = cyclic_test::example1;
        texts[13] = c.start;
        texts[static_cast<std::size_t>(c.field)] = c.text;
        if (c.field2 > 0) {
            texts[static_cast<std::size_t>(c.field2)] = c.text2;
        }
        storeSeries(2, texts);
        for (const Integer view : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << c.name << " field " << c.field << " view " << view);
            Module1.icyclic = view;
            paint(QStringLiteral("degenerate_%1").arg(view));
            EXPECT_FALSE(run(2).simulated);
            for (const DrawRecord &r : records) {
                EXPECT_TRUE(finiteRecord(r));
                // (Profile shades may match a palette colour.)
                EXPECT_FALSE(view != 2 && r.kind == DrawRecord::Line
                             && r.color == paletteColour(Module1, 2));
            }
            EXPECT_EQ(ofKind(records, DrawRecord::Oval).size(),
                      view == 2 && run(1).simulated ? 1u : 0u);
            if (view == 2) {
                // No profile of series 2: the profiles of series 1 alone.
                const auto profileLines = [&] {
                    return std::count_if(records.begin(), records.end(), [](const DrawRecord &r) {
                        return r.kind == DrawRecord::Line && r.color != kNearBlack;
                    });
                };
                const auto both = profileLines();
                Module1.no = 1;
                paint(QStringLiteral("degenerate_alone"));
                EXPECT_EQ(both, profileLines());
                Module1.no = 2;
                cyclic::cyclicResults(Module1);
            }
            EXPECT_TRUE(std::isfinite(Module1.maxx) && std::isfinite(Module1.minx)
                        && std::isfinite(Module1.maxy) && std::isfinite(Module1.miny));
        }
        QAbstractItemModel *list = cyclicListModel();
        const int firstBlock = run(1).simulated ? run(1).Nt + 2 : 2;
        ASSERT_EQ(list->rowCount(), firstBlock + 2);
        EXPECT_EQ(list->index(firstBlock, 0).data().toString(), QStringLiteral("Index2"));
        EXPECT_EQ(list->index(firstBlock + 1, 0).data().toString(), QStringLiteral("0"));
    }
    processEvents();
    EXPECT_FALSE(fake.messages.contains(fatal));
}

// ---- Results list -----------------------------------------------------------------

TEST_F(CyclicPlotTest, ListHoldsABlockOfNtPlusTwoRowsPerSimulatedSeries)
{
    // Three series, the second not simulated (range reversed): blocks of
    // 402, 2 and 402 rows at ires 1.
    storeSeries(1, cyclic_test::example1);
    SeriesTexts reversed = cyclic_test::example1;
    reversed[14] = "-1";
    reversed[15] = "1";
    storeSeries(2, reversed);
    storeSeries(3, cyclic_test::workedExample());
    Module1.no = 3;
    Module1.ires = 1;
    cyclic_test::currentShape() = {0.25f, -0.125f};
    paint(QStringLiteral("list"));

    QAbstractItemModel *list = cyclicListModel();
    ASSERT_EQ(list->columnCount(), 4);
    ASSERT_EQ(list->rowCount(), 402 + 2 + 402);
    const auto cell
        = [&](int row, int column) { return list->index(row, column).data().toString(); };
    struct Row
    {
        int row;
        QString cells[4];
    } rows[] = {
        {0, {"Index1", "Seconds", "Applied volts", "Milliamps"}},
        {1, {"0", "0", "0.7", ""}},
        {2, {"1", "0.1", "0.69", Str(run(1).i[1])}},
        {101, {"100", "10", "-0.3", "0.25"}},
        {301, {"300", "30", "0.3", "-0.125"}},
        {402, {"Index2", "Seconds", "Applied volts", "Milliamps"}},
        {403, {"0", "0", "0.7", ""}},
        {404, {"Index3", "Seconds", "Applied volts", "Milliamps"}},
        {405, {"0", "0", "0.7", ""}},
        {406, {"1", "0.085", "0.6915", Str(run(3).i[1])}},
        {805, {"400", Str(run(3).t[400]), Str(run(3).E[400]), Str(run(3).i[400])}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.row);
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(cell(r.row, column), r.cells[column]) << "column " << column;
        }
    }
    EXPECT_EQ(cell(806, 0), QString());
    const QString text = cyclicListText();
    EXPECT_EQ(text.count(QLatin1Char('\n')), 806);
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Index1\tSeconds\tApplied volts\tMilliamps\n0\t0\t0.7\t\n1\t0.1\t0.69\t")));
}

// ---- Cache and failures -------------------------------------------------------------

TEST_F(CyclicPlotTest, RepaintsSliderMovesPrintsAndSavesSimulateNothing)
{
    storeSeries(1, cyclic_test::example1);
    storeSeries(2, cyclic_test::workedExample());
    storeSeries(3, cyclic_test::example1);
    Module1.no = 3;
    Module1.icyclic = 2;
    paintNow();
    const long long first = cyclic::cyclicSimulationCount();

    paintNow();
    slider()->setValue(120);
    processEvents();
    paint(QStringLiteral("cache_saved"));
    Module1.icyclic = 0;
    paintNow();
    Window1::get()->resize(900, 700);
    processEvents();
    paintNow();
    EXPECT_EQ(cyclic::cyclicSimulationCount(), first);

    // One changed text: that series once. A changed resolution: every series.
    Module1.cyclic(12, 2) = QStringLiteral("0.05");
    paintNow();
    paintNow();
    EXPECT_EQ(cyclic::cyclicSimulationCount(), first + 1);
    Module1.ires = 3;
    paintNow();
    EXPECT_EQ(cyclic::cyclicSimulationCount(), first + 4);
    // A smaller set reuses what it has; growing back too.
    Module1.no = 2;
    paintNow();
    Module1.no = 3;
    paintNow();
    EXPECT_EQ(cyclic::cyclicSimulationCount(), first + 4);
    EXPECT_EQ(cyclicListModel()->rowCount(), 3 * (800 + 2));
}

// The cache simulates the changed series side by side, each into the run it
// had: every run is bit for bit the run of the same series simulated alone
// into fresh storage, whatever the cache held before.
TEST_F(CyclicPlotTest, RunsSimulatedTogetherIntoReusedStorageEqualFreshRuns)
{
    cyclic::setCyclicSimulator(nullptr);
    const auto sameRun = [](const zorva::CyclicRun &a, const zorva::CyclicRun &b) {
        return a.simulated == b.simulated && a.state == b.state && a.Nt == b.Nt && a.Nx == b.Nx
            && a.T == b.T && a.dt == b.dt && a.dx == b.dx && a.C == b.C && a.lambda == b.lambda
            && a.b == b.b && a.kdec == b.kdec && a.t == b.t && a.E == b.E && a.i == b.i
            && a.profiles == b.profiles;
    };
    // Twenty different series (scan rates 0.02..0.4 V/s, the second couple's
    // E° moved), first at a coarse resolution so that the cache holds runs
    // of other sizes and contents, then at the finest.
    Module1.no = 20;
    for (Integer s = 1; s <= 20; ++s) {
        storeSeries(s, s % 2 == 0 ? cyclic_test::workedExample() : cyclic_test::example1);
        Module1.cyclic(12, s) = Str(0.02 * static_cast<double>(s));
        Module1.cyclic(3, s) = Str(-0.2 - 0.01 * static_cast<double>(s));
    }
    Module1.ires = 0;
    (void)cyclic::cyclicResults(Module1);
    Module1.ires = 4;
    const long long before = cyclic::cyclicSimulationCount();
    const cyclic::CyclicResults &results = cyclic::cyclicResults(Module1);
    EXPECT_EQ(cyclic::cyclicSimulationCount(), before + 20);
    ASSERT_EQ(results.count(), 20);
    for (Integer s = 1; s <= 20; ++s) {
        zorva::CyclicRun fresh;
        zorva::simulateCyclic(cyclic::cyclicParameters(Module1, s), 4, fresh);
        EXPECT_TRUE(fresh.simulated) << "series " << s;
        EXPECT_TRUE(sameRun(results.run(s), fresh)) << "series " << s;
    }
}

TEST_F(CyclicPlotTest, FailureIsReportedOnceAfterThePaintPerSetOfInputs)
{
    storeSeries(1, cyclic_test::example1);
    cyclic::setCyclicSimulator(&throwingRun);
    Module1.icyclic = 0;
    paint(QStringLiteral("failure"));
    paint(QStringLiteral("failure"));
    EXPECT_TRUE(fake.messages.isEmpty()); // nothing raised inside the paint
    processEvents();
    EXPECT_EQ(fake.messages.count(fatal), 1);
    paint(QStringLiteral("failure"));
    processEvents();
    EXPECT_EQ(fake.messages.count(fatal), 1);
    // New inputs meet the failure again: one more report.
    Module1.cyclic(12, 1) = QStringLiteral("0.2");
    paint(QStringLiteral("failure"));
    paint(QStringLiteral("failure"));
    processEvents();
    EXPECT_EQ(fake.messages.count(fatal), 2);
}

} // namespace
