// A refused form of the metal-ligand windows changes nothing but the
// warning: after a taken Apply, an Apply with one refused field leaves the
// series, the plot, the marker and the record as they were (the record only
// adds the refusal); after Clear, a refused field draws nothing and the
// record states no result and why. The other-metal window reads its charges
// by the rule of every charge, and a comma locale's decimals reach the
// series and are written with a point.

#include "acidbase/window_ka.h"
#include "metal/window_buffer_kf.h"
#include "metal/window_kf.h"
#include "records/record.h"
#include "shell/core/plot_types.h"
#include "shell/field_values.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"
#include "support/pictures.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <cmath>
#include <functional>
#include <string>

namespace {

class MetalRefusedFormTest : public GuiTest
{
protected:
    static WindowKf *choose(const char *item, Integer ab1 = -1)
    {
        Module1.ab(1) = ab1;
        chooseItem(item);
        return WindowKf::ifOpen();
    }

    // The titration with its three windows, each with its example: the
    // metal-ligand window, the ligand-acid window and the other-metal window
    // (NH4+/NH3, pH 9.244); false where one did not open.
    static bool titrationWithCompanions(WindowKf *&w, WindowKa *&ka, WindowBufferKf *&b)
    {
        w = choose("TitrateKf");
        if (w == nullptr) {
            return false;
        }
        w->PushButton6->click();
        w->PushButton5->click();
        ka = WindowKa::ifOpen();
        b = WindowBufferKf::ifOpen();
        if (ka == nullptr || b == nullptr) {
            return false;
        }
        w->BevelButtonExample->click();
        b->BevelButtonExample->click();
        return true;
    }

    // Everything series 1 holds of the metal-ligand and other-metal windows,
    // the auxiliary series 0 and the marker, as texts to compare.
    static QStringList held()
    {
        QStringList t;
        for (Integer s : {0, 1}) {
            for (Integer j = 1; j <= 6; ++j) {
                t << Str(Module1.Kf(j, s));
            }
            t << Str(Module1.nK(s)) << Str(Module1.chargeM(s)) << Str(Module1.chargeL(s))
              << Str(Module1.iDavies(s)) << Str(Module1.F0prime(s));
        }
        t << Str(Module1.CM(1)) << Str(Module1.CL(1)) << Str(Module1.aN(1)) << Str(Module1.L(1))
          << Str(Module1.mL(1)) << Str(Module1.H(1)) << Str(Module1.ionicstrength(1))
          << Str(Module1.Ka(0, 0)) << Str(Module1.Kflog(1)) << Str(Module1.pLog(1));
        for (Integer k = 0; k <= 15; ++k) {
            t << Module1.Kftext(k, 1);
        }
        for (Integer k = 0; k <= 12; ++k) {
            t << Module1.Kfbtext(k, 1);
        }
        t << Str(Module1.icursor) << Module1.cursor_pos;
        return t;
    }

    static QImage plot() { return paintPlot(Module1.itype, 1024, 768); }

    // How many pixels inside the plot frame (its edges and ticks left out) are not
    // white: the curves and the marker, not the axes or their labels.
    static int curvePixels(const QImage &image)
    {
        const int left = static_cast<int>(Module1.xw(0.0f)) + 10;
        const int right = static_cast<int>(Module1.xw(1.0f)) - 10;
        const int top = static_cast<int>(Module1.yh(0.0f)) + 10;
        const int bottom = static_cast<int>(Module1.yh(1.0f)) - 10;
        int n = 0;
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                n += image.pixel(x, y) == qRgb(255, 255, 255) ? 0 : 1;
            }
        }
        return n;
    }
};

using Field = std::function<QLineEdit *(WindowKf *)>;

} // namespace

