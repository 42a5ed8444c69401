// The "example" button of the other-metal window: the built-in data set of
// each plot type in both Log K modes, the shortened metal-ligand note and the
// plot title, what the applied set computes, and the three examples of the
// family worked through a pMetal titration as a user would.

#include "acidbase/window_ka.h"
#include "metal/core/metal_curves.h"
#include "metal/metal_series.h"
#include "metal/window_buffer_kf.h"
#include "metal/window_kf.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using Texts = std::array<const char *, 12>; // EditField1 .. EditField12

// Copper(II) with chloride (log K1 0.4) as the other ligand, and the same as
// buffer base beside an acid form without Ka.
const Texts cuClLog = {"0.1", "", "", "0.4", "", "", "", "", "", "+2", "-1", "0.1"};
const Texts cuClPlain = {"0.1", "", "", "2.5", "", "", "", "", "", "+2", "-1", "0.1"};
const Texts cuClBufferLog = {"0.1", "0.1", "", "0.4", "", "", "", "", "", "+2", "-1", "0.1"};
const Texts cuClBufferPlain = {"0.1", "0.1", "", "2.5", "", "", "", "", "", "+2", "-1", "0.1"};
// NH4+/NH3 0.1 mol/L each with the cobalt(II) ammines.
const Texts coNH3Log
    = {"0.1", "0.1", "-9.244", "1.99", "1.51", "0.93", "0.64", "0.06", "-.74", "+2", "0", "0.1"};
const Texts coNH3Plain
    = {"0.1", "0.1", "5.70e-10", "98", "32", "8.5", "4.4", "1.1", "0.18", "+2", "0", "0.1"};
// Every field as the example found it outside the family.
const Texts untouched = {"7", "7", "7", "7", "7", "7", "7", "7", "7", "7", "7", "7"};

// log10 of Kf1.., which both Log K modes must load.
const std::vector<double> cuClLogK = {0.4};
const std::vector<double> coNH3LogK = {1.99, 1.51, 0.93, 0.64, 0.06, -0.74};

class BufferKfExamplesTest : public GuiTest
{
protected:
    // Opens the window alone, afresh, in plot type code for a series typed
    // as log K (logMode).
    WindowBufferKf *openIn(Integer code, bool logMode)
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

    static std::array<QLineEdit *, 12> fields(WindowBufferKf *w)
    {
        return {w->EditField1, w->EditField2,  w->EditField3,  w->EditField4,
                w->EditField5, w->EditField6,  w->EditField7,  w->EditField8,
                w->EditField9, w->EditField10, w->EditField11, w->EditField12};
    }

    // The number after the caption of the formation function line.
    static double shownF0(WindowBufferKf *w, const QString &caption)
    {
        const QString text = w->StaticText13->text();
        EXPECT_TRUE(text.startsWith(caption)) << text.toStdString();
        return Val(text.mid(caption.size()));
    }
};

