// What a reader sees on the plots of every family, checked on the pictures
// they paint: curves run to the edge of their frame instead of stopping short
// of it, texts stand whole on the surface and apart from each other (tick
// labels, captions, point labels), a concentration key lies where no curve
// runs and reads dark enough, the inset of the concentration profiles stands
// on its own ground, and a built-in example titles its plot after itself.
// Pictures go to readable/NAME.png in the test picture folder.

#include "pourbaix/window_p.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/gui_test.h"
#include "support/monoprotic_series.h"
#include "support/pictures.h"
#include "support/session.h"
#include "voltammetry/cyclic_runs.h"

#include <QAbstractButton>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRectF>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// The triprotic acid of the acid-base window's example, C(6)H(3)(COOH)(3).
void loadTriprotic(Integer s)
{
    loadMonoprotic(s, 2.88, 0.1f, 0.1f);
    Module1.nK(s) = 3;
    Module1.Ka(2, s) = 1.78e-5f;
    Module1.Ka(3, s) = 7.4e-8f;
}

// A 1:1 precipitation titration as series s: log Ks, analyte and titrant
// molarities, initial mL.
void loadPrecipitation(Integer s, double logKs, float C, float B, float mL)
{
    Module1.Ks(1, 1, s) = static_cast<float>(std::pow(10.0, logKs));
    Module1.C(s) = C;
    Module1.B(s) = B;
    Module1.mL(s) = mL;
}

struct RedoxSet
{
    const char *name;
    std::vector<const char *> species; // lowest oxidation state first
    std::vector<std::array<const char *, 4>> rows; // n, H+, H2O, E°
};

const RedoxSet vanadium {"Vanadium",
                         {"V(s)", "V+2", "V+3", "VO+2", "VO2+"},
                         {{"2", "0", "0", "-1.125"},
                          {"1", "0", "0", "-0.255"},
                          {"1", "2", "1", "0.337"},
                          {"1", "2", "1", "1.001"}}};
const RedoxSet manganese {"Manganese",
                          {"Mn(s)", "Mn+2", "Mn+3", "MnO2", "MnO4-2", "MnO4-"},
                          {{"2", "0", "0", "-1.182"},
                           {"1", "0", "0", "1.56"},
                           {"1", "4", "2", "0.90"},
                           {"2", "4", "2", "2.258"},
                           {"1", "0", "0", "0.56"}}};

// Series s as the redox window stores a set.
void loadRedox(Integer s, const RedoxSet &set, float pH, float C)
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
        const std::array<const char *, 4> r
            = k < set.rows.size() ? set.rows[k] : std::array<const char *, 4> {"", "", "", ""};
        for (int f = 0; f < 4; ++f) {
            // Texts: n at 2, H+ at 3, E° at 4, H2O at 5.
            static constexpr int text[] = {2, 3, 5, 4};
            Module1.EEtext(text[f], j, s) = QString::fromUtf8(r[static_cast<std::size_t>(f)]);
        }
        Module1.EE(0, j, s) = static_cast<Single>(Val(QString::fromUtf8(r[3])));
        Module1.EE(1, j, s) = static_cast<Single>(Val(QString::fromUtf8(r[0])));
        Module1.EE(2, j, s) = static_cast<Single>(Val(QString::fromUtf8(r[1])));
        Module1.EE(3, j, s) = static_cast<Single>(Val(QString::fromUtf8(r[2])));
    }
    Module1.iMs(s)
        = Module1.EEtext(1, 1, s).contains(QStringLiteral("(s)"), Qt::CaseInsensitive) ? 1 : 0;
    Module1.pH(s) = pH;
    Module1.C(s) = C;
}

// The box the letters of a drawn text fill on the surface.
QRectF inkOf(const DrawRecord &r)
{
    QImage scratch(4, 4, QImage::Format_RGB32);
    QPainter p(&scratch);
    Graphics g(p, 4, 4);
    g.setTextSize(r.textSize);
    g.setBold(r.bold);
    g.setItalic(r.italic);
    return g.inkBounds(r.text).translated(r.x1, r.y1);
}

