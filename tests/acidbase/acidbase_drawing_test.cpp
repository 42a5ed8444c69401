// What a user sees at the edges of the acid-base plots: curves that would run
// beyond their frame stay inside it, the buffer-capacity axis inside the
// titration distribution stays readable over the curves, and no text comes
// within 3 pixels of the edge of the surface at the smallest main window.
// Pictures go to abdraw/NAME.png in the test picture folder.

#include "plot/core/frame.h"
#include "shell/core/screen_geometry.h"
#include "shell/draw.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"
#include "support/acid_reference.h"
#include "support/gui_test.h"
#include "support/monoprotic_series.h"
#include "support/pictures.h"

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

// The triprotic acid of the acid-base window's example as series s.
void loadTriprotic(Integer s, float C = 0.1f)
{
    loadMonoprotic(s, 2.88, C, 0.1f);
    Module1.nK(s) = 3;
    Module1.Ka(2, s) = 1.78e-5f;
    Module1.Ka(3, s) = 7.4e-8f;
}

// Whether a pixel is in colour, not white, grey or near-black: a curve of the
// palette or the antialiased edge of one.
bool coloured(QRgb p)
{
    const int hi = std::max({qRed(p), qGreen(p), qBlue(p)});
    const int lo = std::min({qRed(p), qGreen(p), qBlue(p)});
    return hi - lo > 60;
}

bool white(QRgb p)
{
    return qRed(p) > 250 && qGreen(p) > 250 && qBlue(p) > 250;
}

// An acid of constants Ka (mol/L) at C mol/L in V0 mL titrated with NaOH of
// B mol/L: the charge balance solved forward for the titrant added, written
// out here independently of the program.
struct AcidTitration
{
    std::vector<double> Ka;
    double C, B, V0;

    // Analyte diluted and titrant cation at volume ratio r = Vt/V0.
    double diluted(double r) const { return C / (1.0 + r); }

    // [H+] where H+ + Na+ = OH- + C·(mean protons lost), by bisection on log h.
    double hydrogen(double r) const
    {
        double lo = -17.0;
        double hi = 2.0;
        for (int i = 0; i < 200; ++i) {
            const double mid = 0.5 * (lo + hi);
            const double h = std::pow(10.0, mid);
            const std::vector<double> a = alphas(Ka, h);
            double lost = 0.0;
            for (std::size_t j = 0; j < a.size(); ++j) {
                lost += static_cast<double>(j) * a[j];
            }
            const double excess = h + B * r / (1.0 + r) - 1e-14 / h - diluted(r) * lost;
            (excess > 0.0 ? hi : lo) = mid;
        }
        return std::pow(10.0, 0.5 * (lo + hi));
    }

    // Buffer capacity as the plots show it (without the factor ln 10):
    // [H+] + [OH-] + sum of C·K·h/(K + h)^2 over the constants.
    double capacity(double r) const
    {
        const double h = hydrogen(r);
        double beta = h + 1e-14 / h;
        for (const double K : Ka) {
            beta += diluted(r) * K * h / ((K + h) * (K + h));
        }
        return beta;
    }
};

