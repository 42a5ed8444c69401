// Processing of the master ion window, driven as a user would: the master
// ion solve of typed data sets and of the example, refusals, the chosen pX of
// the species solve, the conditional constants of every series and the
// refresh of the species table.

#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window_table.h"
#include "solubility/master_reference.h"
#include "solubility/window_k.h"
#include "support/gui_test.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

namespace {

const QString noAnswer = " No answer found.";

class KProcessTest : public GuiTest
{
protected:
    // Chooses the menu item as a user does, for a first series of style ab1.
    static WindowK *choose(const char *item, Integer ab1 = -1)
    {
        Module1.ab(1) = ab1;
        chooseItem(item);
        return WindowK::ifOpen();
    }

    static void pressEnter(QWidget *focus) { QTest::keyClick(focus, Qt::Key_Return); }

    struct Row
    {
        const char *species, *K, *n, *m;
    };
    // Types a data set row by row into the shown series (K as log10 K).
    static void typeSet(WindowK *w, const char *master, const char *constant, const char *value,
                        const std::vector<Row> &rows)
    {
        type(w->EditField5, master);
        type(w->EditField6, constant);
        if (*constant != '\0') {
            type(w->EditField7, value);
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            type(w->EditField2[i], rows[i].species);
            type(w->EditField3[i], rows[i].K);
            type(w->EditField4[i], rows[i].n);
            if (*constant != '\0') {
                type(w->EditField8[i], rows[i].m);
            }
        }
    }
};

} // namespace

TEST_F(KProcessTest, ExampleSolvedInLogAndPlainEntryAndWithCorrections)
{
    struct Case
    {
        bool exponents, corrections;
        double pCl;
    };
    // With corrections the K+ row stays 0.01 M, so [Cl-] stays about 0.01 M.
    const Case cases[] = {{true, false, 2.000}, {false, false, 2.000}, {true, true, 2.000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.exponents ? "log K" : "plain K")
                     + (c.corrections ? ", f at I 0.1" : ""));
        WindowK *w = choose("SolveMaster");
        ASSERT_NE(w, nullptr);
        if (!c.exponents) {
            w->CheckboxExp->click();
        }
        if (c.corrections) {
            w->Checkboxf->click();
        }
        w->BevelButtonExample->click();
        pressEnter(w->EditField3[0]);
        processEvents();
        EXPECT_EQ(Module1.icursor, 1);
        EXPECT_NEAR(Val(Module1.cursor_pos), c.pCl, 0.0005) << Module1.cursor_pos.toStdString();
        w->close();
        processEvents();
        resetModule1();
    }
}

// SrF2 in 0.0100 M NaF typed into the cleared window of the log conc solve,
// kept as a record. The Na+ row (n = 0) is sodium at 0.0100 mol/L whether or
// not the constants are corrected: the found pF and the record's answer are
// those of the mass balance with [Na+] = 0.0100.
TEST_F(KProcessTest, CounterIonRowStaysAConcentrationWithCorrections)
{
    struct Case
    {
        bool corrections;
        double F; // [F-] from the mass balance, mol/L
        double pF; // as a hand calculation gives it
    };
    const Case cases[] = {{true, strontiumFluorideF(0.01, 0.2), 1.980},
                          {false, strontiumFluorideF(0.01, 0.0), 1.996}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.corrections ? "f at I 0.20" : "no corrections");
        chooseItem("LogConc");
        chooseItem("SolveMaster");
        WindowK *w = WindowK::ifOpen();
        ASSERT_NE(w, nullptr);
        w->BevelButtonClear->click();
        if (c.corrections) {
            w->Checkboxf->click();
            ASSERT_TRUE(WindowK::shown(w->Editfield9));
            type(w->Editfield9, "0.20");
        }
        typeSet(w, "F-", "", "", {{"Sr+2", "-8.3635", "-2", ""}, {"Na+", "-2", "0", ""}});
        w->PushButton4->click();
        processEvents();
        EXPECT_EQ(Module1.icursor, 1);
        const double found = Val(Module1.cursor_pos);
        EXPECT_NEAR(found, -std::log10(c.F), 0.0011); // one grid step of 0.001
        EXPECT_NEAR(found, c.pF, 0.002);

        const QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        fake.saveAnswer = dir.filePath(QStringLiteral("srf2.txt"));
        w->BevelButtonKeep->click();
        processEvents();
        QFile kept(fake.saveAnswer);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(kept.readAll()).split(QLatin1Char('\n'));
        EXPECT_TRUE(lines.contains(QStringLiteral("[Na+] = 10^-2 x [F-]^0")));
        const QStringList answer = lines.filter(QStringLiteral("Found pF = "));
        ASSERT_EQ(answer.size(), 1);
        EXPECT_NEAR(Val(answer[0].mid(11)), -std::log10(c.F), 0.0011) << answer[0].toStdString();
        w->close();
        processEvents();
        resetModule1();
    }
}