// pM where a titration passes fraction titrated phi on its physical branch
// (0 <= phi < 100), interpolated between the points of a 0.001 pL grid.
double pMAt(const zorva::MetalLigandSeries &s, double phi)
{
    zorva::Curve curve;
    zorva::ligandTitrationPoints(s, 1000, 40.0f, false, curve);
    for (std::size_t i = 1; i < curve.size(); ++i) {
        const zorva::XY &p = curve[i - 1];
        const zorva::XY &q = curve[i];
        const bool usable = std::isfinite(p.y) && std::isfinite(q.y) && p.x >= 0.0f && q.x >= 0.0f
            && p.x < 100.0f && q.x < 100.0f && p.x != q.x;
        if (usable && (p.x - phi) * (q.x - phi) <= 0.0) {
            return p.y + (phi - p.x) / (q.x - p.x) * (q.y - p.y);
        }
    }
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

TEST_F(BufferKfExamplesTest, DataSetsByPlotTypeAndLogKWithNoteAndTitle)
{
    struct Row
    {
        Integer code;
        bool logMode;
        const char *noteBefore; // Module1.name(1)
        Single aN; // of the shown series: below 1 adds the ligand protonation
        const char *noteAfter;
        const char *title;
        const Texts *texts;
        const char *name; // Module1.name(5)
        std::optional<double> F0;
        const char *pH; // the buffer pH text
    };
    const char *cuCl = "Cu+2 with Cl-";
    const char *coNH3 = "Co+2 with NH3";
    const Row rows[] = {
        // The other ligand: the note is never shortened.
        {11, true, "Cu+2 with NH3", 1.0f, "Cu+2 with NH3",
         "Cu+2 with NH3, Cu+2 with Cl- buffer complexation", &cuClLog, cuCl, 1.2512, "14"},
        {12, false, "Cu+2 with NH3, more", 1.0f, "Cu+2 with NH3, more",
         "Cu+2 with NH3, more, Cu+2 with Cl- buffer complexation", &cuClPlain, cuCl, 1.25, "14"},
        {11, false, "Cu+2 with NH3 plus Cl-", 0.5f, "Cu+2 with NH3 plus Cl-",
         "Cu+2 with NH3 plus Cl-, H6EDTA+2 titrant protonation, Cu+2 with Cl- buffer "
         "complexation",
         &cuClPlain, cuCl, 1.25, "14"},
        // The buffer: cut before " plus" in any case, then before ", ".
        {13, true, "Co+2 with EDTA-4, H6EDTA+2 titrant protonation", 0.5f, "Co+2 with EDTA-4",
         "Co+2 with EDTA-4, H6EDTA+2 titrant protonation, Co+2 with NH3 buffer complexation",
         &coNH3Log, coNH3, 82.433, "9.244"},
        {14, false, "Co+2 with EDTA-4 plus NH3 buffer", 1.0f, "Co+2 with EDTA-4",
         "Co+2 with EDTA-4, Co+2 with NH3 buffer complexation", &coNH3Plain, coNH3, 81.858,
         "9.244"},
        {19, true, "Co+2 with EDTA-4 PLUS Cu, more", 1.0f, "Co+2 with EDTA-4",
         "Co+2 with EDTA-4, Co+2 with NH3 buffer complexation", &coNH3Log, coNH3, 82.433, "9.244"},
        {15, false, "Cu+2 with NH3, b plus c", 1.0f, "Cu+2 with NH3",
         "Cu+2 with NH3, Cu+2 with Cl- buffer complexation", &cuClBufferPlain, cuCl, 1.25, "14"},
        {16, true, "Cu+2 with NH3 Plus Cl-", 1.0f, "Cu+2 with NH3",
         "Cu+2 with NH3, Cu+2 with Cl- buffer complexation", &cuClBufferLog, cuCl, 1.2512, "14"},
        {17, false, "Cu+2 with surplus NH3", 1.0f, "Cu+2 with surplus NH3",
         "Cu+2 with surplus NH3, Cu+2 with Cl- buffer complexation", &cuClBufferPlain, cuCl, 1.25,
         "14"},
        {18, true, "", 1.0f, "", ", Cu+2 with Cl- buffer complexation", &cuClBufferLog, cuCl,
         1.2512, "14"},
        // Outside the family no field changes and the title is still composed.
        {1, true, "Fe+3 plus x, y", 1.0f, "Fe+3 plus x, y",
         "Fe+3 plus x, y, tren buffer complexation", &untouched, "tren", std::nullopt, nullptr},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.code) + (r.logMode ? " log " : " plain ") + r.noteBefore);
        WindowBufferKf *w = openIn(r.code, r.logMode);
        ASSERT_EQ(w->CheckboxLogK->isChecked(), r.logMode);
        ASSERT_FALSE(w->Checkboxf->isChecked());
        Module1.doprocess = false;
        for (QLineEdit *f : fields(w)) {
            f->setText("7");
        }
        Module1.doprocess = true;
        Module1.name(0) = "H6EDTA+2";
        Module1.name(5) = "tren";

        for (int press = 1; press <= 2; ++press) { // twice gives the same as once
            SCOPED_TRACE(press);
            Module1.name(1) = r.noteBefore;
            Module1.aN(1) = r.aN;
            w->BevelButtonExample->click();
            for (std::size_t i = 0; i < 12; ++i) {
                EXPECT_EQ(fields(w)[i]->text(), (*r.texts)[i]) << "EditField" << i + 1;
            }
            EXPECT_EQ(Module1.name(5), r.name);
            EXPECT_EQ(Module1.name(1), r.noteAfter);
            EXPECT_EQ(Module1.mytitle(1), r.title);
            EXPECT_TRUE(Module1.doprocess);
        }
        // The switches are read, never written.
        EXPECT_EQ(w->CheckboxLogK->isChecked(), r.logMode);
        EXPECT_EQ(Module1.Kflog(1), r.logMode ? 1 : 0);
        EXPECT_FALSE(w->Checkboxf->isChecked());
        EXPECT_EQ(Module1.iDavies(1), 0);

        if (!r.F0) {
            continue;
        }
        // Applied: both modes load the same constants, the plain texts to
        // two significant figures (1.1 for log 0.06: 0.019 apart).
        const bool other = r.code == 11 || r.code == 12;
        const std::vector<double> &logK = r.name == coNH3 ? coNH3LogK : cuClLogK;
        EXPECT_EQ(Module1.nK(0), static_cast<Integer>(logK.size()));
        for (std::size_t j = 0; j < 6; ++j) {
            const double K = Module1.Kf(static_cast<Integer>(j) + 1, 0);
            if (j < logK.size()) {
                EXPECT_NEAR(std::log10(K), logK[j], 0.025) << "Kf" << j + 1;
            } else {
                EXPECT_EQ(K, 0.0) << "Kf" << j + 1;
            }
        }
        if (r.name == coNH3) {
            EXPECT_NEAR(std::log10(Module1.Ka(0, 0)), -9.244, 0.001);
        }
        EXPECT_NEAR(
            shownF0(w, other ? "Other formation function = " : "Buffer formation function = "),
            *r.F0, 1e-4 * *r.F0);
        EXPECT_EQ(w->StaticText10->text(), QString("Buffer pH = ") + r.pH);
    }
}

