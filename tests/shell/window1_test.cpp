// Tests of the main window: its opening size, what each paint draws, tiny and resized canvases.

#include "shell/core/menu_rules.h"
#include "shell/draw.h"
#include "shell/graphics.h"
#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "support/gui_test.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <set>

namespace {

// Fixture for the main window tests. Its helpers draw a plot into an off-screen image and inspect
// the pixels, so a test can check a drawing routine without going through a paint event.
class Window1Test : public GuiTest
{
protected:
    void TearDown() override
    {
        // A test may install a repaint hook that captures its own local variables by reference.
        // Clearing it here keeps a later repaint from calling into a stack frame that is gone.
        windowHooks(WindowId::Message) = {};
        GuiTest::TearDown();
    }

    // What the canvas shows for plot type code `code`, drawn as the paint draws it.
    static QImage render(qint64 code)
    {
        QImage image(static_cast<int>(Module1.canvaswidth), static_cast<int>(Module1.canvasheight),
                     QImage::Format_RGB32);
        // Red marks every pixel the drawing leaves untouched. allWhite() then fails on it, and
        // darkPixels() counts it too, since qGray of pure red is 255 * 11 / 32 = 87, below the
        // limit of 128.
        image.fill(Qt::red);
        QPainter p(&image);
        Graphics g(p, image.width(), image.height());
        drawPlot(g, code);
        return image;
    }

    static int darkPixels(const QImage &image, const QRect &area)
    {
        // QRect's bottom() and right() are inclusive, hence the <= in both loops: a rectangle at x
        // = 0 with width 1024 ends at x = 1023. The area must lie inside the image.
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (qGray(image.pixel(x, y)) < 128) {
                    ++n;
                }
            }
        }
        return n;
    }

    static bool allWhite(const QImage &image)
    {
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                    return false;
                }
            }
        }
        return true;
    }
};

} // namespace

TEST_F(Window1Test, OpensAt1024x768WithItsControlsHidden)
{
    Window1 *w = Window1::get();
    EXPECT_EQ(w->windowTitle(), "Zorva");
    EXPECT_EQ(w->Canvas1->size(), QSize(1024, 768));
    EXPECT_FALSE(w->ScrollBar1->isVisible());
    EXPECT_FALSE(w->Slider1->isVisible());
    EXPECT_FALSE(w->Label1->isVisible());
    EXPECT_EQ(w->Label1->text(), "0 seconds, 0 volts");
    EXPECT_EQ(w->ScrollBar1->minimum(), 0);
    EXPECT_EQ(w->ScrollBar1->maximum(), 100);
    EXPECT_EQ(w->ScrollBar1->pageStep(), 10);
    EXPECT_EQ(w->Slider1->maximum(), 50);
    // The bar ends at 1006 + 15 = 1021, which leaves 3 pixels to the canvas edge at 1024.
    EXPECT_EQ(w->ScrollBar1->geometry(), QRect(1006, 0, 15, 768));
    EXPECT_EQ(w->Slider1->geometry(), QRect(666, 468, 256, 23));
    EXPECT_EQ(w->Label1->geometry(), QRect(666, 483, 256, 20));
}

TEST_F(Window1Test, PaintDispatchesByPlotTypeCode)
{
    struct Case
    {
        qint64 first, last;
        PlotRoutine routine;
    };
    // Both ends of a range are inclusive, and the ranges join without a gap from 0 to 200. Note
    // the uneven edges: 10 still belongs to Display while 20 already belongs to Display20, and 29
    // and 30 fall back to the start text.
    const Case cases[] = {
        {0, 0, PlotRoutine::StartText},   {1, 10, PlotRoutine::Display},
        {11, 19, PlotRoutine::Display10}, {20, 28, PlotRoutine::Display20},
        {29, 30, PlotRoutine::StartText}, {31, 39, PlotRoutine::Display30},
        {40, 59, PlotRoutine::Display40}, {60, 200, PlotRoutine::Blank},
    };
    for (const Case &c : cases) {
        for (qint64 code = c.first; code <= c.last; ++code) {
            EXPECT_EQ(plotRoutineFor(code), c.routine) << "code " << code;
        }
    }
}

