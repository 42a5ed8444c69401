// The reduction equilibria window: opened from the menus, laid out by plot
// type and style, typed into, stored and refilled, its gap warning.

#include "options/option_window_look.h"
#include "redox/window_e.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/gui_test.h"
#include "support/placement_checks.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <cfloat>
#include <set>
#include <string>

namespace {

using Names = std::set<std::string>;

Names join(std::initializer_list<Names> parts)
{
    Names all;
    for (const Names &p : parts) {
        all.insert(p.begin(), p.end());
    }
    return all;
}

Names numbered(const char *set, int first, int last)
{
    Names names;
    for (int i = first; i <= last; ++i) {
        names.insert(std::string(set) + "(" + std::to_string(i) + ")");
    }
    return names;
}

// What every plot type shows (the hint Label7 follows activation and is
// left out).
const Names alwaysShown = join({{"StaticText49",
                                 "StaticText56",
                                 "StaticText48",
                                 "StaticText1",
                                 "EditField5",
                                 "PushButton1",
                                 "PushButton4",
                                 "BevelButtonExample",
                                 "BevelButtonExample2",
                                 "BevelButtonClear",
                                 "BevelButtonHelp",
                                 "BevelButtonKeep",
                                 "StaticText38",
                                 "StaticText39",
                                 "StaticText40",
                                 "StaticText41",
                                 "StaticText42",
                                 "StaticText43",
                                 "StaticText2",
                                 "StaticText3",
                                 "StaticText4",
                                 "StaticText5",
                                 "StaticText6",
                                 "StaticText7",
                                 "Label1",
                                 "Label2",
                                 "Label3",
                                 "Label4",
                                 "Label5",
                                 "Label6",
                                 "StaticText21",
                                 "StaticText50",
                                 "StaticText51",
                                 "StaticText52",
                                 "StaticText53",
                                 "StaticText54"},
                                numbered("EditField1", 1, 7),
                                numbered("EditField2", 1, 6),
                                numbered("EditField3", 1, 6),
                                numbered("EditField8", 1, 6),
                                numbered("EditField4", 1, 6)});
const Names concentration = {"StaticText59", "EditField7"};
const Names chosenE = {"StaticText58", "EditField6", "PushButton6"};
const Names plotStyle = {"GroupBox1", "RadioButton1(0)", "RadioButton1(1)"};

class ETest : public GuiTest
{
protected:
    // Chooses a Plot or Solve item; ab1 = Module1.ab(1) picks the Solve code.
    static WindowE *choose(const char *item, Integer ab1 = 1)
    {
        Module1.ab(1) = ab1;
        chooseItem(item);
        return WindowE::ifOpen();
    }

    static Names shownControls(const WindowE *w)
    {
        Names names;
        for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!c->isHidden() && c->objectName() != "Label7") {
                names.insert(c->objectName().toStdString());
            }
        }
        return names;
    }

    static void typeSpecies(WindowE *w, const std::array<QString, 7> &names)
    {
        for (int i = 1; i <= WindowE::species; ++i) {
            w->EditField1[i]->setText(names[static_cast<std::size_t>(i - 1)]);
        }
    }
};

} // namespace

