// The species table in the redox fraction types (37 and 38): the fractions
// of a reduction set at a chosen potential, filled into the shared state as
// the reduction equilibria window stores it. The reduction window itself is
// stood in for by a plain window of the same name holding its pH and Chosen E
// fields, which is all the table sees of it.

#include "records/record.h"
#include "shell/core/screen_geometry.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "solubility/window_fraction.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/placement_checks.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// One half-reaction row: electrons, H+ coefficient, E° (volts).
struct Couple
{
    float n, h, e0;
};

class RedoxTableTest : public GuiTest
{
protected:
    void TearDown() override
    {
        windowE.reset();
        GuiTest::TearDown();
    }

    // Series 1 as the reduction window stores it: species names, the numbers
    // of rows 1..nK, nK, iMs from "(s)" in species 1, pH and mol/L.
    static void store(const std::vector<QString> &species, const std::vector<Couple> &rows,
                      float pH)
    {
        Module1.no = 1;
        Module1.no2 = 1;
        for (Integer i = 0; i < 7; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            Module1.speciesname(i, 1) = k < species.size() ? species[k] : QString();
            Module1.EEtext(1, i + 1, 1) = Module1.speciesname(i, 1);
        }
        for (Integer j = 1; j <= 6; ++j) {
            const std::size_t k = static_cast<std::size_t>(j - 1);
            const Couple c = k < rows.size() ? rows[k] : Couple {0, 0, 0};
            Module1.EE(0, j, 1) = c.e0;
            Module1.EE(1, j, 1) = c.n;
            Module1.EE(2, j, 1) = c.h;
            Module1.EE(3, j, 1) = 0.0f;
        }
        Module1.nK(1) = static_cast<Integer>(species.size()) - 1;
        Module1.iMs(1) = species.front().contains(QStringLiteral("(s)"), Qt::CaseInsensitive);
        Module1.pH(1) = pH;
        Module1.C(1) = 0.1f;
    }

    // The window's first example: V(s), V+2, V+3, VO+2, VO2+ at pH 0.
    static void vanadium()
    {
        store({"V(s)", "V+2", "V+3", "VO+2", "VO2+"},
              {{2, 0, -1.125f}, {1, 0, -0.255f}, {1, 2, 0.337f}, {1, 2, 1.001f}}, 0.0f);
    }

    // A window named as the reduction window, with its pH and Chosen E
    // fields, shown at the main window's right.
    void standInForWindowE()
    {
        windowE = std::make_unique<QWidget>(nullptr, Qt::Tool);
        windowE->setObjectName(QStringLiteral("WindowE"));
        windowE->setFixedSize(460, 410);
        for (const char *name : {"EditField5", "EditField6"}) {
            auto *field = new QLineEdit(windowE.get());
            field->setObjectName(QString::fromLatin1(name));
        }
        const QRect main = Window1::get()->frameGeometry();
        windowE->move(main.right() - 300, main.top() + 20);
        windowE->show();
        Module1.windowEisopen = true;
        processEvents();
    }

    QLineEdit *fieldOfE(const char *name) const
    {
        return windowE->findChild<QLineEdit *>(QString::fromLatin1(name));
    }

    // The table as the reduction window's Show Table opens it.
    static WindowFraction *openTable(Integer itype, const QString &chosen)
    {
        Module1.itype = itype;
        Module1.cursor_pos = chosen;
        Module1.icursor = 1;
        showWindow(WindowId::Fraction);
        processEvents();
        return WindowFraction::ifOpen();
    }

    static double number(const QLineEdit *field) { return Val(field->text()); }

    static double rowSum(const WindowFraction *w)
    {
        double sum = 0.0;
        for (const QLineEdit *row : w->EditField2) {
            sum += number(row);
        }
        return sum;
    }

    std::unique_ptr<QWidget> windowE;
};

} // namespace

