// The option switches of the metal-ligand formation constants window, its
// plot-style radios and the mirroring of its total metal and ionic strength
// into the fraction table.

#include "acidbase/window_alpha.h"
#include "acidbase/window_ka.h"
#include "metal/window_kf.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <functional>
#include <string>

namespace {

class KfSwitchesTest : public GuiTest
{
protected:
    // Opens the window afresh in plot type code as its menu item does, for a
    // series typed as log K (logMode) and holding pL (pL); the radios follow ab.
    WindowKf *openIn(Integer code, bool logMode = true, bool pL = true)
    {
        if (WindowKf *old = WindowKf::ifOpen()) {
            old->close();
            processEvents();
        }
        resetModule1();
        Module1.Kflog(1) = logMode ? 1 : 0;
        Module1.pLog(1) = pL ? 1 : 0;
        Module1.ab(1) = code % 2 == 0 ? 1 : -1;
        Module1.itype = code;
        WindowKf *w = WindowKf::get();
        processEvents();
        return w;
    }

    // Sets a check box in code, with processing suspended (as code filling
    // the form does).
    static void setSuspended(QCheckBox *box, bool checked)
    {
        Module1.doprocess = false;
        box->setChecked(checked);
        Module1.doprocess = true;
    }
};

} // namespace

TEST_F(KfSwitchesTest, LogKAndPLSwitchesKeepTheTextAndChangeItsReading)
{
    struct Row
    {
        const char *what;
        Integer code;
        QCheckBox *WindowKf::*box;
        std::function<QLineEdit *(WindowKf *)> field;
        const char *text;
        std::function<double()> stored;
        double checked, unchecked; // what the text is read as
        std::function<Integer()> flag;
    };
    const Row rows[] = {
        {"Log K", 11, &WindowKf::CheckboxLogK, [](WindowKf *w) { return w->EditField2[0]; }, "8.1",
         [] { return Module1.Kf(1, 1); }, std::pow(10.0, 8.1), 8.1,
         [] { return Module1.Kflog(1); }},
        {"pL", 17, &WindowKf::CheckboxpL, [](WindowKf *w) { return w->EditField13; }, "5",
         [] { return static_cast<double>(Module1.L(1)); }, 1e-5, 5.0,
         [] { return Module1.pLog(1); }},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        WindowKf *w = openIn(r.code);
        QCheckBox *box = w->*r.box;
        ASSERT_TRUE(box->isChecked());
        QLineEdit *field = r.field(w);
        type(field, r.text);
        w->PushButton4->click();
        EXPECT_NEAR(r.stored(), r.checked, r.checked * 1e-6);

        // Switched by the user: processed at once, the text unchanged.
        box->click();
        EXPECT_EQ(r.flag(), 0);
        EXPECT_EQ(field->text(), r.text);
        EXPECT_NEAR(r.stored(), r.unchecked, r.unchecked * 1e-6);
        box->click();
        EXPECT_EQ(r.flag(), 1);
        EXPECT_NEAR(r.stored(), r.checked, r.checked * 1e-6);

        // Switched in code: the flag follows, nothing is processed.
        setSuspended(box, false);
        EXPECT_EQ(r.flag(), 0);
        EXPECT_EQ(field->text(), r.text);
        EXPECT_NEAR(r.stored(), r.checked, r.checked * 1e-6);
    }
}

TEST_F(KfSwitchesTest, SuspendedSwitchesStillRecaptionTheWindow)
{
    WindowKf *w = openIn(17);
    const QString logHeading = "Log K values (leave blank if no value)";
    const QString plainHeading = "K values (may use E notation, leave blank if no value)";
    EXPECT_EQ(w->StaticText8->text(), logHeading);
    setSuspended(w->CheckboxLogK, false);
    EXPECT_EQ(w->StaticText8->text(), plainHeading);
    w->CheckboxLogK->click();
    EXPECT_EQ(w->StaticText8->text(), logHeading);

    // The chosen-value caption follows the pL box through the repaint.
    processEvents();
    EXPECT_EQ(w->StaticText14->text(), "Chosen pL");
    setSuspended(w->CheckboxpL, false);
    processEvents();
    EXPECT_EQ(w->StaticText14->text(), "Chosen [L]");
    setSuspended(w->CheckboxpL, true);
    processEvents();
    EXPECT_EQ(w->StaticText14->text(), "Chosen pL");
}

