// The colour palettes window: each selection flips the order toggle and
// writes its palette in listed or mirrored order; closing flips the toggle
// back so that reopening re-applies what was in force.

#include "option_window_look.h"
#include "options/core/option_rules.h"
#include "options/window_color.h"
#include "options/window_preferences.h"
#include "shell/core/palette.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/gui_test.h"

#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Drives the real preferences and colours windows through clicks and compares the shared state in
// Module1 with zorva::paletteEntry, the table the palettes are read from. openColors brings the
// window up, choose clicks one radio button, and holds and mainPaints then read back the stored
// colours and the repaints of the main window. The order written depends on Module1.iflip, which
// survives the window, so a test's expected result depends on how many selections came before, the
// opening included. Later tests check the drawn pixels, and the contrast functions by themselves.
class ColorTest : public GuiTest
{
protected:
    // Preferences, then "Choose Color Palette", as a user opens it.
    static WindowColor *openColors()
    {
        if (WindowPreferences::ifOpen() == nullptr) {
            Window1::get()->runCommand(QStringLiteral("OptionPreferences"));
            processEvents();
        }
        // ifOpen must be non-null here: the block above has just opened the preferences window if
        // it was not open already.
        WindowPreferences::ifOpen()->PushButton2->click();
        processEvents();
        return WindowColor::ifOpen();
    }

    static void choose(WindowColor *w, int k)
    {
        QRadioButton *b = w->RadioButton1[static_cast<std::size_t>(k)];
        // Qt accepts a click on a radio button only inside the style's click area, so the point is
        // near the left edge at mid-height. No events are processed afterwards, which leaves the
        // requested repaint pending for mainPaints to count.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }

    // Whether every entry of Module1.kolor holds palette k in the given order.
    static bool holds(int k, bool listed)
    {
        // The entry number is the same on both sides; the order is resolved inside paletteEntry. A
        // single differing entry of the 16 is enough to fail.
        for (int e = 0; e <= 15; ++e) {
            const zorva::Rgb c = zorva::paletteEntry(k, e, listed);
            if (Module1.kolor(e) != QColor(c.r, c.g, c.b)) {
                return false;
            }
        }
        return true;
    }

    // Paints of the main window that the pending requests lead to.
    static int mainPaints()
    {
        // Read before the event loop runs, so paints already delivered are not counted. Calling
        // this and dropping the result clears pending paints ahead of a measurement.
        const int before = Window1::get()->paintCount();
        processEvents();
        return Window1::get()->paintCount() - before;
    }
};

} // namespace

TEST_F(ColorTest, FirstOpeningRewritesTheDefaultPaletteInListedOrder)
{
    Window1::get()->runCommand(QStringLiteral("OptionPreferences"));
    mainPaints();
    // openColors processes events itself, so a later mainPaints would miss the repaint; the count
    // is taken by hand around the call.
    const int before = Window1::get()->paintCount();
    WindowColor *w = openColors();
    ASSERT_NE(w, nullptr);
    EXPECT_GE(Window1::get()->paintCount() - before, 1);
    EXPECT_EQ(w->windowTitle(), "Colors");
    EXPECT_TRUE(Module1.windowColorisopen);
    EXPECT_TRUE(w->RadioButton1[0]->isChecked());
    // Opening counts as a selection: it has already brought iflip to 1, the value that goes with
    // listed order.
    EXPECT_EQ(Module1.iflip, 1);
    EXPECT_EQ(Module1.icolor, 0);
    EXPECT_TRUE(holds(0, true));
    EXPECT_EQ(Module1.kolor(0), QColor(128, 128, 128));

    // Right of the main window and directly above the preferences window.
    const QRect main = Window1::get()->frameGeometry();
    const QRect preferences = WindowPreferences::ifOpen()->frameGeometry();
    const QRect own = w->frameGeometry();
    // The window moves left when it would pass the screen's edge: 300 wide beside a main window
    // ending at 800, on a screen 1000 wide, it starts at 700.
    EXPECT_EQ(own.x(), std::min(main.x() + main.width(), fake.screenWidth - own.width()));
    EXPECT_EQ(own.x(), preferences.x());
    // Stacks this window on the preferences window, whose bottom is level with the main window's.
    // With main y 40 and height 700, and heights of 400 and 350, t is -10, so the top falls back
    // to 40.
    const int t = main.y() + main.height() - preferences.height() - own.height();
    EXPECT_EQ(own.y(), t >= 1 ? t : main.y());
}

