// The redox titration window: opened from the menus, typed into, stored and
// refilled, its species counts and legend names, the role popups, the mL box
// and the warning label over the overlay set, the navigator and Clear.

#include "options/window_title.h"
#include "redox/window_r.h"
#include "shell/menu_bar.h"
#include "shell/numtext.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"
#include "support/gui_test.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <cfloat>
#include <set>
#include <string>

namespace {

using Species = std::array<QString, WindowR::species>;

class RTest : public GuiTest
{
protected:
    static WindowR *choose(const char *item)
    {
        chooseItem(item);
        return WindowR::ifOpen();
    }

    static void typeSpecies(WindowR *w, const Species &names)
    {
        for (int i = 1; i <= WindowR::species; ++i) {
            type(w->EditField1[i], names[static_cast<std::size_t>(i - 1)]);
        }
    }

    static void pressEnter(QWidget *focus) { QTest::keyClick(focus, Qt::Key_Return); }

    // Chooses row r of a popup as a user would: open it, pick the row.
    static void pick(QComboBox *popup, int r)
    {
        popup->setFocus();
        QTest::keyClick(popup, r == 0 ? Qt::Key_Up : Qt::Key_Down);
    }

    static void overlay()
    {
        menuItem("OptionOverlay")->trigger();
        processEvents();
    }
};

} // namespace

TEST_F(RTest, OpensFromBothMenuItems)
{
    // Both plot types open the same form; the volume row follows the one
    // global mL setting; Close clears the open flag.
    struct Row
    {
        const char *item;
        Integer code;
        Integer imL;
    };
    const Row rows[] = {{"TitrateE", 33, 0},
                        {"TitrateDistributionVolts", 34, 0},
                        {"TitrateE", 33, 1},
                        {"TitrateDistributionVolts", 34, 1}};
    for (const Row &r : rows) {
        SCOPED_TRACE(std::string(r.item) + " mL " + std::to_string(r.imL));
        Module1.imL = r.imL;
        WindowR *w = choose(r.item);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(Module1.windowRisopen);
        EXPECT_EQ(Module1.itype, r.code);
        EXPECT_EQ(w->windowTitle(), "Redox titration");
        EXPECT_EQ(w->size(), QSize(460, 505));
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        EXPECT_EQ(w->CheckboxmL->isChecked(), r.imL == 1);
        EXPECT_EQ(WindowR::shown(w->EditField9), r.imL == 1);
        EXPECT_EQ(WindowR::shown(w->StaticText60), r.imL == 1);
        EXPECT_EQ(Module1.imL, r.imL);
        EXPECT_TRUE(Module1.doprocess);
        // Opening applied the empty form to series 1; with the mL axis its
        // missing amounts are named.
        EXPECT_EQ(WindowR::warningOf(w->Label3), r.imL == 1 ? WindowR::molarityWarning : QString());
        w->PushButton1->click();
        processEvents();
        EXPECT_FALSE(Module1.windowRisopen);
        EXPECT_EQ(WindowR::ifOpen(), nullptr);
    }
}