TEST_F(KfSwitchesTest, MLSwitchShowsTheVolumeAndProcessesOnlyWhenAllowed)
{
    WindowKf *w = openIn(13);
    ASSERT_TRUE(WindowKf::shown(w->CheckboxmL));
    EXPECT_FALSE(WindowKf::shown(w->EditField12));
    // A concentration typed but not applied shows whether the switch processed.
    type(w->EditField1, "0.2");
    w->CheckboxmL->click();
    EXPECT_EQ(Module1.imL, 1);
    EXPECT_TRUE(WindowKf::shown(w->StaticText13));
    EXPECT_TRUE(WindowKf::shown(w->EditField12));
    EXPECT_FLOAT_EQ(Module1.CM(1), 0.2f);

    type(w->EditField1, "0.3");
    setSuspended(w->CheckboxmL, false);
    EXPECT_EQ(Module1.imL, 0);
    EXPECT_FALSE(WindowKf::shown(w->StaticText13));
    EXPECT_FALSE(WindowKf::shown(w->EditField12));
    EXPECT_FLOAT_EQ(Module1.CM(1), 0.2f);
}

TEST_F(KfSwitchesTest, FSwitchIgnoresCodeAndShowsTheActivityBlockForTheUser)
{
    WindowKf *w = openIn(11);
    const auto block = [w] {
        return std::vector<QWidget *> {w->StaticText17, w->EditField14, w->StaticText18,
                                       w->EditField15,  w->Label8,      w->StaticText19,
                                       w->EditField16};
    };
    for (QWidget *c : block()) {
        ASSERT_FALSE(WindowKf::shown(c)) << c->objectName().toStdString();
    }

    // Set in code: neither the flag nor the block changes.
    setSuspended(w->Checkboxf, true);
    EXPECT_EQ(Module1.iDavies(1), 0);
    for (QWidget *c : block()) {
        EXPECT_FALSE(WindowKf::shown(c)) << c->objectName().toStdString();
    }
    setSuspended(w->Checkboxf, false);

    // By the user: the flag of the shown series, the block, and processing
    // (the ionic strength typed afterwards is stored by the next Apply only).
    w->Checkboxf->click();
    EXPECT_EQ(Module1.iDavies(1), 1);
    for (QWidget *c : block()) {
        EXPECT_TRUE(WindowKf::shown(c)) << c->objectName().toStdString();
    }
    type(w->EditField14, "+2");
    type(w->EditField16, "0.1");
    EXPECT_EQ(Module1.chargeM(1), 0);
    w->Checkboxf->click();
    EXPECT_EQ(Module1.iDavies(1), 0);
    EXPECT_EQ(Module1.chargeM(1), 2);
    for (QWidget *c : block()) {
        EXPECT_FALSE(WindowKf::shown(c)) << c->objectName().toStdString();
    }
}

