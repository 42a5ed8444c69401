// The acid dissociation constants window driven as a user drives it: chosen
// from the menus, typed into, applied with Enter, stepped through overlays.

#include "acidbase/window_ka.h"
#include "options/option_window_look.h"
#include "records/record.h"
#include "shell/core/screen_geometry.h"
#include "shell/menu_bar.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "support/gui_test.h"
#include "support/placement_checks.h"

#include <QAction>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <set>
#include <string>

namespace {

using Names = std::set<std::string>;

// The controls shown at creation (the hint Label7 follows activation and is
// left out of the comparisons).
const Names alwaysShown = {
    "StaticText8",     "EditField2(0)",  "EditField2(1)", "EditField2(2)",      "EditField2(3)",
    "EditField2(4)",   "EditField2(5)",  "EditFieldKw",   "CheckboxLogK",       "Checkboxf",
    "CheckboxBuffer",  "PushButton1",    "PushButton4",   "BevelButtonExample", "BevelButtonClear",
    "BevelButtonHelp", "BevelButtonKeep"};

class KaTest : public GuiTest
{
protected:
    // Chooses a Plot or Solve item; ab1 = Module1.ab(1) picks the Solve code.
    static WindowKa *choose(const char *item, Integer ab1 = 1)
    {
        Module1.ab(1) = ab1;
        chooseItem(item);
        return WindowKa::ifOpen();
    }

    static Names shownControls(const WindowKa *w)
    {
        Names names;
        for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!c->isHidden() && c->objectName() != "Label7") {
                names.insert(c->objectName().toStdString());
            }
        }
        return names;
    }

    static void pressEnter(QWidget *focus) { QTest::keyClick(focus, Qt::Key_Return); }
};

Names with(Names base, std::initializer_list<const char *> more,
           std::initializer_list<const char *> less = {})
{
    for (const char *m : more) {
        base.insert(m);
    }
    for (const char *l : less) {
        base.erase(l);
    }
    return base;
}

} // namespace

TEST_F(KaTest, FormAsCreated)
{
    // A metal-ligand distribution type changes nothing of the form, so what
    // shows after the open event is the form as created.
    Module1.itype = 11;
    WindowKa *w = WindowKa::get();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Module1.windowKaisopen);
    EXPECT_EQ(w->windowTitle(), "Acid Dissociation Constants");
    EXPECT_EQ(w->size(), QSize(370, 510));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->windowType(), Qt::Tool);
    EXPECT_EQ(shownControls(w), alwaysShown);

    // 57 controls of the form plus the range warning and the "mL required"
    // note, each named once.
    const QList<QWidget *> all = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    Names names;
    for (QWidget *c : all) {
        names.insert(c->objectName().toStdString());
    }
    EXPECT_EQ(all.size(), 59);
    EXPECT_EQ(names.size(), 59u);

    EXPECT_EQ(w->EditField9->text(), "0");
    EXPECT_EQ(w->EditField10->text(), "0");
    EXPECT_EQ(w->EditField13->text(), "0");
    EXPECT_EQ(w->EditField1->text(), "");
    EXPECT_EQ(w->StaticText8->text(), "Log K values (leave blank if no value)"); // Log K on
    EXPECT_EQ(w->StaticText11->text(), "Charge on the fully \nprotonated species");
    EXPECT_EQ(w->StaticText12->text().size(), 396);
    EXPECT_EQ(w->EditField2[3]->geometry(), QRect(70, 142, 80, 22));
    EXPECT_EQ(w->EditFieldKw->geometry(), QRect(70, 246, 100, 22));
    EXPECT_EQ(w->PushButton4->geometry(), QRect(245, 277, 80, 20));
    EXPECT_EQ(w->GroupBox1->geometry(), QRect(7, 422, 205, 46));
    EXPECT_TRUE(w->PushButton4->isDefault());
    EXPECT_EQ(w->BevelButtonKeep->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(w->PushButton4->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(w->Label4->palette().color(QPalette::WindowText), QColor(0, 0, 255));
}

TEST_F(KaTest, SetUpByPlotType)
{
    struct Row
    {
        const char *item;
        Integer ab1;
        Integer code;
        Names shown;
        QString totalCaption, pHCaption, frame, radio0, radio1;
        int frameWidth;
    };
    const QString totalAcid = "Total acid, mol/L";
    const QString analyte = "Initial analyte, mol/L";
    const Names titration
        = with(alwaysShown,
               {"StaticText1", "EditField1", "Label4", "StaticText9", "EditField8", "Label5",
                "StaticText10", "StaticText11", "EditField9", "EditField10", "CheckboxmL",
                "GroupBox1", "RadioButton1(0)", "RadioButton1(1)"});
    const Names solveH
        = with(alwaysShown,
               {"StaticText1", "EditField1", "Label4", "StaticText10", "StaticText11", "EditField9",
                "EditField10", "GroupBox1", "RadioButton1(0)", "RadioButton1(1)"});
    const Names alpha7 = with(alwaysShown,
                              {"PushButton6", "StaticText11", "EditField9", "StaticText13",
                               "EditField11", "GroupBox1", "RadioButton1(0)", "RadioButton1(1)"});
    const Row rows[] = {
        {"DistributionKa", 1, 1, alwaysShown, totalAcid, "Chosen pH", "Titrate with", "strong acid",
         "strong base", 205},
        {"LogConcKa", 1, 2,
         with(alwaysShown, {"StaticText1", "EditField1", "Label4", "CheckboxKw"}), totalAcid,
         "Chosen pH", "Titrate with", "strong acid", "strong base", 205},
        {"TitrateAcid", 1, 3, titration, analyte, "Chosen pH", "Titrate with", "strong acid",
         "strong base", 205},
        {"TitrateDistributionAcid", 1, 4, titration, analyte, "Chosen pH", "Titrate with",
         "strong acid", "strong base", 205},
        {"TitrateLogCONCacid", 1, 10, with(titration, {"CheckboxKw"}), analyte, "Chosen pH",
         "Titrate with", "strong acid", "strong base", 205},
        {"StackedTitrationpH", 1, 9,
         with(titration, {}, {"EditField1", "Label4", "StaticText9", "EditField8", "Label5"}),
         "Titrant and analyte\nwill have same mol/L\n(see key on plot)", "Chosen pH",
         "Titrate with", "strong acid", "strong base", 205},
        {"SolveHydrogen", -1, 5, solveH, totalAcid, "Chosen pH", "Plot style", "distribution",
         "log conc", 190},
        {"SolveHydrogen", 1, 6, solveH, totalAcid, "Chosen pH", "Plot style", "distribution",
         "log conc", 190},
        {"SolveAlpha", -1, 7, alpha7, totalAcid, "Chosen pH", "Plot style", "distribution",
         "log conc", 190},
        {"SolveAlpha", 1, 8, with(alpha7, {"StaticText1", "EditField1", "Label4"}), totalAcid,
         "Chosen pH", "Plot style", "distribution", "log conc", 190},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.item + std::string(" code ") + std::to_string(r.code));
        WindowKa *w = choose(r.item, r.ab1);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Module1.itype, r.code);
        EXPECT_EQ(shownControls(w), r.shown);
        EXPECT_EQ(w->StaticText1->text(), r.totalCaption);
        EXPECT_EQ(w->StaticText13->text(), r.pHCaption);
        EXPECT_EQ(w->GroupBox1->title(), r.frame);
        EXPECT_EQ(w->GroupBox1->width(), r.frameWidth);
        EXPECT_EQ(w->RadioButton1[0]->text(), r.radio0);
        EXPECT_EQ(w->RadioButton1[1]->text(), r.radio1);
        EXPECT_EQ(w->RadioButton1[1]->isChecked(), r.ab1 == 1);
        EXPECT_EQ(w->windowTitle(), "Acid Dissociation Constants");
        w->close();
        processEvents();
    }

    // The ligand-acid editor of the metal-ligand types.
    for (Integer code : {13, 16, 19}) {
        SCOPED_TRACE(code);
        Module1.itype = code;
        WindowKa *w = WindowKa::get();
        EXPECT_EQ(shownControls(w),
                  with(alwaysShown, {"StaticText13", "EditField11", "StaticText14"},
                       {"BevelButtonHelp", "CheckboxBuffer"}));
        EXPECT_EQ(w->windowTitle(), "Ligand Acid Dissociation Constants");
        EXPECT_EQ(w->StaticText13->text(), "Fixed pH");
        EXPECT_EQ(w->EditField11->text(), "14"); // the metal-ligand window's kept pH
        w->close();
        processEvents();
    }
}

