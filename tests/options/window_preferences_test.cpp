// The preferences window driven as a user drives it: every choice stores its
// setting at once; the plot-changing ones repaint the main window.

#include "option_window_look.h"
#include "options/window_color.h"
#include "options/window_preferences.h"
#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "support/gui_test.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Drives the preferences window through the main window's menu command, then compares what each
// control shows or stores with the fields of Module1. A test opens the window, which must not be
// null, acts on one control, and reads the shared setting straight afterwards. Repaints of the
// main window are measured by a counter, so paints left from earlier steps have to be delivered
// before the step under test. Settings, canvas size and open flags are shared by both windows, so
// the tests also check that opening or closing leaves them consistent.
class PreferencesTest : public GuiTest
{
protected:
    static WindowPreferences *openPreferences()
    {
        Window1::get()->runCommand(QStringLiteral("OptionPreferences"));
        processEvents();
        // Gives null when the command left no window open, so callers assert on the result before
        // using it.
        return WindowPreferences::ifOpen();
    }

    // Sets the main window's drawing area as the fixture does.
    static void mainSize(int width, int height)
    {
        Window1 *w = Window1::get();
        // The menu bar takes its height out of the window, so it is added on top; the canvas is
        // then set to the exact size asked for. The events must run before Module1.bord is read,
        // as the font size test does.
        w->resize(width, height + w->menuBar()->height());
        w->Canvas1->resize(width, height);
        processEvents();
    }

    static QSize canvasSize() { return Window1::get()->Canvas1->size(); }

    // Paints of the main window that the pending requests lead to.
    static int mainPaints()
    {
        // Only paints delivered inside this call count, not those an earlier processEvents already
        // delivered. A call whose result is ignored therefore empties the queue ahead of a step to
        // be measured.
        const int before = Window1::get()->paintCount();
        processEvents();
        return Window1::get()->paintCount() - before;
    }
};

} // namespace

TEST_F(PreferencesTest, OpeningRightAfterStartChangesNothing)
{
    mainPaints();
    WindowPreferences *w = openPreferences();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Module1.windowPreferencesisopen);
    EXPECT_TRUE(menuItem(QStringLiteral("OptionPreferences"))->isChecked());
    EXPECT_TRUE(w->RadioButton1[1]->isChecked());
    EXPECT_TRUE(w->RadioButton2[2]->isChecked());
    EXPECT_TRUE(w->RadioButton3[1]->isChecked());
    EXPECT_TRUE(w->RadioButton4[4]->isChecked());
    EXPECT_EQ(w->PopupMenu1->currentIndex(), 1);
    EXPECT_EQ(w->PopupMenu1->currentText(), "1024x768 (16:12)");
    EXPECT_TRUE(w->CheckBoxTimestamp->isChecked());
    EXPECT_TRUE(w->CheckBoxSilent->isChecked());
    EXPECT_FALSE(w->CheckBoxTrack->isChecked());
    EXPECT_FALSE(w->CheckBoxType->isChecked());
    EXPECT_EQ(mainPaints(), 0);
    EXPECT_EQ(Module1.linethickness, 2);
    EXPECT_EQ(Module1.ifont, 0);
    EXPECT_EQ(Module1.ires, 1);
    EXPECT_EQ(Module1.ipf, 4);
    EXPECT_EQ(canvasSize(), QSize(1024, 768));

    // Against the main window's right edge, bottom edges level.
    const QRect main = Window1::get()->frameGeometry();
    const QRect own = w->frameGeometry();
    // The smaller value wins: beside the main window where there is room, otherwise shifted left
    // just far enough to end at the screen's right edge.
    EXPECT_EQ(own.x(), std::min(main.x() + main.width(), fake.screenWidth - own.width()));
    EXPECT_EQ(own.bottom(), main.bottom());
    EXPECT_EQ(w->size(), QSize(275, 390));
}

