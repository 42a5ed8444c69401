// The metal-ligand formation constants window driven as a user drives it:
// chosen from the menus, typed into, applied with Enter, with the ligand-acid
// window as its companion, stepped through overlays.

#include "acidbase/ka_companions.h"
#include "acidbase/window_ka.h"
#include "metal/window_kf.h"
#include "options/option_window_look.h"
#include "shell/menu_bar.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace {

using Names = std::set<std::string>;

// The controls shown at creation (the hint Label7 follows activation and is
// left out of the comparisons).
const Names alwaysShown = {
    "StaticText8",     "EditField2(0)",  "EditField2(1)", "EditField2(2)",      "EditField2(3)",
    "EditField2(4)",   "EditField2(5)",  "CheckboxLogK",  "Checkboxf",          "StaticText11",
    "EditField10",     "PushButton1",    "PushButton4",   "BevelButtonExample", "BevelButtonClear",
    "BevelButtonHelp", "BevelButtonKeep"};

// The leading space belongs to the text: the solve tests compare this string whole with
// Module1.cursor_pos, so trimming it here would fail the rows that expect no marker.
const QString notFound = " No answer was found in plot range. Please check entered values.";

// Builds an expected set from another one. The base comes in by value, so the shared constant it
// was copied from stays as it was and can serve several plot types.
Names with(Names base, std::initializer_list<const char *> more,
           std::initializer_list<const char *> less = {})
{
    for (const char *m : more) {
        base.insert(m);
    }
    // Removal comes after insertion, so a name given in both lists ends up absent. Inserting a
    // name the base already holds, or erasing one it lacks, changes nothing.
    for (const char *l : less) {
        base.erase(l);
    }
    return base;
}

// Helpers shared by the tests of this window. They work on Module1, the state the program itself
// uses, so a test sets the globals it depends on before it opens the window, and rows of one test
// can see what earlier rows stored.
class KfTest : public GuiTest
{
protected:
    // Chooses a Plot or Solve item; ab1 = Module1.ab(1) picks the Solve code.
    static WindowKf *choose(const char *item, Integer ab1 = -1)
    {
        // Has to be set before the menu item runs, because the item reads it to pick the code:
        // SolveLigand gives 15 with -1 and 16 with 1, SolveDelta gives 17 and 18.
        Module1.ab(1) = ab1;
        chooseItem(item);
        // Null when the menu choice left no window open, which is why most callers assert on the
        // result before using it.
        return WindowKf::ifOpen();
    }

    // Collects the names of the form's own controls that are not hidden, so that a whole layout
    // can be compared in one step and a control too many fails as surely as one missing.
    static Names shownControls(const WindowKf *w)
    {
        Names names;
        // Only direct children are taken: widgets that Qt nests inside a control, such as the
        // parts of an edit field, would otherwise add names of their own. isHidden() asks whether
        // the control itself was hidden, whatever the state of its parent, where isVisible() would
        // also depend on the window being on screen.
        for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!c->isHidden() && c->objectName() != "Label7") {
                names.insert(c->objectName().toStdString());
            }
        }
        return names;
    }

    // Sends Return to the given field as a user would. The tests rely on it applying the whole
    // form, not just that field, which goes with PushButton4 being the default button.
    static void pressEnter(QWidget *focus) { QTest::keyClick(focus, Qt::Key_Return); }

    // Types the constants into Kf1..Kf6 (missing ones blank).
    static void typeConstants(WindowKf *w, const QStringList &constants)
    {
        // All six fields are written each time, so nothing typed by an earlier row survives. With
        // {"", "", "5"} the 5 lands in Kf3 and the other five end up blank.
        for (int j = 0; j < 6; ++j) {
            type(w->EditField2[static_cast<std::size_t>(j)],
                 j < constants.size() ? constants[j] : QString());
        }
    }
};

} // namespace

