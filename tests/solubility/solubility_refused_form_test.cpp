// A refused form changes nothing but the warning, in the master ion window
// and the precipitation window: after a taken Apply, an Apply with one
// refused field keeps every stored value, the found pX or chosen marker, the
// drawing and the record (which only adds the warning); after Clear a
// refused form draws and answers nothing, and the record says why.

#include "records/record.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/input_window.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "solubility/master_series.h"
#include "solubility/window_k.h"
#include "solubility/window_ks.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <functional>
#include <string>

namespace {

class SolubilityRefusedFormTest : public GuiTest
{
protected:
    static WindowK *chooseK(const char *item)
    {
        Module1.ab(1) = -1;
        chooseItem(item);
        return WindowK::ifOpen();
    }

    // What a master-ion series stores, row by row, and the marker.
    struct MasterState
    {
        QStringList texts;
        std::vector<float> numbers;
        QStringList names;
        Integer nK = 0;
        QString cursor;
        Integer icursor = 0;
        QString master;
        float constant = 0.0f;
        float strength = 0.0f;
        Integer iDavies = 0;

        static MasterState of(Integer s)
        {
            MasterState st;
            for (Integer i = 0; i < WindowK::rows; ++i) {
                for (Integer c = 1; c <= 5; ++c) {
                    st.texts << Module1.Ktext(c, i, s);
                }
                for (Integer k = 0; k <= 3; ++k) {
                    st.numbers.push_back(Module1.Ks(k, i, s));
                }
                st.names << Module1.speciesname(i, s);
            }
            st.nK = Module1.nK(s);
            st.cursor = Module1.cursor_pos;
            st.icursor = Module1.icursor;
            st.master = Module1.masterion(s);
            st.constant = Module1.constantspeciesvalue(s);
            st.strength = Module1.ionicstrength(s);
            st.iDavies = Module1.iDavies(s);
            return st;
        }
        bool operator==(const MasterState &) const = default;
    };

    // The record of the plot type as it stands, and the plot.
    static QString record() { return composeRecord(Module1.itype).text(); }
    static QImage plot() { return paintPlot(Module1.itype, 600, 450); }
};

} // namespace

TEST_F(SolubilityRefusedFormTest, MasterIonRefusedFieldKeepsEverythingButTheWarning)
{
    // The silver chloride example, solved (pCl 2.000 at I = 0 by the
    // example's constants: [Ag+] = 10^-9.7 / [Cl-] against K+ 0.01 mol/L).
    // Each refused field, one at a time: the series, the answer, the plot
    // and the record stay; the warning and the record's end name it.
    struct Case
    {
        const char *what;
        std::function<QLineEdit *(WindowK *)> field;
        const char *typed;
        const char *warning;
    };
    const Case cases[] = {
        {"K2 grouped", [](WindowK *w) { return w->EditField3[1]; }, "1,000",
         "Log K2: comma may group thousands"},
        {"K5 prefix", [](WindowK *w) { return w->EditField3[4]; }, "-3.7x", "Log K5: not a number"},
        {"K1 beyond range", [](WindowK *w) { return w->EditField3[0]; }, "99",
         "Log K1 out of range"},
        {"weight", [](WindowK *w) { return w->EditField1[2]; }, "5x",
         "number in distribution 3: not a number"},
        {"power of the master ion", [](WindowK *w) { return w->EditField4[3]; }, "1.2.3",
         "[Cl-] 4: too many points"},
        {"constant species", [](WindowK *w) { return w->EditField7; }, "-0.01",
         "constant species: negative"},
    };
    WindowK *w = chooseK("SolveMaster");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    // A named constant species shows its value field (a concentration).
    type(w->EditField6, "NO3-");
    type(w->EditField7, "0.1");
    w->PushButton4->click();
    ASSERT_EQ(Module1.icursor, 1);
    ASSERT_NEAR(Val(Module1.cursor_pos), 2.000, 0.0005);
    ASSERT_TRUE(w->Label11->isHidden());
    const MasterState taken = MasterState::of(1);
    const QString takenRecord = record();
    ASSERT_TRUE(takenRecord.contains("Found pCl = 2.000")) << takenRecord.toStdString();
    const QImage takenPlot = plot();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit *field = c.field(w);
        const QString good = field->text();
        type(field, c.typed);
        w->PushButton4->click();
        EXPECT_EQ(InputWindow::warningOf(w->Label11), c.warning);
        EXPECT_TRUE(MasterState::of(1) == taken);
        EXPECT_EQ(plot(), takenPlot);
        const QString now = record();
        EXPECT_TRUE(now.startsWith(takenRecord)) << now.toStdString();
        EXPECT_EQ(now.mid(takenRecord.size()), QString(c.warning) + "\n");
        // The field keeps what was typed; fixed, the form is taken again.
        EXPECT_EQ(field->text(), c.typed);
        type(field, good);
        w->PushButton4->click();
        EXPECT_TRUE(w->Label11->isHidden());
        EXPECT_TRUE(MasterState::of(1) == taken);
        EXPECT_EQ(record(), takenRecord);
    }
}

