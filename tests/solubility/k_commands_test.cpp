// The buttons, switches and mirrored fields of the master ion window and its
// series navigator: what each does to the shared state and the form, and
// what it does only while processing is allowed.

#include "shell/core/screen_geometry.h"
#include "shell/menu_bar.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "solubility/window_k.h"
#include "support/gui_test.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

class KCommandsTest : public GuiTest
{
protected:
    // The style goes into ab(1) before the item is chosen, because the window opens in the style
    // it finds there. The result is null when no window is open, so assert on it before using it.
    static WindowK *choose(const char *item, Integer ab1 = -1)
    {
        Module1.ab(1) = ab1;
        chooseItem(item);
        return WindowK::ifOpen();
    }

    static void pressEnter(QWidget *focus) { QTest::keyClick(focus, Qt::Key_Return); }

    static bool weightColumnShown(const WindowK *w)
    {
        return std::all_of(w->EditField1.begin(), w->EditField1.end(),
                           [](const QLineEdit *f) { return WindowK::shown(f); })
            && WindowK::shown(w->StaticText1);
    }
    // Not the plain negation of weightColumnShown: a column with only some of its fields shown
    // fails both, so checking the two together catches a partial switch.
    static bool weightColumnHidden(const WindowK *w)
    {
        return std::none_of(w->EditField1.begin(), w->EditField1.end(),
                            [](const QLineEdit *f) { return WindowK::shown(f); })
            && !WindowK::shown(w->StaticText1);
    }
};

} // namespace

TEST_F(KCommandsTest, NavigatorFollowsTheOverlaySet)
{
    WindowK *w = choose("Distribution");
    ASSERT_NE(w, nullptr);
    struct Row
    {
        // io turns the overlay on, no is the number of series and no2 the one shown, counted from
        // 1.
        Integer io, no, no2;
        bool frame, previous, next;
    };
    // With three series, 2/3 offers both buttons, 1/3 drops "<" and 3/3 drops ">". The frame goes
    // entirely when the overlay is off, even with no at 3, and when the set holds a single series.
    const Row rows[] = {
        {1, 3, 2, true, true, true},    {1, 3, 1, true, false, true},
        {1, 3, 3, true, true, false},   {0, 3, 2, false, false, false},
        {1, 1, 1, false, false, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.io) + " " + std::to_string(r.no2) + "/"
                     + std::to_string(r.no));
        Module1.io = r.io;
        Module1.no = r.no;
        Module1.no2 = r.no2;
        // The state was written directly, with no widget involved, so the navigator follows only
        // once the window is repainted.
        repaintWindow(WindowId::K);
        EXPECT_EQ(WindowK::shown(w->GroupBox2), r.frame);
        EXPECT_EQ(WindowK::shown(w->StaticText16), r.frame);
        EXPECT_EQ(WindowK::shown(w->PushButton2), r.previous);
        EXPECT_EQ(WindowK::shown(w->PushButton3), r.next);
        if (r.frame) {
            EXPECT_EQ(w->StaticText16->text(),
                      QString("Overlay series %1 of %2").arg(r.no2).arg(r.no));
        }
    }
    // Repainting must not leave processing switched off, or later clicks would no longer be
    // applied.
    EXPECT_TRUE(Module1.doprocess);
}

