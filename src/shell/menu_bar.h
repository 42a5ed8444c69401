#pragma once

// The application's one menu bar: Edit, Plot, Solve, Options and Definitions,
// every item named (QAction::objectName) and found by that name from anywhere.

#include <QString>
#include <QStringList>
#include <vector>

class QAction;
class QMenuBar;

struct MenuEntry
{
    const char *name;
    const char *text; // "-" for a separator
    const char *shortcut; // "Ctrl+1", empty for none
    bool checkable; // the program sets this item's check mark
};

struct MenuDefinition
{
    const char *name; // title item name
    const char *text; // title text, ending in blanks
    std::vector<MenuEntry> entries;
};

// The five menus in menu-bar order.
const std::vector<MenuDefinition> &menuDefinitions();

// Builds the five menus into bar. Every action gets an application-wide
// shortcut, so the commands also work while a floating window is active.
void buildMenuBar(QMenuBar *bar);

// The item of the application's menu bar with this name. A name that does not
// exist is a programming error: it is recorded (see missingMenuItems) and an
// inert stand-in is returned, so a user never sees a crash for it.
QAction *menuItem(const QString &name);

// Names asked of menuItem that did not exist, for tests to check.
QStringList &missingMenuItems();

// The 42 type items that share the single check mark, in the order they are cleared.
const QStringList &typeItemNames();
