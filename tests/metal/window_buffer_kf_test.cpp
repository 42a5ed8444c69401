// The other-metal formation constants window driven as a user drives it:
// opened by "Calc" beside the buffer formation function of the metal-ligand
// window, typed into, applied, refilled by the metal-ligand window's series
// navigator, placed beside its companions and closed.

#include "metal/window_buffer_kf.h"
#include "metal/window_kf.h"
#include "options/option_window_look.h"
#include "plot/core/fractions.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/gui_test.h"
#include "support/pictures.h"
#include "support/placement_checks.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <string>

namespace {

using Names = std::set<std::string>;

// The controls shown at creation (the hint Label7 follows activation and is
// left out of the comparisons).
const Names shownAtCreation
    = {"StaticText8",     "EditField3",  "StaticText1",  "EditField4",         "EditField1",
       "EditField5",      "StaticText9", "EditField6",   "EditField2",         "EditField7",
       "StaticText10",    "EditField8",  "PushButton1",  "EditField9",         "PushButton4",
       "CheckboxLogK",    "Checkboxf",   "StaticText13", "BevelButtonExample", "BevelButtonClear",
       "BevelButtonKeep", "Label9"};
const Names activityControls = {"StaticText23", "StaticText24", "StaticText25", "EditField10",
                                "EditField11",  "EditField12",  "Label8"};

const QString pHCaption = "Fraction of free ligand fully deprotonated at pH ";

class BufferKfTest : public GuiTest
{
protected:
    // Chooses a metal-ligand item and presses "Calc" beside the buffer
    // formation function; ab1 = Module1.ab(1) picks the Solve code.
    static WindowBufferKf *open(const char *item, Integer ab1 = -1)
    {
        Module1.ab(1) = ab1;
        chooseItem(item);
        WindowKf *kf = WindowKf::ifOpen();
        if (kf == nullptr) {
            return nullptr;
        }
        kf->PushButton5->click();
        return WindowBufferKf::ifOpen();
    }

    static Names shownControls(const QWidget *w)
    {
        Names names;
        for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!c->isHidden() && c->objectName() != "Label7") {
                names.insert(c->objectName().toStdString());
            }
        }
        return names;
    }

    // The twelve fields in the order of Module1.Kfbtext(1..12, s).
    static std::array<QLineEdit *, 12> fields(WindowBufferKf *w)
    {
        return {w->EditField1, w->EditField2,  w->EditField3,  w->EditField4,
                w->EditField5, w->EditField6,  w->EditField7,  w->EditField8,
                w->EditField9, w->EditField10, w->EditField11, w->EditField12};
    }

    static void fill(WindowBufferKf *w, const std::array<QString, 12> &texts)
    {
        const std::array<QLineEdit *, 12> f = fields(w);
        for (std::size_t i = 0; i < f.size(); ++i) {
            type(f[i], texts[i]);
        }
    }

    // The number after the "= " of a result label.
    static double valueOf(const QLabel *label)
    {
        const QString t = label->text();
        return Val(t.mid(t.indexOf('=') + 1));
    }
};

// base, acid, Ka, Kf1..Kf6, metal charge, ligand charge, ionic strength
using Texts = std::array<QString, 12>;
const Texts setBLog
    = {"0.1", "0.1", "-9.244", "1.99", "1.51", "0.93", "0.64", "0.06", "-.74", "+2", "0", "0.1"};
const Texts setBPlain
    = {"0.1", "0.1", "5.70e-10", "98", "32", "8.5", "4.4", "1.1", "0.18", "+2", "0", "0.1"};

Texts with(Texts t, std::initializer_list<std::pair<int, QString>> changes)
{
    for (const auto &[i, text] : changes) {
        t[static_cast<std::size_t>(i - 1)] = text;
    }
    return t;
}

} // namespace

