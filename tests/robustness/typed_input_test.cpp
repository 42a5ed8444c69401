// What is typed is what is used, what is refused says so, and a record never
// shows an answer that no longer holds: a new user's input, hostile and
// ordinary-but-unlucky, typed into the windows as a user types it.

#include "acidbase/window_alpha.h"
#include "acidbase/window_ka.h"
#include "metal/window_buffer_kf.h"
#include "metal/window_kf.h"
#include "options/option_window_look.h"
#include "options/window_davies.h"
#include "pourbaix/window_p.h"
#include "records/record.h"
#include "redox/window_e.h"
#include "redox/window_r.h"
#include "robustness/shown_warning.h"
#include "shell/graphics.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "solubility/window_fraction.h"
#include "solubility/window_k.h"
#include "solubility/window_ks.h"
#include "support/form_drawing.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "voltammetry/window_cyclic.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

class TypedInput : public GuiTest
{
protected:
    // What the look check finds wrong with a note: cut, or on another control.
    static std::string problemsOf(const QWidget *window, const QLabel *note)
    {
        QStringList mine;
        for (const QString &p : lookProblems(window)) {
            if (p.contains(note->objectName())) {
                mine << p;
            }
        }
        return mine.join(QStringLiteral("; ")).toStdString();
    }

    static QStringList recordLines() { return composeRecord(Module1.itype).lines(); }
};

// The ligand charge typed in the metal-ligand window stays when the ligand
// acid window works out its fraction: the acid's own charge (fully
// protonated charge less the protons, 0 for a blank acid) replaces the typed
// one neither in the field nor in the series or the record.
TEST_F(TypedInput, TypedLigandChargeSurvivesTheLigandFraction)
{
    chooseItem("TitrateKf");
    WindowKf *kf = WindowKf::ifOpen();
    ASSERT_NE(kf, nullptr);
    kf->BevelButtonExample->click();
    processEvents();
    kf->Checkboxf->click();
    processEvents();
    ASSERT_TRUE(kf->Checkboxf->isChecked());
    ASSERT_EQ(kf->EditField15->text(), "-4");
    kf->BevelButtonKeep->click();
    processEvents();
    ASSERT_TRUE(recordLines().contains(QStringLiteral("Ligand charge = -4")));

    // "Calc" beside the fraction: the acid window opens and computes, with
    // its acid blank and with one typed.
    for (const char *acid : {"", "-10.26"}) {
        SCOPED_TRACE(acid);
        kf->PushButton6->click();
        processEvents();
        WindowKa *ka = WindowKa::ifOpen();
        ASSERT_NE(ka, nullptr);
        enter(ka->EditField2[0], QString::fromLatin1(acid));
        EXPECT_EQ(kf->EditField15->text(), "-4");
        EXPECT_EQ(Module1.chargeL(1), -4);
        kf->BevelButtonKeep->click();
        processEvents();
        EXPECT_EQ(kf->EditField15->text(), "-4");
        EXPECT_EQ(Module1.chargeL(1), -4);
        EXPECT_TRUE(recordLines().contains(QStringLiteral("Ligand charge = -4")));
    }
}