TEST_F(SolubilityRefusedFormTest, RefusedConstantsInEmptyRowsAddNothing)
{
    // Rows 7 to 10 are empty in the example: a refused K there names no
    // legend entry ("Eqn 7"), no record line and moves nothing.
    WindowK *w = chooseK("Distribution");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    const MasterState taken = MasterState::of(1);
    ASSERT_EQ(taken.nK, 5);
    const QString takenRecord = record();
    const QImage takenPlot = plot();

    type(w->EditField3[6], "1,000");
    type(w->EditField3[9], "abc");
    w->PushButton4->click();
    const QString warning = "Log K7: comma may group thousands; Log K10: not a number";
    EXPECT_EQ(InputWindow::warningOf(w->Label11), warning);
    EXPECT_TRUE(MasterState::of(1) == taken);
    for (Integer i = 6; i < WindowK::rows; ++i) {
        EXPECT_TRUE(Module1.speciesname(i, 1).isEmpty()) << i;
        EXPECT_TRUE(Module1.Ktext(2, i, 1).isEmpty()) << i;
    }
    EXPECT_EQ(plot(), takenPlot);
    const QString now = record();
    EXPECT_FALSE(now.contains("Eqn"));
    EXPECT_EQ(now, takenRecord + warning + "\n");
}

TEST_F(SolubilityRefusedFormTest, SwitchesOfARefusedFormLeaveTheSeriesFlags)
{
    // The "f" and "exponents" boxes are part of the form: ticked or cleared
    // while a field is refused, they show what they do (the strength field,
    // the rows' "] = 10" and plain K fields) but the series keeps its flags,
    // answer, drawing and record until a form is taken.
    WindowK *w = chooseK("SolveMaster");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    ASSERT_EQ(Module1.iDavies(1), 0);
    ASSERT_EQ(Module1.Kslog(1), 1);
    ASSERT_NEAR(Val(Module1.cursor_pos), 2.000, 0.0005);
    const MasterState taken = MasterState::of(1);
    const QString takenRecord = record();
    const QImage takenPlot = plot();

    type(w->EditField3[1], "1,000");
    w->Checkboxf->click(); // applies the form
    const QString warning = "Log K2: comma may group thousands";
    EXPECT_EQ(InputWindow::warningOf(w->Label11), warning);
    EXPECT_TRUE(w->Checkboxf->isChecked());
    EXPECT_TRUE(WindowK::shown(w->Editfield9));
    EXPECT_EQ(Module1.iDavies(1), 0);
    EXPECT_TRUE(MasterState::of(1) == taken);
    EXPECT_EQ(plot(), takenPlot);
    EXPECT_EQ(record(), takenRecord + warning + "\n");

    // Plain K: the rows lose their "10" at once (the K field moves down to
    // the row's line); the series reads its constants as logs still.
    const int logTop = w->EditField3[1]->y();
    w->CheckboxExp->click();
    EXPECT_EQ(w->EditField3[1]->y(), logTop + 11);
    EXPECT_EQ(Module1.Kslog(1), 1);
    // Read as plain constants, the example's logs are negative: the form
    // as it stands is refused for them too.
    w->PushButton4->click();
    const QString plainWarning = "K1, K3\u2013K6 out of range; K2: comma may group thousands";
    EXPECT_EQ(InputWindow::warningOf(w->Label11), plainWarning);
    EXPECT_EQ(Module1.Kslog(1), 1);
    EXPECT_EQ(Module1.iDavies(1), 0);
    EXPECT_TRUE(MasterState::of(1) == taken);
    EXPECT_EQ(plot(), takenPlot);
    EXPECT_EQ(record(), takenRecord + plainWarning + "\n");

    // Mended and taken: the series takes both boxes with the form.
    w->CheckboxExp->click();
    EXPECT_EQ(w->EditField3[1]->y(), logTop);
    type(w->EditField3[1], "-6.4");
    w->PushButton4->click();
    EXPECT_TRUE(w->Label11->isHidden());
    EXPECT_EQ(Module1.Kslog(1), 1);
    EXPECT_EQ(Module1.iDavies(1), 1);
    EXPECT_FALSE(record().contains(warning));

    // The "Log K" box of the precipitation window alike.
    w->close();
    chooseItem("TitrateKs");
    WindowKs *ks = WindowKs::ifOpen();
    ASSERT_NE(ks, nullptr);
    ks->BevelButtonExample->click();
    ASSERT_EQ(Module1.Kslog(1), 1);
    const Single Ks = Module1.Ks(1, 1, 1);
    ASSERT_NEAR(Ks, std::pow(10.0, -9.7), 1e-15);
    const QString takenTitration = record();
    const QImage takenCurves = plot();
    type(ks->EditField1, "-0.1");
    ks->CheckboxLogK->click(); // applies the form
    EXPECT_EQ(ks->StaticText2->text(), "K");
    EXPECT_EQ(Module1.Kslog(1), 1);
    EXPECT_EQ(Module1.Ks(1, 1, 1), Ks);
    EXPECT_EQ(plot(), takenCurves);
    // The log of Ks typed, read as a plain Ks, is negative: refused too.
    EXPECT_EQ(record(), takenTitration + "Ks out of range; total analyte: negative\n");
    type(ks->EditField1, "0.1");
    type(ks->EditField2, "1.8e-10");
    ks->PushButton4->click();
    EXPECT_EQ(Module1.Kslog(1), 0);
    EXPECT_EQ(Module1.Ks(1, 1, 1), 1.8e-10f);
}

