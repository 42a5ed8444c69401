// The species table driven as a user drives it: Solve > species at a chosen
// pX, the master ion window's example, Show Table, then typing into the
// table's live fields and into the master ion window.

#include "records/record.h"
#include "redox/window_e.h"
#include "shell/core/screen_geometry.h"
#include "shell/input_window.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "solubility/window_fraction.h"
#include "solubility/window_k.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/placement_checks.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <functional>
#include <string>

namespace {

class FractionTest : public GuiTest
{
protected:
    // Solve > species concentrations, the window's example ("AgCl(s) with
    // 0.01 M K+", chosen pCl 2, applied), then Show Table.
    static WindowFraction *openExampleTable(Integer ab1 = -1)
    {
        Module1.ab(1) = ab1;
        chooseItem("SolveSpecies");
        WindowK *k = WindowK::ifOpen();
        if (k == nullptr) {
            return nullptr;
        }
        k->BevelButtonExample->click();
        k->PushButton6->click();
        return WindowFraction::ifOpen();
    }

    static void pressEnter(QWidget *focus) { QTest::keyClick(focus, Qt::Key_Return); }

    static double number(const QLineEdit *field) { return Val(field->text()); }

    // The rows of the example: Ag+, AgCl(aq), AgCl2-, AgCl3-2, AgCl4-3, K+,
    // then the master ion Cl-; log[S] = log K + n pCl with [Cl-] = 10^-pCl.
    static constexpr double logK[] = {-9.7, -6.4, -4.4, -3.4, -3.7, -2.0};
    static constexpr int n[] = {-1, 0, 1, 2, 3, 0};

    static void expectExampleRows(const WindowFraction *w, double pCl)
    {
        for (int r = 0; r < 6; ++r) {
            SCOPED_TRACE("row " + std::to_string(r));
            const double expected = std::pow(10.0, logK[r] - n[r] * pCl);
            EXPECT_NEAR(number(w->EditField2[r]), expected, expected * 1e-5);
        }
        EXPECT_NEAR(number(w->EditField2[6]), std::pow(10.0, -pCl), std::pow(10.0, -pCl) * 1e-5);
        for (int r = 7; r < WindowFraction::rows; ++r) {
            EXPECT_TRUE(w->EditField2[r]->text().isEmpty()) << "row " << r;
        }
    }
};

} // namespace

TEST_F(FractionTest, ExampleAtChosenPClTwoInBothStyles)
{
    for (const Integer ab1 : {-1, 1}) {
        SCOPED_TRACE(ab1 == 1 ? "log conc" : "distribution");
        WindowFraction *w = openExampleTable(ab1);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Module1.itype, ab1 == 1 ? 28 : 27);
        EXPECT_EQ(w->windowTitle(), "Species Concentrations");
        EXPECT_EQ(w->EditField3->text(), "2");
        EXPECT_EQ(w->StaticText3->text(), "Chosen pCl");
        EXPECT_FALSE(WindowFraction::shown(w->EditField1)); // corrections off
        EXPECT_FALSE(WindowFraction::shown(w->StaticText1));
        EXPECT_EQ(Module1.icursor, 1);

        // The numbers a chemist expects at pCl 2.
        EXPECT_NEAR(number(w->EditField2[0]), 1.995e-8, 0.0005e-8); // Ag+
        EXPECT_NEAR(number(w->EditField2[2]), 3.981e-7, 0.0005e-7); // AgCl2-
        EXPECT_NEAR(number(w->EditField2[6]), 0.01, 1e-9); // Cl-
        expectExampleRows(w, 2.0);

        const std::vector<QString> labels = fractionRowLabels(Module1);
        const std::vector<QString> expected
            = {"Ag+", "AgCl(aq)", "AgCl2-", "AgCl3-2", "AgCl4-3", "K+", "Cl-"};
        EXPECT_EQ(labels, expected);

        // Left of the master ion window, at its top; in free space
        // where that lies over the plot.
        const WindowK *k = WindowK::ifOpen();
        ASSERT_NE(k, nullptr);
        expectInFreeSpace(
            w,
            QPoint(InputWindow::leftOfRelated(k->frameGeometry().left(), w->frameGeometry().width(),
                                              Module1.bord, Window1::place().area.left),
                   k->frameGeometry().top()));
        EXPECT_TRUE(w->LabelExample->text().isEmpty());

        // Naming a constant species widens the master ion window (the
        // screen ends at the main window's right edge, so the main window
        // makes room): the table moves with it and is not covered; clearing
        // the name moves both back.
        WindowK *wk = WindowK::ifOpen();
        fake.screenWidth = Window1::get()->frameGeometry().right() + 1;
        for (const QString &constant : {QStringLiteral("CO2(g)"), QString()}) {
            wk->EditField6->setText(constant);
            expectBesideMain(wk);
            expectInFreeSpace(w,
                              QPoint(InputWindow::leftOfRelated(
                                         wk->frameGeometry().left(), w->frameGeometry().width(),
                                         Module1.bord, Window1::place().area.left),
                                     wk->frameGeometry().top()));
            EXPECT_FALSE(w->frameGeometry().intersects(wk->frameGeometry()));
        }
        w->close();
        k = WindowK::ifOpen();
        const_cast<WindowK *>(k)->close();
        processEvents();
    }
}

