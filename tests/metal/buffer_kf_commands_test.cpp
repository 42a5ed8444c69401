// The commands of the other-metal window: Apply through the companion
// windows in its order, keep, close, the Log K and f switches, clear, and the
// metal charge and ionic strength mirrored into the companions.

#include "acidbase/window_ka.h"
#include "metal/window_buffer_kf.h"
#include "metal/window_kf.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <cmath>
#include <string>
#include <vector>

namespace {

const QString logHeading = "Log K values (leave blank if no value)";
const QString plainHeading = "K values (may use E notation, leave blank if no value)";

class BufferKfCommandsTest : public GuiTest
{
protected:
    // Opens the window alone, afresh, in plot type code for a series typed
    // as log K (logMode).
    WindowBufferKf *openIn(Integer code, bool logMode = true)
    {
        if (WindowBufferKf *old = WindowBufferKf::ifOpen()) {
            old->close();
            processEvents();
        }
        resetModule1();
        Module1.Kflog(1) = logMode ? 1 : 0;
        Module1.itype = code;
        WindowBufferKf *w = WindowBufferKf::get();
        processEvents();
        return w;
    }

    // The pMetal titration with its three windows open, as the user opens
    // them: the metal-ligand window, its two "Calc" buttons.
    WindowBufferKf *openWithCompanions()
    {
        chooseItem("TitrateKf");
        WindowKf *kf = WindowKf::ifOpen();
        EXPECT_NE(kf, nullptr);
        if (kf == nullptr) {
            return nullptr;
        }
        kf->PushButton6->click();
        kf->PushButton5->click();
        processEvents();
        EXPECT_TRUE(Module1.windowKaisopen);
        return WindowBufferKf::ifOpen();
    }

    static void setSuspended(QCheckBox *box, bool checked)
    {
        Module1.doprocess = false;
        box->setChecked(checked);
        Module1.doprocess = true;
    }

    static std::vector<QWidget *> activityControls(WindowBufferKf *w)
    {
        return {w->StaticText23, w->StaticText24, w->StaticText25, w->EditField10,
                w->EditField11,  w->EditField12,  w->Label8};
    }

    // The number after the caption of the formation function line.
    static double shownF0(WindowBufferKf *w)
    {
        const QString text = w->StaticText13->text();
        return Val(text.mid(text.indexOf('=') + 1));
    }
};

} // namespace

TEST_F(BufferKfCommandsTest, ApplyRunsThisWindowThenTheAcidThenTheMetalLigandWindow)
{
    WindowBufferKf *w = openWithCompanions();
    ASSERT_NE(w, nullptr);
    // The routines that run, in order, as the track messages name them.
    const QString prefix = QString("Preferences/track is on.") + Module1.CR + Module1.CR;
    const auto ran = [&](void (WindowBufferKf::*press)()) {
        processEvents();
        Module1.track = true;
        fake.messages.clear();
        (w->*press)();
        Module1.track = false;
        QStringList routines;
        for (const QString &m : fake.messages) {
            if (m.startsWith(prefix) && !m.endsWith(".Paint")) {
                routines << m.mid(prefix.size());
            }
        }
        return routines;
    };
    const QStringList applied = ran(&WindowBufferKf::PushButton4_Action);
    SCOPED_TRACE(applied.join(", ").toStdString());
    ASSERT_FALSE(applied.isEmpty());
    EXPECT_EQ(applied.first(), "WindowBufferKf.store");
    for (const char *routine : {"WindowBufferKf.process", "WindowKa.process", "WindowKf.process"}) {
        EXPECT_EQ(applied.count(routine), 1) << routine;
    }
    EXPECT_LT(applied.indexOf("WindowBufferKf.process"), applied.indexOf("WindowKa.process"));
    EXPECT_LT(applied.indexOf("WindowKa.process"), applied.indexOf("WindowKf.store"));
    EXPECT_LT(applied.indexOf("WindowKf.store"), applied.indexOf("WindowKf.process"));

    // Keep applies the same way, then asks where to write the record;
    // cancelled, it writes nothing.
    fake.savedNames.clear();
    const QStringList kept = ran(&WindowBufferKf::BevelButtonKeep_Action);
    EXPECT_EQ(kept.mid(0, applied.size()), applied);
    EXPECT_EQ(fake.savedNames.size(), 1);

    // With the companions closed only this window computes, and neither is
    // reopened.
    WindowKa::ifOpen()->close();
    WindowKf::ifOpen()->close();
    processEvents();
    const QStringList alone = ran(&WindowBufferKf::PushButton4_Action);
    EXPECT_FALSE(alone.contains("WindowKa.process")) << alone.join(", ").toStdString();
    EXPECT_FALSE(alone.contains("WindowKf.process")) << alone.join(", ").toStdString();
    EXPECT_EQ(WindowKa::ifOpen(), nullptr);
    EXPECT_EQ(WindowKf::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowKaisopen);
    EXPECT_FALSE(Module1.windowKfisopen);

    // Close stores nothing.
    type(w->EditField4, "3");
    w->PushButton1->click();
    processEvents();
    EXPECT_EQ(WindowBufferKf::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowBufferKfisopen);
    EXPECT_NE(Module1.Kfbtext(4, 1), "3");
}