double distance(QPointF p, const DrawRecord &r)
{
    const QPointF a(r.x1, r.y1);
    const QPointF b(r.x2, r.y2);
    const QPointF d = b - a;
    const double length2 = QPointF::dotProduct(d, d);
    const double t
        = length2 > 0.0 ? std::clamp(QPointF::dotProduct(p - a, d) / length2, 0.0, 1.0) : 0.0;
    const QPointF q = a + d * t;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

// The first frame drawn: four near-black lines running round a box.
QRectF firstFrame(const std::vector<DrawRecord> &records)
{
    for (std::size_t i = 0; i + 3 < records.size(); ++i) {
        const DrawRecord *r = &records[i];
        const bool lines = std::all_of(r, r + 4, [](const DrawRecord &x) {
            return x.kind == DrawRecord::Line && x.color == kNearBlack;
        });
        if (lines && r[0].x1 == r[0].x2 && r[1].y1 == r[1].y2 && r[2].x1 == r[2].x2
            && r[3].y1 == r[3].y2 && r[3].x2 == r[0].x1 && r[0].x1 != r[2].x1) {
            return QRectF(QPointF(r[0].x1, std::min(r[0].y1, r[0].y2)),
                          QPointF(r[2].x1, std::max(r[0].y1, r[0].y2)));
        }
    }
    return {};
}

class AcidBaseDrawingTest : public GuiTest
{
protected:
    QImage image;
    std::vector<DrawRecord> records;

    void SetUp() override
    {
        GuiTest::SetUp();
        Module1.mytitle(0) = QStringLiteral("C6H3(COOH)3");
    }

    void paint(const QString &name, Integer itype, int w = 1024, int h = 768)
    {
        image = paintPlot(itype, w, h, &records);
        savePicture(image, QStringLiteral("abdraw/") + name);
    }

    // The frame drawn with these margins on the picture just painted, out to
    // the outer pixels of its line.
    QRect frame(Integer canvaswidth, Integer ibord, float ybord, float x0 = 0.0f) const
    {
        const zorva::PlotFrame f {canvaswidth, image.height(), Module1.bord, ibord, ybord, x0,
                                  0.0f};
        return QRect(QPoint(static_cast<int>(std::floor(f.x(0.0f))) - 1,
                            static_cast<int>(std::floor(f.y(0.0f))) - 1),
                     QPoint(static_cast<int>(std::ceil(f.x(1.0f))) + 1,
                            static_cast<int>(std::ceil(f.y(1.0f))) + 1));
    }

    // Whether (x, y) lies on a text that was drawn (legends in palette colours).
    bool onText(int x, int y) const
    {
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Text && x >= r.x1 - 2 && x <= r.x2 + 2
                && y >= r.y1 - 1.2 * r.textSize && y <= r.y1 + 0.5 * r.textSize) {
                return true;
            }
        }
        return false;
    }

    // Coloured pixels outside every frame and off every text.
    int curvePixelsOutside(const std::vector<QRect> &frames) const
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const bool inFrame = std::any_of(frames.begin(), frames.end(),
                                                 [&](const QRect &r) { return r.contains(x, y); });
                if (!inFrame && coloured(image.pixel(x, y)) && !onText(x, y)) {
                    ++count;
                }
            }
        }
        return count;
    }
};