TEST_F(RedoxTableTest, VanadiumAtHalfAVoltInBothStyles)
{
    vanadium();
    standInForWindowE();
    for (const Integer itype : {37, 38}) {
        SCOPED_TRACE(itype);
        WindowFraction *w = openTable(itype, QStringLiteral(".5"));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), "Species Fractions");
        EXPECT_EQ(w->StaticText3->text(), "Chosen E");
        EXPECT_EQ(w->StaticText1->text(), "Chosen pH");
        EXPECT_TRUE(WindowFraction::shown(w->EditField1));
        EXPECT_EQ(w->EditField3->text(), ".5");
        EXPECT_EQ(w->EditField1->text(), "0");
        EXPECT_EQ(Module1.icursor, 1);
        EXPECT_EQ(w->LabelExample->text(), "See menu Definitions/Redox fractions for details.");

        // The solid, then V+2, V+3, VO+2, VO2+ as fractions of the dissolved
        // vanadium, to the digits a chemist reads off.
        EXPECT_EQ(w->EditField2[0]->text(), "solid");
        EXPECT_NEAR(number(w->EditField2[1]), 3.03e-16, 0.005e-16);
        EXPECT_NEAR(number(w->EditField2[2]), 1.754e-3, 0.0005e-3);
        EXPECT_NEAR(number(w->EditField2[3]), 0.9982, 0.00005);
        EXPECT_NEAR(number(w->EditField2[4]), 3.39e-9, 0.005e-9);
        EXPECT_NEAR(rowSum(w), 1.0, 1e-6);
        for (int r = 5; r < WindowFraction::rows; ++r) {
            EXPECT_TRUE(w->EditField2[r]->text().isEmpty()) << "row " << r;
        }
        const std::vector<QString> labels = {"V(s)", "V+2", "V+3", "VO+2", "VO2+"};
        EXPECT_EQ(fractionRowLabels(Module1), labels);

        // Left of the reduction window, at its top; in free space
        // where that lies over the plot.
        expectInFreeSpace(w,
                          QPoint(InputWindow::leftOfRelated(
                                     windowE->frameGeometry().left(), w->frameGeometry().width(),
                                     Module1.bord, Window1::place().area.left),
                                 windowE->frameGeometry().top()));
        w->close();
        processEvents();
    }
}