// A solve that finds nothing leaves no answer behind: the record shows the
// inputs and the message, never the answer of an earlier solve; and a
// record's table belongs to the chosen value it prints.
TEST_F(TypedInput, RefusedSolveLeavesNoAnswerInTheRecord)
{
    const QString notFound
        = QStringLiteral("No answer was found in plot range. Please check entered values.");
    const auto holdsNoAnswer = [&](const QStringList &lines) {
        SCOPED_TRACE(lines.join(QStringLiteral(" | ")).toStdString());
        EXPECT_TRUE(lines.contains(notFound));
        for (const QString &line : lines) {
            EXPECT_FALSE(line.startsWith(QStringLiteral("pL = ")));
            EXPECT_FALSE(line.startsWith(QStringLiteral("d0 ")));
            EXPECT_FALSE(line.startsWith(QStringLiteral("[L] = ")));
        }
    };

    // Free ligand: log Kf1 5, CM 0.001, CL 0.01 gives pL 2.046; then CL 0.
    chooseItem("SolveLigand");
    WindowKf *kf = WindowKf::ifOpen();
    ASSERT_NE(kf, nullptr);
    type(kf->EditField2[0], "5");
    type(kf->EditField1, "0.001");
    type(kf->EditField9, "1");
    enter(kf->EditField8, "0.01");
    ASSERT_EQ(Module1.icursor, 1);
    EXPECT_TRUE(recordLines().contains(QStringLiteral("pL = 2.046")));
    enter(kf->EditField8, "0");
    ASSERT_EQ(Module1.icursor, 2);
    holdsNoAnswer(recordLines());

    // Chosen free ligand that is no positive number, after one that was.
    chooseItem("SolveDelta");
    kf = WindowKf::ifOpen();
    ASSERT_NE(kf, nullptr);
    if (kf->CheckboxpL->isChecked()) {
        kf->CheckboxpL->click();
    }
    enter(kf->EditField13, "0.001");
    ASSERT_EQ(Module1.icursor, 1);
    EXPECT_TRUE(recordLines().contains(QStringLiteral("pL = 3")));
    enter(kf->EditField13, "0"); // no pL (a negative [L] is refused, the answer kept)
    ASSERT_EQ(Module1.icursor, 2);
    holdsNoAnswer(recordLines());
    // A blank chosen pL reads as pL 0 (as the table reads it), not as the
    // pL chosen before.
    kf->CheckboxpL->click();
    ASSERT_TRUE(kf->CheckboxpL->isChecked());
    enter(kf->EditField13, "3");
    EXPECT_TRUE(recordLines().contains(QStringLiteral("pL = 3")));
    enter(kf->EditField13, "");
    EXPECT_TRUE(recordLines().contains(QStringLiteral("pL = 0")));

    // Alpha fractions with the table closed: the fractions of the record are
    // those at the chosen pH it prints (acetic acid at its pKa: a0 = a1 = 1/2),
    // not those the table showed last.
    chooseItem("SolveAlpha");
    WindowKa *ka = WindowKa::ifOpen();
    ASSERT_NE(ka, nullptr);
    if (ka->CheckboxLogK->isChecked()) {
        ka->CheckboxLogK->click();
    }
    type(ka->EditField2[0], "1.75e-5");
    type(ka->EditField1, "0.1");
    enter(ka->EditField11, "2");
    if (WindowAlpha *table = WindowAlpha::ifOpen()) {
        table->close();
        processEvents();
    }
    const QString pKa = Str(-std::log10(1.75e-5));
    enter(ka->EditField11, pKa);
    const QStringList lines = recordLines();
    SCOPED_TRACE(lines.join(QStringLiteral(" | ")).toStdString());
    bool a0 = false;
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("a0 = "))) {
            a0 = true;
            EXPECT_NEAR(Val(line.mid(5)), 0.5, 1e-4);
        }
    }
    EXPECT_TRUE(a0);
}

// A window's own caption follows its processing at once.
TEST_F(TypedInput, MasterIonCaptionFollowsTheActivitySwitch)
{
    chooseItem("SolveSpecies");
    WindowK *w = WindowK::ifOpen();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    processEvents();
    ASSERT_EQ(w->StaticText40->text(), "Chosen pCl");
    w->Checkboxf->click();
    w->PushButton4->click();
    EXPECT_EQ(w->StaticText40->text(), "Chosen -log[Cl]");
}