TEST_F(MetalRefusedFormTest, ARefusedApplyLeavesSeriesPlotMarkerAndRecord)
{
    struct Row
    {
        const char *item;
        Integer ab1;
        Field field;
        QString text;
        QString warning;
    };
    const Row rows[] = {
        {"SolveDelta", 1, [](WindowKf *w) { return w->EditField2[0]; }, "3,990",
         "Kf1: comma may group thousands"},
        {"SolveDelta", 1, [](WindowKf *w) { return w->EditField13; }, "3.5x",
         "chosen pL: not a number"},
        {"SolveDelta", 1, [](WindowKf *w) { return w->EditField1; }, "-0.1",
         "total metal: negative"},
        {"SolveLigand", -1, [](WindowKf *w) { return w->EditField8; }, "1,000",
         "ligand: comma may group thousands"},
        {"SolveLigand", -1, [](WindowKf *w) { return w->EditField14; }, "1e999",
         "metal charge out of range"},
        {"DistributionKf", -1, [](WindowKf *w) { return w->EditField10; }, "1.2.5",
         "other formation function: too many points"},
        {"TitrateKf", -1, [](WindowKf *w) { return w->EditField8; }, "-0.1", "ligand: negative"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.item) + " " + r.text.toStdString());
        WindowKf *w = choose(r.item, r.ab1);
        ASSERT_NE(w, nullptr);
        w->BevelButtonExample->click();
        ASSERT_EQ(w->Label11->text(), "");
        const QStringList before = held();
        const QImage picture = plot();
        const QStringList record = composeRecord(Module1.itype).lines();
        if (zorva::isSolveLigand(Module1.itype) || zorva::isSolveDelta(Module1.itype)) {
            ASSERT_EQ(Module1.icursor, 1);
        }

        const QString kept = r.field(w)->text();
        type(r.field(w), r.text);
        w->PushButton4->click();
        EXPECT_EQ(w->Label11->text(), r.warning);
        EXPECT_EQ(held(), before);
        EXPECT_PRED_FORMAT2(samePictures, plot(), picture);
        EXPECT_EQ(composeRecord(Module1.itype).lines(), record + QStringList {r.warning});

        // Taken again, the note goes and the record is the one before.
        type(r.field(w), kept);
        w->PushButton4->click();
        EXPECT_EQ(w->Label11->text(), "");
        EXPECT_EQ(held(), before);
        EXPECT_EQ(composeRecord(Module1.itype).lines(), record);
        w->close();
        processEvents();
    }
}

TEST_F(MetalRefusedFormTest, AfterClearARefusedFieldDrawsAndAnswersNothing)
{
    // The ligand solve: the found pL goes, the record says why.
    WindowKf *w = choose("SolveLigand");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    ASSERT_EQ(Module1.icursor, 1);
    EXPECT_GT(curvePixels(plot()), 0);
    w->BevelButtonClear->click();
    type(w->EditField2[0], "abc");
    w->PushButton4->click();
    EXPECT_EQ(w->Label11->text(), "Kf1: not a number");
    EXPECT_EQ(Module1.icursor, 0);
    EXPECT_EQ(curvePixels(plot()), 0);
    const QStringList lines = composeRecord(Module1.itype).lines();
    EXPECT_TRUE(lines.contains("no result (Kf1: not a number)")) << lines.join('|').toStdString();
    for (const QString &line : lines) {
        EXPECT_FALSE(line.startsWith("pL = ")) << line.toStdString();
    }
    // A taken form answers again.
    type(w->EditField2[0], "5");
    type(w->EditField1, "0.001");
    type(w->EditField8, "0.01");
    w->PushButton4->click();
    EXPECT_EQ(Module1.icursor, 1);
    EXPECT_GT(curvePixels(plot()), 0);
}

TEST_F(MetalRefusedFormTest, AfterClearWithTheOtherMetalWindowOpen)
{
    // The Apply chain stores the other-metal window's form too: a cleared
    // series answers again only when no form of the chain was refused. Either
    // window's Clear, then a refused field of either.
    struct Row
    {
        bool clearOtherMetal;
        bool refuseOtherMetal;
        QString warning;
    };
    const Row rows[] = {
        {false, false, "Kf1: not a number"},
        {false, true, "Kf1 out of range"},
        {true, true, "Kf1 out of range"},
        {true, false, "Kf1: not a number"},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.clearOtherMetal) + std::to_string(r.refuseOtherMetal));
        Module1.Kflog(1) = 1;
        WindowKf *w = choose("DistributionKf");
        ASSERT_NE(w, nullptr);
        w->PushButton5->click();
        WindowBufferKf *b = WindowBufferKf::ifOpen();
        ASSERT_NE(b, nullptr);
        w->BevelButtonExample->click();
        b->BevelButtonExample->click();
        if (r.clearOtherMetal) {
            b->BevelButtonClear->click();
        } else {
            w->BevelButtonClear->click();
        }
        EXPECT_GT(curvePixels(plot()), 0);
        QLineEdit *field = r.refuseOtherMetal ? b->EditField4 : w->EditField2[0];
        type(field, r.refuseOtherMetal ? "1234.567" : "abc");
        w->PushButton4->click();
        const QLabel *warning = r.refuseOtherMetal ? b->Label11 : w->Label11;
        EXPECT_EQ(warning->text(), r.warning);
        EXPECT_EQ(curvePixels(plot()), 0);
        const QStringList lines = composeRecord(Module1.itype).lines();
        EXPECT_TRUE(lines.contains("no result (" + r.warning + ")"))
            << lines.join('|').toStdString();
        b->close();
        w->close();
        processEvents();
    }
}

