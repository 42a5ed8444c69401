// A form of the acid-base windows is taken whole or not at all, its numbers
// read by the user's decimal mark: driven as a user drives the acid
// dissociation constants window (Solve pH) and the alpha fraction table,
// with the answers checked against the charge balance solved here.

#include "acidbase/window_alpha.h"
#include "acidbase/window_ka.h"
#include "options/window_davies.h"
#include "records/record.h"
#include "shell/field_values.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <vector>

namespace {

// The pH of a polyprotic acid HnA at total C (mol/L) in water, no activity
// corrections: [H+] = C * (protons lost per acid) + Kw/[H+], bisected on
// log [H+] to far below the 0.001 pH grid of the solve.
double chargeBalancePH(double C, const std::vector<double> &logKa)
{
    const double Kw = 1e-14;
    double lo = -14.0;
    double hi = 0.0;
    for (int i = 0; i < 200; ++i) {
        const double logH = 0.5 * (lo + hi);
        const double H = std::pow(10.0, logH);
        double term = 1.0;
        double sum = 1.0;
        double lost = 0.0;
        for (std::size_t j = 0; j < logKa.size(); ++j) {
            term *= std::pow(10.0, logKa[j]) / H;
            sum += term;
            lost += static_cast<double>(j + 1) * term;
        }
        const double excess = H - C * lost / sum - Kw / H;
        (excess > 0.0 ? hi : lo) = logH;
    }
    return -0.5 * (lo + hi);
}

class AcidRefusedFormTest : public GuiTest
{
protected:
    static WindowKa *solveHydrogen()
    {
        Module1.ab(1) = 1;
        chooseItem("SolveHydrogen");
        return WindowKa::ifOpen();
    }

    // Types a weak acid into the form and presses Return.
    static void apply(WindowKa *w, const QString &total, const QStringList &logKa)
    {
        type(w->EditField1, total);
        for (int j = 0; j < 6; ++j) {
            type(w->EditField2[j], j < logKa.size() ? logKa[j] : QString());
        }
        type(w->EditField9, "0");
        type(w->EditField10, "0");
        QTest::keyClick(w->EditField1, Qt::Key_Return);
        processEvents();
    }

    static QStringList recordLines() { return composeRecord(Module1.itype).lines(); }

    static QImage plot() { return paintPlot(Module1.itype, 640, 480); }
};

const QRegularExpression decimalComma(QStringLiteral("\\d,\\d"));

} // namespace

TEST_F(AcidRefusedFormTest, ACommaLocaleGivesThePHOfThePointText)
{
    const double expected = chargeBalancePH(0.0100, {-4.757});
    ASSERT_NEAR(expected, 3.388, 0.0006); // the textbook value

    WindowKa *w = solveHydrogen();
    ASSERT_NE(w, nullptr);
    apply(w, "0.0100", {"-4.757"});
    const QString pointAnswer = Module1.cursor_pos;
    EXPECT_NEAR(Val(pointAnswer), expected, 0.0015);
    EXPECT_EQ(pointAnswer, "3.388");

    setTypedDecimalMark(DecimalMark::Comma);
    apply(w, "0,0200", {"-4,757"}); // moves the answer away first
    EXPECT_NE(Module1.cursor_pos, pointAnswer);
    apply(w, "0,0100", {"-4,757"});
    EXPECT_EQ(Module1.cursor_pos, pointAnswer);
    EXPECT_EQ(Module1.icursor, 1);
    EXPECT_FLOAT_EQ(Module1.C(1), 0.01f);
    EXPECT_TRUE(InputWindow::warningOf(w->Label11).isEmpty());
    const QStringList lines = recordLines();
    EXPECT_TRUE(lines.contains("Log Ka1 = -4.757")) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.contains("Found pH = 3.388")) << lines.join('\n').toStdString();
    EXPECT_FALSE(lines.join('\n').contains(decimalComma)) << lines.join('\n').toStdString();

    // "1,500" is one and a half where the comma marks decimals ...
    apply(w, "1,500", {"-4,757"});
    EXPECT_FLOAT_EQ(Module1.C(1), 1.5f);
    EXPECT_NEAR(Val(Module1.cursor_pos), chargeBalancePH(1.5, {-4.757}), 0.0015);

    // ... and refused, named, where it may group thousands.
    setTypedDecimalMark(DecimalMark::Point);
    const QString held = Module1.cursor_pos;
    apply(w, "1,500", {"-4.757"});
    EXPECT_EQ(InputWindow::warningOf(w->Label11), "total acid: comma may group thousands");
    EXPECT_FLOAT_EQ(Module1.C(1), 1.5f);
    EXPECT_EQ(Module1.cursor_pos, held);
    EXPECT_TRUE(recordLines().contains("total acid: comma may group thousands"));
}