TEST_F(KProcessTest, TypedDataSetsSolveOrAreRefused)
{
    struct Case
    {
        const char *what, *master, *constant, *value;
        std::vector<Row> rows;
        double pX; // NaN: no answer
    };
    const double none = std::nan("");
    const Case cases[] = {
        {"PbI2", "I-", "", "", {{"Pb+2", "-8.00", "-2", ""}}, 2.566},
        {"PbI2 with 0.01 M Na+",
         "I-",
         "",
         "",
         {{"Pb+2", "-8.00", "-2", ""}, {"Na+", "-2", "0", ""}},
         1.992},
        {"CO2 at a fixed pressure",
         "H+",
         "CO2(g)",
         "3.162e-4",
         {{"OH-", "-14", "-1", "0"},
          {"HCO3-", "-7.82", "-1", "1"},
          {"CO3-2", "-18.15", "-2", "1"},
          {"H2CO3", "-1.47", "0", "1"}},
         5.660},
        // R > 0 at every pX: the smallest residual is no root.
        {"one sign everywhere", "H+", "", "", {{"M+", "-6", "-1", ""}}, none},
        // Only neutral species: R = 0 everywhere, no pX singled out.
        {"all neutral", "X", "", "", {{"XY", "-2", "1", ""}}, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WindowK *w = choose("SolveMaster");
        ASSERT_NE(w, nullptr);
        typeSet(w, c.master, c.constant, c.value, c.rows);
        pressEnter(w->EditField5);
        processEvents();
        if (std::isnan(c.pX)) {
            EXPECT_EQ(Module1.icursor, 2);
            EXPECT_EQ(Module1.cursor_pos, noAnswer);
        } else {
            EXPECT_EQ(Module1.icursor, 1);
            EXPECT_NEAR(Val(Module1.cursor_pos), c.pX, 0.0005) << Module1.cursor_pos.toStdString();
        }
        w->close();
        processEvents();
        resetModule1();
    }
}

TEST_F(KProcessTest, ChosenPXWithoutANumberMarksNothing)
{
    // A failed solve leaves its message as the text of the marker, which the
    // species solve finds in its chosen pX field.
    WindowK *w = choose("SolveMaster");
    ASSERT_NE(w, nullptr);
    typeSet(w, "H+", "", "", {{"M+", "-6", "-1", ""}});
    w->PushButton4->click();
    ASSERT_EQ(Module1.cursor_pos, noAnswer);
    w->close();
    processEvents();

    w = choose("SolveSpecies");
    ASSERT_NE(w, nullptr);
    // The failed solve's message is no chosen pX: the field comes empty.
    EXPECT_EQ(w->EditField10->text(), "");
    EXPECT_EQ(Module1.icursor, 0);
    EXPECT_TRUE(w->Label11->isHidden());

    // A text that is no number is refused and named; the marker stays.
    struct Case
    {
        const char *typed;
        bool taken;
    };
    const Case cases[] = {{"4.5", true}, {"", true}, {"abc", false}, {"2", true}, {"-", false}};
    QString last;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        type(w->EditField10, c.typed);
        pressEnter(w->EditField10);
        if (c.taken) {
            last = QString::fromUtf8(c.typed);
        }
        EXPECT_EQ(Module1.icursor, last.isEmpty() ? 0 : 1);
        EXPECT_EQ(Module1.cursor_pos, last);
        EXPECT_EQ(InputWindow::warningOf(w->Label11),
                  c.taken ? QString() : QStringLiteral("chosen pH: not a number"));
    }
}

