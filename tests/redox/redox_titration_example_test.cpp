// The redox titration drawn from what the titration window stores: its first
// example (V+2 .. VO2+ titrated with MnO4-, 0.1 M each, 50 mL, pH 0) in both
// roles, on the fraction and the mL axis, for codes 33 and 34. The curve
// passes the potentials the electron balance gives between its jumps. The
// pictures are saved as redox_titration/example_*.png (support/pictures.h).

#include "plot/core/frame.h"
#include "redox/window_r.h"
#include "shell/core/screen_geometry.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

bool curvePassesNear(const std::vector<DrawRecord> &records, QPointF p, double tol = 2.0)
{
    for (const DrawRecord &r : records) {
        if (r.kind != DrawRecord::Line || r.color != kNearBlack
            || r.penSize != static_cast<double>(Module1.linethickness)) {
            continue;
        }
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

TEST_F(GuiTest, RedoxTitrationExampleInBothRolesAndAxes)
{
    const double slope = 0.05916;
    // (x in first-step units, E): half way along each step the couple of the
    // set in the flask at the ratio the balance gives; then the titrant's.
    struct Point
    {
        double x, E;
    };
    const std::vector<Point> reductantInFlask {
        {0.5, -0.255},
        {1.5, 0.337},
        {2.5, 1.001},
        {3.5, 1.507 + slope / 5.0 * std::log10((1.0 - 3.0 / 3.5) / (3.0 / 3.5))}};
    // Oxidant in the flask: x = 1/r with r the electrons of V per Mn taken.
    const std::vector<Point> oxidantInFlask {{0.2, 1.507 + slope / 5.0 * std::log10(0.4 / 0.6)},
                                             {1.0 / 2.4, 1.001 + slope * std::log10(0.4 / 0.6)},
                                             {0.75, 0.337 + slope * std::log10(0.5)},
                                             {1.5, -0.255 + slope * std::log10(2.0)}};
    struct Case
    {
        const char *item;
        Integer code;
        int ior;
        bool mL;
        double e, maxx;
    };
    const Case cases[] = {
        {"TitrateE", 33, 0, false, 1.0, 4.0},
        {"TitrateE", 33, 0, true, 10.0, 40.0},
        {"TitrateE", 33, 1, false, 1.0, 2.0},
        {"TitrateE", 33, 1, true, 250.0, 500.0},
        {"TitrateDistributionVolts", 34, 0, false, 1.0, 4.0},
        {"TitrateDistributionVolts", 34, 0, true, 10.0, 40.0},
        {"TitrateDistributionVolts", 34, 1, false, 1.0, 2.0},
        {"TitrateDistributionVolts", 34, 1, true, 250.0, 500.0},
    };
    for (const Case &c : cases) {
        const std::string name = "example_" + std::to_string(c.code) + "_ior"
            + std::to_string(c.ior) + (c.mL ? "_mL" : "_phi");
        SCOPED_TRACE(name);
        chooseItem(c.item);
        WindowR *w = WindowR::ifOpen();
        ASSERT_NE(w, nullptr);
        w->BevelButtonExample_Action();
        w->PopupMenu1->setCurrentIndex(c.ior);
        w->CheckboxmL->setChecked(c.mL);
        EXPECT_EQ(Module1.ior(1), c.ior);
        std::vector<DrawRecord> records;
        const QImage image = paintPlot(c.code, 1024, 768, &records);
        savePicture(image, QStringLiteral("redox_titration/") + QString::fromStdString(name));
        EXPECT_NEAR(Module1.maxx, c.maxx, 1e-3 * c.maxx);
        EXPECT_EQ(Module1.miny, -1.0f);
        EXPECT_EQ(Module1.maxy, 2.0f);
        const zorva::PlotFrame f {1024,
                                  768,
                                  zorva::borderUnit(1024, 768),
                                  c.code == 34 ? 5 : 3,
                                  Module1.ybord,
                                  Module1.x0,
                                  Module1.y0};
        for (const Point &p : c.ior == 0 ? reductantInFlask : oxidantInFlask) {
            const double u = p.x * c.e / Module1.maxx;
            const double v = 1.0 - (p.E - Module1.miny) / (Module1.maxy - Module1.miny);
            EXPECT_TRUE(
                curvePassesNear(records, {f.x(static_cast<float>(u)), f.y(static_cast<float>(v))}))
                << p.x << " " << p.E;
        }
    }
}

} // namespace