TEST_F(AcidRefusedFormTest, AfterClearARefusedFormAnswersNothing)
{
    // Oxalic acid, pKa 1.252 and 4.266, at 0.0100 mol/L.
    const double expected = chargeBalancePH(0.0100, {-1.252, -4.266});
    ASSERT_NEAR(expected, 2.060, 0.0006);

    WindowKa *w = solveHydrogen();
    ASSERT_NE(w, nullptr);
    apply(w, "0.0100", {"-4.757"});
    ASSERT_EQ(Module1.icursor, 1);

    // Cleared, then constants whose commas may group thousands: no form has
    // been taken since, so there is no marker and the record says why.
    w->BevelButtonClear->click();
    processEvents();
    apply(w, "0.0100", {"-1,252", "-4,266"});
    const QString warning
        = QStringLiteral("Ka1: comma may group thousands; Ka2: comma may group thousands");
    EXPECT_EQ(InputWindow::warningOf(w->Label11), warning);
    EXPECT_EQ(Module1.icursor, 0);
    EXPECT_EQ(Module1.nK(1), 0);
    const QStringList lines = recordLines();
    EXPECT_TRUE(lines.contains("Found pH = no result (" + warning + ")"))
        << lines.join('\n').toStdString();

    // Where the comma marks decimals the same texts are the acid.
    setTypedDecimalMark(DecimalMark::Comma);
    apply(w, "0,0100", {"-1,252", "-4,266"});
    EXPECT_TRUE(InputWindow::warningOf(w->Label11).isEmpty());
    EXPECT_EQ(Module1.icursor, 1);
    EXPECT_NEAR(Val(Module1.cursor_pos), expected, 0.0015);
    EXPECT_EQ(Module1.cursor_pos, "2.06");
    EXPECT_TRUE(recordLines().contains("Found pH = 2.060"));
}

TEST_F(AcidRefusedFormTest, ARefusedApplyLeavesTheLastTakenAnswer)
{
    WindowKa *w = solveHydrogen();
    ASSERT_NE(w, nullptr);
    apply(w, "0.0100", {"-4.757"});
    ASSERT_EQ(Module1.cursor_pos, "3.388");
    const QStringList before = recordLines();
    const QImage drawn = plot();
    const Single Ka1 = Module1.Ka(1, 1);
    const QString typedKa = Module1.Katext(2, 1);

    // A new total that could be taken, with a constant that cannot: none
    // of the form is stored, and the answer stays.
    apply(w, "0.0200", {"-4,757"});
    EXPECT_EQ(InputWindow::warningOf(w->Label11), "Ka1: comma may group thousands");
    EXPECT_EQ(Module1.cursor_pos, "3.388");
    EXPECT_EQ(Module1.icursor, 1);
    EXPECT_FLOAT_EQ(Module1.C(1), 0.01f);
    EXPECT_EQ(Module1.Ka(1, 1), Ka1);
    EXPECT_EQ(Module1.Katext(1, 1), "0.0100");
    EXPECT_EQ(Module1.Katext(2, 1), typedKa);
    EXPECT_EQ(recordLines(), before + QStringList {"Ka1: comma may group thousands"});
    EXPECT_PRED_FORMAT2(samePictures, plot(), drawn);
    // Keep writes the same record: the refused form is named, not used.
    fake.saveAnswer.clear();
    w->BevelButtonKeep->click();
    EXPECT_EQ(Module1.cursor_pos, "3.388");
    EXPECT_FLOAT_EQ(Module1.C(1), 0.01f);

    // Taken again, the new total gives its own answer.
    apply(w, "0.0200", {"-4.757"});
    EXPECT_NEAR(Val(Module1.cursor_pos), chargeBalancePH(0.0200, {-4.757}), 0.0015);
}

