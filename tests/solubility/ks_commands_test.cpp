// The buttons and switches of the solubility constant window, its examples
// and its series navigator, and the whole round a user makes from the Plot
// menu to the plot.

#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "solubility/window_ks.h"
#include "support/gui_test.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <cmath>
#include <string>

namespace {

class KsCommandsTest : public GuiTest
{
protected:
    static WindowKs *choose(const char *item)
    {
        chooseItem(item);
        return WindowKs::ifOpen();
    }

    static void pressEnter(QWidget *focus) { QTest::keyClick(focus, Qt::Key_Return); }

    // Paints of the main window that the pending requests lead to.
    static int mainPaints()
    {
        const int before = Window1::get()->paintCount();
        processEvents();
        return Window1::get()->paintCount() - before;
    }

    static float tenTo(double p) { return static_cast<float>(std::pow(10.0, p)); }
};

} // namespace

TEST_F(KsCommandsTest, PlotMenuExampleEnterDrawsTheTitration)
{
    // As a user: Plot > "Precipitation titration", "example", "mL", Enter.
    Window1::get()->show();
    WindowKs *w = choose("TitrateKs");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Module1.itype, 23);
    mainPaints();
    w->BevelButtonExample->click();
    w->CheckboxmL->click();
    EXPECT_EQ(w->EditField12->text(), "50");
    EXPECT_TRUE(WindowKs::shown(w->EditField12));
    w->EditField2->setFocus();
    pressEnter(w->EditField2);
    EXPECT_EQ(Module1.Ks(1, 1, 1), tenTo(-9.7));
    EXPECT_FLOAT_EQ(Module1.C(1), 0.1f);
    EXPECT_FLOAT_EQ(Module1.B(1), 0.1f);
    EXPECT_FLOAT_EQ(Module1.mL(1), 50.0f);
    EXPECT_EQ(Module1.imL, 1);
    EXPECT_EQ(Module1.ianalyte, 1);
    EXPECT_EQ(Module1.name(4), "0.1 M Ag+ titrated with 0.1 M Cl-");
    EXPECT_EQ(Module1.mytitle(4), Module1.name(4));
    EXPECT_GE(mainPaints(), 1);

    // Apply alone repaints the plot too; "<" and ">" do not.
    w->PushButton4->click();
    EXPECT_GE(mainPaints(), 1);
    w->PushButton2->click();
    w->PushButton3->click();
    EXPECT_EQ(mainPaints(), 0);
}

TEST_F(KsCommandsTest, ExamplesByTypeAndEntry)
{
    // The example of each type in the entry the "Log K" box asks for; the
    // stacked one leaves the hidden molarity fields alone; both fill the
    // volume, tick "Plot analyte" and leave "Plot titrant" as it was.
    struct Case
    {
        const char *item;
        bool logK;
        const char *constant;
        float Ks;
        const char *analyte, *titrant;
        const char *note;
    };
    const Case cases[] = {
        {"TitrateKs", true, "-9.7", tenTo(-9.7), "0.1", "0.1", "0.1 M Ag+ titrated with 0.1 M Cl-"},
        {"TitrateKs", false, "1.8e-10", 1.8e-10f, "0.1", "0.1",
         "0.1 M Ag+ titrated with 0.1 M Cl-"},
        {"StackedTitrateKs", true, "-16.08", tenTo(-16.08), "7", "8", "Ag+ with I-"},
        {"StackedTitrateKs", false, "8.3e-17", 8.3e-17f, "7", "8", "Ag+ with I-"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.logK ? " log" : " plain"));
        Module1.ianalyte = 0;
        Module1.ititrant = 1;
        Module1.Kslog(1) = c.logK ? 1 : 0;
        WindowKs *w = choose(c.item);
        ASSERT_NE(w, nullptr);
        Module1.doprocess = false;
        w->EditField1->setText("7");
        w->EditField8->setText("8");
        w->EditField12->setText("9");
        Module1.doprocess = true;
        ASSERT_FALSE(w->CheckboxAnalyte->isChecked());

        w->BevelButtonExample->click();
        EXPECT_EQ(w->EditField2->text(), c.constant);
        EXPECT_EQ(w->EditField1->text(), c.analyte);
        EXPECT_EQ(w->EditField8->text(), c.titrant);
        EXPECT_EQ(w->EditField12->text(), "50");
        EXPECT_EQ(Module1.name(4), c.note);
        EXPECT_EQ(Module1.mytitle(4), c.note);
        EXPECT_TRUE(w->CheckboxAnalyte->isChecked());
        EXPECT_EQ(Module1.ianalyte, 1);
        EXPECT_TRUE(w->CheckboxTitrant->isChecked());
        EXPECT_EQ(Module1.ititrant, 1);
        // Stored at once.
        EXPECT_EQ(Module1.Ks(1, 1, 1), c.Ks);
        EXPECT_EQ(Module1.Kstext(4, 1), c.constant);
        EXPECT_EQ(Module1.Kstext(0, 1), c.note);
        EXPECT_FLOAT_EQ(Module1.mL(1), 50.0f);
        EXPECT_TRUE(Module1.doprocess);
        w->close();
        processEvents();
    }
}

