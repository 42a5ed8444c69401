// A form of the reduction equilibria and redox titration windows is stored
// whole or not at all: a refused field leaves every stored value, the marker,
// the drawing and the record as the last taken form left them and is named;
// after Clear a refused form draws and answers nothing and the record says
// why; a decimal comma of a comma locale is taken; name fields are cut to 200
// characters and carry no control character into a record.

#include "records/record.h"
#include "redox/redox_series.h"
#include "redox/window_e.h"
#include "redox/window_r.h"
#include "shell/field_values.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Shapes of a plot drawn beyond its frame: lines wider than the thinnest
// (the frame's and ticks'), filled shapes other than white.
int curvesDrawn(const std::vector<DrawRecord> &records)
{
    double framePen = 1e9;
    for (const DrawRecord &r : records) {
        if (r.kind == DrawRecord::Line) {
            framePen = std::min(framePen, r.penSize);
        }
    }
    int n = 0;
    for (const DrawRecord &r : records) {
        const bool filled = (r.kind == DrawRecord::FilledRect || r.kind == DrawRecord::FilledOval)
            && r.color != QColor(Qt::white);
        n += filled || (r.kind == DrawRecord::Line && r.penSize > framePen) ? 1 : 0;
    }
    return n;
}

// Every value the two windows store for series s, the chosen E, the marker
// and the data-set name, as text.
QStringList held(Integer s)
{
    QStringList out;
    for (int k = 0; k <= 3; ++k) {
        for (int j = 0; j <= 6; ++j) {
            out << Str(Module1.EE(k, j, s)) << Str(Module1.ER(k, j, s));
        }
    }
    for (int c = 0; c <= 5; ++c) {
        for (int i = 0; i <= 8; ++i) {
            out << Module1.EEtext(c, i, s) << Module1.ERtext(c, i, s);
        }
    }
    for (int k = 0; k <= 9; ++k) {
        out << Module1.speciesname(k, s);
    }
    out << Str(Module1.pH(s)) << Str(Module1.C(s)) << Str(Module1.B(s)) << Str(Module1.mL(s))
        << Str(Module1.ref(s)) << Str(Module1.nK(s)) << Str(Module1.nK2(s)) << Str(Module1.iMs(s))
        << Str(Module1.ior(s)) << Module1.cursor_pos << Str(Module1.icursor) << Module1.name(3)
        << Module1.mytitle(3);
    return out;
}

// Whether a text holds a character nobody sees.
bool holdsInvisible(const QString &text)
{
    return std::any_of(text.begin(), text.end(), isInvisibleCharacter);
}

class RedoxFormTest : public GuiTest
{
protected:
    static WindowE *openE(const char *item)
    {
        Module1.ab(1) = 1; // the log conc style: 38 for the Solve item
        chooseItem(item);
        return WindowE::ifOpen();
    }
    static WindowR *openR()
    {
        chooseItem("TitrateE");
        return WindowR::ifOpen();
    }
    static QImage plot() { return paintPlot(Module1.itype, 600, 450); }
    static int curves()
    {
        std::vector<DrawRecord> records;
        paintPlot(Module1.itype, 600, 450, &records);
        return curvesDrawn(records);
    }
    static QStringList record() { return composeRecord(Module1.itype).lines(); }
};

} // namespace