TEST_F(ETest, OpensByCodeAndStyle)
{
    // The shell picks the code from the menu item and the style of series 1;
    // the window shows the concentration for Log C (and for the redox
    // fractions in the log conc style), the chosen E, the style and the
    // table button only for the redox fractions. Style, code and the mol/L
    // field agree whichever style series 1 holds.
    struct Row
    {
        const char *item;
        Integer ab1;
        Integer code;
        Integer abAfter; // Module1.ab(1) once open
        Names shown;
    };
    const Row rows[] = {
        {"DistributionE", 1, 31, 1, alwaysShown},
        {"DistributionE", -1, 31, -1, alwaysShown},
        {"LogConcE", -1, 32, -1, join({alwaysShown, concentration})},
        {"LogConcE", 1, 32, 1, join({alwaysShown, concentration})},
        {"Frost", 1, 35, 1, alwaysShown},
        {"SolveRho", -1, 37, -1, join({alwaysShown, chosenE, plotStyle})},
        {"SolveRho", 1, 38, 1, join({alwaysShown, chosenE, plotStyle, concentration})},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.item + std::string(" ab ") + std::to_string(r.ab1));
        Module1.cursor_pos = "0.25";
        WindowE *w = choose(r.item, r.ab1);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(Module1.windowEisopen);
        EXPECT_EQ(Module1.itype, r.code);
        EXPECT_EQ(Module1.ab(1), r.abAfter);
        EXPECT_EQ(shownControls(w), r.shown);
        EXPECT_EQ(w->RadioButton1[1]->isChecked(), r.ab1 == 1);
        EXPECT_EQ(w->RadioButton1[0]->isChecked(), r.ab1 != 1);
        EXPECT_EQ(w->windowTitle(), "Reduction equilibria");
        EXPECT_EQ(w->size(), QSize(WindowE::ownWidth, WindowE::ownHeight));
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        EXPECT_EQ(w->EditField6->text(), "0.25"); // refilled from the marker text
        EXPECT_TRUE(Module1.doprocess);
        w->close();
        processEvents();
        EXPECT_FALSE(Module1.windowEisopen);
        EXPECT_EQ(WindowE::ifOpen(), nullptr);
    }
}

TEST_F(ETest, OpeningMakesTheFractionCodeFollowTheStyle)
{
    // Whatever code of the pair is current when the window opens, the style
    // of the shown series decides it, with the mol/L field to match; a
    // series never given a style (0) opens as "distribution".
    struct Row
    {
        Integer code, ab;
        Integer opened;
        bool concentrationShown;
    };
    const Row rows[]
        = {{37, 1, 38, true}, {38, -1, 37, false}, {38, 0, 37, false}, {37, -1, 37, false},
           {38, 1, 38, true}, {32, 0, 32, true},   {31, 1, 31, false}};
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + " ab " + std::to_string(r.ab));
        Module1.itype = r.code;
        Module1.ab(1) = r.ab;
        WindowE *w = WindowE::get();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Module1.itype, r.opened);
        EXPECT_EQ(Module1.ab(1), r.ab == 1 ? 1 : -1);
        EXPECT_EQ(WindowE::shown(w->EditField7), r.concentrationShown);
        EXPECT_EQ(WindowE::shown(w->StaticText59), r.concentrationShown);
        w->close();
        processEvents();
    }
}