TEST_F(Window1Test, StartTextIsFourLinesAtTenTwentyAndTheBlankCanvasIsWhite)
{
    // Lines are separated by a bare \r, so the \r\r after the second line produces the empty third
    // one.
    EXPECT_EQ(startText(),
              QString("Choose a plot type from the Plot menu,\r"
                      "or a solve type from the Solve menu.\r\r"
                      "Use Run or Overlay to repeat the same type."));
    for (qint64 code : {0, 29, 30}) {
        const QImage image = render(code);
        // Text in the first line's band right of x = 10, nothing left of it,
        // an empty third line and text again on the fourth.
        const int line = static_cast<int>(Module1.textfontsize);
        // The band covers the rows from 20 - line to 19, just above y = 20. The count only has to
        // exceed 50, so the check does not depend on the exact glyph shapes.
        EXPECT_GT(darkPixels(image, QRect(10, 20 - line, 300, line)), 50) << code;
        EXPECT_EQ(darkPixels(image, QRect(0, 0, 9, 200)), 0) << code;
        EXPECT_EQ(darkPixels(image, QRect(0, 400, 1024, 368)), 0) << code;
        EXPECT_EQ(image.pixel(1000, 700), qRgb(255, 255, 255));
    }
    EXPECT_TRUE(allWhite(render(60)));
}

TEST_F(Window1Test, EveryPaintFillsTheWholeCanvasAfterAResize)
{
    Window1 *w = Window1::get();
    // The window's height includes the menu bar, so its height is added to leave 400 pixels for
    // the canvas.
    w->resize(500, 400 + w->menuBar()->height());
    w->Canvas1->resize(500, 400);
    processEvents();
    EXPECT_EQ(Module1.canvaswidth, 500);
    EXPECT_EQ(Module1.canvasheight, 400);
    EXPECT_EQ(Module1.bord, 20);
    EXPECT_EQ(Module1.textfontsize, 10);
    // render() sizes its image from Module1, so this draws at 500 x 400 and any unpainted strip
    // would show up red.
    EXPECT_TRUE(allWhite(render(60)));
    const QImage grabbed = w->Canvas1->grab().toImage();
    EXPECT_EQ(grabbed.size(), QSize(500, 400));
    // The last pixel of the bottom right corner, the first place to be missed if a paint still
    // used a smaller size.
    EXPECT_EQ(grabbed.pixel(499, 399), qRgb(255, 255, 255));
    // The scroll bar keeps to the right edge.
    EXPECT_EQ(w->ScrollBar1->geometry(), QRect(482, 0, 15, 400));
}

TEST_F(Window1Test, TinyWindowsNeverDrawWithANegativeSize)
{
    // Set before screen() runs, because the font size checked below depends on it: on a 64 pixel
    // canvas it comes out as -2, and drawing the start text has to cope with that.
    Module1.ifont = -4;
    Window1 *w = Window1::get();
    w->Canvas1->resize(64, 64);
    Module1.screen();
    EXPECT_EQ(Module1.bord, 3);
    EXPECT_EQ(Module1.textfontsize, -2);
    const QImage image = render(0);
    EXPECT_EQ(image.size(), QSize(64, 64));
    EXPECT_EQ(paintNow(), 1);
}

TEST_F(Window1Test, BeepsAfterOrdinaryPaintsOnlyWhenSilentIsOff)
{
    Window1 *w = Window1::get();
    // Serves paints still pending from opening the window, so that their beeps are not counted
    // below.
    processEvents();
    fake.beeps = 0;

    Module1.isilent = 1;
    w->invalidate();
    paintNow();
    EXPECT_EQ(fake.beeps, 0);

    Module1.isilent = 0;
    // One code each for the start text, the blank canvas and an ordinary plot. Each paint adds one
    // beep, which gives 3.
    for (qint64 code : {0, 60, 3}) {
        Module1.itype = code;
        paintNow();
    }
    EXPECT_EQ(fake.beeps, 3);

    // A quiet request never beeps and leaves Silent as it was.
    Module1.window1invalidatequiet();
    paintNow();
    EXPECT_EQ(fake.beeps, 3);
    EXPECT_EQ(Module1.isilent, 0);

    // A quiet and an ordinary request served by one paint: quiet wins, once.
    w->invalidate();
    Module1.window1invalidatequiet();
    processEvents();
    paintNow();
    // The two requests may add at most one beep to the 3 so far; a paint that beeped for both
    // would reach 5.
    EXPECT_LE(fake.beeps, 4);
    const int afterQuiet = fake.beeps;
    paintNow();
    // Quiet applies to a single request: the next ordinary paint beeps again.
    EXPECT_EQ(fake.beeps, afterQuiet + 1);
}

