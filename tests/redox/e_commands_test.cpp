// The buttons, plot style and species fields of the reduction equilibria
// window and its series navigator: what each does to the shared state, the
// form and the other windows.

#include "options/window_title.h"
#include "redox/window_e.h"
#include "shell/graphics.h"
#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "solubility/window_fraction.h"
#include "support/form_drawing.h"
#include "support/gui_test.h"
#include "support/placement_checks.h"

#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

namespace {

class ECommandsTest : public GuiTest
{
protected:
    static WindowE *choose(const char *item, Integer ab1 = 1)
    {
        Module1.ab(1) = ab1;
        chooseItem(item);
        return WindowE::ifOpen();
    }

    static void pressEnter(QWidget *focus) { QTest::keyClick(focus, Qt::Key_Return); }
};

} // namespace

TEST_F(ECommandsTest, NavigatorFollowsTheOverlaySet)
{
    WindowE *w = choose("DistributionE");
    ASSERT_NE(w, nullptr);
    struct Row
    {
        Integer io, no, no2;
        bool frame, previous, next;
    };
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
        repaintWindow(WindowId::E);
        EXPECT_EQ(WindowE::shown(w->GroupBox2), r.frame);
        EXPECT_EQ(WindowE::shown(w->StaticText16), r.frame);
        EXPECT_EQ(WindowE::shown(w->PushButton2), r.previous);
        EXPECT_EQ(WindowE::shown(w->PushButton3), r.next);
        if (r.frame) {
            EXPECT_EQ(w->StaticText16->text(),
                      QString("Overlay series %1 of %2").arg(r.no2).arg(r.no));
        }
    }
    EXPECT_TRUE(Module1.doprocess);
}

TEST_F(ECommandsTest, OverlayKeepsEachSeriesAndStepsStoreFirst)
{
    // Overlay keeps the form for the new series; an arrow stores the series
    // it leaves (edited, not applied) and refills the one it enters, without
    // repainting the plot; the data-set name follows the series.
    WindowE *w = choose("Frost");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    menuItem("OptionOverlay")->trigger();
    processEvents();
    ASSERT_EQ(WindowE::ifOpen(), w);
    ASSERT_EQ(Module1.no2, 2);
    EXPECT_EQ(w->StaticText16->text(), "Overlay series 2 of 2");
    EXPECT_EQ(w->EditField1[1]->text(), "V(s)");
    w->BevelButtonExample2->click();
    EXPECT_EQ(Module1.EEtext(0, 0, 2), "Manganese");
    EXPECT_EQ(Module1.EEtext(0, 0, 1), "Vanadium");
    EXPECT_EQ(Module1.nK(2), 5);
    EXPECT_EQ(Module1.nK(1), 4);

    type(w->EditField4[1], "-1.18");
    processEvents();
    const int paints = Window1::get()->paintCount();
    w->PushButton2->click();
    processEvents();
    EXPECT_EQ(Window1::get()->paintCount(), paints);
    EXPECT_EQ(Module1.no2, 1);
    EXPECT_EQ(Module1.EEtext(4, 1, 2), "-1.18");
    EXPECT_FLOAT_EQ(Module1.EE(0, 1, 2), -1.18f);
    EXPECT_EQ(w->EditField1[1]->text(), "V(s)");
    EXPECT_EQ(w->EditField4[1]->text(), "-1.125");
    EXPECT_EQ(Module1.name(3), "Vanadium");
    EXPECT_FALSE(WindowE::shown(w->PushButton2));
    EXPECT_TRUE(WindowE::shown(w->PushButton3));
    // At the ends the series is stored and refilled in place.
    w->PushButton2_Action();
    EXPECT_EQ(Module1.no2, 1);
    w->PushButton3->click();
    EXPECT_EQ(Module1.no2, 2);
    EXPECT_EQ(w->EditField4[1]->text(), "-1.18");
    EXPECT_EQ(Module1.name(3), "Manganese");
    w->PushButton3_Action();
    EXPECT_EQ(Module1.no2, 2);
    EXPECT_TRUE(Module1.doprocess);

    // Run: one series, navigator hidden, the form keeps its texts.
    menuItem("OptionRun")->trigger();
    processEvents();
    EXPECT_EQ(Module1.no, 1);
    EXPECT_FALSE(WindowE::shown(w->GroupBox2));
    EXPECT_EQ(w->EditField1[2]->text(), "Mn+2");
}