TEST_F(PreferencesTest, OpeningShowsTheSettingsAsTheyAre)
{
    // Each value set here differs from the start state checked in the test above, so a window that
    // showed fixed defaults would fail. Thickness 4 belongs to button 3, and font step -2 to
    // button 1.
    Module1.linethickness = 4;
    Module1.ifont = -2;
    Module1.ires = 3;
    Module1.ipf = 0;
    Module1.istamp = 0;
    Module1.isilent = 0;
    Module1.track = true;
    Module1.btype = true;
    mainPaints();
    fake.beeps = 0;
    WindowPreferences *w = openPreferences();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->RadioButton1[3]->isChecked());
    EXPECT_TRUE(w->RadioButton2[1]->isChecked());
    EXPECT_TRUE(w->RadioButton3[3]->isChecked());
    EXPECT_TRUE(w->RadioButton4[0]->isChecked());
    EXPECT_FALSE(w->CheckBoxTimestamp->isChecked());
    EXPECT_FALSE(w->CheckBoxSilent->isChecked()); // the stored state, not the form's first tick
    EXPECT_TRUE(w->CheckBoxTrack->isChecked());
    EXPECT_TRUE(w->CheckBoxType->isChecked());
    // Nothing was stored differently and nothing repainted (no beep either).
    EXPECT_EQ(Module1.linethickness, 4);
    EXPECT_EQ(Module1.ifont, -2);
    EXPECT_EQ(Module1.isilent, 0);
    EXPECT_EQ(mainPaints(), 0);
    EXPECT_EQ(fake.beeps, 0);
    EXPECT_TRUE(fake.messages.isEmpty());
    // With track on, Module1.axes reports its call as a message, so it is switched off before the
    // fixture's teardown runs.
    Module1.track = false;
}

TEST_F(PreferencesTest, EachRadioSetStoresItsValueAndRepaints)
{
    WindowPreferences *w = openPreferences();
    ASSERT_NE(w, nullptr);
    struct Case
    {
        const char *set;
        int index;
        // A pointer to member lets one loop check four different settings; it is applied to
        // Module1 with .* below.
        Integer SharedState::*setting;
        Integer value;
    };
    // RadioButton1 stores index + 1 and RadioButton2 stores 2 * index - 4, so index 3 gives 2; the
    // other two sets store the index itself.
    const Case cases[] = {
        {"RadioButton1", 0, &SharedState::linethickness, 1},
        {"RadioButton1", 4, &SharedState::linethickness, 5},
        {"RadioButton1", 4, &SharedState::linethickness, 5}, // chosen again: runs again
        {"RadioButton2", 0, &SharedState::ifont, -4},
        {"RadioButton2", 3, &SharedState::ifont, 2},
        {"RadioButton3", 0, &SharedState::ires, 0},
        {"RadioButton3", 4, &SharedState::ires, 4},
        {"RadioButton4", 0, &SharedState::ipf, 0},
        {"RadioButton4", 5, &SharedState::ipf, 5},
    };
    mainPaints();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.set << "(" << c.index << ")");
        // The name is built as in "RadioButton1(4)"; the cast yields null for a control that is
        // not a button, which the assertion catches.
        auto *button = qobject_cast<QAbstractButton *>(
            w->control(QStringLiteral("%1(%2)").arg(QLatin1String(c.set)).arg(c.index)));
        ASSERT_NE(button, nullptr);
        // By default QTest clicks the centre of a widget, which can miss the clickable part of a
        // wide radio button with a short label. Six pixels from the left edge hits the indicator.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        EXPECT_TRUE(button->isChecked());
        EXPECT_EQ(Module1.*c.setting, c.value);
        // Exactly one paint per choice; counting it also empties the queue for the next case.
        EXPECT_EQ(mainPaints(), 1);
    }
}

TEST_F(PreferencesTest, FontSizeFollowsTheBorderUnit)
{
    // textfontsize = whole part of round(bord / 2) + pf * ifont.
    struct Case
    {
        int height; // of the 1024-wide drawing area
        Integer bord;
        int index;
        Integer textfontsize;
    };
    // In these rows bord is a twentieth of the height, cut to a whole number: 768 gives 38. Height
    // 700 gives 35, half of it is 17.5, rounded to 18, and button 1 adds -2, which makes 16.
    const Case cases[] = {
        {768, 38, 0, 15}, {768, 38, 4, 23}, {768, 38, 2, 19},
        {740, 37, 0, 15}, {740, 37, 3, 21}, {700, 35, 1, 16},
    };
    WindowPreferences *w = openPreferences();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.height);
        mainSize(1024, c.height);
        // The expected text size holds only for this border unit, so a wrong one ends the test
        // here.
        ASSERT_EQ(Module1.bord, c.bord);
        w->RadioButton2[static_cast<std::size_t>(c.index)]->click();
        EXPECT_EQ(Module1.textfontsize, c.textfontsize);
        // The same rule as the drawing area's own.
        Module1.screen();
        EXPECT_EQ(Module1.textfontsize, c.textfontsize);
    }
}