TEST_F(BufferKfTest, FormAsCreated)
{
    // A code outside the family sets nothing up: the form as created.
    Module1.itype = 0;
    WindowBufferKf *w = WindowBufferKf::get();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(Module1.windowBufferKfisopen);
    EXPECT_EQ(w->windowTitle(), "Other Metal Formation Constants");
    EXPECT_EQ(w->size(), QSize(370, 405));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->windowType(), Qt::Tool);
    EXPECT_EQ(shownControls(w), shownAtCreation);

    // 38 controls of the form plus the range warning, each named once.
    const QList<QWidget *> all = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    Names names;
    for (QWidget *c : all) {
        names.insert(c->objectName().toStdString());
    }
    EXPECT_EQ(all.size(), 39);
    EXPECT_EQ(names.size(), 39u);
    EXPECT_TRUE(w->PushButton4->isDefault());

    // Keyboard order: the fields column by column, then the switches and the
    // activity fields, before what the design leaves out.
    Module1.iDavies(1) = 1;
    w->wDavies(1);
    const QList<QWidget *> order
        = {w->EditField3,   w->EditField4, w->EditField1,  w->EditField5,  w->EditField6,
           w->EditField2,   w->EditField7, w->EditField8,  w->PushButton1, w->EditField9,
           w->CheckboxLogK, w->Checkboxf,  w->EditField10, w->EditField11, w->EditField12};
    EXPECT_EQ(w->keyboardOrder().mid(0, order.size()), order);
}

TEST_F(BufferKfTest, OpenSetsUpTheOtherLigandOrTheBuffer)
{
    struct Row
    {
        const char *item;
        Integer ab1;
        Integer code;
        bool buffer;
        const char *title;
    };
    const Row rows[] = {
        {"DistributionKf", -1, 11, false, "Other Metal Formation Constants"},
        {"LogConcKf", -1, 12, false, "Other Metal Formation Constants"},
        {"TitrateKf", -1, 13, true, "Metal and Buffer Equilibria"},
        {"TitrateDistributionLigand", -1, 14, true, "Metal and Buffer Equilibria"},
        {"SolveLigand", -1, 15, true, "Other Metal Formation Constants"},
        {"SolveDelta", 1, 18, true, "Other Metal Formation Constants"},
        {"StackedTitrateKf", -1, 19, true, "Metal and Buffer Equilibria"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.item);
        WindowBufferKf *w = open(r.item, r.ab1);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Module1.itype, r.code);
        EXPECT_EQ(w->windowTitle(), r.title);
        Names expected = shownAtCreation;
        if (!r.buffer) {
            for (const char *gone :
                 {"StaticText10", "Label9", "StaticText9", "EditField2", "EditField3"}) {
                expected.erase(gone);
            }
        }
        EXPECT_EQ(shownControls(w), expected);
        EXPECT_EQ(w->StaticText1->text(),
                  r.buffer ? "Buffer base form, mol/L" : "Other ligand, mol/L");
        EXPECT_EQ(w->StaticText24->text(),
                  r.buffer ? "charge on the\nbuffer ligand" : "Charge on          other ligand");
        EXPECT_TRUE(w->StaticText13->text().startsWith(r.buffer ? "Buffer formation function = "
                                                                : "Other formation function = "));
        EXPECT_EQ(w->StaticText10->text(), "Buffer pH = 14");
        w->close();
        processEvents();
    }
}

TEST_F(BufferKfTest, ActivityControlsFollowTheSeriesFlag)
{
    for (const Integer on : {1, 0}) {
        SCOPED_TRACE(on);
        Module1.iDavies(1) = on;
        chooseItem("TitrateKf");
        WindowKf *kf = WindowKf::ifOpen();
        ASSERT_NE(kf, nullptr);
        kf->PushButton5->click();
        WindowBufferKf *w = WindowBufferKf::ifOpen();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Checkboxf->isChecked(), on == 1);
        EXPECT_EQ(kf->Checkboxf->isChecked(), on == 1);
        for (QWidget *c : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (activityControls.count(c->objectName().toStdString()) != 0) {
                EXPECT_EQ(WindowBufferKf::shown(c), on == 1) << c->objectName().toStdString();
            }
        }
        EXPECT_TRUE(Module1.doprocess);
        w->close();
        processEvents();
    }
}