std::vector<DrawRecord> textsNamed(const std::vector<DrawRecord> &records, const QString &text)
{
    std::vector<DrawRecord> out;
    for (const DrawRecord &r : records) {
        if (r.kind == DrawRecord::Text && r.text.trimmed() == text) {
            out.push_back(r);
        }
    }
    return out;
}

bool slanted(const DrawRecord &r)
{
    return r.kind == DrawRecord::Line && r.x1 != r.x2 && r.y1 != r.y2;
}

// Whether the segment a-b passes through box (sampled every half pixel).
bool crosses(const QRectF &box, QPointF a, QPointF b)
{
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    const int steps = static_cast<int>(std::ceil(length * 2.0)) + 1;
    for (int k = 0; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        if (box.contains(a + (b - a) * t)) {
            return true;
        }
    }
    return false;
}

// A point label of the Frost diagram: nE° as "+##.000" ("-2.250", "-.804").
bool frostLabel(const DrawRecord &r)
{
    static const QRegularExpression form(QStringLiteral("^[+-][0-9]*\\.[0-9]{3}$"));
    return r.kind == DrawRecord::Text && form.match(r.text).hasMatch();
}

double luminance(const QColor &c)
{
    const auto channel
        = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

class ReadablePlotsTest : public GuiTest
{
protected:
    QImage image;
    std::vector<DrawRecord> records;

    void paint(const QString &name, Integer code, int w = 1024, int h = 768)
    {
        image = paintPlot(code, w, h, &records);
        savePicture(image, QStringLiteral("readable/") + name);
    }

    // The frame of the plot just painted.
    static QRectF frame()
    {
        return {QPointF(Module1.xw(0.0f), Module1.yh(0.0f)),
                QPointF(Module1.xw(1.0f), Module1.yh(1.0f))};
    }
};

TEST_F(ReadablePlotsTest, CurvesRunToTheEdgeOfTheirFrame)
{
    // A curve that leaves the frame is cut where it meets the frame line, so
    // some slanted line of it ends on that line inside the frame's width.
    struct Case
    {
        const char *name;
        Integer code;
        std::function<void()> load;
        bool top; // the edge: top, else bottom
        std::function<bool(const DrawRecord &)> ofCurve;
    } cases[] = {
        // The acid-base example and acetic acid on the mL axis: the buffer
        // capacity of the acetic acid passes the top of its scale past 120 mL.
        {"titration_buffer_overlay", 3,
         [] {
             Module1.no = 2;
             loadTriprotic(1);
             loadMonoprotic(2, 4.76, 0.1f, 0.1f);
             Module1.imL = 1;
             Module1.ibuffercap = 1;
         },
         true, [](const DrawRecord &r) { return r.color == Module1.kolor(1); }},
        // Buffer capacity against pH: water's share passes the top of the
        // scale at both ends of the pH axis.
        {"logc_buffer", 1,
         [] {
             Module1.no = 1;
             loadMonoprotic(1, 4.76, 0.1f, 0.1f);
             Module1.ibuffercap = 1;
         },
         true,
         [](const DrawRecord &r) {
             return r.color == kNearBlack && r.penSize < static_cast<double>(Module1.linethickness);
         }},
        // Manganese: Mn+2 rises from below the bottom of the Log C frame.
        {"redox_logc_manganese", 32,
         [] {
             Module1.no = 1;
             loadRedox(1, manganese, 7.0f, 0.1f);
         },
         false, [](const DrawRecord &r) { return r.color != kNearBlack; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.load();
        paint(QString::fromLatin1(c.name), c.code);
        const QRectF f = frame();
        const double edge = c.top ? f.top() : f.bottom();
        const auto endsOnEdge = [&](double x, double y) {
            return std::fabs(y - edge) < 0.6 && x > f.left() + 1.0 && x < f.right() - 1.0;
        };
        const bool reaches = std::any_of(records.begin(), records.end(), [&](const DrawRecord &r) {
            return slanted(r) && c.ofCurve(r) && (endsOnEdge(r.x1, r.y1) || endsOnEdge(r.x2, r.y2));
        });
        EXPECT_TRUE(reaches);
    }
}

TEST_F(ReadablePlotsTest, LabelsStandWholeAndApart)
{
    // Each case: the texts whose letters must not meet (with a pixel
    // between), and every text of the picture whole on the surface.
    struct Case
    {
        const char *name;
        Integer code;
        std::function<void()> load;
        std::function<void(const std::vector<DrawRecord> &)> check;
        int width = 1024, height = 768;
    };
    const auto apart = [](const std::vector<QRectF> &boxes) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_FALSE(boxes[i].adjusted(0, -1, 0, 1).intersects(boxes[j]))
                    << i << " and " << j;
            }
        }
    };
    // The buffer scale's top value stands whole and clear of every piece
    // of the plot title above the frame.
    const auto topClearOfTitle = [](const std::vector<DrawRecord> &texts) {
        const std::vector<DrawRecord> top = textsNamed(texts, QStringLiteral("1.58"));
        ASSERT_EQ(top.size(), 1u);
        const QRectF value = inkOf(top[0]);
        int pieces = 0;
        for (const DrawRecord &r : texts) {
            if (r.y1 < Module1.yh(0.0f) && r.text != top[0].text) {
                ++pieces;
                EXPECT_FALSE(value.adjusted(0, -1, 0, 1).intersects(inkOf(r)))
                    << r.text.toStdString();
            }
        }
        EXPECT_GE(pieces, 3); // "CH", "3", "COOH"
    };
    const Case cases[] = {
        // A volume of 1e7 mL: "40000000" at the end of the x axis.
        {"huge_volume", 3,
         [] {
             Module1.no = 1;
             loadMonoprotic(1, 4.76, 0.1f, 0.1f, 1.0e7f);
             Module1.imL = 1;
         },
         [&apart](const std::vector<DrawRecord> &texts) {
             // The labels under the frame keep apart; the last tick's stands whole.
             std::vector<QRectF> labels;
             for (const DrawRecord &r : texts) {
                 if (r.y1 > Module1.yh(1.0f) && startsWithNumber(r.text)) {
                     labels.push_back(inkOf(r));
                 }
             }
             EXPECT_GE(labels.size(), 3u);
             apart(labels);
             EXPECT_FALSE(textsNamed(texts, QStringLiteral("20000000")).empty());
         }},
        // The buffer scale's top value: three digits, clear of the title.
        {"stacked_buffer_top", 9,
         [] {
             Module1.no = 1;
             loadMonoprotic(1, 4.76, 0.1f, 0.1f);
             Module1.ibuffercap = 1;
             Module1.mytitle(0) = QStringLiteral("CH3COOH");
         },
         topClearOfTitle},
        // The same on the main window's smallest canvas.
        {"stacked_buffer_top_small", 9,
         [] {
             Module1.no = 1;
             loadMonoprotic(1, 4.76, 0.1f, 0.1f);
             Module1.ibuffercap = 1;
             Module1.mytitle(0) = QStringLiteral("CH3COOH");
         },
         topClearOfTitle, 565, 420},
        // p scale 0..17 with both captions in the left margin: every tick
        // keeps its label, and no caption covers one.
        {"stacked_precipitation_scale", 24,
         [] {
             Module1.no = 1;
             Module1.ititrant = 1;
             Module1.ianalyte = 1;
             loadPrecipitation(1, -16.08, 0.05f, 0.02f, 25.0f);
         },
         [&apart](const std::vector<DrawRecord> &texts) {
             std::vector<QRectF> boxes;
             for (int p = 0; p <= 17; ++p) {
                 const std::vector<DrawRecord> label = textsNamed(texts, Str(p));
                 ASSERT_FALSE(label.empty()) << p;
                 // The tick label left of the frame (x labels lie under it).
                 const auto left
                     = std::find_if(label.begin(), label.end(), [](const DrawRecord &r) {
                           return r.x2 < Module1.xw(0.0f) && r.y1 < Module1.yh(1.0f) + 8.0;
                       });
                 ASSERT_NE(left, label.end()) << p;
                 boxes.push_back(inkOf(*left));
             }
             for (const char *caption : {"pTitr", "pAnal"}) {
                 const std::vector<DrawRecord> c = textsNamed(texts, QString::fromLatin1(caption));
                 ASSERT_EQ(c.size(), 1u) << caption;
                 boxes.push_back(inkOf(c[0]));
             }
             apart(boxes);
         }},
        // Vanadium and manganese overlaid: "-2.250" and "-2.364" share the
        // place under state 2; +5.172 stands on the right frame.
        {"frost_overlay", 35,
         [] {
             Module1.no = 2;
             loadRedox(1, manganese, 7.0f, 0.1f);
             loadRedox(2, vanadium, 0.0f, 0.1f);
         },
         [&apart](const std::vector<DrawRecord> &texts) {
             std::vector<QRectF> labels;
             for (const DrawRecord &r : texts) {
                 if (frostLabel(r)) {
                     labels.push_back(inkOf(r));
                 }
             }
             EXPECT_GE(labels.size(), 8u);
             apart(labels);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.load();
        paint(QString::fromLatin1(c.name), c.code, c.width, c.height);
        std::vector<DrawRecord> texts;
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Text && !r.text.trimmed().isEmpty()) {
                texts.push_back(r);
                const QRectF ink = inkOf(r);
                EXPECT_GE(ink.left(), 0.0) << r.text.toStdString();
                EXPECT_LE(ink.right(), image.width()) << r.text.toStdString();
                EXPECT_GE(ink.top(), 0.0) << r.text.toStdString();
                EXPECT_LE(ink.bottom(), image.height()) << r.text.toStdString();
            }
        }
        c.check(texts);
    }
}