// A decimal comma is read as the decimal point in every field, through the
// one number reader; the records go on writing decimal points.
TEST_F(TypedInput, DecimalCommaIsTheDecimalPoint)
{
    struct Case
    {
        const char *item;
        std::function<QLineEdit *()> field;
        std::function<double()> stored;
        std::function<QLabel *()> required; // the "mol/L required" note, if any
    };
    const Case cases[] = {
        {"LogConcKa", [] { return WindowKa::ifOpen()->EditField1; },
         [] { return static_cast<double>(Module1.C(1)); },
         [] { return WindowKa::ifOpen()->Label4; }},
        {"TitrateKf", [] { return WindowKf::ifOpen()->EditField1; },
         [] { return static_cast<double>(Module1.CM(1)); },
         [] { return WindowKf::ifOpen()->Label4; }},
        {"TitrateKs", [] { return WindowKs::ifOpen()->EditField1; },
         [] { return static_cast<double>(Module1.C(1)); }, nullptr},
    };
    const QLocale saved;
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.item) + " " + locale.name().toStdString());
            chooseItem(c.item);
            enter(c.field(), "0,05");
            EXPECT_FLOAT_EQ(static_cast<float>(c.stored()), 0.05f);
            if (c.required) {
                EXPECT_FALSE(InputWindow::shown(c.required()));
            }
            bool written = false;
            for (const QString &line : recordLines()) {
                EXPECT_FALSE(line.contains(QStringLiteral("0,05"))) << line.toStdString();
                written = written || line.endsWith(QStringLiteral("= 0.05"));
            }
            EXPECT_TRUE(written);
        }
    }
    QLocale::setDefault(saved);
}

// A number beyond the single range is named in the window's warning, in
// every window, instead of being held at the limit in silence.
TEST_F(TypedInput, OutOfRangeFieldsAreNamed)
{
    struct Case
    {
        const char *item;
        std::function<QLineEdit *()> field;
        const char *typed;
        std::function<QLabel *()> label;
        const char *warning;
    };
    const Case cases[] = {
        {"TitrateKf", [] { return WindowKf::ifOpen()->EditField1; }, "1e40",
         [] { return WindowKf::ifOpen()->Label11; }, "initial metal out of range"},
        {"TitrateAcid", [] { return WindowKa::ifOpen()->EditField1; }, "1e400",
         [] { return WindowKa::ifOpen()->Label11; }, "initial analyte out of range"},
        {"TitrateKs", [] { return WindowKs::ifOpen()->EditField8; }, "-1e39",
         [] { return WindowKs::ifOpen()->Label11; }, "titrant out of range"},
        {"LogConc", [] { return WindowK::ifOpen()->EditField1[0]; }, "1e39",
         [] { return WindowK::ifOpen()->Label11; }, "number in distribution 1 out of range"},
        {"LogConcE", [] { return WindowE::ifOpen()->EditField7; }, "1e39",
         [] { return WindowE::ifOpen()->Label8; }, "mol/L out of range"},
        {"TitrateE", [] { return WindowR::ifOpen()->EditField7; }, "1e39",
         [] { return WindowR::ifOpen()->Label3; }, "reductant mol/L out of range"},
        {"Pourbaix", [] { return WindowP::ifOpen()->EditField5[1]; }, "1e39",
         [] { return WindowP::ifOpen()->Label11; }, "E\u00b0 (row 1) out of range"},
        {"Pourbaix", [] { return WindowP::ifOpen()->EditField7; }, "1e999",
         [] { return WindowP::ifOpen()->Label11; }, "Emax out of range"},
        {"Pourbaix", [] { return WindowP::ifOpen()->EditField8; }, "-1e999",
         [] { return WindowP::ifOpen()->Label11; }, "Emin out of range"},
        {"CyclicVoltammetry", [] { return WindowCyclic::ifOpen()->EditField12; }, "1e999",
         [] { return WindowCyclic::ifOpen()->Label3; }, "scan rate out of range"},
        {"CyclicVoltammetry", [] { return WindowCyclic::ifOpen()->EditField7; }, "1e999",
         [] { return WindowCyclic::ifOpen()->Label3; }, "D out of range"},
        {"CyclicVoltammetry", [] { return WindowCyclic::ifOpen()->EditField14; }, "1e999",
         [] { return WindowCyclic::ifOpen()->Label3; }, "upper volts out of range"},
        {"CyclicVoltammetry", [] { return WindowCyclic::ifOpen()->EditField6; }, "1e39",
         [] { return WindowCyclic::ifOpen()->Label3; }, "A out of range"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.typed);
        chooseItem(c.item);
        QWidget *example = nullptr;
        QLineEdit *field = c.field();
        ASSERT_NE(field, nullptr);
        if (auto *button
            = field->window()->findChild<QPushButton *>(QStringLiteral("BevelButtonExample1"))) {
            example = button;
        } else if (auto *other = field->window()->findChild<QPushButton *>(
                       QStringLiteral("BevelButtonExample"))) {
            example = other;
        }
        if (auto *button = qobject_cast<QPushButton *>(example); button && button->isVisible()) {
            button->click();
            processEvents();
        }
        EXPECT_EQ(shownWarning(c.label()), "");
        enter(field, QString::fromLatin1(c.typed));
        EXPECT_EQ(shownWarning(c.label()), QString::fromUtf8(c.warning));
        EXPECT_EQ(problemsOf(field->window(), c.label()), "");
        savePicture(field->window()->grab().toImage(),
                    QStringLiteral("typed_input/range_") + field->objectName());
    }
}