TEST_F(KCommandsTest, OverlayInPlainEntryKeepsTheEntryOfEachSeries)
{
    WindowK *w = choose("Distribution");
    ASSERT_NE(w, nullptr);
    w->CheckboxExp->click(); // plain K
    w->BevelButtonExample->click();
    ASSERT_NEAR(Module1.Ks(1, 0, 1), 1.8e-10, 1e-15);
    menuItem("OptionOverlay")->trigger();
    processEvents();
    ASSERT_EQ(WindowK::ifOpen(), w);
    ASSERT_EQ(Module1.no2, 2);
    EXPECT_EQ(w->StaticText16->text(), "Overlay series 2 of 2");
    // The box keeps the plain entry the user was in, so the copied text "1.8e-10" still means what
    // it meant in series 1.
    EXPECT_FALSE(w->CheckboxExp->isChecked());
    // The new series holds the texts as typed; Apply reads them as plain K.
    pressEnter(w->EditField3[0]);
    // Read as a logarithm the same text would give 10^1.8e-10, about 1, so this value proves the
    // plain reading.
    EXPECT_NEAR(Module1.Ks(1, 0, 2), 1.8e-10, 1e-15);
    EXPECT_EQ(Module1.Kslog(2), 0);

    // Series 2 switched to log entry, edited but not applied: "<" keeps it.
    w->CheckboxExp->click();
    type(w->EditField3[0], "-9.5");
    processEvents();
    // Counted after the pending events have run, so that paints owed to earlier steps are not
    // blamed on the "<" button.
    const int paints = Window1::get()->paintCount();
    w->PushButton2->click();
    processEvents();
    EXPECT_EQ(Module1.no2, 1);
    // The text is stored under series 2, the one being left, although series 1 is already the
    // current one.
    EXPECT_EQ(Module1.Ktext(3, 0, 2), "-9.5");
    // Stepping only stores and refills the form; the plot is not redrawn.
    EXPECT_EQ(Window1::get()->paintCount(), paints);
    EXPECT_EQ(w->EditField3[0]->text(), "1.8e-10");
    EXPECT_FALSE(w->CheckboxExp->isChecked());
    EXPECT_FALSE(WindowK::shown(w->PushButton2));
    // At the ends the series is stored and refilled in place.
    w->PushButton2_Action();
    // The action called on the first series must not step down to 0; likewise ">" below must not
    // step past no.
    EXPECT_EQ(Module1.no2, 1);
    w->PushButton3->click();
    EXPECT_EQ(Module1.no2, 2);
    EXPECT_EQ(w->EditField3[0]->text(), "-9.5");
    EXPECT_TRUE(w->CheckboxExp->isChecked());
    w->PushButton3_Action();
    EXPECT_EQ(Module1.no2, 2);
    pressEnter(w->EditField3[0]);
    // The log flag came back with the text, so "-9.5" is read as 10^-9.5, about 3.16e-10.
    EXPECT_NEAR(Module1.Ks(1, 0, 2), std::pow(10.0, -9.5), 1e-15);
    EXPECT_NEAR(Module1.Ks(1, 0, 1), 1.8e-10, 1e-15);
}

TEST_F(KCommandsTest, RadiosMoveTheCodeWithinItsSolvePair)
{
    struct Row
    {
        const char *item;
        Integer ab1; // style the window opens in
        int radio; // the radio the user selects
        Integer codeAfter, ab;
        bool weights;
    };
    // Each row opens in the style opposite to the radio it selects, since clicking a radio that is
    // already checked changes nothing. For example, SolveMaster opened with ab 1 hides the
    // weights; radio 0 then gives code 25, ab -1 and the weight column. Codes 25 and 26 form one
    // pair, 27 and 28 the other.
    const Row rows[] = {
        {"SolveMaster", 1, 0, 25, -1, true},
        {"SolveMaster", -1, 1, 26, 1, false},
        {"SolveSpecies", -1, 1, 28, 1, false},
        {"SolveSpecies", 1, 0, 27, -1, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.item) + " radio " + std::to_string(r.radio));
        WindowK *w = choose(r.item, r.ab1);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(WindowK::shown(w->RadioButton1[r.radio]));
        ASSERT_EQ(weightColumnShown(w), r.ab1 != 1);
        // Typed but not applied: the radio processes.
        type(w->EditField5, "Br-");
        w->RadioButton1[r.radio]->click();
        EXPECT_EQ(Module1.itype, r.codeAfter);
        EXPECT_EQ(Module1.ab(Module1.no), r.ab);
        EXPECT_EQ(weightColumnShown(w), r.weights);
        EXPECT_EQ(weightColumnHidden(w), !r.weights);
        EXPECT_EQ(WindowK::shown(w->Line2), r.weights);
        EXPECT_EQ(Module1.masterion(1), "Br-");
        // The window is closed and its events run before the state is reset, so the next row opens
        // a new window on fresh values.
        w->close();
        processEvents();
        resetModule1();
    }

    // The plain types keep their code and column; a radio set in code with
    // processing suspended only sets the style.
    for (const char *item : {"Distribution", "LogConc"}) {
        SCOPED_TRACE(item);
        WindowK *w = choose(item);
        // Code and column are noted before the radio changes, because for these types the expected
        // result is "as before", not a fixed value.
        const Integer code = Module1.itype;
        const bool weights = weightColumnShown(w);
        type(w->EditField5, "Br-");
        Module1.doprocess = false;
        w->RadioButton1[1]->setChecked(true);
        Module1.doprocess = true;
        EXPECT_EQ(Module1.ab(Module1.no), 1);
        EXPECT_EQ(Module1.itype, code);
        EXPECT_EQ(weightColumnShown(w), weights);
        EXPECT_TRUE(Module1.masterion(1).isEmpty() || Module1.masterion(1) == "Br-");
        w->close();
        processEvents();
        resetModule1();
    }
}

