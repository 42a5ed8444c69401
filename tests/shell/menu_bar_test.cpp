// Tests of the menu bar: its menus, items, check marks, shortcuts and lookup by name.

#include "shell/menu_bar.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "support/gui_test.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

namespace {

// Checks the menu bar of the window that Window1::get() returns, both as it stands and as its
// items act. One test walks the titles and their items in step with the table from
// expectedMenus(), so position decides which row an item is held against. The others find items by
// object name through menuItem(), or by searching the actions below the menu bar. Triggered items
// are judged by what they leave behind: Module1.itype, the clipboard or the text of a field. Names
// that menuItem() cannot find collect in missingMenuItems(), which outlasts a single lookup, so a
// test that misses on purpose empties it.
struct Expected
{
    // Compared with the item's objectName(). It need not be unique: "UntitledItem" stands for
    // several separators, so rows are matched by position and not by name.
    const char *name;
    const char *text; // "-" for a separator
    // Not read for a separator, since the check moves on to the next item before it gets here.
    const char *shortcut;
};

// The menus as a user sees them, top to bottom.
const std::vector<std::pair<QString, std::vector<Expected>>> &expectedMenus()
{
    // Built on the first call and kept, so references into it stay valid for the whole run. The
    // spaces that end each title are part of the expected text, and moving a row changes which
    // item it is compared with.
    static const std::vector<std::pair<QString, std::vector<Expected>>> menus = {
        {"Edit  ",
         {{"EditCut", "Cut", "Ctrl+X"},
          {"EditCopy", "Copy", "Ctrl+C"},
          {"EditPaste", "Paste", "Ctrl+V"},
          {"EditSeparator", "-", ""},
          {"EditUndo", "Undo", "Ctrl+Z"}}},
        {"Plot   ",
         {{"LogConcKa", "Log[CONC] vs pH for acid Ka", "Ctrl+1"},
          {"DistributionKa", "Distribution vs pH for acid Ka", "Ctrl+2"},
          {"TitrateAcid", "pH titration", "Ctrl+3"},
          {"TitrateDistributionAcid", "Distribution during titration", ""},
          {"TitrateLogCONCacid", "Log[CONC] during titration", ""},
          {"StackedTitrationpH", "Stacked pH titration", ""},
          {"UntitledItem", "-", ""},
          {"LogConc", "Log[CONC] vs pX (with Ks)", ""},
          {"Distribution", "Distribution vs pX (with Ks)", ""},
          {"TitrateKs", "Precipitation titration", ""},
          {"StackedTitrateKs", "Stacked precipitation titration", ""},
          {"UntitledItem", "-", ""},
          {"LogConcKf", "Log[CONC] vs pL for metal Kf", "Ctrl+4"},
          {"DistributionKf", "Distribution vs pL for metal Kf", "Ctrl+5"},
          {"TitrateKf", "pMetal titration", "Ctrl+6"},
          {"TitrateDistributionLigand", "Distribution during titration", ""},
          {"StackedTitrateKf", "Stacked pMetal titration", ""},
          {"UntitledItem", "-", ""},
          {"LogConcE", "Log[CONC] vs E for redox", ""},
          {"DistributionE", "Distribution vs E for redox", ""},
          {"TitrateE", "Redox titration", "Ctrl+7"},
          {"TitrateDistributionVolts", "Distribution during titration", ""},
          {"CyclicVoltammetry", "Cyclic voltammetry", "Ctrl+8"},
          {"Frost", "Frost oxidation state diagram", "Ctrl+9"},
          {"Pourbaix", "E vs pH (Pourbaix)", ""}}},
        {"Solve   ",
         {{"SolveAlpha", "Alpha fractions", "Ctrl+A"},
          {"SolveHydrogen", "Hydrogen ion concentration", "Ctrl+J"},
          {"UntitledItem", "-", ""},
          {"SolveSpecies", "Species concentrations", "Ctrl+G"},
          {"SolveMaster", "Master ion concentration", "Ctrl+M"},
          {"UntitledItem", "-", ""},
          {"SolveDelta", "Delta fractions", "Ctrl+D"},
          {"SolveLigand", "Ligand concentration", "Ctrl+L"},
          {"UntitledItem", "-", ""},
          {"SolveRho", "Redox fractions", "Ctrl+E"}}},
        {"Options   ",
         {{"OptionRun", "Run same type", "Ctrl+R"},
          {"OptionOverlay", "Overlay same type", "Ctrl+O"},
          {"UntitledSeparator", "-", ""},
          {"OptionTitle", "Title", "Ctrl+T"},
          {"OptionIndicatorRange", "Show indicator range", "Ctrl+I"},
          {"OptionDavies", "Davies f (ionic strength)", "Ctrl+F"},
          {"OptionBaseSaturation", "Base saturation", "Ctrl+B"},
          {"UntitledSeparator0", "-", ""},
          {"OptionPrint", "Print...", "Ctrl+P"},
          {"OptionSave", "Save plot", "Ctrl+S"},
          {"Aboutthisprogram", "About this program", ""},
          {"OptionCheckforupdates", "Check for updates...", "Ctrl+U"},
          {"OptionPreferences", "Preferences", "Ctrl+Y"},
          {"OptionClose", "Close windows", "Ctrl+W"},
          {"OptionClearCanvas", "Toggle canvas", "Ctrl+K"},
          {"OptionQuit", "&Quit", "Ctrl+Q"}}},
        {"Definitions   ",
         {{"DefinitionLogC", "Log concentration diagrams", ""},
          {"DefinitionAlpha", "Acid alpha fractions", ""},
          {"DefinitionSolvepH", "Solving for pH using alpha", ""},
          {"DefinitionTitration", "pH titrations using alpha", ""},
          {"DefinitionBuffer", "Buffer capacity", ""},
          {"Definitions", "-", ""},
          {"DefinitionDelta", "Metal ligand delta fractions", ""},
          {"UntitledItem01", "-", ""},
          {"DefinitionRedox", "Redox fractions", ""},
          {"DefinitionCyclic", "Cyclic voltammetry rates", ""},
          {"DefinitionFrost", "Frost oxidation state diagrams", ""},
          {"DefinitionEHpH", "E vs pH (Pourbaix)", ""},
          {"UntitledItem02", "-", ""},
          {"DefinitionBaseSaturation", "Base saturation", ""},
          {"DefinitionIonicStrength", "Ionic strength", ""}}},
    };
    return menus;
}

class MenuBarTest : public GuiTest
{ };

} // namespace

