// The "example" and "clear" buttons of the master ion window: the built-in
// data set in log and plain entry, what it leaves alone, and what clearing
// empties and keeps.

#include "shell/shared_state.h"
#include "solubility/window_k.h"
#include "support/gui_test.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cstddef>

namespace {

// Checks the built-in silver chloride example and the clear button by comparing the form's fields
// with the values stored in Module1. The example test first fills the fields with junk, so that a
// value left over from before cannot pass as a result. The clear test sets up two overlay series
// and shows the second, so that it can tell the shown series from the stored one. Both rely on the
// window being opened through choose, which sets the style first.
class KExamplesTest : public GuiTest
{
protected:
    static WindowK *choose(const char *item, Integer ab1 = -1)
    {
        Module1.ab(1) = ab1;
        chooseItem(item);
        return WindowK::ifOpen();
    }

    // Fills every field with text the example must replace.
    static void scribble(WindowK *w)
    {
        // Processing is off while the junk goes in, so the sevens reach the widgets without being
        // applied as data; it has to be on again before the example is clicked.
        Module1.doprocess = false;
        for (std::size_t i = 0; i < w->EditField1.size(); ++i) {
            for (QLineEdit *f : {w->EditField1[i], w->EditField2[i], w->EditField3[i],
                                 w->EditField4[i], w->EditField8[i]}) {
                f->setText("7");
            }
        }
        for (QLineEdit *f :
             {w->EditField5, w->EditField6, w->EditField7, w->Editfield9, w->EditField10}) {
            f->setText("7");
        }
        Module1.doprocess = true;
    }
};

} // namespace

TEST_F(KExamplesTest, SilverChlorideInTheCurrentEntry)
{
    struct Case
    {
        const char *item;
        bool exponents, corrections;
        std::array<const char *, 6> K;
    };
    const std::array<const char *, 6> logK = {"-9.7", "-6.4", "-4.4", "-3.4", "-3.7", "-2"};
    // The lists agree only to rounding: "-6.4" gives 3.98e-7 against 4.0e-7, but "-9.7" gives
    // about 2.0e-10 against 1.8e-10. A test on the stored constant must therefore use the value of
    // the entry in force.
    const std::array<const char *, 6> plainK
        = {"1.8e-10", "4.0e-7", "4.0e-5", "4.0e-4", "2.0e-4", ".01"};
    // The four rows cover each menu item once and every combination of log or plain entry with the
    // f box on or off.
    const Case cases[] = {
        {"Distribution", true, false, logK},
        {"LogConc", false, false, plainK},
        {"SolveSpecies", true, true, logK},
        {"SolveMaster", false, true, plainK},
    };
    const std::array<const char *, 6> weights = {"1", "1", "1", "1", "1", "0"};
    const std::array<const char *, 6> species
        = {"Ag+", "AgCl(aq)", "AgCl2-", "AgCl3-2", "AgCl4-3", "K+"};
    const std::array<const char *, 6> n = {"-1", "0", "1", "2", "3", "0"};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.exponents ? " log" : " plain"));
        WindowK *w = choose(c.item);
        ASSERT_NE(w, nullptr);
        if (w->CheckboxExp->isChecked() != c.exponents) {
            w->CheckboxExp->click();
        }
        // The click toggles, so this counts on the box being off in a newly opened window, which
        // the reset at the end of each pass provides for.
        if (c.corrections) {
            w->Checkboxf->click();
        }
        const Integer code = Module1.itype;
        scribble(w);
        w->BevelButtonExample->click();

        EXPECT_EQ(w->EditField5->text(), "Cl-");
        EXPECT_EQ(w->EditField6->text(), "");
        EXPECT_EQ(w->EditField7->text(), "");
        EXPECT_EQ(w->Editfield9->text(), "0.1");
        EXPECT_EQ(w->EditField10->text(), "2");
        for (std::size_t i = 0; i < w->EditField1.size(); ++i) {
            SCOPED_TRACE(i);
            // The example fills rows 0 to 5; the rows after them held "7" and must come out blank.
            const bool row = i < 6;
            EXPECT_EQ(w->EditField1[i]->text(), row ? weights[i] : "");
            EXPECT_EQ(w->EditField2[i]->text(), row ? species[i] : "");
            EXPECT_EQ(w->EditField3[i]->text(), row ? c.K[i] : "");
            EXPECT_EQ(w->EditField4[i]->text(), row ? n[i] : "");
            EXPECT_EQ(w->EditField8[i]->text(), "");
        }
        // The index 2 here is not the series, which is 1 in this test.
        EXPECT_EQ(Module1.name(2), "AgCl(s) with 0.01 M K+");
        EXPECT_EQ(Module1.mytitle(2), "AgCl(s) with 0.01 M K+");
        // The switches and the code stay; the data set is applied.
        EXPECT_EQ(w->CheckboxExp->isChecked(), c.exponents);
        EXPECT_EQ(w->Checkboxf->isChecked(), c.corrections);
        EXPECT_EQ(Module1.itype, code);
        // Six rows are filled but they count from 0, so nK is 5.
        EXPECT_EQ(Module1.nK(1), 5);
        EXPECT_EQ(Module1.masterion(1), "Cl-");
        EXPECT_EQ(Module1.Ktext(0, 0, 1), "AgCl(s) with 0.01 M K+");
        w->close();
        processEvents();
        resetModule1();
    }
}