TEST_F(BufferKfExamplesTest, SolveExampleAfterTheTitrationExampleHasNoBufferPH)
{
    // The Solve types' set has no Ka: the Ka of the titration set typed
    // before does not stay behind.
    openIn(13, true)->BevelButtonExample->click();
    ASSERT_GT(Module1.Ka(0, 0), 0.0f);
    WindowBufferKf::ifOpen()->close();
    processEvents();
    Module1.itype = 15;
    WindowBufferKf *w = WindowBufferKf::get();
    processEvents();
    w->BevelButtonExample->click();
    EXPECT_EQ(w->EditField3->text(), "");
    EXPECT_EQ(Module1.Ka(0, 0), 0.0f);
    EXPECT_EQ(w->StaticText10->text(), "Buffer pH = 14");
}

TEST_F(BufferKfExamplesTest, PMetalTitrationInAnAmmoniaBufferAsAUser)
{
    // Co(II) titrated with EDTA in an NH4+/NH3 buffer: the buffer fixes the
    // pH at 9.244, where EDTA is partly protonated, and the ammines hold part
    // of the free metal.
    chooseItem("TitrateKf");
    WindowKf *kf = WindowKf::ifOpen();
    ASSERT_NE(kf, nullptr);
    ASSERT_EQ(Module1.itype, 13);
    ASSERT_FALSE(kf->Checkboxf->isChecked());
    kf->BevelButtonExample->click();
    kf->PushButton6->click(); // "Calc": the ligand acid
    processEvents();
    WindowKa *ka = WindowKa::ifOpen();
    ASSERT_NE(ka, nullptr);
    ka->BevelButtonExample->click();
    kf->PushButton5->click(); // "Calc": the buffer
    processEvents();
    WindowBufferKf *w = WindowBufferKf::ifOpen();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Metal and Buffer Equilibria");
    // Other texts here and in the companions, for the example to replace.
    w->EditField10->setText("+1");
    w->EditField12->setText("0.3");
    ASSERT_EQ(kf->EditField14->text(), "+1");
    ASSERT_EQ(kf->EditField16->text(), "0.3");
    ASSERT_EQ(ka->EditField13->text(), "0.3");
    w->BevelButtonExample->click();
    w->PushButton4->click(); // Apply once more: the same numbers
    processEvents();
    paintNow();

    // The example's metal charge and ionic strength reached the companions.
    EXPECT_EQ(kf->EditField14->text(), "+2");
    EXPECT_EQ(kf->EditField16->text(), "0.1");
    EXPECT_EQ(ka->EditField13->text(), "0.1");
    EXPECT_EQ(ka->EditField11->text(), "9.244");
    EXPECT_EQ(w->StaticText10->text(), "Buffer pH = 9.244");
    // H6EDTA+2: pKa 0.00, 1.49, 2.00, 2.66, 6.16, 10.24; the fraction of
    // EDTA-4 among the free ligand at pH 9.244.
    const std::array<double, 6> pKa = {0.00, 1.49, 2.00, 2.66, 6.16, 10.24};
    const double H = std::pow(10.0, -9.244);
    double sum = 1.0; // [Y]/[Y] + [HY]/[Y] + ...
    double term = 1.0;
    for (int j = 5; j >= 0; --j) {
        term *= H / std::pow(10.0, -pKa[static_cast<std::size_t>(j)]);
        sum += term;
    }
    const double aN = 1.0 / sum;
    EXPECT_NEAR(Val(kf->EditField9->text()), aN, 2e-3 * aN) << kf->EditField9->text().toStdString();
    EXPECT_NEAR(Module1.aN(1), aN, 2e-3 * aN);

    // The ammine formation function reaches the series.
    const double F0 = 82.433;
    EXPECT_NEAR(Val(kf->EditField10->text()), F0, 1e-4 * F0);
    EXPECT_NEAR(Module1.F0prime(1), F0, 1e-4 * F0);

    // Half-way the free metal (ammines included) is half the diluted
    // initial metal, 0.1 x 50 / 75 / 2, of which 1/F0 is the aquo ion; at
    // twice the equivalence the complex and the excess ligand are equal, so
    // [M] = 1/(Kf1 aN) whatever F0.
    const zorva::MetalLigandSeries s = metal::metalSeries(Module1, 1);
    ASSERT_FALSE(s.corrected);
    EXPECT_NEAR(pMAt(s, 0.5), -std::log10(0.1 * 50.0 / 75.0 / 2.0) + std::log10(F0), 0.005);
    EXPECT_NEAR(pMAt(s, 2.0), 16.45 + std::log10(aN), 0.005);
}
