// The Pourbaix diagram before any species is entered: the frame, the axes
// and the water lines, the field left unfilled; the map appears as soon as a
// species is named. Pictures go to pourbaix/empty_*.png in the test picture
// folder.

#include "pourbaix/window_p.h"
#include "shell/graphics.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

class PourbaixEmptyMapTest : public GuiTest
{
protected:
    QImage image;

    void paint(const QString &name)
    {
        image = paintPlot(39, 1024, 768);
        savePicture(image, QStringLiteral("pourbaix/") + name);
        Module1.ibord = 5; // the frame as the map drew it
    }

    // Pixels of the frame's inside in the colour of species 0.
    int elementPixels() const
    {
        const QRgb element = Module1.kolor(0).rgb();
        int count = 0;
        for (int y = static_cast<int>(Module1.yh(0.0f)) + 3; y < Module1.yh(1.0f) - 3; ++y) {
            for (int x = static_cast<int>(Module1.xw(0.0f)) + 3; x < Module1.xw(1.0f) - 3; ++x) {
                count += image.pixel(x, y) == element ? 1 : 0;
            }
        }
        return count;
    }

    // Whether the oxygen line E = 1.229 - 0.05916 pH is drawn at pH 7, where
    // the empty range shows -1.5..1.5 V.
    bool oxygenLineAtPH7() const
    {
        const double x = Module1.xw(0.5f);
        const double E = 1.229 - 0.05916 * 7.0;
        const double y = Module1.yh(static_cast<Single>((1.5 - E) / 3.0));
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor c = image.pixelColor(static_cast<int>(x), static_cast<int>(y) + dy);
            if (c.red() < 100 && c.green() < 100 && c.blue() < 100) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(PourbaixEmptyMapTest, NoSpeciesLeavesTheFieldUnfilledAndANamedOneFillsIt)
{
    chooseItem("Pourbaix");
    WindowP *w = WindowP::ifOpen();
    ASSERT_NE(w, nullptr);
    paint(QStringLiteral("empty_before_any_species"));
    // (The antialiased lines hold a few pixels of that grey.)
    const double inside
        = (Module1.xw(1.0f) - Module1.xw(0.0f) - 6.0) * (Module1.yh(1.0f) - Module1.yh(0.0f) - 6.0);
    EXPECT_LT(elementPixels(), 0.001 * inside);
    EXPECT_TRUE(oxygenLineAtPH7()); // the master ion stays H+

    // Blanks name nothing either.
    type(w->EditField1[0], QStringLiteral("  "));
    w->PushButton4->click(); // Apply
    processEvents();
    paint(QStringLiteral("empty_blank_element"));
    EXPECT_LT(elementPixels(), 0.001 * inside);

    // The element alone: its one-species map fills the frame.
    type(w->EditField1[0], QStringLiteral("Fe"));
    w->PushButton4->click();
    processEvents();
    paint(QStringLiteral("empty_element_named"));
    EXPECT_GT(elementPixels(), 0.9 * inside);
}

} // namespace
