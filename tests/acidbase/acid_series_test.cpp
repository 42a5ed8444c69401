// The acid-base bridge between the shared state and the family's core: a
// series typed into the acid-base window reads back as typed, the
// hydrogen-ion solve and the alpha table write back what closed forms give,
// and a series whose charges the coefficient table cannot hold has its
// corrections switched off with one message.

#include "acidbase/acid_series.h"
#include "acidbase/window_ka.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

const QString kChargesTooLarge
    = QStringLiteral("Ion charges are too large for activity corrections!");

class AcidSeriesTest : public GuiTest
{
protected:
    void TearDown() override
    {
        if (WindowKa *w = WindowKa::ifOpen()) {
            w->close();
        }
        processEvents();
        GuiTest::TearDown();
    }
};

// A monoprotic acid (or, with no constant, a strong acid or base through its
// spectator charge) of total C mol/L in series s, as the acid-base window
// leaves it after Apply.
void loadAcid(Integer s, float C, float Ka, Integer chargeH = 0, Integer counter = 0)
{
    Module1.nK(s) = Ka > 0.0f ? 1 : 0;
    Module1.Ka(1, s) = Ka;
    Module1.C(s) = C;
    Module1.Kw(s) = 1e-14;
    Module1.chargeH(s) = chargeH;
    Module1.counter(s) = counter;
    Module1.iDavies(s) = 0;
    Module1.ionicstrength(s) = 0.0f;
}

} // namespace

TEST_F(AcidSeriesTest, ASeriesReadsBackAsTyped)
{
    Module1.ab(1) = 1;
    chooseItem("TitrateAcid");
    WindowKa *w = WindowKa::ifOpen();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->CheckboxLogK->isChecked());
    type(w->EditField1, "0.1");
    type(w->EditField8, "0.05");
    type(w->EditField12, "25");
    type(w->EditField2[0], "-2.15");
    type(w->EditField2[1], "-7.2");
    type(w->EditFieldKw, "-13.8");
    type(w->EditField9, "1");
    type(w->EditField10, "-1");
    w->RadioButton1[0]->click(); // strong acid titrant
    w->Checkboxf->click();
    type(w->EditField13, "0.1");
    w->PushButton4->click();
    processEvents();

    const zorva::AcidBaseSeries s = acidbase::acidSeries(Module1, 1);
    EXPECT_EQ(s.nK, 2);
    EXPECT_EQ(s.constants().size(), 2u);
    EXPECT_EQ(s.Ka[0], static_cast<float>(std::pow(10.0, -2.15)));
    EXPECT_EQ(s.Ka[1], static_cast<float>(std::pow(10.0, -7.2)));
    EXPECT_EQ(s.C, 0.1f);
    EXPECT_EQ(s.B, 0.05f);
    EXPECT_EQ(s.mL, 25.0f);
    EXPECT_EQ(s.Kw, std::pow(10.0, -13.8));
    EXPECT_EQ(s.chargeH, 1);
    EXPECT_EQ(s.counter, -1);
    EXPECT_EQ(s.ab, -1);
    EXPECT_TRUE(s.corrected);
    ASSERT_NE(s.coefficients(), nullptr);
    EXPECT_EQ(*s.coefficients(), zorva::daviesCoefficients(0.1f));
    EXPECT_LT(s.f[2], 1.0f);
}

