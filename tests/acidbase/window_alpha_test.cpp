// The fraction table driven as a user drives it (Solve > Alpha fractions,
// Show table, typing into its live fields) and, for the delta mode of the
// metal-ligand Solve types, set up from the shared state directly.

#include "acidbase/acid_series.h"
#include "acidbase/window_alpha.h"
#include "acidbase/window_ka.h"
#include "options/option_window_look.h"
#include "records/record.h"
#include "shell/menu_bar.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "support/acid_reference.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/placement_checks.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

class AlphaTest : public GuiTest
{
protected:
    void TearDown() override
    {
        Module1.windowKfisopen = false;
        Module1.windowBufferKfisopen = false;
        GuiTest::TearDown();
    }

    // Chooses a Plot or Solve item; ab1 = Module1.ab(1) picks the Solve code.
    static WindowKa *choose(const char *item, Integer ab1 = 1)
    {
        Module1.ab(1) = ab1;
        chooseItem(item);
        return WindowKa::ifOpen();
    }

    // The table's live fields act on what has the focus: type with it.
    static void type(QLineEdit *field, const QString &text)
    {
        field->setFocus();
        GuiTest::type(field, text);
    }

    // Copper(II) with ammonia in series 1, delta mode at the chosen pL.
    static void copperAmmonia(Integer code, const QString &pL)
    {
        Module1.itype = code;
        const double logK[] = {3.99, 3.34, 2.73, 1.97};
        for (int j = 1; j <= 4; ++j) {
            Module1.Kf(j, 1) = std::pow(10.0, logK[j - 1]);
        }
        Module1.nK(1) = 4;
        Module1.CM(1) = 0.1f;
        Module1.aN(1) = 1.0f;
        Module1.F0prime(1) = 1.0;
        Module1.chargeM(1) = 2;
        Module1.cursor_pos = pL;
    }

    static double value(const QLineEdit *field) { return Val(field->text()); }

    // Texts of every field of the table.
    static QStringList allTexts(const WindowAlpha *w)
    {
        QStringList texts;
        for (const QLineEdit *f : w->findChildren<QLineEdit *>()) {
            texts.append(f->text());
        }
        return texts;
    }
};

using Names = std::set<std::string>;

Names shownAmong(const WindowAlpha *w, std::initializer_list<const char *> names)
{
    Names shown;
    for (const char *n : names) {
        const QWidget *c = w->control(QString::fromLatin1(n));
        if (c != nullptr && !c->isHidden()) {
            shown.insert(n);
        }
    }
    return shown;
}

} // namespace

TEST_F(AlphaTest, AlphaFractionsAsAUser)
{
    WindowKa *ka = choose("SolveAlpha", 1);
    ASSERT_NE(ka, nullptr);
    ka->CheckboxLogK->click(); // plain constants
    ka->BevelButtonExample->click(); // the tricarboxylic acid at pH 6
    ka->PushButton6->click(); // Show table
    processEvents();
    WindowAlpha *w = WindowAlpha::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Module1.windowAlphaisopen);
    EXPECT_EQ(w->windowTitle(), "Acid Dissociation");
    EXPECT_EQ(w->LabelExample->text(), "See menu Definitions/Acid alpha fractions for details.");
    {
        // The pointer's line: its text fits, at least 3 pixels inside the
        // window's edges and clear of the keep button above it.
        const QRect note = w->LabelExample->geometry();
        const QFontMetrics fm(w->LabelExample->font());
        EXPECT_LE(fm.horizontalAdvance(w->LabelExample->text()), note.width());
        EXPECT_LE(fm.height(), note.height());
        EXPECT_GE(note.left(), 3);
        EXPECT_LE(note.right(), w->width() - 1 - 3);
        EXPECT_LE(note.bottom(), w->height() - 1 - 3);
        EXPECT_GE(note.top(), w->BevelButtonKeep->geometry().bottom() + 3);
        EXPECT_LE(note.right(), w->BevelButtonKeep->geometry().right());
    }
    const QRect k = ka->frameGeometry();
    // Left of the acid-base window; free space where that is taken.
    expectInFreeSpace(
        w, QPoint(static_cast<int>(std::max(0.0, k.x() - k.width() - Module1.bord * 0.5)), k.y()));

    // pH 6: the textbook values.
    EXPECT_EQ(w->EditField3->text(), "6");
    EXPECT_EQ(w->EditField4->text(), "0.1");
    const double at6[] = {3.7657e-5, 0.049707, 0.88478, 0.065474};
    for (int j = 0; j <= 3; ++j) {
        EXPECT_NEAR(value(w->EditField1[j]), at6[j], at6[j] * 2e-4) << "row " << j;
    }
    EXPECT_NEAR(value(w->EditField5), 26555.7, 0.5);
    EXPECT_NEAR(value(w->EditField6), 2.0157, 1e-4);

    // Typing a pH into the table recomputes it at once, moves the marker and
    // the acid-base window's chosen pH, and does not process that window.
    const int paints = Window1::get()->paintCount();
    type(w->EditField3, "4.5");
    processEvents();
    EXPECT_EQ(ka->EditField11->text(), "4.5");
    EXPECT_EQ(Module1.cursor_pos, "4.5");
    EXPECT_DOUBLE_EQ(Module1.H(1), std::pow(10.0, -4.5));
    EXPECT_EQ(Module1.Katext(11, 1), "6"); // stored only by the next Apply
    EXPECT_GT(Window1::get()->paintCount(), paints);
    const std::vector<double> at45 = alphas(
        {static_cast<float>(1.32e-3), static_cast<float>(1.78e-5), static_cast<float>(7.4e-8)},
        static_cast<float>(std::pow(10.0, -4.5)));
    double total = 0.0;
    for (int j = 0; j <= 3; ++j) {
        // The fields show Single precision: within a Single's rounding of 1.
        EXPECT_NEAR(value(w->EditField1[j]), at45[j], 1e-7) << "row " << j;
        total += value(w->EditField2[j]);
    }
    EXPECT_NEAR(total, 0.1, 1e-8);
    for (int j = 4; j < WindowAlpha::rows; ++j) {
        EXPECT_EQ(w->EditField1[j]->text(), "");
        EXPECT_EQ(w->EditField2[j]->text(), "");
    }
    // Long results are shown from their leading digits.
    EXPECT_EQ(w->EditField1[0]->cursorPosition(), 0);

    // The other way round: a pH typed in the acid-base window reaches the
    // table, and a total typed in the table the acid-base window.
    type(ka->EditField11, "5");
    EXPECT_EQ(w->EditField3->text(), "5");
    EXPECT_DOUBLE_EQ(Module1.H(1), 1e-5);
    type(w->EditField4, "0.2");
    EXPECT_EQ(ka->EditField1->text(), "0.2");
    EXPECT_FLOAT_EQ(Module1.C(1), 0.2f);
    EXPECT_NEAR(value(w->EditField2[2]), 0.2 * value(w->EditField1[2]),
                2e-7 * value(w->EditField2[2]));

    // Apply in the acid-base window refills and recomputes the open table.
    type(ka->EditField11, "7");
    type(ka->EditField1, "0.05");
    QTest::keyClick(ka->EditField1, Qt::Key_Return);
    EXPECT_EQ(w->EditField3->text(), "7");
    EXPECT_FLOAT_EQ(Module1.C(1), 0.05f);
    EXPECT_DOUBLE_EQ(Module1.H(1), 1e-7);

    // Choosing another plot type closes the table with the other windows.
    choose("LogConcKa");
    EXPECT_FALSE(Module1.windowAlphaisopen);
    EXPECT_EQ(WindowAlpha::ifOpen(), nullptr);
}

