// The "example" and "clear" buttons of the metal-ligand formation constants
// window: the two built-in systems by plot type and switch, what they write
// into the acid window, the plot title, and what clearing empties and keeps.

#include "acidbase/window_ka.h"
#include "metal/window_kf.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Caption expected after the example when no acid window is open. With one open, the pH in the
// caption is that window's own, so the fixed-pH test spells out its captions per row.
const QString captionAtPH14 = "Fraction of free ligand fully deprotonated at pH 14";

// Shared set-up for the example and clear tests: openIn fills Module1 first and builds the window
// from it, and scribble then dirties the form so that a field the example skips shows up. A
// pointer from openIn is good until the next openIn, which closes that window.
class KfExamplesTest : public GuiTest
{
protected:
    // Opens the window afresh in plot type code for a series typed as log K
    // (logMode) and holding pL (pL).
    WindowKf *openIn(Integer code, bool logMode = true, bool pL = true)
    {
        // The acid window has to go too: left open from an earlier row, it would take part in
        // Apply and put its own fraction and pH where the tests expect 1 and pH 14.
        for (QWidget *old :
             std::initializer_list<QWidget *> {WindowKa::ifOpen(), WindowKf::ifOpen()}) {
            if (old != nullptr) {
                old->close();
            }
        }
        processEvents();
        // The reset comes before the switches, or it would wipe them, and the switches come before
        // get(), because the check boxes take their state from these flags as the window opens.
        resetModule1();
        Module1.Kflog(1) = logMode ? 1 : 0;
        Module1.pLog(1) = pL ? 1 : 0;
        // Even codes get plot style 1 and odd ones -1, for instance 14 gives 1 and 13 gives -1.
        Module1.ab(1) = code % 2 == 0 ? 1 : -1;
        Module1.itype = code;
        WindowKf *w = WindowKf::get();
        processEvents();
        return w;
    }

    // Fills every field with text the example must replace.
    static void scribble(WindowKf *w)
    {
        // With processing suspended, the 9s and 7s stay in the fields as text and are not applied
        // to the series one by one.
        Module1.doprocess = false;
        for (QLineEdit *f : w->EditField2) {
            f->setText("9");
        }
        for (QLineEdit *f :
             {w->EditField1, w->EditField8, w->EditField9, w->EditField10, w->EditField12,
              w->EditField13, w->EditField14, w->EditField15, w->EditField16}) {
            f->setText("7");
        }
        // A pH other than 14, so that finding captionAtPH14 afterwards proves the example rewrote
        // the caption.
        w->StaticText10->setText("Fraction of free ligand fully deprotonated at pH 9.2");
        Module1.doprocess = true;
    }
};

} // namespace