TEST_F(KfSwitchesTest, RadiosMoveTheCodeWithinItsSolvePair)
{
    struct Row
    {
        Integer code;
        int radio; // the radio selected
        Integer codeAfter, ab;
        bool metalShown; // the total metal caption and field afterwards
    };
    const Row rows[] = {
        {16, 0, 15, -1, true},
        {15, 1, 16, 1, true},
        {18, 0, 17, -1, false},
        {17, 1, 18, 1, true},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + " radio " + std::to_string(r.radio));
        WindowKf *w = openIn(r.code);
        ASSERT_TRUE(WindowKf::shown(w->RadioButton1[r.radio]));
        const bool metalBefore = WindowKf::shown(w->EditField1);
        // A ligand concentration typed but not applied shows whether the
        // radio processed.
        type(w->EditField8, "0.07");
        w->RadioButton1[r.radio]->click();
        EXPECT_EQ(Module1.itype, r.codeAfter);
        EXPECT_EQ(Module1.ab(1), r.ab);
        EXPECT_EQ(WindowKf::shown(w->EditField1), r.metalShown);
        EXPECT_EQ(WindowKf::shown(w->StaticText1), r.metalShown);
        if (r.codeAfter <= 16) {
            EXPECT_EQ(WindowKf::shown(w->EditField1), metalBefore);
        }
        EXPECT_FLOAT_EQ(Module1.CL(1), 0.07f);

        // Selected in code: the flag, the code and the metal field follow,
        // nothing is processed.
        type(w->EditField8, "0.08");
        Module1.doprocess = false;
        w->RadioButton1[1 - r.radio]->setChecked(true);
        Module1.doprocess = true;
        EXPECT_EQ(Module1.itype, r.code);
        EXPECT_EQ(Module1.ab(1), -r.ab);
        if (r.code >= 17) {
            EXPECT_EQ(WindowKf::shown(w->EditField1), r.code == 18);
        }
        EXPECT_FLOAT_EQ(Module1.CL(1), 0.07f);
    }

    // Outside the Solve pairs a radio set in code moves only the style of
    // the last series.
    openIn(13);
    WindowKf *w = WindowKf::ifOpen();
    Module1.no = 2;
    Module1.ab(1) = -1;
    Module1.ab(2) = -1;
    Module1.doprocess = false;
    w->RadioButton1[1]->setChecked(true);
    Module1.doprocess = true;
    EXPECT_EQ(Module1.itype, 13);
    EXPECT_EQ(Module1.ab(2), 1);
    EXPECT_EQ(Module1.ab(1), -1);
}

TEST_F(KfSwitchesTest, TotalAndIonicStrengthReachTheOpenFractionTable)
{
    WindowKf *w = openIn(18);
    w->BevelButtonExample->click();
    w->Checkboxf->click(); // shows the ionic strength
    w->PushButton7->click(); // Show Table
    WindowAlpha *alpha = WindowAlpha::ifOpen();
    ASSERT_NE(alpha, nullptr);

    // Keystroke by keystroke, the table's field follows and the table takes
    // the value into the series.
    type(w->EditField1, "0.01");
    EXPECT_EQ(alpha->EditField4->text(), "0.01");
    EXPECT_FLOAT_EQ(Module1.CM(1), 0.01f);
    type(w->EditField16, "0.2");
    EXPECT_EQ(alpha->Editfield10->text(), "0.2");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.2f);
    // A refused strength stays in its own field.
    w->EditField16->setText("-1");
    EXPECT_EQ(alpha->Editfield10->text(), "0.2");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.2f);

    // The chosen value waits for processing, table open or closed.
    const QString cursor = Module1.cursor_pos;
    const Single L = Module1.L(1);
    type(w->EditField13, "4.5");
    EXPECT_EQ(Module1.cursor_pos, cursor);
    EXPECT_EQ(Module1.L(1), L);

    // With the table closed nothing outside the window changes.
    alpha->close();
    processEvents();
    type(w->EditField1, "0.03");
    type(w->EditField16, "0.3");
    EXPECT_FLOAT_EQ(Module1.CM(1), 0.01f);
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.2f);
    EXPECT_FALSE(Module1.windowAlphaisopen);
}

TEST_F(KfSwitchesTest, TypedLigandChargeSurvivesTheAcidWindow)
{
    // EDTA: the acid H6EDTA+2 with six constants would leave the ligand
    // EDTA-4, but the charge typed here is the one used and kept.
    WindowKf *w = openIn(13);
    w->Checkboxf->click();
    type(w->EditField15, "-3");
    w->PushButton6->click(); // "Calc": the ligand acid
    WindowKa *ka = WindowKa::ifOpen();
    ASSERT_NE(ka, nullptr);
    ka->BevelButtonExample->click();
    type(ka->EditField11, "9");
    w->PushButton4->click();
    EXPECT_EQ(w->EditField15->text(), "-3");
    EXPECT_EQ(Module1.chargeL(1), -3);
}