TEST_F(AlphaTest, FormAsCreated)
{
    WindowAlpha *w = WindowAlpha::get(); // no Solve type: nothing computed
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->size(), QSize(370, 510));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->windowType(), Qt::Tool);
    EXPECT_EQ(w->windowTitle(), "Acid Dissociation");
    // 6 header controls, 16 table fields, 14 placeholders, 17 below, the warning.
    EXPECT_EQ(w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size(), 54);

    EXPECT_EQ(shownAmong(w, {"StaticText3",    "EditField3",      "Label1",       "StaticText4",
                             "EditField4",     "Label2",          "StaticText5",  "EditField5",
                             "StaticText6",    "EditField6",      "StaticText7",  "EditField7",
                             "StaticText8",    "EditField8",      "StaticText9",  "EditField9",
                             "StaticText10",   "Editfield10",     "Label3",       "StaticText11",
                             "PushButton1",    "BevelButtonKeep", "LabelExample", "Label4",
                             "StaticText1(0)", "StaticText2(7)"}),
              (Names {"StaticText3", "EditField3", "Label1", "StaticText4", "EditField4", "Label2",
                      "StaticText5", "EditField5", "StaticText6", "EditField6", "PushButton1",
                      "BevelButtonKeep", "LabelExample"}));
    EXPECT_EQ(w->StaticText3->text(), "Chosen pH");
    EXPECT_EQ(w->StaticText4->text(), "Total A, mol/L");
    EXPECT_EQ(w->StaticText5->text(), "Dissociation Function, Do");
    EXPECT_EQ(w->StaticText10->text(), "Chosen ionic\nstrength");
    EXPECT_EQ(w->StaticText11->text(),
              "Fraction free ligand\nfully deprotonated\nwas chosen as 1.");
    for (QLabel *tag : {w->Label1, w->Label2, w->Label3}) {
        EXPECT_EQ(tag->text(), "Live Edit");
        EXPECT_FALSE(tag->isEnabled());
    }
    EXPECT_EQ(w->EditField1[7]->geometry(), QRect(50, 287, 120, 22));
    EXPECT_EQ(w->EditField2[3]->geometry(), QRect(226, 167, 120, 22));
    EXPECT_EQ(w->StaticText2[5]->geometry(), QRect(194, 79, 30, 20)); // StaticText2(7): row 0
    EXPECT_EQ(w->StaticText2[5]->text(), "0");
    EXPECT_EQ(w->StaticText1[1]->width(), 32);
    EXPECT_EQ(w->Editfield10->geometry(), QRect(133, 471, 120, 22));
    EXPECT_FALSE(w->PushButton1->isDefault());

    // Neither input window open: beside the main window, no pointer text.
    const QRect main = Window1::get()->frameGeometry();
    EXPECT_EQ(w->x(),
              std::min(main.x() + main.width(), fake.screenWidth - w->frameGeometry().width()));
    EXPECT_EQ(w->LabelExample->text(), "");

    // Keyboard order: the live fields, then the table row by row.
    const QList<QWidget *> order = w->keyboardOrder();
    const auto nextTab
        = [&order](QWidget *c) { return order.value((order.indexOf(c) + 1) % order.size()); };
    EXPECT_EQ(nextTab(w->EditField3), w->EditField4);
    EXPECT_EQ(nextTab(w->EditField4), w->EditField1[0]);
    EXPECT_EQ(nextTab(w->EditField1[0]), w->EditField2[0]);
    EXPECT_EQ(nextTab(w->EditField2[0]), w->EditField1[1]);

    // Close button and close box clear the open flag.
    w->PushButton1->click();
    EXPECT_FALSE(Module1.windowAlphaisopen);
    EXPECT_EQ(WindowAlpha::ifOpen(), nullptr);
}