TEST_F(KfExamplesTest, DataSetsByPlotTypeAndSwitches)
{
    struct Row
    {
        // The first three members are the input of a row, the rest the texts the example must then
        // show. K lists Kf1 to Kf6, with "" for a field that must end up blank.
        Integer code;
        bool logMode, pL;
        std::array<const char *, 6> K;
        const char *chosen, *ligandCharge, *name;
    };
    const std::array<const char *, 6> coLog = {"16.45", "", "", "", "", ""};
    const std::array<const char *, 6> coPlain = {"2.8e16", "", "", "", "", ""};
    const std::array<const char *, 6> cuLog = {"3.99", "3.34", "2.73", "1.97", "", ""};
    const std::array<const char *, 6> cuPlain = {"9.8e3", "2.2e3", "5.4e2", "93", "", ""};
    // The rows hold these same pointers, so the later test r.name == co compares addresses, not
    // letters. A new row must use co or cu rather than a literal of its own.
    const char *co = "Co+2 with EDTA-4";
    const char *cu = "Cu+2 with NH3";
    // The Log K switch selects the K column in both systems, but the pL switch matters for copper
    // alone: its chosen value is "3" as pL and "0.0010" as [L], the same concentration since 10^-3
    // = 0.0010. The cobalt rows expect "3" in either state.
    const Row rows[] = {
        {13, true, true, coLog, "3", "-4", co},      {13, false, true, coPlain, "3", "-4", co},
        {14, true, false, coLog, "3", "-4", co},     {19, false, false, coPlain, "3", "-4", co},
        {11, true, true, cuLog, "3", "0", cu},       {12, false, false, cuPlain, "0.0010", "0", cu},
        {15, true, true, cuLog, "3", "0", cu},       {16, false, true, cuPlain, "3", "0", cu},
        {17, true, false, cuLog, "0.0010", "0", cu}, {18, false, false, cuPlain, "0.0010", "0", cu},
    };
    // The systems' log10 K, which both columns must give.
    const std::vector<double> coLogK = {16.45};
    const std::vector<double> cuLogK = {3.99, 3.34, 2.73, 1.97};

    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + (r.logMode ? " log" : " plain")
                     + (r.pL ? " pL" : " [L]"));
        WindowKf *w = openIn(r.code, r.logMode, r.pL);
        ASSERT_EQ(w->CheckboxLogK->isChecked(), r.logMode);
        ASSERT_EQ(w->CheckboxpL->isChecked(), r.pL);
        // These two boxes are not set by openIn, so whatever state they open in is recorded here
        // and compared after the presses.
        const bool f = w->Checkboxf->isChecked();
        const bool mL = w->CheckboxmL->isChecked();
        scribble(w);
        Module1.name(1) = "old note";
        for (int press = 1; press <= 2; ++press) { // twice gives the same as once
            w->BevelButtonExample->click();
            for (int j = 0; j < 6; ++j) {
                EXPECT_EQ(w->EditField2[j]->text(), r.K[j]) << "Kf" << j + 1;
            }
            EXPECT_EQ(w->EditField1->text(), "0.1");
            EXPECT_EQ(w->EditField8->text(), "0.1");
            EXPECT_EQ(w->EditField9->text(), "1");
            EXPECT_EQ(w->EditField10->text(), "1");
            EXPECT_EQ(w->EditField12->text(), "50");
            EXPECT_EQ(w->EditField13->text(), r.chosen);
            EXPECT_EQ(w->EditField14->text(), "+2");
            EXPECT_EQ(w->EditField15->text(), r.ligandCharge);
            EXPECT_EQ(w->EditField16->text(), "0.1");
            EXPECT_EQ(w->StaticText10->text(), captionAtPH14);
            EXPECT_EQ(Module1.name(1), r.name);
            EXPECT_TRUE(Module1.doprocess);
        }
        // The switches are read, never written.
        EXPECT_EQ(w->CheckboxLogK->isChecked(), r.logMode);
        EXPECT_EQ(w->CheckboxpL->isChecked(), r.pL);
        EXPECT_EQ(w->Checkboxf->isChecked(), f);
        EXPECT_EQ(w->CheckboxmL->isChecked(), mL);

        // Applied: the series holds the system's constants, whichever
        // column was written.
        const std::vector<double> &logK = r.name == co ? coLogK : cuLogK;
        // Kf counts from 1 and logK from 0, hence the shift. Beyond the system's last constant the
        // blank fields must be stored as exactly 0, which also shows that the scribbled 9s are
        // gone.
        for (std::size_t j = 0; j < 6; ++j) {
            const double K = Module1.Kf(static_cast<Integer>(j) + 1, 1);
            if (j < logK.size()) {
                // The tolerance covers the two-figure rounding of the plain column: 2.8e16 has
                // log10 16.447 against 16.45, and 93 has 1.968 against 1.97.
                EXPECT_NEAR(std::log10(K), logK[j], 0.01) << "Kf" << j + 1;
            } else {
                EXPECT_EQ(K, 0.0) << "Kf" << j + 1;
            }
        }
        EXPECT_FLOAT_EQ(Module1.CM(1), 0.1f);
        EXPECT_FLOAT_EQ(Module1.CL(1), 0.1f);
        EXPECT_FLOAT_EQ(Module1.aN(1), 1.0f);
        EXPECT_DOUBLE_EQ(Module1.F0prime(1), 1.0);
    }
}