TEST_F(KfTest, FormAsCreated)
{
    // A code outside the family sets nothing up: the form as created.
    Module1.itype = 0;
    Module1.ab(1) = -1;
    WindowKf *w = WindowKf::get();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Module1.windowKfisopen);
    EXPECT_EQ(w->windowTitle(), "Metal Ligand Formation Constants");
    EXPECT_EQ(w->size(), QSize(370, 510));
    // Equal minimum and maximum sizes mean that the user cannot resize the window, so the fixed
    // geometries checked below hold for as long as it is open.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->windowType(), Qt::Tool);
    EXPECT_EQ(shownControls(w), alwaysShown);

    // 60 controls of the form plus the range warning and the "mL required"
    // note, each named once.
    const QList<QWidget *> all = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    Names names;
    for (QWidget *c : all) {
        names.insert(c->objectName().toStdString());
    }
    EXPECT_EQ(all.size(), 62);
    // A set drops repeated names, so 62 names from 62 widgets proves that no two share one. The
    // layout comparisons in the other tests need that, since they know a control by its name
    // alone.
    EXPECT_EQ(names.size(), 62u);

    EXPECT_EQ(w->EditField16->text(), "0"); // the series' strength
    EXPECT_EQ(w->EditField9->text(), "1");
    EXPECT_EQ(w->EditField10->text(), "1");
    // Refilled from a series never stored: the texts kept at start.
    for (QLineEdit *blank : {w->EditField1, w->EditField8, w->EditField12, w->EditField13,
                             w->EditField14, w->EditField15}) {
        EXPECT_EQ(blank->text(), "") << blank->objectName().toStdString();
    }
    EXPECT_TRUE(w->RadioButton1[0]->isChecked());
    EXPECT_EQ(w->StaticText11->text(), "Buffer formation function");
    EXPECT_EQ(w->StaticText19->text(), "Chosen ionic\nstrength");
    EXPECT_EQ(w->EditField2[3]->geometry(), QRect(70, 138, 80, 22));
    EXPECT_EQ(w->EditField13->geometry(), QRect(200, 173, 80, 22));
    EXPECT_EQ(w->PushButton4->geometry(), QRect(245, 299, 80, 20));
    EXPECT_EQ(w->GroupBox1->geometry(), QRect(10, 422, 190, 46));
    EXPECT_TRUE(w->PushButton4->isDefault());
    // StrongFocus takes the focus on a click as well as by Tab, whereas TabFocus takes it by Tab
    // only. Clicking BevelButtonKeep therefore leaves the focus in the field being typed into.
    EXPECT_EQ(w->PushButton4->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(w->BevelButtonKeep->focusPolicy(), Qt::TabFocus);
    EXPECT_FALSE(w->StaticText20->isEnabled());
    EXPECT_FALSE(w->StaticText15->isEnabled());
    EXPECT_EQ(w->Label5->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

// Opens the window from the menu once per plot type and checks the code it sets, the exact set of
// controls on show, the captions and the state of the two choices. The expected sets build on each
// other, so a control added to sideReactions is expected for all codes from 13 up.
TEST_F(KfTest, SetUpByPlotType)
{
    struct Row
    {
        const char *item;
        Integer ab1, imL;
        Integer code;
        Names shown;
        QString metalCaption, ligandCaption, functionCaption;
    };
    const QString buffer = "Buffer formation function";
    const QString other = "Other formation function";
    const QString total = "Total metal, mol/L";
    const QString titrant = "Ligand titrant, mol/L";
    // Blank concentrations: each visible field raises its "mol/L required".
    const Names sideReactions = with(alwaysShown,
                                     {"StaticText10", "EditField9", "Label9", "StaticText15",
                                      "PushButton5", "PushButton6", "StaticText20"});
    const Names titration = with(sideReactions,
                                 {"StaticText1", "EditField1", "Label4", "StaticText9",
                                  "EditField8", "Label5", "CheckboxmL"});
    // The stacked titration has neither concentration field: its caption says that titrant and
    // analyte share one mol/L, with the key on the plot. Only that caption and the volume box join
    // the common controls.
    const Names stacked = with(sideReactions, {"StaticText1", "CheckboxmL"});
    const Names ligand = with(sideReactions,
                              {"StaticText1", "EditField1", "Label4", "StaticText9", "EditField8",
                               "Label5", "GroupBox1", "RadioButton1(0)", "RadioButton1(1)"});
    // Here the ligand is chosen rather than solved for, so its field, the pL box and the table
    // button replace the concentration fields. Code 18 adds the metal concentration back, as its
    // row below shows.
    const Names delta = with(sideReactions,
                             {"StaticText14", "CheckboxpL", "EditField13", "PushButton7",
                              "GroupBox1", "RadioButton1(0)", "RadioButton1(1)"});
    const Row rows[] = {
        {"DistributionKf", -1, 0, 11, with(alwaysShown, {"StaticText15", "PushButton5"}), total,
         titrant, other},
        {"LogConcKf", -1, 0, 12,
         with(alwaysShown, {"StaticText1", "EditField1", "Label4", "StaticText15", "PushButton5"}),
         total, titrant, other},
        {"TitrateKf", -1, 0, 13, titration, "Initial metal, mol/L", titrant, buffer},
        {"TitrateKf", -1, 1, 13, with(titration, {"StaticText13", "EditField12", "Label12"}),
         "Initial metal, mol/L", titrant, buffer},
        {"TitrateDistributionLigand", -1, 0, 14, titration, "Initial metal, mol/L", titrant,
         buffer},
        {"StackedTitrateKf", -1, 0, 19, stacked,
         "Titrant and analyte\nwill have same mol/L\n(see key on plot)", titrant, buffer},
        {"StackedTitrateKf", -1, 1, 19, with(stacked, {"StaticText13", "EditField12", "Label12"}),
         "Titrant and analyte\nwill have same mol/L\n(see key on plot)", titrant, buffer},
        {"SolveLigand", -1, 0, 15, ligand, total, "Total ligand, mol/L", buffer},
        {"SolveLigand", 1, 0, 16, ligand, total, "Total ligand, mol/L", buffer},
        {"SolveDelta", -1, 0, 17, delta, total, titrant, buffer},
        {"SolveDelta", 1, 0, 18, with(delta, {"StaticText1", "EditField1", "Label4"}), total,
         titrant, buffer},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.item + std::string(" code ") + std::to_string(r.code) + " imL "
                     + std::to_string(r.imL));
        // The window reads imL while it opens, to tick CheckboxmL and to show the volume controls,
        // so it must be in place before the menu item is chosen.
        Module1.imL = r.imL;
        Module1.Kftext(11, 1) = "7.5"; // the stored pH of the ligand
        WindowKf *w = choose(r.item, r.ab1);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Module1.itype, r.code);
        EXPECT_EQ(shownControls(w), r.shown);
        EXPECT_EQ(w->StaticText1->text(), r.metalCaption);
        EXPECT_EQ(w->StaticText9->text(), r.ligandCaption);
        EXPECT_EQ(w->StaticText11->text(), r.functionCaption);
        EXPECT_EQ(w->CheckboxmL->isChecked(), r.imL == 1);
        // The second radio button mirrors ab(1): it is checked for codes 16 and 18, and unchecked
        // in the rows opened with -1, including the types that do not show the buttons at all.
        EXPECT_EQ(w->RadioButton1[1]->isChecked(), r.ab1 == 1);
        // 11 and 12 keep the form's caption.
        EXPECT_EQ(w->StaticText10->text(),
                  "Fraction of free ligand fully deprotonated at pH "
                      + QString(r.code >= 13 ? "7.5" : "14"));
        EXPECT_EQ(w->GroupBox1->title(), "Plot style");
        // Ends this row's window before the next menu choice, so that each row tests a form being
        // opened and not one switched from another plot type.
        w->close();
        processEvents();
    }
}

// Checks what opening copies from the stored series into the form, and the plot title composed on
// the way. The title starts with Kftext(0, 1) and gains a part for each side reaction in play: aN
// of 0.5 adds the protonation part with name(0), F0prime of 3 adds the complexation part with
// name(5), and a value of 1 adds nothing.
TEST_F(KfTest, OpeningSetsSwitchesHeadingAndTitle)
{
    struct Row
    {
        Integer Kflog, pLog;
        float aN;
        double F0prime;
        QString heading, title;
    };
    const Row rows[] = {
        {1, 1, 1.0f, 1.0, "Log K values (leave blank if no value)", "Cu+2 with NH3"},
        {0, 0, 1.0f, 1.0, "K values (may use E notation, leave blank if no value)",
         "Cu+2 with NH3"},
        {1, 0, 0.5f, 3.0, "Log K values (leave blank if no value)",
         "Cu+2 with NH3, NH4+ titrant protonation, acetate buffer complexation"},
        {0, 1, 1.0f, 3.0, "K values (may use E notation, leave blank if no value)",
         "Cu+2 with NH3, acetate buffer complexation"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.title.toStdString());
        Module1.Kflog(1) = r.Kflog;
        Module1.pLog(1) = r.pLog;
        Module1.aN(1) = r.aN;
        Module1.F0prime(1) = r.F0prime;
        Module1.Kftext(0, 1) = "Cu+2 with NH3";
        Module1.name(0) = "NH4+";
        Module1.name(5) = "acetate";
        WindowKf *w = choose("SolveDelta");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Module1.mytitle(1), r.title);
        EXPECT_EQ(w->CheckboxLogK->isChecked(), r.Kflog == 1);
        EXPECT_EQ(w->CheckboxpL->isChecked(), r.pLog == 1);
        EXPECT_EQ(w->StaticText8->text(), r.heading);
        EXPECT_EQ(w->StaticText14->text(), r.pLog == 1 ? "Chosen pL" : "Chosen [L]");
        // Opening must leave the guard set, since the test setting it to false further down treats
        // that as the blocked state.
        EXPECT_TRUE(Module1.doprocess);
        w->close();
        processEvents();
    }
}