TEST_F(KaTest, SwitchesShowTheirControls)
{
    // Plot type 1 shows the total acid only with the buffer capacity curve;
    // the mL switch of a titration shows the initial volume.
    WindowKa *w = choose("DistributionKa");
    EXPECT_FALSE(WindowKa::shown(w->EditField1));
    w->CheckboxBuffer->click();
    EXPECT_EQ(Module1.ibuffercap, 1);
    EXPECT_TRUE(WindowKa::shown(w->EditField1));
    EXPECT_EQ(w->StaticText1->text(), "Total acid, mol/L");

    w = choose("TitrateAcid");
    EXPECT_FALSE(WindowKa::shown(w->EditField12));
    w->CheckboxmL->click();
    EXPECT_EQ(Module1.imL, 1);
    EXPECT_TRUE(WindowKa::shown(w->EditField12));
    EXPECT_TRUE(WindowKa::shown(w->StaticText15));

    // The Solve radios move the code within its pair and show the total.
    w = choose("SolveAlpha", 1);
    EXPECT_EQ(Module1.itype, 8);
    w->RadioButton1[0]->click();
    EXPECT_EQ(Module1.itype, 7);
    EXPECT_EQ(Module1.ab(1), -1);
    EXPECT_FALSE(WindowKa::shown(w->EditField1));
    w->RadioButton1[1]->click();
    EXPECT_EQ(Module1.itype, 8);
    EXPECT_TRUE(WindowKa::shown(w->EditField1));
}

TEST_F(KaTest, ActivityControlsFollowTheFlag)
{
    struct Row
    {
        Integer code;
        Integer flag;
        bool ionic, charge, spectator;
    };
    const Row rows[] = {
        {1, 0, false, false, false}, {2, 1, true, true, false},  {4, 0, false, true, true},
        {4, 1, true, true, true},    {6, 0, false, true, true},  {7, 0, false, true, false},
        {8, 1, true, true, false},   {14, 1, true, true, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + " flag " + std::to_string(r.flag));
        Module1.itype = r.code;
        Module1.iDavies(1) = r.flag;
        WindowKa *w = WindowKa::get();
        w->EditField13->setText("0.25");
        Module1.doprocess = false;
        w->wDavies(1);
        w->wDavies(1); // twice is the same as once
        EXPECT_TRUE(Module1.doprocess);
        EXPECT_EQ(w->EditField13->text(), "0.25"); // no text is changed
        EXPECT_EQ(w->Checkboxf->isChecked(), r.flag == 1);
        EXPECT_EQ(WindowKa::shown(w->EditField13), r.ionic);
        EXPECT_EQ(WindowKa::shown(w->StaticText20), r.ionic);
        EXPECT_EQ(WindowKa::shown(w->EditField9), r.charge);
        EXPECT_EQ(WindowKa::shown(w->StaticText11), r.charge);
        EXPECT_EQ(WindowKa::shown(w->EditField10), r.spectator);
        w->close();
        processEvents();
    }
}