TEST_F(KfExamplesTest, ExampleSolvesTheCopperAmmoniaLigandBalance)
{
    // Cu(II)-NH3 with CM = CL = 0.1 mol/L: the ligand balance
    // CL = [L] + CM n(L) holds at pL 3.709.
    for (const Integer code : {15, 16}) {
        SCOPED_TRACE(code);
        WindowKf *w = openIn(code);
        w->BevelButtonExample->click();
        EXPECT_EQ(Module1.icursor, 1);
        // Check by hand: [L] = 10^-3.709 = 1.95e-4, and the four stepwise constants then give n =
        // 0.998 ligands per metal, so [L] + CM n = 0.0002 + 0.0998 = 0.1, which is CL. The cursor
        // holds the pL, while L(1) holds the concentration itself.
        EXPECT_NEAR(Val(Module1.cursor_pos), 3.709, 0.0015);
        EXPECT_NEAR(std::log10(Module1.L(1)), -3.709, 0.0015);
    }
}

TEST_F(KfExamplesTest, ExampleSetsTheFixedPHOfAnOpenAcidWindowForAmmoniaOnly)
{
    struct Row
    {
        Integer code;
        const char *fixedPH; // the acid window's chosen pH afterwards
        const char *caption; // the caption of the ligand fraction afterwards
    };
    const Row rows[] = {
        {15, "14", "Fraction of free ligand fully deprotonated at pH 14"},
        {17, "14", "Fraction of free ligand fully deprotonated at pH 14"},
        {13, "9", "Fraction of free ligand fully deprotonated at pH 9"},
        {19, "9", "Fraction of free ligand fully deprotonated at pH 9"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.code);
        WindowKf *w = openIn(r.code);
        // A click from code also works on a hidden button, so this makes sure the user could reach
        // it in this plot type.
        ASSERT_TRUE(WindowKf::shown(w->PushButton6));
        w->PushButton6->click(); // "Calc": the ligand acid
        WindowKa *ka = WindowKa::ifOpen();
        ASSERT_NE(ka, nullptr);
        ka->BevelButtonExample->click();
        // Typed after the acid example so that 9 is what the metal example finds. It differs from
        // 14, which separates a pH left alone from one that was set.
        type(ka->EditField11, "9");
        w->BevelButtonExample->click();
        EXPECT_EQ(ka->EditField11->text(), r.fixedPH);
        // The acid window, processed by Apply, writes its own pH into the
        // caption and its fraction into the field.
        EXPECT_EQ(w->StaticText10->text(), r.caption);
        // The metal example writes "1" into this field, so a value below 1 shows that the acid
        // window's fraction arrived after it. The bound is strict because the rows at pH 14 must
        // pass it too.
        EXPECT_LT(Val(w->EditField9->text()), 1.0);
        EXPECT_LT(Module1.aN(1), 1.0f);
    }
}

TEST_F(KfExamplesTest, ExampleSetsTheHydrogenIonOfTheShownSeries)
{
    // An overlay of three series showing the first.
    Module1.no = 3;
    // The shown series (no2 = 1) is deliberately not the last one (no = 3): code that used no as
    // the index would change H(3) and leave H(1) at 1e-5. The state is set here directly because
    // openIn would reset it.
    Module1.no2 = 1;
    Module1.io = 1;
    Module1.H(1) = 1e-5;
    Module1.H(3) = 1e-9;
    Module1.Kflog(1) = 1;
    Module1.itype = 13;
    WindowKf *w = WindowKf::get();
    ASSERT_EQ(Module1.no2, 1);
    w->BevelButtonExample->click();
    EXPECT_DOUBLE_EQ(Module1.H(1), 1e-14);
    EXPECT_DOUBLE_EQ(Module1.H(3), 1e-9);
    EXPECT_DOUBLE_EQ(Val(Module1.Kftext(11, 1)), 14.0);
}

