// The Options menu's commands: Run, Overlay, the option-window toggles, Print, Save plot, About
// and the update check.

#include "shell/options_commands.h"

#include "shell/core/plot_types.h"
#include "shell/menu_bar.h"
#include "shell/platform.h"
#include "shell/shared_state.h"
#include "shell/window1.h"
#include "shell/window_table.h"

#include <QAction>

namespace {

// Largest overlay set: the series index runs 1..20.
constexpr Integer maxSeries = 20;

// The option windows that a toggle item opens and closes.
struct Toggle
{
    const char *item;
    WindowId window;
};

constexpr Toggle toggles[] = {
    {"OptionTitle", WindowId::Title},
    {"OptionIndicatorRange", WindowId::Indicator},
    {"OptionDavies", WindowId::Davies},
    {"OptionBaseSaturation", WindowId::BaseSaturation},
    {"OptionPreferences", WindowId::Preferences},
};

// Repaints the input window of the current plot type; reaching a closed input
// window opens it again, filled from series no2. Codes without an input window
// repaint nothing.
void repaintInputWindow()
{
    if (const std::optional<WindowId> w = inputWindowFor(Module1.itype)) {
        repaintWindow(*w);
    }
}

} // namespace

QString noPlotTypeMessage()
{
    return QStringLiteral("First use Plot or Solve menu to select type.");
}

QString overlayLimitMessage()
{
    const QString &CR = Module1.CR;
    return QStringLiteral("Sorry.") + CR
        + QStringLiteral("This program has a maximum of 20 overlay series.") + CR
        + QStringLiteral("Use Run to start a new series.");
}

void optionRun()
{
    // The set starts again from the series shown: the input window's fields
    // show its form, and series 1 holds that form until an Apply takes
    // another, so an Apply refused there leaves the last taken form drawn.
    if (Module1.no2 != 1 && Module1.no2 >= 1 && Module1.no2 <= maxSeries) {
        Module1.copySeries(Module1.no2, 1);
    }
    Module1.no = 1;
    Module1.no2 = 1;
    Module1.io = 0;
    Module1.iscale = 0;
    if (Module1.itype == zorva::noPlotType) {
        platform().message(noPlotTypeMessage());
        return;
    }
    // The main window keeps its plot until the input window is applied.
    repaintInputWindow();
}

void optionOverlay()
{
    Module1.iscale = 0;
    Module1.no = Module1.no + 1;
    if (Module1.no > maxSeries) {
        // The set keeps its 20 series and the shown one stays shown. The
        // count goes back before the box is shown: what runs while it stands
        // (a paint, a store) must never see a 21st series.
        Module1.no = maxSeries;
        platform().message(overlayLimitMessage());
        return;
    }
    // The new series starts as a copy of the one shown, whose form the input
    // window's fields show: an Apply refused there leaves it the last taken
    // form (with its activity settings: a Solve pair's overlay series is a
    // further solute of the same solution), never values nobody typed.
    Module1.copySeries(Module1.no2, Module1.no);
    Module1.no2 = Module1.no;
    Module1.io = 1;
    if (Module1.itype == zorva::noPlotType) {
        platform().message(noPlotTypeMessage());
        return;
    }
    repaintInputWindow();
}

void optionToggle(const QString &item)
{
    for (const Toggle &t : toggles) {
        if (item != QLatin1String(t.item)) {
            continue;
        }
        QAction *action = menuItem(item);
        action->setChecked(!action->isChecked());
        if (action->isChecked()) {
            if (t.window == WindowId::Indicator) {
                Module1.ind = 1;
            }
            showWindow(t.window);
        } else {
            // The window's close event clears its open flag and the mark.
            closeWindow(t.window);
        }
        return;
    }
}

void optionClose()
{
    if (Module1.windowMessageisopen) {
        closeWindow(WindowId::Message);
    }
    Module1.closewindows();
}

void optionClearCanvas()
{
    const Integer t = Module1.itogglewhite;
    Module1.itogglewhite = 1 - t;
    QAction *item = menuItem(QStringLiteral("OptionClearCanvas"));
    if (t == 0) {
        // The paint that answers this request draws the blank canvas whenever
        // it runs; Module1.itype keeps the current plot type throughout.
        Window1::get()->drawNextPaintAs(zorva::blankCanvasType);
        Module1.window1invalidatequiet();
        item->setChecked(true);
    } else {
        Module1.window1invalidatequiet();
        item->setChecked(false);
    }
}

void addOptionsCommands(std::map<QString, std::function<void()>> &commands)
{
    commands[QStringLiteral("OptionRun")] = optionRun;
    commands[QStringLiteral("OptionOverlay")] = optionOverlay;
    for (const Toggle &t : toggles) {
        const QString item = QString::fromLatin1(t.item);
        commands[item] = [item] { optionToggle(item); };
    }
    commands[QStringLiteral("OptionPrint")] = [] { Module1.printer(); };
    commands[QStringLiteral("OptionSave")] = [] { Module1.saveplot(); };
    commands[QStringLiteral("Aboutthisprogram")] = [] {
        Module1.closewindows();
        Module1.about();
    };
    commands[QStringLiteral("OptionCheckforupdates")] = [] { showWindow(WindowId::Download); };
    commands[QStringLiteral("OptionClose")] = optionClose;
    commands[QStringLiteral("OptionClearCanvas")] = optionClearCanvas;
    commands[QStringLiteral("OptionQuit")] = [] { platform().quit(); };
}
