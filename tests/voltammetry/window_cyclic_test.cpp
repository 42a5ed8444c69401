// The electrochemical parameters window: its form, the waveform warnings,
// the examples and clear, storage and refill of hostile texts, the series
// navigator, the view and species radios with the main window's time slider,
// and the IUPAC box across a reopening.

#include "voltammetry/cyclic_window_link.h"
#include "voltammetry/window_cyclic.h"

#include "records/record.h"
#include "shell/field_values.h"
#include "shell/form_store.h"
#include "shell/graphics.h"
#include "shell/menu_bar.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/form_drawing.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "voltammetry/cyclic_series.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableView>
#include <QTest>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The fields in the order of the rows 1..15 of Module1.cyclic.
std::array<QLineEdit *, 15> fieldsOf(const WindowCyclic *w)
{
    return {w->EditField1,  w->EditField2,  w->EditField3,  w->Editfield4,  w->EditField5,
            w->EditField6,  w->EditField7,  w->EditField8,  w->EditField9,  w->EditField10,
            w->EditField11, w->EditField12, w->EditField13, w->EditField14, w->EditField15};
}

class CyclicTest : public GuiTest
{
protected:
    static WindowCyclic *open()
    {
        chooseItem("CyclicVoltammetry");
        return WindowCyclic::ifOpen();
    }

    static void pressEnter(QWidget *focus) { QTest::keyClick(focus, Qt::Key_Return); }

    static void overlay()
    {
        menuItem("OptionOverlay")->trigger();
        processEvents();
    }

    static QString warning(const WindowCyclic *w)
    {
        return InputWindow::shown(w->Label3) ? InputWindow::warningOf(w->Label3) : QString();
    }

    static std::vector<DrawRecord> drawn(const WindowCyclic *w) { return formDrawing(*w); }

    // The voltammogram as the main window draws it now.
    static QImage plot() { return paintPlot(36, 1024, 768); }
    static QStringList record() { return composeRecord(36).lines(); }
};

} // namespace

TEST_F(CyclicTest, FormAsBuilt)
{
    WindowCyclic *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Module1.windowCyclicisopen);
    EXPECT_EQ(Module1.itype, 36);
    EXPECT_EQ(w->windowTitle(), "Electrochemical Parameters");
    EXPECT_EQ(w->size(), QSize(370, 590));
    EXPECT_EQ(w->EditField5->geometry(), QRect(84, 39, 80, 22));
    EXPECT_EQ(w->Editfield4->objectName(), "Editfield4");
    EXPECT_EQ(w->EditField11->geometry(), QRect(85, 349, 80, 22));
    EXPECT_EQ(w->EditField15->geometry(), QRect(281, 137, 80, 22));
    EXPECT_EQ(w->CheckBoxIUPAC->geometry(), QRect(244, 213, 100, 20));
    EXPECT_EQ(w->RadioButton3[3]->text(), "All three species (same color scheme but no axes)");
    EXPECT_EQ(w->BevelButtonKeep->geometry(), QRect(317, 568, 50, 20));
    EXPECT_TRUE(w->PushButton4->isDefault());
    EXPECT_EQ(w->BevelButtonExample1->focusPolicy(), Qt::TabFocus);
    EXPECT_TRUE(w->Label3->font().bold());

    // The start values of series 1 fill the form: its own texts.
    const char *const expected[]
        = {"", "1", "", "", "", "0.0314", "0.00001", "1", "0", "1", "0", "0.1", "", "", ""};
    const auto f = fieldsOf(w);
    for (std::size_t k = 0; k < f.size(); ++k) {
        EXPECT_EQ(f[k]->text(), expected[k]) << "row " << k + 1;
    }
    EXPECT_TRUE(w->RadioButton1[0]->isChecked());
    EXPECT_TRUE(w->RadioButton2[0]->isChecked());
    EXPECT_TRUE(w->RadioButton3[0]->isChecked());
    EXPECT_FALSE(w->CheckBoxIUPAC->isChecked());

    // The results list in the i(V) view, four columns of 15, 27 and 29 per
    // cent, no heading; the species selector hidden.
    EXPECT_EQ(w->Listbox1->geometry(), QRect(0, 379, 370, 165));
    EXPECT_TRUE(InputWindow::shown(w->Listbox1));
    EXPECT_FALSE(InputWindow::shown(w->Listbox1->horizontalHeader()));
    EXPECT_EQ(w->Listbox1->horizontalHeader()->sectionSize(0), 370 * 15 / 100);
    EXPECT_EQ(w->Listbox1->horizontalHeader()->sectionSize(1), 370 * 27 / 100);
    EXPECT_EQ(w->Listbox1->horizontalHeader()->sectionSize(2), 370 * 29 / 100);
    EXPECT_EQ(w->Listbox1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    for (std::size_t i = 5; i <= 8; ++i) {
        EXPECT_FALSE(InputWindow::shown(w->Line.at(i))) << i;
    }
    for (std::size_t i = 1; i <= 4; ++i) {
        EXPECT_TRUE(InputWindow::shown(w->Line.at(i))) << i;
    }
    EXPECT_EQ(w->Line.at(1)->geometry(), QRect(5, 199, 174, 2));
    EXPECT_EQ(w->Line.at(8)->geometry(), QRect(363, 389, 2, 119));

    // Tab: down the left column, the right column, then the box, before what
    // the design leaves out; the results list is no stop.
    const QList<QWidget *> order
        = {w->EditField5,  w->EditField1,  w->EditField2,  w->EditField3,  w->Editfield4,
           w->EditField12, w->EditField13, w->EditField14, w->EditField15, w->EditField6,
           w->EditField7,  w->EditField8,  w->EditField9,  w->EditField10, w->EditField11};
    const QList<QWidget *> walk = w->keyboardOrder();
    EXPECT_EQ(walk.mid(0, order.size()), order);
    EXPECT_FALSE(walk.contains(w->Listbox1));
}