TEST_F(KExamplesTest, ClearEmptiesTheShownSeriesOnly)
{
    WindowK *w = choose("Distribution");
    ASSERT_NE(w, nullptr);
    // An overlay of two series, the second shown; series 1 as stored: Ag+
    // with log K -9.7.
    Module1.no = 2;
    // From here on the window's actions are meant for series 2, while series 1 is written straight
    // into the shared state.
    Module1.no2 = 2;
    Module1.io = 1;
    Module1.Kslog(1) = 1;
    Module1.Ktext(2, 0, 1) = "Ag+";
    Module1.Ktext(3, 0, 1) = "-9.7";
    Module1.speciesname(0, 1) = "Ag+";
    // This is 10^-9.7, matching the text stored for the row.
    Module1.Ks(1, 0, 1) = 1.995e-10f;
    w->Checkboxf->click();
    w->BevelButtonExample->click();
    // A constant species widens the window, which gives the clear button a width to undo.
    type(w->EditField6, "CO2(g)");
    type(w->EditField7, "1e-3");
    ASSERT_EQ(w->width(), WindowK::wideWidth);

    w->BevelButtonClear->click();
    for (std::size_t i = 0; i < w->EditField1.size(); ++i) {
        SCOPED_TRACE(i);
        for (QLineEdit *f : {w->EditField1[i], w->EditField2[i], w->EditField3[i], w->EditField4[i],
                             w->EditField8[i]}) {
            EXPECT_EQ(f->text(), "");
        }
        const auto row = static_cast<Integer>(i);
        EXPECT_TRUE(Module1.speciesname(row, 2).isEmpty());
        // All four values kept for a row are checked, not just the constant at index 1.
        for (Integer k = 0; k <= 3; ++k) {
            EXPECT_EQ(Module1.Ks(k, row, 2), 0.0f);
        }
    }
    // EditField5 and Editfield9 are left out on purpose: clearing keeps them, as checked further
    // down.
    for (QLineEdit *f : {w->EditField6, w->EditField7, w->EditField10}) {
        EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
    }
    EXPECT_EQ(w->width(), WindowK::narrowWidth);
    EXPECT_TRUE(Module1.name(2).isEmpty());
    EXPECT_TRUE(Module1.mytitle(2).isEmpty());
    // Kept: the master ion, the ionic strength, the switches, series 1.
    EXPECT_EQ(w->EditField5->text(), "Cl-");
    EXPECT_EQ(w->Editfield9->text(), "0.1");
    EXPECT_TRUE(w->Checkboxf->isChecked());
    EXPECT_TRUE(w->CheckboxExp->isChecked());
    EXPECT_EQ(Module1.speciesname(0, 1), "Ag+");
    EXPECT_NEAR(Module1.Ks(1, 0, 1), 1.995e-10, 1e-13);
    // With no species left the count falls back to 0.
    EXPECT_EQ(Module1.nK(2), 0);
}