// Takes each row through a full round: type, apply, compare the stored numbers and texts, close,
// open again and compare the fields. The rows run in order on one series, so a refused row is
// judged against whatever the rows before it left behind.
TEST_F(KfTest, StoreAndRetrieveKeepEveryTextAsTyped)
{
    constexpr double big = std::numeric_limits<double>::max();
    constexpr double tiny = std::numeric_limits<double>::denorm_min();
    struct Row
    {
        const char *what;
        bool logMode;
        QStringList constants;
        std::array<double, 6> Kf;
        // The position of the highest constant that has a value, not how many there are: "1.26e4",
        // blank, "5" gives 3. In log mode a typed 0 counts, as 10^0 is 1, so two zeros give 2; in
        // plain mode a 0 counts as no value.
        Integer nK;
        // Empty for a row that is accepted. Any text marks the row as refused, and the loop
        // derives all its other expectations from that.
        QString warning;
    };
    const Row rows[] = {
        {"log, Cu-NH3",
         true,
         {"3.99", "3.34", "2.73", "1.97"},
         {std::pow(10.0, 3.99), std::pow(10.0, 3.34), std::pow(10.0, 2.73), std::pow(10.0, 1.97), 0,
          0},
         4,
         ""},
        {"plain with a gap", false, {"1.26e4", "", "5"}, {12600, 0, 5, 0, 0, 0}, 3, ""},
        {"all blank", true, {}, {0, 0, 0, 0, 0, 0}, 0, ""},
        {"only Kf3, log", true, {"", "", "5"}, {0, 0, 1e5, 0, 0, 0}, 3, ""},
        {"plain zero is no value, blanks around are taken",
         false,
         {"0", "", "  2.5e3"},
         {0, 0, 2500, 0, 0, 0},
         3,
         ""},
        {"log zero is K = 1", true, {"0", "0"}, {1, 1, 0, 0, 0, 0}, 2, ""},
        // Refused rows store none of the form: the series keeps what it held
        // before (Kf and nK unused), and the warning names every refused field.
        {"a text that is not a number", false, {"0", "abc", "  2.5e3"}, {}, 0, "Kf2: not a number"},
        {"negative plain constant", false, {"-5", "100"}, {}, 0, "Kf1 out of range"},
        {"log beyond the double range",
         true,
         {"16.45", "309", "", "-400"},
         {},
         0,
         "Kf2, Kf4 out of range"},
        {"a comma that may group thousands",
         true,
         {"16,450"},
         {},
         0,
         "Kf1: comma may group thousands"},
    };
    WindowKf *w = choose("TitrateKf");
    ASSERT_NE(w, nullptr);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        // The box is clicked only when the mode must change, because a click both toggles it and
        // applies the form with the texts still in it from the row before.
        if (w->CheckboxLogK->isChecked() != r.logMode) {
            w->CheckboxLogK->click();
        }
        // What the series holds before this row's Apply (the Log K box above
        // has already applied the form under its new reading).
        std::array<double, 6> heldKf {};
        QStringList heldTexts;
        for (int j = 1; j <= 6; ++j) {
            // Taken after the click and before the typing. A refused form must leave exactly these
            // values, for instance two plain zeros read as no value once the box has gone from log
            // to plain ahead of the "abc" row.
            heldKf[static_cast<std::size_t>(j - 1)] = Module1.Kf(j, 1);
            // The text of constant j sits in slot j + 1 of Kftext, so Kf1 to Kf6 use slots 2 to 7
            // and slot 8 holds the ligand concentration. The second index is the series.
            heldTexts.append(Module1.Kftext(j + 1, 1));
        }
        const Integer heldNK = Module1.nK(1);
        typeConstants(w, r.constants);
        type(w->EditField1, "0.1");
        type(w->EditField8, " 0.05");
        type(w->EditField9, "0.5");
        type(w->EditField10, "2.5");
        pressEnter(w->EditField1);

        const bool refused = !r.warning.isEmpty();
        // One refused field holds back the good ones too: in "16.45", "309", blank, "-400" the
        // first is a valid log constant, yet none of the four is stored. 10^309 overflows a double
        // and 10^-400 underflows to zero, so the warning names Kf2 and Kf4.
        const QStringList taken = refused ? heldTexts : r.constants;
        // This holds for refused rows as well. Where such a row changes the mode, the form still
        // shows two zeros at the click, valid under both readings, so the click itself has already
        // stored the new flag.
        EXPECT_EQ(Module1.Kflog(1), r.logMode ? 1 : 0);
        for (int j = 1; j <= 6; ++j) {
            const double expected = refused ? heldKf[static_cast<std::size_t>(j - 1)]
                                            : r.Kf[static_cast<std::size_t>(j - 1)];
            // Values kept through a refusal must match to the last bit, as nothing may have been
            // recomputed. Zero is compared exactly too, because a tolerance relative to the
            // expected value leaves no margin there. The powers of ten get 1e-12 of their size for
            // rounding.
            if (refused || expected == 0.0 || expected == big || expected == tiny) {
                EXPECT_EQ(Module1.Kf(j, 1), expected) << "Kf" << j;
            } else {
                EXPECT_NEAR(Module1.Kf(j, 1), expected, expected * 1e-12) << "Kf" << j;
            }
            EXPECT_EQ(Module1.Kftext(j + 1, 1), j <= taken.size() ? taken[j - 1] : QString());
        }
        EXPECT_EQ(Module1.nK(1), refused ? heldNK : r.nK);
        EXPECT_EQ(w->Label11->text(), r.warning);
        EXPECT_EQ(WindowKf::shown(w->Label11), !r.warning.isEmpty());
        // These four fields are typed alike in all rows and the first row is accepted, so the
        // values hold whether this row was taken or refused. The space in " 0.05" is skipped when
        // the number is read but stays in the stored text.
        EXPECT_FLOAT_EQ(Module1.CM(1), 0.1f);
        EXPECT_FLOAT_EQ(Module1.CL(1), 0.05f);
        EXPECT_FLOAT_EQ(Module1.aN(1), 0.5f);
        EXPECT_DOUBLE_EQ(Module1.F0prime(1), 2.5);
        EXPECT_EQ(Module1.Kftext(8, 1), " 0.05");

        // Closed and opened again, the form shows the texts as typed (a
        // refused form's texts close with it: those last taken show).
        w->close();
        processEvents();
        // Opened directly and not through the menu, so the form is filled from the stored series
        // with the plot type left as it was. The loop goes on with this new window, as the old
        // pointer must not be used after the close.
        w = WindowKf::get();
        EXPECT_EQ(w->CheckboxLogK->isChecked(), r.logMode);
        for (int j = 0; j < 6; ++j) {
            EXPECT_EQ(w->EditField2[static_cast<std::size_t>(j)]->text(),
                      j < taken.size() ? taken[j] : QString());
        }
        EXPECT_EQ(w->EditField8->text(), " 0.05");
        EXPECT_EQ(w->EditField9->text(), "0.5");
        EXPECT_EQ(w->EditField10->text(), "2.5");
    }
}