TEST_F(BufferKfTest, FormationFunctionAndBufferPH)
{
    struct Row
    {
        std::string what;
        const char *item;
        Integer Kflog;
        Integer iDavies;
        Texts texts;
        double F0;
        QString pH;
        QString warning;
    };
    const Row rows[] = {
        {"set B, log", "TitrateKf", 1, 0, setBLog, 82.433, "9.244", ""},
        {"set B, plain, Kf6 0.18", "TitrateKf", 0, 0, setBPlain, 81.858, "9.244", ""},
        {"set A, log",
         "LogConcKf",
         1,
         0,
         {"0.1", "", "", "0.4", "", "", "", "", "", "+2", "-1", "0.1"},
         1.2512,
         "14",
         ""},
        {"set A, plain",
         "DistributionKf",
         0,
         0,
         {"0.1", "", "", "2.5", "", "", "", "", "", "+2", "-1", "0.1"},
         1.25,
         "14",
         ""},
        {"set A, corrected: the term times f(2)",
         "LogConcKf",
         1,
         1,
         {"0.1", "", "", "0.4", "", "", "", "", "", "+2", "-1", "0.1"},
         1.0933,
         "14",
         ""},
        {"base ten times the acid", "TitrateKf", 1, 0, with(setBLog, {{1, "1"}}), 0.0, "10.244",
         ""},
        {"base of charge -2 at I 0.01",
         "TitrateKf",
         1,
         1,
         {"0.1", "0.1", "-10.33", "", "", "", "", "", "", "+2", "-2", "0.01"},
         1.0,
         "10.151",
         ""},
        {"base of charge -2 at I 0.1",
         "TitrateKf",
         1,
         1,
         {"0.1", "0.1", "-10.33", "", "", "", "", "", "", "+2", "-2", "0.1"},
         1.0,
         "9.900",
         ""},
        {"neutral base at I 0.1", "TitrateKf", 1, 1, setBLog, 82.433, "9.244", ""},
        {"pH below 1",
         "TitrateKf",
         1,
         0,
         {"0.1", "0.1", "-0.25", "", "", "", "", "", "", "+2", "0", "0"},
         1.0,
         ".250",
         ""},
        {"empty Ka: no pH whatever an earlier series stored", "TitrateKf", 1, 0,
         with(setBLog, {{3, ""}}), 82.433, "14", ""},
        {"empty base: no pH", "TitrateKf", 1, 0, with(setBLog, {{1, ""}}), 1.0, "14", ""},
        {"zero base and no acid: no pH", "TitrateKf", 1, 0, with(setBLog, {{1, "0"}, {2, ""}}), 1.0,
         "14", ""},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        Module1.Kflog(1) = r.Kflog;
        Module1.iDavies(1) = r.iDavies;
        WindowBufferKf *w = open(r.item);
        ASSERT_NE(w, nullptr);
        WindowKf *kf = WindowKf::ifOpen();
        fill(w, r.texts);
        Module1.Ka(0, 0) = 1e-5f; // left by an earlier series
        w->process();

        const QString prefix = r.texts[1].isEmpty() && r.texts[2].isEmpty() && r.pH == "14"
                && std::string(r.item) != "TitrateKf"
            ? "Other formation function = "
            : "Buffer formation function = ";
        EXPECT_TRUE(w->StaticText13->text().startsWith(prefix))
            << w->StaticText13->text().toStdString();
        if (r.F0 > 0.0) {
            EXPECT_NEAR(valueOf(w->StaticText13) / r.F0, 1.0, 5e-5);
            EXPECT_NEAR(Module1.F0prime(1) / r.F0, 1.0, 5e-5);
            EXPECT_NEAR(Val(kf->EditField10->text()) / r.F0, 1.0, 5e-5);
            // All 17 digits do not fit the field: its leading digits show.
            EXPECT_EQ(kf->EditField10->cursorPosition(), 0);
        }
        EXPECT_EQ(w->StaticText10->text(), "Buffer pH = " + r.pH);
        EXPECT_EQ(kf->StaticText10->text(), pHCaption + r.pH);
        EXPECT_EQ(w->Label11->text(), r.warning);
        EXPECT_EQ(WindowBufferKf::shown(w->Label11), !r.warning.isEmpty());
        // H keeps the quotient without activity factors, 0 for no pH.
        if (r.pH == "14") {
            EXPECT_EQ(Module1.H(1), 0.0);
        } else {
            EXPECT_NEAR(Module1.H(1),
                        static_cast<double>(Module1.Ka(0, 0)) * Val(r.texts[1]) / Val(r.texts[0]),
                        1e-9 * Module1.H(1));
        }
        w->close();
        processEvents();
    }
}