TEST_F(RedoxTableTest, RowsWithAndWithoutASolid)
{
    // Iron at its Fe+3/Fe+2 potential: the two ions share the dissolved iron
    // equally, whether or not the metal heads the list; a solid takes row 0
    // and moves the ions down a row. Manganese at pH 7 between the MnO2 and
    // MnO4-2 couples: the oxide dissolved (no "(s)" in its name) holds it all.
    struct Case
    {
        const char *name;
        std::vector<QString> species;
        std::vector<Couple> rows;
        float pH;
        const char *E;
        std::vector<const char *> texts; // "" blank, "solid", or a fraction
    };
    const Case cases[] = {
        {"ions only", {"Fe+2", "Fe+3"}, {{1, 0, 0.771f}}, 0.0f, "0.771", {"0.5", "0.5"}},
        {"with the metal",
         {"Fe(s)", "Fe+2", "Fe+3"},
         {{2, 0, -0.44f}, {1, 0, 0.771f}},
         0.0f,
         "0.771",
         {"solid", "0.5", "0.5"}},
        {"capital S", {"Fe(S)", "Fe+2"}, {{2, 0, -0.44f}}, 0.0f, "-2", {"solid", "1"}},
        {"one couple of a gap",
         {"A", "", "C"},
         {{1, 0, 0.0f}, {1, 0, 0.0f}},
         0.0f,
         "0",
         {"0.3333333", "0.3333333", "0.3333333"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        store(c.species, c.rows, c.pH);
        WindowFraction *w = openTable(37, QString::fromLatin1(c.E));
        ASSERT_NE(w, nullptr);
        for (int r = 0; r < WindowFraction::rows; ++r) {
            const std::size_t k = static_cast<std::size_t>(r);
            const QString expected
                = k < c.texts.size() ? QString::fromLatin1(c.texts[k]) : QString();
            if (expected.isEmpty() || expected == "solid") {
                EXPECT_EQ(w->EditField2[r]->text(), expected) << "row " << r;
            } else {
                EXPECT_NEAR(number(w->EditField2[r]), Val(expected), 1e-6) << "row " << r;
            }
        }
        EXPECT_EQ(fractionRowLabels(Module1).size(), c.species.size());
        w->close();
        processEvents();
    }
}

TEST_F(RedoxTableTest, LiveEditsStoreMirrorAndRedraw)
{
    vanadium();
    standInForWindowE();
    WindowFraction *w = openTable(37, QStringLiteral(".5"));
    ASSERT_NE(w, nullptr);
    const double v3 = number(w->EditField2[2]);
    const double vo2 = number(w->EditField2[3]);

    // The pH: stored in the shown series, copied into the reduction window,
    // and the fractions follow at once. VO+2 + 2 H+ + e- = V+3 + H2O, so two
    // pH units shift VO+2 against V+3 by four decades.
    int paints = Window1::get()->paintCount();
    type(w->EditField1, "2");
    processEvents();
    EXPECT_FLOAT_EQ(Module1.pH(1), 2.0f);
    EXPECT_EQ(fieldOfE("EditField5")->text(), "2");
    const double ratio = (number(w->EditField2[3]) / number(w->EditField2[2])) / (vo2 / v3);
    EXPECT_NEAR(std::log10(ratio), 4.0, 1e-4);
    EXPECT_NEAR(rowSum(w), 1.0, 1e-6);
    EXPECT_GT(Window1::get()->paintCount(), paints);

    // The chosen E: a number fills the rows and marks the plot; an empty
    // text blanks every row and takes the marker away. A text that is no
    // number is refused and named: rows, marker and the mirrored field keep
    // what they held before the typing began, not what a taken text on the
    // way gave ("-" over "-0.3" passes the blank of the cleared field).
    // Each typed key by key into the cleared field, then Return.
    struct Case
    {
        const char *typed;
        bool taken;
        const char *kept; // what the field gives afterwards
    };
    const Case cases[] = {{"", true, ""},       {" No answer found.", false, ""},
                          {"abc", false, ""},   {"-0.3", true, "-0.3"},
                          {"-", false, "-0.3"}, {"1e-1", true, "1e-1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        paints = Window1::get()->paintCount();
        type(w->EditField3, c.typed);
        QTest::keyClick(w->EditField3, Qt::Key_Return);
        processEvents();
        const QString last = QString::fromUtf8(c.kept);
        EXPECT_EQ(Module1.cursor_pos, last.trimmed());
        EXPECT_EQ(fieldOfE("EditField6")->text(), last);
        EXPECT_EQ(Module1.icursor, last.trimmed().isEmpty() ? 0 : 1);
        EXPECT_EQ(InputWindow::warningOf(w->LabelWarning),
                  c.taken ? QString() : QStringLiteral("chosen E: not a number"));
        EXPECT_GT(Window1::get()->paintCount(), paints);
        if (!last.trimmed().isEmpty()) {
            EXPECT_EQ(w->EditField2[0]->text(), "solid");
            EXPECT_NEAR(rowSum(w), 1.0, 1e-6);
        } else {
            for (const QLineEdit *row : w->EditField2) {
                EXPECT_TRUE(row->text().isEmpty());
                EXPECT_FALSE(row->text().contains(QStringLiteral("nan")));
            }
        }
    }
    // At -0.3 V, 0.045 V below E°(V+3/V+2) = -0.255 V, V+2 is
    // 10^(0.045/0.05916) = 5.76 times V+3 (the pH plays no part in that couple).
    type(w->EditField3, "-0.3");
    EXPECT_NEAR(number(w->EditField2[1]) / number(w->EditField2[2]),
                std::pow(10.0, 0.045 / 0.05916), 2e-3);

    // While code fills the fields, an edit neither stores nor mirrors.
    Module1.doprocess = false;
    w->EditField3->setText("5");
    w->EditField1->setText("9");
    Module1.doprocess = true;
    EXPECT_EQ(Module1.cursor_pos, "-0.3");
    EXPECT_FLOAT_EQ(Module1.pH(1), 2.0f);
    EXPECT_EQ(fieldOfE("EditField6")->text(), "-0.3");
    EXPECT_EQ(fieldOfE("EditField5")->text(), "2");
}

TEST_F(RedoxTableTest, WithoutTheReductionWindowNothingIsMirrored)
{
    // As the keep record reaches it: beside the main window, the edits still
    // store and recompute.
    vanadium();
    WindowFraction *w = openTable(38, QStringLiteral(".5"));
    ASSERT_NE(w, nullptr);
    const QRect main = Window1::get()->frameGeometry();
    const MainWindowPlace at = Window1::place();
    EXPECT_EQ(w->frameGeometry().top(), main.top());
    EXPECT_EQ(w->frameGeometry().left(),
              zorva::besideMainLeft(main.x(), main.width(), w->frameGeometry().width(),
                                    at.screenRight, at.area.left));
    EXPECT_TRUE(w->LabelExample->text().isEmpty());
    type(w->EditField1, "1");
    EXPECT_FLOAT_EQ(Module1.pH(1), 1.0f);
    type(w->EditField3, "0");
    EXPECT_EQ(Module1.cursor_pos, "0");
    EXPECT_NEAR(rowSum(w), 1.0, 1e-6);
}

TEST_F(RedoxTableTest, KeptRecordQuotesTheRowsTheTableShows)
{
    vanadium();
    Module1.mytitle(3) = QStringLiteral("Vanadium");
    Module1.name(3) = QStringLiteral("Vanadium");
    WindowFraction *w = openTable(37, QStringLiteral(".5"));
    ASSERT_NE(w, nullptr);
    const QStringList lines = composeRecord(37).lines();
    ASSERT_EQ(lines.size(), 5 + 5);
    EXPECT_EQ(lines.mid(0, 5),
              QStringList({"Vanadium", "Solve redox fractions", "Vanadium", "E = .5", "pH = 0"}));
    const char *names[] = {"V(s)", "V+2", "V+3", "VO+2", "VO2+"};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(lines[5 + k], QString::fromLatin1(names[k]) + " = " + w->EditField2[k]->text());
    }
    EXPECT_EQ(lines[5], "V(s) = solid");
    // Both codes of the pair write the same record.
    Module1.itype = 38;
    EXPECT_EQ(composeRecord(38).text(), composeRecord(37).text());
}

TEST_F(RedoxTableTest, PictureBesideTheReductionWindow)
{
    vanadium();
    standInForWindowE();
    WindowFraction *w = openTable(37, QStringLiteral(".5"));
    ASSERT_NE(w, nullptr);
    processEvents();
    const QImage table = w->grab().toImage();
    EXPECT_TRUE(savePicture(table, QStringLiteral("solubility/species_fractions_vanadium")));

    // The drawn labels stand left of their fields: dark pixels in the label
    // column on the line of rows 0 and 4.
    const QImage img = table.convertToFormat(QImage::Format_RGB32);
    const int dpr = static_cast<int>(w->devicePixelRatioF());
    for (const int row : {0, 4}) {
        int dark = 0;
        for (int y = (74 + 30 * row) * dpr; y < (96 + 30 * row) * dpr; ++y) {
            for (int x = 12 * dpr; x < 98 * dpr; ++x) {
                if (qGray(img.pixel(x, y)) < 128) {
                    ++dark;
                }
            }
        }
        EXPECT_GT(dark, 20) << "row " << row;
    }
}