// Uses SolveDelta with ab(1) at 1, which shows the chosen ligand field. One field serves two
// readings: "6" means 1e-6 mol/L with the pL box ticked and 6 mol/L without it.
TEST_F(KfTest, ChosenLigandAndChargesAreStored)
{
    WindowKf *w = choose("SolveDelta", 1);
    ASSERT_NE(w, nullptr);
    struct Row
    {
        bool pL;
        QString typed;
        float L;
    };
    // pL box ticked: 10^-pL; unticked: [L] itself; blank: L kept.
    const Row rows[] = {{true, "6", 1e-6f},
                        {false, "6", 6.0f},
                        {false, "", 6.0f},
                        {true, "2.5", static_cast<float>(std::pow(10.0, -2.5))}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.typed.toStdString());
        // Toggling changes how the text already in the field is read, so the box is brought to the
        // row's state before the new text is typed and applied.
        if (w->CheckboxpL->isChecked() != r.pL) {
            w->CheckboxpL->click();
        }
        type(w->EditField13, r.typed);
        pressEnter(w->EditField13);
        EXPECT_EQ(Module1.pLog(1), r.pL ? 1 : 0);
        EXPECT_FLOAT_EQ(Module1.L(1), r.L);
        // The text is stored even where the number is not: a blank field leaves L at the 6.0 of
        // the row before, while its text becomes empty.
        EXPECT_EQ(Module1.Kftext(13, 1), r.typed);
    }

    // Charges truncated toward zero, texts kept as typed.
    type(w->EditField14, "2.9");
    type(w->EditField15, "-1.5");
    pressEnter(w->EditField14);
    EXPECT_EQ(Module1.chargeM(1), 2);
    // Shows the direction of the truncation: -1.5 becomes -1, where rounding down would give -2.
    EXPECT_EQ(Module1.chargeL(1), -1);
    EXPECT_EQ(Module1.Kftext(14, 1), "2.9");
    EXPECT_EQ(Module1.Kftext(15, 1), "-1.5");
}

// Charges up to 10 in size, of either sign, pass with corrections on; 11 and beyond bring a
// message and switch the corrections off. With corrections off, the same large charges pass
// without a word.
TEST_F(KfTest, ChargesTooLargeForCorrections)
{
    struct Row
    {
        bool corrections;
        QString metal, ligand;
        QString message; // empty: none
        Integer iDavies;
    };
    const Row rows[] = {
        {true, "10", "-10", "", 1},
        {true, "+12", "-14", "A metal charge of +12  is too large for acitivity corrections!", 0},
        {true, "-11", "0", "A metal charge of -11  is too large for acitivity corrections!", 0},
        {true, "2", "-12", "A ligand charge of -12 is too large for activity corrections!", 0},
        {false, "12", "-14", "", 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE((r.metal + " " + r.ligand).toStdString());
        Module1.iDavies(1) = r.corrections ? 1 : 0;
        // All rows work on series 1, so without this reset the form would open filled with the
        // large charges typed by the row before.
        Module1.Kftext(14, 1) = "0";
        Module1.Kftext(15, 1) = "0";
        WindowKf *w = choose("TitrateKf");
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->Checkboxf->isChecked(), r.corrections);
        ASSERT_EQ(WindowKf::shown(w->EditField14), r.corrections);
        type(w->EditField14, r.metal);
        type(w->EditField15, r.ligand);
        // Cleared after the typing, so that only messages raised by Enter are counted.
        fake.messages.clear();
        pressEnter(w->EditField14);
        // The list holds at most one message. In the row with "+12" and "-14" both charges are too
        // large, but only the metal is reported, with its charge written as typed, plus sign
        // included. The comparison is exact, spacing included.
        const QStringList expected = r.message.isEmpty() ? QStringList() : QStringList {r.message};
        EXPECT_EQ(fake.messages, expected);
        EXPECT_EQ(Module1.iDavies(1), r.iDavies);
        EXPECT_EQ(w->Checkboxf->isChecked(), r.iDavies == 1);
        w->close();
        processEvents();
    }
}

