// The main window's menu commands: Plot and Solve and the Edit commands on
// the focused field here; the Options and Definitions commands come from
// options_commands.cpp and definitions.cpp.

#include "shell/definitions.h"
#include "shell/form_store.h"
#include "shell/menu_bar.h"
#include "shell/options_commands.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace {

struct TypeCommand
{
    const char *item;
    qint64 code; // plot code, or the odd (distribution style) code of a Solve pair
    bool solvePair; // the even code follows for the log conc style
    WindowId window; // the input window of the type
};

constexpr TypeCommand typeCommands[] = {
    {"LogConcKa", 2, false, WindowId::Ka},
    {"DistributionKa", 1, false, WindowId::Ka},
    {"TitrateAcid", 3, false, WindowId::Ka},
    {"TitrateDistributionAcid", 4, false, WindowId::Ka},
    {"TitrateLogCONCacid", 10, false, WindowId::Ka},
    {"StackedTitrationpH", 9, false, WindowId::Ka},
    {"LogConc", 22, false, WindowId::K},
    {"Distribution", 21, false, WindowId::K},
    {"TitrateKs", 23, false, WindowId::Ks},
    {"StackedTitrateKs", 24, false, WindowId::Ks},
    {"LogConcKf", 12, false, WindowId::Kf},
    {"DistributionKf", 11, false, WindowId::Kf},
    {"TitrateKf", 13, false, WindowId::Kf},
    {"TitrateDistributionLigand", 14, false, WindowId::Kf},
    {"StackedTitrateKf", 19, false, WindowId::Kf},
    {"LogConcE", 32, false, WindowId::E},
    {"DistributionE", 31, false, WindowId::E},
    {"TitrateE", 33, false, WindowId::R},
    {"TitrateDistributionVolts", 34, false, WindowId::R},
    {"CyclicVoltammetry", 36, false, WindowId::Cyclic},
    {"Frost", 35, false, WindowId::E},
    {"Pourbaix", 39, false, WindowId::P},
    {"SolveAlpha", 7, true, WindowId::Ka},
    {"SolveHydrogen", 5, true, WindowId::Ka},
    {"SolveSpecies", 27, true, WindowId::K},
    {"SolveMaster", 25, true, WindowId::K},
    {"SolveDelta", 17, true, WindowId::Kf},
    {"SolveLigand", 15, true, WindowId::Kf},
    {"SolveRho", 37, true, WindowId::E},
};

const TypeCommand *findTypeCommand(const QString &item)
{
    for (const TypeCommand &c : typeCommands) {
        if (item == QLatin1String(c.item)) {
            return &c;
        }
    }
    return nullptr;
}

// The Edit commands act on the focused text field.
void editCommand(const QString &which)
{
    QWidget *focus = QApplication::focusWidget();
    if (auto *line = qobject_cast<QLineEdit *>(focus)) {
        if (which == QLatin1String("EditCut")) {
            line->cut();
        } else if (which == QLatin1String("EditCopy")) {
            line->copy();
        } else if (which == QLatin1String("EditPaste")) {
            line->paste();
        } else if (which == QLatin1String("EditUndo")) {
            line->undo();
        }
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(focus)) {
        if (which == QLatin1String("EditCut")) {
            text->cut();
        } else if (which == QLatin1String("EditCopy")) {
            text->copy();
        } else if (which == QLatin1String("EditPaste")) {
            text->paste();
        } else if (which == QLatin1String("EditUndo")) {
            text->undo();
        }
    }
}

} // namespace

void Window1::registerCommands()
{
    for (const TypeCommand &c : typeCommands) {
        const QString item = QString::fromLatin1(c.item);
        commands_[item] = [this, item] { typeCommand(item); };
    }
    for (const char *edit : {"EditCut", "EditCopy", "EditPaste", "EditUndo"}) {
        const QString item = QString::fromLatin1(edit);
        commands_[item] = [item] { editCommand(item); };
    }
    addOptionsCommands(commands_);
    addDefinitionsCommands(commands_);

    // Every named item runs its command. A checkable QAction has already
    // flipped its own mark when `triggered` arrives; the commands read the mark
    // as it was before, so the flip is undone first.
    for (QAction *action : menuBar()->findChildren<QAction *>()) {
        const auto found = commands_.find(action->objectName());
        if (action->isSeparator() || action->menu() != nullptr || found == commands_.end()) {
            continue;
        }
        std::function<void()> command = found->second;
        // A command other than an edit of the focused field (cut, paste,
        // undo: typing too) ends a run of typing: the state it leaves is
        // where the next run starts.
        const bool edits = action->objectName().startsWith(QLatin1String("Edit"));
        connect(action, &QAction::triggered, this, [action, command, edits](bool checked) {
            if (!edits) {
                TypingRun::end();
            }
            if (action->isCheckable()) {
                action->setChecked(!checked);
            }
            command();
        });
    }

    // Before a menu shows, its items follow the current state.
    for (QMenu *menu : menuBar()->findChildren<QMenu *>()) {
        connect(menu, &QMenu::aboutToShow, this, [this] {
            enableMenuItems();
            updateEditItems();
        });
    }
    connect(qApp, &QApplication::focusChanged, this, [this] { updateEditItems(); });
    updateEditItems();
}

void Window1::typeCommand(const QString &itemName)
{
    const TypeCommand *c = findTypeCommand(itemName);
    if (c == nullptr) {
        return;
    }
    QAction *T = menuItem(itemName);
    const bool wasChecked = T->isChecked();
    Module1.clearmenucheck(T, wasChecked);
    Module1.closewindows();
    hidescrollbar();
    Module1.itype = 0;
    Module1.icursor = 0;
    if (!T->isChecked()) {
        Module1.window1invalidatequiet();
        return;
    }
    if (c->solvePair) {
        Module1.itype = Module1.ab(1) == -1 ? c->code : c->code + 1;
    } else {
        Module1.itype = c->code;
    }
    Module1.no = 1;
    Module1.no2 = 1;
    enableMenuItems();
    showWindow(c->window);
    Module1.window1invalidatequiet();
}