TEST_F(BufferKfCommandsTest, LogKSwitchKeepsTheTextsAndChangesTheirReading)
{
    WindowBufferKf *w = openIn(13);
    ASSERT_TRUE(w->CheckboxLogK->isChecked());
    EXPECT_EQ(w->StaticText8->text(), logHeading);
    type(w->EditField1, "0.1");
    type(w->EditField3, "-9");
    type(w->EditField4, "2");
    w->PushButton4->click();
    EXPECT_DOUBLE_EQ(Module1.Kf(1, 0), 100.0);
    EXPECT_NEAR(Module1.Ka(0, 0), 1e-9f, 1e-15f);

    // By the user: processed at once, the texts unchanged. Read plain, the
    // Ka of -9 is negative: the form is refused whole and nothing changes.
    w->CheckboxLogK->click();
    EXPECT_EQ(Module1.Kflog(1), 0);
    EXPECT_EQ(w->StaticText8->text(), plainHeading);
    EXPECT_EQ(w->EditField4->text(), "2");
    EXPECT_EQ(w->EditField3->text(), "-9");
    EXPECT_EQ(w->Label11->text(), "Ka out of range");
    EXPECT_DOUBLE_EQ(Module1.Kf(1, 0), 100.0);
    EXPECT_NEAR(shownF0(w), 11.0, 1e-6);
    type(w->EditField3, "");
    w->PushButton4->click();
    EXPECT_DOUBLE_EQ(Module1.Kf(1, 0), 2.0);
    EXPECT_NEAR(shownF0(w), 1.2, 1e-6);
    w->CheckboxLogK->click();
    EXPECT_EQ(Module1.Kflog(1), 1);
    EXPECT_EQ(w->StaticText8->text(), logHeading);
    EXPECT_DOUBLE_EQ(Module1.Kf(1, 0), 100.0);
    EXPECT_NEAR(shownF0(w), 11.0, 1e-6);

    // In code: the flag and the heading follow, nothing is computed.
    setSuspended(w->CheckboxLogK, false);
    EXPECT_EQ(Module1.Kflog(1), 0);
    EXPECT_EQ(w->StaticText8->text(), plainHeading);
    EXPECT_DOUBLE_EQ(Module1.Kf(1, 0), 100.0);
    EXPECT_NEAR(shownF0(w), 11.0, 1e-6);
}

TEST_F(BufferKfCommandsTest, FSwitchIgnoresCodeAndCorrectsForTheUser)
{
    // Cu(II)-Cl- at I 0.1: the one complex CuCl+ keeps the term
    // K1 [Cl-] f(2) f(1) / f(1).
    WindowBufferKf *w = openIn(11);
    w->BevelButtonExample->click();
    ASSERT_NEAR(shownF0(w), 1.2512, 1e-4);
    for (QWidget *c : activityControls(w)) {
        ASSERT_FALSE(WindowBufferKf::shown(c)) << c->objectName().toStdString();
    }

    setSuspended(w->Checkboxf, true);
    EXPECT_EQ(Module1.iDavies(1), 0);
    for (QWidget *c : activityControls(w)) {
        EXPECT_FALSE(WindowBufferKf::shown(c)) << c->objectName().toStdString();
    }
    EXPECT_NEAR(shownF0(w), 1.2512, 1e-4);
    setSuspended(w->Checkboxf, false);

    w->Checkboxf->click();
    EXPECT_EQ(Module1.iDavies(1), 1);
    for (QWidget *c : activityControls(w)) {
        EXPECT_TRUE(WindowBufferKf::shown(c)) << c->objectName().toStdString();
    }
    // Davies at I 0.1: log f(z) = -z^2 (0.51 sqrt(I)/(1 + sqrt(I)) - 0.15 I).
    const double sqrtI = std::sqrt(0.1);
    const double f2 = std::pow(10.0, -4.0 * (0.51 * sqrtI / (1.0 + sqrtI) - 0.15 * 0.1));
    EXPECT_NEAR(shownF0(w), 1.0 + std::pow(10.0, 0.4) * 0.1 * f2, 1e-5);
    EXPECT_NEAR(shownF0(w), 1.0933, 1e-4);

    w->Checkboxf->click();
    EXPECT_EQ(Module1.iDavies(1), 0);
    for (QWidget *c : activityControls(w)) {
        EXPECT_FALSE(WindowBufferKf::shown(c)) << c->objectName().toStdString();
    }
    EXPECT_NEAR(shownF0(w), 1.2512, 1e-4);
}