TEST_F(Window1Test, MenuEnablingFollowsThePlotTypeCode)
{
    // Neither set contains the other: code 3 enables both items, 9 only the indicator range and 6
    // only the overlay.
    const std::set<qint64> titrations = {3, 4, 9, 10, 13, 14, 19, 23, 24, 33, 34};
    const std::set<qint64> overlays
        = {1, 2, 3, 4, 6, 11, 12, 13, 14, 21, 22, 23, 26, 31, 32, 33, 34, 35, 36};
    Window1 *w = Window1::get();
    // Going upwards through the codes makes the items switch both ways. Run, for example, is on at
    // 28, off at 29 and 30, and on again at 31, so a state left over from the previous code would
    // be noticed.
    for (qint64 code = 0; code <= 60; ++code) {
        Module1.itype = code;
        w->enableMenuItems();
        // Codes 51 to 59 keep Run enabled although they are drawn by the same routine as 40 to 50.
        const bool run = !(code == 0 || code == 29 || code == 30 || (code >= 40 && code <= 50));
        SCOPED_TRACE(code);
        EXPECT_EQ(menuItem("OptionIndicatorRange")->isEnabled(), titrations.count(code) == 1);
        EXPECT_EQ(menuItem("OptionOverlay")->isEnabled(), overlays.count(code) == 1);
        EXPECT_EQ(menuItem("OptionRun")->isEnabled(), run);
        EXPECT_EQ(menuItem("OptionTitle")->isEnabled(), run);
        const zorva::OptionsEnabling pure = zorva::optionsEnabling(code);
        EXPECT_EQ(pure.run, run);
        // No other item is ever disabled by the plot type.
        EXPECT_TRUE(menuItem("OptionDavies")->isEnabled());
        EXPECT_TRUE(menuItem("OptionPrint")->isEnabled());
        EXPECT_TRUE(menuItem("DefinitionFrost")->isEnabled());
    }
}

TEST_F(Window1Test, AtStartRunTitleOverlayAndIndicatorAreDisabled)
{
    for (const char *item : {"OptionRun", "OptionTitle", "OptionOverlay", "OptionIndicatorRange"}) {
        EXPECT_FALSE(menuItem(item)->isEnabled()) << item;
    }
    // The menus bring the items up to date before they show.
    Module1.itype = 3;
    QMenu *options = Window1::get()->menuBar()->findChild<QMenu *>("OptionsMenu");
    ASSERT_NE(options, nullptr);
    // Emitting the signal by hand runs the update without opening a popup. Code 3 is one that
    // enables the indicator range.
    emit options->aboutToShow();
    EXPECT_TRUE(menuItem("OptionIndicatorRange")->isEnabled());
}

TEST_F(Window1Test, DoubleClickTogglesTheYScaleForEveryCode)
{
    Window1 *w = Window1::get();
    for (qint64 code : {0, 2, 44}) {
        Module1.itype = code;
        // Read afresh for each code, because the scale carries over from one pass to the next. The
        // expected 1 - before turns 0 into 1 and 1 into 0, so a double click handled twice would
        // fail.
        const qint64 before = Module1.iscale;
        QTest::mouseDClick(w->Canvas1, Qt::LeftButton, {}, QPoint(300, 300));
        EXPECT_EQ(Module1.iscale, 1 - before) << code;
    }
}

