// The option switches of the acid dissociation constants window and the
// mirroring of its chosen pH, total and ionic strength through the open
// fraction table and the metal-ligand windows.

#include "acidbase/window_alpha.h"
#include "acidbase/window_ka.h"
#include "shell/menu_bar.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/gui_test.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cmath>
#include <map>
#include <memory>

namespace {

class KaSwitchesTest : public GuiTest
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
};

// Stand-ins for the metal-ligand window and the other-metal window: the
// fields of the mirroring graph with the copying handlers those windows have
// (the metal-ligand total and ionic strength copy into the fraction table,
// the other-metal ionic strength into the metal-ligand and acid-base windows).
struct MetalWindows
{
    QWidget kf {Window1::get(), Qt::Tool};
    QWidget buffer {Window1::get(), Qt::Tool};
    QLineEdit *kfTotal = new QLineEdit(&kf);
    QLineEdit *kfLigand = new QLineEdit(&kf);
    QLineEdit *kfIonic = new QLineEdit(&kf);
    QLineEdit *bufferIonic = new QLineEdit(&buffer);

    MetalWindows()
    {
        kf.setObjectName("WindowKf");
        buffer.setObjectName("WindowBufferKf");
        kfTotal->setObjectName("EditField1");
        kfLigand->setObjectName("EditField13");
        kfIonic->setObjectName("EditField16");
        bufferIonic->setObjectName("EditField12");
        kf.setGeometry(1100, 100, 370, 510);
        buffer.setGeometry(1500, 100, 370, 510);
        QObject::connect(kfTotal, &QLineEdit::textChanged, [this] {
            const TypingRun::Step typed = TypingRun::step(kfTotal);
            if (Module1.windowAlphaisopen) {
                InputWindow::mirrorText(alphaField("EditField4"), kfTotal->text());
            }
        });
        // As the windows' own handlers, each asks the run of typing first.
        QObject::connect(kfIonic, &QLineEdit::textChanged, [this] {
            const TypingRun::Step typed = TypingRun::step(kfIonic);
            if (Module1.windowAlphaisopen) {
                InputWindow::mirrorText(alphaField("Editfield10"), kfIonic->text());
            }
        });
        QObject::connect(bufferIonic, &QLineEdit::textChanged, [this] {
            const TypingRun::Step typed = TypingRun::step(bufferIonic);
            if (Module1.windowKfisopen) {
                InputWindow::mirrorText(kfIonic, bufferIonic->text());
            }
            if (Module1.windowKaisopen) {
                InputWindow::mirrorText(
                    InputWindow::controlOf<QLineEdit>("WindowKa", "EditField13"),
                    bufferIonic->text());
            }
        });
        kf.show();
        buffer.show();
        Module1.windowKfisopen = true;
        Module1.windowBufferKfisopen = true;
    }
    static QLineEdit *alphaField(const char *name)
    {
        return InputWindow::controlOf<QLineEdit>("WindowAlpha", QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(KaSwitchesTest, RadiosMoveTheCodeWithinItsSolvePair)
{
    struct Row
    {
        const char *item;
        Integer ab1;
        int radio; // the radio selected
        Integer code, ab;
        bool totalShown;
    };
    const Row rows[] = {
        {"SolveAlpha", 1, 0, 7, -1, false},         {"SolveAlpha", -1, 1, 8, 1, true},
        {"SolveHydrogen", 1, 0, 5, -1, true},       {"SolveHydrogen", -1, 1, 6, 1, true},
        {"TitrateAcid", 1, 0, 3, -1, true},         {"TitrateLogCONCacid", -1, 1, 10, 1, true},
        {"StackedTitrationpH", 1, 0, 9, -1, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.item) + " radio " + std::to_string(r.radio));
        WindowKa *w = choose(r.item, r.ab1);
        // A charge typed but not applied shows whether the radio processed.
        type(w->EditField9, "2");
        w->RadioButton1[r.radio]->click();
        EXPECT_EQ(Module1.itype, r.code);
        EXPECT_EQ(Module1.ab(1), r.ab);
        EXPECT_EQ(WindowKa::shown(w->EditField1), r.totalShown);
        EXPECT_EQ(WindowKa::shown(w->StaticText1), r.totalShown || r.code == 9);
        EXPECT_EQ(Module1.Katext(9, 1), "2");

        // Selected in code while processing is suspended: the flag and the
        // code follow, the series is not processed.
        type(w->EditField9, "3");
        Module1.doprocess = false;
        w->RadioButton1[1 - r.radio]->setChecked(true);
        Module1.doprocess = true;
        EXPECT_EQ(Module1.ab(1), -r.ab);
        EXPECT_EQ(Module1.Katext(9, 1), "2");
        if (r.code == 5 || r.code == 7) {
            EXPECT_EQ(Module1.itype, r.code + 1);
        } else if (r.code == 6 || r.code == 8) {
            EXPECT_EQ(Module1.itype, r.code - 1);
        } else {
            EXPECT_EQ(Module1.itype, r.code);
        }
    }
}

TEST_F(KaSwitchesTest, CheckBoxesWithAndWithoutProcessing)
{
    WindowKa *w = choose("LogConcKa");
    ASSERT_TRUE(WindowKa::shown(w->CheckboxKw));
    Window1 *main = Window1::get();

    // Plot Kw: the flag always, the replot only while processing is on.
    processEvents();
    int paints = main->paintCount();
    Module1.doprocess = false;
    w->CheckboxKw->setChecked(!w->CheckboxKw->isChecked());
    Module1.doprocess = true;
    processEvents();
    EXPECT_EQ(Module1.iKw, w->CheckboxKw->isChecked() ? 1 : 0);
    EXPECT_EQ(main->paintCount(), paints);
    w->CheckboxKw->click();
    processEvents();
    EXPECT_EQ(Module1.iKw, w->CheckboxKw->isChecked() ? 1 : 0);
    EXPECT_GT(main->paintCount(), paints);

    // f: nothing at all while processing is suspended.
    Module1.doprocess = false;
    w->Checkboxf->setChecked(true);
    Module1.doprocess = true;
    EXPECT_EQ(Module1.iDavies(1), 0);
    EXPECT_FALSE(WindowKa::shown(w->EditField13));
    w->Checkboxf->setChecked(false);
    w->Checkboxf->click();
    EXPECT_EQ(Module1.iDavies(1), 1);
    EXPECT_TRUE(WindowKa::shown(w->EditField13));

    // Buffer capacity: the flag, and the total acid only in plot type 1.
    w->CheckboxBuffer->click();
    EXPECT_EQ(Module1.ibuffercap, 1);
    w->CheckboxBuffer->click();
    EXPECT_EQ(Module1.ibuffercap, 0);
    EXPECT_TRUE(WindowKa::shown(w->EditField1));

    // Log K converts only the Kw text; the constants keep theirs, and are
    // read under the new setting when the series is stored.
    type(w->EditField2[0], "-4.76");
    type(w->EditFieldKw, "-14");
    w->CheckboxLogK->click();
    EXPECT_EQ(Module1.Kalog(1), 0);
    EXPECT_EQ(w->EditField2[0]->text(), "-4.76");
    EXPECT_EQ(w->EditFieldKw->text(), "1e-14");
    EXPECT_EQ(Module1.nK(1), 0); // -4.76 as a plain constant is no constant
    w->CheckboxLogK->click();
    EXPECT_EQ(w->EditFieldKw->text(), "-14");
    EXPECT_NEAR(Module1.Ka(1, 1), std::pow(10.0, -4.76), 1e-9);
    // Suspended: the heading and Kw follow, the series is not stored.
    type(w->EditField2[0], "-5");
    Module1.doprocess = false;
    w->CheckboxLogK->setChecked(false);
    Module1.doprocess = true;
    EXPECT_EQ(w->StaticText8->text(), "K values (may use E notation, leave blank if no value)");
    EXPECT_EQ(Module1.Katext(2, 1), "-4.76");
}

TEST_F(KaSwitchesTest, MirroringGraphTerminatesAndKeepsTheCaret)
{
    WindowKa *ka = choose("SolveAlpha", 1);
    ka->Checkboxf->click(); // shows the ionic strength
    type(ka->EditField11, "6.5");
    type(ka->EditField1, "0.1");
    type(ka->EditField13, "0.1");
    MetalWindows metal;
    ka->PushButton6->click(); // applies (mirroring the ionic strength) and opens the table
    WindowAlpha *alpha = WindowAlpha::ifOpen();
    ASSERT_NE(alpha, nullptr);

    QLineEdit *all[] = {ka->EditField11,   ka->EditField1,     ka->EditField13, alpha->EditField3,
                        alpha->EditField4, alpha->Editfield10, metal.kfTotal,   metal.kfLigand,
                        metal.kfIonic,     metal.bufferIonic};
    std::map<QLineEdit *, int> fired;
    for (QLineEdit *f : all) {
        QObject::connect(f, &QLineEdit::textChanged, [&fired, f] { ++fired[f]; });
    }
    EXPECT_EQ(metal.kfIonic->text(), "0.1");
    EXPECT_EQ(metal.bufferIonic->text(), "0.1");
    EXPECT_EQ(alpha->Editfield10->text(), "0.1");

    enum Quantity { pH, total, ionic };
    struct Row
    {
        const char *what;
        QLineEdit *source;
        Quantity quantity;
    };
    const Row rows[] = {
        {"acid-base chosen pH", ka->EditField11, pH},
        {"table chosen pH", alpha->EditField3, pH},
        {"acid-base total", ka->EditField1, total},
        {"table total", alpha->EditField4, total},
        {"acid-base ionic strength", ka->EditField13, ionic},
        {"table ionic strength", alpha->Editfield10, ionic},
        {"metal-ligand ionic strength", metal.kfIonic, ionic},
        {"other-metal ionic strength", metal.bufferIonic, ionic},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        fired.clear();
        // A digit typed into the middle of the text: "6.5" becomes "6.05".
        r.source->setFocus();
        r.source->setCursorPosition(2);
        QTest::keyClick(r.source, Qt::Key_0);
        const QString text = r.source->text();
        EXPECT_EQ(r.source->cursorPosition(), 3);
        EXPECT_EQ(fired[r.source], 1);
        for (QLineEdit *f : all) {
            EXPECT_LE(fired[f], 1) << f->objectName().toStdString();
        }
        switch (r.quantity) {
        case pH:
            EXPECT_EQ(ka->EditField11->text(), text);
            EXPECT_EQ(alpha->EditField3->text(), text);
            EXPECT_EQ(Module1.cursor_pos, text);
            EXPECT_DOUBLE_EQ(Module1.H(1), std::pow(10.0, -Val(text)));
            break;
        case total:
            EXPECT_EQ(ka->EditField1->text(), text);
            EXPECT_EQ(alpha->EditField4->text(), text);
            EXPECT_EQ(metal.kfTotal->text(), ""); // the table's total is the acid's here
            EXPECT_FLOAT_EQ(Module1.C(1), static_cast<float>(Val(text)));
            break;
        case ionic:
            for (QLineEdit *f :
                 {ka->EditField13, alpha->Editfield10, metal.kfIonic, metal.bufferIonic}) {
                EXPECT_EQ(f->text(), text) << f->objectName().toStdString();
            }
            EXPECT_FLOAT_EQ(Module1.ionicstrength(1), static_cast<float>(Val(text)));
            break;
        }
        // The table follows at once; the acid-base window waits for Apply.
        EXPECT_EQ(Module1.Katext(11, 1), "6.5");
    }

    // In a metal-ligand type the fixed pH of the ligand does not reach the table.
    ka->close();
    alpha->close();
    processEvents();
    Module1.itype = 17;
    ka = WindowKa::get();
    alpha = WindowAlpha::get();
    const QString chosen = alpha->EditField3->text();
    type(ka->EditField11, "9.3");
    EXPECT_EQ(alpha->EditField3->text(), chosen);
}

TEST_F(KaSwitchesTest, LigandAcidBlankFixedPHCountsAsZeroWithAWarning)
{
    struct Row
    {
        Integer code;
        const char *pH;
        const char *Ka1; // log10 Ka1 as typed
        double H; // 0: a refused form, which leaves [H+] as it was
        const char *warning; // "" = none shown
    };
    const Row rows[] = {
        {13, "", "-9.244", 1.0, "Fixed pH required"},
        {17, "", "-9.244", 1.0, "Fixed pH required"},
        {19, "9", "-9.244", 1e-9, ""},
        {15, "", "50", 0.0, "Ka1 out of range"},
        {15, "9", "50", 0.0, "Ka1 out of range"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + " pH '" + r.pH + "' Ka1 " + r.Ka1);
        if (WindowKa *old = WindowKa::ifOpen()) {
            old->close();
            processEvents();
        }
        Module1.Kalog(1) = 1;
        Module1.itype = r.code;
        WindowKa *w = WindowKa::get();
        ASSERT_TRUE(w->CheckboxLogK->isChecked());
        type(w->EditField2[0], r.Ka1);
        type(w->EditField11, r.pH);
        const Double held = Module1.H(1);
        w->PushButton4->click();
        EXPECT_DOUBLE_EQ(Module1.H(1), r.H == 0.0 ? held : r.H);
        EXPECT_EQ(WindowKa::shown(w->Label11), r.warning[0] != '\0');
        if (r.warning[0] != '\0') {
            EXPECT_EQ(w->Label11->text(), r.warning);
            // Each warning on a line of its own, the label's bottom edge kept.
            const int lines = static_cast<int>(w->Label11->text().count('\n')) + 1;
            EXPECT_EQ(w->Label11->geometry().bottom(), 508);
            EXPECT_GE(w->Label11->height(), lines * w->Label11->fontMetrics().height());
        }
    }
}
