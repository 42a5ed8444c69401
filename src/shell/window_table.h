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

// Plugs window class W into the table: show reaches it through its class
// (creating and opening it when needed, or bringing it to the front), or
// runs `show` instead when one is given; close closes it when it exists;
// repaint finds the window with `find` (W::reach, which opens a closed
// window, or W::ifOpen, which finds only an open one) and calls `repaint`
// on it.
template<class W>
void registerWindow(WindowId id, W *(*find)(), void (W::*repaint)(), void (*show)() = nullptr)
{
    WindowHooks &hooks = windowHooks(id);
    if (show != nullptr) {
        hooks.show = show;
    } else {
        hooks.show = [] { W::get(); };
    }
    hooks.close = [] {
        if (W *w = W::ifOpen()) {
            w->close();
        }
    };
    hooks.repaint = [find, repaint] {
        if (W *w = find()) {
            (w->*repaint)();
        }
    };
}

// The input window of a plot type code, none for 0, 20, 29, 30, 40 and above.
std::optional<WindowId> inputWindowFor(qint64 itype);