TEST_F(RTest, FormAsCreated)
{
    WindowR *w = choose("TitrateE");
    ASSERT_NE(w, nullptr);
    const QList<QWidget *> all = w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    std::set<QString> names;
    for (QWidget *c : all) {
        names.insert(c->objectName());
    }
    // 8 species, 6 rows of 4 fields and 4 labels, 35 others: each named once.
    EXPECT_EQ(all.size(), 8 + 6 * 8 + 35);
    EXPECT_EQ(names.size(), static_cast<std::size_t>(all.size()));
    EXPECT_EQ(w->EditField1[1]->geometry(), QRect(177, 17, 60, 22));
    EXPECT_EQ(w->EditField1[4]->geometry(), QRect(396, 17, 60, 22));
    EXPECT_EQ(w->EditField1[5]->geometry(), QRect(177, 195, 60, 22));
    EXPECT_EQ(w->EditField1[8]->geometry(), QRect(396, 195, 60, 22));
    EXPECT_EQ(w->EditField2[1]->geometry(), QRect(68, 77, 25, 22));
    EXPECT_EQ(w->EditField3[3]->geometry(), QRect(136, 147, 25, 22));
    EXPECT_EQ(w->EditField10[4]->geometry(), QRect(284, 255, 25, 22));
    EXPECT_EQ(w->EditField4[6]->geometry(), QRect(396, 325, 60, 22));
    EXPECT_EQ(w->control("StaticText77")->geometry(), QRect(366, 325, 30, 20));
    EXPECT_EQ(w->control("Label04")->geometry(), QRect(270, 325, 10, 20));
    EXPECT_EQ(qobject_cast<QLabel *>(w->control("StaticText21"))->text(), QString("E\u00b0 ="));
    EXPECT_EQ(w->PopupMenu1->geometry(), QRect(6, 46, 132, 20));
    EXPECT_EQ(w->PopupMenu2->geometry(), QRect(6, 223, 132, 20));
    ASSERT_EQ(w->PopupMenu1->count(), 2);
    ASSERT_EQ(w->PopupMenu2->count(), 2);
    EXPECT_EQ(w->PopupMenu1->itemText(0), "analyte (flask)");
    EXPECT_EQ(w->PopupMenu1->itemText(1), "titrant (buret)");
    EXPECT_EQ(w->PopupMenu2->itemText(0), "titrant (buret)");
    EXPECT_EQ(w->PopupMenu2->itemText(1), "analyte (flask)");
    EXPECT_EQ(w->PopupMenu1->currentIndex(), 0);
    EXPECT_EQ(w->PopupMenu2->currentIndex(), 0);
    EXPECT_EQ(w->Label3->geometry(), QRect(60, 357, 154, 38));
    EXPECT_TRUE(w->Label3->font().bold());
    EXPECT_EQ(w->Label3->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(w->StaticText48->text(),
              "Name is used for plot legend. Numbers\nwill be "
              "subscripted except those after\n+ or - which will be "
              "superscripted.");
    EXPECT_EQ(w->StaticText16->text(), "Overlay\nseries x of x");
    EXPECT_EQ(w->GroupBox2->geometry(), QRect(316, 437, 141, 28));
    EXPECT_EQ(w->BevelButtonKeep->geometry(), QRect(406, 468, 50, 20));
    EXPECT_TRUE(w->PushButton4->isDefault());
    EXPECT_EQ(w->BevelButtonExample->focusPolicy(), Qt::TabFocus);
    for (QWidget *never :
         {static_cast<QWidget *>(w->BevelButtonExample2), static_cast<QWidget *>(w->LabelExample),
          static_cast<QWidget *>(w->Label10), static_cast<QWidget *>(w->Label3)}) {
        EXPECT_TRUE(never->isHidden()) << never->objectName().toStdString();
    }
    // Refilled from the never-stored series 1: the numbers as "0".
    for (QLineEdit *f : {w->EditField5, w->EditField6, w->EditField7, w->EditField8}) {
        EXPECT_EQ(f->text(), "0") << f->objectName().toStdString();
    }

    // Tab: each set's species, molarity and rows (n, H+, H2O, E°), then mL,
    // pH, reference electrode (the volume is hidden) and the two roles,
    // before what the design leaves out.
    QList<QWidget *> expected;
    for (const int first : {1, 5}) {
        for (int i = first; i < first + 4; ++i) {
            expected << w->EditField1[i];
        }
        expected << (first == 1 ? w->EditField7 : w->EditField8);
        for (int j = first == 1 ? 1 : 4; j < (first == 1 ? 4 : 7); ++j) {
            expected << w->EditField2[j] << w->EditField3[j] << w->EditField10[j]
                     << w->EditField4[j];
        }
    }
    expected << w->CheckboxmL << w->EditField5 << w->EditField6 << w->PopupMenu1 << w->PopupMenu2;
    EXPECT_EQ(w->keyboardOrder().mid(0, expected.size()), expected);
}

TEST_F(RTest, StoreAndRetrieveRoundTrip)
{
    // A form typed as a user would, applied with Enter, spoiled, and
    // refilled by stepping away and back: every text comes back as typed,
    // the eight species included, except pH, reference, molarities and
    // volume, which come back as the numbers stored. Texts keep the row
    // order n, H+, E°, H2O; numbers the order E°, n, H+, H2O. Each text is
    // one number (a decimal comma included) or blank; a form with a text
    // that is none is stored not at all.
    WindowR *w = choose("TitrateE");
    ASSERT_NE(w, nullptr);
    const Species species = {"Cu(s)", "Cu+", "Cu+2", "Cu+3", "MnO4-", "MnO4-2", "MnO2", "Mn+2"};
    typeSpecies(w, species);
    struct Row
    {
        QString n, H, H2O, E0;
        std::array<float, 4> numbers; // ER(0..3): E°, n, H+, H2O
    };
    const Row rows[] = {
        {"2", "0", "0", "-0.255", {-0.255f, 2.0f, 0.0f, 0.0f}},
        {"1", "", " ", "0,1", {0.1f, 1.0f, 0.0f, 0.0f}},
        {"1.", "4", "2", ".732", {0.732f, 1.0f, 4.0f, 2.0f}},
        {"", "-3", "", "", {0.0f, 0.0f, -3.0f, 0.0f}},
        {"", "", "", "", {0.0f, 0.0f, 0.0f, 0.0f}},
        {" 3", "4.5e0", "-1", "1.695 ", {1.695f, 3.0f, 4.5f, -1.0f}},
    };
    for (int j = 1; j <= WindowR::rows; ++j) {
        const Row &r = rows[j - 1];
        type(w->EditField2[j], r.n);
        type(w->EditField3[j], r.H);
        type(w->EditField10[j], r.H2O);
        type(w->EditField4[j], r.E0);
    }
    type(w->EditField5, "7.00");
    type(w->EditField6, "0.241");
    type(w->EditField7, "0.10");
    type(w->EditField8, "");
    type(w->EditField9, "25"); // hidden with the mL box off, stored all the same
    Module1.name(3) = "Copper";
    pressEnter(w->EditField5);

    EXPECT_EQ(Module1.ERtext(0, 0, 1), "Copper");
    for (int i = 1; i <= WindowR::species; ++i) {
        EXPECT_EQ(Module1.ERtext(1, i, 1), species[static_cast<std::size_t>(i - 1)]) << i;
    }
    EXPECT_EQ(Module1.nK(1), 3);
    EXPECT_EQ(Module1.nK2(1), 3);
    EXPECT_EQ(Module1.iMs(1), 1);
    EXPECT_FLOAT_EQ(Module1.pH(1), 7.0f);
    EXPECT_FLOAT_EQ(Module1.ref(1), 0.241f);
    EXPECT_FLOAT_EQ(Module1.C(1), 0.1f);
    EXPECT_FLOAT_EQ(Module1.B(1), 0.0f);
    EXPECT_FLOAT_EQ(Module1.mL(1), 25.0f);
    for (int j = 1; j <= WindowR::rows; ++j) {
        SCOPED_TRACE("row " + std::to_string(j));
        const Row &r = rows[j - 1];
        EXPECT_EQ(Module1.ERtext(2, j, 1), r.n);
        EXPECT_EQ(Module1.ERtext(3, j, 1), r.H);
        EXPECT_EQ(Module1.ERtext(4, j, 1), r.E0);
        EXPECT_EQ(Module1.ERtext(5, j, 1), r.H2O);
        for (int k = 0; k <= 3; ++k) {
            EXPECT_FLOAT_EQ(Module1.ER(k, j, 1), r.numbers[static_cast<std::size_t>(k)])
                << "column " << k;
        }
    }
    // Nothing outside the titration's cells.
    EXPECT_EQ(Module1.ERtext(1, 0, 1), "");
    EXPECT_EQ(Module1.ERtext(2, 7, 1), "");
    EXPECT_FLOAT_EQ(Module1.ER(0, 0, 1), 0.0f);

    // A second series; its form typed over, then back to series 1.
    overlay();
    ASSERT_EQ(Module1.no2, 2);
    typeSpecies(w, {"x", "x", "x", "x", "x", "x", "x", "x"});
    for (int j = 1; j <= WindowR::rows; ++j) {
        for (QLineEdit *f :
             {w->EditField2[j], w->EditField3[j], w->EditField10[j], w->EditField4[j]}) {
            type(f, "2");
        }
    }
    for (QLineEdit *f : {w->EditField5, w->EditField6, w->EditField7, w->EditField8}) {
        type(f, "9");
    }
    Module1.name(3) = "other";
    w->PushButton2->click();
    ASSERT_EQ(Module1.no2, 1);
    EXPECT_TRUE(Module1.doprocess);
    EXPECT_EQ(Module1.name(3), "Copper");
    for (int i = 1; i <= WindowR::species; ++i) {
        EXPECT_EQ(w->EditField1[i]->text(), species[static_cast<std::size_t>(i - 1)]) << i;
    }
    for (int j = 1; j <= WindowR::rows; ++j) {
        SCOPED_TRACE("row " + std::to_string(j));
        const Row &r = rows[j - 1];
        EXPECT_EQ(w->EditField2[j]->text(), r.n);
        EXPECT_EQ(w->EditField3[j]->text(), r.H);
        EXPECT_EQ(w->EditField10[j]->text(), r.H2O);
        EXPECT_EQ(w->EditField4[j]->text(), r.E0);
    }
    EXPECT_EQ(w->EditField5->text(), "7");
    EXPECT_EQ(w->EditField6->text(), "0.241");
    EXPECT_EQ(w->EditField7->text(), "0.1");
    EXPECT_EQ(w->EditField8->text(), "0");
    EXPECT_EQ(w->EditField9->text(), "25");
    // The arrow stored series 2 as it was left.
    EXPECT_EQ(Module1.ERtext(1, 8, 2), "x");
    EXPECT_EQ(Module1.ERtext(0, 0, 2), "other");

    // A series never stored reads back empty, the numbers as "0", no name.
    w->retrieve(7);
    EXPECT_EQ(w->EditField1[8]->text(), "");
    EXPECT_EQ(w->EditField4[1]->text(), "");
    EXPECT_EQ(w->EditField9->text(), "0");
    EXPECT_EQ(Module1.name(3), "");
}

TEST_F(RTest, SpeciesCountsSolidAndGap)
{
    // nK (nK2) is the last couple whose upper species field holds any text;
    // only reductant species 1 decides the solid, letter case aside; an
    // empty species among those the couples link is a gap, named in Label3
    // after Apply.
    struct Case
    {
        const char *what;
        Species species;
        Integer nK, nK2, iMs;
        bool gap;
    };
    const Case cases[] = {
        {"example sets", {"V+2", "V+3", "VO+2", "VO2+", "MnO4-", "Mn+2", "", ""}, 3, 1, 0, false},
        {"reductant 1..3", {"A", "B", "C", "", "P", "", "", ""}, 2, 0, 0, false},
        {"reductant 1 and 4", {"A", "", "", "D", "", "", "", ""}, 3, 0, 0, true},
        {"solid reductant", {"Cu(s)", "Cu+2", "", "", "", "", "", ""}, 1, 0, 1, false},
        {"capital S", {"CU(S)", "Cu+2", "", "", "", "", "", ""}, 1, 0, 1, false},
        {"solid oxidant", {"", "", "", "", "Mn(s)", "Mn+2", "", ""}, 0, 1, 0, false},
        {"oxidant 5 and 7", {"", "", "", "", "P", "", "R", ""}, 0, 2, 0, true},
        {"oxidant 6 without 5", {"", "", "", "", "", "Q", "", ""}, 0, 1, 0, true},
        {"reductant 2 without 1", {"", "B", "", "", "", "", "", ""}, 1, 0, 0, true},
        {"a blank counts as typed", {"A", " ", "C", "", "P", " ", "", ""}, 2, 1, 0, false},
        {"all eight", {"A", "B", "C", "D", "P", "Q", "R", "S"}, 3, 3, 0, false},
        {"empty", {"", "", "", "", "", "", "", ""}, 0, 0, 0, false},
    };
    WindowR *w = choose("TitrateE");
    ASSERT_NE(w, nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        typeSpecies(w, c.species);
        pressEnter(w->EditField1[1]);
        EXPECT_EQ(Module1.nK(1), c.nK);
        EXPECT_EQ(Module1.nK2(1), c.nK2);
        EXPECT_EQ(Module1.iMs(1), c.iMs);
        EXPECT_EQ(hasTitrationGap(Module1, 1), c.gap);
        EXPECT_EQ(WindowR::shown(w->Label3), c.gap);
        EXPECT_EQ(WindowR::warningOf(w->Label3), c.gap ? WindowR::gapWarning : QString());
    }
}

TEST_F(RTest, LegendNamesByPlotType)
{
    // The reductant's names as typed in 0..3 for both types. The potential
    // curve keeps the oxidant's as typed (highest first) in 4..7 and leaves
    // 8 and 9; the distribution lists them lowest first, in the order of
    // the oxidant fractions, and empties the rest of 4..9.
    struct Case
    {
        const char *item;
        Species species;
        std::array<QString, 6> names4to9;
    };
    const QString old = "old";
    const Case cases[] = {
        {"TitrateE",
         {"V+2", "V+3", "", "", "MnO4-", "Mn+2", "", ""},
         {"MnO4-", "Mn+2", "", "", old, old}},
        {"TitrateE",
         {"V+2", "V+3", "", "", "MnO4-", "MnO2", "Mn+3", "Mn+2"},
         {"MnO4-", "MnO2", "Mn+3", "Mn+2", old, old}},
        {"TitrateDistributionVolts",
         {"V+2", "V+3", "", "", "MnO4-", "Mn+2", "", ""},
         {"Mn+2", "MnO4-", "", "", "", ""}},
        {"TitrateDistributionVolts",
         {"V+2", "V+3", "", "", "MnO4-", "MnO2", "Mn+2", ""},
         {"Mn+2", "MnO2", "MnO4-", "", "", ""}},
        {"TitrateDistributionVolts",
         {"V+2", "V+3", "", "", "MnO4-", "MnO2", "Mn+3", "Mn+2"},
         {"Mn+2", "Mn+3", "MnO2", "MnO4-", "", ""}},
        {"TitrateDistributionVolts",
         {"V+2", "V+3", "", "", "MnO4-", "", "", ""},
         {"", "MnO4-", "", "", "", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.species[5].toStdString() + " "
                     + c.species[7].toStdString());
        WindowR *w = choose(c.item);
        ASSERT_NE(w, nullptr);
        for (int k = 0; k <= 9; ++k) {
            Module1.speciesname(k, 1) = old;
        }
        typeSpecies(w, c.species);
        w->PushButton4->click();
        for (int k = 0; k <= 3; ++k) {
            EXPECT_EQ(Module1.speciesname(k, 1), c.species[static_cast<std::size_t>(k)]) << k;
        }
        for (int k = 4; k <= 9; ++k) {
            EXPECT_EQ(Module1.speciesname(k, 1), c.names4to9[static_cast<std::size_t>(k - 4)]) << k;
        }
        w->close();
        processEvents();
    }
}

TEST_F(RTest, RolePopupsStayOppositeAndNameTheDataSet)
{
    // Either popup moves the other to the same row, records the roles of the
    // shown series, names the data set and the plot title after the
    // analyte's and the titrant's starting forms, and applies.
    struct Case
    {
        bool first; // PopupMenu1 or PopupMenu2
        int row;
        const char *name;
    };
    const Case cases[] = {
        {true, 1, "Titration of MnO4- with V+2"},
        {true, 0, "Titration of V+2 with MnO4-"},
        {false, 1, "Titration of MnO4- with V+2"},
        {false, 0, "Titration of V+2 with MnO4-"},
    };
    WindowR *w = choose("TitrateE");
    ASSERT_NE(w, nullptr);
    type(w->EditField1[1], "V+2");
    type(w->EditField1[5], "MnO4-");
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.first ? "PopupMenu1 " : "PopupMenu2 ") + std::to_string(c.row));
        // Typed after the last Apply: the popup applies it.
        type(w->EditField5, QString::number(c.row + 2));
        pick(c.first ? w->PopupMenu1 : w->PopupMenu2, c.row);
        EXPECT_EQ(w->PopupMenu1->currentIndex(), c.row);
        EXPECT_EQ(w->PopupMenu2->currentIndex(), c.row);
        EXPECT_EQ(w->PopupMenu1->currentText(), c.row == 0 ? "analyte (flask)" : "titrant (buret)");
        EXPECT_EQ(w->PopupMenu2->currentText(), c.row == 0 ? "titrant (buret)" : "analyte (flask)");
        EXPECT_EQ(Module1.ior(1), c.row);
        EXPECT_EQ(Module1.name(3), c.name);
        EXPECT_EQ(Module1.mytitle(3), c.name);
        EXPECT_EQ(Module1.ERtext(0, 0, 1), c.name);
        EXPECT_FLOAT_EQ(Module1.pH(1), static_cast<float>(c.row + 2));
    }
}