TEST_F(ReadablePlotsTest, FrostLabelsStayOnTheirPoints)
{
    // Each label touches the column of its point and lies within two lines
    // above or below it.
    Module1.no = 2;
    loadRedox(1, manganese, 7.0f, 0.1f);
    loadRedox(2, vanadium, 0.0f, 0.1f);
    paint(QStringLiteral("frost_overlay_points"), 35);
    std::vector<QPointF> dots;
    for (const DrawRecord &r : records) {
        if (r.kind == DrawRecord::FilledOval) {
            dots.emplace_back(r.x1 + r.x2 / 2.0, r.y1 + r.y2 / 2.0);
        }
    }
    std::size_t next = 1; // dot 0 is the origin, drawn first
    for (const DrawRecord &r : records) {
        if (!frostLabel(r)) {
            continue;
        }
        ASSERT_LT(next, dots.size());
        const QPointF dot = dots[next++];
        const QRectF ink = inkOf(r);
        SCOPED_TRACE(r.text.toStdString());
        EXPECT_LE(ink.left(), dot.x() + 1.0);
        EXPECT_GE(ink.right(), dot.x() - 1.0);
        EXPECT_LT(std::fabs(ink.center().y() - dot.y()), 2.5 * r.textSize);
    }
}

TEST_F(ReadablePlotsTest, VoltammogramCaptionsClearOfFrameAndLabels)
{
    // The direction of the current and "i, mA" end before the frame line
    // and keep a pixel from every tick label, in both orientations.
    for (const Integer iupac : {0, 1}) {
        SCOPED_TRACE(iupac);
        chooseItem("CyclicVoltammetry");
        QWidget *input = nullptr;
        QAbstractButton *example = firstExampleButton(input);
        ASSERT_NE(example, nullptr);
        example->click();
        processEvents();
        Module1.IUPAC = iupac;
        paint(QStringLiteral("cv_captions_%1").arg(iupac), 36, 640, 400);
        const QString direction
            = iupac == 1 ? QStringLiteral("oxidation") : QStringLiteral("reduction");
        std::vector<QRectF> captions;
        std::vector<QRectF> labels;
        for (const DrawRecord &r : records) {
            if (r.kind != DrawRecord::Text) {
                continue;
            }
            const QString t = r.text.trimmed();
            if (t == direction || t == QStringLiteral("i, mA")) {
                captions.push_back(inkOf(r));
            } else if (r.x2 < Module1.xw(0.0f) && startsWithNumber(t)) {
                labels.push_back(inkOf(r));
            }
        }
        ASSERT_EQ(captions.size(), 2u);
        EXPECT_GE(labels.size(), 3u);
        for (const QRectF &c : captions) {
            EXPECT_LT(c.right(), Module1.xw(0.0f) - 1.0);
            for (const QRectF &l : labels) {
                EXPECT_FALSE(c.adjusted(0, -1, 0, 1).intersects(l));
            }
        }
        closeFloatingWindows();
    }
}