TEST_F(KsCommandsTest, LogKBoxChangesTheReadingNotTheText)
{
    WindowKs *w = choose("TitrateKs");
    ASSERT_NE(w, nullptr);
    w->CheckboxLogK->click(); // plain entry
    EXPECT_EQ(Module1.Kslog(1), 0);
    EXPECT_EQ(w->StaticText8->text(), "K values (may use E notation)");
    EXPECT_EQ(w->StaticText2->text(), "K");
    w->BevelButtonExample->click();
    EXPECT_EQ(Module1.Ks(1, 1, 1), 1.8e-10f);
    // Ticked again, "1.8e-10" is read as a log Ks: Ks = 10^1.8e-10 = 1.
    w->CheckboxLogK->click();
    EXPECT_EQ(w->EditField2->text(), "1.8e-10");
    EXPECT_EQ(Module1.Kslog(1), 1);
    EXPECT_EQ(w->StaticText8->text(), "Log K values");
    EXPECT_EQ(w->StaticText2->text(), "Log K");
    EXPECT_EQ(Module1.Ks(1, 1, 1), 1.0f);
}

TEST_F(KsCommandsTest, SwitchesSetTheirFlagsAndProcessOnlyWhenAllowed)
{
    WindowKs *w = choose("TitrateKs");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    struct Row
    {
        QCheckBox *box;
        Integer *flag;
    };
    for (const Row &r :
         {Row {w->CheckboxmL, &Module1.imL}, Row {w->CheckboxAnalyte, &Module1.ianalyte},
          Row {w->CheckboxTitrant, &Module1.ititrant}}) {
        SCOPED_TRACE(r.box->objectName().toStdString());
        // By the user: the flag follows and the form is applied (a text
        // typed since is stored).
        for (int i = 0; i < 2; ++i) {
            w->EditField8->setText(QString::number(i + 2));
            r.box->click();
            EXPECT_EQ(*r.flag, r.box->isChecked() ? 1 : 0);
            EXPECT_FLOAT_EQ(Module1.B(1), static_cast<float>(i + 2));
        }
        // By code with processing off: the flag only.
        Module1.doprocess = false;
        w->EditField8->setText("7");
        r.box->setChecked(!r.box->isChecked());
        EXPECT_EQ(*r.flag, r.box->isChecked() ? 1 : 0);
        Module1.doprocess = true;
        EXPECT_FLOAT_EQ(Module1.B(1), 3.0f);
        w->PushButton4->click();
    }
    // "mL" shows and hides the volume row, which keeps its text.
    w->CheckboxmL->setChecked(true);
    EXPECT_TRUE(WindowKs::shown(w->StaticText15));
    EXPECT_TRUE(WindowKs::shown(w->EditField12));
    w->CheckboxmL->setChecked(false);
    EXPECT_FALSE(WindowKs::shown(w->StaticText15));
    EXPECT_FALSE(WindowKs::shown(w->EditField12));
    EXPECT_EQ(w->EditField12->text(), "50");
    EXPECT_FLOAT_EQ(Module1.mL(1), 50.0f);
}