TEST_F(KCommandsTest, MasterIonNamesTheChosenPX)
{
    struct Row
    {
        const char *typed, *caption;
        bool corrected;
    };
    // The caption drops only the charge at the end: "A-B+" keeps its inner minus and gives pA-B,
    // and the 3 of NH3 stays. An empty name is shown as X. With the f box ticked the form changes
    // from pCl to -log[Cl].
    const Row rows[] = {
        {"Cl-", "Chosen pCl", false},  {"", "Chosen pX", false},   {"A-B+", "Chosen pA-B", false},
        {"NH3", "Chosen pNH3", false}, {"H+", "Chosen pH", false}, {"Cl-", "Chosen -log[Cl]", true},
        {"", "Chosen -log[X]", true},
    };
    WindowK *w = choose("SolveSpecies");
    ASSERT_NE(w, nullptr);
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.typed) + (r.corrected ? " with f" : ""));
        // A click toggles, so the box is clicked only when it differs from the state the row
        // needs.
        if (w->Checkboxf->isChecked() != r.corrected) {
            w->Checkboxf->click();
        }
        type(w->EditField5, r.typed);
        // The ion is stored exactly as typed, charge included; the stripping affects the caption
        // alone.
        EXPECT_EQ(Module1.masterion(Module1.no2), r.typed);
        processEvents();
        EXPECT_EQ(w->StaticText40->text(), r.caption);
    }
}

TEST_F(KCommandsTest, ConstantSpeciesWidensTheWindowAndShowsItsColumn)
{
    WindowK *w = choose("Distribution");
    ASSERT_NE(w, nullptr);
    processEvents();
    ASSERT_EQ(w->width(), WindowK::narrowWidth);
    const auto column = [w] {
        std::vector<QWidget *> c {w->EditField7, w->StaticText37, w->StaticText38};
        c.insert(c.end(), w->EditField8.begin(), w->EditField8.end());
        return c;
    };
    // Worked out anew at each call from the current geometry, because both the window's width and
    // the screen's right edge change during the test.
    const auto besideMain = [w] {
        const QRect main = Window1::get()->frameGeometry();
        const MainWindowPlace at = Window1::place();
        return zorva::besideMainLeft(main.x(), main.width(), w->frameGeometry().width(),
                                     at.screenRight, at.area.left);
    };

    type(w->EditField6, "CO2(g)");
    processEvents();
    EXPECT_EQ(Module1.constantspeciesname(1), "CO2(g)");
    EXPECT_EQ(w->width(), WindowK::wideWidth);
    for (QWidget *c : column()) {
        EXPECT_TRUE(WindowK::shown(c)) << c->objectName().toStdString();
    }
    EXPECT_EQ(w->frameGeometry().x(), besideMain());

    // A screen that ends at the main window's right edge pulls it left.
    fake.screenWidth = Window1::get()->frameGeometry().right() + 1;
    // Emptying the name must undo the widening and also place the window again, now against the
    // shorter screen.
    type(w->EditField6, "");
    processEvents();
    EXPECT_TRUE(Module1.constantspeciesname(1).isEmpty());
    EXPECT_EQ(w->width(), WindowK::narrowWidth);
    for (QWidget *c : column()) {
        EXPECT_FALSE(WindowK::shown(c)) << c->objectName().toStdString();
    }
    EXPECT_EQ(w->frameGeometry().x(), besideMain());
}