TEST_F(KfExamplesTest, TitleRule)
{
    struct Row
    {
        Integer code;
        Single aN;
        double F0prime;
        QString example, cleared;
    };
    // The title is the note, then the protonation part if aN is below 1, then the buffer part if
    // F0prime is not 1. The last row has aN 0.5 and F0prime 12.5 and so gets both, in that order.
    // Clearing empties the note but keeps the separators, so those titles start with a comma.
    const Row rows[] = {
        {13, 1.0f, 1.0, "Co+2 with EDTA-4", ""},
        {13, 0.05f, 1.0, "Co+2 with EDTA-4, H6EDTA+2 titrant protonation",
         ", H6EDTA+2 titrant protonation"},
        {11, 1.0f, 12.5, "Cu+2 with NH3, tren buffer complexation", ", tren buffer complexation"},
        {15, 0.5f, 12.5, "Cu+2 with NH3, H6EDTA+2 titrant protonation, tren buffer complexation",
         ", H6EDTA+2 titrant protonation, tren buffer complexation"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.example.toStdString());
        WindowKf *w = openIn(r.code);
        // The factors of the shown series as last stored, before the
        // example's "1"s are applied.
        const auto factors = [&r] {
            Module1.aN(1) = r.aN;
            Module1.F0prime(1) = r.F0prime;
            Module1.name(0) = "H6EDTA+2";
            Module1.name(5) = "tren";
        };
        factors();
        w->BevelButtonExample->click();
        EXPECT_EQ(Module1.mytitle(1), r.example);
        // The example has just applied its factors of 1, so they must be stored again, or clearing
        // would find nothing to add to the title.
        factors();
        w->BevelButtonClear->click();
        EXPECT_EQ(Module1.mytitle(1), r.cleared);
        EXPECT_EQ(Module1.name(1), "");
    }
}

TEST_F(KfExamplesTest, ClearEmptiesTheDataAndKeepsChargesStrengthAndSwitches)
{
    struct Row
    {
        Integer code;
        bool logMode, pL;
    };
    for (const Row r : {Row {13, true, true}, Row {17, false, false}, Row {11, true, false}}) {
        SCOPED_TRACE(r.code);
        WindowKf *w = openIn(r.code, r.logMode, r.pL);
        w->BevelButtonExample->click();
        // Turns the activity correction on, so that the charges and the ionic strength typed next
        // are in use and clearing has a switch it could wrongly reset.
        w->Checkboxf->click();
        type(w->EditField14, "+3");
        type(w->EditField15, "-1"); // the complexes stay within the coefficient table
        type(w->EditField16, "0.2");
        type(w->EditField9, "0.5");
        type(w->EditField10, "4");
        w->PushButton4->click();
        ASSERT_EQ(Module1.iDavies(1), 1);
        const QString caption = "Fraction of free ligand fully deprotonated at pH 9.2";
        w->StaticText10->setText(caption);
        // Read after Apply and right before clearing, so that clearing alone is measured. The
        // example button sets this value, the clear button must not.
        const Double H = Module1.H(1);

        w->BevelButtonClear->click();
        for (QLineEdit *f : {w->EditField1, w->EditField8, w->EditField12, w->EditField13}) {
            EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
        }
        for (QLineEdit *f : w->EditField2) {
            EXPECT_EQ(f->text(), "");
        }
        // The two factors go back to 1 instead of blank, since 1 means a fully deprotonated free
        // ligand and no buffer complexation.
        EXPECT_EQ(w->EditField9->text(), "1");
        EXPECT_EQ(w->EditField10->text(), "1");
        EXPECT_EQ(w->EditField14->text(), "+3");
        EXPECT_EQ(w->EditField15->text(), "-1");
        EXPECT_EQ(w->EditField16->text(), "0.2");
        EXPECT_EQ(w->StaticText10->text(), caption);
        EXPECT_EQ(w->CheckboxLogK->isChecked(), r.logMode);
        EXPECT_EQ(w->CheckboxpL->isChecked(), r.pL);
        EXPECT_TRUE(w->Checkboxf->isChecked());
        EXPECT_DOUBLE_EQ(Module1.H(1), H);
        EXPECT_TRUE(Module1.doprocess);

        // Applied: no constants, the factors back to 1, the charges and the
        // strength kept, and the missing concentrations flagged.
        for (Integer j = 1; j <= 6; ++j) {
            EXPECT_EQ(Module1.Kf(j, 1), 0.0) << "Kf" << j;
        }
        EXPECT_FLOAT_EQ(Module1.aN(1), 1.0f);
        EXPECT_DOUBLE_EQ(Module1.F0prime(1), 1.0);
        EXPECT_EQ(Module1.chargeM(1), 3);
        EXPECT_EQ(Module1.chargeL(1), -1);
        EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.2f);
        EXPECT_EQ(Module1.iDavies(1), 1);
        // Not every plot type shows the total ligand field, and the message is expected only where
        // it does.
        if (WindowKf::shown(w->EditField8)) {
            EXPECT_TRUE(WindowKf::shown(w->Label5));
            EXPECT_EQ(w->Label5->text(), "mol/L required");
        }
    }
}