TEST_F(KsCommandsTest, ClearEmptiesTheFormAndKeepsTheSwitches)
{
    Module1.ititrant = 1;
    Module1.imL = 1;
    WindowKs *w = choose("TitrateKs");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    ASSERT_NE(Module1.Ks(1, 1, 1), 0.0f);
    w->BevelButtonClear->click();
    for (const QLineEdit *f : {w->EditField1, w->EditField2, w->EditField8, w->EditField12}) {
        EXPECT_TRUE(f->text().isEmpty()) << f->objectName().toStdString();
    }
    EXPECT_TRUE(Module1.name(4).isEmpty());
    EXPECT_TRUE(Module1.mytitle(4).isEmpty());
    EXPECT_TRUE(Module1.Kstext(0, 1).isEmpty());
    EXPECT_EQ(Module1.Ks(1, 1, 1), 0.0f);
    EXPECT_EQ(Module1.C(1), 0.0f);
    EXPECT_EQ(Module1.mL(1), 0.0f);
    EXPECT_TRUE(w->CheckboxLogK->isChecked());
    EXPECT_TRUE(w->CheckboxAnalyte->isChecked());
    EXPECT_TRUE(w->CheckboxTitrant->isChecked());
    EXPECT_TRUE(w->CheckboxmL->isChecked());
    EXPECT_EQ(Module1.ititrant, 1);
    EXPECT_EQ(Module1.imL, 1);
    EXPECT_TRUE(Module1.doprocess);
}

TEST_F(KsCommandsTest, NavigatorFollowsTheOverlaySetButNeverTheStack)
{
    // The titration steps through its overlay set; the stacked titration
    // draws fifteen series of its own and shows no navigator, whatever an
    // earlier Overlay left in the set.
    struct Row
    {
        const char *item;
        Integer io, no, no2;
        bool frame, previous, next;
    };
    const Row rows[] = {
        {"TitrateKs", 1, 3, 2, true, true, true},
        {"TitrateKs", 1, 3, 1, true, false, true},
        {"TitrateKs", 1, 3, 3, true, true, false},
        {"TitrateKs", 0, 3, 2, false, false, false},
        {"TitrateKs", 1, 1, 1, false, false, false},
        {"StackedTitrateKs", 1, 15, 1, false, false, false},
        {"StackedTitrateKs", 1, 3, 2, false, false, false},
    };
    std::string chosen;
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.item) + " " + std::to_string(r.io) + " " + std::to_string(r.no2)
                     + "/" + std::to_string(r.no));
        if (chosen != r.item) {
            chosen = r.item;
            choose(r.item);
        }
        WindowKs *w = WindowKs::ifOpen();
        ASSERT_NE(w, nullptr);
        Module1.io = r.io;
        Module1.no = r.no;
        Module1.no2 = r.no2;
        repaintWindow(WindowId::Ks);
        EXPECT_EQ(WindowKs::shown(w->GroupBox2), r.frame);
        EXPECT_EQ(WindowKs::shown(w->StaticText16), r.frame);
        EXPECT_EQ(WindowKs::shown(w->PushButton2), r.previous);
        EXPECT_EQ(WindowKs::shown(w->PushButton3), r.next);
        if (r.frame) {
            EXPECT_EQ(w->StaticText16->text(),
                      QString("Overlay series %1 of %2").arg(r.no2).arg(r.no));
        }
        EXPECT_TRUE(Module1.doprocess);
    }
}