// Inputs that cannot be drawn say which value stops the plot, where the
// window shows its other notes.
TEST_F(TypedInput, UndrawableInputsSayWhy)
{
    struct Case
    {
        const char *item;
        bool mL; // tick "mL" first
        std::function<QLineEdit *()> field;
        const char *typed;
        std::function<QLabel *()> note;
        const char *text;
    };
    const Case cases[] = {
        {"CyclicVoltammetry", false, [] { return WindowCyclic::ifOpen()->EditField7; }, "0",
         [] { return WindowCyclic::ifOpen()->Label3; },
         "D must be above 0: nothing diffuses, no current."},
        {"CyclicVoltammetry", false, [] { return WindowCyclic::ifOpen()->EditField6; }, "1e38",
         [] { return WindowCyclic::ifOpen()->Label3; },
         "The current overflows: A or C is too large."},
        {"TitrateAcid", true, [] { return WindowKa::ifOpen()->EditField12; }, "0",
         [] { return WindowKa::ifOpen()->Label12; }, "mL required"},
        {"TitrateKf", true, [] { return WindowKf::ifOpen()->EditField12; }, "0",
         [] { return WindowKf::ifOpen()->Label12; }, "mL required"},
        {"TitrateKs", true, [] { return WindowKs::ifOpen()->EditField12; }, "",
         [] { return WindowKs::ifOpen()->Label12; }, "mL required"},
        {"Pourbaix", false, [] { return WindowP::ifOpen()->EditField7; }, "-3",
         [] { return WindowP::ifOpen()->Label11; }, "Emax must be above Emin."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.typed);
        chooseItem(c.item);
        QLineEdit *field = c.field();
        ASSERT_NE(field, nullptr);
        QWidget *w = field->window();
        for (const char *name : {"BevelButtonExample1", "BevelButtonExample"}) {
            if (auto *b = w->findChild<QPushButton *>(QString::fromLatin1(name))) {
                b->click();
                processEvents();
                break;
            }
        }
        if (c.mL) {
            auto *box = w->findChild<QCheckBox *>(QStringLiteral("CheckboxmL"));
            ASSERT_NE(box, nullptr);
            if (!box->isChecked()) {
                box->click();
                processEvents();
            }
            enter(field, "25");
        }
        paintNow();
        processEvents();
        EXPECT_FALSE(InputWindow::shown(c.note())) << c.note()->text().toStdString();
        enter(field, QString::fromLatin1(c.typed));
        paintNow();
        processEvents();
        EXPECT_TRUE(InputWindow::shown(c.note()));
        EXPECT_EQ(c.note()->toolTip().isEmpty() ? c.note()->text() : c.note()->toolTip(),
                  QString::fromLatin1(c.text));
        // Seen whole, clear of every other control.
        EXPECT_EQ(problemsOf(w, c.note()), "");
        savePicture(w->grab().toImage(),
                    QStringLiteral("typed_input/note_") + w->objectName() + QLatin1Char('_')
                        + c.note()->objectName());
        if (c.mL) {
            auto *box = w->findChild<QCheckBox *>(QStringLiteral("CheckboxmL"));
            box->click();
            processEvents();
        }
    }
}

