// The example and clear buttons of the reduction equilibria window: what
// each stores into the shown series, and what it leaves alone.

#include "redox/window_e.h"
#include "shell/core/plot_types.h"
#include "shell/shared_state.h"
#include "support/gui_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <string>
#include <vector>

namespace {

class EExamplesTest : public GuiTest
{
protected:
    // ab(1) is set before the menu item is chosen because the item can depend on it: SolveRho
    // opens as plot type 38 with 1 and as 37 with -1. The result is null when no window opened, so
    // callers assert it before use.
    static WindowE *choose(const char *item, Integer ab1 = 1)
    {
        Module1.ab(1) = ab1;
        chooseItem(item);
        return WindowE::ifOpen();
    }
};

// What one example button must leave behind. species lists all seven fields, blanks included,
// while E0, n and H hold just nK entries, so table row j is found at index j - 1 and rows above nK
// have no entry.
struct Expected
{
    const char *name;
    std::array<const char *, 7> species;
    Integer nK;
    std::vector<float> E0; // EE(0, 1..nK)
    std::vector<float> n; // EE(1, 1..nK)
    std::vector<float> H; // EE(2, 1..nK)
};

// Row j joins species j and j + 1, so five species give nK = 4. Row 3, for example, joins V+3 and
// VO+2 with E° 0.337, one electron and two H+.
const Expected vanadium {"Vanadium",
                         {"V(s)", "V+2", "V+3", "VO+2", "VO2+", "", ""},
                         4,
                         {-1.125f, -0.255f, 0.337f, 1.001f},
                         {2, 1, 1, 1},
                         {0, 0, 2, 2}};
const Expected manganese {"Manganese",
                          {"Mn(s)", "Mn+2", "Mn+3", "MnO2", "MnO4-2", "MnO4-", ""},
                          5,
                          {-1.182f, 1.56f, 0.90f, 2.258f, 0.56f},
                          {2, 1, 1, 2, 1},
                          {0, 0, 4, 4, 0}};
// The shortest set: three species and two couples, so species fields 4 to 7 and rows 3 to 6 must
// come out empty.
const Expected iron {"Iron", {"Fe(s)", "Fe+2", "Fe+3", "", "", "", ""}, 2, {-0.44f, 0.771f}, {2, 1},
                     {0, 0}};

} // namespace

TEST_F(EExamplesTest, EachExampleFillsAndAppliesTheShownSeries)
{
    // Loaded over a form of seven species on series 2 of an overlay set:
    // the species the example lacks are emptied, the plot title takes the
    // data-set name, and the plot type, the style and series 1 stay.
    struct Case
    {
        const char *item;
        void (WindowE::*press)();
        // A reference is enough here, as the sets it binds to are constants of namespace scope and
        // outlive the table.
        const Expected &e;
    };
    const Case cases[] = {
        {"DistributionE", &WindowE::BevelButtonExample_Action, vanadium},
        {"LogConcE", &WindowE::BevelButtonExample2_Action, manganese},
        {"Frost", &WindowE::BevelButtonExample3_Action, iron},
        {"SolveRho", &WindowE::BevelButtonExample2_Action, manganese},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.e.name);
        WindowE *w = choose(c.item);
        ASSERT_NE(w, nullptr);
        const Integer code = Module1.itype;
        // Plot types that allow overlays are tested with series 2 shown out of two, the others
        // with their single series.
        const Integer no = zorva::plotType(code).overlay ? 2 : 1;
        Module1.no = no;
        Module1.no2 = no;
        Module1.io = no == 2 ? 1 : 0;
        // Every species and E° field gets a filler first, so that a cell the example fails to
        // empty shows up. With iron, S4 to S7 and the 9 in rows 3 to 6 have to disappear.
        for (int i = 1; i <= WindowE::species; ++i) {
            w->EditField1[i]->setText(QString("S%1").arg(i));
        }
        for (int j = 1; j <= WindowE::rows; ++j) {
            w->EditField4[j]->setText("9");
        }
        // A marker in series 1. With two series it must survive the load into series 2; with one
        // series the example itself replaces it by 0.
        Module1.pH(1) = 4.0f;
        (w->*c.press)();

        const Integer s = no;
        EXPECT_EQ(Module1.itype, code);
        EXPECT_EQ(Module1.ab(1), 1);
        EXPECT_EQ(Module1.nK(s), c.e.nK);
        EXPECT_EQ(Module1.iMs(s), 1);
        EXPECT_FLOAT_EQ(Module1.pH(s), 0.0f);
        EXPECT_FLOAT_EQ(Module1.C(s), 0.1f);
        EXPECT_EQ(Module1.cursor_pos, ".5");
        EXPECT_EQ(Module1.EEtext(0, 0, s), c.e.name);
        EXPECT_EQ(Module1.name(3), c.e.name);
        EXPECT_EQ(Module1.mytitle(3), c.e.name);
        for (int i = 1; i <= WindowE::species; ++i) {
            EXPECT_EQ(w->EditField1[i]->text(), c.e.species[static_cast<std::size_t>(i - 1)]);
            // speciesname counts from 0 and the form fields from 1, so field 1 pairs with
            // speciesname(0, s).
            EXPECT_EQ(Module1.speciesname(i - 1, s), c.e.species[static_cast<std::size_t>(i - 1)]);
        }
        for (int j = 1; j <= WindowE::rows; ++j) {
            SCOPED_TRACE("row " + std::to_string(j));
            const auto k = static_cast<std::size_t>(j - 1);
            // Besides choosing the expected value, this keeps k inside the vectors: for iron, row
            // 3 gives k = 2, one past the last of its two entries, and 0 is expected instead.
            const bool used = j <= c.e.nK;
            EXPECT_FLOAT_EQ(Module1.EE(0, j, s), used ? c.e.E0[k] : 0.0f);
            EXPECT_FLOAT_EQ(Module1.EE(1, j, s), used ? c.e.n[k] : 0.0f);
            EXPECT_FLOAT_EQ(Module1.EE(2, j, s), used ? c.e.H[k] : 0.0f);
            EXPECT_EQ(Module1.EEtext(4, j, s).isEmpty(), !used);
        }
        EXPECT_EQ(w->EditField5->text(), "0");
        EXPECT_EQ(w->EditField6->text(), ".5");
        EXPECT_EQ(w->EditField7->text(), "0.1");
        if (no == 2) {
            EXPECT_FLOAT_EQ(Module1.pH(1), 4.0f); // the other series stays
        }
        // Label8 carries the warning about refused entries, so it stays hidden when every example
        // text is accepted.
        EXPECT_FALSE(WindowE::shown(w->Label8));
        EXPECT_TRUE(Module1.doprocess);
        w->close();
        processEvents();
    }
}