TEST_F(BufferKfTest, StoresIntoTheAuxiliarySeries)
{
    Module1.Kflog(1) = 1;
    Module1.iDavies(1) = 1;
    WindowBufferKf *w = open("TitrateKf");
    ASSERT_NE(w, nullptr);
    Module1.name(5) = "Co+2 with NH3";
    fill(w, with(setBLog, {{10, "2.9"}, {11, "-1.5"}}));
    w->process();
    EXPECT_NEAR(Module1.Ka(0, 0), 5.7016e-10f, 1e-14f);
    EXPECT_EQ(Module1.nK(0), 6);
    EXPECT_NEAR(Module1.Kf(1, 0), std::pow(10.0, 1.99), 1e-9);
    EXPECT_NEAR(Module1.Kf(6, 0), std::pow(10.0, -0.74), 1e-12);
    EXPECT_EQ(Module1.F0prime(0), 1.0);
    EXPECT_EQ(Module1.chargeM(0), 2); // truncated toward zero
    EXPECT_EQ(Module1.chargeL(0), -1);
    EXPECT_EQ(Module1.iDavies(0), 1);
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.1f);
    EXPECT_EQ(Module1.Kfbtext(0, 1), "Co+2 with NH3");
    EXPECT_EQ(Module1.Kfbtext(3, 1), "-9.244");
    EXPECT_EQ(Module1.Kfbtext(11, 1), "-1.5");

    // A gap in the constants ends them; a log "0" is K = 1 and counts.
    type(w->EditField5, "");
    type(w->EditField9, "0");
    w->process();
    EXPECT_EQ(Module1.Kf(2, 0), 0.0);
    EXPECT_EQ(Module1.Kf(6, 0), 1.0);
    EXPECT_EQ(Module1.nK(0), 6);
    // Corrected for the charges +2 and -1: the term times f(2).
    const double f2 = zorva::daviesCoefficients(0.1f)[2];
    EXPECT_NEAR(valueOf(w->StaticText13), 1.0 + std::pow(10.0, 1.99) * 0.1 * f2, 1e-3);
}

TEST_F(BufferKfTest, LigandChargeBeyondTheCoefficients)
{
    // The acid form of a base of charge 10 has charge 11: no coefficient;
    // the pH is then that of the plain quotient, with the metal-ligand
    // window's wording. Without corrections nothing is read.
    for (const Integer on : {1, 0}) {
        SCOPED_TRACE(on);
        Module1.iDavies(1) = on;
        Module1.Kflog(1) = 1;
        WindowBufferKf *w = open("TitrateKf");
        ASSERT_NE(w, nullptr);
        fill(w, {"0.1", "0.1", "-9.244", "", "", "", "", "", "", "0", "10", "0.1"});
        fake.messages.clear();
        w->process();
        processEvents();
        EXPECT_EQ(w->StaticText10->text(), "Buffer pH = 9.244");
        EXPECT_EQ(
            fake.messages.contains("A ligand charge of 10 is too large for activity corrections!"),
            on == 1);
        w->close();
        processEvents();
    }
}