TEST_F(FractionTest, ChosenValueTypedInTheTable)
{
    WindowFraction *w = openExampleTable();
    ASSERT_NE(w, nullptr);
    WindowK *k = WindowK::ifOpen();
    ASSERT_NE(k, nullptr);

    // An empty text blanks every row and the marker; a number fills them
    // again. Each taken keystroke goes to the master ion window's field too.
    // A text that is no number is refused and named: the rows, the marker
    // and the mirrored field keep what they held before the typing began,
    // not what a taken text on the way gave ("-" over "3" passes the blank
    // of the cleared field, "1,500" passes 1.50).
    // Each typed key by key into the cleared field, then Return.
    struct Case
    {
        const char *typed;
        const char *warning; // empty: taken
        const char *kept; // what the field gives afterwards
    };
    const Case cases[] = {
        {"", "", ""},
        {" No answer found.", "chosen pCl: not a number", ""},
        {"abc", "chosen pCl: not a number", ""},
        {"3", "", "3"},
        {"-", "chosen pCl: not a number", "3"},
        {"1,500", "chosen pCl: comma may group thousands", "3"},
        {"2.5", "", "2.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        type(w->EditField3, c.typed);
        pressEnter(w->EditField3);
        const QString last = QString::fromUtf8(c.kept);
        EXPECT_EQ(Module1.cursor_pos, last.trimmed());
        EXPECT_EQ(k->EditField10->text(), last);
        EXPECT_EQ(Module1.icursor, last.trimmed().isEmpty() ? 0 : 1);
        EXPECT_EQ(InputWindow::warningOf(w->LabelWarning), QString::fromUtf8(c.warning));
        if (!last.trimmed().isEmpty()) {
            expectExampleRows(w, Val(last));
        } else {
            for (const QLineEdit *row : w->EditField2) {
                EXPECT_TRUE(row->text().isEmpty());
            }
        }
    }

    // A key that makes the taken text no number: refused and named, the
    // rows, the marker and the mirrored field stay at 2.5.
    QTest::keyClicks(w->EditField3, QStringLiteral(",000"));
    EXPECT_EQ(w->EditField3->text(), "2.5,000");
    EXPECT_EQ(Module1.cursor_pos, "2.5");
    EXPECT_EQ(k->EditField10->text(), "2.5");
    EXPECT_EQ(Module1.icursor, 1);
    EXPECT_EQ(InputWindow::warningOf(w->LabelWarning), "chosen pCl: point and comma mixed");
    expectExampleRows(w, 2.5);
    type(w->EditField3, "2.5");

    // While code fills the fields, an edit neither stores nor recomputes.
    Module1.doprocess = false;
    w->EditField3->setText("5");
    w->EditField1->setText("0.5");
    Module1.doprocess = true;
    EXPECT_EQ(Module1.cursor_pos, "2.5");
    EXPECT_EQ(k->EditField10->text(), "2.5");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.1f);
    expectExampleRows(w, 2.5);
}