TEST_F(AcidBaseDrawingTest, CurvesStayInsideTheirFrame)
{
    // Each case loads series whose curves run far beyond the plotted range,
    // in palette colours (two or more series, or species curves).
    struct Case
    {
        const char *name;
        Integer code;
        void (*load)();
    } cases[] = {
        // 3.16 M: log C above 0 runs above the frame into the title.
        {"logc_3p16M", 2,
         [] {
             Module1.no = 1;
             loadMonoprotic(1, 4.757, 3.16f, 3.16f);
         }},
        {"logc_solve_3p16M", 6,
         [] {
             Module1.no = 1;
             loadMonoprotic(1, 4.757, 3.16f, 3.16f);
         }},
        // A strong acid at 3.16 M starts below pH 0; a strong base titrant
        // ends above pH 14.
        {"titration_beyond", 3,
         [] {
             Module1.no = 2;
             loadMonoprotic(1, -3.0, 3.16f, 3.16f);
             loadMonoprotic(2, -3.0, 3.16f, 5.0f);
         }},
        {"distribution_titration_beyond", 4,
         [] {
             Module1.no = 1;
             loadMonoprotic(1, -3.0, 3.16f, 3.16f);
             Module1.ibuffercap = 1;
         }},
        {"stacked_3p16M", 9,
         [] {
             Module1.no = 1;
             loadMonoprotic(1, 4.757, 3.16f, 3.16f);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        resetModule1();
        Module1.mytitle(0) = QStringLiteral("CH3COOH");
        c.load();
        paint(QString::fromLatin1(c.name), c.code);
        const Integer ibord = c.code == 4 ? 4 : 3;
        EXPECT_EQ(curvePixelsOutside({frame(image.width(), ibord, 2.75f)}), 0);
    }
}

TEST_F(AcidBaseDrawingTest, SplitTitrationKeepsBothHalvesInTheirFrames)
{
    Module1.no = 2;
    loadMonoprotic(1, -3.0, 3.16f, 3.16f);
    loadTriprotic(2, 3.16f);
    paint(QStringLiteral("split_3p16M"), 10);
    const int half = image.width() / 2;
    // Right half: the titration; left half: the Log C diagram on its side.
    const QRect right = frame(half, 3, 2.75f, static_cast<float>(half));
    const QRect left = frame(half, 3, 3.0f);
    EXPECT_EQ(curvePixelsOutside({right, left}), 0);
}

TEST_F(AcidBaseDrawingTest, BufferScaleStandsOutsideTheFrameApartFromOtherTexts)
{
    // The buffer capacity scale of the titration distribution stands right of
    // the frame, where the fraction axis and the species legend stand too:
    // its title letters and end values lie wholly outside the frame and meet
    // no other text. Its two values have one precision, as on the stacked
    // titration (3.16 M: "1.58" over "0.00").
    const auto ink = [](const DrawRecord &r) {
        QImage scratch(4, 4, QImage::Format_RGB32);
        QPainter p(&scratch);
        Graphics g(p, 4, 4);
        g.setTextSize(r.textSize);
        return g.inkBounds(r.text).translated(r.x1, r.y1);
    };
    struct Case
    {
        Integer code;
        int w, h;
        const char *top, *zero;
    } cases[] = {{4, 1024, 768, "0.05", "0.00"},
                 {4, 640, 480, "0.05", "0.00"},
                 {4, 1366, 600, "0.05", "0.00"},
                 {9, 1024, 768, "1.58", "0.00"},
                 {3, 640, 480, "0.05", "0.00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " at " << c.w);
        resetModule1();
        Module1.mytitle(0) = QStringLiteral("C6H3(COOH)3");
        Module1.no = 1;
        loadTriprotic(1);
        Module1.ibuffercap = 1;
        paint(QStringLiteral("buffer_scale_%1_%2").arg(c.code).arg(c.w), c.code, c.w, c.h);
        const QRectF frame = firstFrame(records);
        ASSERT_FALSE(frame.isEmpty());
        std::vector<QRectF> scale;
        std::vector<QRectF> others;
        int values = 0;
        for (const DrawRecord &r : records) {
            if (r.kind != DrawRecord::Text || r.text.trimmed().isEmpty()) {
                continue;
            }
            const bool letter = r.text.size() == 1 && r.x1 > frame.right()
                && r.y1 > frame.top() + frame.height() * 0.3
                && QStringLiteral("Buffer capacity").contains(r.text);
            const bool value = r.text == QLatin1String(c.top) || r.text == QLatin1String(c.zero);
            values += value ? 1 : 0;
            (letter || value ? scale : others).push_back(ink(r));
        }
        EXPECT_EQ(values, 2);
        EXPECT_EQ(scale.size(), 16u); // 14 letters, the blank left out, 2 values
        for (const QRectF &t : scale) {
            EXPECT_GT(t.left(), frame.right() + 1.0);
            EXPECT_LE(t.right(), c.w);
            for (const QRectF &o : others) {
                EXPECT_FALSE(t.adjusted(-1, -1, 1, 1).intersects(o))
                    << t.left() << "," << t.top() << " meets " << o.left() << "," << o.top();
            }
        }
    }
}

TEST_F(AcidBaseDrawingTest, BufferCurveFollowsItsTitrationOverTheWholeRange)
{
    // The buffer capacity of every titration drawn, at every third pixel
    // column of the frame where it lies within its scale, passes within 1.5
    // pixels of the closed form at the pH the charge balance gives there:
    // no stretch is left out where the pH curve is off the frame, and none
    // is drawn straight where the capacity bends. The lines of the buffer
    // curves are those that the picture holds only with the capacity on.
    struct Titrated
    {
        AcidTitration acid;
        QColor colour;
    };
    struct Case
    {
        const char *name;
        Integer code;
        std::function<void()> load;
        std::vector<Titrated> series;
        double maxx, C1;
        bool mL;
    };
    const std::vector<double> acetic {std::pow(10.0, -4.757)};
    const std::vector<double> triprotic {std::pow(10.0, -2.88), 1.78e-5, 7.4e-8};
    const QColor grey(85, 85, 85);
    std::vector<Titrated> stack;
    for (int i = 1; i <= 15; ++i) {
        const double c = static_cast<float>(std::pow(10.0, (2 - i) * 0.5));
        stack.push_back({{acetic, c, c, 50.0}, Module1.kolor(i - 1)});
    }
    const Case cases[] = {
        // The 3.16 M titration leaves the frame at pH 14 near phi = 1.93.
        {"stacked", 9, [] { loadMonoprotic(1, 4.757, 0.1f, 0.1f); }, stack, 2.0,
         std::pow(10.0, 0.5), false},
        // Acetic acid's capacity over 50..200 mL after its end point.
        {"overlay_mL",
         3,
         [] {
             Module1.no = 2;
             loadTriprotic(1);
             loadMonoprotic(2, 4.757, 0.1f, 0.1f);
             Module1.imL = 1;
         },
         {{{triprotic, 0.1, 0.1, 50.0}, Module1.kolor(0)},
          {{acetic, 0.1, 0.1, 50.0}, Module1.kolor(1)}},
         200.0,
         0.1,
         true},
        {"distribution",
         4,
         [] { loadTriprotic(1); },
         {{{triprotic, 0.1, 0.1, 50.0}, grey}},
         4.0,
         0.1,
         false},
        {"split",
         10,
         [] { loadTriprotic(1); },
         {{{triprotic, 0.1, 0.1, 50.0}, grey}},
         4.0,
         0.1,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto load = [&](Integer buffer) {
            resetModule1();
            Module1.mytitle(0) = QStringLiteral("C6H3(COOH)3");
            Module1.no = 1;
            c.load();
            Module1.ibuffercap = buffer;
        };
        load(0);
        paint(QStringLiteral("buffer_whole_range_%1_off").arg(QLatin1String(c.name)), c.code);
        const std::vector<DrawRecord> without = records;
        load(1);
        paint(QStringLiteral("buffer_whole_range_%1").arg(QLatin1String(c.name)), c.code);
        const QRectF frame = firstFrame(records);
        ASSERT_FALSE(frame.isEmpty());
        std::vector<DrawRecord> buffer;
        for (const DrawRecord &r : records) {
            const bool before
                = std::any_of(without.begin(), without.end(), [&](const DrawRecord &o) {
                      return o.kind == DrawRecord::Line && o.x1 == r.x1 && o.y1 == r.y1
                          && o.x2 == r.x2 && o.y2 == r.y2 && o.color == r.color;
                  });
            if (r.kind == DrawRecord::Line && !before) {
                buffer.push_back(r);
            }
        }
        int samples = 0;
        int off = 0;
        for (const Titrated &t : c.series) {
            for (double px = frame.left() + 1.0; px < frame.right(); px += 3.0) {
                const double x = (px - frame.left()) / frame.width() * c.maxx;
                const double ratio = c.mL ? x / t.acid.V0 : x * t.acid.C / t.acid.B;
                const double v = 1.0 - 2.0 * t.acid.capacity(ratio) / c.C1;
                if (v < 0.02 || v > 0.98) {
                    continue;
                }
                const QPointF expected(px, frame.top() + v * frame.height());
                double nearest = std::numeric_limits<double>::infinity();
                for (const DrawRecord &r : buffer) {
                    if (r.color == t.colour) {
                        nearest = std::min(nearest, distance(expected, r));
                    }
                }
                ++samples;
                if (nearest > 1.5) {
                    if (off++ < 3) {
                        ADD_FAILURE() << "C " << t.acid.C << " at x " << x << ": " << nearest
                                      << " px from the curve";
                    }
                }
            }
        }
        EXPECT_GT(samples, 100);
        EXPECT_EQ(off, 0);
    }
}

TEST_F(AcidBaseDrawingTest, NoTextNearTheEdgeOfTheCanvas)
{
    // Every acid-base code with and without the buffer capacity and with the
    // plot type number shown, on canvases from below the smallest main window
    // to a large one, wide and tall: outside the frames there is only text, so
    // no ink at all may come within 3 pixels of an edge.
    for (const QSize size : {QSize(640, 480), QSize(1024, 768), QSize(800, 480), QSize(1600, 1000),
                             QSize(640, 900), QSize(480, 360)}) {
        for (Integer code = 1; code <= 10; ++code) {
            for (const Integer buffer : {0, 1}) {
                SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " code "
                                                << code << " buffer " << buffer);
                resetModule1();
                Module1.mytitle(0) = QStringLiteral("C6H3(COOH)3");
                Module1.no = 1;
                loadTriprotic(1);
                if (code == 9) {
                    loadMonoprotic(1, 4.757, 3.16f, 3.16f);
                }
                Module1.ibuffercap = buffer;
                Module1.btype = true;
                paint(QStringLiteral("edge_%1x%2_code%3_b%4")
                          .arg(size.width())
                          .arg(size.height())
                          .arg(code)
                          .arg(buffer),
                      code, size.width(), size.height());
                int near = 0;
                for (int y = 0; y < image.height(); ++y) {
                    for (int x = 0; x < image.width(); ++x) {
                        const bool edge
                            = x < 3 || y < 3 || x >= image.width() - 3 || y >= image.height() - 3;
                        if (edge && !white(image.pixel(x, y))) {
                            ++near;
                        }
                    }
                }
                EXPECT_EQ(near, 0);
            }
        }
    }
}

} // namespace