TEST_F(SolubilityRefusedFormTest, AfterClearARefusedFormAnswersNothing)
{
    struct Case
    {
        const char *item;
        const char *resultLine;
        bool solves; // the emptied form's solve wrote its message on the plot
    };
    const Case cases[] = {
        {"SolveMaster", "Found pCl = no result (Log K1: not a number)", true},
        {"SolveSpecies", "Chosen pCl = no result (Log K1: not a number)", false},
        {"Distribution", "no result (Log K1: not a number)", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        WindowK *w = chooseK(c.item);
        ASSERT_NE(w, nullptr);
        w->BevelButtonExample->click();
        w->BevelButtonClear->click();
        EXPECT_EQ(Module1.formTaken(1), 0);
        // The cleared form draws its frame and the master ion's own line
        // (log conc) or nothing (distribution): the picture of no series.
        const QImage cleared = plot();
        type(w->EditField2[0], "Ag+");
        type(w->EditField3[0], "-9.7x");
        type(w->EditField4[0], "-1");
        if (WindowK::shown(w->EditField10)) {
            type(w->EditField10, "2");
        }
        w->PushButton4->click();
        EXPECT_EQ(InputWindow::warningOf(w->Label11), "Log K1: not a number");
        EXPECT_FALSE(seriesAnswers(Module1, 1));
        EXPECT_FALSE(solubility::masterAnswers(Module1));
        EXPECT_EQ(Module1.icursor, 0);
        // (The solve of the emptied form wrote "No answer found." on the
        // plot; a refused form answers nothing, not even that.)
        if (!c.solves) {
            EXPECT_EQ(plot(), cleared);
        }
        const QStringList lines = record().split('\n');
        EXPECT_TRUE(lines.contains(c.resultLine)) << record().toStdString();
        const auto table = solubility::masterTableTexts(Module1, 1, "2");
        for (const QString &row : table) {
            EXPECT_TRUE(row.isEmpty());
        }

        // Typed right, the form is taken and answers again.
        type(w->EditField3[0], "-9.7");
        w->PushButton4->click();
        EXPECT_TRUE(seriesAnswers(Module1, 1));
        EXPECT_FALSE(record().contains("no result"));
        w->close();
        processEvents();
        resetModule1();
    }
}

TEST_F(SolubilityRefusedFormTest, PrecipitationNegativeQuantityIsRefusedAndNamed)
{
    // The example, 0.1 M Ag+ titrated with 0.1 M Cl-, 50 mL: a negative
    // molarity or volume used to leave an empty frame without a word.
    struct Case
    {
        const char *what;
        QLineEdit *WindowKs::*field;
        const char *typed;
        const char *warning;
    };
    const Case cases[] = {
        {"analyte", &WindowKs::EditField1, "-0.1", "total analyte: negative"},
        {"titrant", &WindowKs::EditField8, "-0.1", "titrant: negative"},
        {"volume", &WindowKs::EditField12, "-50", "initial volume: negative"},
        {"negative plain Ks", &WindowKs::EditField2, "-1.8e-10", "Ks out of range"},
    };
    Module1.imL = 1;
    chooseItem("TitrateKs");
    WindowKs *w = WindowKs::ifOpen();
    ASSERT_NE(w, nullptr);
    w->CheckboxLogK->click(); // plain entry
    w->BevelButtonExample->click();
    ASSERT_FLOAT_EQ(Module1.C(1), 0.1f);
    ASSERT_FLOAT_EQ(Module1.mL(1), 50.0f);
    const QString takenRecord = record();
    const QImage takenPlot = plot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit *field = w->*c.field;
        const QString good = field->text();
        type(field, c.typed);
        w->PushButton4->click();
        EXPECT_EQ(InputWindow::warningOf(w->Label11), c.warning);
        EXPECT_FLOAT_EQ(Module1.C(1), 0.1f);
        EXPECT_FLOAT_EQ(Module1.B(1), 0.1f);
        EXPECT_FLOAT_EQ(Module1.mL(1), 50.0f);
        EXPECT_EQ(Module1.Ks(1, 1, 1), 1.8e-10f);
        EXPECT_EQ(plot(), takenPlot);
        EXPECT_EQ(record(), takenRecord + c.warning + "\n");
        type(field, good);
        w->PushButton4->click();
        EXPECT_TRUE(w->Label11->isHidden());
    }

    // After Clear a refused form draws nothing and the record says so.
    w->BevelButtonClear->click();
    const QImage cleared = plot();
    type(w->EditField1, "0.1");
    type(w->EditField8, "0.1");
    type(w->EditField12, "50");
    type(w->EditField2, "1,000");
    w->PushButton4->click();
    EXPECT_EQ(InputWindow::warningOf(w->Label11), "Ks: comma may group thousands");
    EXPECT_EQ(plot(), cleared);
    EXPECT_TRUE(record().split('\n').contains("no result (Ks: comma may group thousands)"))
        << record().toStdString();
}

