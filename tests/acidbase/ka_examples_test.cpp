// The "example" and "clear" buttons of the acid dissociation constants
// window: the built-in data sets by plot type and Log K mode, the plot titles
// and data note, what clearing empties and what it keeps.

#include "acidbase/window_ka.h"
#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Presses the example and clear buttons on a freshly opened window and compares the fields, the
// shared Module1 state and the stored series 1 with tables of expected rows. Each row starts with
// openIn(), which resets Module1, so titles, names and other leftovers have to be set after it.
// The data set test then calls scribble(), so that a field the button leaves alone can be told
// from one it fills or blanks. The tests share Module1 with the window, and its doprocess flag
// suspends processing while they prepare a state.
class KaExamplesTest : public GuiTest
{
protected:
    // Opens the window in plot type code: from its menu item for the
    // acid-base types, directly (as the metal-ligand window's Calc does) for
    // the ligand-acid editor.
    WindowKa *openIn(Integer code, bool logMode)
    {
        // An open window is closed first, so that get() has to build a new one from the state set
        // below instead of returning one that still shows the last row.
        if (WindowKa *w = WindowKa::ifOpen()) {
            w->close();
            processEvents();
        }
        // The reset comes before the assignments, which it would otherwise undo, and they come
        // before get(), because the new window takes its Log K setting from them.
        resetModule1();
        Module1.Kalog(1) = logMode ? 1 : 0;
        // Starts on the side of the radio pair that the acid examples do not select, so their
        // change of ab(1) to 1 is visible.
        Module1.ab(1) = -1;
        Module1.itype = code;
        WindowKa *w = WindowKa::get();
        processEvents();
        return w;
    }

    // Fills every field with text the example must replace or keep.
    static void scribble(WindowKa *w)
    {
        // Processing is held off while the fields are filled; otherwise the change handlers could
        // act on half-filled, meaningless data.
        Module1.doprocess = false;
        for (QLineEdit *f : w->EditField2) {
            f->setText("9");
        }
        for (QLineEdit *f : {w->EditField1, w->EditField8, w->EditField10, w->EditField11,
                             w->EditField12, w->EditFieldKw}) {
            f->setText("7");
        }
        w->EditField9->setText("0");
        w->EditField13->setText("0.5");
        Module1.doprocess = true;
    }
};

} // namespace