TEST_F(KaTest, StoreAndRetrieveKeepEveryTextAsTyped)
{
    WindowKa *w = choose("TitrateAcid");
    ASSERT_NE(w, nullptr);
    struct Row
    {
        bool logMode;
        QStringList constants;
        QString kw;
        std::array<double, 6> Ka;
        Integer nK;
        double Kw;
    };
    const Row rows[] = {
        {true,
         {"-4.76", "", "-9.2", "", "", ""},
         "-14",
         {std::pow(10.0, -4.76), 0, std::pow(10.0, -9.2), 0, 0, 0},
         3,
         1e-14},
        {false, {"1.8e-5", "0", "", "", "", ""}, "1e-14", {1.8e-5, 0, 0, 0, 0, 0}, 1, 1e-14},
        {false, {"", "", "", "", "", ""}, "1.0E-13", {0, 0, 0, 0, 0, 0}, 0, 1e-13},
        {true,
         {"0", "-2", "-7", "-12.5", "-13", "-14"},
         "-13.5",
         {1, 1e-2, 1e-7, std::pow(10.0, -12.5), 1e-13, 1e-14},
         6,
         std::pow(10.0, -13.5)},
        {false,
         {"  2.5e-3", "", "7e-8 ", "", "", ""},
         "",
         {2.5e-3, 0, 7e-8, 0, 0, 0},
         3,
         std::pow(10.0, -13.5)}, // a blank Kw keeps the series' Kw
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.constants.join("|").toStdString());
        w->CheckboxLogK->setChecked(r.logMode);
        for (int j = 0; j < 6; ++j) {
            w->EditField2[j]->setText(r.constants[j]);
        }
        w->EditFieldKw->setText(r.kw);
        w->EditField1->setText("0.1");
        w->EditField8->setText("2.5E-2");
        w->EditField9->setText("2.9");
        w->EditField10->setText("-2.9");
        w->EditField12->setText("50");
        Module1.name(0) = "C6H3(COOH)3";
        w->PushButton4->click();

        EXPECT_EQ(Module1.Kalog(1), r.logMode ? 1 : 0);
        for (int j = 1; j <= 6; ++j) {
            EXPECT_NEAR(Module1.Ka(j, 1), r.Ka[j - 1], 1e-6 * r.Ka[j - 1]) << j;
        }
        EXPECT_EQ(Module1.nK(1), r.nK);
        EXPECT_NEAR(Module1.Kw(1), r.Kw, 1e-9 * r.Kw);
        EXPECT_FLOAT_EQ(Module1.C(1), 0.1f);
        EXPECT_FLOAT_EQ(Module1.B(1), 0.025f);
        EXPECT_EQ(Module1.chargeH(1), 2);
        EXPECT_EQ(Module1.counter(1), -2);
        EXPECT_FLOAT_EQ(Module1.mL(1), 50.0f);
        EXPECT_EQ(Module1.ab(1), 1);
        EXPECT_EQ(Module1.Katext(0, 1), "C6H3(COOH)3");
        EXPECT_EQ(Module1.Katext(13, 1), r.kw);

        // Scribble over the form (unapplied), then refill it from the series.
        Module1.doprocess = false;
        for (QLineEdit *f : w->findChildren<QLineEdit *>()) {
            f->setText("x");
        }
        Module1.name(0) = "other";
        w->RadioButton1[0]->setChecked(true);
        Module1.ab(1) = 1;
        w->retrieve(1);
        EXPECT_TRUE(Module1.doprocess);
        for (int j = 0; j < 6; ++j) {
            EXPECT_EQ(w->EditField2[j]->text(), r.constants[j]);
        }
        EXPECT_EQ(w->EditFieldKw->text(), r.kw);
        EXPECT_EQ(w->EditField1->text(), "0.1");
        EXPECT_EQ(w->EditField8->text(), "2.5E-2");
        EXPECT_EQ(w->EditField9->text(), "2.9");
        EXPECT_EQ(w->EditField10->text(), "-2.9");
        EXPECT_EQ(w->EditField12->text(), "50");
        EXPECT_EQ(w->EditField13->text(), "0");
        EXPECT_EQ(w->CheckboxLogK->isChecked(), r.logMode);
        EXPECT_TRUE(w->RadioButton1[1]->isChecked());
        EXPECT_EQ(Module1.name(0), "C6H3(COOH)3");
    }

    // A text that is not wholly one number is refused, not read up to where
    // its number ends: the form is stored not at all, and a refill gives
    // back the texts of the last form taken.
    const Row &last = std::end(rows)[-1];
    w->EditField2[1]->setText("abc");
    w->EditField2[2]->setText("7e-8junk");
    w->EditField1->setText("0.2");
    w->PushButton4->click();
    EXPECT_EQ(InputWindow::warningOf(w->Label11), "Ka2: not a number; Ka3: not a number");
    for (int j = 1; j <= 6; ++j) {
        EXPECT_NEAR(Module1.Ka(j, 1), last.Ka[j - 1], 1e-6 * last.Ka[j - 1]) << j;
        EXPECT_EQ(Module1.Katext(j + 1, 1), last.constants[j - 1]) << j;
    }
    EXPECT_EQ(Module1.nK(1), last.nK);
    EXPECT_FLOAT_EQ(Module1.C(1), 0.1f);
    EXPECT_EQ(Module1.Katext(1, 1), "0.1");
    w->retrieve(1);
    EXPECT_EQ(w->EditField2[2]->text(), "7e-8 ");
    EXPECT_EQ(w->EditField1->text(), "0.1");
}