TEST_F(CyclicTest, WarningsOfTheStoredWaveform)
{
    // One warning at a time, the first that holds, for the texts as applied.
    // A scan rate of 0 and a range that is empty or reversed warn; the
    // limits are compared in single precision, the proximity in double. A
    // scan rate that is not a number or negative refuses the form: the
    // series keeps the range of the form taken before.
    struct Row
    {
        const char *scan, *initial, *upper, *lower, *E1, *E2;
        const QString &expected;
    };
    const QString none;
    const QString notANumber = QStringLiteral("scan rate: not a number");
    const QString negative = QStringLiteral("scan rate: negative");
    const Row rows[] = {
        {"", "0", "1", "-1", "", "", WindowCyclic::scanRateWarning},
        {"abc", "0", "-1", "1", "", "", notANumber},
        {"0", "0", "1", "-1", "", "", WindowCyclic::scanRateWarning},
        {"-0.1", "0", "1", "-2", "", "", negative},
        {"0.1", "0", "1", "-1", "", "", none},
        {"0.1", "", "", "", "", "", WindowCyclic::rangeWarning},
        {"0.1", "0.5", "0.5", "0.5", "", "", WindowCyclic::rangeWarning},
        {"0.1", "0", "-1", "1", "", "", WindowCyclic::rangeWarning},
        {"0.1", "1.5", "1", "-1", "", "", WindowCyclic::initialWarning},
        {"0.1", "-1.01", "1", "-1", "", "", WindowCyclic::initialWarning},
        {"0.1", "3.5", "3", "-1", "", "", WindowCyclic::initialWarning},
        {"0.1", "0.5", "3", "-1", "", "", WindowCyclic::upperWarning},
        {"0.1", "0", "2", "-1", "", "", none},
        {"0.1", "0", "2.0000001", "-1", "", "", none},
        {"0.1", "0", "2.000001", "-1", "", "", WindowCyclic::upperWarning},
        {"0.1", "0", "1", "-2.5", "", "", none},
        {"0.1", "0", "1", "-2.6", "", "", WindowCyclic::lowerWarning},
        {"0.1", "0.1", "1", "-1", "0.2", "", WindowCyclic::proximityWarning},
        {"0.1", "0.3", "1", "-1", "0.2", "", none},
        {"0.1", "0", "1", "-1", "", "0.05", WindowCyclic::proximityWarning},
        {"0.1", "", "1", "-1", "0", "0", none},
        {"0.1", " ", "1", "-1", "0.05", "", WindowCyclic::proximityWarning},
        {"0.1", "0.7", "1", "-1", ".337", "-.255", none},
    };
    WindowCyclic *w = open();
    ASSERT_NE(w, nullptr);
    const Row *taken = nullptr; // the row of the form taken last
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string("scan '") + r.scan + "' initial '" + r.initial + "' upper '"
                     + r.upper + "' lower '" + r.lower + "' E1 '" + r.E1 + "' E2 '" + r.E2 + "'");
        type(w->EditField12, r.scan);
        type(w->EditField13, r.initial);
        type(w->EditField14, r.upper);
        type(w->EditField15, r.lower);
        type(w->EditField1, r.E1);
        type(w->EditField3, r.E2);
        pressEnter(w->EditField12);
        EXPECT_EQ(warning(w), r.expected);
        // Shown whole: none of the messages is shortened to fit the label.
        if (!r.expected.isEmpty()) {
            EXPECT_EQ(w->Label3->text(), r.expected);
        }
        if (&r.expected != &notANumber && &r.expected != &negative) {
            taken = &r;
        }
        // The shown series' turning potentials, for the plot.
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(Module1.maxx, static_cast<Single>(Val(taken->upper)));
        EXPECT_EQ(Module1.minx, static_cast<Single>(Val(taken->lower)));
        EXPECT_EQ(Module1.cyclic(12, 1), taken->scan);
    }
    // The message texts as the user reads them.
    EXPECT_EQ(WindowCyclic::scanRateWarning,
              "Scan rate is required.             Try 0.1 volts/sec.");
    EXPECT_EQ(WindowCyclic::scanRateWarning.size(), 53);

    // Typing alone changes nothing: the warning follows what was applied.
    type(w->EditField12, "");
    w->invalidateWindow();
    EXPECT_EQ(warning(w), QString());
}