// A long name is cut short with an ellipsis where the Pourbaix window and
// the legend of the map draw it; the field's tip and the record hold it whole.
TEST_F(TypedInput, LongPourbaixNamesAreCutShort)
{
    chooseItem("Pourbaix");
    WindowP *w = WindowP::ifOpen();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample2->click(); // iron
    processEvents();
    const QString longName = QStringLiteral("Fe") + QString(198, QLatin1Char('X'));
    type(w->EditField1[3], longName);
    w->PushButton4->click();
    processEvents();
    EXPECT_EQ(w->EditField1[3]->toolTip(), longName);
    EXPECT_EQ(Module1.speciesname(3, 1), longName);

    // The window: every drawn text ends before the control right of it (the
    // E° field of its row at x 676 the furthest).
    {
        const std::vector<DrawRecord> records = formDrawing(*w);
        bool cut = false;
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Text) {
                EXPECT_LT(r.x2, 676.0) << r.text.toStdString();
                if (r.text.contains(QChar(0x2026))) {
                    // A cut reaction ends before its "E° =" caption.
                    EXPECT_LT(r.x2, 642.0);
                    cut = true;
                }
            }
        }
        EXPECT_TRUE(cut);
    }
    QImage window = w->grab().toImage();
    savePicture(window, QStringLiteral("typed_input/pourbaix_window_long_name"));

    // The legend: right of the frame, the long name cut short.
    std::vector<DrawRecord> records;
    const QImage plot = paintPlot(Module1.itype, 800, 600, &records);
    savePicture(plot, QStringLiteral("typed_input/pourbaix_map_long_name"));
    // The legend's room: right of the frame, or 16 digits where that is
    // narrower; the other names of the example are drawn whole.
    QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter scratchPainter(&scratch);
    Graphics g(scratchPainter, 1, 1);
    g.setTextSize(static_cast<double>(Module1.textfontsize));
    const double room
        = std::max(800.0 - Module1.xw(1), g.stringWidth(QString(17, QLatin1Char('0'))));
    QString legend;
    QString hydroxide;
    for (const DrawRecord &r : records) {
        if (r.kind != DrawRecord::Text || r.y1 > Module1.yh(0.5f) || r.x1 < Module1.xw(1) - 200) {
            continue;
        }
        if (r.color == Module1.kolor(3)) {
            EXPECT_GE(r.x1, 800.0 - room - 1.0) << r.text.toStdString();
            legend += r.text;
        } else if (r.color == Module1.kolor(4)) {
            hydroxide += r.text;
        }
    }
    EXPECT_TRUE(legend.startsWith(QStringLiteral("FeXX"))) << legend.toStdString();
    EXPECT_TRUE(legend.endsWith(QChar(0x2026))) << legend.toStdString();
    EXPECT_EQ(hydroxide, QStringLiteral("Fe(OH)3(s)"));
    bool whole = false;
    for (const QString &line : recordLines()) {
        whole = whole || line.contains(longName);
    }
    EXPECT_TRUE(whole);
}

