#pragma once

// How the shell reaches the floating windows without knowing their classes:
// each window plugs in what showing, closing and repainting it means. A window
// that has not plugged in yet is simply not shown.

#include <QtGlobal>
#include <functional>
#include <optional>

enum class WindowId {
    Ka,
    Kf,
    Alpha,
    BufferKf,
    BaseSaturation,
    K,
    Title,
    Indicator,
    Davies,
    Fraction,
    Ks,
    E,
    R,
    Cyclic,
    P,
    Preferences,
    Color,
    Message,
    Download,
};

struct WindowHooks
{
    // Reaches the window through its class: creates and opens it when it does
    // not exist, shows it and brings it to the front.
    std::function<void()> show;
    // Closes the window when it exists.
    std::function<void()> close;
    // Asks the window to repaint (refresh its controls, then update); reaching
    // a closed input window opens it again.
    std::function<void()> repaint;
};

// The hooks of window w, for windows to fill in and the shell to call.
WindowHooks &windowHooks(WindowId w);

// Calls the hook when it is set.
void showWindow(WindowId w);
void closeWindow(WindowId w);
void repaintWindow(WindowId w);

// The input window of a plot type code, none for 0, 20, 29, 30, 40 and above.
std::optional<WindowId> inputWindowFor(qint64 itype);