TEST_F(AlphaTest, CaptionsAndVisibilityFollowModeAndCorrections)
{
    const QString minus = Module1.symbol_minus;
    struct Row
    {
        Integer code, iDavies;
        QString title, chosen, total, function, gained, lowerCaption;
        Names shown;
    };
    const std::initializer_list<const char *> lower
        = {"StaticText7", "EditField7",   "StaticText8", "EditField8", "StaticText9",
           "EditField9",  "StaticText10", "Editfield10", "Label3"};
    const Names delta
        = {"StaticText7", "EditField7", "StaticText8", "EditField8", "StaticText9", "EditField9"};
    Names deltaCorrected = delta;
    deltaCorrected.insert({"StaticText10", "Editfield10", "Label3"});
    const Row rows[] = {
        {7,
         0,
         "Acid Dissociation",
         "Chosen pH",
         "Total A, mol/L",
         "Dissociation Function, Do",
         "Protons lost",
         "Uncomplexed L",
         {}},
        {8,
         1,
         "Acid Dissociation",
         "Chosen " + minus + "log[H+]",
         "Total A, mol/L",
         "Dissociation Function, Do",
         "Protons lost",
         "pH",
         {"StaticText8", "EditField8", "StaticText10", "Editfield10", "Label3"}},
        {17, 0, "Metal Ligand Formation", "Chosen pL", "Total M, mol/L", "Formation Function, Fo",
         "Ligands gained", "Uncomplexed L", delta},
        {18, 1, "Metal Ligand Formation", "Chosen " + minus + "log[L]", "Total M, mol/L",
         "Formation Function, Fo", "Ligands gained", "Uncomplexed L", deltaCorrected},
        {2,
         1,
         "Acid Dissociation",
         "Chosen pH",
         "Total A, mol/L",
         "Dissociation Function, Do",
         "Protons lost",
         "Uncomplexed L",
         {}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.code * 10 + r.iDavies);
        resetModule1();
        copperAmmonia(r.code, "3");
        Module1.iDavies(1) = r.iDavies;
        WindowAlpha *w = WindowAlpha::get();
        EXPECT_EQ(w->windowTitle(), r.title);
        EXPECT_EQ(w->StaticText3->text(), r.chosen);
        EXPECT_EQ(w->StaticText4->text(), r.total);
        EXPECT_EQ(w->StaticText5->text(), r.function);
        EXPECT_EQ(w->StaticText6->text(), r.gained);
        EXPECT_EQ(w->StaticText8->text(), r.lowerCaption);
        EXPECT_EQ(shownAmong(w, lower), r.shown);
        EXPECT_TRUE(Module1.doprocess);
        if (r.iDavies == 1) {
            // Corrections switched off again hide the corrected rows.
            Module1.iDavies(1) = 0;
            w->process();
            const Names without = r.code >= 17 ? delta : Names {};
            EXPECT_EQ(shownAmong(w, lower), without);
            EXPECT_EQ(w->StaticText3->text(), r.code >= 17 ? "Chosen pL" : "Chosen pH");
        }
        if (r.code == 2) {
            // Outside the Solve types the columns are only cleared.
            for (int k = 0; k < WindowAlpha::rows; ++k) {
                EXPECT_EQ(w->EditField1[k]->text() + w->EditField2[k]->text(), "");
            }
            EXPECT_EQ(w->EditField5->text(), "");
        }
        w->close();
        processEvents();
    }
}

TEST_F(AlphaTest, RepaintingOnlyDraws)
{
    // A repaint asked for while code fills other windows (processing
    // suspended) leaves the guard as it was, and redraws the activity pH
    // from nothing but what processing wrote with this series' coefficients.
    Module1.itype = 7;
    Module1.iDavies(1) = 1;
    Module1.ionicstrength(1) = 0.1f;
    Module1.cursor_pos = "5";
    WindowAlpha *w = WindowAlpha::get();
    const QString activityPH = w->EditField8->text();
    ASSERT_FALSE(activityPH.isEmpty());
    Module1.f(1) = 0.5f; // another series' coefficients, left by other work
    Module1.doprocess = false;
    repaintWindow(WindowId::Alpha);
    w->repaint();
    EXPECT_FALSE(Module1.doprocess);
    Module1.doprocess = true;
    EXPECT_EQ(w->EditField8->text(), activityPH);
    EXPECT_FALSE(w->EditField8->isHidden());
}