TEST_F(EExamplesTest, ExampleTextsAreTypedAsListed)
{
    // The row texts as typed (the records print them so).
    WindowE *w = choose("DistributionE");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample2->click();
    // Columns are n, H+, H2O and E°, but the first index of EEtext runs 2, 3, 5, 4 in that order,
    // since E° is kept at 4 and water at 5. Texts are compared because a number would not tell
    // 0.90 from 0.9. The blank sixth row is the one manganese leaves unused.
    const char *rows[][4]
        = {{"2", "0", "0", "-1.182"}, {"1", "0", "0", "1.56"}, {"1", "4", "2", "0.90"},
           {"2", "4", "2", "2.258"},  {"1", "0", "0", "0.56"}, {"", "", "", ""}};
    for (int j = 1; j <= WindowE::rows; ++j) {
        SCOPED_TRACE("row " + std::to_string(j));
        EXPECT_EQ(Module1.EEtext(2, j, 1), rows[j - 1][0]); // n
        EXPECT_EQ(Module1.EEtext(3, j, 1), rows[j - 1][1]); // H+
        EXPECT_EQ(Module1.EEtext(5, j, 1), rows[j - 1][2]); // H2O
        EXPECT_EQ(Module1.EEtext(4, j, 1), rows[j - 1][3]); // E°
    }
    // The third example's button is never shown.
    EXPECT_TRUE(w->BevelButtonExample3->isHidden());
    EXPECT_EQ(w->BevelButtonExample->text(), "example 1");
    EXPECT_EQ(w->BevelButtonExample2->text(), "example 2");
}

TEST_F(EExamplesTest, ClearStoresAnEmptySeries)
{
    for (const Integer ab1 : {-1, 1}) {
        SCOPED_TRACE(ab1);
        WindowE *w = choose("SolveRho", ab1);
        ASSERT_NE(w, nullptr);
        const Integer code = Module1.itype;
        // The example is loaded first so that the clear has texts, numbers, names and a marked
        // potential to remove.
        w->BevelButtonExample->click();
        w->BevelButtonClear->click();
        for (int i = 1; i <= WindowE::species; ++i) {
            EXPECT_EQ(w->EditField1[i]->text(), "");
        }
        for (int j = 1; j <= WindowE::rows; ++j) {
            for (QLineEdit *f :
                 {w->EditField2[j], w->EditField3[j], w->EditField8[j], w->EditField4[j]}) {
                EXPECT_EQ(f->text(), "");
            }
        }
        // pH is the one field reset to a 0 rather than to blank. The emptied concentration field
        // still stores the number 0, as checked below.
        EXPECT_EQ(w->EditField5->text(), "0");
        EXPECT_EQ(w->EditField6->text(), "");
        EXPECT_EQ(w->EditField7->text(), "");
        EXPECT_EQ(Module1.name(3), "");
        EXPECT_EQ(Module1.mytitle(3), "");
        EXPECT_EQ(Module1.EEtext(0, 0, 1), "");
        EXPECT_EQ(Module1.nK(1), 0);
        EXPECT_EQ(Module1.iMs(1), 0);
        EXPECT_FLOAT_EQ(Module1.pH(1), 0.0f);
        EXPECT_FLOAT_EQ(Module1.C(1), 0.0f);
        EXPECT_FLOAT_EQ(Module1.EE(0, 1, 1), 0.0f);
        EXPECT_EQ(Module1.cursor_pos, "");
        // The example's .5 would mark a potential in this plot type; with the field empty, nothing
        // is marked.
        EXPECT_EQ(Module1.icursor, 0);
        // Style and code stay.
        EXPECT_EQ(Module1.itype, code);
        EXPECT_EQ(Module1.ab(1), ab1);
        // Button 1 stands for ab(1) = 1 and button 0 for -1, so the form must still agree with the
        // stored style after the clear.
        EXPECT_EQ(w->RadioButton1[1]->isChecked(), ab1 == 1);
        EXPECT_TRUE(Module1.doprocess);
        w->close();
        processEvents();
    }
}