TEST_F(BufferKfCommandsTest, ClearEmptiesTheDataAndKeepsChargesStrengthAndLogK)
{
    struct Row
    {
        Integer code;
        bool logMode;
        Single aN;
        const char *caption; // of the formation function
        const char *title;
    };
    const Row rows[] = {
        {13, true, 0.5f,
         "Buffer formation function = ", "Co+2 with EDTA-4, H6EDTA+2 titrant protonation"},
        {11, false, 1.0f, "Other formation function = ", "Co+2 with EDTA-4"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.code);
        WindowBufferKf *w = openIn(r.code, r.logMode);
        w->BevelButtonExample->click();
        w->Checkboxf->click();
        type(w->EditField10, "+3");
        type(w->EditField11, "-1");
        type(w->EditField12, "0.2");
        w->PushButton4->click();
        ASSERT_EQ(Module1.iDavies(1), 1);
        Module1.name(1) = "Co+2 with EDTA-4";
        Module1.name(0) = "H6EDTA+2";
        Module1.aN(1) = r.aN;

        w->BevelButtonClear->click();
        for (QLineEdit *f :
             {w->EditField1, w->EditField2, w->EditField3, w->EditField4, w->EditField5,
              w->EditField6, w->EditField7, w->EditField8, w->EditField9}) {
            EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
        }
        EXPECT_EQ(w->EditField10->text(), "+3");
        EXPECT_EQ(w->EditField11->text(), "-1");
        EXPECT_EQ(w->EditField12->text(), "0.2");
        EXPECT_EQ(w->CheckboxLogK->isChecked(), r.logMode);
        EXPECT_FALSE(w->Checkboxf->isChecked());
        EXPECT_EQ(Module1.iDavies(1), 0);
        // Not hidden again by clearing.
        EXPECT_TRUE(WindowBufferKf::shown(w->EditField12));
        EXPECT_EQ(Module1.name(5), "");
        EXPECT_EQ(Module1.name(1), "Co+2 with EDTA-4");
        EXPECT_EQ(Module1.mytitle(1), r.title);
        EXPECT_TRUE(Module1.doprocess);

        // Applied: no constants, no side reaction, no buffer pH; the charges
        // and the strength are stored.
        EXPECT_EQ(Module1.nK(0), 0);
        EXPECT_EQ(w->StaticText13->text(), QString(r.caption) + "1");
        EXPECT_EQ(w->StaticText10->text(), "Buffer pH = 14");
        EXPECT_EQ(Module1.chargeM(0), 3);
        EXPECT_EQ(Module1.chargeL(0), -1);
        EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.2f);
        EXPECT_EQ(Module1.Kfbtext(4, 1), "");
        EXPECT_EQ(Module1.Kfbtext(0, 1), "");
    }
}

TEST_F(BufferKfCommandsTest, ChargeAndStrengthReachTheOpenCompanionsOnce)
{
    WindowBufferKf *w = openWithCompanions();
    ASSERT_NE(w, nullptr);
    WindowKf *kf = WindowKf::ifOpen();
    WindowKa *ka = WindowKa::ifOpen();
    w->Checkboxf->click(); // shows the charges and the strength
    ASSERT_TRUE(WindowBufferKf::shown(w->EditField12));

    // Every change of each field, keystroke by keystroke.
    int own = 0, inKf = 0, inKa = 0;
    QObject counting; // ends the counting connections with the test
    QObject::connect(w->EditField12, &QLineEdit::textChanged, &counting, [&own] { ++own; });
    QObject::connect(kf->EditField16, &QLineEdit::textChanged, &counting, [&inKf] { ++inKf; });
    QObject::connect(ka->EditField13, &QLineEdit::textChanged, &counting, [&inKa] { ++inKa; });
    type(w->EditField12, "0.25");
    EXPECT_EQ(kf->EditField16->text(), "0.25");
    EXPECT_EQ(ka->EditField13->text(), "0.25");
    // One pass: each companion changed once per keystroke, and nothing came
    // back into this field.
    EXPECT_GE(own, 4); // the text removed (when there was one), then four keys
    EXPECT_EQ(inKf, own);
    EXPECT_EQ(inKa, own);

    type(w->EditField10, "+3");
    EXPECT_EQ(kf->EditField14->text(), "+3");

    // Neither mirror opens a closed companion.
    kf->close();
    ka->close();
    processEvents();
    type(w->EditField10, "+1");
    type(w->EditField12, "0.05");
    EXPECT_EQ(WindowKf::ifOpen(), nullptr);
    EXPECT_EQ(WindowKa::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowKfisopen);
    EXPECT_FALSE(Module1.windowKaisopen);
}