TEST_F(AlphaTest, ActivityPHAndChargesTooLarge)
{
    // Alpha mode with corrections: the pH of the hydrogen-ion activity.
    Module1.itype = 8;
    Module1.Ka(1, 1) = 1.75e-5f;
    Module1.nK(1) = 1;
    Module1.C(1) = 0.1f;
    Module1.iDavies(1) = 1;
    Module1.ionicstrength(1) = 0.0f;
    Module1.cursor_pos = "4.5";
    WindowAlpha *w = WindowAlpha::get();
    EXPECT_NEAR(value(w->EditField8), 4.5, 1e-6); // I = 0: f(1) = 1
    type(w->Editfield10, "0.1");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.1f);
    const double sqrtI = std::sqrt(0.1);
    EXPECT_NEAR(value(w->EditField8), 4.5 + 0.51 * sqrtI / (1 + sqrtI) - 0.015, 1e-5);

    // A species charge beyond the coefficient table: one message, the
    // corrections of the series off, and the activity row hidden.
    Module1.Ka(2, 1) = 1e-7f;
    Module1.nK(1) = 2;
    Module1.chargeH(1) = -9;
    w->process();
    processEvents();
    EXPECT_EQ(fake.messages, QStringList {"Ion charges are too large for activity corrections!"});
    EXPECT_EQ(Module1.iDavies(1), 0);
    EXPECT_TRUE(w->EditField8->isHidden());
    EXPECT_EQ(w->StaticText3->text(), "Chosen pH");
}

TEST_F(AlphaTest, SpeciesLabelsAreComposedByProcessingAndDrawn)
{
    struct Row
    {
        Integer chargeH, nK;
        QStringList labels; // HA(nK) .. HA(0), as the rows show them
    };
    const Row rows[] = {
        {0, 0, {"A"}},
        {-2, 0, {"A-2"}},
        {0, 3, {"H3A", "H2A-", "HA-2", "A-3"}},
        {1, 1, {"HA+", "A"}},
        {2, 1, {"HA+2", "A+"}},
        {0, 6, {"H6A", "H5A-", "H4A-2", "H3A-3", "H2A-4", "HA-5", "A-6"}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.labels.join(" ").toStdString());
        Module1.nK(1) = r.nK;
        Module1.chargeH(1) = r.chargeH;
        Module1.HA(7, 1) = "untouched";
        acidbase::composeAcidLabels(Module1, 1);
        for (Integer k = 0; k <= r.nK; ++k) {
            EXPECT_EQ(Module1.HA(r.nK - k, 1), r.labels[k]);
        }
        EXPECT_EQ(Module1.HA(7, 1), "untouched");
    }

    // The acid-base window composes them when it stores, before any table
    // has been drawn: a keep record finds them.
    WindowKa *ka = choose("SolveAlpha", 1);
    type(ka->EditField2[0], "-3");
    type(ka->EditField2[1], "-6");
    type(ka->EditField9, "1");
    QTest::keyClick(ka->EditField9, Qt::Key_Return);
    EXPECT_FALSE(Module1.windowAlphaisopen);
    EXPECT_EQ(Module1.HA(2, 1), "H2A+");
    EXPECT_EQ(Module1.HA(1, 1), "HA");
    EXPECT_EQ(Module1.HA(0, 1), "A-");

    // The table draws a formula in the rows of the species and nothing below.
    ka->PushButton6->click();
    WindowAlpha *w = WindowAlpha::ifOpen();
    ASSERT_NE(w, nullptr);
    processEvents();
    const QImage image = w->grab().toImage();
    auto inked = [&image](int left, int right, int row) {
        int dark = 0;
        for (int y = 77 + 30 * row; y < 99 + 30 * row; ++y) {
            for (int x = left; x < right; ++x) {
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
            }
        }
        return dark;
    };
    for (int row = 0; row < WindowAlpha::rows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(inked(174, 224, row) > 10, row <= 2); // formulas
        EXPECT_EQ(inked(20, 48, row) > 10, row <= 2); // alpha symbols
    }

    // In dark mode the labels are drawn in white.
    fake.dark = true;
    const QImage dark = w->grab().toImage();
    int white = 0;
    for (int y = 77; y < 99; ++y) {
        for (int x = 174; x < 224; ++x) {
            white += dark.pixel(x, y) == qRgb(255, 255, 255) ? 1 : 0;
        }
    }
    EXPECT_GT(white, 10);
}