TEST_F(CyclicTest, ExamplesWithEitherAxisConvention)
{
    // Each example fills every field, the direction and the species button
    // that names the bulk species "Initial" under the convention in force,
    // names the data set and applies once: no warning follows.
    struct Row
    {
        QPushButton *WindowCyclic::*button;
        const char *initial;
        bool falling;
        int species, speciesIUPAC;
        const char *name;
    };
    const Row rows[] = {
        {&WindowCyclic::BevelButtonExample1, "0.7", true, 0, 2,
         "V+2, V+3, VO+2 as bulk solution, falling"},
        {&WindowCyclic::BevelButtonExample2, "0", true, 1, 1,
         "V+2, V+3 as bulk solution, VO+2, falling"},
        {&WindowCyclic::BevelButtonExample3, "0", false, 1, 1,
         "V+2, V+3 as bulk solution, VO+2, rising"},
        {&WindowCyclic::BevelButtonExample4, "-.7", false, 2, 0,
         "V+2 as bulk solution, V+3, VO+2, rising"},
    };
    for (const bool iupac : {false, true}) {
        for (const Row &r : rows) {
            SCOPED_TRACE(std::string(r.name) + (iupac ? ", IUPAC" : ""));
            WindowCyclic *w = open();
            ASSERT_NE(w, nullptr);
            if (w->CheckBoxIUPAC->isChecked() != iupac) {
                w->CheckBoxIUPAC->click();
            }
            ASSERT_EQ(Module1.IUPAC, iupac ? 1 : 0);
            // Start from the other direction and a species the example
            // does not choose.
            w->RadioButton1[r.falling ? 0 : 1]->click();
            w->RadioButton3[3]->click();
            fake.messages.clear();
            Module1.track = true;
            (w->*r.button)->click();
            Module1.track = false;

            const char *const expected[]
                = {".337", "1", "-.255", "1",   "0.01",    "0.0314", "0.00001", "1",
                   "0",    "1", "0",     "0.1", r.initial, "1",      "-1"};
            const auto f = fieldsOf(w);
            for (std::size_t k = 0; k < f.size(); ++k) {
                EXPECT_EQ(f[k]->text(), expected[k]) << "row " << k + 1;
                EXPECT_EQ(Module1.cyclic(static_cast<Integer>(k + 1), 1), expected[k])
                    << "row " << k + 1;
            }
            EXPECT_EQ(w->RadioButton1[1]->isChecked(), r.falling);
            EXPECT_EQ(Module1.cyclic(16, 1), r.falling ? "falling" : "rising");
            const int species = iupac ? r.speciesIUPAC : r.species;
            EXPECT_TRUE(w->RadioButton3.at(static_cast<std::size_t>(species))->isChecked());
            EXPECT_EQ(Module1.icxbutton, species);
            EXPECT_EQ(Module1.name(3), r.name);
            EXPECT_EQ(Module1.mytitle(3), r.name);
            EXPECT_EQ(Module1.cyclic(0, 1), r.name);
            EXPECT_EQ(warning(w), QString());
            // Stored and applied once, with nothing before the form is whole.
            EXPECT_EQ(fake.messages.count(QStringLiteral("Preferences/track is on.") + Module1.CR
                                          + Module1.CR + "WindowCyclic.store"),
                      1);
            // The view stays as it was.
            EXPECT_EQ(Module1.icyclic, 0);
        }
    }
}

TEST_F(CyclicTest, ClearKeepsTheChoicesAndWarnsOfTheEmptyRange)
{
    WindowCyclic *w = open();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample1->click();
    type(w->EditField12, "");
    type(w->EditField2, "3");
    w->RadioButton2[1]->click();
    w->CheckBoxIUPAC->click();
    const int species = static_cast<int>(Module1.icxbutton);

    w->BevelButtonClear->click();

    const char *const expected[]
        = {"", "1", "", "", "", "0.0314", "0.00001", "1", "0", "1", "0", "0.1", "", "", ""};
    const auto f = fieldsOf(w);
    for (std::size_t k = 0; k < f.size(); ++k) {
        EXPECT_EQ(f[k]->text(), expected[k]) << "row " << k + 1;
        EXPECT_EQ(Module1.cyclic(static_cast<Integer>(k + 1), 1), expected[k]) << "row " << k + 1;
    }
    EXPECT_EQ(Module1.name(3), "");
    EXPECT_EQ(Module1.mytitle(3), "");
    EXPECT_EQ(Module1.cyclic(0, 1), "");
    // Direction, species, view and box as they were.
    EXPECT_TRUE(w->RadioButton1[1]->isChecked());
    EXPECT_EQ(Module1.cyclic(16, 1), "falling");
    EXPECT_EQ(Module1.icxbutton, species);
    EXPECT_TRUE(w->RadioButton2[1]->isChecked());
    EXPECT_TRUE(w->CheckBoxIUPAC->isChecked());
    // Upper and lower both read 0: nothing to sweep.
    EXPECT_EQ(warning(w), WindowCyclic::rangeWarning);
}

