// The legends of overlaid plots, read off the picture as a chemist matching
// colour to species would: each legend name is written in the colour of the
// points or curve it names, in every series of the overlay. Where a name's
// curve or point lies comes from the chemistry (closed forms, or the
// family's own core for the place only); its colour and the legend's are
// read from the pixels. Pictures go to legends/NAME.png in the test picture
// folder.

#include "redox/core/redox_curves.h"
#include "redox/core/redox_titration.h"
#include "redox/redox_series.h"
#include "redox/redox_titration_series.h"
#include "redox/window_e.h"
#include "redox/window_r.h"
#include "shell/graphics.h"
#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"
#include "support/monoprotic_series.h"
#include "support/pictures.h"
#include "support/session.h"

#include <QAction>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

// A surface of a size for measuring texts as the plot drew them.
struct Measure
{
    QImage scratch {4, 4, QImage::Format_RGB32};
    QPainter painter {&scratch};
    Graphics g {painter, 4, 4};

    QRectF ink(const DrawRecord &r)
    {
        g.setTextSize(r.textSize);
        return g.inkBounds(r.text).translated(r.x1, r.y1);
    }
    double end(const DrawRecord &r)
    {
        g.setTextSize(r.textSize);
        return r.x1 + g.stringWidth(r.text);
    }
};

// The ink box of the legend row that reads `name` (its pieces, as the
// formula typesetting sets them, run on from one another) on the side of
// the frame given: left of it, or right of it. Empty when no such row is
// drawn.
std::optional<QRectF> legendRow(const std::vector<DrawRecord> &records, const QString &name,
                                bool right)
{
    Measure measure;
    std::vector<const DrawRecord *> texts;
    for (const DrawRecord &r : records) {
        const bool side = right ? r.x1 >= Module1.xw(1.0f) : measure.end(r) <= Module1.xw(0.0f);
        if (r.kind == DrawRecord::Text && side && !r.text.trimmed().isEmpty()) {
            texts.push_back(&r);
        }
    }
    std::optional<QRectF> found;
    for (const DrawRecord *first : texts) {
        QString read = first->text.trimmed();
        QRectF box = measure.ink(*first);
        const DrawRecord *last = first;
        while (read != name && name.startsWith(read)) {
            const DrawRecord *next = nullptr;
            for (const DrawRecord *t : texts) {
                if (std::fabs(t->x1 - measure.end(*last)) < 1.5
                    && std::fabs(t->y1 - first->y1) < first->textSize
                    && name.startsWith(read + t->text)) {
                    next = t;
                }
            }
            if (next == nullptr) {
                break;
            }
            read += next->text;
            box = box.united(measure.ink(*next));
            last = next;
        }
        // The row ends there ("MnO4-" is not the start of "MnO4-2").
        const bool runsOn = std::any_of(texts.begin(), texts.end(), [&](const DrawRecord *t) {
            return std::fabs(t->x1 - measure.end(*last)) < 1.5
                && std::fabs(t->y1 - first->y1) < first->textSize;
        });
        if (read == name && !runsOn) {
            EXPECT_FALSE(found.has_value()) << "two legend rows read " << name.toStdString();
            found = box;
        }
    }
    return found;
}

int distanceFromWhite(QRgb p)
{
    return (255 - qRed(p)) + (255 - qGreen(p)) + (255 - qBlue(p));
}

// The most strongly inked pixel of box: the colour a text or stroke was
// drawn in, where it covers a whole pixel.
QRgb inkiest(const QImage &image, const QRectF &box)
{
    const QRect within = box.toAlignedRect().intersected(image.rect());
    QRgb best = qRgb(255, 255, 255);
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (distanceFromWhite(p) > distanceFromWhite(best)) {
                best = p;
            }
        }
    }
    return best;
}

// The palette entry nearest to pixel p (-1: near-black), and how far it is.
std::pair<int, int> paletteEntryOf(QRgb p)
{
    const auto distance = [p](const QColor &c) {
        return std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green())
            + std::abs(qBlue(p) - c.blue());
    };
    std::pair<int, int> best {-1, distance(kNearBlack)};
    for (int k = 0; k < 16; ++k) {
        const int d = distance(Module1.kolor(k));
        if (d < best.second) {
            best = {k, d};
        }
    }
    return best;
}

// The frame point of (u, v) on the surface.
QPointF framePoint(double u, double v)
{
    return {Module1.xw(static_cast<Single>(u)), Module1.yh(static_cast<Single>(v))};
}