TEST_F(MenuBarTest, ShowsExactlyTheFiveMenusWithTheirItemsTextsShortcutsAndSeparators)
{
    const QList<QAction *> titles = Window1::get()->menuBar()->actions();
    // Stops the test here on another count, because the loop below indexes titles up to 4.
    ASSERT_EQ(titles.size(), 5);
    const auto &menus = expectedMenus();
    for (int m = 0; m < 5; ++m) {
        SCOPED_TRACE(menus[m].first.toStdString());
        EXPECT_EQ(titles[m]->text(), menus[m].first);
        EXPECT_TRUE(titles[m]->isEnabled());
        ASSERT_NE(titles[m]->menu(), nullptr);
        const QList<QAction *> items = titles[m]->menu()->actions();
        // Separators count as items: Edit has five rows for four commands. A mismatch ends the
        // test before an index can run past the end of the rows.
        ASSERT_EQ(items.size(), static_cast<qsizetype>(menus[m].second.size()));
        for (int i = 0; i < items.size(); ++i) {
            const Expected &e = menus[m].second[i];
            SCOPED_TRACE(e.name);
            EXPECT_EQ(items[i]->objectName(), QString::fromLatin1(e.name));
            if (QLatin1String(e.text) == QLatin1String("-")) {
                EXPECT_TRUE(items[i]->isSeparator());
                // A separator is held only to its name and its kind; its text, shortcut and check
                // state are not compared.
                continue;
            }
            EXPECT_FALSE(items[i]->isSeparator());
            EXPECT_EQ(items[i]->text(), QString::fromLatin1(e.text));
            EXPECT_EQ(items[i]->shortcut(), QKeySequence(QString::fromLatin1(e.shortcut)));
            // Required of items without a shortcut too. With this context a shortcut works while
            // any window of the application is active, not just the one that holds the menu bar.
            EXPECT_EQ(items[i]->shortcutContext(), Qt::ApplicationShortcut);
            EXPECT_FALSE(items[i]->isChecked());
        }
    }
}

TEST_F(MenuBarTest, TheCheckMarkItemsAreTheTypeItemsAndTheFiveOptionToggles)
{
    QStringList checkable;
    // The search is recursive, so it reaches the actions owned by the menus as well as those owned
    // by the bar itself.
    for (QAction *a : Window1::get()->menuBar()->findChildren<QAction *>()) {
        if (a->isCheckable()) {
            checkable.append(a->objectName());
        }
    }
    QStringList expected = typeItemNames();
    expected << "OptionTitle"
             << "OptionIndicatorRange"
             << "OptionDavies"
             << "OptionBaseSaturation"
             << "OptionPreferences";
    // Both lists are sorted because only membership matters here. Duplicates still count, so a
    // name that occurs twice on one side alone fails the comparison.
    checkable.sort();
    expected.sort();
    EXPECT_EQ(checkable, expected);
    // Pins the list itself: an item lost from both the menu and typeItemNames() would still pass
    // the comparison above.
    EXPECT_EQ(typeItemNames().size(), 42);
}