// Covers a strength that is accepted, one that is refused, and the spread of an accepted one over
// an overlay. The field shows because iDavies is set before the window opens.
TEST_F(KfTest, IonicStrengthIsCheckedAndSharedInTheLigandSolve)
{
    Module1.iDavies(1) = 1;
    WindowKf *w = choose("SolveLigand");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(WindowKf::shown(w->EditField16));
    type(w->EditField16, "0.1");
    pressEnter(w->EditField16);
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.1f);
    EXPECT_FALSE(WindowKf::shown(w->Label11));

    // A negative strength is refused: the series keeps 0.1, the label says so.
    type(w->EditField16, "-1");
    pressEnter(w->EditField16);
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.1f);
    EXPECT_EQ(w->Label11->text(), "ionic strength out of range");
    EXPECT_TRUE(WindowKf::shown(w->Label11));

    // Three series of one solution share the strength and the flag.
    Module1.no = 3;
    Module1.no2 = 2;
    // Cleared on purpose, so that the loop below proves that the flag is copied to series 3. The
    // current series is 2, so both series 1 and series 3 must receive values they were not given
    // directly.
    Module1.iDavies(3) = 0;
    type(w->EditField16, "0.05");
    pressEnter(w->EditField16);
    for (Integer s : {1, 2, 3}) {
        EXPECT_FLOAT_EQ(Module1.ionicstrength(s), 0.05f) << s;
        EXPECT_EQ(Module1.iDavies(s), 1) << s;
    }
}

// Series 1 is current while series 3 is the last, and their [H+] differ. In the first row 1e-9
// gives "9.000"; a text made from the last series would read "5.000" instead. The pH is written
// with three decimals.
TEST_F(KfTest, StoredPHFollowsTheStoredSeries)
{
    // The pH text of a series comes from its own [H+]; "14" for an [H+]
    // that gives no pH.
    struct Row
    {
        double H1, H3;
        QString text1;
    };
    const Row rows[] = {
        {1e-9, 1e-5, "9.000"},
        {std::pow(10.0, -9.244), 0.0, "9.244"},
        {0.0, 1e-5, "14"},
        {-1.0, 1e-5, "14"},
        {std::numeric_limits<double>::infinity(), 1e-5, "14"},
        {std::numeric_limits<double>::quiet_NaN(), 1e-5, "14"},
    };
    WindowKf *w = choose("TitrateKf");
    ASSERT_NE(w, nullptr);
    // Overlay on, three series, the first one current: a setting in which the current series and
    // the last one cannot be mistaken for each other.
    Module1.io = 1;
    Module1.no = 3;
    Module1.no2 = 1;
    for (const Row &r : rows) {
        SCOPED_TRACE(r.text1.toStdString());
        Module1.H(1) = r.H1;
        Module1.H(3) = r.H3;
        w->PushButton4->click();
        EXPECT_EQ(Module1.Kftext(11, 1), r.text1);
    }
}

// A stored pH text that cannot be read as a finite number shows as "14" in the caption. That
// includes "nan" and "inf", which some number parsers accept, and "1e999", which overflows a
// double. Readable texts are shown unchanged, so "9.000" keeps its zeros.
TEST_F(KfTest, OpeningRepairsAStoredPHThatIsNoNumber)
{
    struct Row
    {
        QString stored, shown;
    };
    const Row rows[]
        = {{"9.000", "9.000"}, {"14", "14"}, {"nan", "14"}, {"NaN", "14"},  {"inf", "14"},
           {"-inf", "14"},     {"", "14"},   {"abc", "14"}, {"1e999", "14"}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.stored.toStdString());
        Module1.Kftext(11, 1) = r.stored;
        WindowKf *w = choose("TitrateKf");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->StaticText10->text(),
                  "Fraction of free ligand fully deprotonated at pH " + r.shown);
        w->close();
        processEvents();
    }
}

TEST_F(KfTest, ApplyRunsTheLigandAcidWindowFirst)
{
    // Ammonia's acid (log Ka -9.244) at a fixed pH of 9.244 is half
    // deprotonated: Apply here processes the acid window first, which writes
    // the fraction and its pH, then stores them with this window's series.
    WindowKf *w = choose("TitrateKf");
    ASSERT_NE(w, nullptr);
    type(w->EditField2[0], "16.45");
    type(w->EditField1, "0.1");
    type(w->EditField8, "0.1");
    type(w->EditField15, "-2");
    w->PushButton6->click(); // "Calc": opens the acid window
    processEvents();
    WindowKa *ka = WindowKa::ifOpen();
    ASSERT_NE(ka, nullptr);
    EXPECT_EQ(ka->windowTitle(), "Ligand Acid Dissociation Constants");
    type(ka->EditField2[0], "-9.244");
    type(ka->EditField11, "9.244");

    w = WindowKf::ifOpen();
    ASSERT_NE(w, nullptr);
    processEvents();
    // Read once the pending events are done, so that paints left over from opening the acid window
    // are not taken for the one Enter must cause.
    const int paints = Window1::get()->paintCount();
    pressEnter(w->EditField1);
    processEvents();
    EXPECT_GT(Window1::get()->paintCount(), paints);
    // At a pH equal to the pKa, acid and base are present in equal amounts, so the fraction is 1 /
    // (1 + 1) = 0.5. The field held another value before, so this shows that the acid window wrote
    // it during the Apply.
    EXPECT_NEAR(Val(w->EditField9->text()), 0.5, 1e-5) << w->EditField9->text().toStdString();
    EXPECT_NEAR(Module1.aN(1), 0.5f, 1e-5f);
    EXPECT_EQ(Module1.Kftext(9, 1), w->EditField9->text());
    EXPECT_EQ(w->StaticText10->text(), "Fraction of free ligand fully deprotonated at pH 9.244");
    EXPECT_EQ(Module1.Kftext(11, 1), "9.244");
    // 10^16.45 is about 2.8e16, so a margin of 1e4 is still a relative one of roughly 4e-13.
    EXPECT_NEAR(Module1.Kf(1, 1), std::pow(10.0, 16.45), 1e4);
    // The ligand charge stays the one of this window's field, whatever
    // charge the acid window's constants would give (ammonia: 0).
    EXPECT_EQ(w->EditField15->text(), "-2");
    EXPECT_EQ(Module1.chargeL(1), -2);

    // Reopened, the acid window shows the stored pH as its fixed pH.
    ka->close();
    processEvents();
    w->PushButton6->click();
    processEvents();
    ka = WindowKa::ifOpen();
    ASSERT_NE(ka, nullptr);
    EXPECT_EQ(ka->EditField11->text(), "9.244");
}