TEST_F(MetalRefusedFormTest, OtherMetalChargesAreReadAsEveryCharge)
{
    const struct
    {
        bool metal;
        QString text;
        QString warning;
    } rows[] = {
        {true, "1,000", "metal charge: comma may group thousands"},
        {true, "1e999", "metal charge out of range"},
        {false, "1,000", "charge on other ligand: comma may group thousands"},
        {false, "1e999", "charge on other ligand out of range"},
        {false, "2x", "charge on other ligand: not a number"},
    };
    Module1.iDavies(1) = 1;
    WindowKf *w = choose("DistributionKf");
    ASSERT_NE(w, nullptr);
    w->PushButton5->click();
    WindowBufferKf *b = WindowBufferKf::ifOpen();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(WindowBufferKf::shown(b->EditField10));
    w->BevelButtonExample->click();
    b->BevelButtonExample->click();
    ASSERT_EQ(b->Label11->text(), "");
    const QStringList before = held();
    const QString F0 = b->StaticText13->text();
    for (const auto &r : rows) {
        SCOPED_TRACE(r.text.toStdString());
        QLineEdit *field = r.metal ? b->EditField10 : b->EditField11;
        const QString kept = field->text();
        fake.messages.clear();
        type(field, r.text);
        b->PushButton4->click();
        processEvents();
        EXPECT_EQ(b->Label11->text(), r.warning);
        EXPECT_TRUE(fake.messages.isEmpty()) << fake.messages.join('|').toStdString();
        EXPECT_EQ(b->StaticText13->text(), F0);
        EXPECT_EQ(held(), before);
        type(field, kept);
        b->PushButton4->click();
        EXPECT_EQ(b->Label11->text(), "");
    }
}

TEST_F(MetalRefusedFormTest, ARefusedOtherLigandConstantStaysOutOfTheRecord)
{
    Module1.Kflog(1) = 1;
    WindowKf *w = choose("DistributionKf");
    ASSERT_NE(w, nullptr);
    w->PushButton5->click();
    WindowBufferKf *b = WindowBufferKf::ifOpen();
    ASSERT_NE(b, nullptr);
    b->BevelButtonExample->click(); // Cu-Cl, log K1 0.4
    const double F0 = Module1.F0prime(1);
    EXPECT_NEAR(F0, 1.0 + std::pow(10.0, 0.4) * 0.1, 1e-5);
    type(b->EditField4, "1234.567");
    b->PushButton4->click();
    EXPECT_EQ(b->Label11->text(), "Kf1 out of range");
    EXPECT_EQ(Module1.Kfbtext(4, 1), "0.4");
    EXPECT_EQ(Module1.F0prime(1), F0);
    const QStringList lines = composeRecord(Module1.itype).lines();
    EXPECT_TRUE(lines.contains("Other Log Kf1 = 0.4")) << lines.join('|').toStdString();
    EXPECT_EQ(lines.filter("1234").size(), 0) << lines.join('|').toStdString();
    EXPECT_EQ(lines.last(), "Kf1 out of range");
}

TEST_F(MetalRefusedFormTest, ACommaLocaleReadsDecimalsAndRecordsWriteAPoint)
{
    setTypedDecimalMark(DecimalMark::Comma);
    Module1.Kflog(1) = 1;
    WindowKf *w = choose("DistributionKf");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->CheckboxLogK->isChecked());
    w->PushButton5->click();
    WindowBufferKf *b = WindowBufferKf::ifOpen();
    ASSERT_NE(b, nullptr);
    type(w->EditField2[0], "8,82");
    type(w->EditField2[1], "1,500"); // a decimal comma here, not a thousand
    type(b->EditField1, "0,100");
    type(b->EditField4, "0,4");
    w->PushButton4->click();
    EXPECT_EQ(w->Label11->text(), "");
    EXPECT_EQ(b->Label11->text(), "");
    EXPECT_NEAR(Module1.Kf(1, 1), std::pow(10.0, 8.82), 1e-6 * std::pow(10.0, 8.82));
    EXPECT_NEAR(Module1.Kf(2, 1), std::pow(10.0, 1.5), 1e-9);
    // F0 = 1 + K [L] with the other ligand at 0.1 mol/L.
    EXPECT_NEAR(Module1.F0prime(1), 1.0 + std::pow(10.0, 0.4) * 0.1, 1e-5);
    const QStringList lines = composeRecord(Module1.itype).lines();
    for (const char *line : {"Log Kf1 = 8.82", "Log Kf2 = 1.500", "Other ligand, mol/L = 0.100",
                             "Other Log Kf1 = 0.4"}) {
        EXPECT_TRUE(lines.contains(QString::fromLatin1(line))) << line << "\n"
                                                               << lines.join('|').toStdString();
    }
    EXPECT_EQ(lines.filter(QRegularExpression("\\d,\\d")).size(), 0)
        << lines.join('|').toStdString();
}