TEST_F(RedoxFormTest, RefusedApplyKeepsTheLastTakenForm)
{
    // After the example is applied, one field refused (with a species name
    // changed beside it) changes nothing stored, neither the marker nor the
    // drawing; the warning names that field and the record adds its name
    // at the end, nothing else.
    struct Case
    {
        const char *what;
        bool titration;
        std::function<QLineEdit *()> field;
        QString typed;
        QString warning;
    };
    const auto e = [] { return WindowE::ifOpen(); };
    const auto r = [] { return WindowR::ifOpen(); };
    const Case cases[] = {
        {"negative mol/L", false, [&] { return e()->EditField7; }, "-0.1", "mol/L: negative"},
        {"grouped E°", false, [&] { return e()->EditField4[2]; }, "1,000",
         "E°2: comma may group thousands"},
        {"chosen E with a zero-width space", false, [&] { return e()->EditField6; },
         QString::fromUtf8("0.3\u200b"), "chosen E: invisible character"},
        {"chosen E with a unit", false, [&] { return e()->EditField6; }, "0.3 V",
         "chosen E: not a number"},
        {"pH beyond a single", false, [&] { return e()->EditField5; }, "1e39", "pH out of range"},
        {"electrons with a letter", false, [&] { return e()->EditField2[1]; }, "2x",
         "e- 1: not a number"},
        {"negative reductant", true, [&] { return r()->EditField7; }, "-0.1",
         "reductant mol/L: negative"},
        {"negative oxidant", true, [&] { return r()->EditField8; }, "-1e-3",
         "oxidant mol/L: negative"},
        {"negative volume", true, [&] { return r()->EditField9; }, "-50",
         "initial volume: negative"},
        {"reference with mixed marks", true, [&] { return r()->EditField6; }, "1.000,5",
         "reference: point and comma mixed"},
        {"grouped H+", true, [&] { return r()->EditField3[4]; }, "1 000", "H+ 4: digits grouped"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit *species = nullptr;
        QLabel *warning = nullptr;
        if (c.titration) {
            WindowR *w = openR();
            ASSERT_NE(w, nullptr);
            w->CheckboxmL->setChecked(true);
            w->BevelButtonExample->click();
            species = w->EditField1[2];
            warning = w->Label3;
        } else {
            WindowE *w = openE("SolveRho");
            ASSERT_NE(w, nullptr);
            w->BevelButtonExample->click();
            ASSERT_EQ(Module1.icursor, 1); // 0.5 V marked
            species = w->EditField1[3];
            warning = w->Label8;
        }
        ASSERT_EQ(InputWindow::warningOf(warning), QString());
        const QStringList values = held(1);
        const QImage drawn = plot();
        ASSERT_GT(curves(), 0);
        const QStringList lines = record();

        species->setText(QStringLiteral("Xx+9"));
        c.field()->setText(c.typed);
        QTest::keyClick(c.field(), Qt::Key_Return);

        EXPECT_EQ(InputWindow::warningOf(warning), c.warning);
        EXPECT_EQ(held(1), values);
        EXPECT_PRED_FORMAT2(samePictures, plot(), drawn);
        EXPECT_EQ(record(), lines + QStringList {c.warning});
        Module1.closewindows();
        processEvents();
    }
}

TEST_F(RedoxFormTest, RefusedRoleChangeRenamesNothing)
{
    // The roles are part of the titration form: with the reductant refused,
    // picking the other roles keeps the series' roles and the data-set name.
    WindowR *w = openR();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    ASSERT_EQ(Module1.name(3), "Titration of V+2 with MnO4-");
    const QStringList values = held(1);
    w->EditField7->setText(QStringLiteral("-0.1"));
    w->PopupMenu1->setCurrentIndex(1);
    EXPECT_EQ(w->PopupMenu2->currentIndex(), 1);
    EXPECT_EQ(held(1), values);
    EXPECT_EQ(WindowR::warningOf(w->Label3), "reductant mol/L: negative");

    // Taken once the reductant is: the oxidant in the flask, named after it.
    w->EditField7->setText(QStringLiteral("0.1"));
    w->PopupMenu1->setCurrentIndex(0);
    w->PopupMenu1->setCurrentIndex(1);
    EXPECT_EQ(Module1.ior(1), 1);
    EXPECT_EQ(Module1.name(3), "Titration of MnO4- with V+2");
    EXPECT_EQ(Module1.ERtext(0, 0, 1), "Titration of MnO4- with V+2");
}

TEST_F(RedoxFormTest, AfterClearARefusedFormDrawsAndAnswersNothing)
{
    // Clear leaves a form nobody typed: a refused Apply after it draws
    // nothing, marks nothing, and the records state no result and why; the
    // species table's rows stay empty. A taken form answers again.
    WindowE *e = openE("SolveRho");
    ASSERT_NE(e, nullptr);
    e->BevelButtonExample->click();
    QStringList texts; // the example as the fields hold it
    const auto fields = e->findChildren<QLineEdit *>();
    for (const QLineEdit *f : fields) {
        texts << f->text();
    }
    e->BevelButtonClear->click();
    for (qsizetype i = 0; i < fields.size(); ++i) {
        fields[i]->setText(texts[i]);
    }
    e->EditField7->setText(QStringLiteral("-0.1"));
    e->PushButton4->click();
    EXPECT_EQ(WindowE::warningOf(e->Label8), "mol/L: negative");
    EXPECT_EQ(Module1.icursor, 0);
    EXPECT_EQ(curves(), 0);
    const auto rows = redox::redoxTableTexts(Module1, 1, QStringLiteral(".5"));
    for (const QString &row : rows) {
        EXPECT_TRUE(row.isEmpty()) << row.toStdString();
    }
    EXPECT_EQ(record(),
              (QStringList {"", "Solve redox fractions", "", "E = no result (mol/L: negative)",
                            "pH = 0", "mol/L: negative"}));
    const QStringList diagram = composeRecord(32).lines();
    EXPECT_EQ(diagram,
              (QStringList {"", "Redox Logarithmic Concentration Diagram",
                            "no result (mol/L: negative)", " ", "mol/L: negative"}));

    e->EditField7->setText(QStringLiteral("0.1"));
    e->PushButton4->click();
    EXPECT_EQ(WindowE::warningOf(e->Label8), QString());
    EXPECT_EQ(Module1.icursor, 1);
    EXPECT_GT(curves(), 0);
    EXPECT_EQ(record().mid(3, 2), (QStringList {"E = .5", "pH = 0"}));
    Module1.closewindows();
    processEvents();

    // The titration: no curve, and the record says why in place of the sets.
    WindowR *r = openR();
    ASSERT_NE(r, nullptr);
    r->BevelButtonExample->click();
    ASSERT_GT(curves(), 0);
    r->BevelButtonClear->click();
    r->BevelButtonExample->click(); // taken: it answers again
    EXPECT_GT(curves(), 0);
    r->BevelButtonClear->click();
    r->EditField7->setText(QStringLiteral("0.1"));
    r->EditField8->setText(QStringLiteral("-0.1"));
    r->PushButton4->click();
    EXPECT_EQ(WindowR::warningOf(r->Label3), "oxidant mol/L: negative");
    EXPECT_EQ(curves(), 0);
    EXPECT_EQ(record(),
              (QStringList {"", "Redox titration", "no result (oxidant mol/L: negative)", " ", " ",
                            "oxidant mol/L: negative"}));
}

TEST_F(RedoxFormTest, ClearRefusedWithItsReferenceKeepsTheSeriesAnswering)
{
    // The titration's Clear keeps the reference electrode's text: refused,
    // the Clear stores nothing and the series draws as before.
    WindowR *r = openR();
    ASSERT_NE(r, nullptr);
    r->BevelButtonExample->click();
    const QImage drawn = plot();
    const QStringList values = held(1);
    const QStringList lines = record();
    r->EditField6->setText(QStringLiteral("0.2 V"));
    r->BevelButtonClear->click();
    EXPECT_EQ(WindowR::warningOf(r->Label3), "reference: not a number");
    EXPECT_EQ(held(1), values);
    EXPECT_PRED_FORMAT2(samePictures, plot(), drawn);
    EXPECT_EQ(record(), lines + QStringList {"reference: not a number"});
}

TEST_F(RedoxFormTest, CommaLocaleReadsADecimalComma)
{
    // Where the locale writes decimals with a comma, "1,358" is 1.358 and
    // "0,300" is 0.300, as typed with a point; the records write them with a
    // point and the typed digits.
    setTypedDecimalMark(DecimalMark::Comma);
    WindowE *e = openE("SolveRho");
    ASSERT_NE(e, nullptr);
    e->BevelButtonExample->click();
    e->EditField4[4]->setText(QStringLiteral("1,358"));
    e->EditField6->setText(QStringLiteral("0,300"));
    e->EditField7->setText(QStringLiteral("0,1"));
    e->PushButton4->click();
    EXPECT_EQ(WindowE::warningOf(e->Label8), QString());
    EXPECT_FLOAT_EQ(Module1.EE(0, 4, 1), 1.358f);
    EXPECT_FLOAT_EQ(Module1.C(1), 0.1f);
    EXPECT_EQ(Module1.icursor, 1);
    EXPECT_EQ(record()[3], "E = 0.300");
    EXPECT_TRUE(
        composeRecord(32).lines().contains("VO2+ + 1 e- + 2 H+ = VO+2 + 1 H2O, Eo = 1.358"));
    Module1.closewindows();
    processEvents();

    WindowR *r = openR();
    ASSERT_NE(r, nullptr);
    r->BevelButtonExample->click();
    r->EditField4[4]->setText(QStringLiteral("1,358"));
    r->EditField8->setText(QStringLiteral("0,020"));
    r->PushButton4->click();
    EXPECT_EQ(WindowR::warningOf(r->Label3), QString());
    EXPECT_FLOAT_EQ(Module1.ER(0, 4, 1), 1.358f);
    EXPECT_FLOAT_EQ(Module1.B(1), 0.02f);
    const QStringList lines = record();
    EXPECT_TRUE(lines.contains("MnO4- + 5 e- + 8 H+ = Mn+2 + 4 H2O, Eo = 1.358"));
    EXPECT_TRUE(lines.contains("Concentration  = 0.02"));
}

TEST_F(RedoxFormTest, NameFieldsTakeTwoHundredCharactersAndNoControlCharacter)
{
    // A pasted million characters are cut to 200 as they arrive; the names
    // stored and every record line carry no character nobody sees.
    const QString pasted(1'000'000, QLatin1Char('V'));
    const QString spoiled = QString::fromUtf8("V\u0007+3\u200b\u2028\t");
    WindowE *e = openE("SolveRho");
    ASSERT_NE(e, nullptr);
    e->BevelButtonExample->click();
    e->EditField1[5]->setFocus();
    e->EditField1[5]->selectAll();
    e->EditField1[5]->insert(pasted);
    EXPECT_EQ(e->EditField1[5]->text().size(), 200);
    e->EditField1[3]->setText(spoiled);
    e->PushButton4->click();
    EXPECT_EQ(Module1.EEtext(1, 3, 1), "V+3");
    EXPECT_EQ(Module1.speciesname(2, 1), "V+3");
    EXPECT_EQ(Module1.EEtext(1, 5, 1).size(), 200);
    for (const Integer code : {Integer {31}, Integer {35}, Integer {38}}) {
        for (const QString &line : composeRecord(code).lines()) {
            EXPECT_FALSE(holdsInvisible(line)) << code << ": " << line.toStdString();
        }
    }
    Module1.closewindows();
    processEvents();

    WindowR *r = openR();
    ASSERT_NE(r, nullptr);
    r->BevelButtonExample->click();
    r->EditField1[1]->setText(spoiled);
    r->EditField1[6]->insert(pasted);
    EXPECT_LE(r->EditField1[6]->text().size(), 200);
    r->PopupMenu1->setCurrentIndex(1); // renamed after the roles
    EXPECT_EQ(Module1.name(3), "Titration of MnO4- with V+3");
    EXPECT_EQ(Module1.ERtext(1, 1, 1), "V+3");
    for (const QString &line : record()) {
        EXPECT_FALSE(holdsInvisible(line)) << line.toStdString();
    }
}