TEST_F(ECommandsTest, TwentySeriesEachTakeTheirOwnData)
{
    WindowE *w = choose("LogConcE");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    for (int s = 2; s <= 20; ++s) {
        menuItem("OptionOverlay")->trigger();
        processEvents();
        ASSERT_EQ(Module1.no2, s);
        type(w->EditField5, QString::number(s));
        pressEnter(w->EditField5);
    }
    for (Integer s = 1; s <= 20; ++s) {
        EXPECT_FLOAT_EQ(Module1.pH(s), s == 1 ? 0.0f : static_cast<float>(s)) << s;
        EXPECT_EQ(Module1.nK(s), 4) << s;
        EXPECT_EQ(Module1.iMs(s), 1) << s;
    }
}

TEST_F(ECommandsTest, PlotStyleMovesTheCodeWithinTheSolvePair)
{
    // Choosing a style records it for the shown series, moves 37 and 38 to
    // the code of that style, shows mol/L with "log conc" only and applies.
    for (const Integer ab1 : {-1, 1}) {
        SCOPED_TRACE("ab " + std::to_string(ab1));
        WindowE *w = choose("SolveRho", ab1);
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(Module1.itype, ab1 == 1 ? 38 : 37);
        w->BevelButtonExample->click();
        type(w->EditField6, "0.75");
        const int paints = Window1::get()->paintCount();
        QRadioButton *other = w->RadioButton1[ab1 == 1 ? 0 : 1];
        other->click();
        processEvents();
        EXPECT_EQ(Module1.itype, ab1 == 1 ? 37 : 38);
        EXPECT_EQ(Module1.ab(1), -ab1);
        EXPECT_EQ(WindowE::shown(w->EditField7), ab1 != 1);
        EXPECT_EQ(WindowE::shown(w->StaticText59), ab1 != 1);
        EXPECT_EQ(Module1.cursor_pos, "0.75"); // applied
        EXPECT_EQ(Module1.icursor, 1);
        EXPECT_GT(Window1::get()->paintCount(), paints);
        // And back.
        w->RadioButton1[ab1 == 1 ? 1 : 0]->click();
        EXPECT_EQ(Module1.itype, ab1 == 1 ? 38 : 37);
        EXPECT_EQ(Module1.ab(1), ab1);
        EXPECT_EQ(WindowE::shown(w->EditField7), ab1 == 1);
        w->close();
        processEvents();
    }
}

TEST_F(ECommandsTest, ChosenPotentialMarksOnlyANumber)
{
    // The redox fractions mark the chosen E when the field holds one number,
    // written with a point; an empty field marks nothing. A text that is no
    // number ("-0.25 V" is not read as -0.25) is refused and named where the
    // field is shown: the marker and the potential stay those of the last
    // taken form. Every plot type takes a number; where the field is hidden
    // a text that is none is left alone, unnamed.
    struct Row
    {
        const char *item;
        QString typed;
        QString cursor;
        Integer icursor;
        QString warning;
    };
    const Row rows[] = {
        {"SolveRho", ".5", ".5", 1, ""},
        {"SolveRho", "0,300", "0.300", 1, ""},
        {"SolveRho", "-0.25 V", "0.300", 1, "chosen E: not a number"},
        {"SolveRho", "1e39", "0.300", 1, "chosen E out of range"},
        {"SolveRho", "", "", 0, ""},
        {"SolveRho", "No solution", "", 0, "chosen E: not a number"},
        {"DistributionE", "0.1", "0.1", 0, ""},
        {"Frost", "nothing", "0.1", 0, ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.item) + " " + r.typed.toStdString());
        WindowE *w = choose(r.item);
        ASSERT_NE(w, nullptr);
        w->EditField6->setText(r.typed);
        w->PushButton4->click();
        EXPECT_EQ(Module1.cursor_pos, r.cursor);
        EXPECT_EQ(Module1.icursor, r.icursor);
        EXPECT_EQ(WindowE::warningOf(w->Label8), r.warning);
        w->close();
        processEvents();
    }
}