TEST_F(CyclicTest, ExampleRewritesTheShownSeriesOnly)
{
    WindowCyclic *w = open();
    ASSERT_NE(w, nullptr);
    for (int s = 2; s <= 5; ++s) {
        overlay();
        type(w->EditField5, QString::number(s));
        pressEnter(w->EditField5);
    }
    ASSERT_EQ(Module1.no, 5);
    w->PushButton2->click();
    w->PushButton2->click();
    ASSERT_EQ(Module1.no2, 3);
    w->BevelButtonExample2->click();
    w->BevelButtonExample2->click();
    EXPECT_EQ(Module1.cyclic(5, 3), "0.01");
    EXPECT_EQ(Module1.cyclic(13, 3), "0");
    EXPECT_EQ(Module1.cyclic(0, 3), "V+2, V+3 as bulk solution, VO+2, falling");
    for (const Integer s : {2, 4, 5}) {
        EXPECT_EQ(Module1.cyclic(5, s), QString::number(s)) << s;
        EXPECT_EQ(Module1.cyclic(0, s), "") << s;
    }
    EXPECT_EQ(Module1.cyclic(5, 1), "");
    EXPECT_EQ(Module1.mytitle(3), "V+2, V+3 as bulk solution, VO+2, falling");
    EXPECT_EQ(Module1.no, 5);
    EXPECT_EQ(Module1.no2, 3);
}

TEST_F(CyclicTest, HostileTextsComeBackAsTyped)
{
    // Every text a field takes is stored and shown again character for
    // character: nothing is trimmed or converted ("1,5" is 1.5, a leading
    // byte-order mark and a typographic minus are read, blanks are set
    // aside, and the texts stay as typed).
    const QString taken[] = {"1e-5",
                             " 0.5",
                             "-.255",
                             "",
                             "1,5",
                             "  ",
                             "1e-5",
                             QString::fromUtf8("\uFEFF1"),
                             "0",
                             "1E0",
                             "+0.5",
                             "0.1 ",
                             QString::fromUtf8("\u22120.5"),
                             "1",
                             "-1"};
    WindowCyclic *w = open();
    ASSERT_NE(w, nullptr);
    overlay();
    ASSERT_EQ(Module1.no2, 2);
    const auto f = fieldsOf(w);
    const auto typeAll = [&](const QString(&texts)[15]) {
        for (std::size_t k = 0; k < f.size(); ++k) {
            // Keystrokes for plain ASCII, a paste for the rest.
            bool ascii = true;
            for (const QChar c : texts[k]) {
                ascii = ascii && c.unicode() < 128;
            }
            if (ascii) {
                type(f[k], texts[k]);
            } else {
                f[k]->selectAll();
                f[k]->insert(texts[k]);
            }
        }
    };
    typeAll(taken);
    w->RadioButton1[1]->click();
    pressEnter(w->EditField1);
    for (std::size_t k = 0; k < f.size(); ++k) {
        EXPECT_EQ(Module1.cyclic(static_cast<Integer>(k + 1), 2), taken[k]) << "row " << k + 1;
    }
    EXPECT_EQ(Module1.cyclic(16, 2), "falling");
    EXPECT_EQ(warning(w), QString());
    EXPECT_FLOAT_EQ(cyclic::cyclicParameters(Module1, 2).C, 1.5f);
    EXPECT_FLOAT_EQ(cyclic::cyclicParameters(Module1, 2).ke1, 1.0f);
    EXPECT_FLOAT_EQ(cyclic::cyclicParameters(Module1, 2).E0, -0.5f);

    // Texts that are not one number, or one a field cannot hold, refuse
    // the form whole: every such field is named, the series keeps the
    // texts taken above.
    const QString refused[]
        = {"1e-5", " 0.5",  "abc",  "nan", "-0.01", QString::fromUtf8("E°1 ünï"),   "1e-5",
           ":V+2", "1e400", "-inf", "\\+", "0x1F",  QString(300, QLatin1Char('9')), "1",
           "-1"};
    typeAll(refused);
    pressEnter(w->EditField1);
    EXPECT_EQ(warning(w),
              QString::fromUtf8("kc1, initial volts out of range; E°2: not a number; n2: not a "
                                "number; mol/L: negative; A: not a number; ke1: not a number; ke2: "
                                "not a number; kc2: not a number; scan rate: not a number"));
    for (std::size_t k = 0; k < f.size(); ++k) {
        EXPECT_EQ(Module1.cyclic(static_cast<Integer>(k + 1), 2), taken[k]) << "row " << k + 1;
    }

    // To series 1 (its texts), and back: the series' taken texts.
    w->PushButton2->click();
    EXPECT_EQ(w->EditField6->text(), "0.0314");
    EXPECT_TRUE(w->RadioButton1[0]->isChecked());
    w->PushButton3->click();
    for (std::size_t k = 0; k < f.size(); ++k) {
        EXPECT_EQ(f[k]->text(), taken[k]) << "row " << k + 1;
    }
    EXPECT_TRUE(w->RadioButton1[1]->isChecked());

    // An empty or unknown direction refills as rising.
    for (const char *direction : {"", "Falling", "rising"}) {
        Module1.cyclic(16, 1) = direction;
        w->PushButton2->click();
        EXPECT_TRUE(w->RadioButton1[0]->isChecked()) << direction;
        w->PushButton3->click();
    }
}