TEST_F(AlphaTest, DeltaModeFromTheSharedState)
{
    copperAmmonia(17, "3");
    WindowAlpha *w = WindowAlpha::get();
    EXPECT_EQ(w->EditField3->text(), "3");
    EXPECT_EQ(w->EditField4->text(), "0.1");
    const double delta[] = {0.022369, 0.21860, 0.47824, 0.25683, 0.023969};
    double sum = 0.0;
    for (int j = 0; j <= 4; ++j) {
        EXPECT_NEAR(value(w->EditField1[j]), delta[j], delta[j] * 2e-4) << "row " << j;
        sum += value(w->EditField1[j]);
    }
    EXPECT_NEAR(sum, 1.0, 4e-7); // eight fields, each rounded to a Single
    EXPECT_EQ(w->EditField1[5]->text(), "");
    EXPECT_NEAR(value(w->EditField5), 44.705, 1e-3);
    EXPECT_NEAR(value(w->EditField6), 2.0414, 1e-4);
    EXPECT_NEAR(value(w->EditField7), 0.20514, 1e-5);
    EXPECT_NEAR(value(w->EditField8), 1e-3, 1e-9);
    EXPECT_EQ(w->EditField9->text(), "0.001");
    EXPECT_FLOAT_EQ(Module1.L(1), 1e-3f);
    EXPECT_NEAR(Module1.nL(1), 2.0414, 1e-4);
    EXPECT_TRUE(WindowAlpha::shown(w->StaticText11));
    EXPECT_FALSE(WindowAlpha::shown(w->Label4));

    struct Row
    {
        const char *what;
        double F0prime;
        float aN;
        int numbered; // numbered rows of the fraction column
        bool dashedFractions, dashedLigand, note;
        QString warning;
    };
    const QString sideWarning = "Buffer formation function below 1: no fractions.";
    const QString ligandWarning = "Free ligand fully deprotonated is 0: no ligand totals.";
    const Row rows[] = {
        {"buffer acting", 3.0, 1.0f, 6, false, false, true, ""},
        {"protonated ligand", 1.0, 0.5f, 5, false, false, false, ""},
        {"buffer field blank", 0.0, 1.0f, 0, true, false, true, sideWarning},
        {"buffer 0.5", 0.5, 1.0f, 0, true, false, true, sideWarning},
        {"ligand fraction 0", 1.0, 0.0f, 5, false, true, false, ligandWarning},
        {"both", 0.5, 0.0f, 0, true, true, false, sideWarning + "\n" + ligandWarning},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        Module1.F0prime(1) = r.F0prime;
        Module1.aN(1) = r.aN;
        w->process();
        int numbered = 0;
        double fractions = 0.0;
        for (int j = 0; j < WindowAlpha::rows; ++j) {
            if (!w->EditField1[j]->text().isEmpty() && w->EditField1[j]->text() != "\u2014") {
                ++numbered;
                fractions += value(w->EditField1[j]);
            }
        }
        EXPECT_EQ(numbered, r.numbered);
        if (numbered > 0) {
            EXPECT_NEAR(fractions, 1.0, 4e-7); // Single fields
        }
        if (r.F0prime > 1.0) {
            EXPECT_NEAR(value(w->EditField1[5]), (r.F0prime - 1.0) / value(w->EditField5), 1e-7);
        }
        EXPECT_EQ(w->EditField1[0]->text() == "\u2014", r.dashedFractions);
        EXPECT_EQ(w->EditField5->text() == "\u2014", r.dashedFractions);
        EXPECT_EQ(w->EditField8->text() == "\u2014", r.dashedLigand);
        EXPECT_EQ(w->EditField7->text() == "\u2014", r.dashedFractions || r.dashedLigand);
        EXPECT_EQ(w->EditField9->text(), "0.001");
        EXPECT_EQ(WindowAlpha::shown(w->StaticText11), r.note);
        EXPECT_EQ(WindowAlpha::shown(w->Label4), !r.warning.isEmpty());
        EXPECT_EQ(w->Label4->text(), r.warning);
        for (const QString &t : allTexts(w)) {
            EXPECT_FALSE(t.contains("inf") || t.contains("nan")) << t.toStdString();
        }
    }
}

TEST_F(AlphaTest, DeltaLiveFieldsMirrorIntoTheMetalWindow)
{
    // A stand-in for the metal-ligand window with the three fields the
    // table writes; the table finds it by name while its open flag is set.
    QWidget metal(Window1::get(), Qt::Tool);
    metal.setObjectName("WindowKf");
    metal.setGeometry(900, 120, 370, 510);
    auto *pL = new QLineEdit(&metal);
    pL->setObjectName("EditField13");
    auto *total = new QLineEdit(&metal);
    total->setObjectName("EditField1");
    auto *ionic = new QLineEdit(&metal);
    ionic->setObjectName("EditField16");
    metal.show();
    Module1.windowKfisopen = true;

    copperAmmonia(18, "2");
    WindowAlpha *w = WindowAlpha::get();
    EXPECT_EQ(w->LabelExample->text(), "See menu Definitions/Metal ligand fractions for details.");
    const QRect m = metal.frameGeometry();
    expectInFreeSpace(w, QPoint(static_cast<int>(m.x() - m.width() - Module1.bord * 0.5), m.y()));

    struct Row
    {
        Integer pLog;
        QString typed, mirrored;
    };
    // [L] is held in single precision: the field shows the single's text.
    const Row rows[] = {{1, "3", "3"}, {0, "3", "0.001"}, {0, "2.5", "0.0031622776"}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.typed.toStdString());
        Module1.pLog(1) = r.pLog;
        type(w->EditField3, r.typed);
        EXPECT_EQ(pL->text(), r.mirrored);
        if (r.pLog == 0) {
            // The field's text reads back to the single it stands for.
            EXPECT_EQ(static_cast<float>(Val(pL->text())),
                      static_cast<float>(std::pow(10.0, -Val(r.typed))));
        }
        EXPECT_EQ(Module1.cursor_pos, r.typed);
        EXPECT_FLOAT_EQ(Module1.L(1), static_cast<float>(std::pow(10.0, -Val(r.typed))));
        // The user leaves the field to switch between pL and [L].
        emit w->EditField3->editingFinished();
    }
    type(w->EditField4, "0.2");
    EXPECT_EQ(total->text(), "0.2");
    EXPECT_FLOAT_EQ(Module1.CM(1), 0.2f);
    EXPECT_NEAR(value(w->EditField2[0]), 0.2 * value(w->EditField1[0]),
                2e-7 * value(w->EditField2[0]));
    type(w->Editfield10, "0.05");
    EXPECT_EQ(ionic->text(), "0.05");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.05f);

    // Refilling from the series writes its values and stores nothing.
    Module1.C(1) = 7.0f;
    Module1.CM(1) = 0.3f;
    Module1.ionicstrength(1) = 0.2f;
    Module1.cursor_pos = "4";
    w->retrieve(1);
    EXPECT_EQ(w->EditField3->text(), "4");
    EXPECT_EQ(w->EditField4->text(), "0.3");
    EXPECT_EQ(w->Editfield10->text(), "0.2");
    EXPECT_EQ(pL->text(), std::end(rows)[-1].mirrored); // handlers idle while refilling
    EXPECT_FLOAT_EQ(Module1.CM(1), 0.3f);
    EXPECT_FLOAT_EQ(Module1.C(1), 7.0f);
    EXPECT_TRUE(Module1.doprocess);
}