TEST_F(ColorTest, EachSelectionFlipsTheOrder)
{
    struct Case
    {
        std::vector<int> clicks; // after the first opening
        int palette;
        bool listed;
        // Written as literals, so that a wrong order inside paletteEntry, which holds relies on,
        // still shows.
        QColor entry0, entry15;
    };
    // Opening leaves iflip at 1, so an odd number of clicks ends mirrored and an even number
    // listed, whichever palettes are clicked. For {1, 2} iflip goes 1, 0, 1: palette 2, listed.
    // The rows {0} and {0, 0} click a button that is already checked, which must flip the order
    // too.
    const Case cases[] = {
        {{0}, 0, false, QColor(219, 195, 163), QColor(128, 128, 128)},
        {{0, 0}, 0, true, QColor(128, 128, 128), QColor(219, 195, 163)},
        {{1}, 1, false, QColor(238, 51, 119), QColor(51, 34, 136)},
        {{1, 1}, 1, true, QColor(51, 34, 136), QColor(238, 51, 119)},
        {{1, 2}, 2, true, QColor(114, 25, 14), QColor(209, 187, 215)},
        {{2}, 2, false, QColor(209, 187, 215), QColor(114, 25, 14)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.clicks));
        // Without this the toggle left by the previous case would shift the parity the table
        // counts on.
        resetModule1();
        WindowColor *w = openColors();
        ASSERT_NE(w, nullptr);
        for (int k : c.clicks) {
            // Clears earlier paints, so that the check after the click sees only those the click
            // caused.
            mainPaints();
            choose(w, k);
            EXPECT_GE(mainPaints(), 1);
        }
        EXPECT_EQ(Module1.icolor, c.palette);
        EXPECT_TRUE(holds(c.palette, c.listed));
        EXPECT_EQ(Module1.kolor(0), c.entry0);
        EXPECT_EQ(Module1.kolor(15), c.entry15);
        w->close();
        processEvents();
    }
}

TEST_F(ColorTest, ReopeningReappliesTheSameOrder)
{
    for (int k = 0; k < zorva::paletteCount; ++k) {
        for (bool listed : {true, false}) {
            SCOPED_TRACE(testing::Message() << k << " " << listed);
            resetModule1();
            WindowColor *w = openColors();
            choose(w, k);
            // The first click after opening leaves iflip at 0, mirrored. The listed case therefore
            // needs a second click on the same button.
            if (Module1.iflip != (listed ? 1 : 0)) {
                choose(w, k);
            }
            ASSERT_TRUE(holds(k, listed));
            // Closed by its button, or by Close windows with the preferences.
            if (listed) {
                w->PushButton1->click();
            } else {
                Module1.closewindows();
            }
            processEvents();
            EXPECT_EQ(WindowColor::ifOpen(), nullptr);
            EXPECT_FALSE(Module1.windowColorisopen);
            EXPECT_TRUE(holds(k, listed)); // closing keeps the colours
            // Closing and opening flip once each and cancel out: a mirrored palette has iflip 0,
            // closing makes it 1, and opening returns it to 0 before writing.
            w = openColors();
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->RadioButton1[static_cast<std::size_t>(k)]->isChecked());
            EXPECT_TRUE(holds(k, listed));
            w->close();
            processEvents();
        }
    }
}