// A place where curve f(x) (a fraction, 0..1, against x from lo to hi on
// the frame) stands well inside the frame and clear of the others of its
// series: the value nearest three quarters between 0.55 and 0.96, away from
// the sides; none for a curve that never rises so far.
std::optional<QPointF> clearFraction(const std::function<double(double)> &f, double lo, double hi)
{
    std::optional<QPointF> at;
    double miss = 1.0;
    for (int i = 20; i <= 980; ++i) {
        const double x = lo + (hi - lo) * i / 1000.0;
        const double y = f(x);
        if (std::isfinite(y) && y > 0.55 && y < 0.96 && std::fabs(y - 0.75) < miss) {
            miss = std::fabs(y - 0.75);
            at = framePoint(i / 1000.0, 1.0 - y);
        }
    }
    return at;
}

// Alpha fraction j of an acid of constants Ka[0..n-1] at pH: a closed form.
double alpha(const std::vector<double> &Ka, int j, double pH)
{
    const double H = std::pow(10.0, -pH);
    double term = 1.0;
    double sum = 1.0;
    double wanted = j == 0 ? 1.0 : 0.0;
    for (std::size_t i = 0; i < Ka.size(); ++i) {
        term *= Ka[i] / H;
        sum += term;
        if (static_cast<int>(i) + 1 == j) {
            wanted = term;
        }
    }
    return wanted / sum;
}

// One legend name and where the picture draws what it names.
struct Named
{
    QString name;
    std::function<std::optional<QPointF>()> at;
};

class LegendColoursTest : public GuiTest
{
protected:
    static void overlay()
    {
        menuItem("OptionOverlay")->trigger();
        processEvents();
    }
};

// The Frost points of every species of every series.
std::vector<Named> frostPoints()
{
    std::vector<Named> named;
    for (Integer s = 1; s <= Module1.no; ++s) {
        for (Integer l = 0; l <= Module1.nK(s); ++l) {
            named.push_back({Module1.speciesname(l, s), [s, l]() -> std::optional<QPointF> {
                                 zorva::FrostPoints p;
                                 zorva::frostPoints(redox::redoxSeries(Module1, s), p);
                                 const zorva::XY &q = p.points[static_cast<std::size_t>(l)];
                                 return framePoint(
                                     (q.x - Module1.minx) / (Module1.maxx - Module1.minx),
                                     1.0 - (q.y - Module1.miny) / (Module1.maxy - Module1.miny));
                             }});
        }
    }
    return named;
}