TEST_F(AlphaTest, ADeltaChosenPLRefusedAtItsEndLeavesEverythingAsBefore)
{
    // A stand-in for the metal-ligand window with the fields the table
    // writes; the table finds it by name while its open flag is set.
    QWidget metal(Window1::get(), Qt::Tool);
    metal.setObjectName("WindowKf");
    auto *pL = new QLineEdit(&metal);
    pL->setObjectName("EditField13");
    auto *total = new QLineEdit(&metal);
    total->setObjectName("EditField1");
    metal.show();
    Module1.windowKfisopen = true;
    Module1.pLog(1) = 1;

    copperAmmonia(17, "3");
    Module1.iDavies(1) = 0;
    WindowAlpha *w = WindowAlpha::get();
    pL->setText("3");
    total->setText("0.1");
    // The table's results: fractions, concentrations and the lines below.
    auto results = [w] {
        QStringList texts;
        for (int k = 0; k < WindowAlpha::rows; ++k) {
            texts << w->EditField1[k]->text() << w->EditField2[k]->text();
        }
        for (const QLineEdit *f :
             {w->EditField5, w->EditField6, w->EditField7, w->EditField8, w->EditField9}) {
            texts << f->text();
        }
        return texts;
    };
    const QStringList before = results();
    const Single L = Module1.L(1);
    const QStringList record = composeRecord(17).lines();
    ASSERT_TRUE(record.contains("Chosen pL = 3")) << record.join('\n').toStdString();

    // "3,5" and "3,50" on the way are 3.5; "3,500" may be three thousand
    // five hundred: nothing of it stays in use.
    type(w->EditField3, "3,500");
    EXPECT_EQ(InputWindow::warningOf(w->Label4), "chosen pL: comma may group thousands");
    EXPECT_EQ(Module1.cursor_pos, "3");
    EXPECT_EQ(Module1.L(1), L);
    EXPECT_EQ(pL->text(), "3");
    EXPECT_EQ(results(), before);
    EXPECT_EQ(composeRecord(17).lines(),
              record + QStringList {"chosen pL: comma may group thousands"});

    // The total alike; a negative total is refused too.
    for (const auto &[typed, warning] : {std::pair {"1,000", "Total M: comma may group thousands"},
                                         std::pair {"-0.1", "Total M: negative"}}) {
        SCOPED_TRACE(typed);
        type(w->EditField3, "3");
        type(w->EditField4, QString::fromLatin1(typed));
        EXPECT_EQ(InputWindow::warningOf(w->Label4), QString::fromLatin1(warning));
        EXPECT_FLOAT_EQ(Module1.CM(1), 0.1f);
        EXPECT_EQ(total->text(), "0.1");
        EXPECT_EQ(results(), before);
    }
    Module1.windowKfisopen = false;
}