TEST_F(FractionTest, TableFollowsTheMasterIonWindow)
{
    WindowFraction *w = openExampleTable();
    ASSERT_NE(w, nullptr);
    WindowK *k = WindowK::ifOpen();
    ASSERT_NE(k, nullptr);

    // A new chosen pX, applied.
    type(k->EditField10, "4");
    pressEnter(k->EditField10);
    EXPECT_EQ(w->EditField3->text(), "4");
    expectExampleRows(w, 4.0);

    // K+ loses its constant: the master ion moves up a row and the row it
    // held is blanked.
    type(k->EditField3[5], "");
    pressEnter(k->EditField3[5]);
    EXPECT_NEAR(number(w->EditField2[5]), 1e-4, 1e-10);
    EXPECT_EQ(fractionRowLabels(Module1).back(), "Cl-");
    EXPECT_EQ(fractionRowLabels(Module1).size(), 6u);
    for (int r = 6; r < WindowFraction::rows; ++r) {
        EXPECT_TRUE(w->EditField2[r]->text().isEmpty()) << "row " << r;
    }

    // A new master ion renames the caption and the last label.
    type(k->EditField5, "Br-");
    pressEnter(k->EditField5);
    EXPECT_EQ(w->StaticText3->text(), "Chosen pBr");
    EXPECT_EQ(fractionRowLabels(Module1).back(), "Br-");
}

TEST_F(FractionTest, IonicStrengthIsLiveOnlyWithCorrections)
{
    WindowFraction *w = openExampleTable();
    ASSERT_NE(w, nullptr);
    WindowK *k = WindowK::ifOpen();
    ASSERT_NE(k, nullptr);

    k->Checkboxf->click();
    pressEnter(k->EditField10);
    ASSERT_EQ(Module1.iDavies(1), 1);
    EXPECT_TRUE(WindowFraction::shown(w->EditField1));
    EXPECT_EQ(w->StaticText1->text(), "Ionic strength");
    EXPECT_EQ(w->StaticText3->text(), "Chosen -log[Cl]");
    EXPECT_EQ(w->EditField1->text(), k->Editfield9->text());
    const QString agAt01 = w->EditField2[0]->text();

    // Typing a strength into the table stores and mirrors it; the rows rest
    // on the constants of the last Apply and follow only at the next one.
    type(w->EditField1, "0.01");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.01f);
    EXPECT_EQ(k->Editfield9->text(), "0.01");
    EXPECT_EQ(w->EditField2[0]->text(), agAt01);
    pressEnter(k->EditField10);
    EXPECT_NE(w->EditField2[0]->text(), agAt01);

    // A refused strength, pasted, keeps the series' strength and goes nowhere.
    w->EditField1->setText("-1");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.01f);
    EXPECT_EQ(k->Editfield9->text(), "0.01");
}

TEST_F(FractionTest, ModeByPlotType)
{
    struct Case
    {
        Integer itype;
        FractionMode mode;
        const char *title;
    };
    const Case cases[] = {
        {27, FractionMode::MasterIon, "Species Concentrations"},
        {28, FractionMode::MasterIon, "Species Concentrations"},
        {25, FractionMode::None, "Species Concentrations"},
        {21, FractionMode::None, "Species Concentrations"},
        {7, FractionMode::None, "Species Concentrations"},
        {37, FractionMode::Redox, "Species Fractions"},
        {38, FractionMode::Redox, "Species Fractions"},
        {0, FractionMode::None, "Species Concentrations"},
    };
    Module1.nK(1) = 0;
    Module1.Ktext(3, 0, 1) = "2";
    Module1.Ks(1, 0, 1) = 100.0f;
    Module1.Ks(2, 0, 1) = 1.0f;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.itype);
        Module1.itype = c.itype;
        EXPECT_EQ(fractionMode(c.itype), c.mode);
        EXPECT_EQ(fractionTitle(c.itype), c.title);
        const auto rows = fractionRows(Module1, "3");
        // Only the master-ion and redox types compute: K 100 with n = 1 at
        // pX 3 gives 0.1; a reduction set of one dissolved species (no
        // couples) is the whole of it at any E.
        EXPECT_EQ(rows[0].isEmpty(), c.mode == FractionMode::None);
        if (c.mode == FractionMode::MasterIon) {
            EXPECT_NEAR(Val(rows[0]), 0.1, 1e-9);
            EXPECT_NEAR(Val(rows[1]), 1e-3, 1e-12);
        }
        if (c.mode == FractionMode::Redox) {
            EXPECT_EQ(rows[0], "1");
            EXPECT_TRUE(rows[1].isEmpty());
        }
    }
}