TEST_F(KaExamplesTest, DataSetsByPlotTypeAndLogMode)
{
    struct Row
    {
        Integer code;
        bool logMode;
        // Expected texts of the six constant fields. A blank means the example emptied the field,
        // since scribble() had put "9" there.
        std::array<const char *, 6> K;
        const char *Kw, *total, *titrant, *charge, *spectator, *pH, *volume, *formula;
        // Plot type after the click. It differs from code for 5 and 7 only: the acid example
        // selects the second radio button, which moves them to 6 and 8.
        Integer codeAfter;
    };
    // "7" and "9" are what scribble() left: fields a data set leaves alone.
    const Row rows[] = {
        {3,
         true,
         {"-2.88", "-4.75", "-7.13", "", "", ""},
         "-14",
         "0.1",
         "0.1",
         "0",
         "0",
         "6",
         "50",
         "C6H3(COOH)3",
         3},
        {3,
         false,
         {"1.32e-3", "1.78e-5", "7.4e-8", "", "", ""},
         "1e-14",
         "0.1",
         "0.1",
         "0",
         "0",
         "6",
         "50",
         "C6H3(COOH)3",
         3},
        {1,
         false,
         {"1.32e-3", "1.78e-5", "7.4e-8", "", "", ""},
         "1e-14",
         "0.1",
         "0.1",
         "0",
         "0",
         "6",
         "50",
         "C6H3(COOH)3",
         1},
        {5,
         true,
         {"-2.88", "-4.75", "-7.13", "", "", ""},
         "-14",
         "0.1",
         "0.1",
         "0",
         "0",
         "6",
         "50",
         "C6H3(COOH)3",
         6},
        {7,
         true,
         {"-2.88", "-4.75", "-7.13", "", "", ""},
         "-14",
         "0.1",
         "0.1",
         "0",
         "0",
         "6",
         "50",
         "C6H3(COOH)3",
         8},
        {9,
         true,
         {"-4.76", "", "", "", "", ""},
         "-14",
         "3.16",
         "3.16",
         "0",
         "0",
         "6",
         "50",
         "CH3COOH",
         9},
        {9,
         false,
         {"1.75e-5", "", "", "", "", ""},
         "1e-14",
         "3.16",
         "3.16",
         "0",
         "0",
         "6",
         "50",
         "CH3COOH",
         9},
        {13,
         true,
         {"0.00", "-1.49", "-2.00", "-2.66", "-6.16", "-10.24"},
         "7",
         "7",
         "7",
         "+2",
         "7",
         "7",
         "7",
         "H6EDTA+2",
         13},
        {19,
         false,
         {"1.0", "3.2e-2", "1.0e-2", "2.2e-3", "6.9e-7", "5.8e-11"},
         "7",
         "7",
         "7",
         "+2",
         "7",
         "7",
         "7",
         "H6EDTA+2",
         19},
        {17, true, {"-9.244", "", "", "", "", ""}, "7", "7", "7", "+1", "7", "7", "7", "NH3", 17},
        {15,
         false,
         {"5.702e-10", "", "", "", "", ""},
         "7",
         "7",
         "7",
         "+1",
         "7",
         "7",
         "7",
         "NH3",
         15},
        {11, true, {"", "", "", "", "", ""}, "7", "7", "7", "0", "7", "7", "7", "old note", 11},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + (r.logMode ? " log" : " plain"));
        WindowKa *w = openIn(r.code, r.logMode);
        // Stops here on a mismatch, because every expected constant below is written for one mode.
        ASSERT_EQ(w->CheckboxLogK->isChecked(), r.logMode);
        scribble(w);
        Module1.name(0) = "old note";
        Module1.mytitle(0) = "old title";
        Module1.mytitle(1) = "old metal title";
        // The second click starts from the state the first one left: the row with code 5 is
        // already at type 6 by then and must stay there.
        for (int press = 1; press <= 2; ++press) { // twice gives the same as once
            w->BevelButtonExample->click();
            for (int j = 0; j < 6; ++j) {
                EXPECT_EQ(w->EditField2[j]->text(), r.K[j]) << "Ka" << j + 1;
            }
            EXPECT_EQ(w->EditFieldKw->text(), r.Kw);
            EXPECT_EQ(w->EditField1->text(), r.total);
            EXPECT_EQ(w->EditField8->text(), r.titrant);
            EXPECT_EQ(w->EditField9->text(), r.charge);
            EXPECT_EQ(w->EditField10->text(), r.spectator);
            EXPECT_EQ(w->EditField11->text(), r.pH);
            EXPECT_EQ(w->EditField12->text(), r.volume);
            EXPECT_EQ(Module1.name(0), r.formula);
            EXPECT_EQ(Module1.itype, r.codeAfter);
            EXPECT_TRUE(Module1.doprocess);
        }
        // Sorted by the starting code. Type 11 falls in neither group: its example blanks the
        // constants but keeps the name, the titles and the ionic strength.
        const bool acidSet = r.code <= 10;
        const bool ligandSet = r.code >= 13;
        EXPECT_EQ(w->EditField13->text(), acidSet || ligandSet ? "0.1" : "0.5");
        EXPECT_EQ(Module1.mytitle(0), acidSet ? QString(r.formula) : QString("old title"));
        if (acidSet) {
            EXPECT_TRUE(w->RadioButton1[1]->isChecked());
            EXPECT_EQ(Module1.ab(1), 1);
            EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.1f);
        }
        // The ligand sets rewrite the metal title by a rule of its own, which LigandAcidTitleRule
        // checks.
        if (!ligandSet) {
            EXPECT_EQ(Module1.mytitle(1), "old metal title");
        }
        // Applied: the series holds the data set.
        EXPECT_EQ(Module1.Katext(2, 1), r.K[0]);
        // A blank first constant is skipped: atof gives 0 for it, and in log mode 10^0 would
        // demand a constant of 1 from an empty series.
        if (r.K[0][0] != '\0') {
            // In log mode "-2.88" stands for 10^-2.88, about 1.318e-3; in plain mode "1.32e-3" is
            // taken as it is. The tolerance is relative, as the constants span many powers of ten.
            const double first = r.logMode ? std::pow(10.0, std::atof(r.K[0])) : std::atof(r.K[0]);
            EXPECT_NEAR(Module1.Ka(1, 1), first, first * 1e-6);
        }
        int n = 0;
        for (int j = 0; j < 6; ++j) {
            // Ends as the position of the last filled field: 3 for the tricarboxylic acid, 6 for
            // H6EDTA+2, 0 for type 11.
            n = r.K[j][0] != '\0' ? j + 1 : n;
        }
        EXPECT_EQ(Module1.nK(1), n);
    }
}