TEST_F(KProcessTest, RowsWithoutAConstantAreNoSpeciesInEverySeries)
{
    WindowK *w = choose("Distribution");
    ASSERT_NE(w, nullptr);
    // Series 2 of an overlay holds numbers and a name in a row whose K text
    // is blank (left there by earlier data).
    Module1.no = 2;
    Module1.Ktext(2, 1, 2) = "Old+";
    Module1.Ktext(3, 0, 2) = "-3";
    Module1.Ktext(4, 0, 2) = "1";
    Module1.Kslog(2) = 1;
    Module1.nK(2) = 1;
    for (Integer k = 0; k <= 3; ++k) {
        Module1.Ks(k, 1, 2) = 5.0f;
    }
    Module1.speciesname(1, 2) = "Old+";

    w->BevelButtonExample->click();
    for (Integer k = 0; k <= 3; ++k) {
        EXPECT_EQ(Module1.Ks(k, 1, 2), 0.0f) << k;
    }
    EXPECT_TRUE(Module1.speciesname(1, 2).isEmpty());
    EXPECT_EQ(Module1.Ktext(2, 1, 2), "Old+");
    EXPECT_NEAR(Module1.Ks(1, 0, 2), 1e-3, 1e-9);
}

TEST_F(KProcessTest, CorrectedConstantsDoNotDriftAndReturnWhenSwitchedOff)
{
    WindowK *w = choose("LogConc", 1);
    ASSERT_NE(w, nullptr);
    w->Checkboxf->click();
    w->BevelButtonExample->click();
    const float first = Module1.Ks(1, 0, 1);
    // Ag+ = K [Cl-]^-1 with f(1) < 1 at I 0.1: K / f(1) x f(1)^-1.
    EXPECT_GT(first, 1.995e-10f * 1.2f);
    for (int k = 0; k < 3; ++k) {
        w->PushButton4->click();
        EXPECT_FLOAT_EQ(Module1.Ks(1, 0, 1), first);
    }
    w->Checkboxf->click();
    EXPECT_NEAR(Module1.Ks(1, 0, 1), std::pow(10.0, -9.7), 1e-14);
}

TEST_F(KProcessTest, ChargeBeyondTheCoefficientTableSwitchesCorrectionsOff)
{
    WindowK *w = choose("SolveMaster");
    ASSERT_NE(w, nullptr);
    w->Checkboxf->click();
    ASSERT_TRUE(WindowK::shown(w->Editfield9));
    typeSet(w, "Cl-", "", "", {{"M+11", "-20", "-11", ""}});
    w->PushButton4->click();
    processEvents();
    EXPECT_EQ(Module1.iDavies(1), 0);
    EXPECT_FALSE(w->Checkboxf->isChecked());
    EXPECT_FALSE(WindowK::shown(w->Editfield9));
    EXPECT_TRUE(fake.messages.contains("Ion charges are too large for activity corrections!"))
        << fake.messages.join(" | ").toStdString();
    // Applying again does not switch them back on.
    fake.messages.clear();
    w->PushButton4->click();
    processEvents();
    EXPECT_EQ(Module1.iDavies(1), 0);
    EXPECT_TRUE(fake.messages.isEmpty());
}

TEST_F(KProcessTest, SpeciesTableIsRefreshedWhenOpenAndShownWhenNot)
{
    WindowHooks &hooks = windowHooks(WindowId::Fraction);
    const WindowHooks saved = hooks;
    int shows = 0;
    int repaints = 0;
    hooks.show = [&shows] {
        ++shows;
        Module1.windowFractionisopen = true;
    };
    hooks.repaint = [&repaints] { ++repaints; };

    WindowK *w = choose("SolveSpecies");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(WindowK::shown(w->PushButton6));
    EXPECT_EQ(repaints, 0);
    w->PushButton6->click();
    EXPECT_EQ(shows, 1);
    w->PushButton6->click();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(repaints, 1);
    w->PushButton4->click();
    EXPECT_EQ(repaints, 2);

    hooks = saved;
    Module1.windowFractionisopen = false;
}