TEST_F(CyclicTest, Navigator)
{
    WindowCyclic *w = open();
    ASSERT_NE(w, nullptr);
    // One series: no navigator.
    for (QWidget *c :
         {static_cast<QWidget *>(w->GroupBox2), static_cast<QWidget *>(w->PushButton2),
          static_cast<QWidget *>(w->PushButton3), static_cast<QWidget *>(w->StaticText16),
          static_cast<QWidget *>(w->Label8)}) {
        EXPECT_FALSE(InputWindow::shown(c)) << c->objectName().toStdString();
    }
    type(w->EditField5, "0.01");
    overlay();
    // The new series' own start texts are not shown: the form keeps series
    // 1's until the first apply stores them into series 2.
    EXPECT_EQ(w->EditField5->text(), "0.01");
    EXPECT_EQ(w->StaticText16->text(), "Overlay series 2 of 2");
    EXPECT_TRUE(InputWindow::shown(w->Label8));
    EXPECT_TRUE(InputWindow::shown(w->PushButton2));
    EXPECT_FALSE(InputWindow::shown(w->PushButton3));
    overlay();
    EXPECT_EQ(w->StaticText16->text(), "Overlay series 3 of 3");
    w->PushButton2->click();
    EXPECT_EQ(Module1.no2, 2);
    EXPECT_EQ(w->StaticText16->text(), "Overlay series 2 of 3");
    EXPECT_TRUE(InputWindow::shown(w->PushButton2));
    EXPECT_TRUE(InputWindow::shown(w->PushButton3));
    EXPECT_EQ(w->Label10->text(), "Select series 2 species to appear in concentration plot.");

    // A step stores the shown series and repaints no plot.
    type(w->EditField5, "0.02");
    processEvents();
    const int paints = Window1::get()->paintCount();
    w->PushButton2->click();
    w->PushButton2->click(); // at series 1: stays
    processEvents();
    EXPECT_EQ(Module1.no2, 1);
    EXPECT_EQ(Module1.cyclic(5, 2), "0.02");
    EXPECT_EQ(Window1::get()->paintCount(), paints);
    EXPECT_FALSE(InputWindow::shown(w->PushButton2));
    EXPECT_TRUE(InputWindow::shown(w->PushButton3));

    // Run same type: one series, navigator hidden, Label10 as it was.
    menuItem("OptionRun")->trigger();
    processEvents();
    EXPECT_FALSE(InputWindow::shown(w->GroupBox2));
    EXPECT_FALSE(InputWindow::shown(w->Label8));
    EXPECT_EQ(w->Label10->text(), "Select series 1 species to appear in concentration plot.");
}

