// The menu bar: Edit, Plot, Solve, Options and Definitions, every item named.

#include "shell/menu_bar.h"

#include "shell/window1.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QtDebug>

// Holds the whole menu bar as data, one entry per menu with its items in display order.
// buildMenuBar turns the table into actions, menuItem finds them again by object name, and
// typeItemNames repeats a subset of those names, so a name changed here must change there too. The
// table is built on the first call and shared by reference afterwards.
const std::vector<MenuDefinition> &menuDefinitions()
{
    // Each item gives its object name, text, shortcut and whether it can be checked; a text of "-"
    // makes a separator. Texts need not be unique ("Distribution during titration" stands three
    // times in Plot), so the name is what identifies an item. The names of separators repeat as
    // well, as "UntitledItem" does.
    static const std::vector<MenuDefinition> menus = {
        {"EditMenu",
         "Edit  ",
         {
             {"EditCut", "Cut", "Ctrl+X", false},
             {"EditCopy", "Copy", "Ctrl+C", false},
             {"EditPaste", "Paste", "Ctrl+V", false},
             {"EditSeparator", "-", "", false},
             {"EditUndo", "Undo", "Ctrl+Z", false},
         }},
        {"PlotMenu",
         "Plot   ",
         {
             {"LogConcKa", "Log[CONC] vs pH for acid Ka", "Ctrl+1", true},
             {"DistributionKa", "Distribution vs pH for acid Ka", "Ctrl+2", true},
             {"TitrateAcid", "pH titration", "Ctrl+3", true},
             {"TitrateDistributionAcid", "Distribution during titration", "", true},
             {"TitrateLogCONCacid", "Log[CONC] during titration", "", true},
             {"StackedTitrationpH", "Stacked pH titration", "", true},
             {"UntitledItem", "-", "", false},
             {"LogConc", "Log[CONC] vs pX (with Ks)", "", true},
             {"Distribution", "Distribution vs pX (with Ks)", "", true},
             {"TitrateKs", "Precipitation titration", "", true},
             {"StackedTitrateKs", "Stacked precipitation titration", "", true},
             {"UntitledItem", "-", "", false},
             {"LogConcKf", "Log[CONC] vs pL for metal Kf", "Ctrl+4", true},
             {"DistributionKf", "Distribution vs pL for metal Kf", "Ctrl+5", true},
             {"TitrateKf", "pMetal titration", "Ctrl+6", true},
             {"TitrateDistributionLigand", "Distribution during titration", "", true},
             {"StackedTitrateKf", "Stacked pMetal titration", "", true},
             {"UntitledItem", "-", "", false},
             {"LogConcE", "Log[CONC] vs E for redox", "", true},
             {"DistributionE", "Distribution vs E for redox", "", true},
             {"TitrateE", "Redox titration", "Ctrl+7", true},
             {"TitrateDistributionVolts", "Distribution during titration", "", true},
             {"CyclicVoltammetry", "Cyclic voltammetry", "Ctrl+8", true},
             {"Frost", "Frost oxidation state diagram", "Ctrl+9", true},
             {"Pourbaix", "E vs pH (Pourbaix)", "", true},
         }},
        {"SolveMenu",
         "Solve   ",
         {
             {"SolveAlpha", "Alpha fractions", "Ctrl+A", true},
             {"SolveHydrogen", "Hydrogen ion concentration", "Ctrl+J", true},
             {"UntitledItem", "-", "", false},
             {"SolveSpecies", "Species concentrations", "Ctrl+G", true},
             {"SolveMaster", "Master ion concentration", "Ctrl+M", true},
             {"UntitledItem", "-", "", false},
             {"SolveDelta", "Delta fractions", "Ctrl+D", true},
             {"SolveLigand", "Ligand concentration", "Ctrl+L", true},
             {"UntitledItem", "-", "", false},
             {"SolveRho", "Redox fractions", "Ctrl+E", true},
         }},
        {"OptionsMenu",
         "Options   ",
         {
             {"OptionRun", "Run same type", "Ctrl+R", false},
             {"OptionOverlay", "Overlay same type", "Ctrl+O", false},
             {"UntitledSeparator", "-", "", false},
             {"OptionTitle", "Title", "Ctrl+T", true},
             {"OptionIndicatorRange", "Show indicator range", "Ctrl+I", true},
             {"OptionDavies", "Davies f (ionic strength)", "Ctrl+F", true},
             {"OptionBaseSaturation", "Base saturation", "Ctrl+B", true},
             {"UntitledSeparator0", "-", "", false},
             {"OptionPrint", "Print...", "Ctrl+P", false},
             {"OptionSave", "Save plot", "Ctrl+S", false},
             {"Aboutthisprogram", "About this program", "", false},
             {"OptionCheckforupdates", "Check for updates...", "Ctrl+U", false},
             {"OptionPreferences", "Preferences", "Ctrl+Y", true},
             {"OptionClose", "Close windows", "Ctrl+W", false},
             {"OptionClearCanvas", "Toggle canvas", "Ctrl+K", true},
             {"OptionQuit", "&Quit", "Ctrl+Q", false},
         }},
        {"DefinitionsMenu",
         "Definitions   ",
         {
             {"DefinitionLogC", "Log concentration diagrams", "", true},
             {"DefinitionAlpha", "Acid alpha fractions", "", true},
             {"DefinitionSolvepH", "Solving for pH using alpha", "", true},
             {"DefinitionTitration", "pH titrations using alpha", "", true},
             {"DefinitionBuffer", "Buffer capacity", "", true},
             {"Definitions", "-", "", false},
             {"DefinitionDelta", "Metal ligand delta fractions", "", true},
             {"UntitledItem01", "-", "", false},
             {"DefinitionRedox", "Redox fractions", "", true},
             {"DefinitionCyclic", "Cyclic voltammetry rates", "", true},
             {"DefinitionFrost", "Frost oxidation state diagrams", "", true},
             {"DefinitionEHpH", "E vs pH (Pourbaix)", "", true},
             {"UntitledItem02", "-", "", false},
             {"DefinitionBaseSaturation", "Base saturation", "", true},
             {"DefinitionIonicStrength", "Ionic strength", "", true},
         }},
    };
    return menus;
}