TEST_F(MetalRefusedFormTest, ARefusedLigandAcidFormHandsNoFractionOn)
{
    // The titration with its three windows: the ligand-acid window's refused
    // form gives the metal-ligand series no fraction of free ligand.
    WindowKf *w = nullptr;
    WindowKa *ka = nullptr;
    WindowBufferKf *b = nullptr;
    ASSERT_TRUE(titrationWithCompanions(w, ka, b));
    // Acetic acid alone as the ligand acid, pKa 4.76: fully deprotonated
    // fraction 1 / (1 + 10^(4.76 - 9.244)).
    type(ka->EditField2[0], ka->CheckboxLogK->isChecked() ? "-4.76" : "1.74e-5");
    w->PushButton4->click();
    const double expected = 1.0 / (1.0 + std::pow(10.0, 4.7595 - 9.244));
    EXPECT_NEAR(Module1.aN(1), expected, 1e-4);
    const float aN = Module1.aN(1);
    const Double H = Module1.H(1);
    const QString fraction = w->EditField9->text();
    const QString pH = Module1.Kftext(11, 1);

    // The buffer's form is taken (ten times the base: pH 10.244) while the
    // ligand acid's is refused: no fraction at the new pH reaches the series.
    type(b->EditField1, "1");
    type(ka->EditField2[0], "1,000");
    w->PushButton4->click();
    EXPECT_EQ(b->StaticText10->text(), "Buffer pH = 10.244");
    EXPECT_EQ(ka->Label11->text(), "Ka1: comma may group thousands");
    EXPECT_EQ(w->EditField9->text(), fraction);
    EXPECT_EQ(Module1.aN(1), aN);
    EXPECT_EQ(Module1.H(1), H);
    EXPECT_EQ(Module1.Kftext(11, 1), pH);

    // Taken, the fraction at pH 10.244 follows.
    type(ka->EditField2[0], ka->CheckboxLogK->isChecked() ? "-4.76" : "1.74e-5");
    w->PushButton4->click();
    EXPECT_NEAR(Module1.aN(1), 1.0 / (1.0 + std::pow(10.0, 4.7595 - 10.244)), 1e-5);
    EXPECT_EQ(Module1.Kftext(11, 1), "10.244");
}

TEST_F(MetalRefusedFormTest, ARefusedStrengthIsWarnedWithTheLigandAcidOpen)
{
    // The titration with its three windows and activity corrections on: the
    // ligand-acid window holds the strength too, and the Apply chain stores
    // its form before this window's. A strength refused here is warned here
    // and stays as typed, whichever window's Apply runs the chain; the
    // series and the ligand-acid window keep the strength they had.
    const struct
    {
        const char *typed;
        bool otherMetalApply; // Apply of the other-metal window, else Return here
        QString warning;
    } rows[] = {
        {"12,500", false, "ionic strength: comma may group thousands"},
        {"-0.2", false, "ionic strength out of range"},
        {"12,500", true, "ionic strength: comma may group thousands"},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(std::string(r.typed) + (r.otherMetalApply ? " other-metal Apply" : ""));
        WindowKf *w = nullptr;
        WindowKa *ka = nullptr;
        WindowBufferKf *b = nullptr;
        ASSERT_TRUE(titrationWithCompanions(w, ka, b));
        if (!w->Checkboxf->isChecked()) {
            w->Checkboxf->click();
        }
        ASSERT_TRUE(WindowKf::shown(w->EditField16));
        ASSERT_EQ(w->Label11->text(), "");
        const QString kaStrength = ka->EditField13->text();
        ASSERT_EQ(w->EditField16->text(), kaStrength);
        const Single strength = Module1.ionicstrength(1);

        if (r.otherMetalApply) {
            type(w->EditField16, QString::fromLatin1(r.typed));
            b->PushButton4->click();
            processEvents();
        } else {
            enter(w->EditField16, QString::fromLatin1(r.typed));
        }
        EXPECT_EQ(w->Label11->text(), r.warning);
        EXPECT_EQ(w->EditField16->text(), QString::fromLatin1(r.typed));
        EXPECT_EQ(ka->EditField13->text(), kaStrength);
        EXPECT_EQ(Module1.ionicstrength(1), strength);

        // A strength taken reaches the series and the ligand-acid window.
        enter(w->EditField16, "0.05");
        EXPECT_EQ(w->Label11->text(), "");
        EXPECT_EQ(ka->EditField13->text(), "0.05");
        EXPECT_FLOAT_EQ(Module1.ionicstrength(1), 0.05f);
        b->close();
        ka->close();
        w->close();
        processEvents();
    }
}