TEST_F(SolubilityRefusedFormTest, RecordsWriteTypedNumbersWithAPoint)
{
    // In a comma locale "0,01" is 0.01 and "-9,7" is -9.7: taken, and each
    // record writes them with a point.
    setTypedDecimalMark(DecimalMark::Comma);
    WindowK *w = chooseK("SolveSpecies");
    ASSERT_NE(w, nullptr);
    type(w->EditField5, "Cl-");
    type(w->EditField2[0], "Ag+");
    type(w->EditField3[0], "-9,7");
    type(w->EditField4[0], "-1");
    type(w->EditField10, "2,5");
    w->PushButton4->click();
    ASSERT_TRUE(w->Label11->isHidden());
    const QString species = record();
    EXPECT_TRUE(species.contains("[Ag+] = 10^-9.7 x [Cl-]^-1\n")) << species.toStdString();
    EXPECT_TRUE(species.contains("Chosen pCl = 2.5\n")) << species.toStdString();
    // [Ag+] = 10^-9.7 / 10^-2.5 = 10^-7.2.
    EXPECT_TRUE(species.contains("[Ag+] = 6.309573e-8\n")) << species.toStdString();
    w->close();
    processEvents();

    Module1.imL = 1;
    chooseItem("TitrateKs");
    WindowKs *ks = WindowKs::ifOpen();
    ASSERT_NE(ks, nullptr);
    type(ks->EditField2, "-9,7");
    type(ks->EditField1, "0,05");
    type(ks->EditField8, "0,1");
    type(ks->EditField12, "25,5");
    ks->PushButton4->click();
    ASSERT_TRUE(ks->Label11->isHidden());
    const QString titration = record();
    EXPECT_TRUE(titration.contains("Log Ks =  -9.7\n")) << titration.toStdString();
    EXPECT_TRUE(titration.contains("Analyte, mol/L = 0.05\n")) << titration.toStdString();
    EXPECT_TRUE(titration.contains("Initital volume, mL = 25.5\n")) << titration.toStdString();
}