TEST_F(PreferencesTest, WindowSizeChangesOnlyWhenTheUserChooses)
{
    // A listed width selects its row without resizing the main window.
    mainSize(1200, 700);
    WindowPreferences *w = openPreferences();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->PopupMenu1->currentIndex(), 2);
    EXPECT_EQ(canvasSize(), QSize(1200, 700));
    // The window must be gone before the next size is tried, because the row is expected to match
    // the width at opening.
    w->close();
    processEvents();

    // An unlisted width shows row 1, and the size stays.
    mainSize(1000, 700);
    w = openPreferences();
    EXPECT_EQ(w->PopupMenu1->currentIndex(), 1);
    EXPECT_EQ(canvasSize(), QSize(1000, 700));
    EXPECT_EQ(mainPaints(), 0);

    // The user's choice sizes the drawing area, the border unit follows and
    // the plot repaints; the place on the screen stays.
    const QPoint place = Window1::get()->pos();
    // Qt signals an index change made by code just as one made by the user, but only when the
    // index differs; 1 to 5 and later 5 to 0 both do.
    w->PopupMenu1->setCurrentIndex(5);
    EXPECT_EQ(canvasSize(), QSize(1920, 1080));
    EXPECT_EQ(Module1.canvaswidth, 1920);
    EXPECT_EQ(Module1.canvasheight, 1080);
    EXPECT_EQ(Module1.bord, 54);
    // Half of 54 is 27, and font step 0 adds nothing.
    EXPECT_EQ(Module1.textfontsize, 27);
    EXPECT_EQ(Window1::get()->pos(), place);
    // A lower bound, because the resize can cause paints of its own besides the one requested.
    EXPECT_GE(mainPaints(), 1);
    w->PopupMenu1->setCurrentIndex(0);
    EXPECT_EQ(canvasSize(), QSize(640, 480));
    EXPECT_EQ(Module1.bord, 24);
}

TEST_F(PreferencesTest, CheckBoxesStoreTheirSwitches)
{
    WindowPreferences *w = openPreferences();
    ASSERT_NE(w, nullptr);
    mainPaints();
    // This box and the silent one start ticked, so their first click stores 0.
    w->CheckBoxTimestamp->click();
    EXPECT_EQ(Module1.istamp, 0);
    w->CheckBoxSilent->click();
    EXPECT_EQ(Module1.isilent, 0);
    w->CheckBoxSilent->click();
    EXPECT_EQ(Module1.isilent, 1);
    w->CheckBoxTrack->click();
    EXPECT_TRUE(Module1.track);
    w->CheckBoxTrack->click();
    EXPECT_FALSE(Module1.track);
    EXPECT_EQ(mainPaints(), 0); // none of these changes the plot
    w->CheckBoxType->click();
    EXPECT_TRUE(Module1.btype);
    EXPECT_EQ(mainPaints(), 1);
    w->CheckBoxTimestamp->click();
    EXPECT_EQ(Module1.istamp, 1);
}

TEST_F(PreferencesTest, PaletteButtonEnterAndCloseBox)
{
    WindowPreferences *w = openPreferences();
    ASSERT_NE(w, nullptr);
    w->PushButton2->click();
    processEvents();
    EXPECT_NE(WindowColor::ifOpen(), nullptr);
    EXPECT_EQ(WindowPreferences::ifOpen(), w);

    // "(keyboard = enter)" shows only while the window is active.
    QApplication::setActiveWindow(w);
    processEvents();
    // isVisibleTo asks whether the label itself is hidden, whether or not the window is on the
    // screen.
    EXPECT_TRUE(w->Label7->isVisibleTo(w));
    QApplication::setActiveWindow(Window1::get());
    processEvents();
    EXPECT_FALSE(w->Label7->isVisibleTo(w));

    // Return closes it; the mark goes with it.
    QTest::keyClick(w, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(WindowPreferences::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowPreferencesisopen);
    EXPECT_FALSE(menuItem(QStringLiteral("OptionPreferences"))->isChecked());

    // The close box, then the item opens it again; Close windows closes both.
    w = openPreferences();
    w->close();
    processEvents();
    EXPECT_FALSE(menuItem(QStringLiteral("OptionPreferences"))->isChecked());
    w = openPreferences();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(menuItem(QStringLiteral("OptionPreferences"))->isChecked());
    // The colour window opened by the palette button above is still open, so this call has two
    // windows to close.
    Module1.closewindows();
    processEvents();
    EXPECT_EQ(WindowPreferences::ifOpen(), nullptr);
    EXPECT_EQ(WindowColor::ifOpen(), nullptr);
    EXPECT_FALSE(menuItem(QStringLiteral("OptionPreferences"))->isChecked());
}

TEST_F(PreferencesTest, LooksTidy)
{
    // Named so that it lives to the end of the test; an unnamed temporary would be gone before the
    // window opens.
    const AppFontScope font;
    WindowPreferences *w = openPreferences();
    ASSERT_NE(w, nullptr);
    processEvents();
    // Joining the problems puts all of them into one failure message; an empty list joins to an
    // empty text.
    EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
    screenshot(w, QStringLiteral("window_preferences"));
}