TEST_F(AlphaTest, RecordTextsAndKeep)
{
    const QString minus = Module1.symbol_minus;
    // With the table closed: the caption for the type and flag, and the
    // chosen value that the table would show.
    struct Row
    {
        Integer code, iDavies;
        QString caption;
    };
    const Row rows[] = {
        {7, 0, "Chosen pH"},
        {8, 1, "Chosen " + minus + "log[H+]"},
        {17, 0, "Chosen pL"},
        {18, 1, "Chosen " + minus + "log[L]"},
        {15, 1, "Chosen " + minus + "log[L]"},
        {16, 0, "Chosen pL"},
        {13, 1, "Chosen pH"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.code);
        Module1.itype = r.code;
        Module1.iDavies(1) = r.iDavies;
        Module1.cursor_pos = "3.25";
        const AlphaRecordTexts t = alphaRecordTexts();
        EXPECT_EQ(t.caption, r.caption);
        EXPECT_EQ(t.value, "3.25");
        EXPECT_FALSE(Module1.windowAlphaisopen); // reading opens nothing
    }

    // With the table open: its caption and its field as typed.
    copperAmmonia(17, "3");
    Module1.iDavies(1) = 0;
    WindowAlpha *w = WindowAlpha::get();
    type(w->EditField3, "3.50");
    AlphaRecordTexts t = alphaRecordTexts();
    EXPECT_EQ(t.caption, w->StaticText3->text());
    EXPECT_EQ(t.caption, "Chosen pL");
    EXPECT_EQ(t.value, "3.50");

    // Keep asks for a file for the record of the current type and, cancelled,
    // writes nothing; the table is not reprocessed.
    fake.saveAnswer.clear();
    const QString before = w->EditField1[0]->text();
    Module1.F0prime(1) = 2.0;
    w->BevelButtonKeep->click();
    EXPECT_EQ(fake.savedNames.size(), 1);
    EXPECT_EQ(w->EditField1[0]->text(), before);
}

TEST_F(AlphaTest, TrackMessages)
{
    copperAmmonia(7, "7");
    Module1.track = true;
    WindowAlpha::get();
    Module1.track = false;
    const QString prefix = QString("Preferences/track is on.") + Module1.CR + Module1.CR;
    EXPECT_EQ(fake.messages,
              (QStringList {prefix + "WindowAlpha.retrieve", prefix + "WindowAlpha.process",
                            prefix + "WindowAlpha.Paint"}));
}

TEST_F(AlphaTest, FieldsShowNoDigitsBeyondTheSinglesTheyRestOn)
{
    // Every value rests on Single inputs: no field shows more significant
    // digits than a Single carries (9), and a value that two fields hold
    // reads alike in both. Delta mode with a chosen pL of 1.8827 and no
    // complexes: the total ligand is [L] itself.
    const auto digits = [](QString text) {
        text.remove(QRegularExpression(QStringLiteral("[eE].*$")));
        text.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        text.remove(QRegularExpression(QStringLiteral("^0+")));
        return text.size();
    };
    copperAmmonia(17, "1.8827");
    Module1.nK(1) = 0;
    Module1.CM(1) = 0.0131f;
    WindowAlpha *w = WindowAlpha::get();
    processEvents();
    for (const QLineEdit *f : w->findChildren<QLineEdit *>()) {
        EXPECT_LE(digits(f->text()), 9)
            << f->objectName().toStdString() << " " << f->text().toStdString();
    }
    EXPECT_EQ(w->EditField7->text(), w->EditField9->text());

    // Alpha mode: the total typed as 0.0131 and nearly all of it in one
    // species at pH 1 (a strong acid's row holds 0.0131 mol/L).
    WindowKa *ka = choose("SolveAlpha", 1);
    ASSERT_NE(ka, nullptr);
    ka->PushButton6->click();
    processEvents();
    WindowAlpha *table = WindowAlpha::ifOpen();
    ASSERT_NE(table, nullptr);
    type(table->EditField4, "0.0131");
    type(table->EditField3, "1");
    for (const QLineEdit *f : table->findChildren<QLineEdit *>()) {
        EXPECT_LE(digits(f->text()), 9)
            << f->objectName().toStdString() << " " << f->text().toStdString();
    }
}

TEST_F(AlphaTest, CorrectedCaptionIsTypesetLikeTheInputWindows)
{
    // With corrections the caption "Chosen -log[H+]" is a formula: the table
    // draws it with its raised "+" in the label's place (the label, hidden,
    // keeps the text for the record); without them the plain label shows.
    Module1.itype = 8;
    Module1.Ka(1, 1) = 1.75e-5f;
    Module1.nK(1) = 1;
    Module1.C(1) = 0.1f;
    Module1.iDavies(1) = 1;
    Module1.cursor_pos = "4.5";
    WindowAlpha *w = WindowAlpha::get();
    processEvents();
    EXPECT_EQ(w->StaticText3->text(), "Chosen " + Module1.symbol_minus + "log[H+]");
    EXPECT_TRUE(w->StaticText3->isHidden());
    const QImage image = w->grab().toImage();
    // The raised "+" reaches above the capitals: the caption's ink starts
    // higher than the ink of its first word "Chosen".
    const auto inkTop = [&image](int left, int right) {
        for (int y = 0; y < 40; ++y) {
            for (int x = left; x < right; ++x) {
                if (qGray(image.pixel(x, y)) < 100) {
                    return y;
                }
            }
        }
        return -1;
    };
    const QFontMetrics fm(w->StaticText3->font());
    const int chosen = inkTop(50, 50 + fm.horizontalAdvance("Chosen") - 2);
    const int caption = inkTop(50, 174);
    savePicture(image, QStringLiteral("alpha_corrected_caption"));
    ASSERT_GE(chosen, 0);
    EXPECT_LE(caption, chosen - 1);

    Module1.iDavies(1) = 0;
    w->invalidateWindow();
    EXPECT_FALSE(w->StaticText3->isHidden());
    EXPECT_EQ(w->StaticText3->text(), "Chosen pH");
}