TEST_F(KaTest, ChargesTooLargeForCorrectionsSwitchThemOff)
{
    struct Row
    {
        QString charge, spectator;
        Integer flag;
        QString message;
    };
    const Row rows[] = {
        {"10", "-10", 1, ""},
        {"11", "0", 0,
         "A charge on the fully protonated species of 11 is too large for activity "
         "corrections!"},
        {"0", "-11.5", 0, "A spectator ion charge of -11.5 is too large for acitivty corrections!"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.charge.toStdString() + " " + r.spectator.toStdString());
        WindowKa *w = choose("TitrateAcid");
        w->EditField9->setText(r.charge);
        w->EditField10->setText(r.spectator);
        fake.messages.clear();
        w->Checkboxf->click(); // switching corrections on processes the series
        EXPECT_EQ(Module1.iDavies(1), r.flag);
        EXPECT_EQ(w->Checkboxf->isChecked(), r.flag == 1);
        EXPECT_EQ(fake.messages, r.message.isEmpty() ? QStringList() : QStringList {r.message});
        Module1.iDavies(1) = 0;
    }
}

TEST_F(KaTest, ConstantsBeyondSinglePrecisionAreRefusedAndReported)
{
    WindowKa *w = choose("LogConcKa");
    w->EditField2[0]->setText("-2");
    w->PushButton4->click();
    ASSERT_FLOAT_EQ(Module1.Ka(1, 1), 0.01f);
    // Refused: the series keeps the constants it held (Ka1 0.01, no Ka2
    // or Ka3): none of the form is stored, not even the Ka2 it could take.
    w->EditField2[0]->setText("50");
    w->EditField2[1]->setText("-4.76");
    w->EditField2[2]->setText("-60");
    w->PushButton4->click();
    EXPECT_FLOAT_EQ(Module1.Ka(1, 1), 0.01f);
    EXPECT_EQ(Module1.Ka(2, 1), 0.0f);
    EXPECT_EQ(Module1.Ka(3, 1), 0.0f);
    EXPECT_EQ(Module1.nK(1), 1);
    EXPECT_TRUE(WindowKa::shown(w->Label11));
    EXPECT_EQ(w->Label11->text(), "Ka1, Ka3 out of range");

    // Kw: a log of 400 overflows, a plain 0 would remove water: neither is
    // stored, the series keeps its Kw.
    w->EditField2[0]->setText("-4.76");
    w->EditField2[2]->setText("");
    w->EditFieldKw->setText("400");
    w->PushButton4->click();
    EXPECT_EQ(Module1.Kw(1), 1e-14);
    EXPECT_EQ(w->Label11->text(), "Kw out of range");
    Module1.doprocess = false;
    w->CheckboxLogK->setChecked(false);
    Module1.doprocess = true;
    // Plain constants now (a negative plain constant is refused with its own warning).
    w->EditField2[0]->setText("1.74e-5");
    w->EditField2[1]->setText("1.74e-5");
    w->EditFieldKw->setText("0");
    w->PushButton4->click();
    EXPECT_EQ(Module1.Kw(1), 1e-14);
    EXPECT_EQ(w->Label11->text(), "Kw out of range");
    // Beyond the double range (read as the largest double), or a comma
    // that may group thousands: refused as well, and no record writes it.
    for (const auto &[typed, warning] :
         {std::pair {"8.6e310", "Kw out of range"}, std::pair {"-1e999", "Kw out of range"},
          std::pair {"1,000", "Kw: comma may group thousands"}}) {
        SCOPED_TRACE(typed);
        w->EditFieldKw->setText(QString::fromLatin1(typed));
        w->PushButton4->click();
        EXPECT_EQ(Module1.Kw(1), 1e-14);
        EXPECT_EQ(InputWindow::warningOf(w->Label11), QString::fromLatin1(warning));
        EXPECT_FALSE(composeRecord(Module1.itype).text().contains(QLatin1String("e+308")));
    }

    w->EditFieldKw->setText("1e-14");
    w->PushButton4->click();
    EXPECT_FALSE(WindowKa::shown(w->Label11));
}

TEST_F(KaTest, KwFieldShowsADefaultForASeriesWithoutKw)
{
    // Series 2 starts without Kw: the open event shows the default, and Apply
    // stores it instead of Kw = 1 (log 0) or 0.
    Module1.itype = 6;
    Module1.no = 2;
    Module1.no2 = 2;
    Module1.Kalog(2) = 1;
    WindowKa *w = WindowKa::get();
    EXPECT_EQ(w->EditFieldKw->text(), "-14");
    EXPECT_EQ(Module1.Kw(2), 1e-14);
    w->close();
    processEvents();

    Module1.Kalog(2) = 0;
    Module1.Kw(2) = 0.0;
    w = WindowKa::get();
    EXPECT_EQ(w->EditFieldKw->text(), "1e-14");
    EXPECT_EQ(Module1.Kw(2), 1e-14);
    w->close();
    processEvents();

    Module1.Kw(2) = 2.5e-14;
    Module1.Kalog(2) = 1;
    w = WindowKa::get();
    EXPECT_EQ(w->EditFieldKw->text(), Str(static_cast<float>(std::log10(2.5e-14))));
}