TEST_F(FractionTest, PictureBesideTheMasterIonWindow)
{
    WindowFraction *w = openExampleTable();
    ASSERT_NE(w, nullptr);
    WindowK *k = WindowK::ifOpen();
    ASSERT_NE(k, nullptr);
    processEvents();
    const QImage table = w->grab().toImage();
    const QImage input = k->grab().toImage();
    QImage both(table.width() + 4 + input.width(), std::max(table.height(), input.height()),
                QImage::Format_RGB32);
    both.fill(Qt::white);
    {
        QPainter p(&both);
        p.drawImage(0, 0, table);
        p.drawImage(table.width() + 4, 0, input);
    }
    EXPECT_TRUE(savePicture(both, QStringLiteral("solubility/species_table_beside_k")));

    // The drawn label of row 0 stands left of its field: dark pixels in the
    // label column on the row's line.
    const QImage img = table.convertToFormat(QImage::Format_RGB32);
    const int dpr = static_cast<int>(w->devicePixelRatioF());
    int dark = 0;
    for (int y = 74 * dpr; y < 96 * dpr; ++y) {
        for (int x = 8 * dpr; x < 98 * dpr; ++x) {
            if (qGray(img.pixel(x, y)) < 128) {
                ++dark;
            }
        }
    }
    EXPECT_GT(dark, 20);
}

TEST_F(FractionTest, ReachedWithoutTheMasterIonWindowStandsBesideTheMainWindow)
{
    // As a keep record reaches it: the main window's right, its top, the
    // master ion's rows blank without a chosen pX.
    Module1.itype = 27;
    Module1.cursor_pos.clear();
    showWindow(WindowId::Fraction);
    WindowFraction *w = WindowFraction::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Module1.windowFractionisopen);
    const QRect main = Window1::get()->frameGeometry();
    const MainWindowPlace at = Window1::place();
    EXPECT_EQ(w->frameGeometry().top(), main.top());
    EXPECT_EQ(w->frameGeometry().left(),
              zorva::besideMainLeft(main.x(), main.width(), w->frameGeometry().width(),
                                    at.screenRight, at.area.left));
    EXPECT_TRUE(w->LabelExample->text().isEmpty());
    EXPECT_EQ(w->StaticText3->text(), "Chosen pX");
    for (const QLineEdit *row : w->EditField2) {
        EXPECT_TRUE(row->text().isEmpty());
    }
    w->PushButton1->click();
    processEvents();
    EXPECT_FALSE(Module1.windowFractionisopen);
    EXPECT_EQ(WindowFraction::ifOpen(), nullptr);
}

