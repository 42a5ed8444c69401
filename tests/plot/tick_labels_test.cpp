// Dense y scales of every family keep a label on every tick: the captions in
// the left margin move or shrink out of the labels' way, never a label. The
// scales are those of the built-in examples, entered as a user would, on
// the 1024 × 768 canvas and on a small one. Pictures go to ticks/NAME.png in the
// test picture folder.

#include "redox/window_e.h"
#include "shell/graphics.h"
#include "shell/menu_bar.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/session.h"
#include "voltammetry/window_cyclic.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRectF>

#include <cmath>
#include <functional>
#include <vector>

namespace {

// The box the letters of a drawn text fill on the surface.
QRectF inkOf(const DrawRecord &r)
{
    QImage scratch(4, 4, QImage::Format_RGB32);
    QPainter p(&scratch);
    Graphics g(p, 4, 4);
    g.setTextSize(r.textSize);
    return g.inkBounds(r.text).translated(r.x1, r.y1);
}

class TickLabelsTest : public GuiTest
{
protected:
    static void overlay()
    {
        menuItem("OptionOverlay")->trigger();
        processEvents();
    }
};

TEST_F(TickLabelsTest, EveryTickOfADenseScaleKeepsItsLabel)
{
    struct Case
    {
        const char *name;
        Integer code;
        std::function<void()> enter;
    };
    const auto voltammogram = [](QPushButton *WindowCyclic::*example) {
        return [example] {
            chooseItem("CyclicVoltammetry");
            WindowCyclic *w = WindowCyclic::ifOpen();
            ASSERT_NE(w, nullptr);
            (w->*example)->click();
            processEvents();
        };
    };
    const Case cases[] = {
        {"cv_example_1", 36, voltammogram(&WindowCyclic::BevelButtonExample1)},
        {"cv_example_2", 36, voltammogram(&WindowCyclic::BevelButtonExample2)},
        {"cv_example_3", 36, voltammogram(&WindowCyclic::BevelButtonExample3)},
        // p scale 0..17 with both the titrant and the analyte caption.
        {"stacked_precipitation", 24,
         [] {
             Module1.no = 1;
             Module1.ititrant = 1;
             Module1.ianalyte = 1;
             Module1.Ks(1, 1, 1) = static_cast<float>(std::pow(10.0, -16.08));
             Module1.C(1) = 0.05f;
             Module1.B(1) = 0.02f;
             Module1.mL(1) = 25.0f;
         }},
        // Manganese over vanadium: nE° from -3 to 6 in half volts.
        {"frost_overlay", 35,
         [] {
             chooseItem("Frost");
             WindowE *w = WindowE::ifOpen();
             ASSERT_NE(w, nullptr);
             w->BevelButtonExample2->click();
             overlay();
             w->BevelButtonExample->click();
             processEvents();
         }},
    };
    for (const Case &c : cases) {
        for (const QSize size : {QSize(1024, 768), QSize(640, 480)}) {
            const QString name
                = QStringLiteral("ticks/%1_%2").arg(QString::fromLatin1(c.name)).arg(size.width());
            SCOPED_TRACE(name.toStdString());
            c.enter();
            std::vector<DrawRecord> records;
            const QImage image = paintPlot(c.code, size.width(), size.height(), &records);
            savePicture(image, name);

            // The ticks on the left edge of the frame, and the texts left of it.
            const double left = Module1.xw(0.0f);
            std::vector<double> ticks;
            std::vector<QRectF> labels;
            std::vector<QRectF> captions;
            for (const DrawRecord &r : records) {
                if (r.kind == DrawRecord::Line && r.y1 == r.y2 && std::fabs(r.x1 - left) < 0.01
                    && r.x2 > left && r.x2 < left + 20.0) {
                    ticks.push_back(r.y1);
                } else if (r.kind == DrawRecord::Text && !r.text.trimmed().isEmpty()
                           && r.x1 < left) {
                    const QRectF ink = inkOf(r);
                    if (ink.right() > left || ink.top() > Module1.yh(1.0f) + 2.0) {
                        continue; // the x labels under the frame
                    }
                    (startsWithNumber(r.text) ? labels : captions).push_back(ink);
                }
            }
            ASSERT_GE(ticks.size(), 5u);
            EXPECT_EQ(labels.size(), ticks.size());
            for (const double y : ticks) {
                const bool labelled
                    = std::any_of(labels.begin(), labels.end(),
                                  [y](const QRectF &l) { return l.top() <= y && l.bottom() >= y; });
                EXPECT_TRUE(labelled) << "tick at y = " << y;
            }
            // No caption covers a label, and every caption stands in the
            // margin.
            EXPECT_FALSE(captions.empty());
            for (const QRectF &caption : captions) {
                EXPECT_GE(caption.left(), 0.0);
                for (const QRectF &l : labels) {
                    EXPECT_FALSE(caption.adjusted(0, -1, 0, 1).intersects(l));
                }
            }
            closeFloatingWindows();
            resetModule1();
        }
    }
}

} // namespace