TEST_F(AlphaTest, BothModesLookTidy)
{
    // Alpha mode with and without corrections, delta mode with a buffer:
    // captions fit, nothing lies outside the window, no label's text runs
    // into a neighbour.
    const AppFontScope font;
    struct Row
    {
        Integer code;
        Integer corrected;
    };
    for (const Row r : {Row {8, 0}, Row {8, 1}, Row {17, 1}}) {
        SCOPED_TRACE(testing::Message() << r.code << " " << r.corrected);
        if (r.code == 8) {
            Module1.itype = 8;
            Module1.Ka(1, 1) = 1.75e-5f;
            Module1.nK(1) = 1;
            Module1.C(1) = 0.1f;
            Module1.cursor_pos = "4.5";
        } else {
            copperAmmonia(17, "3");
            Module1.F0prime(1) = 10.0;
        }
        Module1.iDavies(1) = r.corrected;
        WindowAlpha *w = WindowAlpha::get();
        processEvents();
        EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");
        w->close();
        processEvents();
    }
}

namespace {

TEST_F(AlphaTest, RowFormulasEndClearOfTheirFields)
{
    // "[ML2]" of the delta table and the acid's "[H2A-]" keep at least seven
    // pixels of the window's ground between their last letter and the field
    // of their row, so the bracket does not seem to touch the field's frame;
    // "[MBuffer]" two between both fields of its row.
    const AppFontScope font;
    for (const Integer code : {8, 17}) {
        SCOPED_TRACE(code);
        if (code == 8) {
            Module1.itype = 8;
            Module1.Ka(1, 1) = 7.5e-4f;
            Module1.Ka(2, 1) = 1.7e-5f;
            Module1.Ka(3, 1) = 4.0e-7f;
            Module1.nK(1) = 3;
            Module1.C(1) = 0.1f;
            Module1.cursor_pos = "4.5";
        } else {
            copperAmmonia(17, "3");
            Module1.F0prime(1) = 10.0;
        }
        WindowAlpha *w = WindowAlpha::get();
        processEvents();
        const QImage image = w->grab().toImage();
        savePicture(image, QStringLiteral("alpha/row_formulas_%1").arg(code));
        const QColor ground = w->palette().color(QPalette::Window);
        const auto clear = [&](int k, int from, int to, int top, int bottom) {
            for (int x = from; x <= to; ++x) {
                for (int y = top; y <= bottom; ++y) {
                    const QColor c = image.pixelColor(x, y);
                    EXPECT_LT(std::abs(c.lightness() - ground.lightness()), 40)
                        << "row " << k << " at " << x << ", " << y;
                }
            }
        };
        // The delta table's last row, the buffer's, stands between two fields.
        const int rows = static_cast<int>(Module1.nK(1)) + (code == 17 ? 1 : 0);
        for (int k = 0; k <= rows; ++k) {
            const QRect field = w->EditField2[static_cast<std::size_t>(k)]->geometry();
            clear(k, field.left() - 7, field.left() - 1, field.top(), field.bottom());
            if (code == 17 && k == rows) {
                const QRect left = w->EditField1[static_cast<std::size_t>(k)]->geometry();
                clear(k, left.right() + 1, left.right() + 2, left.top(), left.bottom());
            }
        }
        w->close();
        processEvents();
    }
}

} // namespace

TEST_F(AlphaTest, ARefusedNumberTypedIntoAResultIsNamedAndPutBack)
{
    WindowKa *ka = choose("SolveAlpha", 1);
    ASSERT_NE(ka, nullptr);
    ka->BevelButtonExample->click();
    ka->PushButton6->click(); // Show table
    processEvents();
    WindowAlpha *w = WindowAlpha::ifOpen();
    ASSERT_NE(w, nullptr);
    struct Case
    {
        QLineEdit *field;
        const char *typed;
        const char *warning;
    };
    const Case cases[] = {
        {w->EditField1[2], "1e999", "\u03b12 out of range"},
        {w->EditField2[0], "-3.5e38", "[H3A] out of range"},
        {w->EditField6, "1,000", "Protons lost: comma may group thousands"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString computed = c.field->text();
        ASSERT_FALSE(computed.isEmpty());
        ASSERT_TRUE(InputWindow::warningOf(w->Label4).isEmpty());
        // Pasted whole, as the user would.
        c.field->setFocus();
        c.field->selectAll();
        c.field->insert(QString::fromLatin1(c.typed));
        processEvents();
        EXPECT_EQ(InputWindow::warningOf(w->Label4), QString::fromUtf8(c.warning));
        // Return puts the result back; the name stays until the next recompute.
        QTest::keyClick(c.field, Qt::Key_Return);
        processEvents();
        EXPECT_EQ(c.field->text(), computed);
        EXPECT_EQ(InputWindow::warningOf(w->Label4), QString::fromUtf8(c.warning));
        for (const QString &line : composeRecord(Module1.itype).lines()) {
            EXPECT_FALSE(line.contains(QString::fromLatin1(c.typed))) << line.toStdString();
        }
        type(w->EditField3, QStringLiteral("6"));
        EXPECT_TRUE(InputWindow::warningOf(w->Label4).isEmpty());
    }
}