TEST_F(CyclicTest, ViewAndSpeciesRadios)
{
    WindowCyclic *w = open();
    ASSERT_NE(w, nullptr);
    Window1 *main = Window1::get();
    struct Row
    {
        int view;
        bool profiles;
    };
    for (const Row r : {Row {2, true}, Row {1, false}, Row {2, true}, Row {0, false}}) {
        SCOPED_TRACE(r.view);
        type(w->EditField5, QString::number(r.view + 1));
        w->RadioButton2.at(static_cast<std::size_t>(r.view))->click();
        EXPECT_EQ(Module1.icyclic, r.view);
        // Applied: the typed text is stored.
        EXPECT_EQ(Module1.cyclic(5, 1), QString::number(r.view + 1));
        EXPECT_EQ(InputWindow::shown(main->Slider1), r.profiles);
        EXPECT_EQ(InputWindow::shown(main->Label1), r.profiles);
        EXPECT_EQ(InputWindow::shown(w->Listbox1), !r.profiles);
        for (QWidget *c :
             {static_cast<QWidget *>(w->Label5), static_cast<QWidget *>(w->Label10),
              static_cast<QWidget *>(w->Line.at(5)), static_cast<QWidget *>(w->Line.at(8)),
              static_cast<QWidget *>(w->RadioButton3[0]),
              static_cast<QWidget *>(w->RadioButton3[3])}) {
            EXPECT_EQ(InputWindow::shown(c), r.profiles) << c->objectName().toStdString();
        }
    }

    // Species: recorded, applied while processing is on only.
    w->RadioButton2[2]->click();
    for (const int i : {3, 1, 0, 2}) {
        type(w->EditField5, QString::number(10 + i));
        w->RadioButton3.at(static_cast<std::size_t>(i))->click();
        EXPECT_EQ(Module1.icxbutton, i);
        EXPECT_EQ(Module1.cyclic(5, 1), QString::number(10 + i));
    }
    type(w->EditField5, "99");
    Module1.doprocess = false;
    w->RadioButton3[1]->click();
    w->RadioButton2[1]->click();
    Module1.doprocess = true;
    EXPECT_EQ(Module1.icxbutton, 1);
    EXPECT_EQ(Module1.icyclic, 1);
    EXPECT_FALSE(InputWindow::shown(main->Slider1));
    EXPECT_EQ(Module1.cyclic(5, 1), "12");

    // The plot names the species buttons while the window is open.
    setCyclicSpeciesCaptions("Reduced", "Initial", "Oxidized");
    EXPECT_EQ(w->RadioButton3[0]->text(), "Reduced");
    EXPECT_EQ(w->RadioButton3[2]->text(), "Oxidized");
    EXPECT_EQ(w->RadioButton3[3]->text(), "All three species (same color scheme but no axes)");
}

TEST_F(CyclicTest, ClosingHidesTheSliderOfTheProfileView)
{
    struct Row
    {
        int view, species;
        bool quietRepaint;
    };
    for (const Row r : {Row {2, 3, true}, Row {2, 0, false}, Row {0, 3, false}}) {
        SCOPED_TRACE(std::to_string(r.view) + " " + std::to_string(r.species));
        WindowCyclic *w = open();
        ASSERT_NE(w, nullptr);
        Window1 *main = Window1::get();
        w->RadioButton2[2]->click();
        w->RadioButton3.at(static_cast<std::size_t>(r.species))->click();
        w->RadioButton2.at(static_cast<std::size_t>(r.view))->click();
        // A slider left showing by someone else is closed away only in C(x).
        main->Slider1->show();
        main->Label1->show();
        processEvents();
        const int paints = main->paintCount();
        w->PushButton1->click();
        processEvents();
        EXPECT_FALSE(Module1.windowCyclicisopen);
        EXPECT_EQ(WindowCyclic::ifOpen(), nullptr);
        EXPECT_EQ(InputWindow::shown(main->Slider1), r.view != 2);
        EXPECT_EQ(InputWindow::shown(main->Label1), r.view != 2);
        // Hiding the slider uncovers the canvas under it, which repaints
        // anyway; the plot of all three species is redrawn on purpose, and
        // closing in another view leaves the main window alone.
        if (r.quietRepaint) {
            EXPECT_GT(main->paintCount(), paints);
        }
        if (r.view != 2) {
            EXPECT_EQ(main->paintCount(), paints);
        }
        main->Slider1->hide();
        main->Label1->hide();
        // With the window closed the captions go nowhere.
        setCyclicSpeciesCaptions("a", "b", "c");
    }
}

TEST_F(CyclicTest, IUPACBoxAfterReopening)
{
    WindowCyclic *w = open();
    ASSERT_NE(w, nullptr);
    w->RadioButton2[2]->click();
    w->RadioButton3[2]->click();
    w->CheckBoxIUPAC->click();
    EXPECT_EQ(Module1.IUPAC, 1);
    w->PushButton1->click();
    processEvents();

    // Reopened through Run same type: the box, view and species show the
    // settings in force, and filling the form runs no extra apply.
    fake.messages.clear();
    Module1.track = true;
    menuItem("OptionRun")->trigger();
    processEvents();
    Module1.track = false;
    w = WindowCyclic::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->CheckBoxIUPAC->isChecked());
    EXPECT_EQ(Module1.IUPAC, 1);
    EXPECT_TRUE(w->RadioButton2[2]->isChecked());
    EXPECT_TRUE(w->RadioButton3[2]->isChecked());
    const QString track = QStringLiteral("Preferences/track is on.") + Module1.CR + Module1.CR;
    EXPECT_EQ(fake.messages.count(track + "WindowCyclic.store"), 1);
    EXPECT_EQ(fake.messages.count(track + "WindowCyclic.process"), 1);
    EXPECT_LT(fake.messages.indexOf(track + "WindowCyclic.retrieve"),
              fake.messages.indexOf(track + "WindowCyclic.store"));
    EXPECT_LT(fake.messages.indexOf(track + "WindowCyclic.store"),
              fake.messages.indexOf(track + "WindowCyclic.process"));

    // The box applies even while processing is off.
    type(w->EditField5, "0.5");
    Module1.doprocess = false;
    w->CheckBoxIUPAC->click();
    Module1.doprocess = true;
    EXPECT_EQ(Module1.IUPAC, 0);
    EXPECT_EQ(Module1.cyclic(5, 1), "0.5");
}