TEST_F(ReadablePlotsTest, ConcentrationKeyLiesOnNoCurveAndReads)
{
    // The key of a stack: a row per series, a stroke of its colour and its
    // concentration beside it in a shade that stands 3:1 on white at least;
    // no curve line drawn before it runs through its box.
    struct Case
    {
        const char *name;
        Integer code;
        std::function<void()> load;
        std::size_t rows;
        bool rising = false; // series 1 in the lowest row
    } cases[] = {
        // Cobalt(II) with EDTA, log K1 16.45: the curves end high at the
        // right, so the key stands at the bottom right, series 1 lowest.
        {"key_stacked_pmetal", 19,
         [] {
             Module1.no = 1;
             Module1.nK(1) = 1;
             Module1.Kf(1, 1) = std::pow(10.0, 16.45);
             Module1.CM(1) = 0.1f;
             Module1.CL(1) = 0.1f;
             Module1.aN(1) = 1.0f;
             Module1.F0prime(1) = 1.0;
             Module1.mL(1) = 50.0f;
         },
         15, true},
        {"key_stacked_ph_buffer", 9,
         [] {
             Module1.no = 1;
             loadMonoprotic(1, 4.76, 0.1f, 0.1f);
             Module1.ibuffercap = 1;
         },
         15},
        {"key_stacked_ph", 9,
         [] {
             Module1.no = 1;
             loadMonoprotic(1, 4.76, 0.1f, 0.1f);
             Module1.ibuffercap = 0;
         },
         15},
        {"key_stacked_precipitation_both", 24,
         [] {
             Module1.no = 1;
             Module1.ititrant = 1;
             Module1.ianalyte = 1;
             loadPrecipitation(1, -16.08, 0.05f, 0.02f, 25.0f);
         },
         15},
        {"key_stacked_precipitation_titrant", 24,
         [] {
             Module1.no = 1;
             Module1.ititrant = 1;
             Module1.ianalyte = 0;
             loadPrecipitation(1, -16.08, 0.05f, 0.02f, 25.0f);
         },
         15},
        {"key_stacked_precipitation_analyte", 24,
         [] {
             Module1.no = 1;
             Module1.ititrant = 0;
             Module1.ianalyte = 1;
             loadPrecipitation(1, -16.08, 0.05f, 0.02f, 25.0f);
         },
         15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.load();
        paint(QString::fromLatin1(c.name), c.code);
        std::size_t first = records.size();
        QRectF box;
        std::size_t rows = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const DrawRecord &r = records[i];
            if (r.kind != DrawRecord::Text || !r.text.endsWith(QStringLiteral(" M"))) {
                continue;
            }
            ++rows;
            first = std::min(first, i);
            box = box.united(inkOf(r));
            // Its swatch: the line just before it, left of it, in the colour
            // of the series, with the text in a readable shade.
            ASSERT_GT(i, 0u);
            const DrawRecord &swatch = records[i - 1];
            EXPECT_EQ(swatch.kind, DrawRecord::Line);
            EXPECT_LT(swatch.x2, r.x1);
            const auto series = static_cast<Integer>(c.rising ? c.rows - rows + 1 : rows);
            EXPECT_EQ(swatch.color, Module1.kolor(series - 1));
            EXPECT_GE(1.05 / (luminance(r.color) + 0.05), 3.0) << r.text.toStdString();
            box = box.united(
                QRectF(QPointF(swatch.x1, swatch.y1 - 1.0), QPointF(swatch.x2, swatch.y2 + 1.0)));
        }
        EXPECT_EQ(rows, c.rows);
        ASSERT_LT(first, records.size());
        int crossing = 0;
        for (std::size_t i = 0; i + 1 < first; ++i) {
            const DrawRecord &r = records[i];
            if (r.kind == DrawRecord::Line && r.color != kNearBlack
                && crosses(box, QPointF(r.x1, r.y1), QPointF(r.x2, r.y2))) {
                ++crossing;
            }
        }
        EXPECT_EQ(crossing, 0);
        // The key stands whole on the surface.
        EXPECT_GE(box.left(), 0.0);
        EXPECT_LE(box.right(), image.width());
    }
}