TEST_F(BufferKfTest, NonFiniteFormationFunctionStaysHere)
{
    Module1.Kflog(1) = 1;
    WindowBufferKf *w = open("TitrateKf");
    ASSERT_NE(w, nullptr);
    WindowKf *kf = WindowKf::ifOpen();
    fill(w, setBLog);
    w->process();
    const QString shown = kf->EditField10->text();
    const double F0 = Module1.F0prime(1);
    ASSERT_NEAR(F0, 82.433, 1e-3);

    // Two constants beyond the double range are refused: the metal-ligand
    // window keeps its side-reaction term. So does "Other ligand" Kf typed
    // plain as 1e999, which the reader takes as the largest double.
    const QString caption = w->StaticText13->text();
    type(w->EditField4, "309");
    type(w->EditField5, "309");
    w->process();
    EXPECT_EQ(kf->EditField10->text(), shown);
    EXPECT_EQ(Module1.F0prime(1), F0);
    EXPECT_EQ(w->StaticText13->text(), caption);
    EXPECT_EQ(w->Label11->text(), "Kf1, Kf2 out of range");
    w->CheckboxLogK->click();
    type(w->EditField4, "1e999");
    type(w->EditField5, "");
    w->process();
    EXPECT_EQ(kf->EditField10->text(), shown);
    EXPECT_EQ(Module1.F0prime(1), F0);
    EXPECT_EQ(w->StaticText13->text(), caption);
    EXPECT_TRUE(w->Label11->text().contains(QLatin1String("Kf1,")))
        << w->Label11->text().toStdString();
}

TEST_F(BufferKfTest, StoreAndRetrieveRoundTrip)
{
    Module1.Kflog(1) = 1;
    Module1.iDavies(1) = 1;
    WindowBufferKf *w = open("TitrateKf");
    ASSERT_NE(w, nullptr);
    Module1.name(5) = "Co+2 with NH3";
    fill(w, setBLog);
    w->process();
    for (QLineEdit *f : fields(w)) {
        type(f, "7");
    }
    Module1.name(5) = "other";
    w->retrieve(1);
    for (std::size_t i = 0; i < 11; ++i) {
        if (i != 9) {
            EXPECT_EQ(fields(w)[i]->text(), setBLog[i]) << i + 1;
        }
    }
    // The metal charge and ionic strength as the metal-ligand window shows
    // them for the series.
    EXPECT_EQ(w->EditField10->text(), WindowKf::ifOpen()->EditField14->text());
    EXPECT_EQ(w->EditField12->text(), WindowKf::ifOpen()->EditField16->text());
    EXPECT_EQ(Module1.name(5), "Co+2 with NH3");
    EXPECT_TRUE(Module1.doprocess);
    EXPECT_EQ(w->StaticText10->text(), "Buffer pH = 9.244");

    // With the metal-ligand window closed, the charge and the strength come
    // from the series.
    WindowKf::ifOpen()->close();
    processEvents();
    Module1.Kftext(14, 1) = "3";
    Module1.ionicstrength(1) = 0.05f;
    w->retrieve(1);
    EXPECT_EQ(w->EditField10->text(), "3");
    EXPECT_EQ(w->EditField12->text(), "0.05");
    EXPECT_EQ(w->EditField11->text(), "0"); // the ligand charge is this window's own
}

TEST_F(BufferKfTest, FirstCalcKeepsTheMetalChargeAndIonicStrength)
{
    Module1.iDavies(1) = 1;
    chooseItem("TitrateKf");
    WindowKf *kf = WindowKf::ifOpen();
    ASSERT_NE(kf, nullptr);
    type(kf->EditField14, "2");
    type(kf->EditField16, "0.1");
    kf->PushButton4->click();
    kf->PushButton5->click();
    WindowBufferKf *w = WindowBufferKf::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EditField10->text(), "2");
    EXPECT_EQ(w->EditField12->text(), "0.1");
    EXPECT_EQ(kf->EditField14->text(), "2");
    EXPECT_EQ(kf->EditField16->text(), "0.1");
    EXPECT_EQ(Module1.Kfbtext(10, 1), "2");
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.1f);
    kf->PushButton4->click();
    EXPECT_EQ(Module1.chargeM(1), 2);
    EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.1f);
}