TEST_F(KfTest, ApplyAndKeepRunTheCompanionsFirst)
{
    // The routines that run, in order, as the track messages name them.
    WindowKf *w = choose("TitrateKf");
    ASSERT_NE(w, nullptr);
    const QString prefix = QString("Preferences/track is on.") + Module1.CR + Module1.CR;
    // Presses one button action with tracking on and returns the names of the routines reported,
    // in order. Events are run beforehand so that work still pending does not slip into the list,
    // and tracking is switched off again at once.
    const auto ran = [&](void (WindowKf::*press)()) {
        processEvents();
        Module1.track = true;
        fake.messages.clear();
        (w->*press)();
        Module1.track = false;
        QStringList routines;
        for (const QString &m : fake.messages) {
            // Paint reports are left out because the moment of a repaint depends on the event
            // loop, not on the order under test.
            if (m.startsWith(prefix) && !m.endsWith(".Paint")) {
                routines << m.mid(prefix.size());
            }
        }
        return routines;
    };
    const QStringList alone = {"WindowKf.store", "WindowKf.process"};
    EXPECT_EQ(ran(&WindowKf::PushButton4_Action), alone);

    w->PushButton6->click(); // the acid window opens beside
    processEvents();
    ASSERT_TRUE(Module1.windowKaisopen);
    const QStringList withAcid = ran(&WindowKf::PushButton4_Action);
    SCOPED_TRACE(withAcid.join(", ").toStdString());
    ASSERT_FALSE(withAcid.isEmpty());
    EXPECT_EQ(withAcid.first(), "WindowKa.store");
    // The acid window can process this window through its companions, so an Apply started here
    // could easily run it twice; the counts pin it to once.
    EXPECT_EQ(withAcid.count("WindowKf.store"), 1);
    EXPECT_EQ(withAcid.count("WindowKf.process"), 1);
    EXPECT_LT(withAcid.indexOf("WindowKa.process"), withAcid.indexOf("WindowKf.store"));
    EXPECT_LT(withAcid.indexOf("WindowKf.store"), withAcid.indexOf("WindowKf.process"));
    // Keep applies the same way before it writes its record.
    const QStringList kept = ran(&WindowKf::BevelButtonKeep_Action);
    // Only the beginning is compared, as Keep goes on to write its record after the same steps as
    // Apply.
    EXPECT_EQ(kept.mid(0, withAcid.size()), withAcid);
}

// An explicit Apply must work even while doprocess is false. The marker text "4.5" and icursor 1
// show that the processing really ran.
TEST_F(KfTest, ApplyRunsWhateverTheGuardHolds)
{
    WindowKf *w = choose("SolveDelta");
    ASSERT_NE(w, nullptr);
    type(w->EditField13, "4.5");
    Module1.doprocess = false;
    w->PushButton4->click();
    EXPECT_EQ(Module1.cursor_pos, "4.5");
    EXPECT_EQ(Module1.icursor, 1);
    // Module1 is shared, so the guard is put back for whatever runs next.
    Module1.doprocess = true;
}

// Solves for the free ligand and checks the marker, the stored text and the stored concentration.
// With log K1 5, CM 0.001 and CL 0.01 nearly all the metal is bound, leaving about 0.009 mol/L,
// hence pL 2.046. With a fraction of 0.5, only half of that is fully deprotonated, 0.0045, hence
// 2.347. At equivalence with log K1 16.3, the free ligand is the root of 0.01 / 10^16.3, hence
// 9.150.
TEST_F(KfTest, SolveLigandAsAUser)
{
    struct Row
    {
        const char *what;
        QStringList logK;
        QString CM, CL, aN;
        double pL; // < 0: refused
    };
    const Row rows[] = {
        {"log K1 5", {"5"}, "0.001", "0.01", "1", 2.046},
        {"log K1 5, half deprotonated ligand", {"5"}, "0.001", "0.01", "0.5", 2.347},
        {"Cu-NH3, CM = CL", {"3.99", "3.34", "2.73", "1.97"}, "0.1", "0.1", "1", 3.709},
        {"Cu-NH3, CL ten times CM", {"3.99", "3.34", "2.73", "1.97"}, "0.01", "0.1", "1", 1.211},
        {"log K1 16.3, half the ligand", {"16.3"}, "0.01", "0.005", "1", 16.300},
        {"log K1 16.3 at equivalence", {"16.3"}, "0.01", "0.01", "1", 9.150},
        {"root below pL 1", {"5"}, "0.001", "0.5", "1", 0.302},
        {"no ligand", {"5"}, "0.001", "0", "1", -1},
        {"no free ligand fraction", {"5"}, "0.001", "0.01", "", -1},
    };
    WindowKf *w = choose("SolveLigand");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Module1.itype, 15);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        typeConstants(w, r.logK);
        type(w->EditField1, r.CM);
        type(w->EditField8, r.CL);
        type(w->EditField9, r.aN);
        type(w->EditField13, "");
        // Stale values are planted before each solve, so that a solve which stores nothing cannot
        // pass on the result of the row before.
        Module1.Kftext(13, 1) = "old";
        Module1.L(1) = 0.0f;
        pressEnter(w->EditField8);
        // Without ligand, or without a free fraction, there is no root: the marker turns into the
        // message, and the stored text is emptied so that "old" cannot be taken for an answer.
        if (r.pL < 0) {
            EXPECT_EQ(Module1.icursor, 2);
            EXPECT_EQ(Module1.cursor_pos, notFound);
            EXPECT_EQ(Module1.Kftext(13, 1), "");
            continue;
        }
        EXPECT_EQ(Module1.icursor, 1);
        // The expected values carry three decimals, so the margin is half a unit of the last one.
        // The check of L further down is a little wider, because L also passes through single
        // precision.
        EXPECT_NEAR(Val(Module1.cursor_pos), r.pL, 0.0005) << Module1.cursor_pos.toStdString();
        EXPECT_EQ(Module1.Kftext(13, 1), Module1.cursor_pos);
        EXPECT_NEAR(std::log10(Module1.L(1)), -r.pL, 0.0006);
    }
    // Both concentrations are filled in the last row, so neither "mol/L required" note may be left
    // standing.
    EXPECT_FALSE(WindowKf::shown(w->Label4));
    EXPECT_FALSE(WindowKf::shown(w->Label5));
}