TEST_F(KsCommandsTest, OverlayInPlainEntryKeepsTheEntryOfEachSeries)
{
    // A new series starts with the log flag set; the box shows the entry
    // the user is in, and that is how Apply reads the new series' constant.
    WindowKs *w = choose("TitrateKs");
    ASSERT_NE(w, nullptr);
    w->CheckboxLogK->click(); // plain entry
    w->BevelButtonExample->click();
    ASSERT_EQ(Module1.Ks(1, 1, 1), 1.8e-10f);
    ASSERT_EQ(Module1.Kslog(2), 1);
    menuItem("OptionOverlay")->trigger();
    processEvents();
    ASSERT_EQ(WindowKs::ifOpen(), w);
    ASSERT_EQ(Module1.no2, 2);
    EXPECT_EQ(w->StaticText16->text(), "Overlay series 2 of 2");
    EXPECT_FALSE(w->CheckboxLogK->isChecked());
    pressEnter(w->EditField2);
    EXPECT_EQ(Module1.Kslog(2), 0);
    EXPECT_EQ(Module1.Ks(1, 1, 2), 1.8e-10f);

    // Series 2 switched to log entry and edited, not applied: "<" stores it
    // and shows series 1 in its own entry, without redrawing the plot.
    w->CheckboxLogK->click();
    type(w->EditField2, "-12.3");
    mainPaints();
    w->PushButton2->click();
    EXPECT_EQ(mainPaints(), 0);
    EXPECT_EQ(Module1.no2, 1);
    EXPECT_EQ(Module1.Kstext(4, 2), "-12.3");
    EXPECT_EQ(Module1.Kslog(2), 1);
    EXPECT_EQ(w->EditField2->text(), "1.8e-10");
    EXPECT_FALSE(w->CheckboxLogK->isChecked());
    EXPECT_EQ(w->StaticText8->text(), "K values (may use E notation)");
    EXPECT_EQ(w->StaticText2->text(), "K");
    EXPECT_FALSE(WindowKs::shown(w->PushButton2));
    EXPECT_TRUE(Module1.doprocess);
    // At either end the series is stored and refilled in place.
    w->PushButton2_Action();
    EXPECT_EQ(Module1.no2, 1);
    EXPECT_EQ(w->EditField2->text(), "1.8e-10");
    w->PushButton3->click();
    EXPECT_EQ(Module1.no2, 2);
    EXPECT_EQ(w->EditField2->text(), "-12.3");
    EXPECT_TRUE(w->CheckboxLogK->isChecked());
    EXPECT_EQ(w->StaticText8->text(), "Log K values");
    w->PushButton3_Action();
    EXPECT_EQ(Module1.no2, 2);
    pressEnter(w->EditField2);
    EXPECT_EQ(Module1.Ks(1, 1, 2), tenTo(-12.3));
    EXPECT_EQ(Module1.Ks(1, 1, 1), 1.8e-10f);
    EXPECT_EQ(Module1.Kslog(1), 0);
}

TEST_F(KsCommandsTest, RunSameTypeReopensOnTheFirstSeries)
{
    WindowKs *w = choose("TitrateKs");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    w->close();
    processEvents();
    ASSERT_FALSE(Module1.windowKsisopen);
    menuItem("OptionRun")->trigger();
    processEvents();
    w = WindowKs::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EditField2->text(), "-9.7");
    EXPECT_EQ(Module1.name(4), "0.1 M Ag+ titrated with 0.1 M Cl-");
    EXPECT_EQ(Module1.mytitle(4), Module1.name(4));
}

TEST_F(KsCommandsTest, KeepAppliesFirstAndWritesNothingWhenCancelled)
{
    WindowKs *w = choose("TitrateKs");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    type(w->EditField2, "-12.301");
    fake.saveAnswer.clear();
    w->BevelButtonKeep->click();
    processEvents();
    EXPECT_EQ(Module1.Kstext(4, 1), "-12.301");
    EXPECT_EQ(Module1.Ks(1, 1, 1), tenTo(-12.301));
    EXPECT_EQ(fake.savedNames, QStringList {"Zorva_results"});
    EXPECT_TRUE(fake.messages.isEmpty());
}

TEST_F(KsCommandsTest, HelpAndCloseButtons)
{
    WindowKs *w = choose("StackedTitrateKs");
    ASSERT_NE(w, nullptr);
    w->BevelButtonHelp->click();
    processEvents();
    EXPECT_TRUE(Module1.windowMessageisopen);
    w->PushButton1->click();
    processEvents();
    EXPECT_EQ(WindowKs::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowKsisopen);
}