TEST_F(ETest, FormAsCreated)
{
    // No plot type: mol/L follows the style of series 1, "log conc" at start.
    Module1.itype = 0;
    WindowE *w = WindowE::get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(shownControls(w), join({alwaysShown, concentration}));
    // 82 controls of the form plus the gap warning, each named once.
    const QList<QWidget *> all = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    Names names;
    for (QWidget *c : all) {
        names.insert(c->objectName().toStdString());
    }
    EXPECT_EQ(all.size(), 83);
    EXPECT_EQ(names.size(), 83u);
    EXPECT_EQ(w->EditField1[1]->geometry(), QRect(11, 16, 60, 22));
    EXPECT_EQ(w->EditField1[7]->geometry(), QRect(390, 16, 60, 22));
    EXPECT_EQ(w->EditField2[1]->geometry(), QRect(72, 59, 25, 22));
    EXPECT_EQ(w->EditField3[3]->geometry(), QRect(136, 129, 25, 22));
    EXPECT_EQ(w->EditField8[6]->geometry(), QRect(284, 234, 25, 22));
    EXPECT_EQ(w->EditField4[6]->geometry(), QRect(390, 234, 60, 22));
    EXPECT_EQ(w->control("StaticText54")->geometry(), QRect(359, 234, 30, 20));
    EXPECT_EQ(w->control("Label6")->geometry(), QRect(270, 234, 10, 20));
    EXPECT_EQ(qobject_cast<QLabel *>(w->control("StaticText21"))->text(), QString("E\u00b0 ="));
    EXPECT_EQ(w->StaticText48->text(),
              "Name is used for plot legend.\nNumbers will be "
              "subscripted\nexcept those after + or -\nwhich will be "
              "superscripted.");
    EXPECT_EQ(w->StaticText16->text(), "Overlay\nseries x of x");
    EXPECT_EQ(w->BevelButtonKeep->geometry(), QRect(403, 373, 50, 20));
    EXPECT_EQ(w->GroupBox2->geometry(), QRect(313, 336, 141, 30));
    // Refilled from the never-stored series 1: numbers as "0", the chosen
    // potential as the global text.
    EXPECT_EQ(w->EditField5->text(), "0");
    EXPECT_EQ(w->EditField7->text(), "0");
    EXPECT_EQ(w->EditField6->text(), "");
    EXPECT_TRUE(w->RadioButton1[1]->isChecked());
    EXPECT_TRUE(w->PushButton4->isDefault());
    EXPECT_EQ(w->PushButton4->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(w->BevelButtonExample->focusPolicy(), Qt::TabFocus);
    EXPECT_TRUE(w->PushButton6->font().bold());
    for (QWidget *never :
         {static_cast<QWidget *>(w->BevelButtonExample3), static_cast<QWidget *>(w->LabelExample),
          static_cast<QWidget *>(w->Label8)}) {
        EXPECT_TRUE(never->isHidden()) << never->objectName().toStdString();
    }

    // Tab walks the species left to right, then each row's n, H+, H2O and
    // E°, then pH (the hidden fields are skipped), before what the design
    // leaves out.
    QList<QWidget *> expected;
    for (int i = 1; i <= WindowE::species; ++i) {
        expected << w->EditField1[i];
    }
    for (int j = 1; j <= WindowE::rows; ++j) {
        expected << w->EditField2[j] << w->EditField3[j] << w->EditField8[j] << w->EditField4[j];
    }
    expected << w->EditField5;
    EXPECT_EQ(w->keyboardOrder().mid(0, expected.size()), expected);
}

TEST_F(ETest, StoreAndRetrieveRoundTrip)
{
    // A form typed as a user would, stored, spoiled and refilled: every text
    // comes back as typed except pH and mol/L, which come back as the
    // numbers stored. Texts keep the row order n, H+, E°, H2O; numbers the
    // order E°, n, H+, H2O. Each text is one number (a decimal comma
    // included) or blank; a form with a text that is none is stored not at
    // all (WindowEFormTest).
    Module1.itype = 32;
    WindowE *w = WindowE::get();
    ASSERT_NE(w, nullptr);
    typeSpecies(w, {"Mn(s)", "Mn+2", "Mn+3", "MnO2", "", "", ""});
    struct Row
    {
        QString n, H, H2O, E0;
        std::array<float, 4> numbers; // EE(0..3): E°, n, H+, H2O
    };
    const Row rows[] = {
        {"2", "0", "0", "-1.125", {-1.125f, 2.0f, 0.0f, 0.0f}},
        {"1", "", " ", "0,1", {0.1f, 1.0f, 0.0f, 0.0f}},
        {"1.", "4", "2", ".90", {0.9f, 1.0f, 4.0f, 2.0f}},
        {"", "-3", "", "", {0.0f, 0.0f, -3.0f, 0.0f}},
        {"", "", "", "", {0.0f, 0.0f, 0.0f, 0.0f}},
        {" 2", "4.5e0", "-1", "2.258 ", {2.258f, 2.0f, 4.5f, -1.0f}},
    };
    for (int j = 1; j <= WindowE::rows; ++j) {
        const Row &r = rows[j - 1];
        type(w->EditField2[j], r.n);
        type(w->EditField3[j], r.H);
        type(w->EditField8[j], r.H2O);
        type(w->EditField4[j], r.E0);
    }
    type(w->EditField5, "7.00");
    type(w->EditField6, "0,3"); // hidden in this type, taken all the same
    type(w->EditField7, "");
    Module1.name(3) = "Manganese";
    w->store(2);

    EXPECT_EQ(Module1.EEtext(0, 0, 2), "Manganese");
    EXPECT_EQ(Module1.EEtext(1, 4, 2), "MnO2");
    EXPECT_EQ(Module1.speciesname(3, 2), "MnO2");
    EXPECT_EQ(Module1.speciesname(0, 2), "Mn(s)");
    EXPECT_EQ(Module1.nK(2), 3);
    EXPECT_EQ(Module1.iMs(2), 1);
    EXPECT_FLOAT_EQ(Module1.pH(2), 7.0f);
    EXPECT_FLOAT_EQ(Module1.C(2), 0.0f);
    EXPECT_EQ(Module1.cursor_pos, "0.3");
    for (int j = 1; j <= WindowE::rows; ++j) {
        SCOPED_TRACE("row " + std::to_string(j));
        const Row &r = rows[j - 1];
        EXPECT_EQ(Module1.EEtext(2, j, 2), r.n);
        EXPECT_EQ(Module1.EEtext(3, j, 2), r.H);
        EXPECT_EQ(Module1.EEtext(4, j, 2), r.E0);
        EXPECT_EQ(Module1.EEtext(5, j, 2), r.H2O);
        for (int k = 0; k <= 3; ++k) {
            EXPECT_FLOAT_EQ(Module1.EE(k, j, 2), r.numbers[static_cast<std::size_t>(k)])
                << "column " << k;
        }
    }
    // Series 1 is untouched.
    EXPECT_EQ(Module1.EEtext(1, 1, 1), "");
    EXPECT_EQ(Module1.nK(1), 0);

    // Spoil the form and the data-set name, then refill.
    typeSpecies(w, {"x", "x", "x", "x", "x", "x", "x"});
    for (int j = 1; j <= WindowE::rows; ++j) {
        for (QLineEdit *f :
             {w->EditField2[j], w->EditField3[j], w->EditField8[j], w->EditField4[j]}) {
            f->setText("junk");
        }
    }
    w->EditField5->setText("junk");
    w->EditField7->setText("junk");
    Module1.name(3) = "other";
    Module1.cursor_pos = "0.3";
    Module1.doprocess = false;
    w->retrieve(2);
    EXPECT_TRUE(Module1.doprocess);
    EXPECT_EQ(Module1.name(3), "Manganese");
    const std::array<QString, 7> species = {"Mn(s)", "Mn+2", "Mn+3", "MnO2", "", "", ""};
    for (int i = 1; i <= WindowE::species; ++i) {
        EXPECT_EQ(w->EditField1[i]->text(), species[static_cast<std::size_t>(i - 1)]);
    }
    for (int j = 1; j <= WindowE::rows; ++j) {
        SCOPED_TRACE("row " + std::to_string(j));
        const Row &r = rows[j - 1];
        EXPECT_EQ(w->EditField2[j]->text(), r.n);
        EXPECT_EQ(w->EditField3[j]->text(), r.H);
        EXPECT_EQ(w->EditField8[j]->text(), r.H2O);
        EXPECT_EQ(w->EditField4[j]->text(), r.E0);
    }
    EXPECT_EQ(w->EditField5->text(), "7");
    EXPECT_EQ(w->EditField7->text(), "0");
    EXPECT_EQ(w->EditField6->text(), "0.3"); // the one global chosen potential

    // A series never stored reads back empty, with pH and mol/L "0" and no
    // data-set name.
    w->retrieve(5);
    EXPECT_EQ(w->EditField1[1]->text(), "");
    EXPECT_EQ(w->EditField4[1]->text(), "");
    EXPECT_EQ(w->EditField5->text(), "0");
    EXPECT_EQ(w->EditField7->text(), "0");
    EXPECT_EQ(Module1.name(3), "");
}

TEST_F(ETest, SpeciesCountSolidAndGap)
{
    // nK is the last row whose oxidised species holds any text; species 1
    // alone decides the solid, letter case aside; an empty species among
    // those the rows link is a gap, which the window names after Apply.
    struct Case
    {
        const char *what;
        std::array<QString, 7> species;
        Integer nK, iMs;
        bool gap;
    };
    const Case cases[] = {
        {"vanadium", {"V(s)", "V+2", "V+3", "VO+2", "VO2+", "", ""}, 4, 1, false},
        {"dissolved lowest", {"Fe+2", "Fe+3", "", "", "", "", ""}, 1, 0, false},
        {"solid typed second", {"V", "V(s)", "", "", "", "", ""}, 1, 0, false},
        {"capital S", {"MN(S)", "Mn+2", "", "", "", "", ""}, 1, 1, false},
        {"first and last only", {"A", "", "", "", "", "", "G"}, 6, 0, true},
        {"species 3 without 2", {"A", "", "C", "", "", "", ""}, 2, 0, true},
        {"species 2 without 1", {"", "B", "", "", "", "", ""}, 1, 0, true},
        {"a blank counts as typed", {"A", " ", "C", "", "", "", ""}, 2, 0, false},
        {"species 1 only", {"A", "", "", "", "", "", ""}, 0, 0, false},
        {"empty", {"", "", "", "", "", "", ""}, 0, 0, false},
        {"all seven", {"A", "B", "C", "D", "E", "F", "G"}, 6, 0, false},
    };
    Module1.itype = 31;
    WindowE *w = WindowE::get();
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        typeSpecies(w, c.species);
        QTest::keyClick(w->EditField1[1], Qt::Key_Enter);
        EXPECT_EQ(Module1.nK(1), c.nK);
        EXPECT_EQ(Module1.iMs(1), c.iMs);
        EXPECT_EQ(hasSpeciesGap(Module1, 1), c.gap);
        EXPECT_EQ(WindowE::shown(w->Label8), c.gap);
        EXPECT_EQ(WindowE::warningOf(w->Label8), c.gap ? WindowE::gapWarning : QString());
    }
}