TEST_F(ECommandsTest, SpeciesTypingRedrawsTheWindowOnly)
{
    // Typing a species repaints the window (its rows are drawn from the
    // fields) but stores nothing and leaves the plot; Enter applies.
    WindowE *w = choose("DistributionE");
    ASSERT_NE(w, nullptr);
    processEvents();
    const int paints = Window1::get()->paintCount();
    type(w->EditField1[1], "Fe(s)");
    type(w->EditField1[2], "Fe+2");
    processEvents();
    EXPECT_EQ(Window1::get()->paintCount(), paints);
    EXPECT_EQ(Module1.EEtext(1, 1, 1), "");
    EXPECT_EQ(Module1.nK(1), 0);
    type(w->EditField4[1], "-0.44");
    type(w->EditField2[1], "2");
    pressEnter(w->EditField2[1]);
    processEvents();
    EXPECT_GT(Window1::get()->paintCount(), paints);
    EXPECT_EQ(Module1.EEtext(1, 2, 1), "Fe+2");
    EXPECT_EQ(Module1.nK(1), 1);
    EXPECT_EQ(Module1.iMs(1), 1);
    EXPECT_FLOAT_EQ(Module1.EE(0, 1, 1), -0.44f);
    EXPECT_FLOAT_EQ(Module1.EE(1, 1, 1), 2.0f);
}

TEST_F(ECommandsTest, ShowTableAndKeepOpenTheSpeciesTable)
{
    // Show Table applies and opens the species table left of this window;
    // Keep of the redox fractions opens it before the record is written
    // (the record reads its rows); Keep of a diagram does not.
    WindowE *w = choose("SolveRho", -1);
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    w->PushButton6->click();
    processEvents();
    ASSERT_TRUE(Module1.windowFractionisopen);
    WindowFraction *table = WindowFraction::ifOpen();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->frameGeometry().intersects(w->frameGeometry()));
    table->close();
    processEvents();
    ASSERT_FALSE(Module1.windowFractionisopen);

    fake.saveAnswer.clear();
    type(w->EditField5, "2");
    w->BevelButtonKeep->click();
    processEvents();
    EXPECT_FLOAT_EQ(Module1.pH(1), 2.0f); // applied first
    EXPECT_TRUE(Module1.windowFractionisopen);
    EXPECT_TRUE(fake.messages.isEmpty());
    w->close();
    closeWindow(WindowId::Fraction);
    processEvents();

    w = choose("DistributionE");
    ASSERT_NE(w, nullptr);
    type(w->EditField5, "3");
    w->BevelButtonKeep->click();
    processEvents();
    EXPECT_FLOAT_EQ(Module1.pH(1), 3.0f);
    EXPECT_FALSE(Module1.windowFractionisopen);
}

TEST_F(ECommandsTest, HelpAndCloseButtons)
{
    WindowE *w = choose("Frost");
    ASSERT_NE(w, nullptr);
    w->BevelButtonHelp->click();
    processEvents();
    EXPECT_TRUE(Module1.windowMessageisopen);
    w->PushButton1->click();
    processEvents();
    EXPECT_EQ(WindowE::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowEisopen);
}

TEST_F(ECommandsTest, TrackMessagesNameEachRoutineInOrder)
{
    WindowE *w = choose("LogConcE");
    ASSERT_NE(w, nullptr);
    processEvents();
    Module1.track = true;
    fake.messages.clear();
    w->process();
    const QString on = QStringLiteral("Preferences/track is on.") + Module1.CR + Module1.CR;
    ASSERT_GE(fake.messages.size(), 3);
    EXPECT_EQ(fake.messages.at(0), on + "WindowE.store");
    EXPECT_EQ(fake.messages.at(1), on + "WindowE.process");
    EXPECT_EQ(fake.messages.at(2), on + "WindowE.Paint");
    fake.messages.clear();
    w->retrieve(1);
    ASSERT_GE(fake.messages.size(), 1);
    EXPECT_EQ(fake.messages.at(0), on + "WindowE.retrieve");
    Module1.track = false;
}

TEST_F(ECommandsTest, TitleWindowNoteIsDrawnAndStoredAtTheNextApply)
{
    // The title window's note is the redox data-set name: the window draws
    // it at once and the shown series keeps it from its next store on.
    WindowE *w = choose("DistributionE");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    chooseItem("OptionTitle");
    WindowTitle *title = WindowTitle::ifOpen();
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(Module1.plotnote);
    type(title->EditField1, "V set");
    title->PushButton4->click();
    processEvents();
    EXPECT_EQ(Module1.name(3), "V set");
    EXPECT_EQ(Module1.EEtext(0, 0, 1), "Vanadium");

    const std::vector<DrawRecord> records = formDrawing(*w);
    const bool drawn = std::any_of(records.begin(), records.end(), [](const DrawRecord &r) {
        return r.kind == DrawRecord::Text && r.text == "V" && r.x1 == 177.0 && r.y1 > 390;
    });
    EXPECT_TRUE(drawn);

    w->PushButton4->click();
    EXPECT_EQ(Module1.EEtext(0, 0, 1), "V set");
}
