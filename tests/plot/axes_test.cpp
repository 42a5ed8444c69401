// The plot frame and its axes drawn on a picture as each plot family calls them:
// ticks and labels where the frame mapping puts their values, the legends, the
// plot title and the Solve marker, at screen, print and small-canvas scale; and
// the guards against ranges that are not finite, empty or huge. Every frame is
// also saved as axes/NAME.png in the test picture folder (support/pictures.h)
// for a look.

#include "shell/core/screen_geometry.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/x_labels.h"

#include <QImage>
#include <QPainter>
#include <QRectF>

#include <cmath>
#include <functional>
#include <vector>

namespace {

const QColor nearBlack(1, 1, 1);

// A text as the reader sees it: the pieces the typesetting draws one after the
// other on (about) one line, joined; its baseline is that of its first piece on
// the line (not a lowered count or a raised charge).
struct TextRun
{
    QString text;
    double x = 0, right = 0, baseline = 0, size = 0;
    QColor color;
};

bool isCountOrSign(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c.isDigit();
}

std::vector<TextRun> runsOf(const std::vector<DrawRecord> &records)
{
    std::vector<TextRun> runs;
    bool open = false;
    bool baselineKnown = false;
    for (const DrawRecord &r : records) {
        if (r.kind != DrawRecord::Text) {
            open = false;
            continue;
        }
        // A piece continues the text before it when it starts where that ends
        // (or one blank further), in the same size and colour, and either stands
        // on the same line or is a lowered count or raised charge.
        const QString plain = r.text.trimmed();
        const bool shifted = !plain.isEmpty() && isCountOrSign(plain.at(0));
        const bool joins = open && r.textSize == runs.back().size && r.color == runs.back().color
            && r.x1 > runs.back().right - 0.25 * r.textSize
            && r.x1 < runs.back().right + 0.6 * r.textSize
            && (std::fabs(r.y1 - runs.back().baseline) < 0.01
                || (shifted && std::fabs(r.y1 - runs.back().baseline) < 0.4 * r.textSize));
        if (!joins) {
            runs.push_back({QString(), r.x1, r.x1, r.y1, r.textSize, r.color});
            baselineKnown = false;
            open = true;
        } else if (r.x1 > runs.back().right + 0.5) {
            runs.back().text += QLatin1Char(' ');
        }
        TextRun &run = runs.back();
        run.text += r.text;
        run.right = r.x2;
        if (!baselineKnown && !plain.isEmpty() && !shifted) {
            run.baseline = r.y1;
            baselineKnown = true;
        }
    }
    for (TextRun &run : runs) {
        // A leading blank drawn as part of the text moves the visible start.
        run.text = run.text.trimmed();
    }
    return runs;
}

std::vector<DrawRecord> linesOf(const std::vector<DrawRecord> &records)
{
    std::vector<DrawRecord> lines;
    for (const DrawRecord &r : records) {
        if (r.kind == DrawRecord::Line) {
            lines.push_back(r);
        }
    }
    return lines;
}

int countLine(const std::vector<DrawRecord> &records, double x1, double y1, double x2, double y2)
{
    int n = 0;
    for (const DrawRecord &r : linesOf(records)) {
        if (std::fabs(r.x1 - x1) < 0.01 && std::fabs(r.y1 - y1) < 0.01
            && std::fabs(r.x2 - x2) < 0.01 && std::fabs(r.y2 - y2) < 0.01) {
            ++n;
        }
    }
    return n;
}

// Horizontal tick lines (no longer than a tick) that start on the frame edge at x.
int ticksFrom(const std::vector<DrawRecord> &records, double x)
{
    const double tl = std::trunc(5.0 * Module1.pf);
    int n = 0;
    for (const DrawRecord &r : linesOf(records)) {
        if (r.y1 == r.y2 && std::fabs(r.x1 - x) < 0.01 && r.x2 != r.x1
            && std::fabs(r.x2 - r.x1) <= tl + 0.01) {
            ++n;
        }
    }
    return n;
}

std::vector<TextRun> findRuns(const std::vector<TextRun> &runs, const QString &text)
{
    std::vector<TextRun> found;
    for (const TextRun &r : runs) {
        if (r.text == text) {
            found.push_back(r);
        }
    }
    return found;
}

// Measures texts in the font the plot uses at a given size.
struct Measure
{
    QImage scratch {4, 4, QImage::Format_RGB32};
    QPainter painter {&scratch};
    Graphics g {painter, 4, 4};
    explicit Measure(double size) { g.setTextSize(size); }
    double w(const QString &s) { return g.stringWidth(s); }
    double h() { return g.textHeight(); }
};

class AxesTest : public GuiTest
{
protected:
    std::vector<DrawRecord> records;
    std::vector<TextRun> runs;

    // Sets the frame state of a surface of w x h pixels at scale pf, draws on a
    // white picture and keeps what was drawn; the picture goes to axes/name.png.
    void render(const char *name, int w, int h, float pf,
                const std::function<void(Graphics &)> &draw)
    {
        Module1.canvaswidth = w;
        Module1.canvasheight = h;
        Module1.pf = pf;
        Module1.bord = zorva::borderUnit(w, h);
        Module1.textfontsize = zorva::plotTextSize(static_cast<int>(Module1.bord), pf,
                                                   static_cast<int>(Module1.ifont));
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            Graphics g(p, w, h);
            g.setTextSize(static_cast<double>(Module1.textfontsize));
            g.setPenSize(static_cast<double>(Module1.linethickness) * pf);
            records.clear();
            g.setRecorder(&records);
            draw(g);
        }
        runs = runsOf(records);
        savePicture(image, QStringLiteral("axes/") + QLatin1String(name));
    }

    void drawAxes(const char *name, const QString &xt, const QString &yt, Single xmin, Single xmax,
                  Single ymin, Single ymax, const QString &t3, int w = 1024, int h = 768,
                  float pf = 1.0f)
    {
        render(name, w, h, pf,
               [&](Graphics &g) { Module1.axes(g, xt, yt, xmin, xmax, ymin, ymax, t3); });
    }

    double TH() { return Measure(static_cast<double>(Module1.textfontsize)).h(); }
    double TW(const QString &s) { return Measure(static_cast<double>(Module1.textfontsize)).w(s); }

    // One run with this text, or a failure.
    TextRun one(const QString &text)
    {
        const std::vector<TextRun> found = findRuns(runs, text);
        EXPECT_EQ(found.size(), 1u) << "text " << text.toStdString();
        return found.empty() ? TextRun {} : found.front();
    }

    // Some run with this text starts at x (right end at right when x is NaN) on
    // this baseline, in this colour.
    void expectTextAt(const QString &text, double x, double baseline,
                      const QColor &color = nearBlack, double right = NAN)
    {
        SCOPED_TRACE(text.toStdString());
        const std::vector<TextRun> found = findRuns(runs, text);
        ASSERT_FALSE(found.empty()) << "no text " << text.toStdString();
        bool placed = false;
        for (const TextRun &r : found) {
            const bool across
                = std::isnan(right) ? std::fabs(r.x - x) < 0.01 : std::fabs(r.right - right) < 0.5;
            placed
                = placed || (across && std::fabs(r.baseline - baseline) < 0.01 && r.color == color);
        }
        EXPECT_TRUE(placed) << "at " << x << ", " << baseline << " first found at " << found[0].x
                            << ", " << found[0].baseline;
    }

    // Labels right-aligned one blank left of the frame, on ticks at yh(v).
    void expectLeftLabel(const QString &label, Single v)
    {
        expectTextAt(label, Module1.xw(0) - TW(label + QStringLiteral(" ")),
                     Module1.yh(v) + TH() * 0.25);
    }