// Small ones met on the way.
TEST_F(TypedInput, ActivityWindowShowsWhatIsStored)
{
    Window1::get()->runCommand(QStringLiteral("OptionDavies"));
    WindowDavies *w = WindowDavies::ifOpen();
    ASSERT_NE(w, nullptr);
    enter(w->EditField3, "0.5");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(Module1.no2), 0.5f);
    // The Kw field and the record show the same text.
    QString kwLine;
    for (const QString &line : composeRecord(29).lines()) {
        if (line.startsWith(QStringLiteral("Kw = "))) {
            kwLine = line;
        }
    }
    EXPECT_EQ(kwLine, QStringLiteral("Kw = ") + w->EditField4->text());
    EXPECT_NEAR(Val(w->EditField4->text()), 1e-14 / std::pow(Module1.f(1), 2.0), 1e-14 * 1e-6);

    // "0.5" edited to "5" (the "0." deleted) is refused: the Kw field keeps
    // the value of the 0.5 still held; once typing ends the field shows that
    // 0.5, the reason stays in view, and keep writes that same 0.5.
    const QString kw = w->EditField4->text();
    w->EditField3->setFocus();
    w->EditField3->setCursorPosition(0);
    QTest::keyClick(w->EditField3, Qt::Key_Delete);
    QTest::keyClick(w->EditField3, Qt::Key_Delete);
    ASSERT_EQ(w->EditField3->text(), "5");
    EXPECT_EQ(w->EditField4->text(), kw);
    QTest::keyClick(w->EditField3, Qt::Key_Return);
    processEvents();
    EXPECT_EQ(w->EditField3->text(), "0.5");
    EXPECT_EQ(w->LabelWarning->text(), WindowDavies::tooLargeWarning());
    EXPECT_FALSE(w->LabelWarning->isHidden());
    EXPECT_TRUE(composeRecord(29).lines().contains(QStringLiteral("Chosen ionic strength = 0.5")));
    EXPECT_EQ(w->EditField4->text(), kw);
}

TEST_F(TypedInput, ChargeMessagesOnceForOneApply)
{
    // Message boxes are modal: what was queued before one is shown while it
    // is up.
    fake.modalMessages = true;
    chooseItem("TitrateKf");
    WindowKf *kf = WindowKf::ifOpen();
    ASSERT_NE(kf, nullptr);
    kf->BevelButtonExample->click();
    processEvents();
    kf->PushButton5->click(); // the other-metal window
    processEvents();
    WindowBufferKf *b = WindowBufferKf::ifOpen();
    ASSERT_NE(b, nullptr);
    b->BevelButtonExample->click();
    processEvents();
    for (int round = 0; round < 3; ++round) {
        if (!b->Checkboxf->isChecked()) {
            b->Checkboxf->click();
            processEvents();
        }
        // A charge beyond 2^24 is refused without a message: 1e6 is taken.
        type(b->EditField11, round < 2 ? "1e6" : "0");
        if (round == 2) {
            type(kf->EditField15, "1e6");
        }
        fake.messages.clear();
        if (round == 0) {
            b->PushButton4->click();
        } else {
            b->activateWindow();
            b->EditField11->setFocus();
            QTest::keyClick(b->EditField11, Qt::Key_Return);
        }
        processEvents();
        paintNow();
        processEvents();
        SCOPED_TRACE(fake.messages.join(QStringLiteral(" | ")).toStdString());
        EXPECT_FALSE(fake.messages.isEmpty());
        for (const QString &m : fake.messages) {
            EXPECT_EQ(fake.messages.count(m), 1) << m.toStdString();
        }
    }
}

TEST_F(TypedInput, TabReachesKeepInTheSpeciesTable)
{
    chooseItem("SolveSpecies");
    processEvents();
    WindowFraction *w = WindowFraction::ifOpen();
    if (w == nullptr) {
        WindowK::ifOpen()->PushButton6->click();
        processEvents();
        w = WindowFraction::ifOpen();
    }
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    w->EditField3->setFocus();
    bool reached = false;
    for (int i = 0; i < 40 && !reached; ++i) {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Tab);
        reached = QApplication::focusWidget() == w->BevelButtonKeep;
    }
    EXPECT_TRUE(reached);
}

} // namespace