TEST_F(BufferKfTest, MetalLigandNavigatorRefillsThisWindow)
{
    Module1.Kflog(1) = 1;
    Module1.Kflog(2) = 1;
    chooseItem("TitrateKf");
    WindowKf *kf = WindowKf::ifOpen();
    ASSERT_NE(kf, nullptr);
    // An overlay of two series, the second shown; series 1 holds set B.
    Module1.no = 2;
    Module1.io = 1;
    Module1.no2 = 2;
    for (std::size_t i = 0; i < 12; ++i) {
        Module1.Kfbtext(static_cast<Integer>(i) + 1, 1) = setBLog[i];
    }
    Module1.Kfbtext(0, 1) = "Co+2 with NH3";
    Module1.Kftext(14, 1) = "+2";
    Module1.ionicstrength(1) = 0.1f;
    kf->overlay();
    kf->PushButton5->click();
    WindowBufferKf *w = WindowBufferKf::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->EditField1->text(), "");
    EXPECT_EQ(w->StaticText10->text(), "Buffer pH = 14");

    kf->PushButton2->click(); // "<"
    EXPECT_EQ(Module1.no2, 1);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(fields(w)[i]->text(), setBLog[i]) << i + 1;
    }
    EXPECT_EQ(w->EditField10->text(), kf->EditField14->text());
    EXPECT_EQ(w->EditField12->text(), kf->EditField16->text());
    EXPECT_EQ(Module1.name(5), "Co+2 with NH3");
    EXPECT_EQ(w->StaticText10->text(), "Buffer pH = 9.244");
    EXPECT_NEAR(Module1.F0prime(1), 82.433, 1e-3);
}

TEST_F(BufferKfTest, PlacementAndTheLigandAcidNote)
{
    QWidget *main = Window1::get();
    Module1.bord = 38;
    chooseItem("TitrateKf");
    ASSERT_TRUE(Module1.windowKfisopen);
    // The ligand-acid window stands in: placement needs only its frame.
    struct Row
    {
        int kaLeft;
    };
    for (const Row &r : {Row {800}, Row {300}}) {
        SCOPED_TRACE(r.kaLeft);
        QWidget ka(main, Qt::Tool);
        ka.setObjectName("WindowKa");
        ka.setGeometry(r.kaLeft, 120, 300, 300);
        ka.show();
        Module1.windowKaisopen = true;
        WindowKf::ifOpen()->PushButton5->click();
        WindowBufferKf *w = WindowBufferKf::ifOpen();
        ASSERT_NE(w, nullptr);
        const int frame = w->frameGeometry().width();
        expectInFreeSpace(w,
                          QPoint(std::max(0, static_cast<int>(ka.frameGeometry().x() - frame - 19)),
                                 ka.frameGeometry().y()));
        w->close();
        processEvents();
        Module1.windowKaisopen = false;
    }

    // Without the ligand-acid window: left of the metal-ligand window.
    WindowKf *kf = WindowKf::ifOpen();
    kf->PushButton5->click();
    WindowBufferKf *w = WindowBufferKf::ifOpen();
    ASSERT_NE(w, nullptr);
    expectInFreeSpace(
        w,
        QPoint(std::max(
                   0, static_cast<int>(kf->frameGeometry().x() - w->frameGeometry().width() - 19)),
               kf->frameGeometry().y()));
}

TEST_F(BufferKfTest, LigandAcidWindowShowsTheBufferNoteWhileThisIsOpen)
{
    chooseItem("TitrateKf");
    WindowKf *kf = WindowKf::ifOpen();
    ASSERT_NE(kf, nullptr);

    // Closing with the ligand-acid window closed leaves it closed.
    kf->PushButton5->click();
    ASSERT_NE(WindowBufferKf::ifOpen(), nullptr);
    WindowBufferKf::ifOpen()->close(); // the close box
    processEvents();
    EXPECT_FALSE(Module1.windowBufferKfisopen);
    EXPECT_FALSE(Module1.windowKaisopen);

    // Open ligand-acid window: the note while this window is open, and the
    // buffer pH in its chosen-pH field.
    kf->PushButton6->click();
    ASSERT_TRUE(Module1.windowKaisopen);
    QWidget *ka = InputWindow::openWindow("WindowKa");
    auto *note = ka->findChild<QLabel *>("Label10");
    auto *pH = ka->findChild<QLineEdit *>("EditField11");
    ASSERT_NE(note, nullptr);
    EXPECT_FALSE(InputWindow::shown(note));
    Module1.Kflog(1) = 1;
    kf->PushButton5->click();
    WindowBufferKf *w = WindowBufferKf::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(InputWindow::shown(note));
    fill(w, setBLog);
    w->process();
    EXPECT_EQ(pH->text(), "9.244");
    w->close();
    processEvents();
    EXPECT_FALSE(InputWindow::shown(note));
    EXPECT_TRUE(Module1.windowKaisopen);
}