    // Fraction labels one blank right of the frame (the blank drawn with the
    // label), on ticks at yh(v).
    void expectRightLabel(const QString &label, Single v)
    {
        expectTextAt(label, Module1.xw(1), Module1.yh(v) + TH() * 0.25);
    }

    // x labels centred under their tick at u.
    void expectXLabel(const QString &label, Single u)
    {
        expectTextAt(label, Module1.xw(u) - TW(label) * 0.5, Module1.yh(1) + TH());
    }

    // Main x ticks at u on the bottom and top edges.
    void expectXTick(Single u)
    {
        const double tl = std::trunc(5.0 * Module1.pf);
        const double x = Module1.xw(u);
        EXPECT_EQ(countLine(records, x, Module1.yh(1), x, Module1.yh(1) - tl), 1) << "u " << u;
        EXPECT_EQ(countLine(records, x, Module1.yh(0), x, Module1.yh(0) + tl), 1) << "u " << u;
    }

    int xLabelCount()
    {
        int n = 0;
        for (const TextRun &r : runs) {
            n += std::fabs(r.baseline - (Module1.yh(1) + TH())) < 0.01 ? 1 : 0;
        }
        return n;
    }

    void expectAllNearBlackLines()
    {
        for (const DrawRecord &r : linesOf(records)) {
            EXPECT_EQ(r.color, nearBlack);
        }
    }
};

} // namespace

TEST_F(AxesTest, AcidBaseDistributionOnThe1024x768Canvas)
{
    Module1.itype = 1;
    Module1.nK(1) = 2;
    Module1.mytitle(0) = QStringLiteral("H2CO3");
    drawAxes("acidbase_distribution", QStringLiteral("pH"), Module1.symbol_alpha, 0, 14, 0, 0,
             QString());

    // The frame of the 1024 x 768 canvas: 76..986 across, 47.5..711 down.
    EXPECT_EQ(countLine(records, 76, 47.5, 76, 711), 1);
    EXPECT_EQ(countLine(records, 76, 711, 986, 711), 1);
    EXPECT_EQ(countLine(records, 986, 711, 986, 47.5), 1);
    EXPECT_EQ(countLine(records, 986, 47.5, 76, 47.5), 1);
    EXPECT_EQ(linesOf(records).front().penSize, 1.0); // linethickness 2 x pf 1 x 0.5

    // Fifteen x ticks, one per pH unit, 65 px apart.
    for (int k = 0; k <= 14; ++k) {
        EXPECT_EQ(countLine(records, 76 + 65 * k, 711, 76 + 65 * k, 706), 1) << k;
        expectXLabel(Str(k), static_cast<Single>(k) / 14.0f);
    }
    EXPECT_EQ(xLabelCount(), 15);

    // Fraction axis 1.0 at the top to 0.0 at the bottom, ticks on both sides.
    for (int k = 0; k <= 10; ++k) {
        const Single v = static_cast<Single>(k) / 10.0f;
        const double y = Module1.yh(v);
        EXPECT_EQ(countLine(records, 76, y, 81, y), 1);
        EXPECT_EQ(countLine(records, 986, y, 981, y), 1);
        expectLeftLabel(Format(1.0 - k / 10.0, QStringLiteral("0.0")), v);
    }

    // Colour rows of the diprotic acid, left of the frame, centred on the middle.
    const double rowShift[] = {-1.75, 0.25, 2.25};
    for (int j = 0; j <= 2; ++j) {
        const TextRun r = one(Module1.symbol_alpha + Str(j));
        EXPECT_NEAR(r.x, TW(QStringLiteral(" ")), 0.01);
        EXPECT_NEAR(r.baseline, 379.25 + TH() * rowShift[j], 0.01);
        EXPECT_EQ(r.color, Module1.kolor(j));
    }

    // x title centred under the frame, plot title ending at the frame's right edge.
    const TextRun xt = one(QStringLiteral("pH"));
    EXPECT_NEAR((xt.x + xt.right) * 0.5, 531, 0.5);
    EXPECT_NEAR(xt.baseline, 768 - TH() * 0.5, 0.01);
    const TextRun title = one(QStringLiteral("H2CO3"));
    EXPECT_NEAR(title.right, 986, 0.5);
    EXPECT_NEAR(title.baseline, TH(), 0.01);
    EXPECT_EQ(title.color, nearBlack);
    expectAllNearBlackLines();
}

TEST_F(AxesTest, LogCAxisAndActivityTitle)
{
    Module1.itype = 2;
    Module1.no = 3;
    Module1.iDavies(2) = 1; // corrections in the second series only
    drawAxes("acidbase_logc_activity", QStringLiteral("pH"), QStringLiteral("Log C"), 0, 14, 0, 9,
             QString());

    for (int j = 0; j <= 9; ++j) {
        const Single v = static_cast<Single>(j) / 9.0f;
        const double y = Module1.yh(v);
        EXPECT_EQ(countLine(records, 76, y, 81, y), 1);
        EXPECT_EQ(countLine(records, 986, y, 981, y), 1);
        expectLeftLabel(Str(-j), v);
    }
    const TextRun yt = one(QStringLiteral("Log C"));
    EXPECT_NEAR(yt.baseline, Module1.yh(0.5f) + TH() * 0.25, 0.01);

    // The pH title reads -log[H+] with the plus sign raised a quarter line.
    const QString title = Module1.symbol_minus + QStringLiteral("log[H+]");
    const TextRun xt = one(title);
    EXPECT_NEAR(xt.x, Module1.xw(0.5f) - TW(title) * 0.5, 0.01);
    bool raised = false;
    for (const DrawRecord &r : records) {
        raised = raised
            || (r.kind == DrawRecord::Text && r.text == QStringLiteral("+")
                && std::fabs(r.y1 - (xt.baseline - 0.25 * TH())) < 0.01);
    }
    EXPECT_TRUE(raised);
}