TEST_F(RTest, RolesBelongToEachSeriesAfterOverlayAndSteps)
{
    // Overlay keeps the popups; the new series titrates the way they show
    // once applied. A step refills the popups from the series entered, and a
    // change names and records only the shown series.
    WindowR *w = choose("TitrateDistributionVolts");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    pick(w->PopupMenu1, 1);
    ASSERT_EQ(Module1.ior(1), 1);
    overlay();
    ASSERT_EQ(Module1.no2, 2);
    EXPECT_EQ(w->PopupMenu1->currentIndex(), 1);
    EXPECT_EQ(w->StaticText16->text(), "Overlay series 2 of 2");
    pressEnter(w->EditField5);
    EXPECT_EQ(Module1.ior(2), 1); // as shown, not the start value 0
    overlay();
    ASSERT_EQ(Module1.no2, 3);
    pick(w->PopupMenu2, 0);
    EXPECT_EQ(Module1.ior(3), 0);
    EXPECT_EQ(Module1.ERtext(0, 0, 3), "Titration of V+2 with MnO4-");

    struct Step
    {
        QPushButton *button;
        Integer no2;
        int row;
        const char *name;
    };
    const Step steps[] = {
        {w->PushButton2, 2, 1, "Titration of MnO4- with V+2"},
        {w->PushButton2, 1, 1, "Titration of MnO4- with V+2"},
        {w->PushButton3, 2, 1, "Titration of MnO4- with V+2"},
        {w->PushButton3, 3, 0, "Titration of V+2 with MnO4-"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE("series " + std::to_string(s.no2));
        s.button->click();
        EXPECT_EQ(Module1.no2, s.no2);
        EXPECT_EQ(w->PopupMenu1->currentIndex(), s.row);
        EXPECT_EQ(w->PopupMenu2->currentIndex(), s.row);
        EXPECT_EQ(Module1.name(3), s.name);
        EXPECT_TRUE(Module1.doprocess);
    }
    // Back on series 1, a new role belongs to series 1 alone.
    w->PushButton2->click();
    w->PushButton2->click();
    ASSERT_EQ(Module1.no2, 1);
    pick(w->PopupMenu1, 0);
    EXPECT_EQ(Module1.ior(1), 0);
    EXPECT_EQ(Module1.ERtext(0, 0, 1), "Titration of V+2 with MnO4-");
    EXPECT_EQ(Module1.ior(2), 1);
    EXPECT_EQ(Module1.ior(3), 0);
    EXPECT_EQ(Module1.ERtext(0, 0, 2), "Titration of MnO4- with V+2");
}

TEST_F(RTest, MLBoxAndWarningOverTheOverlaySet)
{
    // With the mL axis every series needs both molarities and the volume;
    // the warning names a lack in any series of the set, whichever the form
    // shows. Without the mL axis nothing is required; a gap in a species
    // list is named when no amount is lacking.
    WindowR *w = choose("TitrateE");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    w->CheckboxmL->click();
    EXPECT_EQ(Module1.imL, 1);
    EXPECT_TRUE(WindowR::shown(w->EditField9));
    EXPECT_TRUE(WindowR::shown(w->StaticText60));
    EXPECT_FALSE(WindowR::shown(w->Label3)); // the example is complete

    type(w->EditField9, "");
    pressEnter(w->EditField9);
    EXPECT_EQ(WindowR::warningOf(w->Label3), WindowR::molarityWarning);
    w->CheckboxmL->click();
    EXPECT_EQ(Module1.imL, 0);
    EXPECT_FALSE(WindowR::shown(w->Label3));
    EXPECT_FALSE(WindowR::shown(w->EditField9));
    EXPECT_FALSE(WindowR::shown(w->StaticText60));
    w->CheckboxmL->click();
    EXPECT_TRUE(WindowR::shown(w->EditField9));
    EXPECT_EQ(WindowR::warningOf(w->Label3), WindowR::molarityWarning);
    type(w->EditField9, "50");
    pressEnter(w->EditField9);
    EXPECT_FALSE(WindowR::shown(w->Label3));

    // Series 2 lacks the oxidant molarity; the form then shows series 1.
    overlay();
    type(w->EditField8, "0");
    pressEnter(w->EditField8);
    EXPECT_EQ(WindowR::warningOf(w->Label3), WindowR::molarityWarning);
    w->PushButton2->click();
    ASSERT_EQ(Module1.no2, 1);
    pressEnter(w->EditField5);
    EXPECT_EQ(WindowR::warningOf(w->Label3), WindowR::molarityWarning);

    struct Case
    {
        const char *what;
        Integer imL;
        QString series2Oxidant6; // species 6 of series 2
        QString series2B;
        QString warning;
    };
    const Case cases[] = {
        {"fraction axis, B missing", 0, "Mn+2", "0", ""},
        {"fraction axis, gap", 0, "", "0", WindowR::gapWarning},
        {"mL axis, gap and B missing", 1, "", "0", WindowR::molarityWarning},
        {"mL axis, gap", 1, "", "0.1", WindowR::gapWarning},
        {"mL axis, complete", 1, "Mn+2", "0.1", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (Module1.imL != c.imL) {
            w->CheckboxmL->click();
        }
        w->PushButton3->click();
        ASSERT_EQ(Module1.no2, 2);
        type(w->EditField1[6], c.series2Oxidant6);
        type(w->EditField1[7], c.series2Oxidant6.isEmpty() ? "Mn+2" : "");
        type(w->EditField8, c.series2B);
        pressEnter(w->EditField8);
        EXPECT_EQ(WindowR::warningOf(w->Label3), c.warning);
        w->PushButton2->click();
        pressEnter(w->EditField5);
        EXPECT_EQ(WindowR::warningOf(w->Label3), c.warning);
    }
}

TEST_F(RTest, ExamplesNamedAfterTheRoles)
{
    // Each example replaces the whole form, takes its name from the roles
    // shown and applies; roles, mL box and the other series stay.
    struct Case
    {
        void (WindowR::*example)();
        int role;
        const char *name;
        Integer nK, nK2;
        float C, B;
    };
    const Case cases[] = {
        {&WindowR::BevelButtonExample_Action, 0, "Titration of V+2 with MnO4-", 3, 1, 0.1f, 0.1f},
        {&WindowR::BevelButtonExample_Action, 1, "Titration of MnO4- with  V+2", 3, 1, 0.1f, 0.1f},
        {&WindowR::BevelButtonExample2_Action, 0, "Titration of Sn+2 with Fe+3", 1, 1, 0.052f,
         0.121f},
        {&WindowR::BevelButtonExample2_Action, 1, "Titration of Fe+3 with Sn+2", 1, 1, 0.052f,
         0.121f},
    };
    for (const Integer imL : {0, 1}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " mL " + std::to_string(imL));
            Module1.imL = imL;
            WindowR *w = choose("TitrateE");
            ASSERT_NE(w, nullptr);
            pick(w->PopupMenu1, c.role);
            // A form holding a third oxidant species and its rows.
            typeSpecies(w, {"A", "B", "C", "D", "P", "Q", "R", "S"});
            for (int j = 1; j <= WindowR::rows; ++j) {
                type(w->EditField2[j], "9");
            }
            (w->*c.example)();
            EXPECT_EQ(Module1.name(3), c.name);
            EXPECT_EQ(Module1.mytitle(3), c.name);
            EXPECT_EQ(Module1.ERtext(0, 0, 1), c.name);
            EXPECT_EQ(Module1.ior(1), c.role);
            EXPECT_EQ(w->PopupMenu1->currentIndex(), c.role);
            EXPECT_EQ(Module1.imL, imL);
            EXPECT_EQ(Module1.nK(1), c.nK);
            EXPECT_EQ(Module1.nK2(1), c.nK2);
            EXPECT_FLOAT_EQ(Module1.C(1), c.C);
            EXPECT_FLOAT_EQ(Module1.B(1), c.B);
            EXPECT_FLOAT_EQ(Module1.mL(1), 50.0f);
            EXPECT_EQ(WindowR::shown(w->EditField9), imL == 1);
            EXPECT_FALSE(WindowR::shown(w->Label3));
            EXPECT_EQ(w->EditField1[7]->text(), "");
            EXPECT_EQ(w->EditField1[8]->text(), "");
            for (int j = 5; j <= 6; ++j) {
                EXPECT_EQ(w->EditField2[j]->text(), "") << j;
            }
            EXPECT_TRUE(Module1.doprocess);
            w->close();
            processEvents();
        }
    }
    // The two data sets cell by cell where a reader would slip: the texts
    // as typed, ".732" included.
    WindowR *w = choose("TitrateE");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample_Action();
    EXPECT_EQ(Module1.ERtext(1, 4, 1), "VO2+");
    EXPECT_EQ(Module1.ERtext(4, 4, 1), "1.507");
    EXPECT_FLOAT_EQ(Module1.ER(1, 4, 1), 5.0f);
    EXPECT_FLOAT_EQ(Module1.ER(2, 4, 1), 8.0f);
    EXPECT_FLOAT_EQ(Module1.ER(3, 4, 1), 4.0f);
    EXPECT_FLOAT_EQ(Module1.ER(2, 2, 1), 2.0f);
    EXPECT_FLOAT_EQ(Module1.ER(0, 3, 1), 1.001f);
    w->BevelButtonExample2_Action();
    EXPECT_EQ(Module1.ERtext(4, 4, 1), ".732");
    EXPECT_FLOAT_EQ(Module1.ER(0, 4, 1), 0.732f);
    EXPECT_FLOAT_EQ(Module1.ER(1, 1, 1), 2.0f);
    EXPECT_FLOAT_EQ(Module1.ER(0, 1, 1), 0.139f);
    EXPECT_EQ(w->EditField1[3]->text(), "");
    EXPECT_EQ(w->EditField4[2]->text(), "");
}