TEST_F(KCommandsTest, ExponentsBoxChangesTheReadingNotTheTexts)
{
    WindowK *w = choose("Distribution");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    ASSERT_NEAR(Module1.Ks(1, 5, 1), 0.01, 1e-8);
    w->CheckboxExp->click();
    // The box is part of the form: the series takes it with the next store.
    EXPECT_EQ(Module1.Kslog(1), 1);
    EXPECT_EQ(w->EditField3[5]->text(), "-2");
    EXPECT_NEAR(Module1.Ks(1, 5, 1), 0.01, 1e-8); // nothing processed
    // Read as plain constants, the example's logs are negative: refused,
    // named, and nothing of the form is stored, the log flag neither.
    w->PushButton4->click();
    EXPECT_EQ(InputWindow::warningOf(w->Label11), QStringLiteral("K1\u2013K6 out of range"));
    EXPECT_NEAR(Module1.Ks(1, 5, 1), 0.01, 1e-8);
    EXPECT_EQ(Module1.Kslog(1), 1);
    w->CheckboxExp->click();
    // With the box ticked again the unchanged text "-2" is accepted and gives 10^-2 = 0.01.
    pressEnter(w->EditField3[5]);
    EXPECT_NEAR(Module1.Ks(1, 5, 1), 0.01, 1e-8);
    // The example in plain entry, taken: the series reads plain constants.
    w->CheckboxExp->click();
    w->BevelButtonExample->click();
    EXPECT_EQ(Module1.Kslog(1), 0);
    EXPECT_EQ(w->EditField3[5]->text(), ".01");
    // ".01" read as a plain constant gives the same value that "-2" gave as a logarithm.
    EXPECT_NEAR(Module1.Ks(1, 5, 1), 0.01, 1e-8);
}

TEST_F(KCommandsTest, FBoxActsOnlyForTheUser)
{
    WindowK *w = choose("Distribution");
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(WindowK::shown(w->Editfield9));

    Module1.doprocess = false;
    w->Checkboxf->setChecked(true);
    Module1.doprocess = true;
    EXPECT_EQ(Module1.iDavies(1), 0);
    EXPECT_FALSE(WindowK::shown(w->Editfield9));
    // Unticked again so that the click below ticks the box rather than clearing it.
    w->Checkboxf->setChecked(false);

    type(w->EditField5, "Br-"); // typed, not applied
    w->Checkboxf->click();
    EXPECT_EQ(Module1.iDavies(1), 1);
    EXPECT_TRUE(WindowK::shown(w->Editfield9));
    EXPECT_TRUE(WindowK::shown(w->StaticText39));
    EXPECT_EQ(Module1.masterion(1), "Br-");

    // wDavies leaves processing on whatever it found.
    Module1.iDavies(1) = 0;
    Module1.doprocess = false;
    // The box is still ticked from the click above while the stored flag is now 0, so the call has
    // to bring the form back to the flag: box off, field and label hidden, and the flag itself
    // untouched.
    w->wDavies(1);
    EXPECT_TRUE(Module1.doprocess);
    EXPECT_FALSE(w->Checkboxf->isChecked());
    EXPECT_FALSE(WindowK::shown(w->Editfield9));
    EXPECT_FALSE(WindowK::shown(w->StaticText39));
    EXPECT_EQ(Module1.iDavies(1), 0);
}

TEST_F(KCommandsTest, KeepAppliesFirstAndWritesNothingWhenCancelled)
{
    WindowK *w = choose("SolveMaster");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    type(w->EditField3[5], "-1");
    // An empty answer stands for a cancelled save dialog.
    fake.saveAnswer.clear();
    w->BevelButtonKeep->click();
    processEvents();
    EXPECT_EQ(Module1.Ktext(3, 5, 1), "-1");
    // The typed "-1" replaced the example's "-2", so the constant moves from 0.01 to 10^-1 = 0.1
    // even though nothing is saved.
    EXPECT_NEAR(Module1.Ks(1, 5, 1), 0.1, 1e-7);
    // The dialog was asked for exactly once, with this suggested name.
    EXPECT_EQ(fake.savedNames, QStringList {"Zorva_results"});
    EXPECT_TRUE(fake.messages.isEmpty());
}

TEST_F(KCommandsTest, CloseButtonClosesTheWindow)
{
    WindowK *w = choose("LogConc");
    ASSERT_NE(w, nullptr);
    w->PushButton1->click();
    processEvents();
    EXPECT_EQ(WindowK::ifOpen(), nullptr);
    // The flag must go down with the window, as other code may ask it instead of ifOpen.
    EXPECT_FALSE(Module1.windowKisopen);
}