TEST_F(AcidSeriesTest, HydrogenSolveWritesBackTheClosedFormPH)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double Ka = 1.75e-5f;
    struct Row
    {
        const char *what;
        std::function<void()> load;
        Integer no, no2;
        double pH; // closed form; NaN: no answer in pH 0..14
    };
    const Row rows[] = {
        // [H+]² / (C - [H+]) = Ka, water left out: pH 2.88.
        {"0.1 M acetic acid", [] { loadAcid(1, 0.1f, 1.75e-5f); }, 1, 1,
         -std::log10((-Ka + std::sqrt(Ka * Ka + 4.0 * Ka * static_cast<double>(0.1f))) / 2.0)},
        // Equal acid and conjugate base: pH = pKa. Every series is a solute,
        // the answer goes to the series shown (no2).
        {"acetic acid and sodium acetate, 0.1 M each",
         [] {
             loadAcid(1, 0.1f, 1.75e-5f);
             loadAcid(2, 0.1f, 1.75e-5f, 0, 1);
         },
         2, 2, -std::log10(Ka)},
        {"2 M HCl: below pH 0", [] { loadAcid(1, 2.0f, 0.0f, 0, -1); }, 1, 1, nan},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        Module1.itype = 6;
        r.load();
        Module1.no = r.no;
        Module1.no2 = r.no2;
        Module1.H(r.no2) = 0.5;
        Module1.Katext(11, r.no2) = QStringLiteral("typed");
        acidbase::solveHydrogen(Module1);
        EXPECT_FLOAT_EQ(Module1.maxx, 14.0f);
        if (std::isnan(r.pH)) {
            EXPECT_EQ(Module1.icursor, 2);
            EXPECT_EQ(Module1.cursor_pos, " No answer found.");
            EXPECT_EQ(Module1.H(r.no2), 0.5);
            EXPECT_EQ(Module1.Katext(11, r.no2), "typed");
            continue;
        }
        EXPECT_EQ(Module1.icursor, 1);
        EXPECT_NEAR(Val(Module1.cursor_pos), r.pH, 0.001); // one grid step
        EXPECT_EQ(Module1.Katext(11, r.no2), Module1.cursor_pos);
        EXPECT_DOUBLE_EQ(Module1.H(r.no2), std::pow(10.0, -Val(Module1.cursor_pos)));
    }
}

TEST_F(AcidSeriesTest, AlphaTableWritesTheFractionsBack)
{
    loadAcid(3, 0.1f, 1.75e-5f);
    const double Ka = 1.75e-5f;
    const QString pKa = QString::number(-std::log10(Ka), 'g', 17);
    const zorva::AlphaTable t = acidbase::solveAlpha(Module1, 3, pKa);
    // At pH = pKa the acid is half dissociated.
    EXPECT_NEAR(Module1.H(3), Ka, 1e-12 * Ka);
    EXPECT_NEAR(Module1.a(0), 0.5, 1e-6);
    EXPECT_NEAR(Module1.a(1), 0.5, 1e-6);
    EXPECT_NEAR(Module1.D0, 2.0, 1e-6);
    EXPECT_NEAR(Module1.nH(3), 0.5f, 1e-6f);
    EXPECT_EQ(t.nK, 1);
    EXPECT_EQ(t.concentration[1].value, static_cast<double>(0.1f) * Module1.a(1));

    // A blank chosen pH means [H+] = 1 mol/L.
    acidbase::solveAlpha(Module1, 3, QString());
    EXPECT_EQ(Module1.H(3), 1.0);
}

TEST_F(AcidSeriesTest, ChargesBeyondTheTableSwitchCorrectionsOffWithOneMessage)
{
    // Every route that reads a corrected series into the core; charge +12 on
    // the fully protonated species lies beyond the coefficient table (|z| <=
    // 10), charge +10 (species +10 and +9) does not.
    struct Route
    {
        const char *what;
        std::function<void()> run;
    };
    const std::vector<Route> routes = {
        {"the plots' checked series", [] { acidbase::checkedAcidSeries(Module1, 1); }},
        {"Module1.alpha", [] { Module1.alpha(1e-4f, 1); }},
        {"the alpha table", [] { acidbase::solveAlpha(Module1, 1, QStringLiteral("4")); }},
        {"the hydrogen-ion solve", [] { acidbase::solveHydrogen(Module1); }},
    };
    for (const Route &route : routes) {
        for (const Integer chargeH : {Integer {10}, Integer {12}}) {
            SCOPED_TRACE(std::string(route.what) + ", charge " + std::to_string(chargeH));
            loadAcid(1, 0.1f, 1.75e-5f, chargeH, -chargeH);
            Module1.no = 1;
            Module1.no2 = 1;
            Module1.iDavies(1) = 1;
            Module1.ionicstrength(1) = 0.1f;
            Module1.davies(1);
            fake.messages.clear();
            route.run();
            route.run(); // off now: nothing more to report
            processEvents();
            const bool fits = chargeH <= 10;
            EXPECT_EQ(Module1.iDavies(1), fits ? 1 : 0);
            EXPECT_EQ(fake.messages, fits ? QStringList() : QStringList {kChargesTooLarge});
        }
    }
    // The series read after the switch is uncorrected.
    EXPECT_FALSE(acidbase::checkedAcidSeries(Module1, 1).corrected);
}