TEST_F(KaTest, LogKSwitchConvertsOnlyAFiniteKw)
{
    WindowKa *w = choose("LogConcKa");
    struct Row
    {
        bool toLog;
        QString before, after;
    };
    const Row rows[] = {
        {true, "1e-14", "-14"},
        {false, "-14", "1e-14"},
        {true, "", ""},
        {true, "0", "0"},
        {true, "-1e-14", "-1e-14"},
        {true, "abc", "abc"},
        {false, "abc", "abc"},
        {false, "400", "400"},
        {false, "-13.5", Str(std::pow(10.0, -13.5))},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.before.toStdString());
        Module1.doprocess = false;
        w->CheckboxLogK->setChecked(!r.toLog);
        w->EditFieldKw->setText(r.before);
        Module1.doprocess = true;
        w->CheckboxLogK->click();
        EXPECT_EQ(w->EditFieldKw->text(), r.after);
        EXPECT_EQ(Module1.Kalog(1), r.toLog ? 1 : 0);
        EXPECT_EQ(w->StaticText8->text(),
                  r.toLog ? "Log K values (leave blank if no value)"
                          : "K values (may use E notation, leave blank if no value)");
        EXPECT_TRUE(std::isfinite(Module1.Kw(1)));
        EXPECT_GT(Module1.Kw(1), 0.0);
    }
}

TEST_F(KaTest, SolveHydrogenAsAUser)
{
    struct Row
    {
        const char *what;
        QString C, logKa, charge, spectator, ionic;
        QString answer; // cursor_pos
        QString shown; // the chosen-pH field when the series is refilled
    };
    const Row rows[] = {
        {"0.1 M acetic acid", "0.1", "-4.76", "0", "0", "", "2.883", "2.883"},
        {"1e-8 M HCl", "1e-8", "", "0", "-1", "", "6.978", "6.978"},
        {"0.1 M NH4Cl", "0.1", "-9.244", "1", "-1", "", "5.122", "5.122"},
        {"water", "", "", "0", "0", "", "7", "7.000"},
        {"water at ionic strength 0.1", "", "", "0", "0", "0.1", "6.892", "6.892"},
        {"1 M HCl", "1", "", "0", "-1", "", "0", ".000"},
        {"1 M NaOH", "1", "", "0", "1", "", " No answer found.", ""},
        {"2 M HCl", "2", "", "0", "-1", "", " No answer found.", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        WindowKa *w = choose("SolveHydrogen");
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Module1.itype, 6);
        if (!r.ionic.isEmpty()) {
            w->Checkboxf->click();
            ASSERT_TRUE(WindowKa::shown(w->EditField13));
            type(w->EditField13, r.ionic);
        }
        type(w->EditField1, r.C);
        type(w->EditField2[0], r.logKa);
        type(w->EditField9, r.charge);
        type(w->EditField10, r.spectator);
        const Double before = Module1.H(1);
        processEvents();
        const int paints = Window1::get()->paintCount();
        pressEnter(w->EditField10);
        processEvents();
        EXPECT_GT(Window1::get()->paintCount(), paints); // the plot follows
        EXPECT_EQ(Module1.cursor_pos, r.answer);
        const bool found = r.answer != " No answer found.";
        EXPECT_EQ(Module1.icursor, found ? 1 : 2);
        EXPECT_FLOAT_EQ(Module1.maxx, 14.0f);
        if (found) {
            EXPECT_EQ(Module1.Katext(11, 1), r.answer);
            EXPECT_DOUBLE_EQ(Module1.H(1), std::pow(10.0, -Val(r.answer)));
            // Chosen again, the window shows the found pH with three decimals.
            menuItem("SolveHydrogen")->trigger(); // unchecks: closes the window
            w = choose("SolveHydrogen");
            EXPECT_EQ(w->EditField11->text(), r.shown);
        } else {
            EXPECT_EQ(Module1.H(1), before);
        }
        Module1.iDavies(1) = 0;
        Module1.ionicstrength(1) = 0;
    }
}