// Fills bar in table order and gives the actions the names that menuItem searches for. Call it
// once for a bar: a second call would add every menu again under the same names, and their
// shortcuts would clash.
void buildMenuBar(QMenuBar *bar)
{
    for (const MenuDefinition &def : menuDefinitions()) {
        // The bar owns the menu through this parent; addMenu below does not take ownership.
        auto *menu = new QMenu(QString::fromUtf8(def.text), bar);
        menu->setObjectName(QString::fromUtf8(def.name));
        // The menu's title action carries the menu's name too, because menuItem searches for
        // actions and would not find the QMenu itself.
        menu->menuAction()->setObjectName(QString::fromUtf8(def.name));
        // Tear-off and native menus stay off so every platform shows the same bar.
        for (const MenuEntry &e : def.entries) {
            const QString text = QString::fromUtf8(e.text);
            QAction *action = nullptr;
            if (text == QLatin1String("-")) {
                // A separator is an action as well, so it goes through the naming and role steps
                // below like any item.
                action = menu->addSeparator();
            } else {
                action = menu->addAction(text);
                action->setShortcut(QKeySequence(QString::fromUtf8(e.shortcut)));
                // With Qt's default context a shortcut would be silent while another top-level
                // window of the program is active. Application-wide, each key sequence may stand
                // only once in the table, since Qt triggers neither of two actions that share one.
                action->setShortcutContext(Qt::ApplicationShortcut);
                // Must come before setChecked, which has no effect on an action that is not
                // checkable.
                action->setCheckable(e.checkable);
                action->setChecked(false);
            }
            action->setObjectName(QString::fromUtf8(e.name));
            // The chain from bar to menu to action is what lets the recursive search in menuItem
            // reach the item, and it deletes the action with its menu.
            action->setParent(menu);
            if (qstrcmp(e.name, "OptionQuit") == 0) {
                action->setMenuRole(QAction::QuitRole);
            } else {
                // Without an explicit role Qt guesses one from the text, and on macOS could move
                // items such as "Preferences" or "About this program" into the application menu.
                action->setMenuRole(QAction::NoRole);
            }
        }
        bar->addMenu(menu);
    }
}

// One list for the whole run, returned by reference so that a caller can read or clear it.
// menuItem appends on each failed lookup, so a name asked for twice stands here twice.
QStringList &missingMenuItems()
{
    static QStringList names;
    return names;
}

// Finds an action by object name and never returns null. Where several items share the name, the
// first one found wins.
QAction *menuItem(const QString &name)
{
    if (QMenuBar *bar = Window1::get()->menuBar()) {
        const QList<QAction *> actions = bar->findChildren<QAction *>(name);
        for (QAction *a : actions) {
            // The title of the Definitions menu and its separator are both findable;
            // prefer an item of a menu over a menu's own title action.
            if (a->menu() == nullptr) {
                return a;
            }
        }
        // Reached when each match is a menu's title action, as for "EditMenu".
        if (!actions.isEmpty()) {
            return actions.first();
        }
    }
    missingMenuItems().append(name);
    qWarning("menu item \"%s\" does not exist", qPrintable(name));
    // All failed lookups share this one action, which belongs to no menu. A state set on it
    // through one missing name shows through the next, and callers must not delete it.
    static QAction standIn;
    return &standIn;
}

// The checkable items of the table except OptionTitle, OptionIndicatorRange, OptionDavies,
// OptionBaseSaturation and OptionPreferences. The order differs from the menus (DistributionKa
// comes before LogConcKa here), so a position in this list is no index into the table. A name must
// match its table entry exactly, or menuItem records it as missing.
const QStringList &typeItemNames()
{
    static const QStringList names = {
        "DistributionKa",
        "LogConcKa",
        "TitrateAcid",
        "TitrateDistributionAcid",
        "TitrateLogCONCacid",
        "StackedTitrationpH",
        "LogConc",
        "Distribution",
        "TitrateKs",
        "StackedTitrateKs",
        "DistributionKf",
        "LogConcKf",
        "TitrateKf",
        "TitrateDistributionLigand",
        "StackedTitrateKf",
        "DistributionE",
        "LogConcE",
        "TitrateE",
        "TitrateDistributionVolts",
        "CyclicVoltammetry",
        "Frost",
        "Pourbaix",
        "SolveAlpha",
        "SolveHydrogen",
        "SolveMaster",
        "SolveSpecies",
        "SolveDelta",
        "SolveLigand",
        "SolveRho",
        "OptionClearCanvas",
        "DefinitionLogC",
        "DefinitionAlpha",
        "DefinitionSolvepH",
        "DefinitionTitration",
        "DefinitionBuffer",
        "DefinitionDelta",
        "DefinitionRedox",
        "DefinitionCyclic",
        "DefinitionFrost",
        "DefinitionEHpH",
        "DefinitionBaseSaturation",
        "DefinitionIonicStrength",
    };
    return names;
}