// The rows depend on their order: a refused text leaves the marker where an earlier row put it, as
// "abc" leaves it at 5.5. The marker is written in pL whatever the box says, so a typed [L] of
// 1e-5 appears as "5". A comma followed by two digits is a decimal comma, "6,25" being 6.25, but
// "12,500" could also group thousands and is refused.
TEST_F(KfTest, SolveDeltaMarksTheChosenLigand)
{
    struct Row
    {
        bool pL;
        QString typed;
        Integer icursor;
        QString cursor;
        QString warning; // a refused text: the marker stays where it was
    };
    const Row rows[] = {
        {true, "5.5", 1, "5.5", ""},
        {true, "abc", 1, "5.5", "chosen pL: not a number"},
        {true, "6,25", 1, "6.25", ""}, // the marker's label writes a point
        {true, "12,500", 1, "6.25", "chosen pL: comma may group thousands"},
        {false, "1e-5", 1, "5", ""},
        {false, "-1", 1, "5", "chosen [L]: negative"},
        {false, "", 2, notFound, ""},
        {false, "0", 2, notFound, ""},
    };
    WindowKf *w = choose("SolveDelta", 1);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Module1.itype, 18);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.typed.toStdString());
        // The click applies the old text under the new reading, which may raise a warning or move
        // the marker. The Enter below applies the row's own text, and only its outcome is
        // compared.
        if (w->CheckboxpL->isChecked() != r.pL) {
            w->CheckboxpL->click();
        }
        type(w->EditField13, r.typed);
        pressEnter(w->EditField13);
        EXPECT_EQ(Module1.icursor, r.icursor);
        EXPECT_EQ(Module1.cursor_pos, r.cursor);
        EXPECT_EQ(w->Label11->text(), r.warning);
    }
}

// The rows together describe the rule: the frame shows with the overlay on (io 1), more than one
// series, and a type other than the stacked titration (19). Within it, "previous" needs no2 above
// 1 and "next" needs no2 below no, so series 2 of 3 has both.
TEST_F(KfTest, NavigatorVisibility)
{
    struct Row
    {
        Integer io, no, no2, itype;
        bool frame, previous, next;
    };
    const Row rows[] = {
        {0, 3, 2, 13, false, false, false}, {1, 1, 1, 13, false, false, false},
        {1, 3, 1, 13, true, false, true},   {1, 3, 3, 13, true, true, false},
        {1, 3, 2, 11, true, true, true},    {1, 3, 2, 19, false, false, false},
        {1, 2, 2, 18, true, true, false},
    };
    Module1.itype = 13;
    WindowKf *w = WindowKf::get();
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.itype) + " " + std::to_string(r.no2) + "/"
                     + std::to_string(r.no));
        Module1.io = r.io;
        Module1.no = r.no;
        Module1.no2 = r.no2;
        Module1.itype = r.itype;
        // The globals are changed behind the window's back, so it needs this repaint to bring its
        // navigator up to date.
        repaintWindow(WindowId::Kf);
        EXPECT_EQ(WindowKf::shown(w->GroupBox2), r.frame);
        EXPECT_EQ(WindowKf::shown(w->StaticText16), r.frame);
        EXPECT_EQ(WindowKf::shown(w->PushButton2), r.previous);
        EXPECT_EQ(WindowKf::shown(w->PushButton3), r.next);
        if (r.frame) {
            EXPECT_EQ(w->StaticText16->text(),
                      QString("Equilibrium series %1 of %2").arg(r.no2).arg(r.no));
        }
    }
}

// Builds an overlay of two series with different Kf1 texts, then steps back and forth. Each step
// must keep the texts of the series being left and show those of the series being entered.
TEST_F(KfTest, NavigatorStepsThroughAnOverlay)
{
    WindowKf *w = choose("TitrateKf");
    ASSERT_NE(w, nullptr);
    type(w->EditField2[0], "16.45");
    type(w->EditField1, "0.1");
    pressEnter(w->EditField1);
    menuItem("OptionOverlay")->trigger();
    processEvents();
    ASSERT_EQ(WindowKf::ifOpen(), w);
    EXPECT_EQ(Module1.no2, 2);
    EXPECT_EQ(w->StaticText16->text(), "Equilibrium series 2 of 2");
    type(w->EditField2[0], "10.3");
    pressEnter(w->EditField2[0]);

    // With the acid window open, "<" refills it with series 1 as well.
    w->PushButton6->click();
    processEvents();
    ASSERT_NE(WindowKa::ifOpen(), nullptr);
    // Slot 11 of series 1, the one about to be entered. The acid window's fixed pH must show this
    // text after the step, which proves that it was refilled too.
    Module1.Kftext(11, 1) = "9.000";
    type(w->EditField2[0], "10.4"); // kept by "<" without processing
    processEvents();
    const int paints = Window1::get()->paintCount();
    w->PushButton2->click();
    processEvents();
    EXPECT_EQ(Module1.no2, 1);
    // The first index is the slot of Kf1, the second the series: the edit belongs to series 2,
    // although series 1 is current by now. The unchanged paint count then shows that stepping did
    // not redraw the plot.
    EXPECT_EQ(Module1.Kftext(2, 2), "10.4");
    EXPECT_EQ(Window1::get()->paintCount(), paints);
    EXPECT_EQ(w->EditField2[0]->text(), "16.45");
    EXPECT_EQ(w->StaticText16->text(), "Equilibrium series 1 of 2");
    EXPECT_FALSE(WindowKf::shown(w->PushButton2));
    EXPECT_TRUE(WindowKf::shown(w->PushButton3));
    EXPECT_EQ(WindowKa::ifOpen()->EditField11->text(), "9.000");
    w->PushButton3->click();
    EXPECT_EQ(Module1.no2, 2);
    EXPECT_EQ(w->EditField2[0]->text(), "10.4");
}

// Calls the two hooks just as the acid window would, without opening it, and then follows the way
// to the fraction table. Both hooks are first checked to be set, since calling an empty one would
// not give a usable failure.
TEST_F(KfTest, ReachedByTheOtherWindows)
{
    // The acid window's Apply processes this window through its companions.
    EXPECT_TRUE(static_cast<bool>(kaCompanions().kfProcess));
    EXPECT_TRUE(static_cast<bool>(kaCompanions().kfWDavies));
    WindowKf *w = choose("LogConcKf");
    ASSERT_NE(w, nullptr);
    type(w->EditField1, "0.02");
    kaCompanions().kfProcess();
    // The typed text was not applied by Enter, so the stored 0.02 shows that the hook stores the
    // form as well as processing it.
    EXPECT_FLOAT_EQ(Module1.CM(1), 0.02f);
    Module1.iDavies(1) = 1;
    kaCompanions().kfWDavies(1);
    EXPECT_TRUE(w->Checkboxf->isChecked());
    EXPECT_TRUE(WindowKf::shown(w->EditField14));
    EXPECT_TRUE(WindowKf::shown(w->Label8));

    // Show Table processes and opens the fraction table.
    w->close();
    processEvents();
    w = choose("SolveDelta");
    type(w->EditField13, "3");
    w->PushButton7->click();
    processEvents();
    EXPECT_TRUE(Module1.windowAlphaisopen);
    EXPECT_EQ(Module1.cursor_pos, "3");
}