TEST_F(KaTest, MixtureOfTwoSeriesAndTheNavigator)
{
    // Acetic acid, then Overlay: series 2 starts from the texts on the form;
    // with a sodium spectator it is sodium acetate, in the same solution.
    // (Overlay is offered in the log conc style of the hydrogen-ion solve.)
    WindowKa *w = choose("SolveHydrogen", 1);
    EXPECT_EQ(Module1.itype, 6);
    type(w->EditField1, "0.1");
    type(w->EditField2[0], "-4.76");
    pressEnter(w->EditField1);
    EXPECT_EQ(Module1.cursor_pos, "2.883");
    EXPECT_FALSE(WindowKa::shown(w->GroupBox2));

    menuItem("OptionOverlay")->trigger();
    processEvents();
    ASSERT_EQ(WindowKa::ifOpen(), w);
    EXPECT_EQ(Module1.no2, 2);
    EXPECT_TRUE(WindowKa::shown(w->GroupBox2));
    EXPECT_EQ(w->StaticText16->text(), "Equilibrium series 2 of 2");
    EXPECT_TRUE(WindowKa::shown(w->PushButton2));
    EXPECT_FALSE(WindowKa::shown(w->PushButton3));
    EXPECT_EQ(w->EditField2[0]->text(), "-4.76"); // Overlay does not refill

    type(w->EditField10, "1");
    pressEnter(w->EditField10);
    EXPECT_EQ(Module1.cursor_pos, "4.76");
    EXPECT_EQ(Module1.Katext(11, 2), "4.76");
    EXPECT_EQ(Module1.Katext(11, 1), "2.883"); // only the shown series gets the answer
    EXPECT_EQ(Module1.counter(2), 1);

    // "<" stores series 2 as shown, without processing, and shows series 1.
    type(w->EditField10, "2");
    processEvents();
    const Double H2 = Module1.H(2);
    const int paints = Window1::get()->paintCount();
    w->PushButton2->click();
    processEvents();
    EXPECT_EQ(Module1.no2, 1);
    EXPECT_EQ(Module1.counter(2), 2);
    EXPECT_EQ(Module1.H(2), H2); // nothing solved
    EXPECT_EQ(Window1::get()->paintCount(), paints); // nor replotted
    EXPECT_EQ(w->EditField10->text(), "0");
    EXPECT_EQ(w->EditField11->text(), "2.883");
    EXPECT_EQ(w->StaticText16->text(), "Equilibrium series 1 of 2");
    EXPECT_FALSE(WindowKa::shown(w->PushButton2));
    EXPECT_TRUE(WindowKa::shown(w->PushButton3));
    w->PushButton2->click(); // at the first series nothing changes
    EXPECT_EQ(Module1.no2, 1);
    w->PushButton3->click();
    EXPECT_EQ(Module1.no2, 2);
    EXPECT_EQ(w->EditField10->text(), "2");
    EXPECT_EQ(w->EditField11->text(), "4.760");

    // Run returns to one series and hides the navigator.
    menuItem("OptionRun")->trigger();
    processEvents();
    EXPECT_FALSE(WindowKa::shown(w->GroupBox2));
    EXPECT_FALSE(WindowKa::shown(w->StaticText16));
}

TEST_F(KaTest, HydrogenSolveSharesTheIonicStrengthOfTheSolution)
{
    WindowKa *w = choose("SolveHydrogen");
    menuItem("OptionOverlay")->trigger();
    processEvents();
    w->Checkboxf->click();
    type(w->EditField13, "0.1");
    pressEnter(w->EditField13);
    for (Integer s : {1, 2}) {
        EXPECT_EQ(Module1.iDavies(s), 1) << s;
        EXPECT_FLOAT_EQ(Module1.ionicstrength(s), 0.1f) << s;
    }
    EXPECT_EQ(Module1.cursor_pos, "6.892"); // water at I = 0.1
}

TEST_F(KaTest, NavigatorVisibility)
{
    struct Row
    {
        Integer io, no, no2, itype;
        bool frame, previous, next;
    };
    const Row rows[] = {
        {0, 3, 2, 2, false, false, false}, {1, 1, 1, 2, false, false, false},
        {1, 3, 3, 2, true, true, false},   {1, 3, 1, 10, true, false, true},
        {1, 3, 2, 9, false, false, false}, {1, 3, 2, 14, false, false, false},
        {1, 2, 2, 8, true, true, false},
    };
    Module1.itype = 2;
    WindowKa *w = WindowKa::get();
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.itype) + " " + std::to_string(r.no2) + "/"
                     + std::to_string(r.no));
        Module1.io = r.io;
        Module1.no = r.no;
        Module1.no2 = r.no2;
        Module1.itype = r.itype;
        repaintWindow(WindowId::Ka);
        EXPECT_EQ(WindowKa::shown(w->GroupBox2), r.frame);
        EXPECT_EQ(WindowKa::shown(w->StaticText16), r.frame);
        EXPECT_EQ(WindowKa::shown(w->PushButton2), r.previous);
        EXPECT_EQ(WindowKa::shown(w->PushButton3), r.next);
        if (r.frame) {
            EXPECT_EQ(w->StaticText16->text(),
                      QString("Equilibrium series %1 of %2").arg(r.no2).arg(r.no));
        }
    }
}