TEST_F(LegendColoursTest, EachLegendNameReadsInTheColourOfWhatItNames)
{
    struct Case
    {
        const char *name;
        Integer code;
        std::function<void()> enter;
        bool right; // the legend stands right of the frame, else left
        Integer ibord; // the frame margin the plot draws with
        std::function<std::vector<Named>()> named;
    };
    const auto frost = [](QPushButton *WindowE::*first, QPushButton *WindowE::*second) {
        return [first, second] {
            chooseItem("Frost");
            WindowE *w = WindowE::ifOpen();
            ASSERT_NE(w, nullptr);
            (w->*first)->click();
            overlay();
            (w->*second)->click();
            processEvents();
        };
    };
    const Case cases[] = {
        // Manganese, then vanadium over it, and the other way round.
        {"frost_manganese_vanadium", 35,
         frost(&WindowE::BevelButtonExample2, &WindowE::BevelButtonExample), true, 5, frostPoints},
        {"frost_vanadium_manganese", 35,
         frost(&WindowE::BevelButtonExample, &WindowE::BevelButtonExample2), true, 5, frostPoints},
        // The same sets as fractions against the potential: the solid species
        // 1 has no curve, each dissolved species its own.
        {"redox_distribution", 31,
         [] {
             chooseItem("DistributionE");
             WindowE *w = WindowE::ifOpen();
             ASSERT_NE(w, nullptr);
             w->BevelButtonExample->click();
             overlay();
             w->BevelButtonExample2->click();
             processEvents();
         },
         true, 4,
         [] {
             std::vector<Named> named;
             for (Integer s = 1; s <= Module1.no; ++s) {
                 for (Integer l = Module1.iMs(s); l <= Module1.nK(s); ++l) {
                     named.push_back(
                         {Module1.speciesname(l, s), [s, l] {
                              const zorva::RedoxSeries set = redox::redoxSeries(Module1, s);
                              return clearFraction(
                                  [&set, l](double E) {
                                      zorva::RedoxTable t;
                                      zorva::redoxTable(set, static_cast<float>(E), t);
                                      return t.fraction[static_cast<std::size_t>(l)].value_or(NAN);
                                  },
                                  Module1.minx, Module1.maxx);
                          }});
                 }
             }
             return named;
         }},
        // Vanadium(II) titrated with permanganate, tin(II) with iron(III)
        // over it: the reductant species, then the oxidant's, lowest first.
        {"redox_titration_distribution", 34,
         [] {
             chooseItem("TitrateDistributionVolts");
             WindowR *w = WindowR::ifOpen();
             ASSERT_NE(w, nullptr);
             w->BevelButtonExample->click();
             overlay();
             w->BevelButtonExample2->click();
             processEvents();
         },
         true, 5,
         [] {
             std::vector<Named> named;
             for (Integer s = 1; s <= Module1.no; ++s) {
                 for (Integer l = 0; l <= 9; ++l) {
                     if (Module1.speciesname(l, s).isEmpty()) {
                         continue;
                     }
                     named.push_back(
                         {Module1.speciesname(l, s), [s, l] {
                              zorva::RedoxTitrationPoints points;
                              zorva::redoxTitrationPoints(
                                  redox::redoxTitrationSeries(Module1, s), Module1.imL == 1,
                                  Module1.miny, Module1.maxy,
                                  zorva::titrationGridDensity(Module1.ires), points);
                              const auto at = [&points, l](double x) -> double {
                                  for (std::size_t i = 1; i < points.points.size(); ++i) {
                                      // Straight between the points, as drawn.
                                      const zorva::XY &a = points.points[i - 1];
                                      const zorva::XY &b = points.points[i];
                                      if (b.x >= x && a.x <= x && b.x > a.x) {
                                          const double t = (x - a.x) / (b.x - a.x);
                                          const auto k = static_cast<std::size_t>(l);
                                          return points.p[i - 1][k]
                                              + (points.p[i][k] - points.p[i - 1][k]) * t;
                                      }
                                  }
                                  return NAN;
                              };
                              return clearFraction(at, 0.0, Module1.maxx);
                          }});
                 }
             }
             return named;
         }},
        // Acetic acid, then the triprotic acid of the window's example: the
        // colour rows name the fractions of the series shown last.
        {"acid_distribution", 1,
         [] {
             Module1.no = 2;
             loadMonoprotic(1, 4.76, 0.1f, 0.1f);
             loadMonoprotic(2, 2.88, 0.1f, 0.1f);
             Module1.nK(2) = 3;
             Module1.Ka(2, 2) = 1.78e-5f;
             Module1.Ka(3, 2) = 7.4e-8f;
         },
         false, 3,
         [] {
             std::vector<Named> named;
             const std::vector<double> Ka {std::pow(10.0, -2.88), 1.78e-5, 7.4e-8};
             for (int j = 0; j <= 3; ++j) {
                 named.push_back({Module1.symbol_alpha + QString::number(j), [Ka, j] {
                                      return clearFraction(
                                          [&Ka, j](double pH) { return alpha(Ka, j, pH); }, 0.0,
                                          14.0);
                                  }});
             }
             return named;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.enter();
        std::vector<DrawRecord> records;
        const QImage image = paintPlot(c.code, 1024, 768, &records);
        savePicture(image, QStringLiteral("legends/") + QString::fromLatin1(c.name));
        // The frame as the plot drew it (its routine sets the margin back on
        // leaving).
        Module1.ibord = c.ibord;
        const std::vector<Named> named = c.named();
        std::size_t checked = 0;
        for (const Named &n : named) {
            SCOPED_TRACE(n.name.toStdString());
            const std::optional<QRectF> row = legendRow(records, n.name, c.right);
            ASSERT_TRUE(row.has_value());
            const std::optional<QPointF> at = n.at();
            if (!at) {
                continue; // a species that never stands clear of the others
            }
            ++checked;
            const auto [legend, legendMiss] = paletteEntryOf(inkiest(image, *row));
            const auto [drawn, drawnMiss]
                = paletteEntryOf(inkiest(image, QRectF(*at - QPointF(2, 2), QSizeF(5, 5))));
            EXPECT_LT(legendMiss, 30);
            EXPECT_LT(drawnMiss, 30);
            EXPECT_EQ(legend, drawn) << "at " << at->x() << ", " << at->y();
        }
        EXPECT_GE(checked, 4u);
        closeFloatingWindows();
        resetModule1();
    }
}

} // namespace