// A number typed into a live field of the table that a Single cannot hold
// (or a refused strength) is named on the table's warning line; it is not
// stored, not copied into the input window's field, and the rows and the
// record stay those of the last valid value. Typed key by key, the texts
// taken on the way ("1,50" on the way to "1,500") leave nothing behind.
TEST_F(FractionTest, RefusedLiveFieldsAreNamedAndUnused)
{
    struct Case
    {
        const char *item;
        bool corrections; // the activity corrections ticked (master ion)
        QLineEdit *WindowFraction::*field;
        const char *typed;
        bool keyed; // typed key by key, else pasted whole
        const char *warning;
        const char *valid; // a text the field takes afterwards
    };
    const Case cases[] = {
        {"SolveSpecies", false, &WindowFraction::EditField3, "1e999", false,
         "chosen pCl out of range", "3"},
        {"SolveSpecies", false, &WindowFraction::EditField3, "-3.5e38", false,
         "chosen pCl out of range", "3"},
        {"SolveSpecies", false, &WindowFraction::EditField3, "1,000", false,
         "chosen pCl: comma may group thousands", "3"},
        {"SolveSpecies", false, &WindowFraction::EditField3, "1,500", true,
         "chosen pCl: comma may group thousands", "3"},
        {"SolveSpecies", true, &WindowFraction::EditField3, "1e306", false,
         "chosen -log[Cl] out of range", "3"},
        {"SolveSpecies", true, &WindowFraction::EditField1, "1e999", false,
         "ionic strength out of range", "0.05"},
        {"SolveSpecies", true, &WindowFraction::EditField1, "1,500", true,
         "ionic strength: comma may group thousands", "0.05"},
        {"SolveRho", false, &WindowFraction::EditField3, "1e999", false, "chosen E out of range",
         "0.3"},
        {"SolveRho", false, &WindowFraction::EditField3, "1.2.3", true, "chosen E: too many points",
         "0.3"},
        {"SolveRho", false, &WindowFraction::EditField1, "-1e999", false, "pH out of range", "2"},
        {"SolveRho", false, &WindowFraction::EditField1, "1,500", true,
         "pH: comma may group thousands", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.typed);
        chooseItem(c.item);
        QLineEdit *mirror = nullptr; // the input window's field the table writes
        if (WindowK *k = WindowK::ifOpen()) {
            k->BevelButtonExample->click();
            if (c.corrections != k->Checkboxf->isChecked()) {
                k->Checkboxf->click();
                pressEnter(k->EditField10);
            }
            k->PushButton6->click();
            mirror = c.field == &WindowFraction::EditField3 ? k->EditField10 : k->Editfield9;
        } else {
            WindowE *e = WindowE::ifOpen();
            ASSERT_NE(e, nullptr);
            e->BevelButtonExample->click();
            e->PushButton6->click();
            mirror = c.field == &WindowFraction::EditField3 ? e->EditField6 : e->EditField5;
        }
        processEvents();
        WindowFraction *w = WindowFraction::ifOpen();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(InputWindow::shown(w->*c.field));
        EXPECT_TRUE(w->LabelWarning->isHidden());
        std::vector<QString> rows;
        for (const QLineEdit *row : w->EditField2) {
            rows.push_back(row->text());
        }
        ASSERT_FALSE(rows.front().isEmpty());
        const QString chosen = Module1.cursor_pos;
        const float pH = Module1.pH(1);
        const float strength = Module1.ionicstrength(1);
        const QString mirrored = mirror->text();

        (w->*c.field)->setFocus();
        (w->*c.field)->selectAll();
        if (c.keyed) {
            QTest::keyClicks(w->*c.field, QString::fromLatin1(c.typed));
        } else {
            (w->*c.field)->insert(QString::fromLatin1(c.typed));
        }
        processEvents();
        EXPECT_EQ(InputWindow::warningOf(w->LabelWarning), QString::fromUtf8(c.warning));
        EXPECT_FALSE(w->LabelWarning->isHidden());
        EXPECT_FALSE(w->LabelWarning->text().contains(QChar(0x2026)));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(w->EditField2[r]->text(), rows[r]) << "row " << r;
        }
        EXPECT_EQ(Module1.cursor_pos, chosen);
        EXPECT_FLOAT_EQ(Module1.pH(1), pH);
        EXPECT_FLOAT_EQ(Module1.ionicstrength(1), strength);
        EXPECT_EQ(mirror->text(), mirrored);
        // keep: the record names the refusal and holds nothing typed.
        const QStringList lines = composeRecord(Module1.itype).lines();
        SCOPED_TRACE(lines.join(QStringLiteral(" | ")).toStdString());
        EXPECT_TRUE(lines.contains(QString::fromUtf8(c.warning)));
        for (const QString &line : lines) {
            EXPECT_FALSE(line.contains(QString::fromLatin1(c.typed)));
            EXPECT_FALSE(line.contains(QLatin1String("e+38")));
        }
        savePicture(w->grab().toImage(),
                    QStringLiteral("solubility/table_refused_") + QString::fromLatin1(c.item)
                        + QLatin1Char('_') + (w->*c.field)->objectName());

        type(w->*c.field, QString::fromLatin1(c.valid));
        EXPECT_TRUE(w->LabelWarning->isHidden());
        EXPECT_EQ(mirror->text(), QString::fromLatin1(c.valid));
    }
}

TEST_F(FractionTest, ARefusedNumberTypedIntoAResultRowIsNamedAndPutBack)
{
    WindowFraction *w = openExampleTable();
    ASSERT_NE(w, nullptr);
    processEvents();
    const std::vector<QString> labels = fractionRowLabels(Module1);
    ASSERT_GT(labels.size(), 1u);
    QLineEdit *row = w->EditField2[1];
    const QString computed = row->text();
    ASSERT_FALSE(computed.isEmpty());
    EXPECT_TRUE(w->LabelWarning->isHidden());
    row->setFocus();
    row->selectAll();
    row->insert(QStringLiteral("1e999"));
    processEvents();
    const QString warning = labels[1] + QStringLiteral(" out of range");
    EXPECT_EQ(InputWindow::warningOf(w->LabelWarning), warning);
    EXPECT_FALSE(w->LabelWarning->isHidden());
    // Return puts the row back; the name stays until the next recompute.
    pressEnter(row);
    processEvents();
    EXPECT_EQ(row->text(), computed);
    EXPECT_EQ(InputWindow::warningOf(w->LabelWarning), warning);
    w->EditField3->setFocus();
    w->EditField3->selectAll();
    w->EditField3->insert(QStringLiteral("2"));
    processEvents();
    EXPECT_TRUE(w->LabelWarning->isHidden());
    expectExampleRows(w, 2.0);
}