TEST_F(ReadablePlotsTest, ProfilesLeaveTheInsetItsGround)
{
    // The concentration profiles of every species view stop at the inset's
    // box: no coloured pixel of a profile inside it.
    cyclic_test::storeSeries(1, cyclic_test::workedExample());
    Module1.no = 1;
    Module1.icyclic = 2;
    for (const Integer button : {0, 1, 2, 3}) {
        SCOPED_TRACE(button);
        Module1.icxbutton = button;
        paint(QStringLiteral("cx_inset_%1").arg(button), 36);
        const QRect inset = QRectF(QPointF(Module1.xw(0.95f - 1.0f / 3.0f), Module1.yh(0.3f)),
                                   QPointF(Module1.xw(0.95f), Module1.yh(0.3f + 1.0f / 3.0f)))
                                .toAlignedRect()
                                .adjusted(2, 2, -2, -2);
        int coloured = 0;
        for (int y = inset.top(); y <= inset.bottom(); ++y) {
            for (int x = inset.left(); x <= inset.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
                const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
                coloured += hi - lo > 60 ? 1 : 0;
            }
        }
        EXPECT_EQ(coloured, 0);
    }
}

TEST_F(ReadablePlotsTest, EachPourbaixExampleTitlesItsDiagram)
{
    // Pressed in any order, an example's diagram carries its own title.
    chooseItem("Pourbaix");
    WindowP *w = WindowP::ifOpen();
    ASSERT_NE(w, nullptr);
    const struct
    {
        QPushButton *button;
        const char *title;
    } presses[] = {{w->BevelButtonExample2, "Iron"},
                   {w->BevelButtonExample1, "Sulfur"},
                   {w->BevelButtonExample2, "Iron"}};
    int n = 0;
    for (const auto &p : presses) {
        SCOPED_TRACE(p.title);
        p.button->click();
        processEvents();
        paint(QStringLiteral("pourbaix_title_%1").arg(n++), 39);
        // The title is typeset a character at a time above the frame.
        QString title;
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Text && r.y1 < Module1.yh(0.0f)) {
                title += r.text;
            }
        }
        EXPECT_EQ(title.trimmed(), QString::fromLatin1(p.title));
    }
}

} // namespace