TEST_F(KaTest, PlacementBesideTheMainWindowOrARelatedWindow)
{
    // Right of the main window, or flush with the screen's right edge.
    EXPECT_EQ(zorva::besideMainLeft(0, 1024, 370, 1920), 1024);
    EXPECT_EQ(zorva::besideMainLeft(0, 1024, 370, 1300), 930);
    // Left of a related window with half a border unit between (odd bord: the
    // half pixel is dropped), never past the screen's left edge.
    EXPECT_EQ(InputWindow::leftOfRelated(800, 370, 38, 0), 411);
    EXPECT_EQ(InputWindow::leftOfRelated(800, 370, 37, 0), 411);
    EXPECT_EQ(InputWindow::leftOfRelated(380, 370, 38, 0), 0);

    Window1 *main = Window1::get();
    main->move(0, 40);
    processEvents();
    const QRect m = main->frameGeometry();
    // Frame beside frame: the window's frame (title bar and borders
    // included) is what must fit on the screen.
    struct Row
    {
        int screen;
        bool fits;
    };
    for (const Row &r : {Row {1920, true}, Row {m.x() + m.width() + 100, false}}) {
        fake.screenWidth = r.screen;
        WindowKa *w = choose("LogConcKa");
        if (r.fits) {
            EXPECT_EQ(w->pos(), QPoint(m.x() + m.width(), m.y()));
        }
        // A narrow screen: the main window makes room.
        expectBesideMain(w);
        EXPECT_LE(w->frameGeometry().right() + 1, r.screen);
        EXPECT_FALSE(WindowKa::shown(w->Label10));
        w->close();
        processEvents();
    }

    // With the metal-ligand and other-metal windows open, the window goes left
    // of the other-metal window and says that a buffer holds the pH.
    QWidget metal(main, Qt::Tool);
    metal.setObjectName("WindowKf");
    metal.setGeometry(700, 100, 300, 300);
    metal.show();
    QWidget buffer(main, Qt::Tool);
    buffer.setObjectName("WindowBufferKf");
    buffer.setGeometry(500, 120, 300, 300);
    buffer.show();
    Module1.windowKfisopen = true;
    Module1.windowBufferKfisopen = true;
    Module1.itype = 13;
    WindowKa *w = WindowKa::get();
    const double half = Module1.bord * 0.5;
    const QRect b = buffer.frameGeometry();
    const int frame = w->frameGeometry().width();
    expectInFreeSpace(w, QPoint(static_cast<int>(std::max(0.0, b.x() - frame - half)), b.y()));
    EXPECT_TRUE(WindowKa::shown(w->Label10));
    w->close();
    processEvents();

    Module1.windowBufferKfisopen = false;
    w = WindowKa::get();
    const QRect k = metal.frameGeometry();
    expectInFreeSpace(w, QPoint(static_cast<int>(k.x() - frame - half), k.y()));
    EXPECT_FALSE(WindowKa::shown(w->Label10));
    w->close();
    processEvents();
    Module1.windowKfisopen = false;
}

