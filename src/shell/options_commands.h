#pragma once

// The Options menu's commands: Run and Overlay of the current plot type, the
// five option-window toggles, Print and Save plot, About, Check for updates,
// Close windows, Toggle canvas and Quit.

#include <QString>
#include <functional>
#include <map>

// The fourteen Options commands, added to the main window's command table
// under their item names.
void addOptionsCommands(std::map<QString, std::function<void()>> &commands);

// Run same type: the current plot type starts again with one series.
void optionRun();
// Overlay same type: one more series, up to 20.
void optionOverlay();
// The toggle of an option window, by its item name (OptionTitle,
// OptionIndicatorRange, OptionDavies, OptionBaseSaturation, OptionPreferences).
void optionToggle(const QString &item);
// Close windows: the help window and every input and option window.
void optionClose();
// Toggle canvas: a blank canvas, or the plot again.
void optionClearCanvas();

// The message of Run and Overlay while no plot type is chosen.
QString noPlotTypeMessage();
// The message of a refused 21st series.
QString overlayLimitMessage();