TEST_F(AcidRefusedFormTest, AChosenPHTypedKeyByKeyIsTakenWholeOrNotAtAll)
{
    Module1.ab(1) = 1;
    chooseItem("SolveAlpha");
    WindowKa *ka = WindowKa::ifOpen();
    ASSERT_NE(ka, nullptr);
    ka->BevelButtonExample->click(); // the tricarboxylic acid at pH 6
    ka->PushButton6->click(); // Show table
    processEvents();
    WindowAlpha *w = WindowAlpha::ifOpen();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(Module1.cursor_pos, "6");

    auto cells = [w] {
        QStringList texts;
        for (int k = 0; k < WindowAlpha::rows; ++k) {
            texts << w->EditField1[k]->text() << w->EditField2[k]->text();
        }
        return texts << w->EditField5->text() << w->EditField6->text();
    };
    const QStringList table = cells();
    const QStringList record = recordLines();
    const QImage drawn = plot();

    // "12,5" and "12,50" on the way are 12.5; "12,500" may be twelve
    // thousand five hundred: the marker, the table, the acid-base window's
    // chosen pH and the record stay as they were before typing began.
    w->EditField3->setFocus();
    type(w->EditField3, "12,500");
    EXPECT_EQ(w->EditField3->text(), "12,500");
    EXPECT_EQ(InputWindow::warningOf(w->Label4), "chosen pH: comma may group thousands");
    EXPECT_EQ(Module1.cursor_pos, "6");
    EXPECT_EQ(Module1.icursor, 1);
    EXPECT_EQ(ka->EditField11->text(), "6");
    EXPECT_EQ(cells(), table);
    EXPECT_PRED_FORMAT2(samePictures, plot(), drawn);
    EXPECT_EQ(recordLines(), record + QStringList {"chosen pH: comma may group thousands"});

    // A total typed into the table alike: refused at its end, it leaves the
    // total and the acid-base window's field as they were.
    type(w->EditField4, "1,000");
    EXPECT_EQ(InputWindow::warningOf(w->Label4),
              "chosen pH: comma may group thousands; Total A: comma may group thousands");
    EXPECT_FLOAT_EQ(Module1.C(1), 0.1f);
    EXPECT_EQ(ka->EditField1->text(), "0.1");
    type(w->EditField4, "0.1");

    // Typed into the acid-base window's chosen pH, which the table follows
    // as it is typed: the same.
    type(ka->EditField11, "12,500");
    EXPECT_EQ(Module1.cursor_pos, "6");
    EXPECT_EQ(ka->EditField11->text(), "12,500");
    EXPECT_EQ(cells(), table);
    EXPECT_EQ(InputWindow::warningOf(w->Label4), "chosen pH: comma may group thousands");

    // Where the comma marks decimals it is pH 12.5, with a point in the
    // record.
    setTypedDecimalMark(DecimalMark::Comma);
    type(w->EditField3, "12,500");
    EXPECT_TRUE(InputWindow::warningOf(w->Label4).isEmpty());
    EXPECT_EQ(Module1.cursor_pos, "12.500");
    EXPECT_DOUBLE_EQ(Module1.H(1), std::pow(10.0, -12.5));
    EXPECT_EQ(ka->EditField11->text(), "12,500");
    EXPECT_TRUE(recordLines().contains("Chosen pH = 12.500"));
    EXPECT_FALSE(recordLines().join('\n').contains(decimalComma));
}

// A record writes the refusals of its own windows only: a total refused in
// the fraction table stands in the acid-base record and not in the record of
// the activity-corrections window open beside it, whose own refused strength
// stands in its record and not in the acid-base one.
TEST_F(AcidRefusedFormTest, ARecordWritesOnlyTheRefusalsOfItsOwnWindows)
{
    chooseItem("SolveAlpha");
    WindowKa *ka = WindowKa::ifOpen();
    ASSERT_NE(ka, nullptr);
    ka->BevelButtonExample->click();
    ka->PushButton6->click(); // Show table
    processEvents();
    WindowAlpha *w = WindowAlpha::ifOpen();
    ASSERT_NE(w, nullptr);
    const Integer acidCode = Module1.itype;
    type(w->EditField4, "1.000.000");
    const QString total = QStringLiteral("Total A: too many points");
    ASSERT_EQ(InputWindow::warningOf(w->Label4), total);

    Window1::get()->runCommand(QStringLiteral("OptionDavies"));
    processEvents();
    const Integer daviesCode = 29;
    EXPECT_TRUE(composeRecord(acidCode).lines().contains(total));
    EXPECT_FALSE(composeRecord(daviesCode).lines().contains(total))
        << composeRecord(daviesCode).text().toStdString();

    WindowDavies *davies = WindowDavies::ifOpen();
    ASSERT_NE(davies, nullptr);
    type(davies->EditField3, "1.000.000");
    const QString strength = QStringLiteral("ionic strength: too many points");
    EXPECT_TRUE(composeRecord(daviesCode).lines().contains(strength));
    EXPECT_FALSE(composeRecord(acidCode).lines().contains(strength));
}