TEST_F(MenuBarTest, LookupByNameFindsItemsAnywhereAndSeparatorsByTheirNames)
{
    // Three Plot items carry this same text, so the text cannot tell them apart and the object
    // name has to.
    EXPECT_EQ(menuItem("TitrateDistributionVolts")->text(), "Distribution during titration");
    EXPECT_EQ(menuItem("OptionQuit")->menuRole(), QAction::QuitRole);
    // The Definitions menu's separator carries the name "Definitions".
    EXPECT_TRUE(menuItem("Definitions")->isSeparator());
    // The title's own action needs a name different from the separator's, or one lookup could not
    // reach both.
    EXPECT_EQ(menuItem("DefinitionsMenu")->text(), "Definitions   ");
    EXPECT_TRUE(missingMenuItems().isEmpty());
}

TEST_F(MenuBarTest, AMissingNameIsRecordedAndGivesAnInertItem)
{
    QAction *ghost = menuItem("NoSuchItem");
    ASSERT_NE(ghost, nullptr);
    ghost->setChecked(true); // harmless
    ghost->trigger();
    EXPECT_EQ(missingMenuItems(), QStringList {"NoSuchItem"});
    // Emptied so that this deliberate miss is not taken for a real one by a later check that the
    // list is empty.
    missingMenuItems().clear();
}

TEST_F(MenuBarTest, ShortcutsTriggerTheirItems)
{
    // Ctrl+1 is LogConcKa (code 2) and Ctrl+2 DistributionKa (code 1).
    QAction *a = nullptr;
    // The item is found by its key sequence and then triggered directly; no key press is sent.
    for (QAction *item : Window1::get()->menuBar()->findChildren<QAction *>()) {
        if (item->shortcut() == QKeySequence("Ctrl+1")) {
            a = item;
        }
    }
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->objectName(), "LogConcKa");
    a->trigger();
    EXPECT_EQ(Module1.itype, 2);
    // A second item shows that the code follows each choice: itype goes from 2 to 1.
    menuItem("DistributionKa")->trigger();
    EXPECT_EQ(Module1.itype, 1);
}

TEST_F(MenuBarTest, EditCommandsActOnTheFocusedTextField)
{
    QWidget window;
    auto *field = new QLineEdit(&window);
    window.show();
    // Qt reports a focus widget only within the active window, so the window is activated before
    // the field asks for focus.
    QApplication::setActiveWindow(&window);
    field->setFocus();
    processEvents();
    if (QApplication::focusWidget() != field) {
        GTEST_SKIP() << "the offscreen platform gave no focus";
    }
    // The items follow the field each time a menu is about to show.
    Window1 *w = Window1::get();
    // setText() leaves nothing selected, so there is nothing to cut or copy.
    field->setText("0.0314");
    // Called by hand because no menu opens in this test.
    w->updateEditItems();
    EXPECT_FALSE(menuItem("EditCut")->isEnabled());
    EXPECT_FALSE(menuItem("EditCopy")->isEnabled());

    field->selectAll();
    w->updateEditItems();
    EXPECT_TRUE(menuItem("EditCut")->isEnabled());
    menuItem("EditCopy")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "0.0314");
    // Copying left the selection in place, so the cut takes the whole text.
    menuItem("EditCut")->trigger();
    EXPECT_EQ(field->text(), "");
    // Refreshed before each further command, since triggering a disabled action does nothing.
    w->updateEditItems();
    menuItem("EditPaste")->trigger();
    EXPECT_EQ(field->text(), "0.0314");
    w->updateEditItems();
    menuItem("EditUndo")->trigger();
    // Undo takes back the paste alone: the field went from "0.0314" to empty, to "0.0314", and is
    // empty again.
    EXPECT_EQ(field->text(), "");

    // Without a focused field nothing is available.
    window.close();
    QApplication::setActiveWindow(w);
    processEvents();
    w->updateEditItems();
    // The clipboard still holds "0.0314" from the cut, so Paste is disabled here for want of a
    // field and not for want of text.
    for (const char *item : {"EditCut", "EditCopy", "EditPaste", "EditUndo"}) {
        EXPECT_FALSE(menuItem(item)->isEnabled()) << item;
    }
}