TEST_F(RTest, ClearKeepsReferenceRolesAndAxis)
{
    WindowR *w = choose("TitrateE");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    pick(w->PopupMenu1, 1);
    w->CheckboxmL->click();
    type(w->EditField6, "0.241");
    type(w->EditField1[8], "Mn(s)");
    type(w->EditField5, "3");
    w->BevelButtonClear->click();
    for (int i = 1; i <= WindowR::species; ++i) {
        EXPECT_EQ(w->EditField1[i]->text(), "") << i;
    }
    for (int j = 1; j <= WindowR::rows; ++j) {
        for (QLineEdit *f :
             {w->EditField2[j], w->EditField3[j], w->EditField10[j], w->EditField4[j]}) {
            EXPECT_EQ(f->text(), "") << f->objectName().toStdString();
        }
    }
    EXPECT_EQ(w->EditField5->text(), "0");
    EXPECT_EQ(w->EditField7->text(), "");
    EXPECT_EQ(w->EditField8->text(), "");
    EXPECT_EQ(w->EditField9->text(), "");
    EXPECT_EQ(w->EditField6->text(), "0.241");
    EXPECT_EQ(Module1.name(3), "");
    EXPECT_EQ(Module1.mytitle(3), "");
    // Stored empty, the reference kept; roles and the mL axis untouched.
    EXPECT_EQ(Module1.nK(1), 0);
    EXPECT_EQ(Module1.nK2(1), 0);
    EXPECT_FLOAT_EQ(Module1.pH(1), 0.0f);
    EXPECT_FLOAT_EQ(Module1.C(1), 0.0f);
    EXPECT_FLOAT_EQ(Module1.mL(1), 0.0f);
    EXPECT_FLOAT_EQ(Module1.ref(1), 0.241f);
    EXPECT_EQ(Module1.ERtext(0, 0, 1), "");
    EXPECT_EQ(Module1.ior(1), 1);
    EXPECT_EQ(w->PopupMenu2->currentIndex(), 1);
    EXPECT_EQ(Module1.imL, 1);
    EXPECT_TRUE(w->CheckboxmL->isChecked());
    EXPECT_EQ(WindowR::warningOf(w->Label3), WindowR::molarityWarning);
    EXPECT_TRUE(Module1.doprocess);
}