TEST_F(ColorTest, SwatchesShowTheTable)
{
    const AppFontScope font;
    WindowColor *w = openColors();
    ASSERT_NE(w, nullptr);
    choose(w, 1);
    processEvents();
    EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
    const QImage image = screenshot(w, QStringLiteral("window_color"));
    const double cell = 275 * 0.25;
    for (int i = 0; i <= 15; ++i) {
        SCOPED_TRACE(i);
        // Lower right of each cell, clear of its number.
        const int x = static_cast<int>((i % 4) * cell + cell * 0.75);
        const int y = static_cast<int>(std::floor(i * 0.25) * cell + cell * 0.75);
        EXPECT_EQ(QColor(image.pixel(x, y)), Module1.kolor(i));
    }
}

TEST(SwatchNumberColour, TheTextColourThatStandsOut)
{
    struct Case
    {
        int r, g, b;
        bool white;
    };
    const Case cases[] = {
        {0, 0, 0, true},        {255, 255, 255, false}, {0, 0, 255, true},
        {0, 0, 128, true},      {128, 0, 0, true},      {0, 77, 77, true},
        {255, 225, 0, false},   {136, 204, 238, false}, {221, 221, 221, false},
        {128, 128, 128, false}, // luminance 0.216: near-black 5.3:1, white 4.0:1
        {51, 34, 136, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        EXPECT_EQ(zorva::whiteNumberOn(c.r, c.g, c.b), c.white);
    }
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, so white and black
    // give 1.05 / 0.05 = 21, and swapping the arguments changes nothing. Pure blue has luminance
    // 0.0722, hence 1.05 / 0.1222 = 8.59.
    EXPECT_NEAR(zorva::contrastRatio(0, 0, 0, 255, 255, 255), 21.0, 1e-9);
    EXPECT_NEAR(zorva::contrastRatio(255, 255, 255, 0, 0, 0), 21.0, 1e-9);
    EXPECT_NEAR(zorva::contrastRatio(0, 0, 255, 255, 255, 255), 8.59, 0.01);
}

TEST_F(ColorTest, EveryNumberStandsOutOnItsSwatch)
{
    // Every swatch of every palette, in both orders: the number's ink (the
    // pixels of its cell that are not the swatch colour) reaches a contrast
    // of at least 3:1 against the swatch.
    const AppFontScope font;
    WindowColor *w = openColors();
    ASSERT_NE(w, nullptr);
    const double cell = 275 * 0.25;
    for (int k = 0; k < zorva::paletteCount; ++k) {
        // Choosing the same palette twice covers both orders, since the second click flips the
        // first. Two clicks per palette also bring iflip back to where it was.
        for (int order = 0; order < 2; ++order) {
            choose(w, k);
            processEvents();
            const QImage image = w->grab().toImage();
            for (int i = 0; i <= 15; ++i) {
                SCOPED_TRACE(testing::Message() << "palette " << k << " swatch " << i);
                const QColor swatch = Module1.kolor(i);
                const int left = static_cast<int>((i % 4) * cell);
                const int top = static_cast<int>(std::floor(i * 0.25) * cell);
                // 1.0 is the lowest possible ratio, that of a colour with itself, so a cell
                // without visible ink fails.
                double best = 1.0;
                // Searches only the upper left of the cell, where the number stands: rows 1 to 19
                // and columns 1 to 29 from its corner. Straying into a neighbouring cell would
                // count that swatch's colour as ink.
                for (int y = top + 1; y < top + static_cast<int>(cell * 0.3); ++y) {
                    for (int x = left + 1; x < left + static_cast<int>(cell * 0.45); ++x) {
                        const QColor ink(image.pixel(x, y));
                        // The maximum is what matters, because smoothed glyph edges blend into the
                        // swatch and have a lower contrast than the stroke itself.
                        best = std::max(best,
                                        zorva::contrastRatio(ink.red(), ink.green(), ink.blue(),
                                                             swatch.red(), swatch.green(),
                                                             swatch.blue()));
                    }
                }
                EXPECT_GE(best, 3.0);
            }
        }
    }
}