TEST_F(AxesTest, TitrationWithRightHandFractionAxis)
{
    struct Case
    {
        const char *name;
        Integer itype;
        QString ytitle, symbol;
        double F0prime;
        Integer nK;
    };
    const Case cases[] = {
        {"acidbase_titration_fraction", 4, QStringLiteral("pH"), Module1.symbol_alpha, 1, 2},
        {"metal_titration_fraction", 14, QStringLiteral("pM"), Module1.symbol_delta, 3, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetModule1();
        Module1.itype = c.itype;
        Module1.ibord = 4;
        Module1.nK(1) = c.nK;
        Module1.F0prime(1) = c.F0prime;
        drawAxes(c.name, Module1.symbol_phi, c.ytitle, 0, 2, 0, 14, c.symbol);
        const double right = Module1.xw(1);
        ASSERT_EQ(right, 948); // two border units of margin at the right

        // p scale 14 at the top to 0 at the bottom, ticks on the left only; the
        // right edge carries the 11 ticks of the fraction axis.
        for (int j = 0; j <= 14; ++j) {
            const Single v = static_cast<Single>(j) / 14.0f;
            expectLeftLabel(Str(14 - j), v);
        }
        EXPECT_EQ(ticksFrom(records, 76), 15);
        EXPECT_EQ(ticksFrom(records, right), 11);
        for (int k = 0; k <= 10; ++k) {
            expectRightLabel(Format(1.0 - k / 10.0, QStringLiteral("0.0")),
                             static_cast<Single>(k) / 10.0f);
        }

        // Colour rows right-aligned against the surface's right side.
        for (Integer j = 0; j <= c.nK; ++j) {
            const QString row = c.symbol + Str(j);
            const TextRun r = one(row);
            EXPECT_NEAR(r.x, 1024 - TW(row + QStringLiteral(" ")), 0.01);
            EXPECT_NEAR(r.baseline,
                        Module1.yh(0.5f) + TH() * ((2.0 * j + 0.25) - static_cast<double>(c.nK)),
                        0.01);
            EXPECT_EQ(r.color, Module1.kolor(j));
        }
        // Buffer row: the symbol and a B a quarter line lower, near-black.
        const std::vector<TextRun> bare = findRuns(runs, c.symbol);
        const std::vector<TextRun> b = findRuns(runs, QStringLiteral("B"));
        if (c.F0prime > 1) {
            ASSERT_EQ(bare.size(), 1u);
            ASSERT_EQ(b.size(), 1u);
            EXPECT_EQ(bare[0].color, nearBlack);
            EXPECT_NEAR(b[0].baseline - bare[0].baseline, 0.25 * TH(), 0.01);
            EXPECT_NEAR(b[0].x, 1024 - TW(QStringLiteral("B  ")), 0.01);
        } else {
            EXPECT_TRUE(bare.empty());
            EXPECT_TRUE(b.empty());
        }

        // phi drawn plainly under the middle; 0 to 2 labelled every 0.1.
        const TextRun xt = one(Module1.symbol_phi);
        EXPECT_NEAR((xt.x + xt.right) * 0.5, Module1.xw(0.5f), 0.01);
        for (int k = 0; k <= 20; ++k) {
            expectXLabel(Str(k / 10.0), static_cast<Single>(k) / 20.0f);
        }
        EXPECT_EQ(xLabelCount(), 21);
        expectAllNearBlackLines();
    }
}

TEST_F(AxesTest, MetalDistributionAndPMTitration)
{
    Module1.itype = 11;
    Module1.nK(1) = 3;
    Module1.F0prime(1) = 2;
    drawAxes("metal_distribution", QStringLiteral("pL"), Module1.symbol_delta, 0, 10, 0, 0,
             QString());
    for (int k = 0; k <= 10; ++k) {
        expectXLabel(Str(k), static_cast<Single>(k) / 10.0f);
    }
    for (Integer j = 0; j <= 3; ++j) {
        const TextRun r = one(Module1.symbol_delta + Str(j));
        EXPECT_NEAR(r.baseline, Module1.yh(0.5f) + TH() * ((2.0 * j + 0.25) - 3.0), 0.01);
        EXPECT_EQ(r.color, Module1.kolor(j));
    }
    // The side-reaction row: the symbol alone, near-black, two lines further.
    const TextRun side = one(Module1.symbol_delta);
    EXPECT_EQ(side.color, nearBlack);
    EXPECT_NEAR(side.baseline, Module1.yh(0.5f) + TH() * (8.25 - 3.0), 0.01);
    EXPECT_NEAR(side.x, TW(QStringLiteral(" ")), 0.01);

    // pM titration with a range of 45: a label every 5, ticks on both sides.
    resetModule1();
    Module1.itype = 13;
    drawAxes("metal_titration_pM", Module1.symbol_phi, QStringLiteral("pM"), 0, 3, 0, 45,
             Module1.symbol_delta);
    for (int j = 0; j <= 45; j += 5) {
        expectLeftLabel(Str(45 - j), static_cast<Single>(j) / 45.0f);
    }
    EXPECT_EQ(ticksFrom(records, 76), 10);
    EXPECT_EQ(ticksFrom(records, 986), 10);
    const TextRun yt = one(QStringLiteral("pM"));
    EXPECT_NEAR(yt.baseline, Module1.yh(0.5f) + TH() * 1.25, 0.01);
}

TEST_F(AxesTest, FractionAxisWithSpeciesLegend)
{
    // Redox distribution with two series, and a master-ion distribution.
    struct Case
    {
        const char *name;
        Integer itype, ibord;
        QString xtitle, ytitle;
        Single xmin, xmax;
    };
    const Case cases[] = {
        {"redox_distribution", 31, 4, QStringLiteral("Volts"),
         QStringLiteral("Solution") + QChar(13) + QStringLiteral(" fraction"), -1, 2},
        {"master_distribution", 21, 5, QStringLiteral("pAg"), QStringLiteral("fraction"), 0, 14},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetModule1();
        Module1.itype = c.itype;
        Module1.ibord = c.ibord;
        Module1.no = 2;
        Module1.nK(1) = 2;
        Module1.nK(2) = 1;
        const QString names1[]
            = {QStringLiteral("Fe+3"), QStringLiteral("Fe+2"), QStringLiteral("Fe")};
        const QString names2[] = {QStringLiteral("Cu+2"), QStringLiteral("Cu+")};
        for (int l = 0; l < 3; ++l) {
            Module1.speciesname(l, 1) = names1[l];
        }
        for (int l = 0; l < 2; ++l) {
            Module1.speciesname(l, 2) = names2[l];
        }
        drawAxes(c.name, c.xtitle, c.ytitle, c.xmin, c.xmax, 0, 0, QString());

        // Rows 0..2 for series 1, an empty row, then rows 4 and 5 for series 2.
        const struct
        {
            QString name;
            int row, colour;
        } rows[] = {{names1[0], 0, 0},
                    {names1[1], 1, 1},
                    {names1[2], 2, 2},
                    {names2[0], 4, 0},
                    {names2[1], 5, 1}};
        for (const auto &r : rows) {
            const TextRun run = one(r.name);
            EXPECT_NEAR(run.x, Module1.xw(1) + TW(QStringLiteral(" ")), 0.01);
            EXPECT_NEAR(run.baseline, Module1.yh(0) + TH() * (r.row * 1.5 + 1), 0.01);
            EXPECT_EQ(run.color, Module1.kolor(r.colour));
        }
        // The y title in a smaller font, left of the frame, a little below the middle.
        const QString firstLine = c.ytitle.section(QChar(13), 0, 0);
        const TextRun yt = one(firstLine);
        EXPECT_EQ(yt.size, static_cast<double>(Module1.textfontsize - 2));
        EXPECT_NEAR(yt.baseline, Module1.yh(0.54f), 0.01);
        for (int k = 0; k <= 10; ++k) {
            expectLeftLabel(Format(1.0 - k / 10.0, QStringLiteral("0.0")),
                            static_cast<Single>(k) / 10.0f);
        }
    }
}

TEST_F(AxesTest, MasterIonLogCLegendRows)
{
    Module1.itype = 22;
    Module1.ibord = 5;
    Module1.no = 2;
    Module1.nK(1) = 2;
    Module1.nK(2) = 1;
    Module1.masterion(2) = QStringLiteral("Ag+");
    Module1.masterion(1) = QStringLiteral("Ag+");
    const QString s1[]
        = {QStringLiteral("Ag+"), QStringLiteral("AgCl(aq)"), QStringLiteral("AgCl2-")};
    for (int l = 0; l < 3; ++l) {
        Module1.speciesname(l, 1) = s1[l];
    }
    Module1.constantspeciesname(1) = QStringLiteral("AgCl(s)");
    Module1.constantspeciesvalue(1) = 1;
    Module1.speciesname(0, 2) = QStringLiteral("Ag(NH3)+");
    Module1.speciesname(1, 2) = QStringLiteral("Ag(NH3)2+");
    Module1.mytitle(2) = QStringLiteral("AgCl in NH3");
    drawAxes("master_logc", QStringLiteral("pCl"), QStringLiteral("Log C"), 0, 14, 0, 9, QString());

    const auto rowY = [&](int row) { return Module1.yh(0) + TH() * (row * 1.5 + 1); };
    // Row 0 is the master ion, near-black; the species of series 1 in rows 1 to 3,
    // the constant species in row 4, series 2 after an empty row.
    const std::vector<TextRun> master = findRuns(runs, QStringLiteral("Ag+"));
    ASSERT_EQ(master.size(), 2u);
    EXPECT_NEAR(master[0].baseline, rowY(0), 0.01);
    EXPECT_EQ(master[0].color, nearBlack);
    EXPECT_NEAR(master[1].baseline, rowY(1), 0.01);
    EXPECT_EQ(master[1].color, Module1.kolor(0));
    const struct
    {
        QString name;
        int row, colour;
    } rows[] = {{s1[1], 2, 1},
                {s1[2], 3, 2},
                {QStringLiteral("AgCl(s)"), 4, 3},
                {QStringLiteral("Ag(NH3)+"), 6, 0},
                {QStringLiteral("Ag(NH3)2+"), 7, 1}};
    for (const auto &r : rows) {
        const TextRun run = one(r.name);
        EXPECT_NEAR(run.baseline, rowY(r.row), 0.01);
        EXPECT_EQ(run.color, Module1.kolor(r.colour));
    }
    const TextRun title = one(QStringLiteral("AgCl in NH3"));
    EXPECT_NEAR(title.right, Module1.xw(1), 0.5);
}

TEST_F(AxesTest, LongMasterIonLegendStopsAtTheLastWholeRow)
{
    // Twenty series of ten species run far past the bottom of the frame: the
    // rows that stand whole beside the frame are drawn in order, and none
    // reaches the x axis labels or is cut at the bottom edge.
    Module1.itype = 22;
    Module1.ibord = 5;
    Module1.no = 20;
    Module1.masterion(20) = QStringLiteral("Cl-");
    for (Integer s = 1; s <= 20; ++s) {
        Module1.nK(s) = 9;
        for (Integer l = 0; l <= 9; ++l) {
            Module1.speciesname(l, s) = QStringLiteral("Y%1").arg(l + 10 * s);
        }
    }
    drawAxes("master_logc_many", QStringLiteral("pCl"), QStringLiteral("Log C"), 0, 14, 0, 9,
             QString());
    const double bottom = Module1.yh(1);
    int drawn = 0;
    int fit = 0;
    for (int row = 1; row < 11 * 20; ++row) {
        if (row % 11 != 0 && Module1.yh(0) + TH() * (row * 1.5 + 1) + TH() * 0.5 <= bottom) {
            ++fit;
        }
    }
    for (const TextRun &r : runs) {
        if (r.text.startsWith(QLatin1Char('Y'))) {
            ++drawn;
            EXPECT_LE(r.baseline + TH() * 0.5, bottom) << r.text.toStdString();
        }
    }
    EXPECT_GT(drawn, 10);
    EXPECT_EQ(drawn, fit);
}

TEST_F(AxesTest, RedoxTitrationVoltsAxis)
{
    // Code 33: -0.5..1.0 V in 15 intervals, ticks on both sides.
    Module1.itype = 33;
    drawAxes("redox_titration", Module1.symbol_phi, QStringLiteral("Volts"), 0, 2, -0.5f, 1.0f,
             QStringLiteral("fraction"));
    // Every label is there; the caption "Volts", first placed at v = 0.45 where the
    // label 0.3 (v = 0.467) would run into it, moves to the nearest gap between
    // labels (less than half a label step away) and meets no label.
    for (int k = 0; k <= 15; ++k) {
        expectLeftLabel(Str(std::round((1.0 - 0.1 * k) * 1000) / 1000),
                        static_cast<Single>(k / 15.0));
    }
    EXPECT_EQ(ticksFrom(records, 986), 16);
    const TextRun volts = one(QStringLiteral("Volts"));
    const double step = (Module1.yh(1) - Module1.yh(0)) / 15.0;
    EXPECT_LT(std::fabs(volts.baseline - (Module1.yh(0.45f) + TH() * 0.25)), step / 2);
    const double size = static_cast<double>(Module1.textfontsize);
    for (const TextRun &r : runs) {
        if (r.x < Module1.xw(0) && r.text != QStringLiteral("Volts")) {
            EXPECT_TRUE(r.x >= volts.right || std::fabs(r.baseline - volts.baseline) >= 0.96 * size)
                << r.text.toStdString();
        }
    }
    EXPECT_TRUE(findRuns(runs, QStringLiteral("fraction")).empty());

    // Code 34: no right-hand volts ticks; species rows, the fraction axis and,
    // with one series, the small caption of the fraction axis at the right.
    resetModule1();
    Module1.itype = 34;
    Module1.ibord = 5;
    Module1.nK(1) = 1; // Fe+3 and Fe+2 reduced, Ce+4 oxidised
    Module1.speciesname(0, 1) = QStringLiteral("Fe+3");
    Module1.speciesname(1, 1) = QStringLiteral("Fe+2");
    Module1.speciesname(4, 1) = QStringLiteral("Ce+4");
    drawAxes("redox_titration_fraction", Module1.symbol_phi, QStringLiteral("Volts"), 0, 2, -0.5f,
             1.0f, QStringLiteral("fraction"));
    EXPECT_EQ(ticksFrom(records, Module1.xw(1)), 11);
    const TextRun caption = one(QStringLiteral("fraction"));
    EXPECT_EQ(caption.size, static_cast<double>(Module1.textfontsize - 2));
    const struct
    {
        QString name;
        int row;
    } rows[]
        = {{QStringLiteral("Fe+3"), 0}, {QStringLiteral("Fe+2"), 1}, {QStringLiteral("Ce+4"), 2}};
    for (const auto &r : rows) {
        const TextRun run = one(r.name);
        EXPECT_NEAR(run.right, 1024 - TW(QStringLiteral(" ")), 0.5);
        EXPECT_NEAR(run.baseline, Module1.yh(0) + TH() * (r.row + 0.5) * 1.5, 0.01);
        EXPECT_EQ(run.color, Module1.kolor(r.row));
    }
    for (int k = 0; k <= 10; ++k) {
        expectRightLabel(Format(1.0 - k / 10.0, QStringLiteral("0.0")),
                         static_cast<Single>(k) / 10.0f);
    }
}

TEST_F(AxesTest, PrecipitationTitrationCaptions)
{
    // The titrant's p title stands above the middle of the left margin, the
    // analyte's (title3) below it, blue only when both curves show; neither
    // takes the -log form of the activity corrections.
    const struct
    {
        const char *name;
        Integer ititrant, ianalyte;
        bool titrant, analyte;
        QColor analyteColor;
    } cases[] = {
        {"precipitation_both", 1, 1, true, true, QColor(0, 0, 255)},
        {"precipitation_titrant", 1, 0, true, false, nearBlack},
        {"precipitation_analyte", 0, 1, false, true, nearBlack},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (Integer code : {23, 24}) {
            SCOPED_TRACE(code);
            resetModule1();
            Module1.itype = code;
            Module1.ititrant = c.ititrant;
            Module1.ianalyte = c.ianalyte;
            Module1.iDavies(1) = 1;
            Module1.mytitle(4) = QStringLiteral("AgCl");
            drawAxes(c.name, Module1.symbol_phi, QStringLiteral("pAg"), 0, 2, 0, 10,
                     QStringLiteral("pCl"));
            EXPECT_EQ(findRuns(runs, QStringLiteral("pAg")).size(), c.titrant ? 1u : 0u);
            EXPECT_EQ(findRuns(runs, QStringLiteral("pCl")).size(), c.analyte ? 1u : 0u);
            if (c.titrant) {
                expectTextAt(QStringLiteral("pAg"), Module1.x0, Module1.yh(0.5f) - TH() * 0.75);
            }
            if (c.analyte) {
                expectTextAt(QStringLiteral("pCl"), Module1.x0, Module1.yh(0.5f) + TH() * 1.25,
                             c.analyteColor);
            }
            for (int j = 0; j <= 10; ++j) {
                expectLeftLabel(Str(10 - j), static_cast<Single>(j) / 10.0f);
            }
            EXPECT_NEAR(one(QStringLiteral("AgCl")).right, Module1.xw(1), 0.5);
            expectAllNearBlackLines();
        }
    }
}

TEST_F(AxesTest, MarginCaptionsAreNotOverwrittenByTickLabels)
{
    // "pAnal" is wider than the margin left of the labels: where a tick label
    // falls on it (8 with a range of 17, 6 with 13), the label is left out and
    // every other label is drawn.
    for (const Single ymax : {13.0f, 17.0f, 10.0f}) {
        SCOPED_TRACE(ymax);
        resetModule1();
        Module1.itype = 23;
        Module1.ititrant = 1;
        Module1.ianalyte = 1;
        drawAxes("precipitation_margin", Module1.symbol_phi, QStringLiteral("pTitr"), 0, 2, 0, ymax,
                 QStringLiteral("pAnal"));
        const auto band = [&](const TextRun &r) {
            return QRectF(r.x, r.baseline - 0.7 * TH(), r.right - r.x, 0.9 * TH());
        };
        std::vector<QRectF> captions;
        for (const QString &caption : {QStringLiteral("pTitr"), QStringLiteral("pAnal")}) {
            for (const TextRun &r : findRuns(runs, caption)) {
                captions.push_back(band(r));
            }
        }
        ASSERT_EQ(captions.size(), 2u);
        int labels = 0;
        for (const TextRun &r : runs) {
            bool number = false;
            r.text.trimmed().toInt(&number);
            if (!number || r.right > Module1.xw(0)) {
                continue;
            }
            ++labels;
            for (const QRectF &c : captions) {
                EXPECT_FALSE(c.intersects(band(r))) << r.text.toStdString();
            }
        }
        EXPECT_GE(labels, static_cast<int>(ymax) - 1);
    }
}

TEST_F(AxesTest, LongSpeciesNamesStayOnTheSurface)
{
    // The narrow right margin of the redox diagrams: a name with a two-digit
    // charge is set smaller or moved in, never cut at the surface's edge, and
    // never over the frame's right edge; short names keep their place.
    for (const Integer code : {31, 32}) {
        SCOPED_TRACE(code);
        resetModule1();
        Module1.itype = code;
        Module1.ibord = 4;
        Module1.no = 1;
        Module1.nK(1) = 2;
        Module1.speciesname(0, 1) = QStringLiteral("Mn+2");
        Module1.speciesname(1, 1) = QStringLiteral("MnO4-2");
        Module1.speciesname(2, 1) = QStringLiteral("Cr2O7(OH)3-12");
        drawAxes("redox_long_names", QStringLiteral("Volts"),
                 code == 31 ? QStringLiteral("fraction") : QStringLiteral("Log C"), -2, 3, 0, 5,
                 QString());
        int rows = 0;
        for (const DrawRecord &r : records) {
            if (r.kind != DrawRecord::Text || r.x1 < Module1.xw(1) - 1.0) {
                continue;
            }
            ++rows;
            EXPECT_LE(r.x2, static_cast<double>(Module1.canvaswidth) + 0.5) << r.text.toStdString();
            if (!r.text.trimmed().isEmpty()) {
                EXPECT_GE(r.x1, Module1.xw(1) - 0.5) << r.text.toStdString();
            }
        }
        EXPECT_GT(rows, 3);
        expectTextAt(QStringLiteral("Mn+2"), Module1.xw(1) + TW(QStringLiteral(" ")),
                     Module1.yh(0) + TH(), Module1.kolor(0));
    }
}

TEST_F(AxesTest, VoltammogramPotentialProfile)
{
    // The potential against time (icyclic 1): ten intervals on both edges, the
    // caption at 0.45 of the frame, time labels left to right.
    Module1.itype = 36;
    Module1.icyclic = 1;
    Module1.IUPAC = 0;
    drawAxes("cv_potential_profile", QStringLiteral("seconds"), QStringLiteral("Volts"), 0, 10,
             -0.2f, 0.8f, QString());
    for (int k = 0; k <= 10; ++k) {
        expectLeftLabel(Str(std::round((0.8 - 0.1 * k) * 1000) / 1000),
                        static_cast<Single>(k) / 10.0f);
    }
    EXPECT_EQ(ticksFrom(records, 76), 11);
    EXPECT_EQ(ticksFrom(records, Module1.xw(1)), 11);
    expectTextAt(QStringLiteral("Volts"), Module1.x0, Module1.yh(0.45f) + TH() * 0.25);
    expectXLabel(Str(0), 0);
    expectXLabel(Str(10), 1);
}

TEST_F(AxesTest, VoltammogramCurrentAxis)
{
    const struct
    {
        const char *name;
        Integer IUPAC;
        const char *caption;
        double leftLabel, rightLabel;
    } cases[] = {{"cv_current_polarographic", 0, "reduction", 0.8, -0.2},
                 {"cv_current_iupac", 1, "oxidation", -0.2, 0.8}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetModule1();
        Module1.itype = 36;
        Module1.icyclic = 0;
        Module1.IUPAC = c.IUPAC;
        drawAxes(c.name, QStringLiteral("Volts"), QStringLiteral("i, mA"), -0.2f, 0.8f, -0.0615f,
                 0.0615f, QString());
        // Range 0.123: 123000 -> 12300 -> 1230 -> 123 -> 12 intervals.
        EXPECT_EQ(ticksFrom(records, 76), 13);
        // Every tick keeps its label, 0.062 (0.0615 rounded to 0.001) down
        // to -0.062, 0.01 and 0 beside the captions included.
        const double labels[] = {0.062, 0.051,  0.041,  0.031,  0.021,  0.01,  0.0,
                                 -0.01, -0.021, -0.031, -0.041, -0.051, -0.062};
        for (int k = 0; k <= 12; ++k) {
            expectLeftLabel(Str(labels[k]), static_cast<Single>(k / 12.0));
        }
        // The direction, set three pixels smaller than the text, is too
        // wide for the margin: it gives up its leading blank and, where that
        // is not enough ("reduction"), is set a pixel smaller, so that it
        // ends two pixels before the frame line. The block of both captions
        // holds no gap between the labels: "i, mA" keeps its first place
        // between 0.01 and 0, the direction goes into the gap above 0.01.
        const double preferredSize = static_cast<double>(Module1.textfontsize - 3);
        const TextRun small = one(QString::fromLatin1(c.caption));
        EXPECT_EQ(small.size, c.IUPAC == 0 ? preferredSize - 1.0 : preferredSize);
        EXPECT_LE(small.right + 2.0, Module1.xw(0) + 0.01);
        const TextRun title = one(QStringLiteral("i, mA"));
        EXPECT_NEAR(title.baseline, Module1.yh(0.47f) + TH() * 0.25, 0.01);
        const double step = (Module1.yh(1) - Module1.yh(0)) / 12.0;
        EXPECT_GT(small.baseline, Module1.yh(0) + 4.0 * step);
        EXPECT_LT(small.baseline, Module1.yh(0) + 5.0 * step);
        expectXLabel(Str(c.leftLabel), 0);
        expectXLabel(Str(c.rightLabel), 1);
        expectXTick(0);
        expectXTick(1);
    }
}

TEST_F(AxesTest, FrostDiagramAndPourbaixLegend)
{
    Module1.itype = 35;
    Module1.ibord = 5;
    const QString names[]
        = {QStringLiteral("Mn"),   QStringLiteral("Mn+2"),   QStringLiteral("Mn+3"),
           QStringLiteral("MnO2"), QStringLiteral("MnO4-2"), QStringLiteral("MnO4-")};
    for (int l = 0; l < 6; ++l) {
        Module1.speciesname(l, 1) = names[l];
    }
    drawAxes("frost", QStringLiteral("Oxidation state"),
             QStringLiteral("nE") + Module1.symbol_degree, 0, 7, -2, 6, QString());
    // Oxidation states on whole labels (the step is doubled), nE every half unit.
    for (int k = 0; k <= 7; ++k) {
        expectXLabel(Str(k), static_cast<Single>(k) / 7.0f);
    }
    EXPECT_EQ(xLabelCount(), 8);
    // Every label is there: the caption nE° moves off the label 2.5.
    for (int k = 0; k <= 16; ++k) {
        expectLeftLabel(Str(6 - 0.5 * k), static_cast<Single>(k / 16.0));
    }
    for (int l = 0; l < 6; ++l) {
        const TextRun r = one(names[l]);
        EXPECT_NEAR(r.baseline, Module1.yh(0) + TH() * (l + 0.5) * 1.5, 0.01);
        EXPECT_EQ(r.color, Module1.kolor(l));
    }
    EXPECT_EQ(ticksFrom(records, Module1.xw(1)), 17); // volts ticks, no fraction axis

    // Pourbaix: four species and an empty name at index 2; the rows close up,
    // each name keeping the colour of its own species (its domain in the map).
    resetModule1();
    Module1.itype = 39;
    Module1.ibord = 5;
    Module1.nK(1) = 4;
    const QString p[] = {QStringLiteral("Fe+2"), QStringLiteral("Fe+3"), QString(),
                         QStringLiteral("Fe(OH)3"), QStringLiteral("Fe(OH)2")};
    for (int l = 0; l <= 4; ++l) {
        Module1.speciesname(l, 1) = p[l];
    }
    Module1.mytitle(3) = QStringLiteral("Iron");
    drawAxes("pourbaix", QStringLiteral("pH"), QStringLiteral("Volts"), 0, 14, -1, 1.5f, QString());
    const struct
    {
        int index, row;
    } rows[] = {{0, 0}, {1, 1}, {3, 2}, {4, 3}};
    for (const auto &r : rows) {
        const TextRun run = one(p[r.index]);
        EXPECT_NEAR(run.baseline, Module1.yh(0) + TH() * (r.row + 0.5) * 1.5, 0.01);
        EXPECT_EQ(run.color, Module1.kolor(r.index));
    }
    for (int k = 0; k <= 5; ++k) {
        expectLeftLabel(Str(1.5 - 0.5 * k), static_cast<Single>(k / 5.0));
    }
    EXPECT_EQ(ticksFrom(records, Module1.xw(1)), 6); // volts ticks on the right too
    EXPECT_NEAR(one(QStringLiteral("Iron")).right, Module1.xw(1), 0.5);
}

TEST_F(AxesTest, SolveMarkerAtTheCursorValue)
{
    Module1.itype = 5;
    Module1.minx = 0;
    Module1.maxx = 14;
    Module1.icursor = 1;
    Module1.cursor_pos = QStringLiteral("7.2");
    Module1.nK(1) = 1;
    drawAxes("solve_marker", QStringLiteral("pH"), Module1.symbol_alpha, 0, 14, 0, 0, QString());
    const Single u = 7.2f / 14.0f;
    const double x = Module1.xw(u);
    EXPECT_NEAR(x, 76 + 910 * 7.2 / 14, 0.01);
    EXPECT_EQ(countLine(records, x, 47.5, x, 711), 1);
    const TextRun label = one(QStringLiteral("7.200"));
    EXPECT_NEAR((label.x + label.right) * 0.5, x, 0.01);
    EXPECT_NEAR(label.baseline, 47.5 - TH() / 5, 0.01);

    // An empty plot range, or a value that maps nowhere, draws no marker.
    const struct
    {
        const char *text;
        Single minx, maxx;
    } none[]
        = {{"7.2", 14, 14}, {"7.2", 0, 0}, {"7.2", 14, 0}, {"1e400", 0, 1e-30f}, {"7.2", 0, NAN}};
    for (const auto &c : none) {
        SCOPED_TRACE(c.text);
        Module1.cursor_pos = QString::fromLatin1(c.text);
        Module1.minx = c.minx;
        Module1.maxx = c.maxx;
        drawAxes("solve_marker_none", QStringLiteral("pH"), Module1.symbol_alpha, 0, 14, 0, 0,
                 QString());
        for (const DrawRecord &r : linesOf(records)) {
            EXPECT_FALSE(r.x1 == r.x2 && r.y1 == 47.5 && r.y2 == 711 && r.x1 != 76 && r.x1 != 986);
        }
    }

    // icursor 2: the solver's failure message above the frame's left end.
    Module1.icursor = 2;
    Module1.cursor_pos = QStringLiteral(" No answer found.");
    drawAxes("solve_message", QStringLiteral("pH"), Module1.symbol_alpha, 0, 14, 0, 0, QString());
    const TextRun message = one(QStringLiteral("No answer found."));
    EXPECT_NEAR(message.x, 76, 0.01);
    EXPECT_NEAR(message.baseline, 47.5 - TH() / 5, 0.01);
}

TEST_F(AxesTest, XTitleActivityForms)
{
    // One minus sign for one meaning: every -log title takes the true minus
    // the pH form has.
    const QString minus = Module1.symbol_minus;
    ASSERT_EQ(minus, QString(QChar(0x2212)));
    const struct
    {
        QString xtitle, masterion;
        bool davies;
        QString drawn; // as the reader sees it
        bool plain; // a ":" form, drawn without typesetting
    } cases[] = {
        {QStringLiteral("pH"), QString(), false, QStringLiteral("pH"), false},
        {QStringLiteral("pL"), QString(), true, minus + QStringLiteral("log[L]"), true},
        {QStringLiteral("pCl"), QStringLiteral("Cl-"), true, minus + QStringLiteral("log[Cl]"),
         true},
        // A master ion without a sign names the whole ion.
        {QStringLiteral("pCl"), QStringLiteral("Cl"), true, minus + QStringLiteral("log[Cl]"),
         true},
        {QStringLiteral("PCL"), QStringLiteral("Cl-"), true, minus + QStringLiteral("log[Cl]"),
         true},
        {QStringLiteral("pFe"), QStringLiteral("Fe+3"), true, minus + QStringLiteral("log[Fe]"),
         true},
        {QStringLiteral("pAg"), QStringLiteral("Cl-"), true, QStringLiteral("pAg"), false},
        {QStringLiteral("Volts"), QStringLiteral("Cl-"), true, QStringLiteral("Volts"), false},
        {Module1.symbol_phi, QString(), true, Module1.symbol_phi, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.xtitle.toStdString() + " / " + c.masterion.toStdString());
        resetModule1();
        Module1.itype = 22;
        Module1.no = 2;
        Module1.no2 = 2;
        Module1.masterion(2) = c.masterion;
        Module1.iDavies(2) = c.davies ? 1 : 0;
        drawAxes("xtitle", c.xtitle, QStringLiteral("Log C"), 0, 14, 0, 9, QString());
        const TextRun r = one(c.drawn);
        // The title is placed by its width with the ":" that switches the
        // typesetting off, and drawn without it from that place.
        const QString measured = c.plain ? QStringLiteral(":") + c.drawn : c.drawn;
        EXPECT_NEAR(r.x, Module1.xw(0.5f) - TW(measured) * 0.5, 0.01);
        EXPECT_NEAR(r.baseline, 768 - TH() * 0.5, 0.01);
    }
}

TEST_F(AxesTest, PrintScaleAndSmallCanvas)
{
    // A landscape page at print scale: ticks of 60 px, a frame pen of 12 px and
    // the text of the page's border unit.
    Module1.itype = 3;
    Module1.mytitle(0) = QStringLiteral("Acetic acid");
    drawAxes("print_scale_titration", Module1.symbol_phi, QStringLiteral("pH"), 0, 2, 0, 14,
             Module1.symbol_alpha, 3300, 2550, 12.0f);
    ASSERT_EQ(Module1.bord, 127);
    EXPECT_EQ(linesOf(records).front().penSize, 12.0);
    expectXTick(0);
    expectXTick(0.5f);
    EXPECT_EQ(countLine(records, Module1.xw(0), Module1.yh(0), Module1.xw(0) + 60, Module1.yh(0)),
              1);
    for (int j = 0; j <= 14; ++j) {
        expectLeftLabel(Str(14 - j), static_cast<Single>(j) / 14.0f);
    }
    for (int k = 0; k <= 20; ++k) {
        expectXLabel(Str(k / 10.0), static_cast<Single>(k) / 20.0f);
    }
    const TextRun title = one(QStringLiteral("Acetic acid"));
    EXPECT_EQ(title.size, 64.0);
    EXPECT_NEAR(title.right, Module1.xw(1), 0.5);

    // A 300 x 200 canvas halves the x scale: pH labelled every 2 units.
    resetModule1();
    Module1.itype = 2;
    drawAxes("small_canvas_logc", QStringLiteral("pH"), QStringLiteral("Log C"), 0, 14, 0, 9,
             QString(), 300, 200);
    ASSERT_EQ(Module1.bord, 10);
    for (int k = 0; k <= 7; ++k) {
        expectXLabel(Str(2 * k), static_cast<Single>(k) / 7.0f);
        expectXTick(static_cast<Single>(k) / 7.0f);
    }
    EXPECT_EQ(xLabelCount(), 8);
    for (int j = 0; j <= 9; ++j) {
        expectLeftLabel(Str(-j), static_cast<Single>(j) / 9.0f);
    }
}

TEST_F(AxesTest, UnusableRangesDrawAFrameAndNeverRunAway)
{
    const float nan = NAN;
    const float inf = INFINITY;
    const struct
    {
        const char *what;
        Integer itype, ibord;
        QString ytitle;
        Single xmin, xmax, ymin, ymax;
        bool xTicks;
    } cases[] = {
        {"NaN x maximum", 3, 3, QStringLiteral("pH"), 0, nan, 0, 14, false},
        {"infinite x maximum", 2, 3, QStringLiteral("Log C"), 0, inf, 0, 9, false},
        {"equal x limits", 1, 3, QStringLiteral("a"), 5, 5, 0, 0, false},
        {"reversed x limits", 1, 3, QStringLiteral("a"), 14, 0, 0, 0, false},
        {"huge x range", 3, 3, QStringLiteral("pH"), 0, 1e30f, 0, 14, true},
        {"p scale of 0", 23, 3, QStringLiteral("pTitr"), 0, 2, 0, 0, true},
        {"p scale NaN", 13, 3, QStringLiteral("pM"), 0, 2, 0, nan, true},
        {"p scale huge", 13, 3, QStringLiteral("pM"), 0, 2, 0, 1e30f, true},
        {"Log C of 0", 22, 5, QStringLiteral("Log C"), 0, 14, 0, 0, true},
        {"Log C infinite", 2, 3, QStringLiteral("Log C"), 0, 14, 0, -inf, true},
        {"Frost range of 0.3", 35, 5, QStringLiteral("nE"), 0, 7, 0.1f, 0.4f, true},
        {"Frost equal limits", 35, 5, QStringLiteral("nE"), 0, 7, 2, 2, true},
        {"Pourbaix NaN", 39, 5, QStringLiteral("Volts"), 0, 14, nan, nan, true},
        {"Pourbaix huge", 39, 5, QStringLiteral("Volts"), 0, 14, -1e30f, 1e30f, true},
        {"current range 0", 36, 3, QStringLiteral("i, mA"), -0.2f, 0.8f, 0, 0, true},
        {"current range tiny", 36, 3, QStringLiteral("i, mA"), -0.2f, 0.8f, 0, 1e-9f, true},
        {"time axis equal", 36, 3, QStringLiteral("Volts"), 0, 0, 1, 1, false},
        {"redox titration reversed", 33, 3, QStringLiteral("Volts"), 0, 2, 1, -0.5f, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        resetModule1();
        Module1.itype = c.itype;
        Module1.ibord = c.ibord;
        Module1.icyclic = c.itype == 36 && c.ytitle.startsWith(QLatin1Char('V')) ? 1 : 0;
        drawAxes("guard", QStringLiteral("x"), c.ytitle, c.xmin, c.xmax, c.ymin, c.ymax, QString());
        // The frame is always there; everything drawn has finite coordinates.
        EXPECT_EQ(countLine(records, Module1.xw(0), Module1.yh(0), Module1.xw(0), Module1.yh(1)),
                  1);
        EXPECT_LT(records.size(), 400u);
        for (const DrawRecord &r : records) {
            EXPECT_TRUE(std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2)
                        && std::isfinite(r.y2));
            if (r.kind == DrawRecord::Text) {
                EXPECT_FALSE(r.text.contains(QStringLiteral("nan"))) << r.text.toStdString();
                EXPECT_FALSE(r.text.contains(QStringLiteral("inf"))) << r.text.toStdString();
            }
        }
        EXPECT_EQ(xLabelCount() > 0, c.xTicks);
        // The y axis always has at least its two ends.
        EXPECT_GE(ticksFrom(records, Module1.xw(0)), 2);
    }
}

TEST_F(AxesTest, LongSpeciesLegendsStayInThePalette)
{
    // Frost diagrams of many series with gaps in their names: the rows close up
    // and stop at row 19, and the colours never read past the 16 of the palette.
    Module1.itype = 35;
    Module1.ibord = 5;
    Module1.no = 8;
    for (Integer s = 1; s <= 8; ++s) {
        Module1.nK(s) = 2;
        for (int l = 0; l <= 2; ++l) {
            Module1.speciesname(l, s) = QStringLiteral("X%1").arg(l + 3 * s);
        }
    }
    ASSERT_NO_THROW(drawAxes("frost_many_series", QStringLiteral("Oxidation state"),
                             QStringLiteral("nE"), 0, 2, -1, 1, QString()));
    int legendRows = 0;
    for (const TextRun &r : runs) {
        if (r.text.startsWith(QLatin1Char('X'))) {
            ++legendRows;
            EXPECT_LT(r.baseline, Module1.yh(0) + TH() * 19.5 * 1.5 + 0.01);
        }
    }
    EXPECT_EQ(legendRows, 20);
}

TEST_F(AxesTest, BufferCapacityAxis)
{
    // The scale stands right of the frame, right of the fraction axis's
    // labels where the frame carries one (ibord 4 and more), and writes its bottom
    // value at the precision of the top one.
    Module1.itype = 2;
    const QString title = QStringLiteral("Buffer capacity");
    const struct
    {
        const char *name;
        Integer itype, ibord;
        const char *top, *zero;
        int w, h;
    } cases[] = {{"buffer_capacity", 2, 3, "0.05", "0.00", 1024, 768},
                 {"buffer_capacity_small", 2, 3, "0.05", "0.00", 640, 480},
                 {"buffer_capacity_stacked", 2, 3, "1.58", "0.00", 1024, 768},
                 {"buffer_capacity_whole", 2, 3, "5", "0", 1024, 768},
                 {"buffer_capacity_exponent", 2, 3, "5e-08", "0", 1024, 768},
                 {"buffer_capacity_fraction_axis", 4, 6, "0.0158", "0.0000", 1024, 768}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        resetModule1();
        Module1.itype = c.itype;
        Module1.ibord = c.ibord;
        Module1.nK(1) = 1;
        const QString topValue = QString::fromLatin1(c.top);
        render(c.name, c.w, c.h, 1.0f, [&](Graphics &g) {
            Module1.axes(g, QStringLiteral("pH"),
                         c.itype == 2 ? QStringLiteral("Log C") : QStringLiteral("pH"), 0, 14, 0,
                         c.itype == 2 ? 9 : 14, Module1.symbol_alpha);
            Module1.axes4(g, title, topValue, 1.0f);
        });
        Measure plain(Module1.textfontsize);
        Measure big(Module1.textfontsize - 2.0);
        Measure small(Module1.textfontsize - 4.0);
        const double edge
            = Module1.xw(1) + (c.ibord >= 4 ? plain.w(QStringLiteral(" 0.0   ")) : 0.0);
        const double column = edge + big.w(QStringLiteral("W"));
        // The last 15 texts before the end values are the title's characters.
        std::vector<DrawRecord> texts;
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Text) {
                texts.push_back(r);
            }
        }
        ASSERT_GE(texts.size(), 17u);
        const std::size_t first = texts.size() - 17;
        for (int i = 0; i < 15; ++i) {
            const DrawRecord &r = texts[first + i];
            EXPECT_EQ(r.text, title.mid(i, 1));
            EXPECT_NEAR((r.x1 + r.x2) * 0.5, column, 0.01);
            EXPECT_NEAR(r.y1, Module1.yh(0.3f) + big.h() * (i + 1), 0.01);
        }
        const DrawRecord &zero = texts[texts.size() - 2];
        const DrawRecord &top = texts.back();
        EXPECT_EQ(zero.text, QString::fromLatin1(c.zero));
        EXPECT_EQ(top.text, topValue);
        EXPECT_EQ(top.textSize, Module1.textfontsize - 4.0);
        const double firstX = edge + small.w(QStringLiteral("."));
        // Each value keeps 3 pixels from the edge of the surface.
        EXPECT_NEAR(zero.x1, std::min(firstX, c.w - 3.0 - small.w(zero.text)), 0.01);
        EXPECT_NEAR(zero.y1, Module1.yh(1) + small.h() * 0.25, 0.01);
        if (firstX + small.w(top.text) <= c.w - 3.0) {
            EXPECT_NEAR(top.x1, firstX, 0.01);
            EXPECT_NEAR(top.y1, Module1.yh(0) + small.h() * 0.25, 0.01);
        } else {
            // Too long for the right margin: 3 pixels from the edge of the
            // surface, standing on the frame line instead of across it.
            EXPECT_NEAR(top.x2, c.w - 3.0, 0.01);
            EXPECT_LT(top.y1, Module1.yh(0) - 1.0);
            EXPECT_GT(top.y1, Module1.yh(0) - small.h() * 0.5);
        }
        if (c.ibord >= 4) {
            // Clear of every label of the fraction axis, by a blank at least.
            for (const DrawRecord &r : texts) {
                if (r.text.startsWith(QLatin1Char(' ')) && !r.text.trimmed().isEmpty()
                    && r.x1 >= Module1.xw(1) - 0.01) {
                    EXPECT_LT(r.x2 + plain.w(QStringLiteral(" ")), zero.x1) << r.text.toStdString();
                    EXPECT_LT(r.x2 + plain.w(QStringLiteral(" ")),
                              column - big.w(QStringLiteral("B")))
                        << r.text.toStdString();
                }
            }
        }
    }
}