TEST_F(CyclicTest, OpeningInDarkModeAndTheDrawnCaptions)
{
    fake.dark = true;
    WindowCyclic *w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Label3->palette().color(QPalette::WindowText), QColor(255, 225, 0));
    EXPECT_EQ(w->Line.at(3)->palette().color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(Window1::get()->Label1->palette().color(QPalette::WindowText), QColor(1, 1, 1));

    // Each caption starts at x 15 on its baseline; the letter of a rate
    // constant stands in the gap after its k, 3 pixels lower. The data-set
    // name runs along the bottom only when there is one.
    w->BevelButtonExample3->click();
    const std::vector<DrawRecord> records = drawn(w);
    const auto at = [&](const QString &first, double baseline, bool atLeft) {
        for (const DrawRecord &r : records) {
            if (r.kind == DrawRecord::Text && r.text == first && r.y1 == baseline
                && (r.x1 == 15.0) == atLeft) {
                return true;
            }
        }
        return false;
    };
    struct Expected
    {
        const char *first;
        double baseline;
        bool atLeft;
    };
    const Expected captions[] = {
        {"m", 54, true},   {"E", 86, true},  {"n", 118, true},  {"E", 150, true},
        {"n", 182, true},  {"A", 241, true}, {"D", 266, true},  {"k", 291, true},
        {"e", 294, false}, {"k", 316, true}, {"c", 319, false}, {"k", 341, true},
        {"e", 344, false}, {"k", 366, true}, {"c", 369, false},
    };
    for (const Expected &e : captions) {
        EXPECT_TRUE(at(e.first, e.baseline, e.atLeft)) << e.first << " at " << e.baseline;
    }
    const auto bottom = [](const std::vector<DrawRecord> &drawnRecords) {
        int n = 0;
        for (const DrawRecord &r : drawnRecords) {
            n += r.kind == DrawRecord::Text && r.y1 > 560 && r.y1 < 590 && r.x1 >= 8 ? 1 : 0;
        }
        return n;
    };
    EXPECT_GT(bottom(records), 0);
    w->BevelButtonClear->click();
    EXPECT_EQ(bottom(drawn(w)), 0);
}

TEST_F(CyclicTest, KeepAppliesWhatIsOnScreen)
{
    WindowCyclic *w = open();
    ASSERT_NE(w, nullptr);
    type(w->EditField5, "0.25");
    w->BevelButtonKeep->click();
    processEvents();
    EXPECT_EQ(Module1.cyclic(5, 1), "0.25");
}

// A refused field refuses the whole form: the series keeps the texts of the
// last taken form, so the voltammogram, the results list and the record stay
// those of that form; the warning names the field and the record ends with
// it. A negative quantity is refused like a text that is not one number, and
// nothing is drawn from it (a negative concentration would mirror the
// voltammogram about zero).
TEST_F(CyclicTest, RefusedFieldKeepsTheDrawingAndTheRecordOfTheLastTakenForm)
{
    struct Case
    {
        QLineEdit *WindowCyclic::*field;
        Integer row;
        const char *typed;
        const char *warning;
    };
    using W = WindowCyclic;
    const Case cases[] = {
        {&W::EditField5, 5, "-0.01", "mol/L: negative"},
        {&W::EditField5, 5, "1.000.000", "mol/L: too many points"},
        {&W::EditField5, 5, "abc", "mol/L: not a number"},
        {&W::EditField6, 6, "-0.0314", "A: negative"},
        {&W::EditField7, 7, "-1e-5", "D: negative"},
        {&W::EditField8, 8, "-1", "ke1: negative"},
        {&W::EditField9, 9, "abc", "kc1: not a number"},
        {&W::EditField10, 10, "\u22121", "ke2: negative"},
        {&W::EditField11, 11, "-0.5", "kc2: negative"},
        {&W::EditField12, 12, "-0.1", "scan rate: negative"},
        {&W::EditField13, 13, "1e39", "initial volts out of range"},
        {&W::EditField14, 14, "1,000", "upper volts: comma may group thousands"},
        {&W::EditField1, 1, "0.3.3", "E\u00b01: too many points"},
    };
    WindowCyclic *w = open();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample1->click();
    processEvents();
    ASSERT_EQ(warning(w), QString());
    const QStringList example = [] {
        QStringList texts;
        for (Integer k = 1; k <= 16; ++k) {
            texts.append(Module1.cyclic(k, 1));
        }
        return texts;
    }();
    const QImage before = plot();
    ASSERT_TRUE(cyclic::lastCyclicResults().run(1).simulated);
    const QStringList recordBefore = record();
    ASSERT_GT(recordBefore.size(), 200);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        QLineEdit *field = w->*c.field;
        const QString typed = QString::fromUtf8(c.typed);
        if (typed.front().unicode() < 128) {
            type(field, typed);
        } else {
            // Keystrokes reach only ASCII: a paste.
            field->selectAll();
            field->insert(typed);
        }
        pressEnter(field);
        processEvents();
        EXPECT_EQ(warning(w), QString::fromUtf8(c.warning));
        for (Integer k = 1; k <= 16; ++k) {
            EXPECT_EQ(Module1.cyclic(k, 1), example[k - 1]) << "row " << k;
        }
        EXPECT_FLOAT_EQ(cyclic::cyclicParameters(Module1, 1).C, 0.01f);
        EXPECT_PRED_FORMAT2(samePictures, plot(), before);
        EXPECT_EQ(record(), recordBefore + QStringList {QString::fromUtf8(c.warning)});
        // Typed back as it was, the form is taken again and the note goes.
        type(field, example[c.row - 1]);
        pressEnter(field);
        processEvents();
        EXPECT_EQ(warning(w), QString());
        EXPECT_EQ(record(), recordBefore);
    }
}