TEST_F(KaExamplesTest, LigandAcidTitleRule)
{
    struct Row
    {
        const char *metal, *buffer;
        double F0prime;
        QString example, cleared;
    };
    // The title joins the metal title, the protonation note and the buffer note. A buffer name
    // alone adds nothing: NH3 appears at F0prime 12.5 but not at 1.0. Clearing drops only the
    // protonation note, and an empty metal title leaves the leading comma.
    const Row rows[] = {
        {"Co+2 with EDTA-4", "NH3", 1.0, "Co+2 with EDTA-4, H6EDTA+2 titrant protonation",
         "Co+2 with EDTA-4"},
        {"Co+2 with EDTA-4", "NH3", 12.5,
         "Co+2 with EDTA-4, H6EDTA+2 titrant protonation, NH3 buffer complexation",
         "Co+2 with EDTA-4, NH3 buffer complexation"},
        {"", "", 1.0, ", H6EDTA+2 titrant protonation", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.example.toStdString());
        WindowKa *w = openIn(14, true);
        Module1.name(1) = r.metal;
        Module1.name(5) = r.buffer;
        Module1.F0prime(1) = r.F0prime;
        w->BevelButtonExample->click();
        EXPECT_EQ(Module1.mytitle(1), r.example);
        // Clears straight after the example, so the title must be composed anew from the metal and
        // buffer names still held.
        w->BevelButtonClear->click();
        EXPECT_EQ(Module1.mytitle(1), r.cleared);
    }
}

TEST_F(KaExamplesTest, ClearEmptiesTheDataAndKeepsTheRest)
{
    struct Row
    {
        Integer code;
        bool logMode;
        QString pHBefore, pHAfter, Kw;
    };
    // A typed pH survives clearing, while the blank one of type 15 becomes "14". Kw returns to its
    // default, written as the mode requires.
    const Row rows[] = {
        {3, true, "6", "6", "-14"},
        {8, false, "4.5", "4.5", "1e-14"},
        {15, true, "", "14", "-14"},
        {13, false, "9.2", "9.2", "1e-14"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.code);
        WindowKa *w = openIn(r.code, r.logMode);
        w->BevelButtonExample->click();
        // Corrections on at an ionic strength of 0.2, Plot Kw off.
        w->Checkboxf->click();
        QLineEdit *ionic = w->EditField13;
        // The example left "0.1" here; selecting it makes the typed text replace it instead of
        // being inserted into it.
        ionic->selectAll();
        QTest::keyClicks(ionic, "0.2");
        w->EditField11->setText(r.pHBefore);
        // With processing suspended, unchecking the box still sets its flag but causes no replot.
        Module1.doprocess = false;
        w->CheckboxKw->setChecked(false);
        Module1.doprocess = true;
        w->PushButton4->click();
        // Corrections must really be on for the series before clearing, or the check for 0 further
        // down would prove nothing.
        ASSERT_EQ(Module1.iDavies(1), 1);
        Module1.mytitle(0) = "kept title";
        // Remembered rather than fixed, because the acid examples select this button and the
        // ligand ones need not.
        const bool radio1 = w->RadioButton1[1]->isChecked();

        w->BevelButtonClear->click();
        for (QLineEdit *f :
             {w->EditField1, w->EditField8, w->EditField9, w->EditField10, w->EditField12}) {
            EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
        }
        for (QLineEdit *f : w->EditField2) {
            EXPECT_EQ(f->text(), "");
        }
        EXPECT_EQ(w->EditFieldKw->text(), r.Kw);
        EXPECT_EQ(w->EditField11->text(), r.pHAfter);
        // The ionic strength outlives the clearing in both the field and the series, although the
        // field itself is hidden once corrections are off.
        EXPECT_EQ(ionic->text(), "0.2");
        EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.2f);
        EXPECT_EQ(Module1.name(0), "");
        EXPECT_EQ(Module1.mytitle(0), "kept title");
        EXPECT_EQ(w->RadioButton1[1]->isChecked(), radio1);
        EXPECT_TRUE(w->CheckboxKw->isChecked());
        EXPECT_EQ(Module1.iKw, 1);
        // Corrections off for the series, not only on the switch.
        EXPECT_FALSE(w->Checkboxf->isChecked());
        EXPECT_EQ(Module1.iDavies(1), 0);
        EXPECT_FALSE(WindowKa::shown(ionic));
        // Applied: the series is empty, Kw back to its default.
        EXPECT_EQ(Module1.nK(1), 0);
        // The same number in both modes: "-14" is read as a logarithm, "1e-14" as a plain value.
        EXPECT_DOUBLE_EQ(Module1.Kw(1), 1e-14);
        // Clearing must leave processing switched on, or later edits in the window would no longer
        // be applied.
        EXPECT_TRUE(Module1.doprocess);
    }
}