// The dark setting is in place before the window opens. The same kind of note is blue in the light
// form, as the first test checks for Label5.
TEST_F(KfTest, DarkModeWarningsTurnYellow)
{
    fake.dark = true;
    WindowKf *w = choose("TitrateKf");
    for (QLabel *warning : {w->Label4, w->Label5, w->Label11}) {
        EXPECT_EQ(warning->palette().color(QPalette::WindowText), QColor(255, 225, 0));
    }
    EXPECT_TRUE(WindowKf::shown(w->Label4)); // no metal typed
    EXPECT_EQ(w->Label4->text(), "mol/L required");
}

TEST_F(KfTest, EveryLayoutLooksTidy)
{
    // Each plot type's layout with data typed, corrections on and the range
    // warning up: captions fit, nothing lies outside the window and no
    // label's text runs into a neighbour. The pictures are saved to look at.
    const AppFontScope font;
    struct Row
    {
        const char *item;
        Integer ab1, imL;
    };
    const Row rows[]
        = {{"DistributionKf", -1, 0}, {"LogConcKf", -1, 0},        {"TitrateKf", -1, 0},
           {"TitrateKf", -1, 1},      {"StackedTitrateKf", -1, 0}, {"SolveLigand", 1, 0},
           {"SolveDelta", -1, 0},     {"SolveDelta", 1, 0}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.item + std::to_string(r.ab1) + std::to_string(r.imL));
        Module1.imL = r.imL;
        Module1.iDavies(1) = 1;
        Module1.Kftext(0, 1) = "Cu+2 with NH3";
        WindowKf *w = choose(r.item, r.ab1);
        ASSERT_NE(w, nullptr);
        // 400 is beyond what a double can hold as a power of ten, so Kf5 is refused and the
        // warning is on show. The fraction "1e999" below adds a second refused field, which makes
        // the warning longer and the layout harder to fit.
        typeConstants(w, {"3.99", "3.34", "2.73", "1.97", "400"});
        type(w->EditField14, "2");
        type(w->EditField16, "0.1");
        if (WindowKf::shown(w->EditField9)) {
            type(w->EditField9, "1e999");
        }
        pressEnter(w->EditField14);
        QApplication::setActiveWindow(w);
        processEvents();
        ASSERT_TRUE(WindowKf::shown(w->Label11));
        EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
        // The warning reads whole, however many fields it names.
        EXPECT_EQ(w->Label11->text(), InputWindow::warningOf(w->Label11));
        if (WindowKf::shown(w->EditField9)) {
            EXPECT_TRUE(w->Label11->text().contains(QStringLiteral("fraction of free ligand")));
        }
        // The note of the Calc buttons stands on one line.
        if (WindowKf::shown(w->StaticText20)) {
            const QFontMetrics fm(w->StaticText20->font());
            // Both checks are needed: the first says that the text fits the label's width on one
            // line, the second that the label has no room for two lines, so it cannot have
            // wrapped.
            EXPECT_LE(fm.horizontalAdvance(w->StaticText20->text()), w->StaticText20->width());
            EXPECT_LT(w->StaticText20->height(), 2 * fm.lineSpacing());
        }
        savePicture(w->grab().toImage(),
                    QString("window_kf/%1_%2").arg(Module1.itype).arg(Module1.imL));
        w->close();
        processEvents();
    }
}

TEST_F(KfTest, PaintDrawsCaptionsNotesAndNothingElse)
{
    // What the window draws itself, seen in its picture: the Kf captions
    // with or without "Log ", the data note along the bottom edge and the
    // fraction-titrated note of the titrations on a fraction axis.
    const AppFontScope font;
    struct Row
    {
        const char *item;
        Integer Kflog, imL;
        QString note;
        bool phiNote;
    };
    const Row rows[] = {
        {"TitrateKf", 1, 0, "Co+2 with EDTA-4", true},
        {"TitrateKf", 0, 1, "", false},
        {"StackedTitrateKf", 1, 0, "", true},
        {"SolveLigand", 0, 0, "Cu+2 with NH3", false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.item + std::to_string(r.Kflog) + std::to_string(r.imL));
        Module1.Kflog(1) = r.Kflog;
        Module1.imL = r.imL;
        Module1.Kftext(0, 1) = r.note;
        WindowKf *w = choose(r.item);
        ASSERT_NE(w, nullptr);
        processEvents();
        const QImage image = w->grab().toImage();
        // A spot of bare background, used as the reference for ink. Colours are compared as grey
        // values, and a difference above 60 is required so that faint smoothing around letters
        // does not count.
        const QRgb paper = image.pixel(5, 300);
        // The rightmost inked column of a box, or -1.
        const auto rightmostInk = [&](int left, int top, int right, int bottom) {
            int last = -1;
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    if (std::abs(qGray(image.pixel(x, y)) - qGray(paper)) > 60) {
                        last = std::max(last, x);
                    }
                }
            }
            return last;
        };
        // Kf1 caption left of its field (x 70): "Log Kf1" reaches about 60,
        // "Kf1" about 35.
        const int caption = rightmostInk(0, 33, 69, 56);
        if (r.Kflog == 1) {
            EXPECT_GT(caption, 50);
        } else {
            // The lower bound makes sure that a caption was drawn at all, since an empty box gives
            // -1 and would pass the upper bound alone.
            EXPECT_GT(caption, 20);
            EXPECT_LT(caption, 45);
        }
        // The strip along the bottom edge must hold ink exactly when the series has a note, so a
        // stray mark fails the test just as a missing note does.
        EXPECT_EQ(rightmostInk(165, 496, 370, 510) >= 0, !r.note.isEmpty());
        // Expected for the titrations with imL at 0, whose axis is the fraction titrated. The same
        // titration with imL at 1, and the ligand solve, must leave this box empty.
        EXPECT_EQ(rightmostInk(18, 460, 165, 479) >= 0, r.phiNote);
        savePicture(image,
                    QString("window_kf/paint_%1_%2_%3").arg(Module1.itype).arg(r.Kflog).arg(r.imL));
        w->close();
        processEvents();
    }
}