TEST_F(ETest, GapWarningFollowsTheShownSeries)
{
    // The warning belongs to the series the form shows: stepping to a
    // series without a gap hides it, stepping back shows it again. It is
    // bold and blue, in the strip left of the example buttons, and fits.
    const AppFontScope font;
    WindowE *w = choose("DistributionE");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    Module1.no = 2;
    Module1.no2 = 2;
    Module1.io = 1;
    w->EditField1[2]->clear(); // V+2 gone: a gap in series 2
    w->PushButton4->click();
    ASSERT_TRUE(WindowE::shown(w->Label8));
    EXPECT_EQ(w->Label8->geometry(), QRect(10, 372, 160, 34));
    EXPECT_TRUE(w->Label8->font().bold());
    EXPECT_EQ(w->Label8->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(w->Label8->text(), "Species list has a gap: fill or clear it.");
    w->invalidateWindow();
    processEvents();
    EXPECT_EQ(lookProblems(w).join("; ").toStdString(), "");
    screenshot(w, "window_e/gap");

    w->PushButton2->click();
    EXPECT_EQ(Module1.no2, 1);
    EXPECT_FALSE(WindowE::shown(w->Label8));
    w->PushButton3->click();
    EXPECT_EQ(Module1.no2, 2);
    EXPECT_TRUE(WindowE::shown(w->Label8));
    // Filling the gap and applying clears it.
    type(w->EditField1[2], "V+2");
    QTest::keyClick(w->EditField1[2], Qt::Key_Return);
    EXPECT_FALSE(WindowE::shown(w->Label8));
}

TEST_F(ETest, DarkModeTurnsTheGapWarningYellow)
{
    fake.dark = true;
    Module1.itype = 31;
    WindowE *w = WindowE::get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Label8->palette().color(QPalette::WindowText), QColor(255, 225, 0));
}

TEST_F(ETest, OpensBesideTheMainWindow)
{
    // Frame beside frame, pulled left so that it ends at the screen's right
    // edge when the screen is narrow, and at the screen's left edge when the
    // screen is narrower than the window.
    Window1 *main = Window1::get();
    main->move(0, 40);
    processEvents();
    const QRect m = main->frameGeometry();
    for (const int screen : {1920, static_cast<int>(m.x() + m.width() + 100), 300}) {
        SCOPED_TRACE(screen);
        fake.screenWidth = screen;
        WindowE *w = choose("DistributionE");
        ASSERT_NE(w, nullptr);
        // The main window makes room where the screen holds both.
        expectBesideMain(w);
        if (screen == 300) {
            EXPECT_EQ(w->frameGeometry().x(), 0);
        }
        w->close();
        processEvents();
    }
}