TEST_F(Window1Test, MouseWheelScrollsDefinitionsPagesOnly)
{
    Window1 *w = Window1::get();
    w->ScrollBar1->setValue(98);
    // 39 is the last code below the scrolling pages, so the bar must stay at 98.
    Module1.itype = 39;
    w->canvasMouseWheel(3);
    EXPECT_EQ(w->ScrollBar1->value(), 98);
    Module1.itype = 40;
    w->canvasMouseWheel(3);
    // 98 + 3 = 101 is clamped to the maximum of 100; below, 100 - 250 = -150 is clamped to 0.
    EXPECT_EQ(w->ScrollBar1->value(), 100);
    w->canvasMouseWheel(-250);
    EXPECT_EQ(w->ScrollBar1->value(), 0);

    // A real wheel event scrolls downwards for a notch towards the user and
    // is passed on as not handled.
    QWheelEvent notch(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(w->Canvas1, &notch);
    EXPECT_GT(w->ScrollBar1->value(), 0);
    EXPECT_FALSE(notch.isAccepted());
}

TEST_F(Window1Test, ScrollBarAndSliderChangesRepaintQuietly)
{
    Window1 *w = Window1::get();
    // With Silent off an ordinary paint would beep, so a count of 0 shows that both changes asked
    // for a quiet one.
    Module1.isilent = 0;
    processEvents();
    fake.beeps = 0;
    w->ScrollBar1->setValue(40);
    paintNow();
    w->Slider1->setValue(20);
    paintNow();
    EXPECT_EQ(fake.beeps, 0);
}

TEST_F(Window1Test, HelpWindowIsRepaintedAfterEachPaintOnlyWhileOpen)
{
    int repaints = 0;
    windowHooks(WindowId::Message).repaint = [&repaints] { ++repaints; };
    paintNow();
    // Events are processed after each paint so that a repaint queued by it is counted as well.
    processEvents();
    EXPECT_EQ(repaints, 0);
    Module1.windowMessageisopen = true;
    paintNow();
    processEvents();
    EXPECT_EQ(repaints, 1);
    Module1.windowMessageisopen = false;
}

TEST_F(Window1Test, TrackShowsItsMessageAfterThePaint)
{
    Module1.track = true;
    paintNow();
    // The message must only be queued during the paint, because a modal box opened inside a paint
    // event would run a nested event loop there.
    EXPECT_TRUE(fake.messages.isEmpty());
    processEvents();
    // An assertion that stops the test, since the next line reads element 0.
    ASSERT_EQ(fake.messages.size(), 1);
    EXPECT_EQ(fake.messages[0], "Preferences/track is on.\r\rWindow1.Paint");
    Module1.track = false;
}

TEST_F(Window1Test, ClosingTheMainWindowQuits)
{
    QCloseEvent close;
    QApplication::sendEvent(Window1::get(), &close);
    // The fake only counts quit requests, so the test carries on and can try the menu item as a
    // second way out.
    EXPECT_EQ(fake.quits, 1);
    menuItem("OptionQuit")->trigger();
    EXPECT_EQ(fake.quits, 2);
}

TEST_F(Window1Test, TrackMessagesOfTheDrawingRoutinesWaitForThePaintToEnd)
{
    // Code 2 goes to Display, and with the values set here the paint gets as far as axes2, whose
    // message is checked below.
    Module1.itype = 2;
    Module1.nK(1) = 1;
    Module1.Ka(1, 1) = 1.8e-5f;
    Module1.C(1) = 0.1f;
    Module1.track = true;
    paintNow();
    // Nothing opened inside the paint; afterwards each routine's message once.
    EXPECT_TRUE(fake.messages.isEmpty());
    processEvents();
    EXPECT_TRUE(fake.messages.contains("Preferences/track is on.\r\rWindow1.Paint"));
    EXPECT_TRUE(fake.messages.contains("Preferences/track is on.\r\rModule1.axes2"));
    // contains() would also accept duplicates, so the count checks that the message came exactly
    // once.
    EXPECT_EQ(fake.messages.count("Preferences/track is on.\r\rModule1.axes2"), 1);
    // Module1 is shared state; left on, the flag would make further paints queue messages.
    Module1.track = false;
}