// Each x label stands where its value lies on the range the curves are mapped
// over, also where the range ends are not whole scaled units: a titration
// to 20.6 mL has its "20" at 20/20.6 of the frame, not at its right edge, and
// no label beyond an end of the range.
TEST_F(AxesTest, XLabelsStandWhereTheirValuesLie)
{
    struct Case
    {
        const char *name, *xtitle;
        Single xmin, xmax;
        Integer itype;
        bool reversed; // potentials falling to the right (the polarographic voltammogram)
        int atLeast; // labels drawn
    };
    const Case cases[] = {
        {"mL_20_6", "mL", 0.0f, 20.6f, 3, false, 10},
        {"mL_37_5", "mL", 0.0f, 37.5f, 3, false, 18},
        {"mL_10_3", "mL", 0.0f, 10.3f, 3, false, 10},
        {"to_9_99", "mL", 0.0f, 9.99f, 3, false, 10},
        {"pH_0_14", "pH", 0.0f, 14.0f, 2, false, 15},
        {"volts", "Volts", -0.2f, 1.2f, 31, false, 15},
        {"cv_typed", "Volts", 0.137f, 0.868f, 36, true, 14},
        {"below_5_units", "mL", 0.0f, 0.00037f, 3, false, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Module1.itype = c.itype;
        Module1.IUPAC = 0;
        Module1.icyclic = 0;
        drawAxes(c.name, QString::fromUtf8(c.xtitle), QStringLiteral("pH"), c.xmin, c.xmax, 0.0f,
                 14.0f, QString());
        const double width = static_cast<double>(c.xmax) - static_cast<double>(c.xmin);
        int drawn = 0;
        for (const XLabel &l : xLabelsOf(records)) {
            SCOPED_TRACE(l.text.toStdString());
            const double u = c.reversed ? (static_cast<double>(c.xmax) - l.value) / width
                                        : (l.value - static_cast<double>(c.xmin)) / width;
            EXPECT_GE(u, -1e-4);
            EXPECT_LE(u, 1.0 + 1e-4);
            EXPECT_NEAR(l.centre, Module1.xw(static_cast<Single>(u)), 0.5);
            ++drawn;
        }
        EXPECT_GE(drawn, c.atLeast);
        if (c.reversed) {
            // The potentials read downwards from the left.
            const std::vector<XLabel> labels = xLabelsOf(records);
            ASSERT_FALSE(labels.empty());
            EXPECT_GT(labels.front().value, labels.back().value);
        }
    }
}

TEST_F(AxesTest, DebugOptionsTypeNumberAndTrack)
{
    Module1.itype = 2;
    Module1.btype = true;
    Module1.track = true;
    drawAxes("debug_type", QStringLiteral("pH"), QStringLiteral("Log C"), 0, 1, 0, 9, QString());
    const TextRun type = one(QStringLiteral("2"));
    EXPECT_NEAR(type.x, Module1.textfontsize * 0.5, 0.01);
    EXPECT_NEAR(type.baseline, static_cast<double>(Module1.textfontsize), 0.01);
    const QString CR = Module1.CR;
    ASSERT_EQ(fake.messages.size(), 2);
    EXPECT_EQ(fake.messages[0],
              QStringLiteral("Preferences/track is on.") + CR + CR + QStringLiteral("Module1.axes")
                  + CR + QStringLiteral("pH") + CR + QStringLiteral("Log C") + CR
                  + QStringLiteral("0, 1, 0, 9") + CR);
    EXPECT_EQ(fake.messages[1],
              QStringLiteral("Preferences/track is on.") + CR + CR
                  + QStringLiteral("Module1.axes2"));
}