TEST_F(KaTest, SingleInstanceAndClosing)
{
    WindowKa *w = choose("LogConcKa");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(WindowKa::get(), w);
    // Unapplied edits are lost on closing; the next opening shows the series.
    type(w->EditField1, "0.5");
    pressEnter(w->EditField1);
    type(w->EditField1, "0.7");
    w->PushButton1->click();
    EXPECT_FALSE(Module1.windowKaisopen);
    EXPECT_EQ(WindowKa::ifOpen(), nullptr);
    processEvents();
    w = WindowKa::get();
    EXPECT_EQ(w->EditField1->text(), "0.5");
    EXPECT_TRUE(Module1.windowKaisopen);

    // Choosing another type closes the window and builds it anew.
    QPointer<WindowKa> old = w;
    w = choose("TitrateAcid");
    processEvents();
    EXPECT_TRUE(old.isNull());
    EXPECT_EQ(w->StaticText1->text(), "Initial analyte, mol/L");
    // Escape leaves the window open.
    QTest::keyClick(w->EditField1, Qt::Key_Escape);
    EXPECT_EQ(WindowKa::ifOpen(), w);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(KaTest, ApplyHonoursTheGuardButShowTableDoesNot)
{
    WindowKa *w = choose("SolveAlpha", 1);
    type(w->EditField11, "4.5");
    Module1.doprocess = false;
    w->PushButton4->click();
    EXPECT_NE(Module1.cursor_pos, "4.5");
    w->PushButton6->click();
    EXPECT_EQ(Module1.cursor_pos, "4.5");
    EXPECT_EQ(Module1.icursor, 1);
    Module1.doprocess = true;
}

TEST_F(KaTest, MetalLigandTypesKeepTheSolveMarker)
{
    // The fixed pH of the ligand is not the free-ligand solve's marker.
    Module1.itype = 15;
    Module1.cursor_pos = "4.20";
    Module1.Kftext(11, 1) = "9";
    WindowKa *w = WindowKa::get();
    EXPECT_EQ(w->EditField11->text(), "9");
    EXPECT_EQ(Module1.cursor_pos, "4.20");
    EXPECT_DOUBLE_EQ(Module1.H(1), 1e-9);
    // No constants: the ligand is all in its one form.
    EXPECT_EQ(w->StaticText14->text(), "Fraction fully deprotonated = 1");

    type(w->EditField2[0], "-9.244");
    type(w->EditField11, "9.244");
    pressEnter(w->EditField11);
    EXPECT_EQ(Module1.cursor_pos, "4.20");
    const QString text = w->StaticText14->text();
    ASSERT_TRUE(text.startsWith("Fraction fully deprotonated = "));
    EXPECT_NEAR(Val(text.mid(30)), 0.5, 1e-5) << text.toStdString();

    // The fraction shows the digits of the single the metal-ligand window
    // holds (at most nine), whole on the note's one line, and reads back to
    // that single.
    type(w->EditField11, "9.3");
    pressEnter(w->EditField11);
    const QLabel *note = w->StaticText14;
    const QString shown = note->text().mid(30);
    EXPECT_LE(shown.size(), 11) << shown.toStdString();
    EXPECT_EQ(static_cast<float>(Val(shown)), static_cast<float>(Module1.a(1)));
    // 1 / (1 + [H+]/Ka) at pH 9.3 with pKa 9.244, worked out by hand.
    EXPECT_NEAR(Val(shown), 1.0 / (1.0 + std::pow(10.0, 9.244 - 9.3)), 1e-6);
    EXPECT_LE(QFontMetrics(note->font()).horizontalAdvance(note->text()), note->width());
    EXPECT_GE(QFontInfo(note->font()).pixelSize(), 9);
}

TEST_F(KaTest, DefaultButtonHint)
{
    WindowKa *w = choose("LogConcKa");
    // Just opened, the hint shows only if the window is the one keys go to.
    EXPECT_EQ(WindowKa::shown(w->Label7), QApplication::activeWindow() == w);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    processEvents();
    EXPECT_TRUE(WindowKa::shown(w->Label7));
    QApplication::setActiveWindow(Window1::get());
    processEvents();
    EXPECT_FALSE(WindowKa::shown(w->Label7));
    QApplication::setActiveWindow(w);
    processEvents();
    EXPECT_TRUE(WindowKa::shown(w->Label7));
}

TEST_F(KaTest, SpeciesChargesTooLargeSolveWithoutCorrections)
{
    // Charge -5 on the fully protonated species is accepted, but the sixth
    // species would carry -11: the fraction function reports it once and the
    // solve goes on without corrections for the series.
    auto solve = [this](bool corrections) {
        WindowKa *w = choose("SolveHydrogen");
        if (corrections) {
            w->Checkboxf->click();
            type(w->EditField13, "0.1");
        }
        type(w->EditField1, "0.01");
        const char *logs[] = {"-2", "-3", "-4", "-6", "-8", "-10"};
        for (int j = 0; j < 6; ++j) {
            type(w->EditField2[j], logs[j]);
        }
        type(w->EditField9, "-5");
        type(w->EditField10, "5");
        pressEnter(w->EditField1);
        processEvents();
        return Module1.cursor_pos;
    };
    const QString plain = solve(false);
    fake.messages.clear();
    const QString corrected = solve(true);
    EXPECT_EQ(fake.messages.count("Ion charges are too large for activity corrections!"), 1);
    EXPECT_EQ(Module1.iDavies(1), 0);
    EXPECT_EQ(corrected, plain);
    EXPECT_NE(plain, " No answer found.");
}

TEST_F(KaTest, TrackMessagesNameTheRoutinesInOrder)
{
    WindowKa *w = choose("LogConcKa");
    processEvents();
    Module1.track = true;
    fake.messages.clear();
    w->PushButton4->click();
    const QString prefix = QString("Preferences/track is on.") + Module1.CR + Module1.CR;
    ASSERT_GE(fake.messages.size(), 3);
    EXPECT_EQ(fake.messages[0], prefix + "WindowKa.store");
    EXPECT_EQ(fake.messages[1], prefix + "WindowKa.process");
    EXPECT_TRUE(fake.messages.contains(prefix + "WindowKa.Paint"));
    Module1.track = false;
}

TEST_F(KaTest, DarkModeWarningsTurnYellow)
{
    fake.dark = true;
    WindowKa *w = choose("TitrateAcid");
    for (QLabel *warning : {w->Label4, w->Label5, w->Label11}) {
        EXPECT_EQ(warning->palette().color(QPalette::WindowText), QColor(255, 225, 0));
    }
    EXPECT_TRUE(WindowKa::shown(w->Label4)); // no analyte typed
    EXPECT_EQ(w->Label4->text(), "mol/L required");
}

TEST_F(KaTest, ExamplesListLinesStayApart)
{
    // The examples drawn beside the charge fields: eight lines whose lowered
    // counts (H3PO4 above K2HPO4) never touch the line below, all inside the
    // window and above the series navigator (y 438).
    struct Row
    {
        const char *item;
        Integer ab1;
    };
    for (const Row r : {Row {"TitrateAcid", 1}, Row {"SolveAlpha", 1}}) {
        SCOPED_TRACE(r.item);
        WindowKa *w = choose(r.item, r.ab1);
        const QImage image = w->grab().toImage();
        const QColor paper = image.pixelColor(213, 313);
        auto inked = [&](int y) {
            for (int x = 212; x < w->width(); ++x) {
                if (std::abs(qGray(image.pixel(x, y)) - qGray(paper.rgb())) > 30) {
                    return true;
                }
            }
            return false;
        };
        int bands = 0;
        int last = 0;
        bool inBand = false;
        for (int y = 313; y < 438; ++y) {
            const bool ink = inked(y);
            if (ink && !inBand) {
                ++bands;
                if (bands > 1) {
                    // At least three clear pixel rows between adjacent lines.
                    EXPECT_GE(y - last - 1, 3) << "line " << bands << " at y " << y;
                }
            }
            if (ink) {
                last = y;
            }
            inBand = ink;
        }
        EXPECT_EQ(bands, 8);
        EXPECT_LT(last, 437);
        EXPECT_FALSE(inked(437));
        // The widest line ends well inside the window's right edge.
        for (int y = 313; y < 438; ++y) {
            for (int x = w->width() - 6; x < w->width(); ++x) {
                EXPECT_GT(qGray(image.pixel(x, y)), 200) << x << "," << y;
            }
        }
        w->close();
        processEvents();
    }
}

TEST_F(KaTest, EveryLayoutLooksTidy)
{
    // Each plot type's layout: captions fit their controls, nothing lies
    // outside the window and no label's text runs into a neighbour.
    const AppFontScope font;
    for (const char *item : {"LogConcKa", "DistributionKa", "TitrateAcid", "SolveAlpha",
                             "SolveHydrogen", "StackedTitrationpH"}) {
        SCOPED_TRACE(item);
        WindowKa *w = choose(item);
        ASSERT_NE(w, nullptr);
        QApplication::setActiveWindow(w);
        processEvents();
        EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
        w->close();
        processEvents();
    }
}