TEST_F(RTest, NavigatorFollowsTheOverlaySet)
{
    WindowR *w = choose("TitrateE");
    ASSERT_NE(w, nullptr);
    struct Row
    {
        Integer io, no, no2;
        bool frame, previous, next;
    };
    const Row rows[] = {
        {1, 3, 2, true, true, true},    {1, 3, 1, true, false, true},
        {1, 3, 3, true, true, false},   {0, 3, 2, false, false, false},
        {1, 1, 1, false, false, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(std::to_string(r.io) + " " + std::to_string(r.no2) + "/"
                     + std::to_string(r.no));
        Module1.io = r.io;
        Module1.no = r.no;
        Module1.no2 = r.no2;
        repaintWindow(WindowId::R);
        EXPECT_EQ(WindowR::shown(w->GroupBox2), r.frame);
        EXPECT_EQ(WindowR::shown(w->StaticText16), r.frame);
        EXPECT_EQ(WindowR::shown(w->PushButton2), r.previous);
        EXPECT_EQ(WindowR::shown(w->PushButton3), r.next);
        if (r.frame) {
            EXPECT_EQ(w->StaticText16->text(),
                      QString("Overlay series %1 of %2").arg(r.no2).arg(r.no));
        }
    }
}

TEST_F(RTest, TwentySeriesEachTakeTheirOwnData)
{
    // Every series index the navigator can show stores, 11..20 included,
    // each with its own roles; the warning looks at all twenty.
    WindowR *w = choose("TitrateE");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    w->CheckboxmL->click();
    for (int s = 2; s <= 20; ++s) {
        overlay();
        ASSERT_EQ(Module1.no2, s);
        type(w->EditField5, QString::number(s));
        pick(w->PopupMenu1, s % 2);
        pressEnter(w->EditField5);
    }
    for (Integer s = 1; s <= 20; ++s) {
        EXPECT_FLOAT_EQ(Module1.pH(s), s == 1 ? 0.0f : static_cast<float>(s)) << s;
        EXPECT_EQ(Module1.nK(s), 3) << s;
        EXPECT_EQ(Module1.nK2(s), 1) << s;
        EXPECT_EQ(Module1.ior(s), s == 1 ? 0 : s % 2) << s;
    }
    EXPECT_FALSE(WindowR::shown(w->Label3));
    type(w->EditField9, "0");
    pressEnter(w->EditField9);
    ASSERT_EQ(WindowR::warningOf(w->Label3), WindowR::molarityWarning);
    for (int s = 20; s > 1; --s) {
        w->PushButton2->click();
    }
    ASSERT_EQ(Module1.no2, 1);
    pressEnter(w->EditField5);
    EXPECT_EQ(WindowR::warningOf(w->Label3), WindowR::molarityWarning);
}

TEST_F(RTest, TypingASpeciesRepaintsOnlyThisWindow)
{
    WindowR *w = choose("TitrateE");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    processEvents();
    const int paints = Window1::get()->paintCount();
    type(w->EditField1[6], "Mn+3");
    processEvents();
    EXPECT_EQ(Window1::get()->paintCount(), paints);
    EXPECT_EQ(Module1.ERtext(1, 6, 1), "Mn+2");
    pressEnter(w->EditField1[6]);
    processEvents();
    EXPECT_EQ(Module1.ERtext(1, 6, 1), "Mn+3");
}

TEST_F(RTest, KeepAppliesFirstHelpAndClose)
{
    WindowR *w = choose("TitrateDistributionVolts");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    fake.saveAnswer.clear();
    type(w->EditField5, "2");
    w->BevelButtonKeep->click();
    processEvents();
    EXPECT_FLOAT_EQ(Module1.pH(1), 2.0f); // applied before the record
    w->BevelButtonHelp->click();
    processEvents();
    EXPECT_TRUE(Module1.windowMessageisopen);
    w->PushButton1->click();
    processEvents();
    EXPECT_EQ(WindowR::ifOpen(), nullptr);
    EXPECT_FALSE(Module1.windowRisopen);
}

TEST_F(RTest, TrackMessagesNameEachRoutineInOrder)
{
    WindowR *w = choose("TitrateE");
    ASSERT_NE(w, nullptr);
    processEvents();
    Module1.track = true;
    fake.messages.clear();
    w->process();
    const QString on = QStringLiteral("Preferences/track is on.") + Module1.CR + Module1.CR;
    ASSERT_GE(fake.messages.size(), 3);
    EXPECT_EQ(fake.messages.at(0), on + "WindowR.store");
    EXPECT_EQ(fake.messages.at(1), on + "WindowR.process");
    EXPECT_EQ(fake.messages.at(2), on + "WindowR.Paint");
    fake.messages.clear();
    w->retrieve(1);
    ASSERT_GE(fake.messages.size(), 1);
    EXPECT_EQ(fake.messages.at(0), on + "WindowR.retrieve");
    Module1.track = false;
}

TEST_F(RTest, OpensBesideTheMainWindow)
{
    // Frame beside frame, pulled left so that it ends at the screen's right
    // edge when the screen is narrow; same top as the main window.
    Window1 *main = Window1::get();
    main->move(0, 40);
    processEvents();
    const QRect m = main->frameGeometry();
    for (const int screen : {1920, static_cast<int>(m.x() + m.width() + 100)}) {
        SCOPED_TRACE(screen);
        fake.screenWidth = screen;
        WindowR *w = choose("TitrateE");
        ASSERT_NE(w, nullptr);
        const int frame = w->frameGeometry().width();
        EXPECT_EQ(w->frameGeometry().topLeft(),
                  QPoint(std::min(m.x() + m.width(), screen - frame), m.y()));
        w->close();
        processEvents();
    }
}

TEST_F(RTest, TitleWindowNoteIsStoredAtTheNextApply)
{
    // The title window's note is the redox data-set name: the shown series
    // keeps it from its next store on, and the popups rename it again.
    WindowR *w = choose("TitrateE");
    ASSERT_NE(w, nullptr);
    w->BevelButtonExample->click();
    chooseItem("OptionTitle");
    WindowTitle *title = WindowTitle::ifOpen();
    ASSERT_NE(title, nullptr);
    type(title->EditField1, "V set");
    title->PushButton4->click();
    processEvents();
    EXPECT_EQ(Module1.name(3), "V set");
    EXPECT_EQ(Module1.ERtext(0, 0, 1), "Titration of V+2 with MnO4-");
    w->PushButton4->click();
    EXPECT_EQ(Module1.ERtext(0, 0, 1), "V set");
    pick(w->PopupMenu1, 1);
    EXPECT_EQ(Module1.ERtext(0, 0, 1), "Titration of MnO4- with V+2");
}

namespace {

// A reference electrode typed far beyond any potential (the most negative
// 64-bit integer, 1e20 V): the plot ends its paint and draws nothing that is
// not finite. The paint ends even where one step of its potential grid is
// smaller than the spacing of numbers that large.
TEST_F(RTest, HugeReferenceStillPaints)
{
    for (const char *ref : {"-9223372036854775808", "1e20", "3e38"}) {
        SCOPED_TRACE(ref);
        WindowR *w = choose("TitrateDistributionVolts");
        ASSERT_NE(w, nullptr);
        w->BevelButtonExample_Action();
        type(w->EditField6, QString::fromLatin1(ref));
        pressEnter(w->EditField6);
        EXPECT_GE(paintNow(), 1);
        EXPECT_TRUE(std::isfinite(Module1.maxx) && std::isfinite(Module1.miny)
                    && std::isfinite(Module1.maxy));
    }
}

} // namespace