// After Clear no form of the series was taken: a refused form then draws
// nothing (not the cleared form, not the one before it) and the record says
// there is no result and why; the next taken form draws again.
TEST_F(CyclicTest, AfterClearARefusedFormDrawsNothingAndTheRecordStatesNoResult)
{
    WindowCyclic *w = open();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample1->click();
    processEvents();
    w->BevelButtonClear->click();
    processEvents();
    ASSERT_EQ(Module1.formTaken(1), 0);
    ASSERT_TRUE(cyclic::cyclicDrawn(Module1, 1)); // no form refused yet
    // The example's form with a negative concentration.
    const char *const texts[] = {".337", "1", "-.255", "1",   "-0.01", "0.0314", "0.00001", "1",
                                 "0",    "1", "0",     "0.1", "0.7",   "1",      "-1"};
    const auto f = fieldsOf(w);
    for (std::size_t k = 0; k < f.size(); ++k) {
        type(f[k], QString::fromLatin1(texts[k]));
    }
    pressEnter(w->EditField5);
    processEvents();
    EXPECT_EQ(warning(w), "mol/L: negative");
    EXPECT_FALSE(seriesAnswers(Module1, 1));
    EXPECT_FALSE(cyclic::cyclicDrawn(Module1, 1));
    EXPECT_EQ(Module1.cyclic(5, 1), "");
    const QImage refused = plot();
    EXPECT_FALSE(cyclic::lastCyclicResults().run(1).simulated);
    const QStringList lines = record();
    EXPECT_TRUE(lines.contains("no result (mol/L: negative)")) << lines.join('\n').toStdString();
    // The list holds the series' header and an empty step 0: no step of
    // the example simulated before Clear.
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.mid(lines.size() - 4),
              (QStringList {"Index1\tSeconds\tApplied volts\tMilliamps", "0\t\t\t", " ",
                            "mol/L: negative"}));

    // Taken: the voltammogram of 0.01 mol/L, and no "no result".
    type(w->EditField5, "0.01");
    pressEnter(w->EditField5);
    processEvents();
    EXPECT_EQ(warning(w), QString());
    EXPECT_TRUE(seriesAnswers(Module1, 1));
    const QImage taken = plot();
    EXPECT_TRUE(cyclic::lastCyclicResults().run(1).simulated);
    EXPECT_NE(taken, refused);
    for (const QString &line : record()) {
        EXPECT_FALSE(line.startsWith("no result")) << line.toStdString();
    }
}

// In a locale that writes a decimal comma, "0,100" is taken as 0.1 and the
// record writes the typed digits with a point; the field keeps its text.
TEST_F(CyclicTest, DecimalCommaIsTakenAndRecordedWithAPoint)
{
    setTypedDecimalMark(DecimalMark::Comma);
    WindowCyclic *w = open();
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample1->click();
    const struct
    {
        QLineEdit *WindowCyclic::*field;
        Integer row;
        const char *typed;
        const char *line;
    } cases[] = {
        {&WindowCyclic::EditField5, 5, "0,100", "Concentration, mol/L = 0.100"},
        {&WindowCyclic::EditField12, 12, "0,050", "Scan rate, V/s = 0.050"},
        {&WindowCyclic::EditField6, 6, "1,500", "Electrode area, cm+2 = 1.500"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        type(w->*c.field, c.typed);
        pressEnter(w->*c.field);
        processEvents();
        EXPECT_EQ(warning(w), QString());
        EXPECT_EQ(Module1.cyclic(c.row, 1), c.typed);
        EXPECT_TRUE(record().contains(c.line));
    }
    const zorva::CyclicParameters p = cyclic::cyclicParameters(Module1, 1);
    EXPECT_FLOAT_EQ(p.C, 0.1f);
    EXPECT_FLOAT_EQ(p.v, 0.05f);
    EXPECT_FLOAT_EQ(p.A, 1.5f);
}
