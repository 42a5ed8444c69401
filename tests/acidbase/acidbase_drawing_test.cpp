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
#include "support/gui_test.h"
#include "support/monoprotic_series.h"
#include "support/pictures.h"

#include <QImage>
#include <QPainter>
#include <QRect>

#include <algorithm>
#include <cmath>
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

TEST_F(AcidBaseDrawingTest, BufferCapacityAxisInsideTheFrameIsReadable)
{
    // In the titration distribution the buffer-capacity title stands one
    // letter per line inside the frame, where the species curves run: the
    // letters stand on white, so no curve colour comes between them.
    Module1.no = 1;
    loadTriprotic(1);
    Module1.ibuffercap = 1;
    for (const int w : {1024, 640}) {
        SCOPED_TRACE(w);
        paint(QStringLiteral("buffer_axis_%1").arg(w), 4, w, w * 3 / 4);
        int letters = 0;
        for (const DrawRecord &r : records) {
            if (r.kind != DrawRecord::Text || r.x1 > Module1.xw(1.0f)) {
                continue;
            }
            const bool title
                = r.text.size() == 1 && QStringLiteral("Buffer capacity").contains(r.text);
            const bool value = r.text == QStringLiteral("0.0") || r.text == QStringLiteral("0.05");
            if (!title && !value) {
                continue;
            }
            // Inside the frame, right of its middle: the buffer axis.
            if (r.x1 < Module1.xw(0.5f)) {
                continue;
            }
            ++letters;
            int crossed = 0;
            for (int y = static_cast<int>(r.y1 - 0.7 * r.textSize); y <= r.y1 + 1; ++y) {
                for (int x = static_cast<int>(r.x1); x <= static_cast<int>(r.x2); ++x) {
                    crossed += coloured(image.pixel(x, y)) ? 1 : 0;
                }
            }
            EXPECT_EQ(crossed, 0) << r.text.toStdString() << " at " << r.x1 << "," << r.y1;
        }
        EXPECT_GE(letters, 16); // 14 letters of the title (not the blank), 2 values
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