TEST_F(BufferKfTest, LooksWholeAndDrawsItsCaptions)
{
    // Every label and field legible and inside the window, with the
    // activity controls and a warning shown; the drawn captions beside the
    // fields and the data note along the bottom edge.
    const AppFontScope font;
    struct Row
    {
        const char *item;
        Integer Kflog;
        QString note;
    };
    const Row rows[] = {
        {"LogConcKf", 1, "Cu+2 with Cl-"}, {"TitrateKf", 1, "Co+2 with NH3"}, {"TitrateKf", 0, ""}};
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.item) + std::to_string(r.Kflog));
        Module1.Kflog(1) = r.Kflog;
        Module1.iDavies(1) = 1;
        Module1.Kfbtext(0, 1) = r.note;
        WindowBufferKf *w = open(r.item);
        ASSERT_NE(w, nullptr);
        fill(w, with(setBLog, {{5, "-1"}, {12, "-1"}}));
        w->process();
        QApplication::setActiveWindow(w);
        processEvents();
        ASSERT_TRUE(WindowBufferKf::shown(w->Label11));
        EXPECT_EQ(lookProblems(w).join(QStringLiteral("; ")).toStdString(), "");

        const QImage image = w->grab().toImage();
        const QRgb paper = image.pixel(5, 150);
        const auto rightmostInk = [&](int left, int top, int right, int bottom) {
            int last = -1;
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    if (std::abs(qGray(image.pixel(x, y)) - qGray(paper)) > 60) {
                        last = std::max(last, x);
                    }
                }
            }
            return last;
        };
        const bool buffer = std::string(r.item) == "TitrateKf";
        // The Ka row (beside EditField3) is drawn for a buffer only; the Kf1
        // row always, "Log Kf1" reaching further right than "Kf1".
        EXPECT_EQ(rightmostInk(0, 35, 69, 57) >= 0, buffer);
        const int kf1 = rightmostInk(0, 70, 69, 92);
        if (r.Kflog == 1) {
            EXPECT_GT(kf1, 50);
        } else {
            EXPECT_GT(kf1, 20);
            EXPECT_LT(kf1, 45);
        }
        EXPECT_EQ(rightmostInk(205, 390, 370, 405) >= 0, !r.note.isEmpty());
        savePicture(image, QString("window_buffer_kf/%1_%2").arg(Module1.itype).arg(r.Kflog));
        w->close();
        processEvents();
    }
}

TEST_F(BufferKfTest, CompanionsApplyRunThisWindow)
{
    // The Apply buttons of the metal-ligand and ligand-acid windows run this
    // window's processing while it is open: what was typed here reaches the
    // labels, the side-reaction term and the chosen pH.
    Module1.Kflog(1) = 1;
    WindowBufferKf *w = open("TitrateKf");
    ASSERT_NE(w, nullptr);
    WindowKf *kf = WindowKf::ifOpen();
    kf->PushButton6->click(); // the ligand-acid window
    ASSERT_TRUE(Module1.windowKaisopen);
    auto *kaPH = InputWindow::controlOf<QLineEdit>("WindowKa", "EditField11");
    auto *kaApply = InputWindow::controlOf<QPushButton>("WindowKa", "PushButton4");
    ASSERT_NE(kaApply, nullptr);

    fill(w, setBLog);
    kf->PushButton4->click();
    EXPECT_EQ(w->StaticText10->text(), "Buffer pH = 9.244");
    EXPECT_NEAR(Module1.F0prime(1), 82.433, 1e-3);
    EXPECT_EQ(kaPH->text(), "9.244");

    type(w->EditField1, "1");
    kaApply->click();
    EXPECT_EQ(w->StaticText10->text(), "Buffer pH = 10.244");
    EXPECT_EQ(kaPH->text(), "10.244");
}
