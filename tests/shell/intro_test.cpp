// Tests of the intro window: its place, the about text and its buttons.

#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_intro.h"
#include "shell/window_table.h"
#include "support/gui_test.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class IntroTest : public GuiTest
{ };

} // namespace

TEST_F(IntroTest, OpensBesideTheMainWindowsRightEdge)
{
    // The place is the main window's left plus its width, less the intro's width and the border: 0
    // + 1024 - 475 - 38 = 511. In the next case the sum is 500 - 513 = -13, which is held at 0.
    EXPECT_EQ(WindowIntro::openLeft(0, 1024, 475, 38), 511);
    // A main window whose right edge lies near the screen's left edge.
    EXPECT_EQ(WindowIntro::openLeft(0, 500, 475, 38), 0);
    // A negative left counts in full, -300 + 1024 - 475 - 38 = 211; only the result is held at 0,
    // not the left passed in.
    EXPECT_EQ(WindowIntro::openLeft(-300, 1024, 475, 38), 211);

    Window1 *main = Window1::get();
    Module1.about();
    WindowIntro *w = WindowIntro::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    // Frame against frame: the right frame edge one border unit inside the
    // main window's right frame edge.
    EXPECT_EQ(w->x(),
              std::max(0,
                       main->frameGeometry().right() + 1 - w->frameGeometry().width()
                           - static_cast<int>(Module1.bord)));
    // size() leaves the frame out, while x() and frameGeometry() above include it.
    EXPECT_EQ(w->size(), QSize(475, 510));
    EXPECT_EQ(w->windowTitle(), "Zorva");
}

TEST_F(IntroTest, AboutFillsTheTextsAndVersion)
{
    // Set before about(), since the last line of Label3 depends on it: the text must end in
    // "HiDPI." here and in "HiDPI dark mode." below.
    fake.dark = false;
    Module1.about();
    WindowIntro *w = WindowIntro::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Module1.version, "5.50 April 26, 2020");
    EXPECT_TRUE(Module1.websource.startsWith("https://"));
    EXPECT_TRUE(Module1.websource.endsWith("/classes/programs/"));
    EXPECT_EQ(w->Label1->text(),
              "Logarithmic concentration, distribution, and titration plots for acid-base, "
              "solubility, metal-ligand and redox equilibria, as well as cyclic voltammograms, "
              "Frost, and Pourbaix diagrams.");
    // split() keeps empty parts, so blank lines count among the 17 and hold their index, as
    // lines[3] does.
    const QStringList lines = w->Label2->text().split('\n');
    ASSERT_EQ(lines.size(), 17);
    EXPECT_EQ(lines[0], "To begin choose a plot type from the Plot menu, ");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[7],
              "This program does not solve for ionic strength but if you supply an "
              "ionic strength value the equilibrium constants will be modified using "
              "the Davies activity corrections.");
    EXPECT_EQ(lines[14], "Use menu Options/Save Plot or Ctrl+S to save the picture.");
    EXPECT_EQ(lines[16], "See menu Definitions for the theory and equations used.");
    EXPECT_TRUE(w->Label3->text().endsWith("\nVersion 5.50 April 26, 2020 (64 bit) HiDPI."));
    EXPECT_EQ(w->PushButton1->text(), "OK");
    EXPECT_EQ(w->PushButton2->text(), "Quit");
    EXPECT_TRUE(w->PushButton1->isDefault());

    // About again with the desktop now dark: same window, new note.
    w->move(w->x(), 123);
    // Read back after the move, so the later check compares with the place the window really took;
    // an about() that placed it again would change it.
    const QPoint at = w->pos();
    fake.dark = true;
    Module1.about();
    EXPECT_EQ(WindowIntro::ifOpen(), w);
    EXPECT_EQ(w->pos(), at);
    EXPECT_TRUE(w->Label3->text().endsWith("(64 bit) HiDPI dark mode."));
}

TEST_F(IntroTest, OkClosesAndQuitEndsTheRun)
{
    Module1.about();
    WindowIntro *w = WindowIntro::ifOpen();
    ASSERT_NE(w, nullptr);
    // The fake only counts the quit, so the window is still there to take the Return key below.
    w->PushButton2->click();
    EXPECT_EQ(fake.quits, 1);
    QTest::keyClick(w, Qt::Key_Return);
    processEvents();
    // Asked through ifOpen(), because w may no longer be valid once the window has closed.
    EXPECT_EQ(WindowIntro::ifOpen(), nullptr);
}

TEST_F(IntroTest, AboutCommandClosesTheInputWindowsFirst)
{
    // No Ka window is built: this flag marks it as open and the hook below stands in for its
    // closing, clearing the flag.
    Module1.windowKaisopen = true;
    bool closed = false;
    windowHooks(WindowId::Ka).close = [&closed] {
        closed = true;
        Module1.windowKaisopen = false;
    };
    menuItem("Aboutthisprogram")->trigger();
    // The hook holds a reference to the local closed, so it must be removed before the test ends.
    windowHooks(WindowId::Ka) = {};
    EXPECT_TRUE(closed);
    EXPECT_NE(WindowIntro::ifOpen(), nullptr);
}

TEST_F(IntroTest, ChoiceAsksThePlatformWithItsCaptions)
{
    fake.choiceAnswers = {3};
    const Integer answer = Module1.choice("Normally Ka are smaller than 1 or log Ka <= 0.",
                                          "Your calculation is likely incorrect." + Module1.CR
                                              + "Edit values or continue with these values?",
                                          "Edit", "", "Continue");
    EXPECT_EQ(answer, 3);
    // Stops the test here if nothing was asked, since choices[0] is read next.
    ASSERT_EQ(fake.choices.size(), 1);
    EXPECT_EQ(fake.choices[0].action, "Edit");
    EXPECT_TRUE(fake.choices[0].alternate.isEmpty());
    EXPECT_EQ(fake.choices[0].cancel, "Continue");
}
